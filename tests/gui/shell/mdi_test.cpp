/*
 * Drives the main multi-document window through its actions, menus, status-bar panels, start page
 * and autosave tick, then checks the state each step leaves behind. The fixture resets the global
 * options and folders, then builds and shows a 1000x700 window before each case. Before destroying
 * the window it clears every open document's dirty flag, so no save question is asked. Questions
 * from the program reach a recording sink that takes queued answers from Repondre, and modal
 * dialogs are handled by a callback registered with QuandModale before the command that opens
 * them. Closed document frames are deleted later, so counts are taken only after Purger flushes
 * the deferred deletions.
 */
#include "gui/shell/mdi.h"

#include "../controls/boitemodale.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/foundation/records.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/filbus.h"
#include "gui/controls/labelabrege.h"
#include "gui/controls/regle.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/platform/guiapplication.h"
#include "gui/shell/accueil.h"
#include "gui/shell/fenetreshint.h"
#include "gui/shell/journalwindow.h"
#include "gui/shell/programmesfamille.h"
#include "support/chiendegarde.h"
#include "support/fenetresdocument.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHelpEvent>
#include <QImage>
#include <QLocalServer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include <sys/stat.h>

namespace {

// Shared fixture: each case gets fresh options, an empty temporary folder, a recording message
// sink and a visible main window that it may change freely.
class FenetrePrincipale : public ::testing::Test {
protected:
    // Temporary folder that receives every document a case copies or writes, so the data files
    // themselves are never changed.
    TempDir dir;
    // Records every message the program shows and hands back the answers queued with Repondre, in
    // the order they were queued.
    RecordingSink sink;
    // Held by pointer so TearDown can clear the dirty flags first and only then destroy the
    // window.
    std::unique_ptr<TMDI> mdi;

    void SetUp() override
    {
        // Options are global, so each case starts from the defaults whatever the previous case
        // changed.
        InitOption(OptionCAO);
        // No backup copy on save, so saves leave only the documents a case expects in the
        // temporary folder.
        OptionCAO.Bak.Creer = false;
        // No previews on the start page, so its picture labels stay hidden unless a case writes a
        // picture and enables them itself.
        OptionCAO.AfficherApercuMDI = false;
        DossierCAO.QV_RepMod.clear();
        mdi = std::make_unique<TMDI>(false);
        // Several cases measure geometry, widths and pixels, which needs a shown window of a known
        // size.
        mdi->resize(1000, 700);
        mdi->show();
    }
    void TearDown() override
    {
        // Clearing the dirty flags first keeps destruction from asking to save through the sink,
        // which would leave unanswered questions behind.
        for (TChild* c : Enfants(mdi->Fenetres()))
            c->Doc().Dirty = false;
        mdi.reset();
    }

    // Copies a data file into the temporary folder under a new name, replacing any earlier copy,
    // and returns the new path. EXPECT rather than ASSERT is used because gtest's fatal assertions
    // need a void function.
    QString Copie(const QString& source, const QString& nom)
    {
        const QString chemin = dir.Chemin(nom);
        QFile::remove(chemin);
        EXPECT_TRUE(QFile::copy(CheminDonnees(source), chemin));
        // The copy may keep the data file's read-only mode; owner read/write lets the program save
        // over it.
        QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return chemin;
    }
    // Deletes now the frames that close() scheduled with deleteLater, without running the event
    // loop; until then they still count among the windows.
    static void Purger() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(FenetrePrincipale, StartsWithOnlyTheFreeCommands)
{
    EXPECT_TRUE(mdi->Fenetres().isEmpty());
    EXPECT_TRUE(mdi->Action(QStringLiteral("ComFichierOuvrir"))->isEnabled());
    EXPECT_TRUE(mdi->Action(QStringLiteral("ComFichierNouveauVierge"))->isEnabled());
    EXPECT_FALSE(mdi->Action(QStringLiteral("ComFichierSauver"))->isEnabled());
    EXPECT_FALSE(mdi->Action(QStringLiteral("MAnnuler"))->isEnabled());
    EXPECT_FALSE(mdi->Action(QStringLiteral("dxBB200"))->isEnabled());
    // The first recent-file entry stays hidden while the recent list is empty.
    EXPECT_FALSE(mdi->MenuF[0]->isVisible());
}

TEST_F(FenetrePrincipale, BlankNewEnablesTheDocumentCommandsAndTheLastCloseDisablesThem)
{
    mdi->Action(QStringLiteral("ComFichierNouveauVierge"))->trigger();
    mdi->Action(QStringLiteral("ComFichierNouveauVierge"))->trigger();
    // The second blank document is numbered after the first and becomes the active window.
    ASSERT_EQ(mdi->Fenetres().size(), 2);
    EXPECT_EQ(mdi->Fenetres()[0]->Doc().Sch->FileName, QStringLiteral("Schéma 0"));
    EXPECT_EQ(mdi->Fenetres()[1]->Doc().Sch->FileName, QStringLiteral("Schéma 1"));
    EXPECT_EQ(mdi->FenetreActive(), mdi->Fenetres()[1]);
    EXPECT_TRUE(mdi->Action(QStringLiteral("dxBB200"))->isEnabled());
    EXPECT_TRUE(mdi->Action(QStringLiteral("ComFichierFermer"))->isEnabled());
    EXPECT_FALSE(mdi->AccueilActif);
    EXPECT_TRUE(mdi->windowTitle().startsWith(QStringLiteral("Qorvela")));
    // Blank documents are unchanged, so closing them all asks nothing.
    mdi->Action(QStringLiteral("ComFichierFermerTous"))->trigger();
    Purger();
    EXPECT_TRUE(mdi->Fenetres().isEmpty());
    EXPECT_FALSE(mdi->Action(QStringLiteral("dxBB200"))->isEnabled());
    EXPECT_FALSE(mdi->Action(QStringLiteral("ComFichierFermer"))->isEnabled());
    EXPECT_TRUE(mdi->Action(QStringLiteral("ComFichierOuvrir"))->isEnabled());
}

// The keys go to the document window as the user types them: Ctrl+W is the
// program's "Copier Tout", while the frame still closes on Ctrl+F4.
TEST_F(FenetrePrincipale, TheDocumentFrameLeavesCtrlWToTheProgram)
{
    // One case per key: the number of times Copier Tout fires and whether the document's frame
    // closes.
    struct Cas {
        const char* nom;
        Qt::Key touche;
        int copies;
        bool fermee;
    };
    const Cas cas[] = {
        {"Ctrl+W", Qt::Key_W, 1, false},
        {"Ctrl+F4", Qt::Key_F4, 0, true},
    };
    mdi->activateWindow();
    // Key clicks go to the focus widget, which only exists once the main window is really active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        mdi->Action(QStringLiteral("ComFichierNouveauVierge"))->trigger();
        ASSERT_EQ(mdi->Fenetres().size(), 1);
        TChild* child = Enfant(mdi->FenetreActive());
        ASSERT_NE(child, nullptr);
        QSignalSpy copies(mdi->Action(QStringLiteral("ComCopierTout")), &QAction::triggered);
        // The window's focus widget gets the key as a user's press would; the child is the
        // fallback when nothing has focus.
        QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : child;
        QTest::keyClick(cible, c.touche, Qt::ControlModifier);
        Purger();
        EXPECT_EQ(copies.count(), c.copies);
        EXPECT_EQ(mdi->Fenetres().isEmpty(), c.fermee);
        // Cleared so the closing below asks nothing whatever the key did to the document.
        for (TChild* f : Enfants(mdi->Fenetres()))
            f->Doc().Dirty = false;
        mdi->Action(QStringLiteral("ComFichierFermerTous"))->trigger();
        Purger();
    }
}

TEST_F(FenetrePrincipale, OpenByExtension)
{
    struct Cas {
        const char* source;
        const char* nom;
        int fenetres;
        TTypeDuFichier type;
        bool recent;
        bool inconnu;
    };
    // The extension decides the type, whatever its letter case: .qm5 and .bak open as templates
    // and stay out of the recent list, and .txt opens nothing and is reported as an unknown
    // format.
    const Cas cas[] = {
        {"documents/minimal.qv5", "a.qv5", 1, tfSchema, true, false},
        {"documents/minimal.qv5", "B.QV5", 1, tfSchema, true, false},
        {"documents/modele.qm5", "m.qm5", 1, tfModele, false, false},
        {"documents/minimal.qv5", "c.bak", 1, tfModele, false, false},
        {"documents/minimal.qv5", "d.txt", 0, tfSchema, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Resets the recent list too, so entry 1 reflects this case's file only; the list is
        // indexed from 1.
        InitOption(OptionCAO);
        OptionCAO.AfficherApercuMDI = false;
        sink.messages.clear();
        const QString chemin = Copie(QString::fromUtf8(c.source), QString::fromUtf8(c.nom));
        mdi->OuvrirFichiers({chemin});
        ASSERT_EQ(mdi->Fenetres().size(), c.fenetres);
        if (c.fenetres) {
            EXPECT_EQ(mdi->Fenetres()[0]->Doc().TypeDuFichier, c.type);
            EXPECT_EQ(mdi->Fenetres()[0]->Doc().Sch->FileName, chemin);
        }
        EXPECT_EQ(OptionCAO.ListeDernierFichier[1] == chemin, c.recent);
        const bool inconnu = !sink.messages.isEmpty()
                             && sink.messages.last().texte == QStringLiteral("Format de fichier inconnu");
        EXPECT_EQ(inconnu, c.inconnu);
        // Each document sits in a subwindow frame; closing that frame closes the document.
        for (TChild* f : Enfants(mdi->Fenetres()))
            f->parentWidget()->close();
        Purger();
    }
}

TEST_F(FenetrePrincipale, ANameTypedWithoutItsExtensionInTheOpenDialogOpensTheSchematic)
{
    const QString chemin = Copie(QStringLiteral("documents/minimal.qv5"), QStringLiteral("plan.qv5"));
    bool refuse = false;
    // Types the bare name into the dialog's name field and presses Open, as a user would.
    QuandModale([&refuse](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        auto* nom = dlg ? dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        auto* boutons = dlg ? dlg->findChild<QDialogButtonBox*>() : nullptr;
        if (!nom || !boutons) {
            ADD_FAILURE() << "not the open dialog";
            w->close();
            return;
        }
        QTest::keyClicks(nom, QStringLiteral("plan"));
        // An open completion popup would take the mouse click meant for the Open button.
        if (nom->completer() && nom->completer()->popup()->isVisible())
            nom->completer()->popup()->hide();
        // Forces the field to exactly the bare name, whatever the completer may have inserted
        // while typing.
        nom->setText(QStringLiteral("plan"));
        QTest::mouseClick(boutons->button(QDialogButtonBox::Open), Qt::LeftButton);
        // A name the dialog finds no file for leaves it open: the user would be stuck there.
        if (dlg->isVisible()) {
            refuse = true;
            dlg->reject();
        }
    });
    // Opens the dialog in the temporary folder, which holds only plan.qv5.
    mdi->MenuFichierOuvrir(dir.Dossier());
    EXPECT_FALSE(refuse);
    ASSERT_EQ(mdi->Fenetres().size(), 1);
    // Compared as QFileInfo so two spellings of the same file's path still match.
    EXPECT_EQ(QFileInfo(mdi->Fenetres()[0]->Doc().Sch->FileName), QFileInfo(chemin));
}

TEST_F(FenetrePrincipale, AnOpenDocumentIsOpenedAgainOnlyWhenTheUserSaysSo)
{
    const QString chemin = Copie(QStringLiteral("documents/minimal.qv5"), QStringLiteral("a.qv5"));
    // The first opening asks nothing, since no window holds the file yet.
    mdi->OuvrirFichiers({chemin});
    // Declined, then accepted.
    sink.Repondre(mrNo);
    mdi->OuvrirFichiers({chemin});
    EXPECT_EQ(mdi->Fenetres().size(), 1);
    sink.Repondre(mrYes);
    mdi->OuvrirFichiers({chemin});
    EXPECT_EQ(mdi->Fenetres().size(), 2);
}

TEST_F(FenetrePrincipale, ClosingThreeChangedDocumentsStopsAtTheFirstCancel)
{
    // Numbered Schéma 0 to Schéma 2, in the window list's order.
    for (int i = 0; i < 3; ++i)
        mdi->MenuFichierNouveauVierge();
    const QList<TChild*> f = Enfants(mdi->Fenetres());
    ASSERT_EQ(f.size(), 3);
    for (TChild* c : f)
        c->FichierSale();
    // The third is asked first and discarded, the second cancels the close.
    sink.Repondre(mrNo);
    sink.Repondre(mrCancel);
    // close() returns false because the close was cancelled; the first window is never asked
    // about.
    EXPECT_FALSE(mdi->close());
    Purger();
    // Exactly two questions: the one answered No and the one that cancelled, which stops the run.
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("Schéma 2")));
    EXPECT_TRUE(sink.messages[1].texte.contains(QStringLiteral("Schéma 1")));
    EXPECT_EQ(Enfants(mdi->Fenetres()), (QList<TChild*>{f[0], f[1]}));
    EXPECT_TRUE(mdi->isVisible());
}

