// Damaged and hostile files through the document, block and symbol readers and
// writers: no abort, no hang, no silent loss, and messages that name the line of
// the file. The crafted files are in tests/data; the round-trip ctests run them
// through qvroundtrip as well.

#include "core/foundation/lineencoding.h"
#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/model/libraries/block.h"
#include "core/model/objects/logo.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/textfile.h"
#include "core/render/blockimage.h"
#include "schemafixture.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QString U(const char* t)
{
    return QString::fromUtf8(t);
}

QStringList LignesFixture(const QString& nom)
{
    QStringList lignes;
    EXPECT_TRUE(ChargerLignes(CheminDonnees(nom), lignes)) << nom.toStdString();
    return lignes;
}

QByteArray Octets(const QString& chemin)
{
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << chemin.toStdString();
    return f.readAll();
}

// The message of the reading of `chemin` by the reader of its kind; empty when it reads.
QString MessageLecture(const QString& chemin)
{
    try {
        const QString extension = QFileInfo(chemin).suffix();
        if (extension == QLatin1String("qvb")) {
            TBlock b;
            b.LireFichier(chemin);
        } else if (extension == QLatin1String("xsy")) {
            TSymbole s;
            s.LireFichier(chemin);
        } else {
            TSchema d;
            d.FileName = chemin;
            d.LireFichier();
        }
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

struct CasMessage {
    const char* fichier; // under tests/data
    const char* attendu; // a piece of the message
};

// Each file's reading gives a message holding the expected piece.
void VerifierMessages(std::initializer_list<CasMessage> cas)
{
    for (const CasMessage& c : cas) {
        const QString message = MessageLecture(CheminDonnees(U(c.fichier)));
        EXPECT_TRUE(message.contains(U(c.attendu))) << c.fichier << ": " << message.toStdString();
    }
}

} // namespace

// A bad field names the line of the file, empty lines counted, inside sheet
// blocks, symbol blocks of a document and symbol files alike.
TEST(FichierHostile, UneErreurNommeLaLigneDuFichier)
{
    RecordingSink sink;
    TempDir dir;
    VerifierMessages({
        {"documents/feuille_ligne_fausse.qv5", "Section #Folio·0 #VueFolio, ligne 24: 0·x·1·"},
        {"documents/proportion_enorme.qv5", "Section #Logo, ligne 31: "},
        {"symbols/lignes_vides.xsy", "section \"#Broche\", ligne 24: 1·-300·zéro·"},
        {"symbols/proportion_enorme.xsy", "section \"#ImageSVG\", ligne 32: "},
        {"blocks/proportion_enorme.qvb", "Section #Logo, ligne 19: "},
    });

    // A symbol block of a document: the line inside the block, not its marker.
    QStringList l = LignesFixture(QStringLiteral("documents/indice_max.qv5"));
    const int broche = static_cast<int>(l.indexOf(U("¤#Broche¤")));
    ASSERT_GT(broche, 0);
    l[broche + 1] = U("1·-300·zéro·");
    l.insert(3, QString());
    const QString chemin = dir.Chemin(QStringLiteral("symbole.qv5"));
    ASSERT_TRUE(EcrireLignes(chemin, l, EncodageTexte::Ansi));
    const QString message = MessageLecture(chemin);
    EXPECT_TRUE(message.contains(QStringLiteral("Section #Symbole·2147483647 #Broche, ligne %1: 1·-300·zéro·")
                                     .arg(broche + 3)))
        << message.toStdString();
}

// A field of megabytes makes a message of a few lines.
TEST(FichierHostile, UnChampEnormeNEstCiteQuEnPartie)
{
    RecordingSink sink;
    TempDir dir;
    const QString enorme(10 * 1024 * 1024, QLatin1Char('7'));
    QStringList doc = LignesFixture(QStringLiteral("documents/minimal.qv5"));
    const qsizetype parametre = doc.indexOf(U("¤#Parametre¤"));
    doc.insert(parametre, U("0·") + enorme + U("x·0·0·0·1·0·"));
    doc.insert(parametre, U("¤#FilBus¤"));
    QStringList sym = LignesFixture(QStringLiteral("symbols/ancien.xsy"));
    sym[sym.indexOf(U("¤#Contour¤")) + 1] = enorme + U("x·0·500·0·20·0·0·0·0·");
    const struct {
        const char* nom;
        const QStringList& lignes;
        EncodageTexte encodage;
    } cas[] = {{"long.qv5", doc, EncodageTexte::Ansi}, {"long.xsy", sym, EncodageTexte::Utf8}};
    for (const auto& c : cas) {
        const QString chemin = dir.Chemin(U(c.nom));
        ASSERT_TRUE(EcrireLignes(chemin, c.lignes, c.encodage));
        const QString message = MessageLecture(chemin);
        EXPECT_FALSE(message.isEmpty()) << c.nom;
        EXPECT_LT(message.size(), 1000) << c.nom;
        EXPECT_TRUE(message.contains(QStringLiteral("77777..."))) << message.toStdString();
    }
}

// Readers take only what the writers can write back: the largest proportion
// accepted comes back the same, one beyond is refused with the field quoted.
TEST(FichierHostile, LaProportionLueEstCelleQueLEcrivainRecrit)
{
    const QString limite = U("0·0·2000·1500·photo.jpg·1·1000000000000000·0·0·");
    TLogoQV lu(limite);
    EXPECT_EQ(lu.EcrireFichier(), limite);
    for (const char* proportion : {"1000000000000001", "9223372036854775807", "-9223372036854775808"}) {
        try {
            TLogoQV l(U("0·0·2000·1500·photo.jpg·1·") + U(proportion) + U("·0·0·"));
            ADD_FAILURE() << proportion;
        } catch (const ERangeError& e) {
            EXPECT_TRUE(e.Message().contains(U(proportion))) << e.Message().toStdString();
        }
    }
}

// A value the file cannot hold (made in memory) never escapes a writer that
// answers with a bool, and no writer leaves the old file half replaced.
TEST(FichierHostile, UneValeurInecrivibleEstDiteSansToucherAuFichier)
{
    RecordingSink sink;
    TempDir dir;
    const QByteArray ancien("ancien contenu\r\n");

    TBlock b;
    b.Lire(LignesFixture(QStringLiteral("blocks/resistance.qvb"))); // a block that owns its objects
    b.ListLo.Add(new TLogoQV(1000, 500, QStringLiteral("logo.png"), 0));
    static_cast<TLogoQV*>(b.ListLo[0])->Prop_Ori = 1e300;
    const QString bloc = dir.Chemin(QStringLiteral("b.qvb"));
    ASSERT_TRUE(EcrireOctetsAtomique(bloc, ancien));
    EXPECT_FALSE(b.EcrireFichier(bloc));
    EXPECT_EQ(Octets(bloc), ancien);
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_TRUE(sink.messages.last().texte.contains(QStringLiteral("Section #Logo"))) << sink.messages.last().texte.toStdString();

    TSymbole s;
    RemplirSymbole(s);
    s.Rares().ImageSVG.Present = true;
    s.Rares().ImageSVG.Prop_Ori = -1e300;
    const QString symbole = dir.Chemin(QStringLiteral("s.xsy"));
    ASSERT_TRUE(EcrireOctetsAtomique(symbole, ancien));
    EXPECT_FALSE(s.EcrireFichier(symbole, VersionLogiciel));
    EXPECT_EQ(Octets(symbole), ancien);
    EXPECT_TRUE(sink.messages.last().texte.contains(QStringLiteral("s.xsy")));

    TSchema d;
    RemplirSchema(d);
    d.ListLo.Add(new TLogoQV(1000, 500, QStringLiteral("logo.png"), 0));
    static_cast<TLogoQV*>(d.ListLo[d.ListLo.Count() - 1])->Prop_Ori = 1e300;
    d.FileName = dir.Chemin(QStringLiteral("d.qv5"));
    ASSERT_TRUE(EcrireOctetsAtomique(d.FileName, ancien));
    try {
        d.EcrireFichier();
        ADD_FAILURE() << "a value the file cannot hold must stop the save";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Section #Logo"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("d.qv5")));
    }
    EXPECT_EQ(Octets(d.FileName), ancien);
}

// The document is written to the disk in pieces as its lines are made: a value
// found unwritable after several pieces went out still leaves the old file
// whole and no temporary file beside it.
TEST(FichierHostile, UneErreurApresLesPremiersMorceauxLaisseLAncienFichier)
{
    TempDir dir;
    const QByteArray ancien("ancien contenu\r\n");
    TSchema d;
    RemplirSchema(d);
    // About 3 MB of wires before the images, which come last.
    for (int i = 0; i < 100000; ++i)
        d.ListF.Add(new TFilBus({i, 1000}, {i, 2000}, TTipeBusFil::fil, 0));
    d.ListLo.Add(new TLogoQV(1000, 500, QStringLiteral("logo.png"), 0));
    static_cast<TLogoQV*>(d.ListLo[d.ListLo.Count() - 1])->Prop_Ori = 1e300;
    d.FileName = dir.Chemin(QStringLiteral("d.qv5"));
    ASSERT_TRUE(EcrireOctetsAtomique(d.FileName, ancien));
    EXPECT_THROW(d.EcrireFichier(), EInOutError);
    EXPECT_EQ(Octets(d.FileName), ancien);
    EXPECT_EQ(QDir(dir.Dossier()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("d.qv5")});
}

// Blocks numbered at the top of the integers are read, the gap told; the round
// trip gives the same lines.
TEST(FichierHostile, UnIndiceDeBlocMaximalSeLit)
{
    RecordingSink sink;
    TSchema d;
    d.LireLignes(LignesFixture(QStringLiteral("documents/indice_max.qv5")));
    EXPECT_EQ(d.ListFo.Count(), 2);
    EXPECT_EQ(d.ListS.Count(), 1);
    EXPECT_TRUE(d.RemarquesLecture.join(QLatin1Char('\n')).contains(QStringLiteral("Bloc(s) symbole absent(s): 0, 1")));
    QStringList premiere;
    d.EcrireLignes(premiere);
    TSchema relu;
    relu.LireLignes(premiere);
    QStringList seconde;
    relu.EcrireLignes(seconde);
    EXPECT_EQ(premiere, seconde);
}

// What is read in part or left out is in the reading remarks, which opening the
// file shows in one warning; an accepted file then comes back the same.
TEST(FichierHostile, CeQuiEstLaisseDeCoteEstDit)
{
    const CasMessage cas[] = {
        {"documents/sans_autre.qv5", "Feuille 1 (bloc #Folio·0): section #Autre absente"},
        {"documents/sans_autre.qv5", "Symbole du bloc #Symbole·0: section #Autre absente"},
        {"documents/sections_en_double.qv5", "seule la première est lue: #FilBus (2 fois)"},
        {"documents/version_future.qv5", "perdue(s) si le fichier est enregistré: #Hologramme"},
        {"analysis/feuilles_hors_limites.qv5",
         "Feuille des paramètres de transfert absente du document (100000): la première feuille est prise"},
        {"blocks/symbole_au_dela.qvb", "au-delà du nombre annoncé (1), ignoré(s): #Symbole·2147483647"},
        {"blocks/symbole_au_dela.qvb", "Symbole du bloc #Symbole·0: section #Autre absente"},
    };
    for (const auto& c : cas) {
        RecordingSink sink;
        EXPECT_TRUE(MessageLecture(CheminDonnees(U(c.fichier))).isEmpty()) << c.fichier;
        ASSERT_EQ(sink.messages.size(), 1) << c.fichier;
        EXPECT_EQ(sink.messages.at(0).type, mtWarning);
        EXPECT_TRUE(sink.messages.at(0).texte.contains(U(c.attendu))) << sink.messages.at(0).texte.toStdString();
    }

    // A block present twice is told with the sections, in the order of their first place.
    QStringList lignes = LignesFixture(QStringLiteral("documents/sections_en_double.qv5"));
    const qsizetype debut = lignes.indexOf(LigneMarqueur(QStringLiteral("#Folio") + SeparateurChamp + QLatin1Char('0')));
    const qsizetype fin = lignes.indexOf(LigneMarqueur(QStringLiteral("#FIN")), debut);
    ASSERT_GE(debut, 0);
    const QStringList folio = lignes.mid(debut, fin - debut + 1);
    const qsizetype parametre = lignes.indexOf(LigneMarqueur(QStringLiteral("#Parametre")));
    for (qsizetype i = folio.size(); i-- > 0;)
        lignes.insert(parametre, folio.at(i));
    TSchema d;
    d.LireLignes(lignes);
    EXPECT_EQ(d.ListFo.Count(), 1);
    EXPECT_TRUE(d.RemarquesLecture.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("seule la première est lue: #Folio") + SeparateurChamp +
                              QStringLiteral("0 (2 fois), #FilBus (2 fois)")))
        << d.RemarquesLecture.join(QLatin1Char('\n')).toStdString();

    // The block file's remarks come with the lines read, and leave with the next reading.
    TBlock b;
    b.Lire(LignesFixture(QStringLiteral("blocks/symbole_au_dela.qvb")));
    EXPECT_EQ(b.RemarquesLecture.size(), 2);
    EXPECT_EQ(b.ListS.Count(), 1);
    b.Lire(LignesFixture(QStringLiteral("blocks/resistance.qvb")));
    EXPECT_TRUE(b.RemarquesLecture.isEmpty());
}

