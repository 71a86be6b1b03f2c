/*
 * Tests the saving of a document from its window: the names of backup copies, the shifting of the
 * numbered copies, the dated copy, and the whole save sequence with its questions and failures.
 * Each test works in a TempDir scratch folder. A RecordingSink keeps every message shown and gives
 * the answer queued with Repondre to the next question. HoteTest stands in for the window behind
 * the THoteSauvegarde interface, so the tests can count what the sequence asked of it. The tests
 * then check the files on disk, the messages kept, and the document's name afterwards.
 */
#include "gui/docwindow/sauvegardedocument.h"

#include "core/platform/textfile.h"

#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/objects/texte.h"
#include "support/dossierprotege.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(NomsSauvegarde, CopieDeSauvegarde)
{
    TempDir dir;
    // A path inside the scratch folder that is never created; it serves as a backup folder that
    // does not exist.
    const QString absent = dir.Chemin(QStringLiteral("absent/"));
    // The fields are the document's path, the backup folder, whether that folder is asked for, and
    // the expected name of copy 0. The copy's name keeps everything before the last dot, so
    // "plan.v2.qv5" gives "plan.v2-0-qv5.bak", and the document's own extension goes inside the
    // name.
    struct Cas { QString document; QString dossier; bool autre; QString attendu; };
    const Cas cas[] = {
        {QStringLiteral("/x/plan.qv5"), QString(), false, QStringLiteral("/x/plan-0-qv5.bak")},
        {QStringLiteral("/x/plan.v2.qv5"), QString(), false, QStringLiteral("/x/plan.v2-0-qv5.bak")},
        {QStringLiteral("/x/modele.qm5"), QString(), false, QStringLiteral("/x/modele-0-qm5.bak")},
        {QStringLiteral("/x/plan.qv5"), dir.Dossier() + QLatin1Char('/'), true,
         dir.Dossier() + QStringLiteral("/plan-0-qv5.bak")},
        // A missing backup folder keeps the document's folder.
        {QStringLiteral("/x/plan.qv5"), absent, true, QStringLiteral("/x/plan-0-qv5.bak")},
    };
    // The document's path goes into the failure message, so a failing case can be told apart from
    // the others.
    for (const Cas& c : cas)
        EXPECT_EQ(NomCopieSauvegarde(c.document, c.dossier, c.autre), c.attendu) << c.document.toStdString();
}

