#include "gui/controls/wait.h"

#include "boitemodale.h"
#include "gui/controls/attente.h"
#include "gui/platform/messageboxes.h"
#include "support/tempdir.h"

#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QDialog>
#include <QHash>
#include <QWindow>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <gtest/gtest.h>

namespace {

// A window that counts the closing requests it receives.
class Fenetre : public QWidget {
public:
    int fermetures = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++fermetures;
        event->accept();
    }
};

// Asks a window to close the way the window manager does.
bool DemanderFermeture(QWidget* fenetre)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(fenetre, &event);
    return event.isAccepted();
}

class Attente : public ::testing::Test {
protected:
    TempDir dossier;
    TWait wait{nullptr, dossier.Chemin(QStringLiteral("dlg.ini"))};
};

} // namespace

TEST(TexteDuree, HoursMinutesSecondsAndMilliseconds)
{
    const QList<QPair<qint64, QString>> cas = {
        {65250, QStringLiteral("00h 01mn 05s 250ms")},
        {0, QStringLiteral("00h 00mn 00s 000ms")},
        {3599999, QStringLiteral("00h 59mn 59s 999ms")},
        {3600000 * 26 + 7, QStringLiteral("26h 00mn 00s 007ms")},
    };
    for (const auto& [ms, texte] : cas)
        EXPECT_EQ(TexteDuree(ms), texte) << ms;
}

TEST_F(Attente, ElapsedTimeSinceTheStart)
{
    wait.Init();
    EXPECT_TRUE(wait.Timer->isActive());
    EXPECT_EQ(wait.Timer->interval(), 1000);
    wait.TimeDebut = QDateTime::currentDateTime().addMSecs(-65250);
    EXPECT_TRUE(wait.DureeDuCalcul().startsWith(QStringLiteral("Durée du calcul: 00h 01mn 05s 2")))
        << wait.DureeDuCalcul().toStdString();
    wait.TimerTimer();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^00h 01mn 05s 2\\d\\dms$")).match(wait.Label2->text()).hasMatch())
        << wait.Label2->text().toStdString();
    wait.StopChronometre();
    EXPECT_FALSE(wait.Timer->isActive());
}

TEST_F(Attente, TheBarWrapsPastItsMaximum)
{
    wait.SetMax(10);
    wait.Init();
    wait.Inc(9);
    EXPECT_EQ(wait.PB->value(), 9);
    wait.Inc();
    EXPECT_EQ(wait.PB->value(), 10);
    wait.Inc();
    EXPECT_EQ(wait.PB->value(), 0);
    wait.Inc(4);
    wait.Init();
    EXPECT_EQ(wait.PB->value(), 0);
}

TEST_F(Attente, ShowWithBarOrWithText)
{
    wait.Label2->setText(QStringLiteral("ancien"));
    wait.ShowWithBar(QStringLiteral("Recherche des équipotentielles"), true, false);
    EXPECT_TRUE(wait.isVisible());
    EXPECT_FALSE(wait.isModal());
    EXPECT_EQ(wait.windowTitle(), QStringLiteral("Recherche des équipotentielles"));
    EXPECT_TRUE(wait.PB->isVisible());
    EXPECT_FALSE(wait.Label1->isVisible());
    EXPECT_TRUE(wait.PanTime->isVisible());
    EXPECT_FALSE(wait.PanAction->isVisible());
    EXPECT_TRUE(wait.Label2->text().isEmpty());
    EXPECT_EQ(wait.size(), QSize(545, 95));
    wait.hide();

    wait.ShowWithText(QStringLiteral("Lecture des bibliothèques"), false, true);
    EXPECT_FALSE(wait.PB->isVisible());
    EXPECT_TRUE(wait.Label1->isVisible());
    EXPECT_EQ(wait.Label1->text(), QStringLiteral("Lecture des bibliothèques"));
    EXPECT_FALSE(wait.PanTime->isVisible());
    EXPECT_TRUE(wait.PanAction->isVisible());
    wait.SetTextAction(QStringLiteral("Folio 3"));
    EXPECT_EQ(wait.PanAction->text(), QStringLiteral("En cours: Folio 3"));
    wait.SetText(QStringLiteral("Symboles"));
    EXPECT_EQ(wait.Label1->text(), QStringLiteral("Symboles"));
    wait.hide();
}

