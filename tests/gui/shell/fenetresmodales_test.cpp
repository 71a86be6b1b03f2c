// Windows shown while a modal dialog runs: every command of a dialog that
// shows a window (the journal, the help) or the wait form shows it as a
// window of that dialog, above it and not blocked by it, and gives it back to
// the main window when the dialog ends; a wait form is painted as it shows,
// at every step of the work and as it moves. A window kept above all (the
// symbol placement dialog) steps down while a modal dialog runs.
//
// Offscreen there is no window manager: what keeps a window above another is
// what the program tells it, the window's owner (its transient parent) and
// its flags.

#include "core/foundation/dossiers.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/platform/process.h"
#include "gui/controls/attente.h"
#include "gui/controls/saisienombre.h"
#include "gui/controls/wait.h"
#include "gui/dialogs/settings/dlgoption.h"
#include "gui/dialogs/sheets/wholedocumentdialog.h"
#include "gui/dialogs/symbols/symbolplacementdialog.h"
#include "gui/docwindow/child.h"
#include "gui/platform/fenetresmodales.h"
#include "gui/shell/dlginfo.h"
#include "gui/shell/fenetreaide.h"
#include "gui/shell/installationdefaut.h"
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
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Nothing is started or opened on the machine running the tests.
// The desktop has no browser: the help shows in the program's own window.
class LanceurMuetModales final : public Lanceur {
public:
    LanceurMuetModales() { InstallerLanceur(this); }
    ~LanceurMuetModales() override { InstallerLanceur(nullptr); }
    bool DemarrerProgramme(const QString&, const QStringList&, const QString&) override { return true; }
    bool OuvrirAvecLeBureau(const QUrl&) override { return true; }
    bool ApplicationPourType(const QString&) override { return false; }
};

// Above the dialog as the window manager is told: a window of that dialog,
// dialog or tool, whose native window names the dialog's as its owner.
bool AuDessusDe(const QWidget* AFenetre, const QWidget* ADialogue)
{
    const Qt::WindowType genre = AFenetre->windowType();
    return AFenetre->parentWidget() == ADialogue && (genre == Qt::Tool || genre == Qt::Dialog)
           && AFenetre->windowHandle() && ADialogue->windowHandle()
           && AFenetre->windowHandle()->transientParent() == ADialogue->windowHandle();
}

// Counts a window's paints, with what the wait form showed at each.
class Observateur final : public QObject {
public:
    int peintures = 0;
    int peinturesAuDessus = 0;
    QSet<int> barres;
    QSet<QString> actions;
    // The form moved as the user would, with what was painted meanwhile.
    int peinturesDuDeplacement = -1;

    void Observer(QWidget* AFenetre)
    {
        m_fenetre = AFenetre;
        AFenetre->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override
    {
        if (AObjet != m_fenetre)
            return false;
        if (AEvenement->type() == QEvent::Paint && m_fenetre->isVisible()) {
            ++peintures;
            if (QWidget* modale = QApplication::activeModalWidget(); modale && AuDessusDe(m_fenetre, modale))
                ++peinturesAuDessus;
            if (auto* forme = qobject_cast<TWait*>(m_fenetre)) {
                barres.insert(forme->PB->value());
                actions.insert(forme->PanAction->text());
                if (peinturesDuDeplacement < 0)
                    // Moved once the work is under way, from the message
                    // loop the form lets run between two sheets.
                    QTimer::singleShot(0, forme, [this, forme] {
                        if (peinturesDuDeplacement >= 0 || !forme->isVisible())
                            return;
                        const int avant = peintures;
                        forme->move(forme->pos() + QPoint(40, 30));
                        peinturesDuDeplacement = peintures - avant;
                    });
            }
        }
        return false;
    }

private:
    QWidget* m_fenetre = nullptr;
};

// Counts the presses that reach a native window.
class CompteurPresses final : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* AEvenement) override
    {
        if (AEvenement->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};

// A press given to the window, as the system gives it, reaches it: no modal
// dialog blocks it.
bool RecoitLesClics(QWidget* AFenetre)
{
    QWindow* fenetre = AFenetre->windowHandle();
    if (!fenetre)
        return false;
    CompteurPresses compteur;
    fenetre->installEventFilter(&compteur);
    QTest::mouseClick(fenetre, Qt::LeftButton, {}, QPoint(AFenetre->width() / 2, AFenetre->height() / 2));
    fenetre->removeEventFilter(&compteur);
    return compteur.presses > 0;
}

QWidget* FenetreAide()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FenetreAide"))
            return w;
    return nullptr;
}