// A section twice in one symbol block: the first is read, as before, and the
// others are told, in a document as in a block file.
TEST(FichierHostile, UneSectionEnDoubleDansUnSymboleEstDite)
{
    const auto doubler = [](QStringList lignes, const QString& section, int fois) {
        const qsizetype bloc = lignes.indexOf(LigneMarqueur(QStringLiteral("#Symbole") + SeparateurChamp + QLatin1Char('0')));
        EXPECT_GE(bloc, 0);
        const qsizetype debut = lignes.indexOf(LigneMarqueur(section), bloc);
        const qsizetype fin = lignes.indexOf(LigneMarqueur(QStringLiteral("#FIN")), bloc);
        EXPECT_TRUE(debut > bloc && debut < fin);
        const QStringList copie = lignes.mid(debut, 2);
        for (int i = 1; i < fois; ++i)
            for (qsizetype k = copie.size(); k-- > 0;)
                lignes.insert(fin, copie.at(k));
        return lignes;
    };
    const QString symbole = QStringLiteral("Symbole du bloc #Symbole") + SeparateurChamp + QLatin1Char('0');
    const QString attendu = symbole + QStringLiteral(": section(s) présente(s) plusieurs fois, seule la première "
                                                     "est lue: #RefCroise (3 fois), #VersionSymbole (2 fois)");

    TSchema d;
    d.LireLignes(doubler(doubler(LignesFixture(QStringLiteral("analysis/rc.qv5")), QStringLiteral("#RefCroise"), 3),
                         QStringLiteral("#VersionSymbole"), 2));
    EXPECT_TRUE(d.RemarquesLecture.Lignes().contains(attendu)) << d.RemarquesLecture.join(QLatin1Char('\n')).toStdString();
    TSchema sain;
    sain.LireLignes(LignesFixture(QStringLiteral("analysis/rc.qv5")));
    EXPECT_TRUE(sain.RemarquesLecture.isEmpty()) << sain.RemarquesLecture.join(QLatin1Char('\n')).toStdString();

    // The same read from a file, whose lines are kept as bytes, and with more
    // markers in the block than are compared one by one.
    RecordingSink sink;
    TempDir dir;
    struct Cas {
        int Fois;
        const char* Attendu;
    };
    for (const Cas& c : {Cas{3, "#RefCroise (3 fois), #VersionSymbole (2 fois)"},
                         Cas{80, "#RefCroise (80 fois), #VersionSymbole (2 fois)"}}) {
        const QString chemin = dir.Chemin(QStringLiteral("doubles.qv5"));
        ASSERT_TRUE(EcrireLignes(chemin,
                                 doubler(doubler(LignesFixture(QStringLiteral("analysis/rc.qv5")),
                                                 QStringLiteral("#RefCroise"), c.Fois),
                                         QStringLiteral("#VersionSymbole"), 2),
                                 EncodageTexte::Ansi));
        TSchema f;
        f.FileName = chemin;
        f.LireFichier();
        const QString remarque = symbole + QStringLiteral(": section(s) présente(s) plusieurs fois, seule la "
                                                          "première est lue: ") + QString::fromUtf8(c.Attendu);
        EXPECT_TRUE(f.RemarquesLecture.Lignes().contains(remarque))
            << c.Fois << f.RemarquesLecture.join(QLatin1Char('\n')).toStdString();
    }

    TBlock b;
    b.Lire(doubler(LignesFixture(QStringLiteral("blocks/symbole_au_dela.qvb")), QStringLiteral("#Broche"), 2));
    EXPECT_TRUE(b.RemarquesLecture.Lignes().contains(symbole + QStringLiteral(": section(s) présente(s) plusieurs fois, "
                                                                    "seule la première est lue: #Broche (2 fois)")))
        << b.RemarquesLecture.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(b.ListS.Count(), 1);
    EXPECT_EQ(b.ListS.Symbole(0)->LBr.Count(), 1);
}