TEST(NomsSauvegarde, CopieDuJour)
{
    // With the format "dd/mm/yyyy" the date is written as "07-03-2024": the separators become
    // dashes. A ".qm5" document still gives a dated copy ending in ".qv5".
    const QDate jour(2024, 3, 7);
    EXPECT_EQ(NomCopieJour(QStringLiteral("/x/plan.qv5"), jour, QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("/x/plan - Sauvegarde 07-03-2024.qv5"));
    EXPECT_EQ(NomCopieJour(QStringLiteral("/x/plan.qm5"), jour, QStringLiteral("yyyy\\mm\\dd")),
              QStringLiteral("/x/plan - Sauvegarde 2024-03-07.qv5"));
}

TEST(NomsSauvegarde, FichierBak)
{
    // The ".bak" ending is recognised in any letter case. A bare "bak" with no dot in front of it
    // is not a backup file.
    EXPECT_TRUE(EstFichierBak(QStringLiteral("/x/plan-0-qv5.bak")));
    EXPECT_TRUE(EstFichierBak(QStringLiteral("/x/PLAN.BAK")));
    EXPECT_FALSE(EstFichierBak(QStringLiteral("/x/plan.qv5")));
    EXPECT_FALSE(EstFichierBak(QStringLiteral("/x/bak")));
}

// --- Backup copies -------------------------------------------------------------------

class Bak : public ::testing::Test {
protected:
    // All files of one test live in this folder. The document D.qv5 is only named here; the Bak
    // tests never write it.
    TempDir dir;
    RecordingSink sink;
    QString doc = dir.Chemin(QStringLiteral("D.qv5"));

    // Builds the path of copy k. An empty folder means the scratch folder. A given folder must end
    // with a separator, because nothing is added between it and the file name.
    QString Copie(int k, const QString& dossier = QString()) const
    {
        return (dossier.isEmpty() ? dir.Dossier() + QLatin1Char('/') : dossier) + QStringLiteral("D-") +
               QString::number(k) + QStringLiteral("-qv5.bak");
    }
    void Ecrire(int k, const char* contenu) { EcrireOctets(Copie(k), contenu); }
    QByteArray Lire(int k) const { return LireOctets(Copie(k)); }
    // Folders are listed as well as files. This lets a test see a folder standing in a copy's
    // place, and any leftover entry, in name order.
    QStringList Fichiers() const { return QDir(dir.Dossier()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }
};

// Trace with a count of 3: copy 1 ("etat 1") moves to 2, then copy 0 ("etat 0") is copied to 1.
// Copy 0 stays as it was until the save itself replaces it. No copy 3 is made, because 3 copies
// means numbers 0 to 2.
TEST_F(Bak, LesCopiesMontentDUnCranEtLaCopieZeroResteJusquALaSauvegarde)
{
    Ecrire(0, "etat 0");
    Ecrire(1, "etat 1");
    EXPECT_TRUE(CreerFichiersBak(doc, QStringLiteral("qv5"), QString(), 3, false));
    EXPECT_EQ(Lire(0), "etat 0");
    EXPECT_EQ(Lire(1), "etat 0");
    EXPECT_EQ(Lire(2), "etat 1");
    EXPECT_FALSE(QFileInfo::exists(Copie(3)));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// With a count of 2, the old copy 2 ("c") is dropped. Copy 1 moves to 2 and copy 0 is copied to 1.
TEST_F(Bak, LaPlusVieilleCopieSortDuCompte)
{
    Ecrire(0, "a");
    Ecrire(1, "b");
    Ecrire(2, "c");
    EXPECT_TRUE(CreerFichiersBak(doc, QStringLiteral("qv5"), QString(), 2, false));
    EXPECT_EQ(Lire(1), "a");
    EXPECT_EQ(Lire(2), "b");
    EXPECT_FALSE(QFileInfo::exists(Copie(3)));
}

// A count of 0 still returns true, moves no copy and makes no new file.
TEST_F(Bak, SansCompteRienNeBouge)
{
    Ecrire(0, "a");
    Ecrire(1, "b");
    EXPECT_TRUE(CreerFichiersBak(doc, QStringLiteral("qv5"), QString(), 0, false));
    EXPECT_EQ(Lire(0), "a");
    EXPECT_EQ(Lire(1), "b");
    EXPECT_EQ(Fichiers().size(), 2);
}

// A copy that cannot be made is told; no copy is lost, and no temporary
// file stays behind.
TEST_F(Bak, UneCopieImpossibleEstDiteEtNePerdRien)
{
    Ecrire(0, "etat 0");
    Ecrire(1, "etat 1");
    // The place of copy 2 is taken by a folder that cannot be replaced.
    ASSERT_TRUE(QDir(dir.Dossier()).mkpath(QStringLiteral("D-2-qv5.bak/occupe")));

    // The shifting stops at copy 2. It reports the failure once, with an OK button, and gives back
    // false.
    EXPECT_FALSE(CreerFichiersBak(doc, QStringLiteral("qv5"), QString(), 3, false));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Erreur lors de la sauvegarde du fichier: \r") + Copie(2) +
                                          QStringLiteral("\r\rDossier de sauvegarde: \r") + dir.Dossier() +
                                          QLatin1Char('/'));
    EXPECT_EQ(sink.messages[0].boutons, mbOK);
    // The copies move from the highest number down. Copy 0 is copied only after copy 1 has left
    // its place, so a failure higher up leaves copy 1 where it was.
    EXPECT_EQ(Lire(1), "etat 1") << "copy 1 could not move: copy 0 must not overwrite it";
    EXPECT_EQ(Lire(0), "etat 0");
    // Exactly three entries remain, which shows that no temporary file was left in the folder.
    EXPECT_EQ(Fichiers(), (QStringList{QStringLiteral("D-0-qv5.bak"), QStringLiteral("D-1-qv5.bak"),
                                       QStringLiteral("D-2-qv5.bak")}));
}

TEST_F(Bak, LesCopiesVontDansLeDossierDeSauvegardeQuandIlExiste)
{
    const QString dossier = dir.Chemin(QStringLiteral("sauvegardes")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(dossier));
    EcrireOctets(Copie(0, dossier), "x");
    // The last argument asks for the backup folder. Because the folder exists, the copies shift
    // inside it and no message is shown.
    EXPECT_TRUE(CreerFichiersBak(doc, QStringLiteral("qv5"), dossier, 2, true));
    EXPECT_EQ(LireOctets(Copie(1, dossier)), "x");
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(NomFichierBak(doc, QStringLiteral("qv5"), dossier, true, 0), Copie(0, dossier));
}

TEST_F(Bak, UnDossierDeSauvegardeAbsentEstDitEtLesCopiesRestentAuprèsDuDocument)
{
    const QString absent = dir.Chemin(QStringLiteral("absent")) + QLatin1Char('/');
    Ecrire(0, "x");
    // A missing backup folder does not fail the shifting. The user is told once, and the copies
    // shift beside the document instead.
    EXPECT_TRUE(CreerFichiersBak(doc, QStringLiteral("qv5"), absent, 2, true));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte,
              QStringLiteral("Option / Sauvegarde: Créer plusieurs fichiers de sauvegarde BAK: \r\rLe dossier de "
                             "sauvegarde défini dans les options n'existe pas.\r( ") +
                  absent +
                  QStringLiteral(" )\r\rLa sauvegarde est donc réalisée dans le dossier\rdu fichier actuellement en "
                                 "cours d'édition: \r") +
                  dir.Dossier() + QLatin1Char('/'));
    EXPECT_EQ(Lire(1), "x");
    // NomFichierBak falls back to the document's folder in the same way, so later saves find the
    // same copies.
    EXPECT_EQ(NomFichierBak(doc, QStringLiteral("qv5"), absent, true, 0), Copie(0));
}

// A template and a document of the same name keep their copies apart.
TEST_F(Bak, UnModeleGardeSesCopiesASonNom)
{
    const struct {
        const char* fichier;
        const char* suffixe;
    } cas[] = {{"D.qm5", "qm5"}, {"D.QM5", "qm5"}, {"D.qv5", "qv5"}, {"D-0-qv5.bak", "qv5"}, {"D", "qv5"}};
    // The suffix is "qm5" for a ".qm5" file in any letter case. Any other name gives "qv5",
    // including a ".bak" file and a name with no extension.
    for (const auto& c : cas)
        EXPECT_EQ(SuffixeBak(QString::fromUtf8(c.fichier)), QString::fromUtf8(c.suffixe)) << c.fichier;

    const QString modele = dir.Chemin(QStringLiteral("D.qm5"));
    Ecrire(0, "document");
    // Copy 0 of the template is named with its own "qm5" suffix, so it can sit beside the
    // document's D-0-qv5.bak.
    EcrireOctets(NomFichierBak(modele, SuffixeBak(modele), QString(), false, 0), "modele");
    EXPECT_TRUE(CreerFichiersBak(modele, SuffixeBak(modele), QString(), 2, false));
    EXPECT_EQ(LireOctets(dir.Chemin(QStringLiteral("D-1-qm5.bak"))), "modele");
    EXPECT_EQ(Lire(0), "document");
    // The template's shifting made D-1-qm5.bak and left the document's copies alone.
    EXPECT_FALSE(QFileInfo::exists(Copie(1)));
}

// A window without widgets: counts what the sequence asks of it.
class HoteTest final : public THoteSauvegarde {
public:
    // When this is false, Save As acts as if the user cancelled it.
    bool sauverSousReussit = false;
    QString nouveauNom;
    TSchema* sch = nullptr;
    int propre = 0;
    QStringList derniers;

    // A successful Save As renames the document and saves it through the same SauverFichier the
    // tests call directly.
    bool SauverSous() override
    {
        if (!sauverSousReussit)
            return false;
        sch->FileName = nouveauNom;
        return SauverFichier(*sch, *this, true, true);
    }
    void DebutAttente(const QString&) override {}
    void FinAttente() override {}
    // Counts how many times the window was told that the document is saved and no longer modified.
    void FichierPropre() override { ++propre; }
    // Keeps, in order, every path handed to the window's list of recent files.
    void AjouterDerniers(const QString& c) override { derniers << c; }
    bool modifie = true;
    // Lets a test tell the sequence that the document is unchanged.
    bool DocumentModifie() const override { return modifie; }
};

class SequenceSauvegarde : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    TSchema sch;
    HoteTest hote;
    TOptionBak options;

    void SetUp() override
    {
        InitOption(OptionCAO);
        // The document is given one sheet, and its sheet sizes are worked out before any save.
        sch.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 3));
        sch.CalculerDimFolio();
        hote.sch = &sch;
        // The numbered copies beyond copy 0 are switched off. The tests still expect copy 0 to be
        // written beside the document.
        options.Creer = false;
    }
    QString Chemin(const QString& nom) const { return dir.Chemin(nom); }
};

