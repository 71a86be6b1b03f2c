// Browsing and searching the symbol libraries, installing the shipped library,
// and the shipped library itself.

#include "core/foundation/version.h"
#include "core/model/libraries/bibliothequeempreintes.h"
#include "core/model/libraries/bibliothequesymboles.h"
#include "core/model/libraries/composant.h"
#include "core/model/symbols/symbole.h"
#include "core/model/symbols/symbolefichier.h"
#include "tests/tools/bibliothequedefaut.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace {

void Fichier(const QString& chemin)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    EcrireOctets(chemin, QByteArray("x"));
}

// ListerSousDossiers reports a different code for a root that does not exist and for one that
// exists but holds no subfolder, and returns false in both cases. Once subfolders exist it lists
// only folders, so the loose files under passifs do not count.
TEST(BibliothequeSymboles, SousDossiersEtFichiers)
{
    TempDir t;
    const QString racine = t.Dossier() + QStringLiteral("/lib/");
    QStringList noms;
    int code = 0;
    EXPECT_FALSE(ListerSousDossiers(racine, noms, code));
    EXPECT_EQ(code, 2);
    QDir().mkpath(racine);
    EXPECT_FALSE(ListerSousDossiers(racine, noms, code));
    EXPECT_EQ(code, 18);
    Fichier(racine + QStringLiteral("passifs/R.xsy"));
    Fichier(racine + QStringLiteral("passifs/c.XSY"));
    Fichier(racine + QStringLiteral("passifs/notes.txt"));
    QDir().mkpath(racine + QStringLiteral("Logique"));
    ASSERT_TRUE(ListerSousDossiers(racine, noms, code));
    // The expected order sorts names without regard to case. "Logique" comes before "passifs", and
    // below "c" comes before "R". A plain byte order would have put "R" first.
    EXPECT_EQ(noms, (QStringList{QStringLiteral("Logique"), QStringLiteral("passifs")}));
    // Only files ending in .xsy are listed, in any case (R.xsy and c.XSY both count), and their
    // names are returned without the extension. notes.txt is left out.
    ASSERT_TRUE(ListerFichiersSymboles(racine + QStringLiteral("passifs/"), noms));
    EXPECT_EQ(noms, (QStringList{QStringLiteral("c"), QStringLiteral("R")}));
    // A folder that does not exist makes ListerFichiersSymboles return false.
    EXPECT_FALSE(ListerFichiersSymboles(racine + QStringLiteral("absent/"), noms));
}

TEST(BibliothequeSymboles, LesCheminsRestentDansLaBibliotheque)
{
    TempDir t;
    const QString racine = t.Dossier() + QStringLiteral("/lib/");
    Fichier(racine + QStringLiteral("passifs/R.xsy"));
    Fichier(t.Dossier() + QStringLiteral("/dehors.xsy"));
    // ".." given either as the folder or inside the name would reach dehors.xsy, which lies beside
    // the library root. Both must give an empty path.
    EXPECT_FALSE(CheminSymboleDansBibliotheque(racine, QStringLiteral("passifs"), QStringLiteral("R")).isEmpty());
    EXPECT_TRUE(CheminSymboleDansBibliotheque(racine, QStringLiteral(".."), QStringLiteral("dehors")).isEmpty());
    EXPECT_TRUE(CheminSymboleDansBibliotheque(racine, QString(), QStringLiteral("../dehors")).isEmpty());
    // CheminSymboleRapide takes "folder\name" with a backslash and applies the same rule. A name
    // with no file behind it also gives an empty path.
    EXPECT_FALSE(CheminSymboleRapide(racine, QStringLiteral("passifs\\R")).isEmpty());
    EXPECT_TRUE(CheminSymboleRapide(racine, QStringLiteral("..\\dehors")).isEmpty());
    EXPECT_TRUE(CheminSymboleRapide(racine, QStringLiteral("passifs\\absent")).isEmpty());
    // A link inside the library to a file outside it is no library file.
    QFile::link(t.Dossier() + QStringLiteral("/dehors.xsy"), racine + QStringLiteral("passifs/lien.xsy"));
    EXPECT_TRUE(CheminSymboleDansBibliotheque(racine, QStringLiteral("passifs"), QStringLiteral("lien")).isEmpty());
    // The search must skip the link as well: with only the root checked, nothing is found for
    // "lien".
    TRechercheSymboles r;
    r.Chercher(QStringLiteral("lien"), {racine, QString(), QString()}, {true, false, false});
    EXPECT_TRUE(r.SLC.isEmpty());
}

