// The rule-check and netlist commands without a window: when the check runs
// before an output, what is written and where, the rename question, the
// documents that cannot be written, and the hand-over to the layout program.

#include "gui/docwindow/commandesvre.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/journal.h"
#include "core/foundation/journalhtml.h"
#include "core/foundation/options.h"
#include "core/foundation/optionvre.h"
#include "core/model/document/schema.h"
#include "core/platform/process.h"
#include "gui/shell/journalwindow.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QString T(const char* s)
{
    return QString::fromUtf8(s);
}

class HoteFactice final : public THoteCommandesVRE {
public:
    TSchema Doc;
    std::vector<TVRE> L;
    int Folio = 0;
    int Sauvegardes = 0;
    bool SauverReussit = true;
    // The answer to the rename question, and the defaults it was asked with.
    QString ReponseNom;
    QStringList Questions;

    TSchema& Document() override { return Doc; }
    int FolioActifVRE() const override { return Folio; }
    std::vector<TVRE>& Constats() override { return L; }
    bool SauverPourSortie() override
    {
        ++Sauvegardes;
        return SauverReussit;
    }
    JournalClient* ClientJournal() override { return nullptr; }
    void MontrerJournal() override {}
    void RepeindreVRE() override {}
    QString DemanderNomTRA(const QString& ADefaut) override
    {
        Questions << ADefaut;
        return ReponseNom;
    }
};

class LanceurEnregistreurVRE final : public Lanceur {
public:
    QStringList Programmes;
    QList<QStringList> Arguments;
    bool DemarrerProgramme(const QString& programme, const QStringList& arguments, const QString&) override
    {
        Programmes << programme;
        Arguments << arguments;
        return true;
    }
    bool OuvrirAvecLeBureau(const QUrl&) override { return false; }
};

class CommandesVRE : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    TJournal journal;
    HoteFactice hote;
    LanceurEnregistreurVRE lanceur;
    TOptionDossier dossiersAvant = DossierCAO;
    TOption optionsAvant = OptionCAO;
    TOptionVRE vreAvant = OptionVRE;
    QString dossierNet;

    void SetUp() override
    {
        InstallerLanceur(&lanceur);
        journal.SetDossier(dir.Chemin(T("journal")));
        ASSERT_TRUE(InstallerFichiersJournal(journal.Dossier()));
        dossierNet = dir.Chemin(T("net")) + QLatin1Char('/');
        QDir().mkpath(dossierNet);
        DossierCAO.PN_RepNet = dossierNet;
        DossierCAO.RepExe = dir.Chemin(T("bin")) + QLatin1Char('/');
        OptionCAO.Tra.Renommer = false;
        InitOptionVRE(OptionVRE);
        const QString chemin = dir.Chemin(T("deuxfeuilles.qv5"));
        ASSERT_TRUE(QFile::copy(CheminDonnees(T("analysis/deuxfeuilles.qv5")), chemin));
        hote.Doc.FileName = chemin;
        hote.Doc.LireFichier();
        hote.Doc.ParamT.VerifOK = false;
    }
    void TearDown() override
    {
        InstallerLanceur(nullptr);
        DossierCAO = dossiersAvant;
        OptionCAO = optionsAvant;
        OptionVRE = vreAvant;
    }

    // The page, and how often a text shows on it (as the page writes it).
    QString Page() const { return journal.HTML.join(QLatin1Char('\n')); }
    int Sections(const QString& texte) const { return static_cast<int>(Page().count(TexteHTML(texte))); }
    QString TRA() const { return dossierNet + T("deuxfeuilles.tra"); }
};