TEST_F(SequenceSauvegarde, SauveLeDocumentEtSaCopie)
{
    sch.FileName = Chemin(QStringLiteral("plan.qv5"));
    // The fourth and fifth arguments are false and the backup folder is empty. Save As is never
    // called, so the document keeps its name.
    ASSERT_TRUE(MenuFichierSauver(sch, hote, false, false, options, QString()));
    EXPECT_TRUE(QFileInfo::exists(Chemin(QStringLiteral("plan.qv5"))));
    EXPECT_TRUE(QFileInfo::exists(Chemin(QStringLiteral("plan-0-qv5.bak"))));
    // Copy 0 holds the same bytes as the document just saved.
    EXPECT_EQ(LireOctets(Chemin(QStringLiteral("plan.qv5"))), LireOctets(Chemin(QStringLiteral("plan-0-qv5.bak"))));
    EXPECT_EQ(sch.FileName, Chemin(QStringLiteral("plan.qv5")));
    EXPECT_EQ(hote.propre, 1);
    EXPECT_EQ(hote.derniers, QStringList{Chemin(QStringLiteral("plan.qv5"))});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(SequenceSauvegarde, CaracteresNonRepresentablesDitsUneFoisParSauvegarde)
{
    // The file's code page has no arrow nor ideogram: the user is asked
    // first, naming the text; told to keep the code page ("Non"), the save
    // and its copy 0 replace them, and the user hears of it once.
    sch.FileName = Chemin(QStringLiteral("plan.qv5"));
    // The text holds an arrow and an ideogram, characters that the file's code page cannot hold.
    sch.ListT.Add(new TTexte(0, {1000, 1000}, QStringLiteral("5 \u2192 \u4E2D"), QString(), 0, PoliceParDefaut));
    // This No is the answer to the code page question. The save goes on after it.
    sink.Repondre(mrNo);
    ASSERT_TRUE(MenuFichierSauver(sch, hote, false, false, options, QString()));
    EXPECT_EQ(LireOctets(Chemin(QStringLiteral("plan.qv5"))), LireOctets(Chemin(QStringLiteral("plan-0-qv5.bak"))));
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("5 \u2192 \u4E2D")));
    // The first message asks with Yes, No and Cancel and names the text. The second message is the
    // notice that characters were replaced.
    EXPECT_EQ(sink.messages[0].boutons, mbYesNoCancel);
    EXPECT_TRUE(sink.messages[1].texte.contains(QStringLiteral("non représentables")));
}