// Matching ignores case and looks only at the file name. d2's own folder name contains
// "resistance", yet diode.xsy is not found. Every match inside d1 comes before the match in d2.
TEST(BibliothequeSymboles, Recherche)
{
    TempDir t;
    const QString d1 = t.Dossier() + QStringLiteral("/un/");
    const QString d2 = t.Dossier() + QStringLiteral("/deux_resistance/");
    Fichier(d1 + QStringLiteral("passifs/Resistance.xsy"));
    Fichier(d1 + QStringLiteral("passifs/RESISTANCE variable.xsy"));
    Fichier(d1 + QStringLiteral("passifs/condensateur.xsy"));
    Fichier(d2 + QStringLiteral("autres/resistances.xsy"));
    // Only in the folder path: no match.
    Fichier(d2 + QStringLiteral("autres/diode.xsy"));
    const std::array<QString, 3> dossiers{d1, d2, QString()};
    TRechercheSymboles r;
    r.Chercher(QStringLiteral("resist"), dossiers, {true, true, false});
    EXPECT_EQ(r.SLC, (QStringList{d1 + QStringLiteral("passifs/RESISTANCE variable.xsy"),
                                  d1 + QStringLiteral("passifs/Resistance.xsy"),
                                  d2 + QStringLiteral("autres/resistances.xsy")}));
    // Each display line is "Dn:" for the folder slot, two spaces, then the path relative to that
    // folder.
    EXPECT_EQ(r.Lignes, (QStringList{QStringLiteral("D1:  passifs/RESISTANCE variable.xsy"),
                                     QStringLiteral("D1:  passifs/Resistance.xsy"),
                                     QStringLiteral("D2:  autres/resistances.xsy")}));
    // Unchecked folders are not searched.
    r.Chercher(QStringLiteral("resist"), dossiers, {false, true, false});
    EXPECT_EQ(r.SLC.size(), 1);
    // A stop during the first folder keeps what it found so far, then the
    // next folder runs whole.
    int vus = 0;
    r.FS.OnFileFind = [&](const QString&, const TSearchRec&) {
        if (++vus == 2)
            r.Annuler();
    };
    r.Chercher(QStringLiteral("resist"), dossiers, {true, true, false});
    EXPECT_EQ(r.SLC, (QStringList{d1 + QStringLiteral("passifs/RESISTANCE variable.xsy"),
                                  d2 + QStringLiteral("autres/resistances.xsy")}));

    // Refus returns the reason a search cannot start, or an empty string when it can. For a text
    // holding "*" it returns just that character.
    EXPECT_EQ(TRechercheSymboles::Refus(QString(), {true, false, false}),
              QStringLiteral("Le texte à rechercher ne peut être vide"));
    EXPECT_EQ(TRechercheSymboles::Refus(QStringLiteral("r*"), {true, false, false}), QStringLiteral("*"));
    EXPECT_EQ(TRechercheSymboles::Refus(QStringLiteral("r"), {false, false, false}),
              QStringLiteral("Il faut sélectionner au minimum un dossier"));
    // Only the check flags are tested: the third slot is checked with an empty path and is still
    // accepted.
    EXPECT_TRUE(TRechercheSymboles::Refus(QStringLiteral("r"), {false, false, true}).isEmpty());
    // A path under none of the folders is shown as it is, with no "Dn:" label.
    EXPECT_EQ(TRechercheSymboles::LigneResultat(QStringLiteral("/ailleurs/x.xsy"), dossiers),
              QStringLiteral("/ailleurs/x.xsy"));
}

