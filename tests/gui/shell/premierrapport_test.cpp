// The journal's first report of a session started on a fresh machine (no
// settings, no data folder yet): whichever command writes it, the journal
// window shows the report under its formatted header, and while a modal
// dialog still runs it is that dialog's window, above it and usable. The
// dialogs kept for the whole session come once the window is painted, and
// before any command that needs them.

#include "core/foundation/dossiers.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/process.h"
#include "core/platform/textfile.h"
#include "gui/controls/navigateurbibliotheque.h"
#include "gui/dialogs/analysis/choisirempreinte.h"
#include "gui/dialogs/analysis/footprintdialog.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/settings/dlgoption.h"
#include "gui/dialogs/symbols/symbolplacementdialog.h"
#include "gui/dialogs/symbols/symbolsearchdialog.h"
#include "gui/docwindow/child.h"
#include "gui/shell/dlginfo.h"
#include "gui/shell/journalwindow.h"
#include "gui/shell/mdi.h"
#include "support/environnement.h"
#include "support/fenetresdocument.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"
#include "pagedevant.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Nothing is started or opened on the machine running the tests.
class LanceurMuet final : public Lanceur {
public:
    LanceurMuet() { InstallerLanceur(this); }
    ~LanceurMuet() override { InstallerLanceur(nullptr); }
    bool DemarrerProgramme(const QString&, const QStringList&, const QString&) override { return true; }
    bool OuvrirAvecLeBureau(const QUrl&) override { return true; }
};

// What the journal window was like while the modal dialog of a command still ran.
struct PendantLaModale {
    bool vu = false;
    bool journalVisible = false;
    bool journalALaModale = false;
    bool journalEnRetrait = true;
    bool modaleEnTete = false;
};

class SessionNeuve : public ::testing::Test {
public:
    void SetUp() override
    {
        m_env.FixerMaison(dir.Chemin(QString()));
        QDir().mkpath(dir.Chemin(QStringLiteral("home")));
        m_options = OptionCAO;
        m_dossiers = DossierCAO;
        m_executer = ExecuterDialogue;
        // The process's one journal, as a fresh session has it: an empty
        // page, and a folder of this machine's that does not exist yet.
        m_journal = HTMLJournal().Dossier();
        HTMLJournal().SetDossier(DossierJournalDefaut());
        QDir(HTMLJournal().Dossier()).removeRecursively();
        HTMLJournal().EffacerTout();
        ErreurJournal = TErreur();
        mdi = std::make_unique<TMDI>(true);
        mdi->resize(1200, 800);
        mdi->show();
    }
    void TearDown() override
    {
        if (mdi)
            for (TChild* c : Enfants(mdi->Fenetres()))
                c->Doc().Dirty = false;
        mdi.reset();
        ExecuterDialogue = m_executer;
        HTMLJournal().EffacerTout();
        HTMLJournal().SetDossier(m_journal);
        OptionCAO = m_options;
        DossierCAO = m_dossiers;
    }

    // Runs the dialog for real (modal), with the user's gesture once it shows.
    static int Modale(QDialog& d, const std::function<void(QDialog&)>& geste)
    {
        QTimer::singleShot(0, &d, [&d, geste] {
            geste(d);
            if (d.isVisible())
                d.reject();
        });
        return d.exec();
    }

    void NoterPendant(QDialog& modale)
    {
        THTMLJournal* j = mdi->Journal();
        pendant.vu = true;
        pendant.journalVisible = j && j->isVisible();
        pendant.journalEnRetrait = j && j->EnRetrait();
        pendant.journalALaModale = j && j->parentWidget() == &modale && j->windowHandle()
                                   && j->windowHandle()->transientParent() == modale.windowHandle();
        pendant.modaleEnTete = QApplication::activeModalWidget() == &modale;
    }

    TempDir dir;
    RecordingSink sink;
    LanceurMuet lanceur;
    std::unique_ptr<TMDI> mdi;
    PendantLaModale pendant;

private:
    Environnement m_env;
    TOption m_options;
    TOptionDossier m_dossiers;
    TExecuterDialogue m_executer;
    QString m_journal;
};