TEST_F(FenetrePrincipale, RecentFiles)
{
    // Recent entries are kept in slots 1 to 3, newest first; after c, b, a the list reads a, b, c.
    const QString a = QStringLiteral("/d/a.qv5"), b = QStringLiteral("/d/b.qv5"), c = QStringLiteral("/d/c.qv5");
    mdi->AjouterDernierFichier(c);
    mdi->AjouterDernierFichier(b);
    mdi->AjouterDernierFichier(a);
    // The second moves to the head, the former head takes its place.
    mdi->AjouterDernierFichier(b);
    EXPECT_EQ(OptionCAO.ListeDernierFichier[1], b);
    EXPECT_EQ(OptionCAO.ListeDernierFichier[2], a);
    EXPECT_EQ(OptionCAO.ListeDernierFichier[3], c);
    // Another letter case: moved to the head in the new case, not doubled.
    mdi->AjouterDernierFichier(QStringLiteral("/D/C.QV5"));
    EXPECT_EQ(OptionCAO.ListeDernierFichier[1], QStringLiteral("/D/C.QV5"));
    EXPECT_EQ(OptionCAO.ListeDernierFichier[2], a);
    EXPECT_EQ(OptionCAO.ListeDernierFichier[3], b);
    // A fourth file drops the third.
    mdi->AjouterDernierFichier(QStringLiteral("/d/e.qv5"));
    EXPECT_EQ(OptionCAO.ListeDernierFichier[1], QStringLiteral("/d/e.qv5"));
    EXPECT_EQ(OptionCAO.ListeDernierFichier[2], QStringLiteral("/D/C.QV5"));
    EXPECT_EQ(OptionCAO.ListeDernierFichier[3], a);
    // A long path is kept whole and shown shortened.
    const QString long_ = QStringLiteral("/") + QString(60, QLatin1Char('x')) + QStringLiteral("/")
                          + QString(60, QLatin1Char('y')) + QStringLiteral("/") + QString(40, QLatin1Char('z'))
                          + QStringLiteral("/plan.qv5");
    mdi->AjouterDernierFichier(long_);
    EXPECT_EQ(OptionCAO.ListeDernierFichier[1], long_);
    EXPECT_TRUE(mdi->MenuF[0]->isVisible());
    EXPECT_LT(mdi->MenuF[0]->text().size(), 100);
    EXPECT_TRUE(mdi->MenuF[0]->text().contains(QStringLiteral("...")));
    EXPECT_EQ(mdi->MenuF[0]->toolTip(), long_);
    // The same for the folders.
    mdi->AjouterDernierDossier(QStringLiteral("/d/"));
    mdi->AjouterDernierDossier(QStringLiteral("/e/"));
    // /D/ matches /d/ without regard to case, so the list holds two folders and slot 3 stays
    // empty.
    mdi->AjouterDernierDossier(QStringLiteral("/D/"));
    EXPECT_EQ(OptionCAO.ListeDernierDossier[1], QStringLiteral("/D/"));
    EXPECT_EQ(OptionCAO.ListeDernierDossier[2], QStringLiteral("/e/"));
    EXPECT_TRUE(OptionCAO.ListeDernierDossier[3].isEmpty());
}