TEST_F(SequenceSauvegarde, EcritureRateeGardeLAncienFichier)
{
    // The document's name is a folder: the write fails.
    const QString cible = Chemin(QStringLiteral("dossier.qv5"));
    ASSERT_TRUE(QDir().mkpath(cible));
    sch.FileName = cible;
    // The failed write returns false. The window is not told the document is saved, and no path is
    // added to the recent list.
    EXPECT_FALSE(MenuFichierSauver(sch, hote, false, false, options, QString()));
    EXPECT_EQ(hote.propre, 0);
    EXPECT_TRUE(hote.derniers.isEmpty());
    // Copy 0 is made only after a good write, so a failed save makes no copy.
    EXPECT_FALSE(QFileInfo::exists(Chemin(QStringLiteral("dossier-0-qv5.bak"))));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sch.FileName, cible);
}

TEST_F(SequenceSauvegarde, QuestionBak)
{
    // A document whose own name is a backup copy's name, in upper case.
    const QString bak = Chemin(QStringLiteral("plan-0-qv5.BAK"));
    sch.FileName = bak;
    sink.Repondre(mrNo);
    // The No answers the question about saving over a backup file. The save stops before anything
    // is written.
    EXPECT_FALSE(MenuFichierSauver(sch, hote, false, false, options, QString()));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, TexteQuestionBak());
    EXPECT_FALSE(QFileInfo::exists(bak));
    // Yes lets the same save go on and write the file.
    sink.Repondre(mrYes);
    EXPECT_TRUE(MenuFichierSauver(sch, hote, false, false, options, QString()));
    EXPECT_TRUE(QFileInfo::exists(bak));
}