struct Cas {
    const char* nom;
    // The operation named by the report's header.
    QString operation;
    // Texts of the report itself.
    QStringList attendus;
    // The command, as the user runs it; true when it ran in a modal dialog.
    bool dansUneModale;
    std::function<void(SessionNeuve&, TMDI&)> commande;
};

class PremierRapport : public SessionNeuve, public ::testing::WithParamInterface<Cas> {};

TEST_P(PremierRapport, TheJournalWindowShowsTheReportUnderItsHeader)
{
    const Cas& c = GetParam();
    c.commande(*this, *mdi);
    QApplication::processEvents();

    THTMLJournal* fenetre = mdi->Journal();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(fenetre->isVisible());
    // The page shown is the report's, read from the journal file.
    EXPECT_EQ(fenetre->WB->source(), QUrl::fromLocalFile(HTMLJournal().FichierJournal()));
    const QString texte = fenetre->WB->toPlainText();
    EXPECT_TRUE(texte.contains(QStringLiteral("Opération: ") + c.operation)) << texte.toStdString();
    for (const QString& a : c.attendus)
        EXPECT_TRUE(texte.contains(a)) << a.toStdString() << "\n" << texte.toStdString();
    // The header template was there for the first report: the page starts
    // with it, and no error about it counts against the operation.
    QStringList modele;
    ASSERT_TRUE(ChargerLignes(HTMLJournal().FichierEnTeteJournal(), modele));
    ASSERT_FALSE(modele.isEmpty());
    ASSERT_GE(HTMLJournal().HTML.size(), modele.size());
    EXPECT_EQ(HTMLJournal().HTML.mid(0, modele.size()), modele);
    EXPECT_FALSE(texte.contains(QStringLiteral("Ce fichier est introuvable"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("PRESENCE D'ERREURS IMPORTANTES"))) << texte.toStdString();

    if (c.dansUneModale) {
        // Shown while the dialog ran, as a window of that dialog: above it
        // and not blocked by it, the dialog still running.
        ASSERT_TRUE(pendant.vu);
        EXPECT_TRUE(pendant.journalVisible);
        EXPECT_TRUE(pendant.journalALaModale);
        EXPECT_FALSE(pendant.journalEnRetrait);
        EXPECT_TRUE(pendant.modaleEnTete);
        // The dialog ended: the journal is the main window's again, shown.
        EXPECT_EQ(fenetre->parentWidget(), mdi.get());
        EXPECT_FALSE(fenetre->EnRetrait());
    }
}

TSymbole* SymboleTroisBroches()
{
    auto* s = new TSymbole;
    s->Champ[1].Text = QStringLiteral("U1");
    for (const char* n : {"1", "2", "3"})
        s->LBr.Add(new TBroche(QString::fromUtf8(n), {}, {}, {}, TGenreBroche::simpl, TSens::haut,
                               QString::fromUtf8(n), 300, TTypeBrocheF::entree, TTypeBrocheE::eNone,
                               TTypeBrocheT::tNone, TTypeBrocheP::prNone));
    return s;
}

void Cliquer(QListWidget* liste, const QString& texte)
{
    const auto items = liste->findItems(texte, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << texte.toStdString();
    liste->scrollToItem(items.first());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(items.first()).center());
}

const Cas TousLesCas[] = {
    {"ListerLesIcones",
     QStringLiteral("Icônes personnelles / Lister les icônes"),
     {QStringLiteral("Outils: Nom: MO5000 / Titre: &Options... ( Options... )"),
      QStringLiteral("Ecran: Nom: ListeZoom / Titre: "), QStringLiteral("Accrochage: Nom: ListeAccro / Titre: "),
      QStringLiteral("Feuille: Nom: ListeFolios / Titre: Feuilles visibles")},
     true,
     [](SessionNeuve& s, TMDI& m) {
         ExecuterDialogue = [&s](QDialog& d) {
             return SessionNeuve::Modale(d, [&s](QDialog& dlg) {
                 auto& options = dynamic_cast<TDlgOption&>(dlg);
                 MontrerPage(options.Button3);
                 QTest::mouseClick(options.Button3, Qt::LeftButton);
                 s.NoterPendant(dlg);
                 QTest::mouseClick(options.BitBtn2, Qt::LeftButton);
             });
         };
         m.Action(QStringLiteral("MO5000"))->trigger();
     }},
    {"ControleDesBrochesDUneEmpreinte",
     QStringLiteral("Contrôle de validité de l'empreinte"),
     {QStringLiteral("Vérification de l'empreinte"), QStringLiteral("Pastille 8")},
     true,
     [](SessionNeuve& s, TMDI& m) {
         // The chooser is opened from a modal dialog (the symbols' grid) that
         // is still open when the report is written.
         std::unique_ptr<TSymbole> symbole(SymboleTroisBroches());
         ExecuterDialogue = [](QDialog& d) {
             auto& f = dynamic_cast<TDlg120&>(d);
             d.show();
             Cliquer(f.Navigateur->LBDir, QStringLiteral("DIP"));
             Cliquer(f.Navigateur->FLB, QStringLiteral("DIP-8"));
             QTest::mouseClick(f.BtnOK, Qt::LeftButton);
             return d.result();
         };
         QDialog grille(&m);
         grille.setWindowTitle(QStringLiteral("Editer tous les symboles"));
         SessionNeuve::Modale(grille, [&](QDialog& dlg) {
             QString empreinte;
             EXPECT_TRUE(ChoisirEmpreinte(&dlg, *symbole, empreinte));
             s.NoterPendant(dlg);
         });
     }},
    {"PremierFichierCIR",
     QStringLiteral("Création d'un fichier CIR"),
     {QStringLiteral("Bilan des erreurs & avertissements")},
     false,
     [](SessionNeuve& s, TMDI& m) {
         OptionCAO.Cir.Editeur = false;
         const QString chemin = s.dir.Chemin(QStringLiteral("rc.qv5"));
         ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("analysis/rc.qv5")), chemin));
         QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
         m.OuvrirFichiers({chemin});
         ASSERT_NE(m.FenetreActive(), nullptr);
         m.Action(QStringLiteral("ComFichierCIR"))->trigger();
     }},
    {"ImagesAbsentesDUnDocumentRecuAuDemarrage",
     QStringLiteral("Vérification de la présence des fichiers images"),
     {QStringLiteral("Liste des fichiers images absents ( 2 )"), QStringLiteral("logo.png"),
      QStringLiteral("photo.jpg")},
     false,
     [](SessionNeuve& s, TMDI& m) {
         // Named on the command line or handed over by a second start: it
         // opens before the window's first paint, and its images, left
         // behind, are reported while it opens.
         const QString chemin = s.dir.Chemin(QStringLiteral("complet.qv5"));
         ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/complet.qv5")), chemin));
         QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
         m.OuvrirDocument(chemin);
         ASSERT_NE(m.FenetreActive(), nullptr);
     }},
    {"JournalAvecLesInformations",
     QStringLiteral("Ouvrir le Journal avec les informations"),
     {QStringLiteral("Fichiers INI du logiciel: ")},
     true,
     [](SessionNeuve& s, TMDI& m) {
         ExecuterDialogue = [&s](QDialog& d) {
             return SessionNeuve::Modale(d, [&s](QDialog& dlg) {
                 auto& info = dynamic_cast<TDlgInfo&>(dlg);
                 MontrerPage(info.BtnJournalInfos);
                 QTest::mouseClick(info.BtnJournalInfos, Qt::LeftButton);
                 s.NoterPendant(dlg);
             });
         };
         m.Action(QStringLiteral("MO5200"))->trigger();
     }},
};