// A file of another kind, or with no section at all, is refused saying so.
TEST(FichierHostile, LeGenreDuFichierEstVerifie)
{
    RecordingSink sink;
    VerifierMessages({
        {"documents/bloc_deguise.qv5", "Ce fichier est un bloc (.qvb), pas un document"},
        {"documents/seulement_fin.qv5", "Ce fichier n'est pas un document Qorvela"},
        {"blocks/document_deguise.qvb", "Ce fichier est un document (.qv5, .qm5), pas un bloc"},
        {"symbols/document_deguise.xsy", "Ce fichier est un document (.qv5, .qm5), pas un symbole"},
        {"documents/utf8_sans_marque.qv5", "UTF-8 sans marque d'ordre des octets"},
        {"documents/utf16_sans_marque.qv5", "UTF-16 sans marque d'ordre des octets"},
        {"documents/octet_nul.qv5", "Le fichier contient des octets nuls (le premier à l'octet 224)"},
        {"symbols/utf8_sans_marque.xsy", "UTF-8 sans marque d'ordre des octets"},
        // Named like a document, a text or a picture is told for what it is,
        // not as a document damaged or in the wrong encoding.
        {"documents/texte.qv5", "Ce fichier n'est pas un document Qorvela (c'est un fichier texte)"},
        {"documents/image.qv5", "Ce fichier n'est pas un document Qorvela (c'est une image PNG)"},
    });
    for (const char* fichier : {"documents/texte.qv5", "documents/image.qv5"}) {
        const QString message = MessageLecture(CheminDonnees(U(fichier)));
        EXPECT_FALSE(message.contains(U("tronqué")) || message.contains(U("Windows-1252"))) << message.toStdString();
    }
    // A plain text without accents, which the reader used to take for a cut
    // document; an empty file still reads as one cut short.
    TempDir dir;
    const auto message = [&](const QByteArray& octets) {
        const QString chemin = dir.Chemin(QStringLiteral("autre.qv5"));
        EXPECT_TRUE(EcrireOctetsAtomique(chemin, octets));
        return MessageLecture(chemin);
    };
    EXPECT_TRUE(message("notes\nfin\n").contains(U("n'est pas un document Qorvela (c'est un fichier texte)")));
    EXPECT_TRUE(message("").contains(U("tronqué")));
    // A document that lost its header line is judged by its sections, as before.
    EXPECT_TRUE(message("\xA4#Version\xA4\r\n8\xB7" "4\xB7\r\n").contains(U("tronqué")));
    // A block file that holds only its end marker is no block either.
    TBlock b;
    EXPECT_THROW(b.Lire({U("¤#FIN¤")}), EConvertError);
}