class FenetresModales : public ::testing::Test {
public:
    void SetUp() override
    {
        m_env.FixerMaison(dir.Chemin(QString()));
        QDir().mkpath(dir.Chemin(QStringLiteral("home")));
        m_options = OptionCAO;
        m_dossiers = DossierCAO;
        m_executer = ExecuterDialogue;
        m_journal = HTMLJournal().Dossier();
        HTMLJournal().SetDossier(dir.Chemin(QStringLiteral("journal")));
        HTMLJournal().EffacerTout();
        ErreurJournal = TErreur();
        m_delai = TAttente::DelaiMs;
        m_garde = InstallerGardeModales(*qApp);
        mdi = std::make_unique<TMDI>(true);
        mdi->resize(1200, 800);
        mdi->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
        ASSERT_TRUE(QTest::qWaitFor([] { return Dlg100 != nullptr; }));
    }
    void TearDown() override
    {
        if (mdi)
            for (TChild* c : Enfants(mdi->Fenetres()))
                c->Doc().Dirty = false;
        mdi.reset();
        delete m_garde;
        TAttente::DelaiMs = m_delai;
        ExecuterDialogue = m_executer;
        HTMLJournal().EffacerTout();
        HTMLJournal().SetDossier(m_journal);
        OptionCAO = m_options;
        DossierCAO = m_dossiers;
    }

    // Runs the dialog for real (modal), with the user's gestures once it shows.
    static int Modale(QDialog& d, const std::function<void(QDialog&)>& geste)
    {
        QTimer::singleShot(0, &d, [&d, geste] {
            geste(d);
            if (d.isVisible())
                d.reject();
        });
        return d.exec();
    }

    TempDir dir;
    RecordingSink sink;
    LanceurMuetModales lanceur;
    std::unique_ptr<TMDI> mdi;

private:
    Environnement m_env;
    TOption m_options;
    TOptionDossier m_dossiers;
    TExecuterDialogue m_executer;
    QString m_journal;
    int m_delai = 0;
    QObject* m_garde = nullptr;
};

// A command of a dialog that shows a window.
struct CommandeDeDialogue {
    const char* nom;
    // The main window's command that opens the dialog.
    const char* action;
    // Done before, with the main window.
    std::function<void(FenetresModales&)> preparer;
    // The user's gestures in the dialog that show the window.
    std::function<void(FenetresModales&, QDialog&)> geste;
    // The window shown (looked for before the command and after it).
    std::function<QWidget*(FenetresModales&)> fenetre;
    // The window is the wait form, shown while the work runs, hidden after it.
    bool attente;
    // Placed by the program beside the dialog: its frame wholly on the screen.
    bool surLEcran = false;
};

QWidget* Journal(FenetresModales& s)
{
    return s.mdi->Journal();
}

QWidget* FormeAttente(FenetresModales& s)
{
    return s.mdi->findChild<TWait*>();
}

void Cliquer(QPushButton* ABouton)
{
    MontrerPage(ABouton);
    QTest::mouseClick(ABouton, Qt::LeftButton);
}

void OuvrirDeuxFeuilles(FenetresModales& s)
{
    const QString chemin = s.dir.Chemin(QStringLiteral("deuxfeuilles.qv5"));
    ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("analysis/deuxfeuilles.qv5")), chemin));
    QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    s.mdi->OuvrirFichiers({chemin});
    ASSERT_NE(s.mdi->FenetreActive(), nullptr);
}