INSTANTIATE_TEST_SUITE_P(SessionNeuve, PremierRapport, ::testing::ValuesIn(TousLesCas),
                         [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

// "Lister les icônes" writes its lines after the report's header, in the
// bars' order, as plain lines of the page.
TEST_F(SessionNeuve, TheIconListFollowsTheHeaderInTheBarsOrder)
{
    ExecuterDialogue = [](QDialog& d) {
        return Modale(d, [](QDialog& dlg) {
            auto& options = dynamic_cast<TDlgOption&>(dlg);
            MontrerPage(options.Button3);
            QTest::mouseClick(options.Button3, Qt::LeftButton);
        });
    };
    mdi->Action(QStringLiteral("MO5000"))->trigger();
    const QStringList& html = HTMLJournal().HTML;
    const auto ligne = [&html](const QString& nom) {
        for (int i = 0; i < html.size(); ++i)
            if (html[i].contains(QStringLiteral("Nom: ") + nom + QStringLiteral(" /")))
                return i;
        return -1;
    };
    const int entete = static_cast<int>(html.indexOf(QRegularExpression(QStringLiteral(".*Fichier Journal: .*"))));
    ASSERT_GE(entete, 0);
    const int ouvrir = ligne(QStringLiteral("ComFichierOuvrir"));
    const int options = ligne(QStringLiteral("MO5000"));
    const int zoom = ligne(QStringLiteral("ListeZoom"));
    const int accro = ligne(QStringLiteral("ListeAccro"));
    const int feuilles = ligne(QStringLiteral("ListeFolios"));
    EXPECT_LT(entete, ouvrir);
    EXPECT_LT(ouvrir, options);
    EXPECT_LT(options, zoom);
    EXPECT_LT(zoom, accro);
    EXPECT_LT(accro, feuilles);
    // Plain lines: black, no style.
    EXPECT_TRUE(html[options].startsWith(QStringLiteral("<p style=\"color:#000000\">"))) << html[options].toStdString();
    EXPECT_TRUE(html[zoom].contains(QStringLiteral("( Zoom &eacute;cran )"))) << html[zoom].toStdString();
    EXPECT_TRUE(html[accro].contains(QStringLiteral("( Accrochage des objets sur la grille )")))
        << html[accro].toStdString();
}

// The journal window, the footprint chooser and the symbol dialogs wait for
// the window's first paint; they are then made once, as children of the main
// window.
TEST_F(SessionNeuve, TheSessionDialogsComeOnceTheWindowIsPainted)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return Dlg100 && Dlg120 && Dlg135; }));
    ASSERT_NE(mdi->Journal(), nullptr);
    EXPECT_EQ(mdi->Journal()->parentWidget(), mdi.get());
    EXPECT_EQ(Dlg100->parentWidget(), mdi.get());
    EXPECT_EQ(Dlg120->parentWidget(), mdi.get());
    EXPECT_EQ(Dlg135->parentWidget(), mdi.get());
    const TDlg100* placement = Dlg100;
    QTest::keyClick(mdi.get(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(Dlg100, placement);
}

// A key, a click or a command that reaches the program before its window
// was painted finds the windows its command may open or report into made.
TEST_F(SessionNeuve, TheSessionDialogsAreThereForTheFirstKeyClickOrCommand)
{
    for (const char* geste : {"key", "click", "command"}) {
        SCOPED_TRACE(geste);
        mdi.reset();
        mdi = std::make_unique<TMDI>(true);
        ASSERT_EQ(Dlg100, nullptr);
        ASSERT_EQ(mdi->Journal(), nullptr);
        if (geste == std::string("click"))
            QTest::mouseClick(mdi->statusBar(), Qt::LeftButton);
        else if (geste == std::string("key"))
            QTest::keyClick(mdi.get(), Qt::Key_Escape);
        else {
            // The options, closed at once.
            ExecuterDialogue = [](QDialog&) { return int(QDialog::Rejected); };
            QAction* commande = mdi->Action(QStringLiteral("MO5000"));
            ASSERT_TRUE(commande->isEnabled());
            commande->trigger();
        }
        EXPECT_NE(Dlg100, nullptr);
        EXPECT_NE(Dlg120, nullptr);
        EXPECT_NE(Dlg135, nullptr);
        EXPECT_NE(mdi->Journal(), nullptr);
    }
}

} // namespace