// Saving over a write-protected file asks first: No keeps it, Yes replaces it.
TEST(FichierHostile, UnFichierProtegeNEstRemplaceQueSurAccord)
{
    TempDir dir;
    const QByteArray ancien("protégé\r\n");
    for (const int reponse : {mrNo, mrYes}) {
        const auto proteger = [&](const QString& nom) {
            const QString chemin = dir.Chemin(nom);
            QFile::remove(chemin);
            EXPECT_TRUE(EcrireOctetsAtomique(chemin, ancien));
            EXPECT_EQ(::chmod(QFile::encodeName(chemin).constData(), 0444), 0);
            return chemin;
        };
        RecordingSink sink;
        sink.Repondre(reponse);
        sink.Repondre(reponse);
        sink.Repondre(reponse);

        TSchema d;
        RemplirSchema(d);
        d.FileName = proteger(QStringLiteral("doc.qv5"));
        if (reponse == mrNo)
            EXPECT_THROW(d.EcrireFichier(), EAbort);
        else
            EXPECT_NO_THROW(d.EcrireFichier());

        TBlock b;
        b.Lire(LignesFixture(QStringLiteral("blocks/resistance.qvb")));
        const QString bloc = proteger(QStringLiteral("bloc.qvb"));
        EXPECT_EQ(b.EcrireFichier(bloc), reponse == mrYes);

        TSymbole s;
        RemplirSymbole(s);
        const QString symbole = proteger(QStringLiteral("sym.xsy"));
        EXPECT_EQ(s.EcrireFichier(symbole, VersionLogiciel), reponse == mrYes);

        ASSERT_EQ(sink.messages.size(), 3);
        for (const MessageEnregistre& m : sink.messages) {
            EXPECT_EQ(m.boutons, mbYesNo);
            EXPECT_TRUE(m.texte.contains(QStringLiteral("protégé en écriture"))) << m.texte.toStdString();
        }
        for (const QString& chemin : {d.FileName, bloc, symbole})
            EXPECT_EQ(Octets(chemin) == ancien, reponse == mrNo) << chemin.toStdString();
    }
}

