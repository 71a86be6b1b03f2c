// Windows kept wholly on their screen: the frame moved into the work area,
// a dialog that grows past the screen brought back with its wide texts
// shortened, a placement made before the window shows.

#include "gui/controls/dialogstate.h"
#include "gui/controls/labelabrege.h"
#include "gui/platform/bornesecran.h"
#include "support/tempdir.h"

#include "core/platform/inifile.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QtMath>
#include <QDialog>
#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

QRect Zone()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A path as long as a printer to file may give, with no place to break it.
QString LongChemin()
{
    QString chemin;
    for (int i = 0; i < 40; ++i)
        chemin += QStringLiteral("/dossier_de_fichiers_%1").arg(i);
    return chemin + QStringLiteral("/sortie.pdf");
}

TEST(BornesEcran, FrameMovedTheLeastIntoTheArea)
{
    struct Cas {
        QRect cadre;
        QRect attendu;
    };
    const QRect zone(0, 30, 1600, 970);
    const Cas cas[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},   // inside: untouched
        {{-150, 100, 400, 300}, {0, 100, 400, 300}},    // left at the left edge
        {{100, 0, 400, 300}, {100, 30, 400, 300}},      // under the top panel
        {{1500, 900, 400, 300}, {1200, 700, 400, 300}}, // past the bottom-right corner
        {{-5000, -5000, 400, 300}, {0, 30, 400, 300}},  // far away
        {{50, 50, 1837, 600}, {0, 50, 1600, 600}},      // wider than the screen
        {{50, 50, 300, 2000}, {50, 30, 300, 970}},      // higher than the screen
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CadreDansZone(c.cadre, zone), c.attendu) << c.cadre.x() << "," << c.cadre.y();
}

TEST(BornesEcran, PlacementLeftPartlyOffComesBackOnTheScreen)
{
    TempDir dossier;
    const QString fichier = dossier.Chemin(QStringLiteral("dlg.ini"));
    const QRect zone = Zone();
    struct Cas {
        int gauche, haut;
        QPoint attendu;
    };
    const Cas cas[] = {
        {-120, 40, {zone.left(), 40}},
        {60, -30, {60, zone.top()}},
        {zone.right() - 50, 40, {zone.right() - 300 + 1, 40}},
        {60, zone.bottom() - 20, {60, zone.bottom() - 200 + 1}},
        {60, 40, {60, 40}},
    };
    for (const Cas& c : cas) {
        {
            TCAOIniFile ini(fichier);
            ini.WriteInteger(QStringLiteral("Essai"), QStringLiteral("left"), c.gauche);
            ini.WriteInteger(QStringLiteral("Essai"), QStringLiteral("top"), c.haut);
            ini.WriteInteger(QStringLiteral("Essai"), QStringLiteral("width"), 300);
            ini.WriteInteger(QStringLiteral("Essai"), QStringLiteral("height"), 200);
        }
        QDialog d;
        d.setObjectName(QStringLiteral("Essai"));
        ChargerPlacementFormFichier(&d, fichier);
        EXPECT_EQ(d.pos(), c.attendu) << c.gauche << "," << c.haut;
        EXPECT_EQ(d.size(), QSize(300, 200));
    }
}

TEST(BornesEcran, ShownWindowPlacedByItsFrame)
{
    const QRect zone = Zone();
    QDialog d;
    d.resize(200, 150);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QMargins m = MargesCadre(&d);
    EXPECT_EQ(d.frameGeometry().marginsRemoved(m), d.geometry());
    PlacerCadre(&d, zone.topLeft() + QPoint(30, 40), QSize(220, 160));
    EXPECT_EQ(d.frameGeometry().topLeft(), zone.topLeft() + QPoint(30, 40));
    EXPECT_EQ(d.size(), QSize(220, 160));

    // A window not shown yet takes its frame's margins from a framed one.
    QDialog autre;
    EXPECT_EQ(MargesCadre(&autre), m);
    QDialog sansCadre;
    sansCadre.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    EXPECT_EQ(MargesCadre(&sansCadre), QMargins());
}