TEST_F(Attente, UserInputIsDroppedWhileItShows)
{
    Fenetre fenetre;
    auto* disposition = new QVBoxLayout(&fenetre);
    auto* bouton = new QPushButton(QStringLiteral("Fermer le document"));
    auto* edition = new QLineEdit;
    disposition->addWidget(bouton);
    disposition->addWidget(edition);
    fenetre.show();
    int clics = 0;
    QObject::connect(bouton, &QPushButton::clicked, [&] { ++clics; });

    wait.ShowWithBar(QStringLiteral("Calcul"), true, true);
    QTest::mouseClick(bouton, Qt::LeftButton);
    QTest::keyClicks(edition, QStringLiteral("abc"));
    EXPECT_FALSE(DemanderFermeture(&fenetre));
    wait.Inc();
    EXPECT_EQ(clics, 0);
    EXPECT_TRUE(edition->text().isEmpty());
    EXPECT_EQ(fenetre.fermetures, 0);

    // A box shown by the operation itself still takes its answer.
    QuandModale([](QWidget* boite) {
        QTest::mouseClick(BoutonNomme<QAbstractButton>(boite, QStringLiteral("&Oui")), Qt::LeftButton);
    });
    EXPECT_EQ(BoiteMessage(nullptr, QStringLiteral("Continuer ?"), mtConfirmation, mbYesNo), mrYes);

    wait.hide();
    QTest::mouseClick(bouton, Qt::LeftButton);
    QTest::keyClicks(edition, QStringLiteral("abc"));
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(edition->text(), QStringLiteral("abc"));
    EXPECT_TRUE(DemanderFermeture(&fenetre));
    EXPECT_EQ(fenetre.fermetures, 1);
}

// The modal dialog whose button started the work (the print dialog of an
// export) is one of the windows that wait: a second click on its button, a
// key, its closing by the window manager would run inside the work. A menu
// open when the work starts is closed rather than left holding the keyboard
// and the mouse; a box the work itself opens still takes its answer.
TEST_F(Attente, TheDialogThatStartedTheWorkWaitsForItToEnd)
{
    Fenetre principale;
    principale.show();
    QDialog impression(&principale);
    auto* disposition = new QVBoxLayout(&impression);
    auto* generer = new QPushButton(QStringLiteral("Générer"));
    auto* nom = new QLineEdit;
    disposition->addWidget(generer);
    disposition->addWidget(nom);
    int clics = 0;
    QObject::connect(generer, &QPushButton::clicked, [&] { ++clics; });
    QMenu menu;
    menu.addAction(QStringLiteral("Copier"));

    bool pendant = false;
    bool menuFerme = false;
    bool reponse = false;
    bool ouverteApres = false;
    QuandModale([&](QWidget* modale) {
        ASSERT_EQ(modale, &impression);
        menu.popup(impression.mapToGlobal(QPoint(5, 5)));
        ASSERT_EQ(QApplication::activePopupWidget(), &menu);
        EXPECT_FALSE(TAttente::TravailEnCours());
        wait.ShowWithBar(QStringLiteral("Export PDF"), false, true);
        pendant = TAttente::TravailEnCours();
        menuFerme = !menu.isVisible() && !QApplication::activePopupWidget();

        QTest::mouseClick(generer, Qt::LeftButton);
        QTest::keyClicks(nom, QStringLiteral("x"));
        QTest::keyClick(&impression, Qt::Key_Escape);
        DemanderFermeture(&impression);
        wait.Inc();
        ouverteApres = impression.isVisible();
        QuandModale([](QWidget* boite) {
            QTest::mouseClick(BoutonNomme<QAbstractButton>(boite, QStringLiteral("&Oui")), Qt::LeftButton);
        });
        reponse = BoiteMessage(&impression, QStringLiteral("Continuer ?"), mtConfirmation, mbYesNo) == mrYes;
        wait.hide();

        // Once the work has ended the dialog is the user's again.
        QTest::mouseClick(generer, Qt::LeftButton);
        QTest::keyClick(&impression, Qt::Key_Escape);
    });
    impression.exec();
    EXPECT_TRUE(pendant);
    EXPECT_TRUE(menuFerme);
    EXPECT_TRUE(ouverteApres);
    EXPECT_TRUE(reponse);
    EXPECT_EQ(clics, 1);
    EXPECT_TRUE(nom->text().isEmpty());
    EXPECT_FALSE(impression.isVisible());
    EXPECT_FALSE(TAttente::TravailEnCours());
}

TEST(Wait, PlacedInTheMiddleOfTheScreen)
{
    TempDir dossier;
    TWait wait(nullptr, dossier.Chemin(QStringLiteral("dlg.ini")));
    wait.ShowWithText(QStringLiteral("Un instant"), false, false);
    EXPECT_EQ(wait.pos(), QPoint(wait.Left_defaut(), wait.Top_defaut()));
    const QSize ecran = wait.screen()->geometry().size();
    EXPECT_EQ(wait.Left_defaut(), (ecran.width() - 545) / 2);
    EXPECT_EQ(wait.Top_defaut(), (ecran.height() - 95) / 2);
}

namespace {

// Counts the paint events of the widgets it watches.
class CompteurPeintures final : public QObject {
public:
    QHash<QObject*, int> peintures;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            ++peintures[AObjet];
        return false;
    }
};

} // namespace

