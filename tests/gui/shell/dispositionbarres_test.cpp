// The bars and the palettes as the user leaves them, found again at the next
// start: floating where they were, hidden when they were hidden.

#include "core/foundation/dossiers.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "gui/shell/mdi.h"
#include "support/chiendegarde.h"
#include "support/environnement.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

// The order in which the windows of the program come on screen, by name.
class OrdreAffichage final : public QObject {
public:
    OrdreAffichage() { qApp->installEventFilter(this); }
    ~OrdreAffichage() override { qApp->removeEventFilter(this); }
    // The rank of the last time the window came on screen; -1 never.
    int Dernier(const QString& ANom) const { return m_derniers.value(ANom, -1); }
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Show && AObjet->isWidgetType() && static_cast<QWidget*>(AObjet)->isWindow())
            m_derniers.insert(AObjet->objectName(), m_rang++);
        return false;
    }

private:
    QHash<QString, int> m_derniers;
    int m_rang = 0;
};

class Redemarrage : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<RecordingSink> sink;
    std::unique_ptr<TMDI> mdi;

    void SetUp() override
    {
        m_env.FixerMaison(dir.Chemin(QString()));
        for (const char* d : {"home/.config", "home/.local/share", "home/.cache", "home/Documents", "xdg", "journal"})
            QDir().mkpath(dir.Chemin(QString::fromLatin1(d)));
        QStandardPaths::setTestModeEnabled(true);
        m_options = OptionCAO;
        m_dossiers = DossierCAO;
        m_journal = HTMLJournal().Dossier();
        HTMLJournal().SetDossier(dir.Chemin(QStringLiteral("journal")));
        // The start-up questions are answered No.
        sink = std::make_unique<RecordingSink>();
    }
    void TearDown() override
    {
        mdi.reset();
        sink.reset();
        HTMLJournal().SetDossier(m_journal);
        OptionCAO = m_options;
        DossierCAO = m_dossiers;
        QStandardPaths::setTestModeEnabled(false);
    }

    // The program as main() starts it, on a screen of 1600 by 1000.
    void Demarrer()
    {
        mdi = std::make_unique<TMDI>(true);
        mdi->setGeometry(0, 0, 1600, 1000);
        mdi->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
        QCoreApplication::processEvents();
    }
    // "Fichier" then "Quitter" from the menu bar, in the program's event loop
    // as main() runs it: the last window closed ends the loop, and the
    // application closes what is left on screen (the floating bars and
    // palettes); then the program ends as main() ends it.
    void Quitter()
    {
        QTimer::singleShot(0, mdi.get(), [this] {
            QMenuBar* barre = mdi->menuBar();
            QMenu* fichier = nullptr;
            for (QAction* a : barre->actions())
                if (a->text() == QStringLiteral("&Fichier"))
                    fichier = a->menu();
            ASSERT_NE(fichier, nullptr);
            QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(fichier->menuAction()).center());
            ASSERT_TRUE(QTest::qWaitFor([fichier] { return fichier->isVisible(); }));
            QAction* quitter = mdi->Action(QStringLiteral("ComQuitter"));
            QTest::mouseClick(fichier, Qt::LeftButton, {}, fichier->actionGeometry(quitter).center());
            // The application quits when its last window closes; a window
            // another test left on screen must not keep this one running.
            if (!mdi->isVisible())
                QCoreApplication::quit();
        });
        // A loop that does not end by itself fails the test rather than hang it.
        QTimer garde;
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        garde.start(20000);
        ASSERT_EQ(QApplication::exec(), 0);
        EXPECT_FALSE(mdi->isVisible());
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QToolBar* Barre(const char* ANom) const { return mdi->findChild<QToolBar*>(QString::fromLatin1(ANom)); }

    // A bar dragged by its handle into the middle of the window, away from
    // every bar area: it floats there.
    void FaireFlotter(QToolBar& ABarre)
    {
        const int poignee = ABarre.style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, &ABarre);
        const QPoint depart(poignee / 2 + 1, ABarre.height() / 2);
        QTest::mousePress(&ABarre, Qt::LeftButton, {}, depart);
        const QPoint milieu = ABarre.mapFromGlobal(mdi->mapToGlobal(QPoint(800, 500)));
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(&ABarre, depart + (milieu - depart) * i / 10);
        QTest::mouseRelease(&ABarre, Qt::LeftButton, {}, ABarre.mapFromGlobal(mdi->mapToGlobal(QPoint(800, 500))));
        QCoreApplication::processEvents();
    }

    OrdreAffichage m_affichages;