TEST_F(SequenceSauvegarde, SauverSousAnnuleNEcritRien)
{
    // A name with no folder and no extension, like an untitled document's. Save As is asked for
    // and the host refuses it.
    sch.FileName = QStringLiteral("Schéma 1");
    EXPECT_FALSE(MenuFichierSauver(sch, hote, true, false, options, QString()));
    EXPECT_EQ(sch.FileName, QStringLiteral("Schéma 1"));
    EXPECT_EQ(hote.propre, 0);
    EXPECT_TRUE(QDir(dir.Dossier()).entryList(QDir::Files).isEmpty());
    // This is a relative path, so it is looked up in the current folder. It checks that no copy
    // was made next to where the tests run.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Schéma 1-0-qv5.bak")));

    hote.sauverSousReussit = true;
    hote.nouveauNom = Chemin(QStringLiteral("nouveau.qv5"));
    // With Save As succeeding, both the new file and its copy 0 are written under the new name.
    EXPECT_TRUE(MenuFichierSauver(sch, hote, true, false, options, QString()));
    EXPECT_TRUE(QFileInfo::exists(Chemin(QStringLiteral("nouveau.qv5"))));
    EXPECT_TRUE(QFileInfo::exists(Chemin(QStringLiteral("nouveau-0-qv5.bak"))));
}

TEST_F(SequenceSauvegarde, FichierProtegeDemandeAvant)
{
    const QString cible = Chemin(QStringLiteral("protege.qv5"));
    EcrireOctets(cible, "ancien");
    // The file is made readable only for its owner, so it is write-protected.
    QFile::setPermissions(cible, QFile::ReadOwner);
    ASSERT_TRUE(FichierProtegeEcriture(cible));
    sch.FileName = cible;
    sink.Repondre(mrNo);
    // SauverFichier asks before it writes over a write-protected file. No leaves the old bytes in
    // place.
    EXPECT_FALSE(SauverFichier(sch, hote, false, false));
    EXPECT_EQ(LireOctets(cible), QByteArray("ancien"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("protégé en écriture")));
    sink.Repondre(mrYes);
    // Yes writes over the protected file.
    EXPECT_TRUE(SauverFichier(sch, hote, false, false));
    EXPECT_NE(LireOctets(cible), QByteArray("ancien"));
}