TEST_F(CommandesVRE, TheCheckRunsBeforeAnOutputOnlyWhenTheDocumentChangedOrTheTargetDiffers)
{
    TCommandesVRE c(hote, journal);
    // One line of each check's report.
    const QString titreVRE = T("Rq: VRE pour création d'une netlist.");
    EXPECT_EQ(c.MenuCreerFichierTRA(), TRA());
    EXPECT_EQ(hote.Sauvegardes, 1);
    EXPECT_EQ(Sections(titreVRE), 1);
    EXPECT_EQ(Sections(T("Processus terminé avec succès")), 1);
    EXPECT_TRUE(QFileInfo::exists(TRA()));
    EXPECT_TRUE(hote.Doc.ParamT.VerifOK);
    // The section of the output holds the check's report.
    const qsizetype section = Page().indexOf(TexteHTML(T("Création d' un fichier TRA ( Transfert vers Plakoran )")));
    EXPECT_GE(section, 0);
    EXPECT_LT(section, Page().indexOf(TexteHTML(titreVRE)));

    // Unchanged since a passing check: written without a new one.
    QFile::remove(TRA());
    EXPECT_EQ(c.MenuCreerFichierTRA(), TRA());
    EXPECT_EQ(Sections(titreVRE), 0);
    EXPECT_TRUE(QFileInfo::exists(TRA()));

    // A check passed for a simulation does not count for the layout program.
    hote.Doc.ParamT.CibleVerif = 1;
    c.MenuCreerFichierCalay();
    EXPECT_EQ(Sections(titreVRE), 1);
    EXPECT_TRUE(QFileInfo::exists(dossierNet + T("deuxfeuilles.cmp")));
    EXPECT_TRUE(QFileInfo::exists(dossierNet + T("deuxfeuilles.net")));

    // A change clears VerifOK: the check runs again.
    hote.Doc.ParamT.VerifOK = false;
    c.MenuCreerFichierTRA();
    EXPECT_EQ(Sections(titreVRE), 1);
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A check run by the command hands its nets to the writer; an already
// checked document's writer searches them itself: the same files either way.
TEST_F(CommandesVRE, TheFilesAreTheSameWhetherTheCheckRanInTheCommandOrBefore)
{
    TCommandesVRE c(hote, journal);
    const auto octets = [](const QString& chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Without the Calay files' date line, which names the moment of writing.
    const auto sansDate = [&](const QString& chemin) {
        QList<QByteArray> lignes = octets(chemin).split('\n');
        if (lignes.size() > 2)
            lignes.removeAt(2);
        return lignes.join('\n');
    };
    EXPECT_EQ(c.MenuCreerFichierTRA(), TRA());
    EXPECT_TRUE(hote.Doc.ParamT.VerifOK);
    const QByteArray traApresVerif = octets(TRA());
    ASSERT_FALSE(traApresVerif.isEmpty());
    EXPECT_EQ(c.MenuCreerFichierTRA(), TRA());
    EXPECT_EQ(octets(TRA()), traApresVerif);

    hote.Doc.ParamT.VerifOK = false;
    c.MenuCreerFichierCalay();
    EXPECT_TRUE(hote.Doc.ParamT.VerifOK);
    const QByteArray netApresVerif = sansDate(dossierNet + T("deuxfeuilles.net"));
    const QByteArray cmpApresVerif = sansDate(dossierNet + T("deuxfeuilles.cmp"));
    ASSERT_FALSE(netApresVerif.isEmpty());
    c.MenuCreerFichierCalay();
    EXPECT_EQ(sansDate(dossierNet + T("deuxfeuilles.net")), netApresVerif);
    EXPECT_EQ(sansDate(dossierNet + T("deuxfeuilles.cmp")), cmpApresVerif);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(CommandesVRE, NothingIsWrittenAfterAStopOrAFailedSave)
{
    TCommandesVRE c(hote, journal);
    // A symbol without a name stops the check.
    hote.Doc.ListS.Symbole(0)->Champ[1].Text.clear();
    EXPECT_TRUE(c.MenuCreerFichierTRA().isEmpty());
    c.MenuCreerFichierCalay();
    c.MenuTransfertPN();
    EXPECT_TRUE(QDir(dossierNet).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(hote.Doc.ParamT.VerifOK);
    EXPECT_TRUE(lanceur.Programmes.isEmpty());
    // A check with stops is no failure of the Calay writer.
    EXPECT_TRUE(sink.messages.isEmpty());

    // A failed save: nothing written, and the journal keeps the last report.
    hote.Doc.ListS.Symbole(0)->Champ[1].Text = T("R1");
    hote.SauverReussit = false;
    const QStringList page = journal.HTML;
    EXPECT_TRUE(c.MenuCreerFichierTRA().isEmpty());
    c.MenuCreerFichierCalay();
    EXPECT_TRUE(QDir(dossierNet).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(journal.HTML, page);
}

TEST_F(CommandesVRE, TheRenameQuestionChoosesTheNameAndCancelWritesNothing)
{
    OptionCAO.Tra.Renommer = true;
    TCommandesVRE c(hote, journal);
    // No question while the file does not exist.
    EXPECT_EQ(c.MenuCreerFichierTRA(), TRA());
    EXPECT_TRUE(hote.Questions.isEmpty());

    EcrireOctets(TRA(), "ancien");
    hote.ReponseNom.clear();
    EXPECT_TRUE(c.MenuCreerFichierTRA().isEmpty());
    EXPECT_EQ(hote.Questions, QStringList{TRA()});
    EXPECT_EQ(LireOctets(TRA()), QByteArray("ancien"));
    EXPECT_EQ(Sections(T("Création du fichier TRA annulée.")), 1);

    hote.ReponseNom = dossierNet + T("autre.tra");
    EXPECT_EQ(c.MenuCreerFichierTRA(), hote.ReponseNom);
    EXPECT_EQ(LireOctets(TRA()), QByteArray("ancien"));
    EXPECT_TRUE(LireOctets(hote.ReponseNom).startsWith(hote.ReponseNom.toLatin1() + "\r\n"));
}

TEST_F(CommandesVRE, OutputsGoBesideTheDocumentWithoutANetlistFolderButNeverToAFolderlessName)
{
    DossierCAO.PN_RepNet.clear();
    TCommandesVRE c(hote, journal);
    EXPECT_EQ(c.MenuCreerFichierTRA(), dir.Chemin(T("deuxfeuilles.tra")));

    // A document never saved has no folder: nothing is written anywhere.
    hote.Doc.FileName = T("Schéma 0");
    const QString courant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.Dossier()));
    EXPECT_TRUE(c.MenuCreerFichierTRA().isEmpty());
    c.MenuCreerFichierCalay();
    QDir::setCurrent(courant);
    for (const char* nom : {"Schéma 0.tra", "Schéma 0.cmp", "Schéma 0.net"})
        EXPECT_FALSE(QFileInfo::exists(dir.Chemin(T(nom)))) << nom;
    EXPECT_EQ(Sections(T("Pas de dossier pour la netlist")), 1);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte,
              T("Erreur lors de la création de la netlist Callay.\rConsulter le Journal pour plus de détails."));
}

// The netlist folder of a fresh install does not exist yet: it is made at the
// first netlist, but only in a folder that exists (never a whole path, which
// may be that of a drive not there).
TEST_F(CommandesVRE, AMissingNetlistFolderIsMadeInAFolderThatExists)
{
    DossierCAO.PN_RepNet = dir.Chemin(T("neuf")) + QLatin1Char('/');
    TCommandesVRE c(hote, journal);
    EXPECT_EQ(c.MenuCreerFichierTRA(), dir.Chemin(T("neuf")) + T("/deuxfeuilles.tra"));
    EXPECT_TRUE(QFileInfo::exists(dir.Chemin(T("neuf")) + T("/deuxfeuilles.tra")));

    DossierCAO.PN_RepNet = dir.Chemin(T("absent")) + T("/net/");
    EXPECT_TRUE(c.MenuCreerFichierTRA().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.Chemin(T("absent"))));
    EXPECT_EQ(Sections(T("Erreur lors de l'écriture: ")), 1);
}

TEST_F(CommandesVRE, AFailedWriterReportsInRedAndClosesItsSection)
{
    // The netlist folder is a file: nothing can be written in it.
    const QString fichier = dir.Chemin(T("pasundossier"));
    EcrireOctets(fichier, "x");
    DossierCAO.PN_RepNet = fichier + QLatin1Char('/');
    TCommandesVRE c(hote, journal);
    QFile::remove(journal.FichierJournal());
    c.MenuCreerFichierCalay();
    EXPECT_EQ(Sections(T("Erreur lors de l'écriture: ")), 1);
    EXPECT_EQ(Sections(T("Processus terminé avec succès")), 0);
    ASSERT_EQ(sink.messages.size(), 1);
    // The section was closed: the journal file holds the whole report.
    EXPECT_TRUE(QString::fromUtf8(LireOctets(journal.FichierJournal())).contains(TexteHTML(T("Erreur lors de l'écriture"))));
}

TEST_F(CommandesVRE, TheTransferHandsTheFileToTheRunningLayoutProgramOrStartsIt)
{
    TCommandesVRE c(hote, journal);
    // Not running, not installed.
    c.MenuTransfertPN();
    EXPECT_TRUE(lanceur.Programmes.isEmpty());
    EXPECT_EQ(Sections(T("Plakoran.exe: Exécution impossible")), 1);
    EXPECT_EQ(Sections(DossierCAO.RepExe + T("Plakoran.exe: Fichier non trouvé")), 1);
    // The folder it was looked for in, as this system writes folders.
    EXPECT_EQ(Sections(T("( ") + DossierCAO.RepExe + T(" )")), 1);
    EXPECT_EQ(Sections(T("\\")), 0);

    // Installed: started with the transfer file as its one argument.
    QDir().mkpath(DossierCAO.RepExe);
    EcrireOctets(DossierCAO.RepExe + T("Plakoran.exe"), "#!/bin/sh\n");
    c.MenuTransfertPN();
    ASSERT_EQ(lanceur.Programmes.size(), 1);
    EXPECT_EQ(lanceur.Programmes[0], QFileInfo(DossierCAO.RepExe + T("Plakoran.exe")).absoluteFilePath());
    EXPECT_EQ(lanceur.Arguments[0], QStringList{TRA()});
    EXPECT_EQ(Sections(T("Activation de PLAKORAN:")), 1);
    EXPECT_EQ(Sections(T("Exécution impossible")), 0);

    // Running: it gets the message with the path, and no second copy starts.
    QLocalServer::removeServer(CheminServeurFrere(QLatin1String(ClassePlakoran)));
    QLocalServer plakoran;
    ASSERT_TRUE(plakoran.listen(CheminServeurFrere(QLatin1String(ClassePlakoran))));
    c.MenuTransfertPN();
    ASSERT_TRUE(plakoran.waitForNewConnection(2000));
    QLocalSocket* s = plakoran.nextPendingConnection();
    ASSERT_NE(s, nullptr);
    if (s->bytesAvailable() == 0)
        s->waitForReadyRead(2000);
    EXPECT_EQ(QString::fromUtf8(s->readAll()), T("1169 ") + TRA() + QLatin1Char('\n'));
    EXPECT_EQ(lanceur.Programmes.size(), 1);
    EXPECT_EQ(Sections(T("PLAKORAN est déjà activé")), 1);
    EXPECT_EQ(Sections(T("du bureau pour basculer vers PLAKORAN")), 1);
    EXPECT_EQ(Sections(T("Windows")), 0);
}

TEST_F(CommandesVRE, ClearingAndLocatingFindings)
{
    TCommandesVRE c(hote, journal);
    const auto remplir = [&] {
        hote.L.clear();
        for (int folio : {0, 3, 9, 3})
            hote.L.emplace_back(folio, TPoint{100 * folio, 0}, TVREType::aver, T("a|b"), QString());
        for (std::size_t i = 0; i < hote.L.size(); ++i)
            hote.L[i].Index = static_cast<int>(i) + 1;
    };
    remplir();
    hote.Doc.ParamT.FUnique = false;
    c.MenuEffacerVRE();
    EXPECT_TRUE(hote.L.empty());

    remplir();
    hote.Doc.ParamT.FUnique = true;
    hote.Folio = 3;
    c.MenuEffacerVRE();
    ASSERT_EQ(hote.L.size(), 2u);
    EXPECT_EQ(hote.L[0].Folio, 0);
    EXPECT_EQ(hote.L[1].Folio, 9);

    remplir();
    // A later check in one-sheet mode appended its own finding 1.
    hote.L.emplace_back(5, TPoint{500, 0}, TVREType::stop, T("c"), QString());
    hote.L.back().Index = 1;
    struct Cas {
        const char* lien;
        int folio;
    };
    for (const Cas& k : {Cas{"1", 5}, Cas{"2", 3}, Cas{"3", 9}, Cas{"4", 3}, Cas{"0", -1}, Cas{"5", -1}, Cas{"x", -1},
                         Cas{"", -1}, Cas{"-2", -1}}) {
        const TVRE* v = c.ConstatDuLien(T(k.lien));
        EXPECT_EQ(v ? v->Folio : -1, k.folio) << k.lien;
    }
}

} // namespace