// The work that follows the form's show may let no message run for a long
// while: the form, its text and its bar are on the screen, painted, when the
// show returns, and when the form is moved.
TEST(Wait, PaintedAsItShows)
{
    TempDir dossier;
    for (const bool barre : {false, true}) {
        SCOPED_TRACE(barre ? "bar" : "text");
        TWait wait(nullptr, dossier.Chemin(QStringLiteral("dlg.ini")));
        CompteurPeintures compteur;
        for (QWidget* w : {static_cast<QWidget*>(&wait), static_cast<QWidget*>(wait.Label1),
                           static_cast<QWidget*>(wait.PB), static_cast<QWidget*>(wait.PanAction)})
            w->installEventFilter(&compteur);
        if (barre)
            wait.ShowWithBar(QStringLiteral("Lecture du fichier, un instant..."), false, true);
        else
            wait.ShowWithText(QStringLiteral("Lecture du fichier, un instant..."), false, true);
        ASSERT_NE(wait.windowHandle(), nullptr);
        EXPECT_TRUE(wait.windowHandle()->isExposed());
        EXPECT_GT(compteur.peintures.value(&wait), 0);
        EXPECT_GT(compteur.peintures.value(barre ? static_cast<QObject*>(wait.PB) : wait.Label1), 0);
        EXPECT_GT(compteur.peintures.value(wait.PanAction), 0);
        // Moved by the user while the work holds the message loop: painted
        // again at once, not at the work's next step.
        const int avant = compteur.peintures.value(&wait);
        wait.move(wait.pos() + QPoint(40, 30));
        EXPECT_GT(compteur.peintures.value(&wait), avant);
        wait.hide();
    }
}

// Records where a window was painted.
class ZonesPeintes final : public QObject {
public:
    QRegion zone;

protected:
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            zone += static_cast<QPaintEvent*>(AEvent)->region();
        return false;
    }
};

// Moved by the user while the work holds the message loop, the form uncovers
// part of the windows under it: they are painted there at once, not at the
// end of the work. A window it never covered is left alone.
TEST(Wait, TheWindowsItUncoversArePaintedAtOnce)
{
    TempDir dossier;
    QWidget dessous;
    dessous.setGeometry(0, 0, 780, 580);
    QWidget aCote;
    dessous.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dessous));
    TWait wait(nullptr, dossier.Chemin(QStringLiteral("dlg.ini")));
    wait.ShowWithBar(QStringLiteral("Vérification des règles électriques..."), false, true);
    const QRect avant = wait.frameGeometry();
    ASSERT_TRUE(avant.intersects(dessous.geometry()));
    aCote.setGeometry(avant.right() + 1, 0, 10, 10);
    aCote.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&aCote));
    QCoreApplication::processEvents();
    ZonesPeintes peintDessous;
    ZonesPeintes peintACote;
    dessous.installEventFilter(&peintDessous);
    aCote.installEventFilter(&peintACote);
    // No message runs between the move and the checks.
    wait.move(wait.pos() + QPoint(0, 150));
    const QRect decouvert = avant.translated(-dessous.geometry().topLeft());
    EXPECT_TRUE(peintDessous.zone.contains(decouvert.topLeft() + QPoint(5, 5)));
    EXPECT_TRUE(peintDessous.zone.contains(QPoint(decouvert.right() - 5, decouvert.top() + 5)));
    EXPECT_TRUE(peintACote.zone.isEmpty());
    wait.hide();
}

// The form stands above the window whose command started the work: the
// modal dialog in progress (the print dialog of an export), else the
// active window; not only above the main window that owns it.
TEST(Wait, StandsAboveTheWindowThatStartedTheWork)
{
    TempDir dossier;
    QWidget principale;
    principale.resize(800, 600);
    principale.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale));
    principale.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principale));
    TWait wait(&principale, dossier.Chemin(QStringLiteral("dlg.ini")));

    wait.ShowWithText(QStringLiteral("Un instant"), false, false);
    ASSERT_NE(wait.windowHandle(), nullptr);
    EXPECT_EQ(wait.windowHandle()->transientParent(), principale.windowHandle());
    wait.hide();

    QDialog impression(&principale);
    impression.setWindowTitle(QStringLiteral("Imprimer"));
    QWindow* dessous = nullptr;
    bool montree = false;
    QuandModale([&](QWidget* modale) {
        ASSERT_EQ(modale, &impression);
        wait.ShowWithText(QStringLiteral("Export PDF"), false, false);
        montree = wait.isVisible();
        dessous = wait.windowHandle() ? wait.windowHandle()->transientParent() : nullptr;
        wait.hide();
        impression.reject();
    });
    impression.exec();
    EXPECT_TRUE(montree);
    EXPECT_EQ(dessous, impression.windowHandle());

    // Shown again for the main window's own work, above it again.
    principale.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principale));
    wait.ShowWithBar(QStringLiteral("Un instant"), false, false);
    EXPECT_EQ(wait.windowHandle()->transientParent(), principale.windowHandle());
    wait.hide();
}