// The document is writable but its folder takes no new file, so the save's
// temporary file cannot be made beside it: the user is told so once, in
// French, and offered Save As. No keeps the old file and the name; Yes saves
// under the name Save As gives.
TEST_F(SequenceSauvegarde, DossierEnLectureSeuleProposeSauverSous)
{
    const QString dossier = Chemin(QStringLiteral("lecture-seule"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QString cible = dossier + QStringLiteral("/plan.qv5");
    EcrireOctets(cible, "ancien");
    hote.sauverSousReussit = true;
    hote.nouveauNom = Chemin(QStringLiteral("ailleurs.qv5"));
    for (const int reponse : {mrNo, mrYes}) {
        SCOPED_TRACE(reponse);
        // The guard is made inside the loop, so the folder is read-only for one pass of the loop
        // at a time.
        DossierProtege protege(dossier);
        if (!protege.Bloque())
            GTEST_SKIP() << "no folder can be made read-only here";
        ASSERT_FALSE(FichierProtegeEcriture(cible));
        sch.FileName = cible;
        sink.messages.clear();
        hote.propre = 0;
        sink.Repondre(reponse);
        // No gives false. Yes goes on with Save As and gives true.
        EXPECT_EQ(MenuFichierSauver(sch, hote, false, false, options, QString()), reponse == mrYes);

        ASSERT_EQ(sink.messages.size(), 1);
        const MessageEnregistre& m = sink.messages[0];
        EXPECT_EQ(m.boutons, mbYesNo);
        EXPECT_TRUE(m.texte.contains(QStringLiteral("lecture seule"))) << m.texte.toStdString();
        EXPECT_TRUE(m.texte.contains(dossier)) << m.texte.toStdString();
        EXPECT_TRUE(m.texte.contains(QStringLiteral("Sauver sous"))) << m.texte.toStdString();
        // The folder's state is told only once, and no system error text from errno is added to
        // the message.
        EXPECT_EQ(m.texte.count(QStringLiteral("lecture seule")), 1) << m.texte.toStdString();
        for (const int code : {EACCES, EPERM, EROFS})
            EXPECT_FALSE(m.texte.contains(QString::fromLocal8Bit(std::strerror(code)))) << m.texte.toStdString();

        EXPECT_EQ(LireOctets(cible), QByteArray("ancien"));
        // Hidden files are listed too, so a temporary file left by the failed save would show up
        // here.
        EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plan.qv5")});
        if (reponse == mrNo) {
            EXPECT_EQ(sch.FileName, cible);
            EXPECT_EQ(hote.propre, 0);
        } else {
            // After Yes the document carries the name Save As gave, and that file exists.
            EXPECT_EQ(sch.FileName, hote.nouveauNom);
            EXPECT_TRUE(QFileInfo::exists(hote.nouveauNom));
            EXPECT_EQ(hote.propre, 1);
        }
    }
}

// A write-protected document in a read-only folder: the folder is told
// first, as the copies tell it, and no question about replacing the file is
// asked, since no answer could make the write work.
TEST_F(SequenceSauvegarde, DossierEnLectureSeuleAvantFichierProtege)
{
    const QString dossier = Chemin(QStringLiteral("cd"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QString cible = dossier + QStringLiteral("/plan.qv5");
    EcrireOctets(cible, "ancien");
    QFile::setPermissions(cible, QFile::ReadOwner);
    DossierProtege protege(dossier);
    if (!protege.Bloque())
        GTEST_SKIP() << "no folder can be made read-only here";
    sch.FileName = cible;
    sink.Repondre(mrNo);
    // The No that was queued is never asked for. The only message is the one about the folder.
    EXPECT_FALSE(MenuFichierSauver(sch, hote, false, false, options, QString()));
    ASSERT_EQ(sink.messages.size(), 1);
    const QString& texte = sink.messages[0].texte;
    // The message begins with the folder's path, as the message about the copies does.
    EXPECT_TRUE(texte.startsWith(dossier)) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Ce dossier est en lecture seule.\rLa sauvegarde du fichier ne peut être "
                                              "réalisée.")))
        << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("protégé en écriture"))) << texte.toStdString();
    EXPECT_EQ(LireOctets(cible), QByteArray("ancien"));
    EXPECT_EQ(hote.propre, 0);
    EXPECT_EQ(sch.FileName, cible);
}

// Opening a document removes what stopped saves of it and of its copy left,
// beside it and in the backup folder, and nothing of another document.
TEST(TemporairesDocument, EffacesALOuverture)
{
    TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.Chemin(QStringLiteral("bak"))));
    // What interrupted saves leave behind is a hidden name: a dot, the file's name, another dot
    // and a random tail. These are leftovers of the document and of its copy 0, beside it and in
    // the backup folder.
    const QStringList restes{QStringLiteral(".plan.qv5.Ab12Cd"), QStringLiteral(".plan-0-qv5.bak.xYz789"),
                             QStringLiteral("bak/.plan-0-qv5.bak.QQQQQQ")};
    // These belong to another document, or are the document's own temporary placed in the backup
    // folder. Cleanup must keep them.
    const QStringList autres{QStringLiteral(".plan2.qv5.Ab12Cd"), QStringLiteral("bak/.plan.qv5.Ab12Cd")};
    const QDateTime avant = QDateTime::currentDateTime().addSecs(-600);
    for (const QString& n : restes + autres) {
        EcrireOctets(dir.Chemin(n), "morceau");
        QFile f(dir.Chemin(n));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Every leftover is given a modification time ten minutes in the past before the cleanup
        // runs.
        ASSERT_TRUE(f.setFileTime(avant, QFileDevice::FileModificationTime));
    }
    EffacerTemporairesDocument(dir.Chemin(QStringLiteral("plan.qv5")), dir.Chemin(QStringLiteral("bak/")));
    for (const QString& n : restes)
        EXPECT_FALSE(QFileInfo::exists(dir.Chemin(n))) << n.toStdString();
    for (const QString& n : autres)
        EXPECT_TRUE(QFileInfo::exists(dir.Chemin(n))) << n.toStdString();
}

