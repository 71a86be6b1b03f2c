// A name that would read otherwise than it is written, "abc<U+202E>gnp.qv5"
// (shown "abc5vq.png", a picture), reads as what it is wherever the program
// shows it: the windows' titles, the Fenêtre menu, the recent files, the
// start page, the message boxes, the labels and the tips.

#include "gui/shell/mdi.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/platform/messages.h"
#include "core/platform/textemontre.h"
#include "gui/controls/labelabrege.h"
#include "gui/docwindow/child.h"
#include "gui/platform/messageboxes.h"
#include "gui/platform/textesimple.h"
#include "gui/platform/titresmontres.h"
#include "gui/shell/accueil.h"
#include "support/fenetresdocument.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString NomRetourne = QStringLiteral("abc\u202Egnp.qv5");
const QString NomMontre = QStringLiteral("abc<U+202E>gnp.qv5");

bool SansCaractereCache(const QString& ATexte)
{
    return std::none_of(ATexte.begin(), ATexte.end(), [](QChar c) { return CaractereCacheNom(c.unicode()); });
}

class NomsMontres : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    QObject* titres = nullptr;
    std::unique_ptr<TMDI> mdi;

    void SetUp() override
    {
        // As the program does at its start.
        titres = InstallerTitresMontres(*qApp);
        InitOption(OptionCAO);
        OptionCAO.Bak.Creer = false;
        OptionCAO.AfficherApercuMDI = false;
        DossierCAO.QV_RepMod.clear();
        mdi = std::make_unique<TMDI>(false);
        mdi->resize(1000, 700);
        mdi->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    }
    void TearDown() override
    {
        for (TChild* c : Enfants(mdi->Fenetres()))
            c->Doc().Dirty = false;
        mdi.reset();
        delete titres;
    }
    QString Ouvrir(const QString& ANom)
    {
        const QString chemin = dir.Chemin(ANom);
        EXPECT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("documents/minimal.qv5")), chemin));
        QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        mdi->OuvrirFichiers({chemin});
        return chemin;
    }
    QMenu* MenuFenetre() const
    {
        for (QAction* a : mdi->menuBar()->actions())
            if (a->menu() && a->text() == QStringLiteral("Fe&nêtre"))
                return a->menu();
        return nullptr;
    }
};

// The document's window, its frame and the main window once the document
// fills it: each title names the file with its hidden character shown.
TEST_F(NomsMontres, TheWindowsTitlesShowTheNameAsItIs)
{
    Ouvrir(NomRetourne);
    ASSERT_EQ(mdi->Fenetres().size(), 1);
    const QList<QMdiSubWindow*> cadres = mdi->findChildren<QMdiSubWindow*>();
    ASSERT_EQ(cadres.size(), 1);
    cadres[0]->showMaximized();
    QCoreApplication::processEvents();
    for (const QString& titre : {cadres[0]->windowTitle(), cadres[0]->widget()->windowTitle()}) {
        SCOPED_TRACE(titre.toStdString());
        EXPECT_TRUE(SansCaractereCache(titre));
        EXPECT_TRUE(titre.contains(NomMontre));
    }
    // The main window names the document it shows whole, where the style
    // puts the frame's title in its own.
    EXPECT_TRUE(SansCaractereCache(mdi->windowTitle())) << mdi->windowTitle().toStdString();
    if (mdi->windowTitle().contains(QStringLiteral("gnp.qv5"))) {
        EXPECT_TRUE(mdi->windowTitle().contains(NomMontre)) << mdi->windowTitle().toStdString();
    }
    // Saved under another such name: the new title too.
    TChild* c = Enfants(mdi->Fenetres()).first();
    c->setWindowTitle(dir.Chemin(QStringLiteral("x\u2067y\u2069.qv5")));
    EXPECT_EQ(c->windowTitle(), dir.Chemin(QStringLiteral("x<U+2067>y<U+2069>.qv5")));
    EXPECT_TRUE(SansCaractereCache(cadres[0]->windowTitle()));
}