// A document deep in folders, its path far over 150 characters: opened
// once, it opens again from the File menu's entry and from its line on the
// start page, which shows it shortened within the page and whole in its tip.
TEST_F(FenetrePrincipale, ARecentFileOfALongPathOpensAgain)
{
    QString dossier = dir.Dossier();
    // Four levels of 51 characters each add 204 characters to the temporary folder's path.
    for (const char c : {'a', 'b', 'c', 'd'})
        dossier += QLatin1Char('/') + QString(50, QLatin1Char(c));
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QString chemin = dossier + QStringLiteral("/plan.qv5");
    ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/minimal.qv5")), chemin));
    ASSERT_GT(chemin.size(), 200);
    // Opening puts the file in recent slot 1 and its folder, with a trailing slash, in the folder
    // list.
    mdi->OuvrirFichiers({chemin});
    ASSERT_EQ(mdi->Fenetres().size(), 1);
    EXPECT_EQ(OptionCAO.ListeDernierFichier[1], chemin);
    EXPECT_EQ(OptionCAO.ListeDernierDossier[1], dossier + QStringLiteral("/"));

    struct Cas {
        const char* nom;
        std::function<void()> ouvrir;
    };
    TPageAccueil* page = mdi->Accueil();
    // Two ways to reopen the same recent entry; each runs with every window closed.
    const Cas cas[] = {
        {"File menu", [&] { mdi->MenuF[0]->trigger(); }},
        {"start page",
         [&] {
             // Clicks the centre of the text area that ZoneContenu returns for the label, so the
             // click lands on the path itself.
             QTest::mouseClick(page->LabelF[0], Qt::LeftButton, Qt::NoModifier, ZoneContenu(page->LabelF[0]).center());
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        mdi->Action(QStringLiteral("ComFichierFermerTous"))->trigger();
        Purger();
        ASSERT_TRUE(mdi->Fenetres().isEmpty());
        sink.messages.clear();
        c.ouvrir();
        // Any message here would be an error about the path; the first one is printed to explain
        // the failure.
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.value(0).texte.toStdString();
        ASSERT_EQ(mdi->Fenetres().size(), 1);
        EXPECT_EQ(mdi->Fenetres()[0]->Doc().Sch->FileName, chemin);
    }
    EXPECT_EQ(page->LabelF[0]->toolTip(), chemin);
    auto* ligne = qobject_cast<TLabelAbrege*>(page->LabelF[0]);
    ASSERT_NE(ligne, nullptr);
    // The shown text keeps the file's name at its end and fits the label's content width in
    // pixels.
    EXPECT_TRUE(ligne->TexteAffiche().endsWith(QStringLiteral("plan.qv5")));
    EXPECT_LE(ligne->fontMetrics().horizontalAdvance(ligne->TexteAffiche()), ligne->contentsRect().width());
    // The folder line's tip holds the whole folder path with its trailing slash.
    EXPECT_EQ(page->LabelD[0]->toolTip(), dossier + QStringLiteral("/"));
}

// The start page's paths run across the whole frame: one that the frame has
// the room for shows whole, however far past the previews it reaches; it is
// shortened in its middle only once the frame is narrower than it, and whole
// again when the frame widens.
TEST_F(FenetrePrincipale, AStartPagePathIsShortenedOnlyWhenTheFrameLacksTheRoom)
{
    // Spaces and accented letters in the path make its pixel width depend on real text
    // measurement.
    const QString dossier = dir.Chemin(QStringLiteral("Projets de l'atelier électronique/"
                                                      "alimentations à découpage et régulateurs linéaires"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QString chemin = dossier + QStringLiteral("/carte alimentation principale.qv5");
    ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/minimal.qv5")), chemin));
    mdi->OuvrirFichiers({chemin});
    ASSERT_EQ(mdi->Fenetres().size(), 1);
    mdi->Action(QStringLiteral("ComFichierFermerTous"))->trigger();
    Purger();
    TPageAccueil* page = mdi->Accueil();
    auto* ligne = qobject_cast<TLabelAbrege*>(page->LabelF[0]);
    ASSERT_NE(ligne, nullptr);
    // The whole path's width in the label's own font, which is the reference for the frame widths
    // below.
    const int entier = ligne->fontMetrics().horizontalAdvance(chemin);
    // Wider than the three previews, which once bounded the line.
    ASSERT_GT(entier, 3 * 200 + 2 * 24);
    struct Cas {
        int largeur;
        bool entiere;
    };
    const QWidget* cadre = page->parentWidget();
    // Wide, then 100 pixels too narrow, then wide again, so the label must lengthen back to the
    // whole path after shortening.
    for (const Cas c : {Cas{entier + 300, true}, Cas{entier - 100, false}, Cas{entier + 300, true}}) {
        SCOPED_TRACE(c.largeur);
        mdi->resize(c.largeur, 700);
        // Lets the resize and the layout requests it posts run before anything is measured.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        // The page never gets narrower than its minimum size hint, and otherwise fills the frame.
        EXPECT_EQ(page->width(), std::max(cadre->width(), page->minimumSizeHint().width()));
        // text() always keeps the whole path; only TexteAffiche is shortened.
        EXPECT_EQ(ligne->text(), chemin);
        const QString affiche = ligne->TexteAffiche();
        EXPECT_EQ(affiche == chemin, c.entiere) << affiche.toStdString();
        EXPECT_TRUE(affiche.endsWith(QStringLiteral("principale.qv5"))) << affiche.toStdString();
        // What shows lies within the label, and the label within the frame.
        EXPECT_LE(ligne->fontMetrics().horizontalAdvance(affiche), ligne->contentsRect().width());
        EXPECT_LE(ligne->mapTo(page, QPoint(ligne->width(), 0)).x(), cadre->width());
    }
}

// A window's entry in the Window menu: a long path shortened in its middle,
// the file's name kept, the whole path in the status bar as the mouse
// passes over it, and the entry still brings its window forward.
TEST_F(FenetrePrincipale, TheWindowMenuShortensALongPathAndShowsItWholeInTheStatusBar)
{
    QString dossier = dir.Dossier();
    for (const char c : {'a', 'b', 'c', 'd'})
        dossier += QLatin1Char('/') + QString(50, QLatin1Char(c));
    ASSERT_TRUE(QDir().mkpath(dossier));
    // The ampersand in the name checks that the menu entry escapes it as && instead of treating it
    // as a shortcut mark.
    const QString chemin = dossier + QStringLiteral("/plan & schéma.qv5");
    ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/minimal.qv5")), chemin));
    mdi->OuvrirFichiers({chemin});
    mdi->Action(QStringLiteral("ComFichierNouveauVierge"))->trigger();
    ASSERT_EQ(mdi->Fenetres().size(), 2);
    QAction* titreMenu = nullptr;
    // The Window menu is found by its title, with its own shortcut mark included.
    for (QAction* a : mdi->menuBar()->actions())
        if (a->menu() && a->text() == QStringLiteral("Fe&nêtre"))
            titreMenu = a;
    ASSERT_NE(titreMenu, nullptr);
    QMenu* menu = titreMenu->menu();
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    // Opening the menu from the menu bar lays it out at its real screen geometry, which the width
    // checks need.
    QTest::mouseClick(mdi->menuBar(), Qt::LeftButton, {}, mdi->menuBar()->actionGeometry(titreMenu).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* entree = nullptr;
    for (QAction* a : menu->actions())
        if (a->property("fenetre").isValid() && a->statusTip() == chemin)
            entree = a;
    ASSERT_NE(entree, nullptr);
    // Undoes the menu's && escape so the text reads as the user sees it.
    const QString texte = QString(entree->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
    EXPECT_TRUE(texte.contains(QChar(0x2026))) << texte.toStdString();
    EXPECT_TRUE(texte.endsWith(QStringLiteral("plan & schéma.qv5"))) << texte.toStdString();
    // The entry is limited to a third of the screen's width, or 200 pixels if that is more; a
    // 1920-pixel screen allows 640.
    const int tiers = menu->screen()->availableGeometry().width() / 3;
    EXPECT_LE(menu->fontMetrics().horizontalAdvance(texte), std::max(200, tiers));
    // The menu as a whole may take 200 pixels past the entry's text.
    EXPECT_LE(menu->width(), std::max(200, tiers) + 200);
    EXPECT_EQ(entree->toolTip(), chemin);
    // The mouse over the entry: its whole path in the status bar.
    QTest::mouseMove(menu, menu->actionGeometry(entree).center());
    // The status tip arrives through hover events, so the check waits for it instead of reading it
    // at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mdi->statusBar()->currentMessage() == chemin; }))
        << mdi->statusBar()->currentMessage().toStdString();
    // Clicking the entry makes its window the active one again.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entree).center());
    EXPECT_EQ(mdi->FenetreActive()->Doc().Sch->FileName, chemin);
}

TEST_F(FenetrePrincipale, OpeningAddsTheRecentFileAndFolder)
{
    const QString chemin = Copie(QStringLiteral("documents/minimal.qv5"), QStringLiteral("a.qv5"));
    mdi->OuvrirFichiers({chemin});
    EXPECT_EQ(OptionCAO.ListeDernierFichier[1], chemin);
    EXPECT_EQ(OptionCAO.ListeDernierDossier[1], dir.Dossier() + QStringLiteral("/"));
    EXPECT_TRUE(mdi->MenuF[0]->isVisible());
}

// A sink whose question re-enters the autosave tick, as a timer would while
// the box is on screen.
class SinkReentrant final : public MessageSink {
public:
    TMDI* mdi = nullptr;
    int questions = 0;
    // A default member initializer runs before the constructor body, so the sink in place before
    // this one is saved ahead of InstallerMessageSink replacing it.
    MessageSink* precedent = MessageSinkActuel();
    SinkReentrant() { InstallerMessageSink(this); }
    // Puts the earlier sink back, so the fixture's recording sink again receives later messages.
    ~SinkReentrant() override { InstallerMessageSink(precedent); }
    int AfficherMessage(const QString&, TTypeMessage, TBoutonsMessage, int) override
    {
        ++questions;
        mdi->Timer2Timer();
        mdi->Timer2Timer();
        return mrNo;
    }
    // Any check-box question is answered No without being counted.
    int AfficherMessageCB_YesNo(const QString&, const QString&, bool&) override { return mrNo; }
    bool AfficherMessageCB_OK(const QString&, int, int& r, int, TTypeMessage) override
    {
        // Sets the answer to OK and returns false, and nothing is counted.
        r = mrOk;
        return false;
    }
};

TEST_F(FenetrePrincipale, AutosaveNeverStacksQuestions)
{
    const QString chemin = Copie(QStringLiteral("documents/minimal.qv5"), QStringLiteral("a.qv5"));
    mdi->OuvrirFichiers({chemin});
    TChild* c = Enfant(mdi->FenetreActive());
    ASSERT_NE(c, nullptr);
    SinkReentrant s;
    s.mdi = mdi.get();
    // With this option on, autosave asks before saving.
    OptionCAO.Bak.SAuto = true;
    // Unchanged: no question.
    mdi->Timer2Timer();
    EXPECT_EQ(s.questions, 0);
    c->FichierSale();
    mdi->Timer2Timer();
    // The two nested ticks must add no second question while the first is open.
    EXPECT_EQ(s.questions, 1);
    // The No answer leaves the document unsaved.
    EXPECT_TRUE(c->Doc().Dirty);
    // The flag that marks a tick in progress is clear once the outer tick returns.
    EXPECT_FALSE(mdi->FenetreTimer2Active);
}

TEST_F(FenetrePrincipale, AutosaveWithoutQuestionSavesEveryTickButNeverANewDocument)
{
    const QString chemin = Copie(QStringLiteral("documents/minimal.qv5"), QStringLiteral("a.qv5"));
    mdi->OuvrirFichiers({chemin});
    OptionCAO.Bak.SAuto = false;
    // The file is removed so that its reappearance proves the tick saved it.
    QFile::remove(chemin);
    mdi->Timer2Timer();
    EXPECT_TRUE(QFile::exists(chemin));
    // A document never saved would ask for a name at every tick.
    mdi->MenuFichierNouveauVierge();
    sink.messages.clear();
    mdi->Timer2Timer();
    EXPECT_TRUE(sink.messages.isEmpty());
    // The blank document still has no file, and no Save As dialog or question came.
    EXPECT_TRUE(mdi->FenetreActive()->Doc().NewFile);
}

TEST_F(FenetrePrincipale, AutosaveLeavesAFileReadCutShortAsItIs)
{
    QString chemin = Copie(QStringLiteral("documents/complet.qv5"), QStringLiteral("coupe.qv5"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray octets = f.readAll();
    f.close();
    // Cut right after the first sheet block's end: every section after it is lost.
    const qsizetype fin = octets.indexOf("#FIN");
    ASSERT_GT(fin, 0);
    // indexOf returns the newline's position; the +1 keeps the newline itself in the cut file.
    octets.truncate(octets.indexOf('\n', fin) + 1);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
    f.close();
    mdi->OuvrirFichiers({chemin});
    TChild* c = Enfant(mdi->FenetreActive());
    ASSERT_NE(c, nullptr);
    // A non-empty OriginalIncomplet shows the reader noticed the cut.
    ASSERT_FALSE(c->Doc().Sch->OriginalIncomplet.isEmpty());
    c->FichierSale();
    sink.messages.clear();
    // Both the asking and the silent autosave modes are tried on the same changed document.
    for (const bool question : {true, false}) {
        OptionCAO.Bak.SAuto = question;
        mdi->Timer2Timer();
    }
    EXPECT_TRUE(sink.messages.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file on disk still holds exactly the cut bytes.
    EXPECT_EQ(f.readAll(), octets);
}

TEST_F(FenetrePrincipale, StatusBarErrorClearsAndToolButtonsFollowTheWindow)
{
    mdi->AfficherErreurEtat(QStringLiteral("Refus"));
    EXPECT_EQ(mdi->Pan3->text(), QStringLiteral("Refus"));
    // The timer that clears the error is started along with it.
    EXPECT_TRUE(mdi->Timer1->isActive());
    mdi->AfficherAideSouris(QString(), QStringLiteral("d"), QStringLiteral("e"), QString());
    EXPECT_EQ(mdi->Pan3->text(), QStringLiteral(" \\ BD: d \\ ESC: e"));
    mdi->AfficherAideSouris(QString(), QString(), QString(), QStringLiteral("Ctrl"));
    EXPECT_EQ(mdi->Pan3->text(), QStringLiteral(" \\ Ctrl"));
    mdi->MenuFichierNouveauVierge();
    TChild* c = Enfant(mdi->FenetreActive());
    ASSERT_NE(c, nullptr);
    // Tool buttons are checkable: pressing one starts its tool in the active window and records
    // the button's tag.
    mdi->Action(QStringLiteral("dxBB205"))->trigger();
    EXPECT_EQ(c->Mode, mMain);
    EXPECT_EQ(c->MDIState.Tag, 205);
    EXPECT_TRUE(mdi->Action(QStringLiteral("dxBB205"))->isChecked());
    // Pressed again: the button comes up and its tool ends; the window
    // ending the tool raises it too.
    mdi->Action(QStringLiteral("dxBB205"))->trigger();
    EXPECT_EQ(c->Mode, mNul);
    EXPECT_FALSE(mdi->Action(QStringLiteral("dxBB205"))->isChecked());
    mdi->Action(QStringLiteral("dxBB205"))->trigger();
    EXPECT_EQ(c->Mode, mMain);
    EXPECT_TRUE(mdi->Action(QStringLiteral("dxBB205"))->isChecked());
    // Ending the tool from the window's side also unchecks the button.
    ASSERT_TRUE(c->TerminerMode(true));
    EXPECT_FALSE(mdi->Action(QStringLiteral("dxBB205"))->isChecked());
    // An action button stores its tag too.
    mdi->Action(QStringLiteral("dxBB200"))->trigger();
    EXPECT_EQ(c->MDIState.Tag, 200);
}

TEST_F(FenetrePrincipale, UndoCommandFollowsTheDocument)
{
    mdi->MenuFichierNouveauVierge();
    TChild* c = Enfant(mdi->FenetreActive());
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(mdi->Action(QStringLiteral("MAnnuler"))->isEnabled());
    {
        // The returned step records an undoable change named Essai; Valider commits it, and the
        // step is released at the end of the block.
        auto etape = c->Sauver(QStringLiteral("Essai"));
        etape->Valider();
    }
    EXPECT_TRUE(mdi->Action(QStringLiteral("MAnnuler"))->isEnabled());
    // The undo command's text carries the committed step's name.
    EXPECT_TRUE(mdi->Action(QStringLiteral("MAnnuler"))->text().contains(QStringLiteral("Essai")));
    EXPECT_TRUE(mdi->Action(QStringLiteral("ComFichierSauver"))->isEnabled());
    mdi->Action(QStringLiteral("MAnnuler"))->trigger();
    // Undoing the only step leaves nothing more to undo.
    EXPECT_FALSE(mdi->Action(QStringLiteral("MAnnuler"))->isEnabled());
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, StartPageListsAndEmptyFrameClicks)
{
    // The file is put in the recent lists directly, without being opened first.
    const QString chemin = Copie(QStringLiteral("documents/minimal.qv5"), QStringLiteral("a.qv5"));
    mdi->AjouterDernierFichier(chemin);
    mdi->AjouterDernierDossier(dir.Dossier() + QStringLiteral("/"));
    TPageAccueil* page = mdi->Accueil();
    EXPECT_EQ(page->LabelF[0]->text(), chemin);
    EXPECT_FALSE(page->LabelF[0]->isHidden());
    // Only as many lines as there are recent entries are shown.
    EXPECT_TRUE(page->LabelF[1]->isHidden());
    EXPECT_EQ(page->LabelD[0]->text(), dir.Dossier() + QStringLiteral("/"));
    // Without previews no picture shows.
    EXPECT_TRUE(page->ImAF[0]->isHidden());
    // A right click on the empty frame makes a blank document.
    QWidget* cadre = mdi->Zone()->viewport();
    // Five pixels in from the bottom-right corner of the empty frame, where no document frame
    // lies.
    const QPoint vide(cadre->width() - 5, cadre->height() - 5);
    QTest::mouseClick(cadre, Qt::RightButton, Qt::NoModifier, vide);
    ASSERT_EQ(mdi->Fenetres().size(), 1);
    EXPECT_EQ(mdi->Fenetres()[0]->Doc().Sch->FileName, QStringLiteral("Schéma 0"));
    // The document's widget sits inside its subwindow frame; closing that frame closes it.
    mdi->Fenetres()[0]->Widget()->parentWidget()->close();
    Purger();
    // Once a command opened a document, the left click no longer reopens the last file.
    QTest::mouseClick(cadre, Qt::LeftButton, Qt::NoModifier, vide);
    EXPECT_TRUE(mdi->Fenetres().isEmpty());
    // While the caption invites it, it does, once.
    mdi->AccueilActif = true;
    QTest::mouseClick(cadre, Qt::LeftButton, Qt::NoModifier, vide);
    ASSERT_EQ(mdi->Fenetres().size(), 1);
    EXPECT_EQ(mdi->Fenetres()[0]->Doc().Sch->FileName, chemin);
    // The flag drops after use, so a second left click would open nothing.
    EXPECT_FALSE(mdi->AccueilActif);
    // A click on a recent file's name opens it (again, when the user says so).
    sink.Repondre(mrYes);
    QTest::mouseClick(page->LabelF[0], Qt::LeftButton, Qt::NoModifier, ZoneContenu(page->LabelF[0]).center());
    EXPECT_EQ(mdi->Fenetres().size(), 2);
}

// A recent file opens by a left click on its name or its picture alone. The
// rest of its line (which runs across the frame) is the empty frame, whose
// right click makes a blank document; the other buttons open nothing.
TEST_F(FenetrePrincipale, ARecentFileOpensOnlyByALeftClickOnItsNameOrPicture)
{
    const QString premier = Copie(QStringLiteral("documents/minimal.qv5"), QStringLiteral("premier.qv5"));
    const QString second = Copie(QStringLiteral("documents/minimal.qv5"), QStringLiteral("second.qv5"));
    const QString apercu = CheminImageApercu(second);
    TPageAccueil* page = mdi->Accueil();
    // What a click must cause: nothing, the second recent file opening, or a new blank document.
    enum Effet { Rien, OuvreLeFichier, NouveauVierge };
    // Where the click lands: on the label's content area, or beside it on the same line.
    enum Point { SurLEntree, ACote };
    const struct {
        const char* quoi;
        QLabel* ligne;
        Qt::MouseButton bouton;
        Point ou;
        Effet effet;
    } cas[] = {
        {"right click beside the path", page->LabelF[1], Qt::RightButton, ACote, NouveauVierge},
        {"middle click beside the path", page->LabelF[1], Qt::MiddleButton, ACote, Rien},
        {"left click beside the path", page->LabelF[1], Qt::LeftButton, ACote, Rien},
        {"right click on the path", page->LabelF[1], Qt::RightButton, SurLEntree, Rien},
        {"middle click on the path", page->LabelF[1], Qt::MiddleButton, SurLEntree, Rien},
        {"left click on the path", page->LabelF[1], Qt::LeftButton, SurLEntree, OuvreLeFichier},
        {"left click beside the name", page->LabelFa[1], Qt::LeftButton, ACote, Rien},
        {"right click on the name", page->LabelFa[1], Qt::RightButton, SurLEntree, Rien},
        {"left click on the name", page->LabelFa[1], Qt::LeftButton, SurLEntree, OuvreLeFichier},
        {"left click beside the picture", page->ImAF[1], Qt::LeftButton, ACote, Rien},
        {"right click on the picture", page->ImAF[1], Qt::RightButton, SurLEntree, Rien},
        {"left click on the picture", page->ImAF[1], Qt::LeftButton, SurLEntree, OuvreLeFichier},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        // The second recent file, with a square picture narrower than its place.
        mdi->AjouterDernierFichier(second);
        mdi->AjouterDernierFichier(premier);
        // An 8x8 preview is narrower than its place, so a spot beside the picture exists on its
        // line.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(image.save(apercu, "JPG"));
        // Rebuilds the page so the new list order and the preview show.
        page->Actualiser(true);
        // Keeps the empty-frame left click from opening the last file, so only the line's own
        // behaviour is measured.
        mdi->AccueilActif = false;
        ASSERT_TRUE(c.ligne->isVisible());
        const QRect entree = ZoneContenu(c.ligne);
        ASSERT_FALSE(entree.isEmpty());
        QPoint p = entree.center();
        if (c.ou == ACote) {
            // Three pixels short of the line's right edge; if the content area reaches that far,
            // two pixels from the left edge is used instead.
            p = QPoint(c.ligne->width() - 3, entree.center().y());
            if (entree.contains(p))
                p.setX(2);
            ASSERT_FALSE(entree.contains(p));
        }
        QTest::mouseClick(c.ligne, c.bouton, Qt::NoModifier, p);
        switch (c.effet) {
        case Rien: EXPECT_TRUE(mdi->Fenetres().isEmpty()); break;
        case OuvreLeFichier:
            ASSERT_EQ(mdi->Fenetres().size(), 1);
            EXPECT_EQ(mdi->Fenetres()[0]->Doc().Sch->FileName, second);
            break;
        case NouveauVierge:
            ASSERT_EQ(mdi->Fenetres().size(), 1);
            EXPECT_TRUE(mdi->Fenetres()[0]->Doc().NewFile);
            break;
        }
        // No message means no question about reopening a file already open, since every window was
        // closed beforehand.
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.value(0).texte.toStdString();
        mdi->Action(QStringLiteral("ComFichierFermerTous"))->trigger();
        Purger();
        ASSERT_TRUE(mdi->Fenetres().isEmpty());
    }
    QFile::remove(apercu);
}

// A recent folder's line acts by its path only; beside it is the empty frame.
TEST_F(FenetrePrincipale, ARecentFolderActsOnlyByAClickOnItsPath)
{
    mdi->AjouterDernierDossier(dir.Dossier() + QStringLiteral("/"));
    TPageAccueil* page = mdi->Accueil();
    std::vector<std::pair<int, bool>> clics;
    // Replaces the page's handler so clicks are recorded instead of acted on; n is the 1-based
    // line number, and the flag tells a plain left click from any other.
    page->CliquerDossier = [&](int n, bool gaucheSimple) { clics.emplace_back(n, gaucheSimple); };
    mdi->AccueilActif = false;
    QLabel* ligne = page->LabelD[0];
    ASSERT_TRUE(ligne->isVisible());
    const QRect chemin = ZoneContenu(ligne);
    // Three pixels from the line's right edge, past the end of the path's text.
    const QPoint aCote(ligne->width() - 3, chemin.center().y());
    ASSERT_FALSE(chemin.contains(aCote));
    for (const Qt::MouseButton b : {Qt::LeftButton, Qt::MiddleButton})
        QTest::mouseClick(ligne, b, Qt::NoModifier, aCote);
    EXPECT_TRUE(clics.empty());
    EXPECT_TRUE(mdi->Fenetres().isEmpty());
    QTest::mouseClick(ligne, Qt::MiddleButton, Qt::NoModifier, chemin.center());
    QTest::mouseClick(ligne, Qt::LeftButton, Qt::NoModifier, chemin.center());
    EXPECT_EQ(clics, (std::vector<std::pair<int, bool>>{{1, false}, {1, true}}));
}

// A press on a ruler is the ruler's alone: with either button it opens no
// document behind the window, which keeps the focus; the right button's menu
// still comes.
TEST_F(FenetrePrincipale, APressOnARulerStaysWithTheRuler)
{
    mdi->MenuFichierNouveauVierge();
    TChild* c = Enfant(mdi->FenetreActive());
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    if (c->RH->isHidden())
        mdi->Action(QStringLiteral("dxBB89"))->trigger();
    ASSERT_TRUE(c->RH->isVisible());
    mdi->activateWindow();
    c->setFocus();
    // The counter must stay put: a press that reached the frame behind the rulers would create a
    // document.
    const int compteur = mdi->CtrFichier;
    struct Cas {
        const char* regle;
        QWidget* widget;
        Qt::MouseButton bouton;
    };
    const Cas cas[] = {{"horizontale", c->RH, Qt::RightButton}, {"verticale", c->RV, Qt::RightButton},
                       {"horizontale", c->RH, Qt::LeftButton}, {"verticale", c->RV, Qt::LeftButton}};
    for (const Cas& k : cas) {
        const QPoint p(k.widget->width() / 2, k.widget->height() / 2);
        QTest::mouseClick(k.widget, k.bouton, Qt::NoModifier, p);
        EXPECT_EQ(mdi->Fenetres().size(), 1) << k.regle << " " << k.bouton;
        EXPECT_EQ(mdi->CtrFichier, compteur) << k.regle << " " << k.bouton;
        EXPECT_EQ(mdi->FenetreActive(), c) << k.regle << " " << k.bouton;
    }
    // The right press brings the ruler's menu, as the window system sends it.
    for (QWidget* regle : {static_cast<QWidget*>(c->RH), static_cast<QWidget*>(c->RV)}) {
        const QPoint p(regle->width() / 2, regle->height() / 2);
        QTest::mousePress(regle, Qt::RightButton, Qt::NoModifier, p);
        // QTest sends no context-menu event for a mouse press, so one is built and sent by hand
        // between the press and the release.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, p, regle->mapToGlobal(p));
        QApplication::sendEvent(regle, &menu);
        QTest::mouseRelease(regle, Qt::RightButton, Qt::NoModifier, p);
        EXPECT_TRUE(c->PpMenuRegle->isVisible());
        c->PpMenuRegle->hide();
        EXPECT_EQ(mdi->Fenetres().size(), 1);
    }
    // The empty frame beside the document still makes one.
    mdi->Zone()->activeSubWindow()->showNormal();
    mdi->Zone()->activeSubWindow()->setGeometry(0, 0, 300, 200);
    QWidget* cadre = mdi->Zone()->viewport();
    QTest::mouseClick(cadre, Qt::RightButton, Qt::NoModifier, QPoint(cadre->width() - 5, cadre->height() - 5));
    EXPECT_EQ(mdi->Fenetres().size(), 2);
}

} // namespace

namespace {

// The date under a recent file's preview is French whatever the session's
// language, as the program's files write dates: the day's name first, with a capital.
TEST_F(FenetrePrincipale, StartPageDatesReadInFrench)
{
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // An accented file name checks that the path is handled in UTF-8.
    const QString chemin = Copie(QStringLiteral("documents/minimal.qv5"), QStringLiteral("daté.qv5"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // A fixed modification time makes the caption under the preview predictable.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(9, 5)), QFileDevice::FileModificationTime));
    f.close();
    const QString apercu = CheminImageApercu(chemin);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(apercu, "JPG"));
    mdi->AjouterDernierFichier(chemin);
    TPageAccueil* page = mdi->Accueil();
    // The page is built while the preview exists; removing the picture afterwards changes nothing
    // already shown.
    page->Actualiser(true);
    QFile::remove(apercu);
    QLocale::setDefault(avant);
    EXPECT_FALSE(page->LabelFb[0]->isHidden());
    EXPECT_EQ(page->LabelFb[0]->text(), QStringLiteral("Dimanche 13 décembre 2026 - 09h05"));
}

// A FIFO at a recent file's picture in the cache holds nothing: the start
// page lists the file without its picture.
TEST_F(FenetrePrincipale, AStartPagePictureThatIsAFifoIsLeftOut)
{
    // Opening a FIFO for reading blocks until a writer appears; the guard is held for the whole
    // case in case the page tries.
    const ChienDeGarde garde("FenetrePrincipale.AStartPagePictureThatIsAFifoIsLeftOut");
    const QString chemin = Copie(QStringLiteral("documents/minimal.qv5"), QStringLiteral("tube.qv5"));
    const QString apercu = CheminImageApercu(chemin);
    // Creates the FIFO at the exact place where the page looks for this file's picture.
    ASSERT_EQ(::mkfifo(QFile::encodeName(apercu).constData(), 0600), 0);
    mdi->AjouterDernierFichier(chemin);
    TPageAccueil* page = mdi->Accueil();
    page->Actualiser(true);
    QFile::remove(apercu);
    EXPECT_TRUE(page->ImAF[0]->isHidden());
    // The file's line is still listed, only without its picture.
    EXPECT_FALSE(page->LabelF[0]->text().isEmpty());
}

// The start page's pictures are a cache: kept in the cache folder for the
// recent files only; those an earlier version left among the settings go.
TEST(PagesApercu, PicturesLiveInTheCacheAndStaleOnesGo)
{
    RecordingSink sink;
    InitOption(OptionCAO);
    OptionCAO.AfficherApercuMDI = true;
    TempDir dir;
    // The recent file needs no real content; only its picture's path is derived from it.
    const QString recent = dir.Chemin("recent.qv5");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString garde = CheminImageApercu(recent);
    // The picture of a file that is not in the recent list is stale and must be removed.
    const QString perime = CheminImageApercu(dir.Chemin("oublie.qv5"));
    // A picture left among the settings files, outside the cache folder, must also be removed.
    const QString ancien = DossierFichiersIni(2) + QString::fromUtf8("Qorvela_Aperçu_recent_0123abcd.jpg");
    ASSERT_TRUE(QDir().mkpath(DossierFichiersIni(2)));
    EXPECT_NE(QFileInfo(garde).path(), QFileInfo(ancien).path());
    for (const QString& f : {garde, perime, ancien})
        ASSERT_TRUE(image.save(f, "JPG")) << f.toStdString();
    {
        // The window exists only inside this block; the checks below run after it has been built,
        // given its recent file and destroyed.
        TMDI mdi(true);
        mdi.AjouterDernierFichier(recent);
    }
    EXPECT_TRUE(QFileInfo::exists(garde));
    EXPECT_FALSE(QFileInfo::exists(perime));
    EXPECT_FALSE(QFileInfo::exists(ancien));
    // There is no fixture here, so the global options are reset by hand for the cases that follow.
    InitOption(OptionCAO);
}

TEST_F(FenetrePrincipale, SheetButtonsAndPanelsChangeTheSheet)
{
    const QString chemin = Copie(QStringLiteral("documents/complet.qv5"), QStringLiteral("complet.qv5"));
    mdi->OuvrirFichiers({chemin});
    TChild* c = Enfant(mdi->FenetreActive());
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Doc().Sch->ListFo.Count(), 3);
    // Tool buttons are found by their object names in the main window.
    const auto bouton = [this](const char* nom) { return mdi->findChild<QToolButton*>(QString::fromLatin1(nom)); };
    // SB4 goes to the last of the three sheets, index 2, and the sheet panel shows that sheet's
    // visible text.
    QTest::mouseClick(bouton("SB4"), Qt::LeftButton);
    EXPECT_EQ(c->Doc().Sch->Dive.FActif, 2);
    EXPECT_EQ(mdi->Pan2->text(), c->Doc().Sch->TexteFolioVisible(0));
    // The next of the last is the first, the previous of the first the last.
    QTest::mouseClick(bouton("SB3"), Qt::LeftButton);
    EXPECT_EQ(c->Doc().Sch->Dive.FActif, 0);
    QTest::mouseClick(bouton("SB2"), Qt::LeftButton);
    EXPECT_EQ(c->Doc().Sch->Dive.FActif, 2);
    QTest::mouseClick(bouton("SB1"), Qt::LeftButton);
    EXPECT_EQ(c->Doc().Sch->Dive.FActif, 0);
    // The sheet panel: left the next sheet, any other button the previous one.
    QTest::mouseClick(mdi->Pan2, Qt::LeftButton);
    EXPECT_EQ(c->Doc().Sch->Dive.FActif, 1);
    QTest::mouseClick(mdi->Pan2, Qt::RightButton);
    EXPECT_EQ(c->Doc().Sch->Dive.FActif, 0);
    QTest::mouseClick(mdi->Pan2, Qt::MiddleButton);
    EXPECT_EQ(c->Doc().Sch->Dive.FActif, 2);
    // The position panels show or hide the rulers.
    const bool regle = c->RH->isVisible();
    QTest::mouseClick(mdi->Pan0, Qt::LeftButton);
    EXPECT_NE(c->RH->isVisible(), regle);
}

// The position panels turn red while the cursor is outside the sheet's
// frame; once every document is closed they are plain again.
TEST_F(FenetrePrincipale, PositionPanelsArePlainOnceTheDocumentsAreClosed)
{
    mdi->OuvrirFichiers({Copie(QStringLiteral("documents/complet.qv5"), QStringLiteral("complet.qv5"))});
    ASSERT_NE(Enfant(mdi->FenetreActive()), nullptr);
    // 2 turns the panels' text red; 3 turns their background to the alarm colour checked below.
    for (const int dehors : {2, 3}) {
        SCOPED_TRACE(dehors);
        mdi->AfficherPositionSouris(QStringLiteral("-12 mm"), dehors, QStringLiteral("300 mm"), dehors);
        ASSERT_TRUE(dehors == 2 ? mdi->Pan0->palette().color(QPalette::WindowText) == QColor(Qt::red)
                                : mdi->Pan0->palette().color(QPalette::Window) == QColor(0xE9, 0x59, 0x49));
        mdi->Action(QStringLiteral("ComFichierFermerTous"))->trigger();
        ASSERT_TRUE(mdi->Fenetres().isEmpty());
        // The closed windows go, and the panels are reset, once the event
        // loop deletes them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QLabel* p : {mdi->Pan0, mdi->Pan1}) {
            EXPECT_TRUE(p->text().isEmpty());
            EXPECT_EQ(p->palette().color(QPalette::WindowText), QColor(Qt::black)) << p->objectName().toStdString();
            EXPECT_NE(p->palette().color(QPalette::Window), QColor(0xE9, 0x59, 0x49)) << p->objectName().toStdString();
            EXPECT_FALSE(p->font().bold()) << p->objectName().toStdString();
        }
        // A fresh copy is opened so that the next value starts from an open document.
        mdi->OuvrirFichiers({Copie(QStringLiteral("documents/complet.qv5"), QStringLiteral("complet.qv5"))});
    }
}

// A sheet name or a message of 250 characters in the status bar: the sheet
// panel keeps its width, shortened with the whole name in its tip, the sheet
// buttons stay where they were, and the window asks for no more width.
TEST_F(FenetrePrincipale, LongSheetNamesAndMessagesLeaveTheStatusBarAsItWas)
{
    const QString chemin = Copie(QStringLiteral("documents/complet.qv5"), QStringLiteral("complet.qv5"));
    mdi->OuvrirFichiers({chemin});
    TChild* c = Enfant(mdi->FenetreActive());
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Doc().Sch->ListFo.Count(), 3);
    QApplication::processEvents();
    const auto bouton = [this](const char* nom) { return mdi->findChild<QToolButton*>(QString::fromLatin1(nom)); };
    // Geometries of the sheet panel and two sheet buttons, taken before the long texts arrive.
    const QList<QWidget*> temoins{mdi->Pan2, bouton("SB3"), bouton("SB4")};
    QList<QRect> avant;
    for (QWidget* w : temoins)
        avant << w->geometry();
    // The narrowest the window can be with short texts; it must not grow.
    const int moindre = mdi->minimumSizeHint().width();
    // Builds a name of exactly 250 characters from a repeated segment, cut at 250.
    QString nom = QStringLiteral("Feuille_");
    while (nom.size() < 250)
        nom += QStringLiteral("au_nom_tres_long_");
    nom.truncate(250);
    // The next sheet, wrapping round: from sheet 2 it is sheet 0.
    const int suivante = (c->Doc().Sch->Dive.FActif + 1) % 3;
    c->Doc().Sch->ListFo.Folio(suivante)->Nom = nom;
    QTest::mouseClick(bouton("SB3"), Qt::LeftButton);
    ASSERT_EQ(c->Doc().Sch->Dive.FActif, suivante);
    // A message containing the name twice pushes far past any panel's width.
    mdi->AfficherMessageEtat(dir.Chemin(nom + QLatin1Char('/') + nom));
    QApplication::processEvents();
    ASSERT_TRUE(mdi->Pan2->text().contains(nom));
    for (qsizetype i = 0; i < temoins.size(); ++i)
        EXPECT_EQ(temoins[i]->geometry(), avant[i]) << temoins[i]->objectName().toStdString();
    EXPECT_LE(mdi->minimumSizeHint().width(), moindre);
    auto* panneau = qobject_cast<TLabelAbrege*>(mdi->Pan2);
    ASSERT_NE(panneau, nullptr);
    EXPECT_TRUE(panneau->TexteAffiche().contains(QChar(0x2026)));
    const QPoint centre = panneau->rect().center();
    // Sends a tooltip event by hand to get the panel's tip, which must hold the whole name.
    QHelpEvent aide(QEvent::ToolTip, centre, panneau->mapToGlobal(centre));
    QApplication::sendEvent(panneau, &aide);
    EXPECT_TRUE(QToolTip::text().contains(nom)) << QToolTip::text().toStdString();
}

TEST_F(FenetrePrincipale, UnitZoomAndSnapEntries)
{
    mdi->MenuFichierNouveauVierge();
    TChild* c = Enfant(mdi->FenetreActive());
    ASSERT_NE(c, nullptr);
    QToolButton* unite = nullptr;
    // The unit button has no object name and is found by its caption.
    for (QToolButton* b : mdi->findChildren<QToolButton*>())
        if (b->text() == QStringLiteral("Unité"))
            unite = b;
    ASSERT_NE(unite, nullptr);
    EXPECT_EQ(c->Unité, uMm);
    // Each click moves to the next unit and wraps back to millimetres after the third.
    QTest::mouseClick(unite, Qt::LeftButton);
    EXPECT_EQ(c->Unité, uCm);
    QTest::mouseClick(unite, Qt::LeftButton);
    EXPECT_EQ(c->Unité, uRe);
    QTest::mouseClick(unite, Qt::LeftButton);
    EXPECT_EQ(c->Unité, uMm);
    // The zoom ticks its preset, or none.
    const auto coches = [this](const QString& titre) {
        QStringList r;
        for (QMenu* m : mdi->findChildren<QMenu*>())
            if (m->menuAction()->text().startsWith(titre))
                for (QAction* a : m->actions())
                    if (a->isChecked())
                        r << a->text();
        return r;
    };
    mdi->SetBtnZoom(8);
    EXPECT_EQ(coches(QStringLiteral("x ")), QStringList{QStringLiteral("x 8")});
    mdi->SetBtnZoom(1.25);
    // 1.25 is not one of the listed presets, so no entry is checked.
    EXPECT_TRUE(coches(QStringLiteral("x ")).isEmpty());
    // Snap index 3 is the fourth of the steps 4, 2, 1 and 0.5 mm.
    c->ChangerAccro(3, false);
    EXPECT_EQ(coches(QStringLiteral("Ac: 0.5 mm")), QStringList{QStringLiteral("0.5 mm")});
}

TEST_F(FenetrePrincipale, SaveAllAndVerticalTiling)
{
    QStringList chemins;
    for (const char* nom : {"a.qv5", "b.qv5", "c.qv5"}) {
        chemins << Copie(QStringLiteral("documents/minimal.qv5"), QString::fromLatin1(nom));
        mdi->OuvrirFichiers({chemins.last()});
    }
    ASSERT_EQ(mdi->Fenetres().size(), 3);
    for (TChild* c : Enfants(mdi->Fenetres()))
        c->FichierSale();
    for (const QString& f : chemins)
        QFile::remove(f);
    mdi->Action(QStringLiteral("ComFichierSauverTous"))->trigger();
    for (const QString& f : chemins)
        EXPECT_TRUE(QFile::exists(f)) << qPrintable(f);
    for (TChild* c : Enfants(mdi->Fenetres()))
        EXPECT_FALSE(c->Doc().Dirty);
    // Vertical tiling: three equal columns across the viewport; with a viewport 1000 pixels wide
    // the columns start at 0, 333 and 666 and are 333 wide.
    mdi->Action(QStringLiteral("MF4100"))->trigger();
    const QList<QMdiSubWindow*> l = mdi->Zone()->subWindowList();
    const int largeur = mdi->Zone()->viewport()->width() / 3;
    for (int i = 0; i < 3; ++i) {
        // The left edge is computed as width*i/3 in integer arithmetic, matching the placement.
        EXPECT_EQ(l[i]->geometry().left(), mdi->Zone()->viewport()->width() * i / 3);
        EXPECT_EQ(l[i]->geometry().width(), largeur);
        EXPECT_EQ(l[i]->geometry().top(), 0);
    }
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, AMissingRecentFolderOrFileIsReportedAndKept)
{
    const QString absent = dir.Dossier() + QStringLiteral("/absent");
    // A folder that does not exist is listed all the same.
    mdi->AjouterDernierDossier(absent);
    QLabel* ligne = mdi->Accueil()->LabelD[0];
    QTest::mouseClick(ligne, Qt::LeftButton, Qt::NoModifier, ZoneContenu(ligne).center());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("Ce dossier est introuvable")));
    const QString fichier = dir.Chemin(QStringLiteral("parti.qv5"));
    mdi->AjouterDernierFichier(fichier);
    // The missing file opens nothing, produces a second message and stays at the head of the list.
    mdi->MenuF[0]->trigger();
    EXPECT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(mdi->Fenetres().isEmpty());
    EXPECT_EQ(OptionCAO.ListeDernierFichier[1], fichier);
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, CursorsComeFromTheTableByName)
{
    // Our picture for every named cursor, 4 to 66, centred on its hot spot.
    for (int index = 4; index <= 66; ++index) {
        const QCursor c = mdi->Curseur(index);
        EXPECT_EQ(c.shape(), Qt::BitmapCursor) << index;
        EXPECT_EQ(c.hotSpot(), QPoint(15, 15)) << index;
        EXPECT_FALSE(c.pixmap().isNull()) << index;
    }
    // A cursor's name maps to its index in the table.
    EXPECT_EQ(IndexCurseur(QStringLiteral("DAT_U_TE")), 20);
    EXPECT_EQ(IndexCurseur(QStringLiteral("BEZIER_PTC")), 66);
    // The arrow and an index outside the table are the standard arrow.
    EXPECT_EQ(mdi->Curseur(-2).shape(), Qt::ArrowCursor);
    EXPECT_EQ(mdi->Curseur(67).shape(), Qt::ArrowCursor);
}

} // namespace

namespace {

// Open and Save As start in the documents folder of the settings, made when
// missing, whatever the current folder; Open then follows the last folder a
// file was opened from.
TEST_F(FenetrePrincipale, OpenAndSaveAsStartInTheSettingsDocumentsFolder)
{
    const QString courant = QDir::currentPath();
    const QString reglage = DossierCAO.QV_RepSch;
    // The current folder is moved elsewhere, so a dialog that started there would fail the check.
    ASSERT_TRUE(QDir::setCurrent(dir.Dossier()));
    DossierCAO.QV_RepSch = dir.Chemin(QStringLiteral("mes schémas/"));
    // absolutePath drops the trailing slash, so the expected folder is written without it.
    const QString attendu = dir.Chemin(QStringLiteral("mes schémas"));
    ASSERT_FALSE(QFileInfo::exists(attendu));
    // Registers a handler before triggering the command; the handler reads the folder the dialog
    // opened in, then rejects so no file is chosen.
    const auto dossierDuDialogue = [&](QAction* commande) {
        QString dossier;
        QuandModale([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            dossier = d->directory().absolutePath();
            d->reject();
        });
        commande->trigger();
        return dossier;
    };
    EXPECT_EQ(dossierDuDialogue(mdi->Action(QStringLiteral("ComFichierOuvrir"))), attendu);
    EXPECT_TRUE(QFileInfo(attendu).isDir());

    // Removed again so that Save As must create the folder itself too.
    QDir(attendu).removeRecursively();
    mdi->MenuFichierNouveauVierge();
    ASSERT_EQ(mdi->Fenetres().size(), 1);
    EXPECT_EQ(dossierDuDialogue(mdi->Action(QStringLiteral("ComFichierSauverSous"))), attendu);
    EXPECT_TRUE(QFileInfo(attendu).isDir());

    const QString ailleurs = dir.Chemin(QStringLiteral("ailleurs"));
    ASSERT_TRUE(QDir().mkdir(ailleurs));
    // Opening a file from another folder moves the Open dialog's start there.
    mdi->OuvrirFichiers({Copie(QStringLiteral("documents/minimal.qv5"), QStringLiteral("ailleurs/a.qv5"))});
    EXPECT_EQ(dossierDuDialogue(mdi->Action(QStringLiteral("ComFichierOuvrir"))), ailleurs);
    // The current folder and the setting are global, so both are restored.
    QDir::setCurrent(courant);
    DossierCAO.QV_RepSch = reglage;
}

// A document opened by Fichier > Ouvrir shows its objects, or its whole page
// when its sheet holds none: an empty sheet is no error.
TEST_F(FenetrePrincipale, OpeningShowsTheObjectsOrTheEmptyPageWithoutAnError)
{
    // The same sheet with one wire on it.
    const QString vide = Copie(QStringLiteral("documents/minimal.qv5"), QStringLiteral("vide.qv5"));
    const QString fil = Copie(QStringLiteral("documents/minimal.qv5"), QStringLiteral("fil.qv5"));
    {
        TSchema sch;
        sch.FileName = fil;
        sch.LireFichier();
        // One wire from 5000,5000 to 9000,5000 on the sheet; the block's end releases the schema
        // after it has been written.
        sch.ListF.Add(new TFilBus({5000, 5000}, {9000, 5000}, TTipeBusFil::fil, 0));
        sch.EcrireFichier();
    }
    struct Cas {
        QString chemin;
        const char* vue; // the view command the opening view equals
    };
    // Each file comes with the view command whose result must equal the view opening produced: the
    // whole sheet when it is empty, the objects when it holds the wire.
    for (const Cas& cas : {Cas{vide, "dxBB206"}, Cas{fil, "dxBB203"}}) {
        SCOPED_TRACE(cas.chemin.toStdString());
        const QString& chemin = cas.chemin;
        // Cleared so any Erreur in the panel comes from this opening.
        mdi->Pan3->clear();
        QuandModale([&chemin](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            // Points the dialog at the file and presses Open, as a user choosing it would.
            d->setDirectory(QFileInfo(chemin).absolutePath());
            d->selectFile(QFileInfo(chemin).fileName());
            auto* boutons = d->findChild<QDialogButtonBox*>();
            ASSERT_NE(boutons, nullptr);
            QTest::mouseClick(boutons->button(QDialogButtonBox::Open), Qt::LeftButton);
        });
        mdi->Action(QStringLiteral("ComFichierOuvrir"))->trigger();
        TChild* c = Enfant(mdi->FenetreActive());
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->Doc().Sch->FileName, chemin);
        EXPECT_FALSE(mdi->Pan3->text().contains(QStringLiteral("Erreur"))) << mdi->Pan3->text().toStdString();
        const double zoom = c->Zoom;
        const int h = c->PositionH, v = c->PositionV;
        // Running the view command again must leave zoom and scroll unchanged, which proves
        // opening had already applied it.
        mdi->Action(QString::fromLatin1(cas.vue))->trigger();
        EXPECT_FALSE(mdi->Pan3->text().contains(QStringLiteral("Erreur"))) << mdi->Pan3->text().toStdString();
        EXPECT_EQ(c->Zoom, zoom);
        EXPECT_EQ(c->PositionH, h);
        EXPECT_EQ(c->PositionV, v);
    }
}

// The Save As dialog lists the four types by their names; a document starts
// on the first, a template on the second.
TEST_F(FenetrePrincipale, SaveAsListsTheFourTypesByName)
{
    const QStringList types{QStringLiteral("Schéma Qorvela QV5 (*.qv5)"), QStringLiteral("Modèle Qorvela QM5 (*.qm5)"),
                            QStringLiteral("Schéma Qorvela ( Version 5.0 à 7.3 ) QV5 (*.qv5)"),
                            QStringLiteral("Modèle Qorvela ( Version 5.0 à 7.3 ) QM5 (*.qm5)")};
    struct Cas {
        const char* nom;
        int type;
    };
    for (const Cas& c : {Cas{"document", 0}, Cas{"modèle", 1}}) {
        // A blank document, or a template made through NouveauDocument, so that each starting
        // filter can be checked.
        if (c.type == 0)
            mdi->MenuFichierNouveauVierge();
        else
            mdi->NouveauDocument(4, QStringLiteral("Modèle 0"), QString(), false);
        QStringList lus;
        QString choisi;
        QuandModale([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            // The filter list and the selected filter are read, then the dialog is rejected so
            // nothing is saved.
            lus = d->nameFilters();
            choisi = d->selectedNameFilter();
            d->reject();
        });
        mdi->Action(QStringLiteral("ComFichierSauverSous"))->trigger();
        EXPECT_EQ(lus, types) << c.nom;
        EXPECT_EQ(choisi, types[c.type]) << c.nom;
    }
}

// The options' captions with an ampersand show it as it is written, never as
// a shortcut mark on the next letter.
TEST_F(FenetrePrincipale, OptionCaptionsShowTheirAmpersands)
{
    // Copies Qt's mnemonic rule: "Noir && Blanc" shows as "Noir & Blanc", while "Noir & Blanc"
    // would show as "Noir  Blanc" with the ampersand lost.
    const auto affiche = [](QString texte) {
        // What Qt draws: "&&" is an ampersand, a lone "&" marks the next letter.
        texte.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        texte.remove(QLatin1Char('&'));
        return texte.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    };
    QStringList lus;
    QuandModale([&](QWidget* w) {
        // The check box and group box come from the options dialog that MO5000 opens.
        for (const QCheckBox* c : w->findChildren<QCheckBox*>(QStringLiteral("CB510a")))
            lus << affiche(c->text());
        for (const QGroupBox* g : w->findChildren<QGroupBox*>())
            if (g->title().startsWith(QStringLiteral("Zoom")))
                lus << affiche(g->title());
        // Rejected so the options are not applied and the command returns.
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
    });
    mdi->Action(QStringLiteral("MO5000"))->trigger();
    EXPECT_EQ(lus, (QStringList{QStringLiteral("Exporter en Noir & Blanc"),
                                QStringLiteral("Zoom ( Roulette & touches +/- )")}));
}

// A file that cannot be read, chosen in the Open dialog, is told once and
// leaves no window behind: nothing asks, then or when the program closes,
// whether to save a document without a name.
TEST_F(FenetrePrincipale, AFileThatFailsToOpenLeavesNoWindow)
{
    // Three files that each fail to open, copied in turn under the same name.
    const char* const fichiers[] = {"documents/texte.qv5", "documents/image.qv5", "documents/coupe.qv5"};
    for (const char* source : fichiers) {
        SCOPED_TRACE(source);
        const QString chemin = Copie(QString::fromUtf8(source), QStringLiteral("mauvais.qv5"));
        sink.messages.clear();
        QuandModale([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            d->setDirectory(dir.Dossier());
            d->selectFile(QStringLiteral("mauvais.qv5"));
            auto* boutons = d->findChild<QDialogButtonBox*>();
            ASSERT_NE(boutons, nullptr);
            QTest::mouseClick(boutons->button(QDialogButtonBox::Open), Qt::LeftButton);
        });
        mdi->Action(QStringLiteral("ComFichierOuvrir"))->trigger();
        Purger();
        EXPECT_TRUE(mdi->Fenetres().isEmpty());
        EXPECT_TRUE(mdi->Zone()->subWindowList().isEmpty());
        EXPECT_FALSE(mdi->Action(QStringLiteral("ComFichierSauver"))->isEnabled());
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].type, mtError);
        // The single error names the file's path.
        EXPECT_TRUE(sink.messages[0].texte.contains(chemin)) << sink.messages[0].texte.toStdString();
        // A file that failed never enters the recent list.
        EXPECT_TRUE(OptionCAO.ListeDernierFichier[1] != chemin);
    }
    sink.messages.clear();
    // No window was left behind, so closing the program asks nothing.
    EXPECT_TRUE(mdi->close());
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A later start brings the window back as the user left it: minimised from
// maximised, it comes back maximised; from its normal size, at that size.
TEST_F(FenetrePrincipale, ALaterStartBringsTheWindowBackInTheStateItWasMinimisedFrom)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    const QRect normale = mdi->geometry();
    // Maximised before minimising, so the window must come back maximised.
    mdi->showMaximized();
    mdi->showMinimized();
    ASSERT_TRUE(mdi->isMinimized());
    mdi->RevenirDevant();
    EXPECT_FALSE(mdi->isMinimized());
    EXPECT_TRUE(mdi->isMaximized());
    EXPECT_TRUE(mdi->isVisible());
    // Not minimised: left maximised.
    mdi->RevenirDevant();
    EXPECT_TRUE(mdi->isMaximized());

    mdi->showNormal();
    // The normal geometry is restored first, so the minimise starts from the normal state.
    mdi->setGeometry(normale);
    mdi->showMinimized();
    mdi->RevenirDevant();
    EXPECT_FALSE(mdi->isMinimized());
    EXPECT_FALSE(mdi->isMaximized());
    EXPECT_EQ(mdi->geometry(), normale);
}

// The journal is a tool window of the main window, never kept above every
// window; while a modal dialog runs it steps back, and comes forward after.
TEST_F(FenetrePrincipale, TheJournalStaysAboveTheMainWindowOnlyAndStepsBackForModalDialogs)
{
    // The journal's dialog file goes in the temporary folder.
    mdi->FichierDialoguesJournal = dir.Chemin(QStringLiteral("dialogues.ini"));
    ASSERT_TRUE(mdi->AfficherJournal());
    THTMLJournal* journal = mdi->Journal();
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->parentWidget(), mdi.get());
    EXPECT_TRUE(journal->isWindow());
    EXPECT_EQ(journal->windowType(), Qt::Tool);
    EXPECT_FALSE(journal->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(journal->EnRetrait());

    bool enRetraitPendant = false;
    // Records whether the journal had stepped back while the modal dialog was running, then closes
    // the dialog.
    QuandModale([&](QWidget* w) {
        enRetraitPendant = journal->EnRetrait();
        qobject_cast<QDialog*>(w)->reject();
    });
    // Any modal dialog of the main window makes the journal step back.
    QDialog dialogue(mdi.get());
    dialogue.exec();
    EXPECT_TRUE(enRetraitPendant);
    // Once the dialog ends, the journal is forward again and still shown.
    EXPECT_FALSE(journal->EnRetrait());
    EXPECT_TRUE(journal->isVisible());
}

TEST_F(FenetrePrincipale, TheWindowMenuShowsTheJournal)
{
    mdi->FichierDialoguesJournal = dir.Chemin(QStringLiteral("dialogues.ini"));
    // Showing the journal needs an open document.
    EXPECT_FALSE(mdi->Action(QStringLiteral("MF4050"))->isEnabled());
    mdi->MenuFichierNouveauVierge();
    ASSERT_TRUE(mdi->Action(QStringLiteral("MF4050"))->isEnabled());
    // The journal is created on first use.
    EXPECT_EQ(mdi->Journal(), nullptr);
    mdi->Action(QStringLiteral("MF4050"))->trigger();
    ASSERT_NE(mdi->Journal(), nullptr);
    EXPECT_TRUE(mdi->Journal()->isVisible());
    // Unchanged, so closing asks nothing before hiding the journal.
    mdi->FenetreActive()->Doc().Dirty = false;
    EXPECT_TRUE(mdi->close());
    EXPECT_FALSE(mdi->Journal()->isVisible());
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, ResettingTheBarsDeletesTheLayoutAndOffersToQuit)
{
    mdi->FichierBarres = dir.Chemin(QStringLiteral("barres.ini"));
    // A layout file that exists, so its deletion can be seen.
    EcrireOctets(mdi->FichierBarres, "[Barres]\n");
    sink.Repondre(mrNo);
    mdi->Action(QStringLiteral("MA1300"))->trigger();
    EXPECT_FALSE(QFile::exists(mdi->FichierBarres));
    // Cleared so that closing the program does not write the layout back.
    EXPECT_FALSE(mdi->SauverPalettes);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.contains(QStringLiteral("Voulez vous quitter maintenant ?")));
    EXPECT_TRUE(mdi->isVisible());
    // Without a layout file the question still comes; Yes closes the window.
    sink.Repondre(mrYes);
    mdi->Action(QStringLiteral("MA1300"))->trigger();
    EXPECT_EQ(sink.messages.size(), 2);
    EXPECT_FALSE(mdi->isVisible());
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, BarHintsFollowTheOption)
{
    QToolButton* bouton = nullptr;
    for (QToolBar* b : mdi->findChildren<QToolBar*>())
        if (b->objectName() == QStringLiteral("Ecran"))
            bouton = qobject_cast<QToolButton*>(b->widgetForAction(mdi->Action(QStringLiteral("dxBB200"))));
    ASSERT_NE(bouton, nullptr);
    // A tooltip request at the button's corner, handed straight to the main window's filter.
    QHelpEvent evenement(QEvent::ToolTip, QPoint(2, 2), bouton->mapToGlobal(QPoint(2, 2)));
    OptionCAO.Hint = false;
    // With hints off the filter takes the event, so no tooltip shows.
    EXPECT_TRUE(mdi->eventFilter(bouton, &evenement));
    OptionCAO.Hint = true;
    EXPECT_FALSE(mdi->eventFilter(bouton, &evenement));
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, QuickSymbolAndSymbolSizeButtonsTakeTheirCaptionsFromTheOptions)
{
    // Captions and tips for quick-symbol slots 1 to 11, which map to commands dxBB301 to dxBB311.
    for (int n = 1; n <= 11; ++n) {
        OptionCAO.Btn[n].Abr = QStringLiteral("S%1").arg(n);
        OptionCAO.Btn[n].Hint = QStringLiteral("Symbole rapide %1").arg(n);
    }
    mdi->SetBtnPaletteSymbole();
    for (int n = 1; n <= 11; ++n) {
        QAction* a = mdi->Action(QStringLiteral("dxBB%1").arg(300 + n));
        EXPECT_EQ(a->text(), QStringLiteral("S%1").arg(n));
        EXPECT_EQ(a->toolTip(), QStringLiteral("Symbole rapide %1").arg(n));
        // Placing them comes with the symbol placement.
        EXPECT_FALSE(a->isEnabled());
    }
    struct Cas {
        int taille;
        const char* legende;
        const char* hint;
    };
    // Sizes 1 to 3 each have their own caption and tip on the size button.
    const Cas cas[] = {{1, "--", "Taille: Petite"}, {2, "No.", "Taille: Normale"}, {3, "++", "Taille: Grande"}};
    QAction* taille = mdi->Action(QStringLiteral("dxBB312"));
    for (const Cas& c : cas) {
        OptionCAO.TailleSymbole = c.taille;
        mdi->ModifierSB312();
        EXPECT_EQ(taille->text(), QString::fromUtf8(c.legende));
        EXPECT_EQ(taille->toolTip(), QString::fromUtf8(c.hint));
    }
    // A value outside the three sizes leaves the button as it was.
    OptionCAO.TailleSymbole = 7;
    mdi->ModifierSB312();
    EXPECT_EQ(taille->text(), QStringLiteral("++"));
}

TEST_F(FenetrePrincipale, MenusReadInTheOrderOfTheCommandTables)
{
    // The texts of a menu in order, a submenu by its title; separators and the
    // recent files (empty here) left out.
    const auto textes = [](const QMenu* m) {
        QStringList l;
        for (QAction* a : m->actions())
            if (!a->isSeparator() && !a->objectName().startsWith(QStringLiteral("MenuF")))
                l << a->text();
        return l;
    };
    QStringList titres;
    QMap<QString, QMenu*> menus;
    // The top-level menus, keyed by their titles, shortcut marks included.
    for (QAction* a : mdi->menuBar()->actions()) {
        titres << a->text();
        menus[a->text()] = a->menu();
    }
    EXPECT_EQ(titres, (QStringList{"&Fichier", "&Edition", "Feuille", "O&ptimisation", "&Transfert", "&Affichage",
                                   "Fe&nêtre", "&Outils"}));
    const auto sousMenu = [](const QMenu* m, const QString& titre) -> const QMenu* {
        for (QAction* a : m->actions())
            if (a->menu() && a->text() == titre)
                return a->menu();
        return nullptr;
    };
    const std::vector<std::pair<QString, QStringList>> attendus{
        {"&Fichier",
         {"&Nouveau", "&Ouvrir...", "&Sauver", "S&auver sous...", "Sa&uver tous", "Envoyer par mail", "&Fermer",
          "F&ermer tous", "Cadre repère...", "&Mise en page...", "&Configurer l'imprimante...", "&Imprimer...",
          "Cartouche", "&Quitter"}},
        {"&Edition",
         {"Annuler la dernière action", "&Couper une partie", "Co&pier une partie", "C&oller la partie",
          "Copier &Tout"}},
        {"Feuille",
         {"Nouvelle...", "Renommer...", "Classer...", "Effacer", "Supprimer...", "Dupliquer...", "Insérer...",
          "Feuilles visibles"}},
        {"O&ptimisation",
         {"&Noms des symboles", "&Valeur des symboles", "&Empreintes des symboles", "Broches des symboles",
          "E&diter tous les symboles...", "Modifier && Exporter le schéma...", "Numéroter le schéma...",
          "Gestionnaire de liens...", "&Liste des objets..."}},
        {"&Transfert",
         {"&Paramètres VRE && Transfert...", "Commandes Zendral...", "&Vérification VRE", "&Effacer les erreurs",
          "&Créer une netlist - Format TRA", "Créer une netlist - Format Calay",
          "Créer un fichier CIR ( Simulation )", "&Transfert vers Plakoran", "Transfert vers Zendral"}},
        {"&Affichage",
         {"Rafraîchir l'écran", "Vue du schéma entier", "Vue de la feuille entière", "Afficher / cacher les règles",
          "Effacer les surbrillances", "Affi&cher toutes les palettes", "&Initialiser toutes les palettes",
          "Personnaliser..."}},
        {"Fe&nêtre",
         {"&Afficher le journal", "Afficher la palette...", "&Cascade", "Mosaïque &verticale",
          "Mosaïque &horizontale", "&Réorganiser les icônes", "&Tout réduire"}},
        {"&Outils",
         {"&Options...", "Mise à jour des librairies...", "&Aide...", "Ressources Internet...", "A &propos de...",
          "&Glyvorin", "Sornavel", "Glyvorant", "Tirmalek"}},
        {"Cartouche", {"Editer...", "Intégrer les textes et les dessins", "Supprimer"}},
        {"&Noms des symboles",
         {"&Afficher tous", "&Cacher tous", "&Modifier toutes les polices...", "Re&numéroter",
          "Repositionner tous les champs"}},
        {"&Valeur des symboles", {"Afficher toutes", "Cacher toutes", "Modifier toutes les polices..."}},
        {"&Empreintes des symboles", {"Afficher toutes", "Cacher toutes", "Modifier toutes les polices..."}},
        {"Broches des symboles", {"Afficher tous les numéros", "Masquer tous les numéros"}},
        {"Afficher la palette...", {"Liste des feuilles", "Liste des symboles"}},
    };
    // Submenus are looked up inside the parent menu named here; every other title is a top-level
    // menu.
    const std::map<QString, QString> parents{{"Cartouche", "&Fichier"},
                                             {"&Noms des symboles", "O&ptimisation"},
                                             {"&Valeur des symboles", "O&ptimisation"},
                                             {"&Empreintes des symboles", "O&ptimisation"},
                                             {"Broches des symboles", "O&ptimisation"},
                                             {"Afficher la palette...", "Fe&nêtre"}};
    for (const auto& [titre, liste] : attendus) {
        const auto parent = parents.find(titre);
        const QMenu* m = parent == parents.end() ? menus.value(titre) : sousMenu(menus.value(parent->second), titre);
        ASSERT_NE(m, nullptr) << titre.toStdString();
        EXPECT_EQ(textes(m), liste) << titre.toStdString();
    }
}

TEST_F(FenetrePrincipale, PopupMenusHoldTheCommandsOfTheirBars)
{
    const auto noms = [](const QMenu* m) {
        QStringList l;
        // A separator reads as "-", a submenu by its title and a command by its object name.
        for (QAction* a : m->actions())
            l << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->text() : a->objectName());
        return l;
    };
    EXPECT_EQ(noms(mdi->dxBarPopupMenuAction),
              (QStringList{"dxBB600", "dxBB603", "dxBB601", "MCopierMEF", "-", "dxBB205"}));
    EXPECT_EQ(noms(mdi->dxBarPopupMenuFeuille),
              (QStringList{"ComFolioNouveau", "ComFolioRenommer", "ComFolioClasser", "-", "ComFolioEffacer",
                           "ComFolioSupprimer", "ComFolioDupliquer", "ComFolioInserer"}));
    EXPECT_EQ(noms(mdi->dxBarPopupMenuSymb),
              (QStringList{QStringLiteral("&Noms des symboles"), QStringLiteral("&Valeur des symboles"),
                           QStringLiteral("&Empreintes des symboles"), "-", "ComEditerSymboles"}));
    // The items are the bars' own commands: enabled with a document as they are.
    EXPECT_FALSE(mdi->Action(QStringLiteral("dxBB205"))->isEnabled());
    mdi->MenuFichierNouveauVierge();
    EXPECT_TRUE(mdi->dxBarPopupMenuAction->actions().last()->isEnabled());
    // A right click in a document window without a tool opens the action menu.
    OptionCAO.PopupAction = true;
    TChild* c = Enfant(mdi->FenetreActive());
    // Clicks inside the document's scroll view, away from its edges.
    QTest::mouseClick(c->SB->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_TRUE(mdi->dxBarPopupMenuAction->isVisible());
    mdi->dxBarPopupMenuAction->hide();
}

TEST_F(FenetrePrincipale, AQuickSymbolButtonShowsItsSymbolHint)
{
    // A library folder holding one symbol, r.xsy; slot 1 names it without the extension.
    const QString bibli = dir.Dossier() + QStringLiteral("/sym/");
    QDir().mkpath(bibli);
    ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("symbols/ancien.xsy")), bibli + QStringLiteral("r.xsy")));
    DossierCAO.QV_RepSym1 = bibli;
    OptionCAO.Btn[1].Fichier = QStringLiteral("r");
    QToolButton* bouton = nullptr;
    for (QToolBar* b : mdi->findChildren<QToolBar*>())
        if (b->objectName() == QStringLiteral("Symbole"))
            bouton = qobject_cast<QToolButton*>(b->widgetForAction(mdi->Action(QStringLiteral("dxBB301"))));
    ASSERT_NE(bouton, nullptr);
    QHelpEvent evenement(QEvent::ToolTip, QPoint(2, 2), bouton->mapToGlobal(QPoint(2, 2)));
    OptionCAO.HintSymbole = true;
    QApplication::sendEvent(bouton, &evenement);
    EXPECT_TRUE(mdi->HintBarre->isVisible());
    EXPECT_TRUE(mdi->HintBarre->FSpecialPaint);
    EXPECT_EQ(mdi->HintBarre->FFichier, bibli + QStringLiteral("r.xsy"));
    // The special hint is placed 50 pixels right of the button's left edge and 4 pixels below its
    // bottom, in screen coordinates.
    EXPECT_EQ(mdi->HintBarre->geometry().topLeft(), bouton->mapToGlobal(QPoint(50, bouton->height() + 4)));
    // Leaving the button takes it away; with the option off the plain hint is left.
    QEvent depart(QEvent::Leave);
    QApplication::sendEvent(bouton, &depart);
    EXPECT_FALSE(mdi->HintBarre->isVisible());
    OptionCAO.HintSymbole = false;
    // With the option off, the filter lets the event through for the plain tooltip and shows no
    // special hint.
    EXPECT_FALSE(mdi->eventFilter(bouton, &evenement));
    EXPECT_FALSE(mdi->HintBarre->isVisible());
    DossierCAO.QV_RepSym1.clear();
}