// A dialog whose texts follow what it shows: a printer's name, a path.
struct DialogueLarge : QDialog {
    DialogueLarge()
    {
        auto* l = new QVBoxLayout(this);
        label = new QLabel(QStringLiteral("Imprimante"), this);
        combo = new QComboBox(this);
        combo->addItem(QStringLiteral("PDF"));
        l->addWidget(label);
        l->addWidget(combo);
        l->addWidget(new QPushButton(QStringLiteral("Fermer"), this));
        resize(300, 200);
    }
    QLabel* label;
    QComboBox* combo;
};

// A dialog without a place of its own opens centred on its parent by its
// frame, and at each later opening where it was: never a title bar lower.
TEST(BornesEcran, DialogCentredOnItsParentOpensAgainWhereItWas)
{
    const std::unique_ptr<QObject> garde(InstallerGardeEcran(*qApp));
    const QRect zone = Zone();
    QWidget principale;
    principale.setGeometry(QRect(zone.topLeft() + QPoint(40, 30), QSize(900, 700)));
    principale.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale));
    for (const bool permanent : {true, false}) {
        SCOPED_TRACE(permanent ? "kept for the session" : "made for each opening");
        std::unique_ptr<QDialog> d;
        QList<QRect> cadres;
        for (int ouverture = 0; ouverture < 3; ++ouverture) {
            if (!d || !permanent) {
                d = std::make_unique<QDialog>(&principale);
                d->resize(500, 400);
            }
            d->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
            QApplication::processEvents();
            cadres << d->frameGeometry();
            // Placed once and for all: not guessed again, with another guess
            // of its frame, at its next opening.
            EXPECT_TRUE(d->testAttribute(Qt::WA_Moved));
            d->hide();
        }
        const QRect parent = principale.frameGeometry();
        EXPECT_EQ(cadres[0].center(), parent.center());
        EXPECT_EQ(cadres[1], cadres[0]);
        EXPECT_EQ(cadres[2], cadres[0]);
    }
}

// A palette floating on its own lands wholly on the screen, whatever place
// it was given or kept: a bar or a palette past the right edge could not be
// caught back by its title.
TEST(BornesEcran, FloatingPalettesLandWhollyOnTheScreen)
{
    const std::unique_ptr<QObject> garde(InstallerGardeEcran(*qApp));
    const QRect zone = Zone();
    QMainWindow principale;
    auto* palette = new QDockWidget(QStringLiteral("Symboles"), &principale);
    palette->setWidget(new QLabel(QStringLiteral("R C L"), palette));
    principale.addDockWidget(Qt::RightDockWidgetArea, palette);
    auto* barre = new QToolBar(QStringLiteral("Dessin"), &principale);
    barre->addAction(QStringLiteral("Fil"));
    barre->addAction(QStringLiteral("Bus"));
    principale.addToolBar(barre);
    principale.resize(zone.size() / 2);
    principale.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale));

    palette->hide();
    palette->setFloating(true);
    palette->setGeometry(QRect(QPoint(zone.right() - 200 + 12, zone.top() + 40), QSize(200, 300)));
    palette->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    EXPECT_TRUE(QTest::qWaitFor([&] { return zone.contains(palette->frameGeometry()); }))
        << palette->frameGeometry().right() << " past " << zone.right();

    // A bar floating, as its saved layout gives it back.
    barre->hide();
    barre->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    barre->setGeometry(QRect(QPoint(zone.right() - 20, zone.bottom() - 10), barre->sizeHint()));
    barre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(barre));
    EXPECT_TRUE(QTest::qWaitFor([&] { return zone.contains(barre->frameGeometry()); }))
        << barre->frameGeometry().x() << "," << barre->frameGeometry().y();
}