// The Fenêtre menu opened with the mouse, and the recent files of the
// Fichier menu: entries, tips and status tips name the file as it is.
TEST_F(NomsMontres, TheMenusShowTheNameAsItIs)
{
    const QString chemin = Ouvrir(NomRetourne);
    ASSERT_EQ(mdi->Fenetres().size(), 1);
    QMenu* menu = MenuFenetre();
    ASSERT_NE(menu, nullptr);
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    QTest::mouseClick(mdi->menuBar(), Qt::LeftButton, {}, mdi->menuBar()->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* entree = nullptr;
    for (QAction* a : menu->actions())
        if (a->property("fenetre").isValid())
            entree = a;
    ASSERT_NE(entree, nullptr);
    for (const QString& t : {entree->text(), entree->toolTip(), entree->statusTip()}) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_TRUE(SansCaractereCache(t));
        EXPECT_TRUE(t.contains(NomMontre) || t.contains(QChar(0x2026)));
    }
    menu->close();

    EXPECT_EQ(OptionCAO.ListeDernierFichier[1], chemin);
    QAction* recent = mdi->MenuF[0];
    EXPECT_TRUE(recent->text().contains(NomMontre)) << recent->text().toStdString();
    EXPECT_TRUE(SansCaractereCache(recent->text()));
    EXPECT_TRUE(SansCaractereCache(recent->toolTip()));
}

// The start page lists the recent file by its path, shown as it is; the
// entry still opens the file itself.
TEST_F(NomsMontres, TheStartPageShowsTheNameAsItIs)
{
    const QString chemin = Ouvrir(NomRetourne);
    ASSERT_EQ(OptionCAO.ListeDernierFichier[1], chemin);
    mdi->Action(QStringLiteral("ComFichierFermerTous"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TPageAccueil* accueil = mdi->Accueil();
    ASSERT_NE(accueil, nullptr);
    auto* ligne = qobject_cast<TLabelAbrege*>(accueil->LabelF[0]);
    ASSERT_NE(ligne, nullptr);
    EXPECT_TRUE(ligne->text().contains(NomMontre)) << ligne->text().toStdString();
    EXPECT_TRUE(SansCaractereCache(ligne->TexteAffiche()));
    EXPECT_TRUE(SansCaractereCache(ligne->toolTip()));
    // A click on it opens the file by its own name.
    QTest::mouseClick(ligne, Qt::LeftButton, {}, ZoneContenu(ligne).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return mdi->Fenetres().size() == 1; }));
    EXPECT_EQ(mdi->FenetreActive()->Doc().Sch->FileName, chemin);
}

// A message naming the file, through the program's own boxes, and a label
// given the name after it was made.
TEST_F(NomsMontres, MessagesAndLabelsShowTheNameAsItIs)
{
    QString lu;
    QTimer::singleShot(0, [&lu] {
        if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            lu = boite->text();
            boite->accept();
        }
    });
    BoiteMessage(mdi.get(), QStringLiteral("Fichier illisible:\r") + NomRetourne, mtWarning, mbOK);
    EXPECT_EQ(lu, QStringLiteral("Fichier illisible:\n") + NomMontre);

    bool coche = false;
    QString lus[2];
    QTimer::singleShot(0, [&lus] {
        if (auto* boite = qobject_cast<TDialMessageCB_YesNo*>(QApplication::activeModalWidget())) {
            lus[0] = boite->Lab1->text();
            lus[1] = boite->Lab2->text();
            boite->reject();
        }
    });
    AfficherMessageCB_YesNo(mdi.get(), NomRetourne, QStringLiteral("Remplacer ") + NomRetourne + QStringLiteral(" ?"),
                            coche);
    EXPECT_EQ(lus[0], NomMontre);
    EXPECT_EQ(lus[1], QStringLiteral("Remplacer ") + NomMontre + QStringLiteral(" ?"));

    QWidget fenetre;
    QLabel* libelle = new TLibelle(&fenetre);
    libelle->setText(NomRetourne);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    libelle->repaint();
    EXPECT_EQ(libelle->text(), NomMontre);
    EXPECT_EQ(TexteInfoBulle(NomRetourne), NomMontre);
}

} // namespace