// Saving a document at a name that holds a symbolic link (to a file or to
// nothing) puts the document there in place of the link: the file it pointed
// to keeps its bytes and rights, and a link to nothing creates nothing.
TEST(FichierHostile, EnregistrerParUnLienSymbolique)
{
    RecordingSink sink;
    TempDir dir;
    const QString cible = dir.Chemin(QStringLiteral("vrai.qv5"));
    ASSERT_TRUE(EcrireOctetsAtomique(cible, "ancien\r\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(cible).constData(), 0640), 0);
    const QString absent = dir.Chemin(QStringLiteral("absent.qv5"));
    for (const QString& vers : {cible, absent}) {
        SCOPED_TRACE(vers.toStdString());
        const QString lien = dir.Chemin(QStringLiteral("lien.qv5"));
        QFile::remove(lien);
        ASSERT_TRUE(QFile::link(vers, lien));

        TSchema d;
        RemplirSchema(d);
        d.FileName = lien;
        d.EcrireFichier();
        EXPECT_FALSE(QFileInfo(lien).isSymLink());
        TSchema relu;
        relu.FileName = lien;
        relu.LireFichier();
        EXPECT_EQ(relu.ListFo.Count(), d.ListFo.Count());
        EXPECT_EQ(Octets(cible), QByteArray("ancien\r\n"));
        struct stat etat {};
        ASSERT_EQ(::stat(QFile::encodeName(cible).constData(), &etat), 0);
        EXPECT_EQ(etat.st_mode & 0777, 0640u);
        EXPECT_FALSE(QFileInfo::exists(absent));
    }
}

// More sheets than a document may have are all read; the user is told that no
// sheet can be added.
TEST(FichierHostile, PlusDeTroisMilleFeuillesSontLuesEtDites)
{
    RecordingSink sink;
    const QStringList minimal = LignesFixture(QStringLiteral("documents/minimal.qv5"));
    const int debut = static_cast<int>(minimal.indexOf(U("¤#Folio·0¤")));
    const int fin = static_cast<int>(minimal.indexOf(U("¤#Parametre¤")));
    const QStringList bloc = minimal.mid(debut + 1, fin - debut - 1);
    QStringList l = minimal.mid(0, debut - 1);
    const int nombre = FolioMaxParcours + 1;
    l << U("%1·").arg(nombre);
    for (int i = 0; i < nombre; ++i)
        l << U("¤#Folio·%1¤").arg(i) << bloc;
    l << minimal.mid(fin);
    TSchema d;
    d.LireLignes(l);
    EXPECT_EQ(d.ListFo.Count(), nombre);
    EXPECT_TRUE(d.RemarquesLecture.join(QLatin1Char('\n')).contains(QStringLiteral("%1 feuilles").arg(nombre)))
        << d.RemarquesLecture.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(d.AjouterFolioValide());
}

// Only regular files are opened: a FIFO and a link to /dev/zero are refused at
// once with a message, by every reader of the program's files.
TEST(FichierHostile, SeulsLesFichiersOrdinairesSontOuverts)
{
    RecordingSink sink;
    TempDir dir;
    for (const char* extension : {"qv5", "qm5", "qvb", "xsy"}) {
        const QString tube = dir.Chemin(U("tube.") + U(extension));
        ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
        const QString zero = dir.Chemin(U("zero.") + U(extension));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
        for (const QString& chemin : {tube, zero}) {
            const QString message = MessageLecture(chemin);
            EXPECT_TRUE(message.contains(chemin)) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("fichier ordinaire"))) << message.toStdString();
        }
    }
    TPrevue_QVB apercu;
    EXPECT_FALSE(apercu.LoadFromFile(dir.Chemin(QStringLiteral("tube.qvb"))));
    EXPECT_TRUE(apercu.Erreur().contains(QStringLiteral("fichier ordinaire"))) << apercu.Erreur().toStdString();
}