private:
    Environnement m_env;
    TOption m_options;
    TOptionDossier m_dossiers;
    QString m_journal;
};

TEST_F(Redemarrage, FloatingBarsAndPalettesComeBackWhereTheUserLeftThem)
{
    Demarrer();
    // The drawing bar floats away from its row and is moved.
    QToolBar* dessin = Barre("Dessin");
    ASSERT_NE(dessin, nullptr);
    FaireFlotter(*dessin);
    ASSERT_TRUE(dessin->isFloating());
    dessin->move(300, 420);
    // With a document, both palettes shown (F12, F9); the symbol palette floats at a double
    // click on its title, and is moved.
    QDockWidget* symboles = mdi->DockSym;
    mdi->Action(QStringLiteral("ComFichierNouveauVierge"))->trigger();
    if (symboles->isHidden())
        mdi->Action(QStringLiteral("MF4060"))->trigger();
    if (mdi->DockFol->isHidden())
        mdi->Action(QStringLiteral("MF4070"))->trigger();
    ASSERT_TRUE(symboles->isVisible());
    ASSERT_TRUE(mdi->DockFol->isVisible());
    QTest::mouseDClick(symboles, Qt::LeftButton, {}, QPoint(symboles->width() / 2, 6));
    ASSERT_TRUE(symboles->isFloating());
    // Wholly on the screen of the tests: a palette left partly off it comes
    // back wholly on it.
    symboles->move(420, 40);
    // The block bar is put away; the sheet palette stays docked.
    Barre("Bloc")->toggleViewAction()->trigger();
    ASSERT_TRUE(Barre("Bloc")->isHidden());
    QCoreApplication::processEvents();
    const QPoint placeDessin = dessin->pos();
    const QPoint placeSymboles = symboles->pos();
    Quitter();

    Demarrer();
    dessin = Barre("Dessin");
    EXPECT_TRUE(dessin->isFloating());
    EXPECT_TRUE(dessin->isVisible());
    EXPECT_EQ(dessin->pos(), placeDessin);
    EXPECT_TRUE(mdi->DockSym->isFloating());
    EXPECT_TRUE(mdi->DockSym->isVisible());
    EXPECT_EQ(mdi->DockSym->pos(), placeSymboles);
    // The window manager keeps above the main window the windows it took as
    // the main window's when they came on screen: they come (again) after it,
    // as its windows.
    for (QWidget* flottant : {static_cast<QWidget*>(dessin), static_cast<QWidget*>(mdi->DockSym)}) {
        const std::string nom = flottant->objectName().toStdString();
        ASSERT_NE(flottant->windowHandle(), nullptr) << nom;
        EXPECT_EQ(flottant->windowHandle()->transientParent(), mdi->windowHandle()) << nom;
        EXPECT_GT(m_affichages.Dernier(flottant->objectName()), m_affichages.Dernier(mdi->objectName())) << nom;
    }
    EXPECT_TRUE(Barre("Bloc")->isHidden());
    EXPECT_TRUE(mdi->DockFol->isVisible());
    EXPECT_FALSE(mdi->DockFol->isFloating());
    // The others are where they start.
    for (const char* nom : {"Fichier", "Ecran", "Action", "Nouveau", "Divers", "Symbole"}) {
        EXPECT_TRUE(Barre(nom)->isVisible()) << nom;
        EXPECT_FALSE(Barre(nom)->isFloating()) << nom;
    }
}

// A FIFO at the layout file's name in the settings folder holds neither the
// start nor the end: the bars come as they are by default, and the layout is
// saved as a regular file in its place.
TEST_F(Redemarrage, ALayoutFileThatIsAFifoHoldsNothing)
{
    const ChienDeGarde garde("Redemarrage.ALayoutFileThatIsAFifoHoldsNothing");
    const QByteArray fichier = QFile::encodeName(CheminFichierIni(3));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(CheminFichierIni(3)).path()));
    ASSERT_EQ(::mkfifo(fichier.constData(), 0600), 0);
    Demarrer();
    EXPECT_TRUE(Barre("Dessin")->isVisible());
    Quitter();
    struct stat st {};
    ASSERT_EQ(::lstat(fichier.constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

} // namespace