TEST_F(SequenceSauvegarde, RotationDesCopies)
{
    // Numbered copies on, three of them: copies 0, 1 and 2.
    options.Creer = true;
    options.Nombre = 3;
    sch.FileName = Chemin(QStringLiteral("plan.qv5"));
    for (int i = 0; i < 3; ++i) {
        // Each save moves the origin, so each save writes different bytes.
        sch.Dive.Origine = {400 + 100 * i, 400};
        ASSERT_TRUE(MenuFichierSauver(sch, hote, false, false, options, QString()));
    }
    // Copy 0 is the last save, copies 1 and 2 the two before it.
    EXPECT_EQ(LireOctets(Chemin(QStringLiteral("plan-0-qv5.bak"))), LireOctets(Chemin(QStringLiteral("plan.qv5"))));
    EXPECT_TRUE(QFileInfo::exists(Chemin(QStringLiteral("plan-2-qv5.bak"))));
    // After three saves, copy 1 holds the save before the last one, so it differs from the
    // document.
    EXPECT_NE(LireOctets(Chemin(QStringLiteral("plan-1-qv5.bak"))), LireOctets(Chemin(QStringLiteral("plan.qv5"))));

    // The netlist commands save before they write: five of them on a
    // document that did not change, or whose bytes are those of the newest
    // copy, must not push the older, different states out of the copies.
    const auto copies = [this] {
        QList<QByteArray> c;
        for (int k = 0; k <= 2; ++k)
            c << LireOctets(Chemin(QStringLiteral("plan-%1-qv5.bak").arg(k)));
        return c;
    };
    const QList<QByteArray> avant = copies();
    ASSERT_NE(avant[1], avant[2]);
    // Unchanged saves are mixed with saves flagged as changed. All of them have the same bytes as
    // copy 0, and none of them moves the copies.
    for (const bool modifie : {false, false, true, true, false}) {
        hote.modifie = modifie;
        ASSERT_TRUE(MenuFichierSauver(sch, hote, false, false, options, QString()));
        EXPECT_EQ(copies(), avant) << "modifie " << modifie;
    }
    // A real change still shifts them.
    hote.modifie = true;
    // A new origin makes different bytes. Copy 0 goes to 1, copy 1 goes to 2, the old copy 2 drops
    // out, and copy 0 becomes the new save.
    sch.Dive.Origine = {900, 400};
    ASSERT_TRUE(MenuFichierSauver(sch, hote, false, false, options, QString()));
    const QList<QByteArray> apres = copies();
    EXPECT_EQ(apres[1], avant[0]);
    EXPECT_EQ(apres[2], avant[1]);
    EXPECT_EQ(apres[0], LireOctets(Chemin(QStringLiteral("plan.qv5"))));
}

TEST_F(SequenceSauvegarde, CopieDuJourDansLeDossierDeSauvegarde)
{
    sch.FileName = Chemin(QStringLiteral("plan.qv5"));
    ASSERT_TRUE(QDir().mkpath(Chemin(QStringLiteral("bak"))));
    const QDate jour(2024, 3, 7);
    // The dated copy goes into the existing backup folder. The document itself keeps its name.
    ASSERT_TRUE(SauverFichierBakJour(sch, hote, true, Chemin(QStringLiteral("bak/")), QStringLiteral("dd/mm/yyyy"),
                                     jour));
    EXPECT_TRUE(QFileInfo::exists(Chemin(QStringLiteral("bak/plan - Sauvegarde 07-03-2024.qv5"))));
    EXPECT_EQ(sch.FileName, Chemin(QStringLiteral("plan.qv5")));
    EXPECT_TRUE(sink.messages.isEmpty());
    // A missing backup folder is told, and the copy goes beside the document.
    ASSERT_TRUE(SauverFichierBakJour(sch, hote, true, Chemin(QStringLiteral("absent/")),
                                     QStringLiteral("dd/mm/yyyy"), jour));
    // A missing folder gives one message, and the dated copy is written beside the document.
    EXPECT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(Chemin(QStringLiteral("plan - Sauvegarde 07-03-2024.qv5"))));
}

} // namespace