void ExporterLesFeuillesEnPng(FenetresModales& s, QDialog& d)
{
    auto& dlg = dynamic_cast<TDlg122&>(d);
    QDir().mkpath(s.dir.Chemin(QStringLiteral("images")));
    dlg.Edit3->setText(s.dir.Chemin(QStringLiteral("images/")));
    MontrerPage(dlg.RBP2);
    dlg.RBP2->setChecked(true);
    dlg.SNPng->E->setText(QStringLiteral("300"));
    Cliquer(dlg.BitBtn16);
}

const CommandeDeDialogue Commandes[] = {
    {"AboutBoxJournalWithTheInformation", "MO5200", nullptr,
     [](FenetresModales&, QDialog& d) { Cliquer(dynamic_cast<TDlgInfo&>(d).BtnJournalInfos); }, Journal, false},
    {"AboutBoxJournalInitialiseAndShow", "MO5200", nullptr,
     [](FenetresModales&, QDialog& d) { Cliquer(dynamic_cast<TDlgInfo&>(d).BtnJournalAfficher); }, Journal, false},
    {"AboutBoxJournalInitialise", "MO5200", nullptr,
     [](FenetresModales&, QDialog& d) { Cliquer(dynamic_cast<TDlgInfo&>(d).BtnJournalInitialiser); }, Journal,
     false},
    {"OptionsListTheIcons", "MO5000", nullptr,
     [](FenetresModales&, QDialog& d) { Cliquer(dynamic_cast<TDlgOption&>(d).Button3); }, Journal, false},
    {"OptionsHelp", "MO5000", nullptr,
     [](FenetresModales&, QDialog& d) { Cliquer(dynamic_cast<TDlgOption&>(d).BitBtn3); },
     [](FenetresModales&) { return FenetreAide(); }, false, true},
    {"WholeDocumentPngExportWaitForm", "ComModifierSchema", OuvrirDeuxFeuilles, ExporterLesFeuillesEnPng,
     FormeAttente, true},
    {"WholeDocumentPngExportJournal", "ComModifierSchema", OuvrirDeuxFeuilles, ExporterLesFeuillesEnPng, Journal,
     false},
};

class FenetreDUneModale : public FenetresModales, public ::testing::WithParamInterface<CommandeDeDialogue> {};