TEST_F(FenetrePrincipale, TheStartUpAssociationCheckFollowsItsOption)
{
    // Both XDG folders are redirected into the temporary folder, so the check reads and writes
    // nothing of the user's desktop settings.
    qputenv("XDG_DATA_HOME", dir.Chemin(QStringLiteral("donnees")).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.Chemin(QStringLiteral("config")).toUtf8());
    OptionCAO.Demarre.VerifierEXT = false;
    mdi->VerifierAssociation();
    EXPECT_TRUE(sink.messages.isEmpty());
    OptionCAO.Demarre.VerifierEXT = true;
    // The question is answered No: nothing is written, and the check stays on for the next start.
    sink.Repondre(mrNo);
    mdi->VerifierAssociation();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.startsWith(QStringLiteral("Extension de fichier: .QV5\r")));
    EXPECT_TRUE(OptionCAO.Demarre.VerifierEXT);
    // A write that fails offers to try again; No clears the option.
    EcrireOctets(dir.Chemin(QStringLiteral("bloque")), "");
    qputenv("XDG_DATA_HOME", (dir.Chemin(QStringLiteral("bloque")) + QStringLiteral("/sous")).toUtf8());
    // Yes to the question, then No to the offer of another try after the write fails.
    sink.Repondre(mrYes);
    sink.Repondre(mrNo);
    mdi->VerifierAssociation();
    // The messages are the first question, the question answered Yes, and the failure.
    ASSERT_EQ(sink.messages.size(), 3);
    EXPECT_TRUE(sink.messages[2].texte.startsWith(QStringLiteral("Impossible de réaliser l'association")));
    EXPECT_FALSE(OptionCAO.Demarre.VerifierEXT);
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
}

