// Browsing and searching the symbol libraries, installing the shipped library,
// and the shipped library itself.

#include "core/foundation/version.h"
#include "core/model/bibliothequesymboles.h"
#include "core/model/symbole.h"
#include "core/model/symbolefichier.h"
#include "tests/tools/bibliothequedefaut.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Creates the parent folders, then a one-byte file. Only the file's presence and its extension
// matter to the tests.
void Fichier(const QString& chemin)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    EcrireOctets(chemin, QByteArray("x"));
}

TEST(BibliothequeSymboles, SousDossiersEtFichiers)
{
    TempDir t;
    const QString racine = t.Dossier() + QStringLiteral("/lib/");
    QStringList noms;
    int code = 0;
    // A folder that does not exist and an empty folder both fail, but with different codes, so a
    // caller can tell them apart.
    EXPECT_FALSE(ListerSousDossiers(racine, noms, code));
    EXPECT_EQ(code, 2);
    QDir().mkpath(racine);
    EXPECT_FALSE(ListerSousDossiers(racine, noms, code));
    EXPECT_EQ(code, 18);
    Fichier(racine + QStringLiteral("passifs/R.xsy"));
    Fichier(racine + QStringLiteral("passifs/c.XSY"));
    Fichier(racine + QStringLiteral("passifs/notes.txt"));
    QDir().mkpath(racine + QStringLiteral("Logique"));
    // Subfolder names come back sorted without regard to case, so Logique comes before passifs.
    // Files are not listed as subfolders.
    ASSERT_TRUE(ListerSousDossiers(racine, noms, code));
    EXPECT_EQ(noms, (QStringList{QStringLiteral("Logique"), QStringLiteral("passifs")}));
    // Only files with the symbol extension are listed, matched in any case. The extension is
    // removed and the names are sorted without regard to case; notes.txt is left out.
    ASSERT_TRUE(ListerFichiersSymboles(racine + QStringLiteral("passifs/"), noms));
    EXPECT_EQ(noms, (QStringList{QStringLiteral("c"), QStringLiteral("R")}));
    EXPECT_FALSE(ListerFichiersSymboles(racine + QStringLiteral("absent/"), noms));
}

TEST(BibliothequeSymboles, LesCheminsRestentDansLaBibliotheque)
{
    TempDir t;
    const QString racine = t.Dossier() + QStringLiteral("/lib/");
    Fichier(racine + QStringLiteral("passifs/R.xsy"));
    Fichier(t.Dossier() + QStringLiteral("/dehors.xsy"));
    // A path is returned only when it leads to an existing file inside the root. A ".." given as
    // the folder or inside the name is refused.
    EXPECT_FALSE(CheminSymboleDansBibliotheque(racine, QStringLiteral("passifs"), QStringLiteral("R")).isEmpty());
    EXPECT_TRUE(CheminSymboleDansBibliotheque(racine, QStringLiteral(".."), QStringLiteral("dehors")).isEmpty());
    EXPECT_TRUE(CheminSymboleDansBibliotheque(racine, QString(), QStringLiteral("../dehors")).isEmpty());
    // CheminSymboleRapide takes the folder and the name in one text separated by a backslash. A
    // file that does not exist also gives an empty path.
    EXPECT_FALSE(CheminSymboleRapide(racine, QStringLiteral("passifs\\R")).isEmpty());
    EXPECT_TRUE(CheminSymboleRapide(racine, QStringLiteral("..\\dehors")).isEmpty());
    EXPECT_TRUE(CheminSymboleRapide(racine, QStringLiteral("passifs\\absent")).isEmpty());
    // A link inside the library to a file outside it is no library file.
    QFile::link(t.Dossier() + QStringLiteral("/dehors.xsy"), racine + QStringLiteral("passifs/lien.xsy"));
    // A symbolic link whose target lies outside the root is refused here, and the search does not
    // find it either.
    EXPECT_TRUE(CheminSymboleDansBibliotheque(racine, QStringLiteral("passifs"), QStringLiteral("lien")).isEmpty());
    TRechercheSymboles r;
    // The three folders pair with three check flags, and only the first folder is searched here.
    r.Chercher(QStringLiteral("lien"), {racine, QString(), QString()}, {true, false, false});
    EXPECT_TRUE(r.SLC.isEmpty());
}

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
    // The text is matched against file names without regard to case, never against folder paths.
    // d2's own folder name contains the text, yet diode.xsy is not found.
    r.Chercher(QStringLiteral("resist"), dossiers, {true, true, false});
    EXPECT_EQ(r.SLC, (QStringList{d1 + QStringLiteral("passifs/RESISTANCE variable.xsy"),
                                  d1 + QStringLiteral("passifs/Resistance.xsy"),
                                  d2 + QStringLiteral("autres/resistances.xsy")}));
    // Each result line names its folder as D1, D2 or D3, then two spaces, then the path relative
    // to that folder.
    EXPECT_EQ(r.Lignes, (QStringList{QStringLiteral("D1:  passifs/RESISTANCE variable.xsy"),
                                     QStringLiteral("D1:  passifs/Resistance.xsy"),
                                     QStringLiteral("D2:  autres/resistances.xsy")}));
    // Unchecked folders are not searched.
    r.Chercher(QStringLiteral("resist"), dossiers, {false, true, false});
    // With only the second folder checked, only resistances.xsy is found.
    EXPECT_EQ(r.SLC.size(), 1);
    // A stop during the first folder keeps what it found so far, then the
    // next folder runs whole.
    int vus = 0;
    // OnFileFind runs once for each file seen, and the search is stopped at the second one.
    r.FS.OnFileFind = [&](const QString&, const TSearchRec&) {
        if (++vus == 2)
            r.Annuler();
    };
    r.Chercher(QStringLiteral("resist"), dossiers, {true, true, false});
    // The first folder keeps only the file found before the stop. The stop does not carry over, so
    // the second folder is searched in full.
    EXPECT_EQ(r.SLC, (QStringList{d1 + QStringLiteral("passifs/RESISTANCE variable.xsy"),
                                  d2 + QStringLiteral("autres/resistances.xsy")}));

    // Refus gives the reason a search is refused, or an empty string when the search may run.
    EXPECT_EQ(TRechercheSymboles::Refus(QString(), {true, false, false}),
              QStringLiteral("Le texte à rechercher ne peut être vide"));
    // A wildcard in the text is refused, and the offending character is what comes back.
    EXPECT_EQ(TRechercheSymboles::Refus(QStringLiteral("r*"), {true, false, false}), QStringLiteral("*"));
    EXPECT_EQ(TRechercheSymboles::Refus(QStringLiteral("r"), {false, false, false}),
              QStringLiteral("Il faut sélectionner au minimum un dossier"));
    // The third folder checked on its own is enough.
    EXPECT_TRUE(TRechercheSymboles::Refus(QStringLiteral("r"), {false, false, true}).isEmpty());
    // A path outside every folder is shown as it is, with no folder prefix.
    EXPECT_EQ(TRechercheSymboles::LigneResultat(QStringLiteral("/ailleurs/x.xsy"), dossiers),
              QStringLiteral("/ailleurs/x.xsy"));
}