TEST_P(FenetreDUneModale, StandsAboveTheDialogUsableAndPaintedThenGoesBackToTheMainWindow)
{
    const CommandeDeDialogue& c = GetParam();
    if (c.preparer)
        c.preparer(*this);
    // The journal already shows, behind: it must come above the dialog.
    ASSERT_TRUE(mdi->AfficherJournal());
    Observateur observateur;
    if (QWidget* avant = c.fenetre(*this))
        observateur.Observer(avant);

    bool vu = false;
    bool visible = false;
    bool dessus = false;
    bool clics = false;
    QRect cadre;
    ExecuterDialogue = [&](QDialog& d) {
        return Modale(d, [&](QDialog& dlg) {
            c.geste(*this, dlg);
            vu = true;
            EXPECT_EQ(QApplication::activeModalWidget(), &dlg);
            if (c.attente)
                return;
            QWidget* f = c.fenetre(*this);
            ASSERT_NE(f, nullptr);
            observateur.Observer(f);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
            visible = f->isVisible();
            dessus = AuDessusDe(f, &dlg);
            clics = RecoitLesClics(f);
            cadre = f->frameGeometry();
        });
    };
    QAction* action = mdi->Action(QString::fromLatin1(c.action));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    ASSERT_TRUE(vu);

    QWidget* f = c.fenetre(*this);
    ASSERT_NE(f, nullptr);
    if (c.attente) {
        // Painted above the dialog as it showed and before each sheet, with
        // that sheet's step and name, and at once when moved.
        EXPECT_GT(observateur.peinturesAuDessus, 0);
        EXPECT_TRUE(observateur.barres.contains(0));
        EXPECT_TRUE(observateur.barres.contains(1));
        EXPECT_TRUE(observateur.actions.contains(QStringLiteral("En cours: Feuille 01 ")
                                                 + Enfants(mdi->Fenetres()).first()->Doc().Sch->ListFo.Folio(0)->Nom));
        EXPECT_TRUE(observateur.actions.contains(QStringLiteral("En cours: Feuille 02 ")
                                                 + Enfants(mdi->Fenetres()).first()->Doc().Sch->ListFo.Folio(1)->Nom));
        EXPECT_GT(observateur.peinturesDuDeplacement, 0);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Création d'images au format PNG"));
        EXPECT_FALSE(f->isVisible());
    } else {
        EXPECT_TRUE(visible);
        EXPECT_TRUE(dessus);
        EXPECT_TRUE(clics);
        EXPECT_GT(observateur.peintures, 0);
        if (c.surLEcran) {
            EXPECT_TRUE(f->screen()->availableGeometry().contains(cadre))
                << cadre.x() << "," << cadre.y() << " " << cadre.width() << "x" << cadre.height();
        }
        // The dialog ended: the window is the main window's again, in view.
        EXPECT_TRUE(f->isVisible());
    }
    EXPECT_EQ(f->parentWidget(), mdi.get());
    EXPECT_EQ(ProprietairePropre(f), mdi.get());
    EXPECT_TRUE(AuDessusDe(f, mdi.get()) || !f->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Commandes, FenetreDUneModale, ::testing::ValuesIn(Commandes),
                         [](const ::testing::TestParamInfo<CommandeDeDialogue>& i) {
                             return std::string(i.param.nom);
                         });

// The symbol placement dialog, kept above every window, steps down while a
// modal dialog runs, which it would cover; it is above all again after.
TEST_F(FenetresModales, AWindowKeptOnTopStepsDownWhileAModalDialogRuns)
{
    TDlg100* placer = Dlg100;
    ASSERT_NE(placer, nullptr);
    placer->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(placer));
    ASSERT_TRUE(placer->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    bool vu = false;
    bool dessusPendant = true;
    bool gardeSesDrapeaux = false;
    ExecuterDialogue = [&](QDialog& d) {
        return Modale(d, [&](QDialog&) {
            vu = true;
            dessusPendant = placer->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
            gardeSesDrapeaux = placer->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        });
    };
    mdi->Action(QStringLiteral("MO5200"))->trigger();
    ASSERT_TRUE(vu);
    EXPECT_FALSE(dessusPendant);
    EXPECT_TRUE(gardeSesDrapeaux);
    EXPECT_TRUE(placer->isVisible());
    EXPECT_TRUE(placer->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));

    // Nested: the box of a box; above all again only once both are gone.
    bool dessusEntre = true;
    bool dessusDedans = true;
    ExecuterDialogue = [&](QDialog& d) {
        return Modale(d, [&](QDialog& dlg) {
            QDialog boite(&dlg);
            Modale(boite, [&](QDialog&) { dessusDedans = placer->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint); });
            dessusEntre = placer->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        });
    };
    mdi->Action(QStringLiteral("MO5200"))->trigger();
    EXPECT_FALSE(dessusDedans);
    EXPECT_FALSE(dessusEntre);
    EXPECT_TRUE(placer->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    placer->hide();
}

// A window lent to a dialog that opened another modal dialog from itself
// goes, when the inner one ends, to the outer one still running, not to the
// main window, under which the outer dialog would block it.
TEST_F(FenetresModales, AWindowLentToANestedDialogGoesBackToTheDialogStillRunning)
{
    ASSERT_TRUE(mdi->AfficherJournal());
    THTMLJournal* journal = mdi->Journal();
    QDialog exterieure(mdi.get());
    bool chezInterieure = false;
    bool chezExterieure = false;
    Modale(exterieure, [&](QDialog& ext) {
        QDialog interieure(&ext);
        Modale(interieure, [&](QDialog& inter) {
            journal->Montrer();
            chezInterieure = AuDessusDe(journal, &inter);
        });
        chezExterieure = AuDessusDe(journal, &ext) && journal->isVisible();
    });
    EXPECT_TRUE(chezInterieure);
    EXPECT_TRUE(chezExterieure);
    EXPECT_EQ(journal->parentWidget(), mdi.get());
    EXPECT_TRUE(journal->isVisible());
}

} // namespace