TEST_F(FenetrePrincipale, TheToolsMenuStartsASiblingProgramOnlyOnce)
{
    const QString ancien = DossierProgramme;
    // Sibling programs are looked for in this folder, given with a trailing slash.
    DossierProgramme = dir.Dossier() + QLatin1Char('/');
    const QString marque = dir.Chemin(QStringLiteral("lance"));
    const QString programme = DossierProgramme + QStringLiteral("Glyvorin");
    // A shell script under the sibling's name writes its arguments into a marker file, so a start
    // can be seen.
    EcrireOctets(programme, ("#!/bin/sh\necho \"$@\" > '" + marque + "'\n").toUtf8());
    QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ParametresLancement.clear();
    QAction* a = mdi->Action(QStringLiteral("MO5700"));
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    EXPECT_TRUE(sink.messages.isEmpty());
    // The program starts detached, so the marker may appear late; up to 5 seconds are allowed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marque); }, 5000));

    // A running one is not started again; the user is told.
    QFile::remove(marque);
    QLocalServer serveur;
    // A local server listening under the sibling's name is what marks it as already running.
    ASSERT_TRUE(serveur.listen(NomServeurProgramme(QStringLiteral("Glyvorin"))));
    a->trigger();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte,
              QStringLiteral("Glyvorin: Ce programme est déjà en cours d'éxécution.\rUtilisez la barre des tâches du "
                             "bureau pour basculer."));
    // A short wait gives a wrongly started script time to write its marker.
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(marque));
    serveur.close();

    // A missing program is reported.
    mdi->Action(QStringLiteral("MO5950"))->trigger();
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(sink.messages[1].texte.contains(QStringLiteral("Tirmalek"))) << sink.messages[1].texte.toStdString();
    DossierProgramme = ancien;
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, ZoomAndSnapCaptions)
{
    struct Cas {
        double zoom;
        const char* legende;
    };
    // A value past 10 rounds to a whole number (12.6 shows as x 13), while 9.94 keeps one decimal
    // and shows as x 9.9.
    const Cas cas[] = {{0.2, "x 0.2"}, {1, "x 1"}, {1.5, "x 1.5"}, {8, "x 8"}, {9.94, "x 9.9"}, {12.6, "x 13"}};
    for (const Cas& c : cas) {
        mdi->SetBtnZoom(c.zoom);
        bool trouve = false;
        for (QMenu* m : mdi->findChildren<QMenu*>())
            trouve = trouve || m->menuAction()->text() == QString::fromUtf8(c.legende);
        EXPECT_TRUE(trouve) << c.legende;
    }
    // Snap indices 0 to 3 give the steps 4, 2, 1 and 0.5 mm.
    const char* accro[] = {"Ac: 4 mm", "Ac: 2 mm", "Ac: 1 mm", "Ac: 0.5 mm"};
    for (int i = 0; i < 4; ++i) {
        mdi->SetBtnAccro(i);
        bool trouve = false;
        for (QMenu* m : mdi->findChildren<QMenu*>())
            trouve = trouve || m->menuAction()->text() == QString::fromUtf8(accro[i]);
        EXPECT_TRUE(trouve) << accro[i];
    }
}