TEST(BornesEcran, DialogGrowingPastTheScreenIsBroughtBack)
{
    // What the program installs as it starts, for this test only.
    const std::unique_ptr<QObject> garde(InstallerGardeEcran(*qApp));
    const QRect zone = Zone();
    struct Cas {
        const char* quoi;
        bool dansLabel;
    };
    for (const Cas& c : {Cas{"label", true}, Cas{"combo box", false}}) {
        SCOPED_TRACE(c.quoi);
        DialogueLarge d;
        d.move(zone.topLeft() + QPoint(20, 20));
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        if (c.dansLabel)
            d.label->setText(LongChemin());
        else
            d.combo->addItem(LongChemin());
        // The layout makes the window as wide as its widest text asks.
        d.layout()->activate();
        d.adjustSize();
        EXPECT_TRUE(QTest::qWaitFor([&] { return zone.contains(d.frameGeometry()); }))
            << d.frameGeometry().width() << " px wide on " << zone.width() << " px";
        EXPECT_LE(d.minimumWidth(), zone.width());
        if (c.dansLabel) {
            EXPECT_EQ(d.label->toolTip(), LongChemin());
        }
    }
}

TEST(BornesEcran, ShortenedLabelKeepsItsTextAndAsksLittleWidth)
{
    QDialog d;
    auto* l = new TLabelAbrege(&d);
    auto* disposition = new QVBoxLayout(&d);
    disposition->addWidget(l);
    l->setText(LongChemin());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // A third of the screen at most.
    EXPECT_LE(l->minimumSizeHint().width(), Zone().width() / 3 + 2 * l->frameWidth());
    EXPECT_LT(d.minimumSizeHint().width(), Zone().width() / 2);
    d.resize(Zone().width() / 3, d.height());
    QTest::qWait(0);
    EXPECT_EQ(l->text(), LongChemin());
    const QString affiche = l->TexteAffiche();
    EXPECT_TRUE(affiche.contains(QChar(0x2026))) << affiche.toStdString();
    EXPECT_LE(l->fontMetrics().horizontalAdvance(affiche), l->contentsRect().width());
    EXPECT_TRUE(affiche.endsWith(QStringLiteral("sortie.pdf"))) << affiche.toStdString();
    // A text that fits shows whole.
    l->setText(QStringLiteral("PDF"));
    EXPECT_EQ(l->TexteAffiche(), QStringLiteral("PDF"));
}

// A framed label sets its text half an "x" in from its frame: a text that just
// fills the frame has no room for it and shows shortened, never cut at its
// last character; with the gap it shows whole, as it does without a frame.
// However long, the text asks only for a few letters as its least width.
TEST(BornesEcran, ShortenedLabelLeavesTheGapOfItsFrame)
{
    const QString dossier = QStringLiteral("/home/utilisateur/Documents/schemas/");
    struct Cas {
        const char* nom;
        bool cadre;
        bool avecEcart;
        bool entier;
    } const cas[] = {
        {"cadre sans la place de l'écart", true, false, false},
        {"cadre avec l'écart", true, true, true},
        {"sans cadre", false, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TLabelAbrege l;
        if (c.cadre) {
            l.setFrameShape(QFrame::Panel);
            l.setFrameShadow(QFrame::Sunken);
        }
        l.setText(dossier);
        const int ecart = c.cadre ? l.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        const QMargins m = l.contentsMargins();
        // The text's width to the next pixel and one more, so that the
        // rounding of its width alone never shortens it.
        const int texte = qCeil(QFontMetricsF(l.font()).horizontalAdvance(dossier)) + 1;
        ASSERT_GT(ecart, c.cadre ? 1 : -1);
        l.resize(m.left() + m.right() + texte + (c.avecEcart ? ecart : 0), l.sizeHint().height());
        if (c.entier)
            EXPECT_EQ(l.TexteAffiche(), dossier);
        else
            EXPECT_TRUE(l.TexteAffiche().contains(QChar(0x2026))) << l.TexteAffiche().toStdString();
        l.setText(LongChemin());
        EXPECT_LE(l.minimumSizeHint().width(), m.left() + m.right() + ecart
                                                   + l.fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM\u2026")));
    }
}

TEST(BornesEcran, TitleWidthHoldsTheTitle)
{
    QDialog d;
    d.setWindowTitle(QStringLiteral("Insérer un champ"));
    const int court = LargeurPourTitre(&d);
    d.setWindowTitle(QStringLiteral("Insérer un champ dans le texte"));
    EXPECT_GT(LargeurPourTitre(&d), court);
    QFont gras = QApplication::font();
    gras.setBold(true);
    EXPECT_GT(court, QFontMetrics(gras).horizontalAdvance(QStringLiteral("Insérer un champ")));
}

} // namespace