// A checked folder is searched whatever its path: longer than a search text
// used to hold, or holding the character that joins several searches.
TEST(BibliothequeSymboles, ChaqueDossierCocheEstCherche)
{
    TempDir t;
    // Path parts of 50 characters, up to the length asked for.
    const auto dossierLong = [&](int longueur) {
        // The path is built to exactly `longueur` characters, ending in '/'. For example, if the
        // temporary folder plus '/' has 20 characters and longueur is 256, 51-character parts ("d"
        // x 50 plus '/') take it to 71, 122, 173 and 224. It stops there because 224 + 51 is not
        // below 256. Then 31 'e's and a final '/' make 256.
        QString d = t.Dossier() + QLatin1Char('/');
        while (d.size() + 51 < longueur)
            d += QString(50, QLatin1Char('d')) + QLatin1Char('/');
        d += QString(longueur - d.size() - 1, QLatin1Char('e')) + QLatin1Char('/');
        return d;
    };
    const struct {
        const char* quoi;
        QString dossier;
    } cas[] = {
        {"a short path", t.Dossier() + QStringLiteral("/court/")},
        {"a path of 256 characters", dossierLong(256)},
        {"a path of 400 characters", dossierLong(400)},
        {"a path holding \";\"", t.Dossier() + QStringLiteral("/a;b/")},
        {"a path ending with \";\"", t.Dossier() + QStringLiteral("/bibliotheque;/")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        ASSERT_TRUE(c.dossier.endsWith(QLatin1Char('/')));
        const QString fichier = c.dossier + QStringLiteral("passifs/Resistance.xsy");
        Fichier(fichier);
        ASSERT_TRUE(QFileInfo::exists(fichier));
        // Each case is put in each of the three slots in turn, with the other two pointing at
        // existing empty folders. So every slot is searched with the awkward path, and the "Dn"
        // label must follow the slot.
        for (std::size_t k = 0; k < 3; ++k) {
            std::array<QString, 3> dossiers{t.Dossier() + QStringLiteral("/vide1/"), t.Dossier() + QStringLiteral("/vide2/"),
                                            t.Dossier() + QStringLiteral("/vide3/")};
            for (const QString& d : dossiers)
                QDir().mkpath(d);
            dossiers[k] = c.dossier;
            TRechercheSymboles r;
            r.Chercher(QStringLiteral("resist"), dossiers, {true, true, true});
            EXPECT_EQ(r.SLC, QStringList{fichier}) << "folder D" << k + 1;
            EXPECT_EQ(r.Lignes, QStringList{QStringLiteral("D%1:  passifs/Resistance.xsy").arg(k + 1)});
            // Illisibles lists the checked folders that could not be read. Empty folders must not
            // appear in it.
            EXPECT_TRUE(r.Illisibles.isEmpty()) << r.Illisibles.join(QLatin1Char(' ')).toStdString();
        }
    }
}

// Library folders that overlap (the same folder twice, one inside another,
// a link to one) are gone through once, and a file reached by two paths is
// listed once, under the first folder it was found in.
TEST(BibliothequeSymboles, UnDossierVuDeuxFoisEstChercheUneFois)
{
    const struct {
        const char* quoi;
        // A null entry leaves that slot as an empty QString, so it is never searched.
        std::array<const char*, 3> dossiers; // below the test's folder; "" none
        std::array<bool, 3> coches;
        QStringList lignes;
    } cas[] = {
        {"folders 2 and 3 the parent of folder 1", {"base/sym/", "base/", "base/"}, {true, true, true},
         {QStringLiteral("D1:  passifs/Resistance.xsy"), QStringLiteral("D2:  perso/Resistance perso.xsy")}},
        {"the same folder twice", {"base/sym/", "base/sym/", ""}, {true, true, false},
         {QStringLiteral("D1:  passifs/Resistance.xsy")}},
        {"folder 2 inside folder 1", {"base/", "base/sym/", ""}, {true, true, false},
         {QStringLiteral("D1:  perso/Resistance perso.xsy"), QStringLiteral("D1:  sym/passifs/Resistance.xsy")}},
        {"folders 2 and 3 alone, the same folder", {"base/sym/", "base/", "base/"}, {false, true, true},
         {QStringLiteral("D2:  perso/Resistance perso.xsy"), QStringLiteral("D1:  passifs/Resistance.xsy")}},
        {"folder 2 a link to folder 1", {"base/sym/", "lien_sym/", ""}, {true, true, false},
         {QStringLiteral("D1:  passifs/Resistance.xsy")}},
        {"a link in folder 2 to a folder of folder 1", {"base/sym/", "base/", ""}, {true, true, false},
         {QStringLiteral("D1:  passifs/Resistance.xsy"), QStringLiteral("D2:  perso/Resistance perso.xsy")}},
        // The link sorts first: the file is named as it is, not as its link.
        {"a link to a file beside it", {"base/sym/", "", ""}, {true, false, false},
         {QStringLiteral("D1:  passifs/Resistance.xsy")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        TempDir t;
        const QString base = t.Dossier() + QStringLiteral("/base/");
        Fichier(base + QStringLiteral("sym/passifs/Resistance.xsy"));
        Fichier(base + QStringLiteral("sym/passifs/Condensateur.xsy"));
        Fichier(base + QStringLiteral("perso/Resistance perso.xsy"));
        // Three links are made: a folder link outside base to sym, a folder link inside base to
        // sym/passifs, and a file link beside Resistance.xsy. The file link's name also matches
        // "resist", yet no case expects it to be listed.
        ASSERT_TRUE(QFile::link(base + QStringLiteral("sym"), t.Dossier() + QStringLiteral("/lien_sym")));
        ASSERT_TRUE(QFile::link(base + QStringLiteral("sym/passifs"), base + QStringLiteral("lien_passifs")));
        ASSERT_TRUE(QFile::link(base + QStringLiteral("sym/passifs/Resistance.xsy"),
                                base + QStringLiteral("sym/passifs/Resistance autre.xsy")));
        std::array<QString, 3> dossiers;
        for (std::size_t k = 0; k < 3; ++k)
            if (*c.dossiers[k])
                dossiers[k] = t.Dossier() + QLatin1Char('/') + QLatin1String(c.dossiers[k]);
        TRechercheSymboles r;
        QMap<QString, int> entrees;
        // Counts each entry into a folder by its canonical path, so a folder reached again through
        // a link or an overlapping root shows a count above 1.
        r.FS.OnChangeFolder = [&](const QString& dossier, const TSearchRec&) {
            ++entrees[QFileInfo(dossier).canonicalFilePath()];
        };
        // In the fourth case folder 1 is unchecked, yet the file under it is still labelled D1.
        // The label depends on the folder list, not on which folder the walk started from.
        r.Chercher(QStringLiteral("resist"), dossiers, c.coches);
        EXPECT_EQ(r.Lignes, c.lignes);
        EXPECT_EQ(r.SLC.size(), c.lignes.size());
        for (auto it = entrees.cbegin(); it != entrees.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << it.key().toStdString();
        EXPECT_TRUE(r.Illisibles.isEmpty());
    }
}

// A folder that cannot be read is said, and the others are searched.
TEST(BibliothequeSymboles, UnDossierIlluEstDit)
{
    TempDir t;
    const QString bon = t.Dossier() + QStringLiteral("/bon/");
    Fichier(bon + QStringLiteral("passifs/Resistance.xsy"));
    Fichier(t.Dossier() + QStringLiteral("/fichier"));
    const struct {
        const char* quoi;
        QString dossier;
    } cas[] = {
        {"a missing folder", t.Dossier() + QStringLiteral("/absent/")},
        {"a file in place of the folder", t.Dossier() + QStringLiteral("/fichier/")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        TRechercheSymboles r;
        r.Chercher(QStringLiteral("resist"), {c.dossier, bon, QString()}, {true, true, false});
        EXPECT_EQ(r.SLC, QStringList{bon + QStringLiteral("passifs/Resistance.xsy")});
        EXPECT_EQ(r.Illisibles, QStringList{c.dossier});
        EXPECT_TRUE(r.TexteIllisibles().contains(c.dossier)) << r.TexteIllisibles().toStdString();
        // Unchecked, it is not searched, so nothing is said of it.
        r.Chercher(QStringLiteral("resist"), {c.dossier, bon, QString()}, {false, true, false});
        EXPECT_TRUE(r.Illisibles.isEmpty());
        EXPECT_TRUE(r.TexteIllisibles().isEmpty());
    }
}

// With a source of two folders holding one file each, the empty target receives both, and the call
// returns 2.
TEST(BibliothequeSymboles, InstallationDansUnDossierVide)
{
    TempDir t;
    const QString source = t.Dossier() + QStringLiteral("/source");
    Fichier(source + QStringLiteral("/passifs/R.xsy"));
    Fichier(source + QStringLiteral("/logique/7400.xsy"));
    const QString cible = t.Dossier() + QStringLiteral("/bibliotheque/");
    EXPECT_EQ(InstallerBibliothequeDefaut(source, cible), 2);
    EXPECT_TRUE(QFileInfo::exists(cible + QStringLiteral("passifs/R.xsy")));
    // A library that has its folders already is the user's: left as it is.
    QFile::remove(cible + QStringLiteral("passifs/R.xsy"));
    // Once the target's folders exist, nothing is copied back, even the removed file. An empty
    // target also gives 0.
    EXPECT_EQ(InstallerBibliothequeDefaut(source, cible), 0);
    EXPECT_FALSE(QFileInfo::exists(cible + QStringLiteral("passifs/R.xsy")));
    EXPECT_EQ(InstallerBibliothequeDefaut(source, QString()), 0);

    // A relative library folder of the settings gets nothing, rather than a
    // library in the folder the program was started from.
    const QString courant = t.Dossier() + QStringLiteral("/courant");
    ASSERT_TRUE(QDir().mkpath(courant));
    // The current folder is put back before the emptiness check, so the tests that follow run from
    // where they started.
    const QString avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(courant));
    EXPECT_EQ(InstallerBibliothequeDefaut(source, QStringLiteral("sym_electronique/")), 0);
    QDir::setCurrent(avant);
    // Hidden entries are counted too, so no trace at all may be left in the start folder.
    EXPECT_TRUE(QDir(courant).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// The files shipped in resources/bibliotheque are the symbols drawn by the
// generator, and read back whole.
TEST(BibliothequeDefaut, LesFichiersLivresSontCeuxDuGenerateur)
{
    // VersionLogiciel is set here so that both sides of the comparison below are written with the
    // same version.
    InitVersionLogiciel(QV);
    // QV_BIBLIOTHEQUE_DIR is a path given at build time; it points at the shipped library.
    const QString racine = QStringLiteral(QV_BIBLIOTHEQUE_DIR "/");
    int n = 0;
    for (TSymboleBibliotheque& s : CreerBibliothequeDefaut()) {
        const QString chemin = CheminSymboleDansBibliotheque(racine, s.Dossier, s.Nom);
        ASSERT_FALSE(chemin.isEmpty()) << qPrintable(s.Dossier + QLatin1Char('/') + s.Nom);
        TSymbole lu;
        lu.LireFichier(chemin);
        // The file read back and the generated symbol are compared by the lines each would write.
        // Any drawing difference between the shipped files and the generator shows up as a line
        // mismatch.
        EXPECT_EQ(LignesFichierSymbole(lu, VersionLogiciel), LignesFichierSymbole(*s.Symbole, VersionLogiciel))
            << qPrintable(s.Nom);
        EXPECT_TRUE(lu.HasBroche()) << qPrintable(s.Nom);
        ++n;
    }
    // The generator must produce exactly 16 symbols, and each of them must be found on disk.
    EXPECT_EQ(n, 16);
    // Supplies and ground are supply symbols; the others carry a designator.
    const QString generique = QStringLiteral("Zendral - Générique");
    TSymbole vcc;
    vcc.LireFichier(CheminSymboleDansBibliotheque(racine, generique, QStringLiteral("VCC")));
    EXPECT_TRUE(vcc.IsAlim());
    TSymbole gnd;
    gnd.LireFichier(CheminSymboleDansBibliotheque(racine, generique, QStringLiteral("VGND")));
    EXPECT_TRUE(gnd.IsAlimGND());
    TSymbole nand;
    nand.LireFichier(CheminSymboleDansBibliotheque(racine, QStringLiteral("Logique"), QStringLiteral("7400")));
    // The 7400 has 4 gates. After ChangerPorte(2) the pins are those of the gate at index 2, and
    // pin "8" must be among them.
    EXPECT_EQ(nand.NbPorte(), 4);
    nand.ChangerPorte(2);
    EXPECT_NE(nand.BrocheExiste(QStringLiteral("8")), nullptr);
}

// Every shipped symbol goes to a simulation and to a board: each pin has an
// electrical type (a digital one its technology too), each part but the
// supplies names a shipped footprint with a pad for every pin of every gate
// and a pin for every pad, and the model card a symbol carries is the model
// its circuit line names. Parts that are no circuit element are the ones the
// circuit writer refuses.
TEST(BibliothequeDefaut, BrochesTypeesEmpreintesLivreesEtModeles)
{
    InitVersionLogiciel(QV);
    const QString racine = QStringLiteral(QV_BIBLIOTHEQUE_DIR "/");
    QStringList dossiersEmpreintes;
    // The immediate subfolders of QV_EMPREINTES_DIR are the places where ChercherEmpreinte looks
    // for a footprint by name.
    const QDir empreintes(QStringLiteral(QV_EMPREINTES_DIR));
    for (const QString& d : empreintes.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        dossiersEmpreintes << empreintes.filePath(d);
    const QStringList nonSimulables{QStringLiteral("7400"), QStringLiteral("pastille simple"), QStringLiteral("CON2"),
                                    QStringLiteral("CON4")};
    // Captures the model name, the first word after ".model", in any case. The following \s
    // requires something after that name.
    const QRegularExpression nomModele(QStringLiteral("^\\.model\\s+(\\S+)\\s"), QRegularExpression::CaseInsensitiveOption);
    for (const TSymboleBibliotheque& sb : CreerBibliothequeDefaut()) {
        SCOPED_TRACE(qPrintable(sb.Nom));
        TSymbole s;
        s.LireFichier(CheminSymboleDansBibliotheque(racine, sb.Dossier, sb.Nom));
        for (TObjet* o : s.LBr) {
            const auto* b = static_cast<const TBroche*>(o);
            EXPECT_FALSE(b->IsSansTypeE()) << qPrintable(b->Num().toString());
            EXPECT_FALSE(b->IsESSansTechnologie()) << qPrintable(b->Num().toString());
        }
        QString raison;
        // A symbol is simulable exactly when it is not one of the four named parts. When the
        // result differs, raison holds the explanation.
        EXPECT_EQ(s.IsSimulable_Zendral(raison), !nonSimulables.contains(sb.Nom)) << qPrintable(raison);
        for (const QString& carte : s.CartesModele()) {
            const QRegularExpressionMatch m = nomModele.match(carte);
            ASSERT_TRUE(m.hasMatch()) << qPrintable(carte);
            EXPECT_EQ(m.captured(1), s.ParamZendral());
        }
        if (s.IsAlim())
            continue;
        // The footprint name is read from field 3 of the symbol, and it must resolve in one of the
        // shipped footprint folders.
        const QString fichier = ChercherEmpreinte(s.Champ[3].Text, dossiersEmpreintes);
        ASSERT_FALSE(fichier.isEmpty()) << qPrintable(s.Champ[3].Text.toString());
        TComposant c;
        c.LireFichier(fichier);
        std::set<int> pastilles;
        for (TObjet* o : c.LPa)
            pastilles.insert(static_cast<const TPastille*>(o)->Numero);
        std::set<int> broches;
        // std::max(1, ...) makes a symbol without gates go through the loop once with its own
        // pins. Gates are switched only when HasPorte is true. The set collects the pin numbers of
        // every gate, which must equal the footprint's pad numbers.
        for (int g = 0; g < std::max(1, s.NbPorte()); ++g) {
            if (s.HasPorte())
                s.ChangerPorte(g);
            for (TObjet* o : s.LBr)
                broches.insert(static_cast<const TBroche*>(o)->NumI());
        }
        EXPECT_EQ(broches, pastilles) << qPrintable(fichier);
    }
}

} // namespace