TEST_F(FenetrePrincipale, CustomBarPicturesReplaceTheCommandsOwn)
{
    QImage rouge(16, 16, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    // A 16-pixel picture named after dxBB200 in the folder the loader searches.
    ASSERT_TRUE(rouge.save(dir.Chemin(QStringLiteral("qv_dxBB200_16.bmp")), "BMP"));
    QAction* rafraichir = mdi->Action(QStringLiteral("dxBB200"));
    const qint64 avant = mdi->Action(QStringLiteral("dxBB201"))->icon().cacheKey();
    // The prefix uses a backslash before qv_, and the picture must still be found in the folder.
    ChargerIconesPerso({rafraichir, mdi->Action(QStringLiteral("dxBB201"))}, dir.Dossier() + QStringLiteral("\\qv_"));
    // The centre pixel being red proves the file's picture replaced the command's own.
    EXPECT_EQ(rafraichir->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // Without a file a command keeps its picture.
    EXPECT_EQ(mdi->Action(QStringLiteral("dxBB201"))->icon().cacheKey(), avant);
}

TEST_F(FenetrePrincipale, EveryCommandOnABarHasAPicture)
{
    int boutons = 0;
    for (QToolBar* barre : mdi->findChildren<QToolBar*>()) {
        for (QAction* a : barre->actions()) {
            // The zoom and snap lists show their value as text.
            if (a->isSeparator() || a->menu())
                continue;
            // The quick-symbol and size buttons show captions the options give them.
            const int tag = a->data().toInt();
            // Buttons 301 to 312 get their captions from the options; they are skipped only when
            // their object name matches their tag.
            if (tag >= 301 && tag <= 312 && a->objectName() == QStringLiteral("dxBB%1").arg(tag))
                continue;
            EXPECT_FALSE(a->icon().isNull()) << qPrintable(barre->objectName() + QLatin1Char('/') + a->objectName());
            // A picture must also render at 24 pixels, not just exist.
            EXPECT_FALSE(a->icon().pixmap(24, 24).isNull()) << qPrintable(a->objectName());
            ++boutons;
        }
    }
    EXPECT_GT(boutons, 0);
}

TEST_F(FenetrePrincipale, TheWindowsShowTheProgramsIcon)
{
    const QString programme = DossierProgramme;
    const QString nom = QCoreApplication::applicationName();
    const QString affiche = QApplication::applicationDisplayName();
    // Sets the application-wide name, icon and desktop file name; everything it changes is put
    // back at the end.
    InitialiserApplication(*qApp);
    const QList<QSize> tailles = QApplication::windowIcon().availableSizes();
    EXPECT_TRUE(tailles.contains(QSize(16, 16)));
    EXPECT_TRUE(tailles.contains(QSize(128, 128)));
    // The largest size is left to the desktop's icon theme: handing it to
    // the window system costs every start more than all the others.
    EXPECT_FALSE(tailles.contains(QSize(256, 256)));
    EXPECT_FALSE(mdi->windowIcon().isNull());
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("qorvela"));
    DossierProgramme = programme;
    QCoreApplication::setApplicationName(nom);
    QApplication::setApplicationDisplayName(affiche);
    QApplication::setWindowIcon(QIcon());
    QGuiApplication::setDesktopFileName(QString());
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, TheSheetListIsRebuiltWhenForced)
{
    mdi->MenuFichierNouveauVierge();
    TChild* c = Enfant(mdi->FenetreActive());
    ASSERT_NE(c, nullptr);
    QMenu* liste = nullptr;
    for (QMenu* m : mdi->findChildren<QMenu*>())
        if (m->title() == QStringLiteral("Feuilles visibles"))
            liste = m;
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->actions().size(), 1);
    const QString avant = liste->actions()[0]->text();
    EXPECT_EQ(avant, c->Doc().Sch->TexteFolioPublic(0));
    // The flag starts cleared, so only a change in the number of sheets rebuilds the list.
    EXPECT_FALSE(ForcerListeFolio);
    // A renamed sheet keeps the count: only the forced rebuild shows the new name.
    c->Doc().Sch->GetFolio(0)->Nom = QStringLiteral("Alimentation");
    // The sheet count is unchanged, so the old text stays.
    mdi->InitBtnListeFolio(c->Doc().Sch.get(), true);
    EXPECT_EQ(liste->actions()[0]->text(), avant);
    ForcerListeFolio = true;
    mdi->InitBtnListeFolio(c->Doc().Sch.get(), true);
    EXPECT_EQ(liste->actions()[0]->text(), c->Doc().Sch->TexteFolioPublic(0));
    EXPECT_NE(liste->actions()[0]->text(), avant);
    // The forced rebuild clears the flag again.
    EXPECT_FALSE(ForcerListeFolio);
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, TheEmptyFrameShowsThePublishersContactLines)
{
    const QImage image = mdi->Zone()->viewport()->grab().toImage();
    int argent = 0;
    // Counts silver pixels in the area from 20,180 to 399,319, where the lines are drawn.
    for (int y = 180; y < 320 && y < image.height(); ++y)
        for (int x = 20; x < 400 && x < image.width(); ++x)
            argent += image.pixelColor(x, y) == QColor(192, 192, 192);
    EXPECT_GT(argent, 100);
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, ArrangingIconsLinesTheMinimisedWindowsAlongTheBottom)
{
    for (int i = 0; i < 3; ++i)
        mdi->MenuFichierNouveauVierge();
    const QList<QMdiSubWindow*> l = mdi->Zone()->subWindowList();
    ASSERT_EQ(l.size(), 3);
    l[2]->showNormal();
    // A normal window at a known geometry, which arranging must leave alone.
    l[2]->setGeometry(30, 40, 300, 200);
    l[0]->showMinimized();
    l[1]->showMinimized();
    // The minimised windows are scattered first, so arranging has to move them.
    l[0]->move(200, 50);
    l[1]->move(10, 10);
    mdi->Action(QStringLiteral("MF4300"))->trigger();
    const int bas = mdi->Zone()->viewport()->height();
    // Each minimised window's bottom edge meets the viewport's bottom edge.
    EXPECT_EQ(l[0]->geometry().bottom() + 1, bas);
    EXPECT_EQ(l[1]->geometry().bottom() + 1, bas);
    EXPECT_EQ(l[0]->x(), 0);
    // The icons run left to right in list order, the second starting where the first ends.
    EXPECT_EQ(l[1]->x(), l[0]->width());
    // A window that is not minimised stays where it is.
    EXPECT_EQ(l[2]->geometry(), QRect(30, 40, 300, 200));
}

} // namespace