namespace {

// The journal window as it was while the about box still ran.
struct JournalPendant {
    bool visible = false;
    bool aLui = false;
    bool auDessus = false;
    bool enRetrait = true;
    bool maximise = true;
    QRect cadre;
    QSize taille;
    QSize page;
    double zoomAvant = 0;
    double zoomApres = 0;
    QString adresse;
};

} // namespace

// The about box's journal buttons show the journal above the box, usable
// beside it, at the place the box gives it, out of its maximised state; the
// journal goes back to the main window when the box closes.
TEST_F(SessionNeuve, TheAboutBoxShowsTheJournalAboveItselfAtItsPlace)
{
    ASSERT_TRUE(mdi->AfficherJournal());
    THTMLJournal* journal = mdi->Journal();
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(journal));
    journal->showMaximized();
    const QRect ecran = journal->screen()->geometry();
    JournalPendant apresInitialiser;
    JournalPendant apresAfficher;
    const auto noter = [journal](QDialog& ABoite, JournalPendant& APendant) {
        APendant.visible = journal->isVisible();
        APendant.aLui = journal->parentWidget() == &ABoite;
        APendant.auDessus = journal->windowHandle() && journal->windowHandle()->transientParent() == ABoite.windowHandle();
        APendant.enRetrait = journal->EnRetrait();
        APendant.maximise = journal->isMaximized();
        APendant.cadre = journal->frameGeometry();
        APendant.taille = journal->size();
        APendant.page = journal->WB->size();
        APendant.adresse = journal->LabURL->text();
        // A click on the journal reaches it: the box does not block it.
        APendant.zoomAvant = journal->FacteurZoom;
        QTest::mouseClick(journal->BtnZoomP, Qt::LeftButton);
        APendant.zoomApres = journal->FacteurZoom;
    };
    ExecuterDialogue = [&](QDialog& d) {
        return Modale(d, [&](QDialog& dlg) {
            auto& info = dynamic_cast<TDlgInfo&>(dlg);
            MontrerPage(info.BtnJournalInitialiser);
            QTest::mouseClick(info.BtnJournalInitialiser, Qt::LeftButton);
            noter(dlg, apresInitialiser);
            MontrerPage(info.BtnJournalAfficher);
            QTest::mouseClick(info.BtnJournalAfficher, Qt::LeftButton);
            noter(dlg, apresAfficher);
            EXPECT_EQ(QApplication::activeModalWidget(), &dlg);
        });
    };
    mdi->Action(QStringLiteral("MO5200"))->trigger();

    struct Attendu {
        const char* bouton;
        const JournalPendant& pendant;
        QRect cadre;
    };
    const Attendu attendus[] = {
        {"Initialiser", apresInitialiser, QRect(100, 100, 800, 400)},
        {"Initialiser / Afficher", apresAfficher,
         QRect(ecran.width() / 2 - 400, ecran.height() / 2 - 300, 800, 600)},
    };
    // The emptied journal names no page; the one shown names its file.
    EXPECT_EQ(apresInitialiser.adresse, QString());
    EXPECT_EQ(apresAfficher.adresse, HTMLJournal().FichierJournal());
    for (const Attendu& a : attendus) {
        SCOPED_TRACE(a.bouton);
        EXPECT_TRUE(a.pendant.visible);
        EXPECT_TRUE(a.pendant.aLui);
        EXPECT_TRUE(a.pendant.auDessus);
        EXPECT_FALSE(a.pendant.enRetrait);
        EXPECT_FALSE(a.pendant.maximise);
        EXPECT_EQ(a.pendant.cadre.topLeft(), a.cadre.topLeft());
        // As large as asked, or as its bars need.
        const QSize taille = a.cadre.size().expandedTo(journal->minimumSize());
        EXPECT_EQ(a.pendant.taille, taille);
        // The page is laid out at that size, not at the full screen's.
        EXPECT_LT(a.pendant.page.width(), taille.width());
        EXPECT_LT(a.pendant.page.height(), taille.height());
        EXPECT_GT(a.pendant.zoomApres, a.pendant.zoomAvant);
    }
    // The box closed: the journal is the main window's again, as it was.
    EXPECT_EQ(journal->parentWidget(), mdi.get());
    EXPECT_TRUE(journal->isVisible());
    EXPECT_FALSE(journal->EnRetrait());
    EXPECT_EQ(journal->size(), QSize(800, 600).expandedTo(journal->minimumSize()));
    EXPECT_EQ(mdi->Journal(), journal);
}