TEST(BibliothequeSymboles, InstallationDansUnDossierVide)
{
    TempDir t;
    const QString source = t.Dossier() + QStringLiteral("/source");
    Fichier(source + QStringLiteral("/passifs/R.xsy"));
    Fichier(source + QStringLiteral("/logique/7400.xsy"));
    const QString cible = t.Dossier() + QStringLiteral("/bibliotheque/");
    // Both subfolders of the source are copied with their files into the new target, and 2 comes
    // back here.
    EXPECT_EQ(InstallerBibliothequeDefaut(source, cible), 2);
    EXPECT_TRUE(QFileInfo::exists(cible + QStringLiteral("passifs/R.xsy")));
    // A library that has its folders already is the user's: left as it is.
    QFile::remove(cible + QStringLiteral("passifs/R.xsy"));
    // The target already has its folders, so nothing is copied again even though a file was
    // removed.
    EXPECT_EQ(InstallerBibliothequeDefaut(source, cible), 0);
    EXPECT_FALSE(QFileInfo::exists(cible + QStringLiteral("passifs/R.xsy")));
    // An empty target path does nothing and returns 0.
    EXPECT_EQ(InstallerBibliothequeDefaut(source, QString()), 0);
}

// The files shipped in resources/bibliotheque are the symbols drawn by the
// generator, and read back whole.
TEST(BibliothequeDefaut, LesFichiersLivresSontCeuxDuGenerateur)
{
    // Sets the global record that is passed to LignesFichierSymbole below.
    InitVersionLogiciel(QV);
    // The macro gives the folder of the shipped library.
    const QString racine = QStringLiteral(QV_BIBLIOTHEQUE_DIR "/");
    int n = 0;
    for (TSymboleBibliotheque& s : CreerBibliothequeDefaut()) {
        const QString chemin = CheminSymboleDansBibliotheque(racine, s.Dossier, s.Nom);
        ASSERT_FALSE(chemin.isEmpty()) << qPrintable(s.Dossier + QLatin1Char('/') + s.Nom);
        TSymbole lu;
        lu.LireFichier(chemin);
        // The file read back and the generated symbol are both written out as file lines and
        // compared, so any field lost in reading shows up as a difference.
        EXPECT_EQ(LignesFichierSymbole(lu, VersionLogiciel), LignesFichierSymbole(*s.Symbole, VersionLogiciel))
            << qPrintable(s.Nom);
        EXPECT_TRUE(lu.HasBroche()) << qPrintable(s.Nom);
        ++n;
    }
    // Fifteen symbols are generated, and each one must exist on disk.
    EXPECT_EQ(n, 15);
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
    // The 7400 holds four gates, and after switching to gate 2 its pin 8 exists.
    EXPECT_EQ(nand.NbPorte(), 4);
    nand.ChangerPorte(2);
    EXPECT_NE(nand.BrocheExiste(QStringLiteral("8")), nullptr);
}

} // namespace
