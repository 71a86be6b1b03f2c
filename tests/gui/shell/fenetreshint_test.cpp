/*
 * Tests the program's hint windows: where a quick-symbol toolbar button's hint box goes and how
 * big it is, how a symbol file is read into a preview or a notice, what the bar hint paints, and
 * how controls are classed for the application hint. The fixture builds a symbol library in a
 * temporary folder and points buttons 1 to 3 at a good file, a missing name and a damaged file.
 * The cases show tags 301, 302 and 303 reaching those three files. The application-hint tests send
 * tooltip help events to a sheet list or a number entry, then read the state of the main window's
 * hint. OptionCAO and DossierCAO are shared by every test in the process, so each test sets what
 * it needs.
 */
#include "gui/shell/fenetreshint.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/foundation/records.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"
#include "gui/controls/saisienombre.h"
#include "gui/docwindow/child.h"
#include "gui/shell/mdi.h"
#include "support/fenetresdocument.h"
#include "support/pixels.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class HintsSymbole : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSink sink;
    QString bibliotheque;

    void SetUp() override
    {
        InitOption(OptionCAO);
        OptionCAO.AfficherApercuMDI = false;
        // The library path ends with a slash, so the backslash names below join straight onto it.
        bibliotheque = dir.Dossier() + QStringLiteral("/sym/");
        QDir().mkpath(bibliotheque + QStringLiteral("passifs"));
        ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("symbols/ancien.xsy")),
                                bibliotheque + QStringLiteral("passifs/bon.xsy")));
        ASSERT_TRUE(QFile::copy(CheminDonnees(QStringLiteral("symbols/lignes_vides.xsy")),
                                bibliotheque + QStringLiteral("passifs/abime.xsy")));
        DossierCAO.QV_RepSym1 = bibliotheque;
        // Button files are stored with a backslash and no extension; the check at the end of the
        // first test shows the path handed on is the library folder, then this name unchanged,
        // then ".xsy".
        OptionCAO.Btn[1].Fichier = QStringLiteral("passifs\\bon");
        OptionCAO.Btn[2].Fichier = QStringLiteral("passifs\\absent");
        OptionCAO.Btn[3].Fichier = QStringLiteral("passifs\\abime");
    }
    // Cleared so that later tests in the process do not read symbols from a temporary folder that
    // is removed with the fixture.
    void TearDown() override { DossierCAO.QV_RepSym1.clear(); }
};

TEST_F(HintsSymbole, QuickSymbolButtonsGetASymbolBoxBelowTheButton)
{
    const QRect bouton(100, 40, 24, 24);
    const QRect texte(90, 70, 80, 18);
    struct Cas {
        int tag;
        bool hintSymbole;
        bool special;
        QRect rect;
    };
    // A symbol box replaces the text rectangle entirely: 120×150 for a symbol, or 540×60 to leave
    // room for the notice. In every other case the text rectangle comes back as given and
    // SpecialPaint stays off.
    const Cas cas[] = {
        {301, true, true, QRect(150, 68, 120, 150)},  // the file exists
        {302, true, true, QRect(150, 68, 540, 60)},   // missing: room for the notice
        {301, false, false, texte},                    // the option is off
        {300, true, false, texte},                     // not a quick-symbol button
        {312, true, false, texte},                     // the size button
    };
    for (const Cas& c : cas) {
        OptionCAO.HintSymbole = c.hintSymbole;
        const TCadreHintBarre r = AjusterHintBarre(c.tag, bouton, texte);
        EXPECT_EQ(r.SpecialPaint, c.special) << c.tag;
        EXPECT_EQ(r.Rect, c.rect) << c.tag;
    }
    // Set again so that the check below does not depend on which case ran last.
    OptionCAO.HintSymbole = true;
    EXPECT_EQ(AjusterHintBarre(302, bouton, texte).Fichier, bibliotheque + QStringLiteral("passifs\\absent.xsy"));
}

TEST_F(HintsSymbole, AMissingOrBadFileBecomesANoticeAndAGoodOneIsRead)
{
    const TApercuSymboleHint bon = LireApercuSymboleHint(bibliotheque + QStringLiteral("passifs\\bon.xsy"));
    ASSERT_TRUE(bon.Lu());
    // Gras stays empty when the file is read; it carries the notice's first line otherwise.
    EXPECT_TRUE(bon.Gras.isEmpty());

    const TApercuSymboleHint absent = LireApercuSymboleHint(bibliotheque + QStringLiteral("passifs\\absent.xsy"));
    EXPECT_FALSE(absent.Lu());
    EXPECT_EQ(absent.Gras, QStringLiteral("absent.xsy: Fichier non trouvé, dans le dossier: "));
    // For a missing file, Dossier is the file's folder, written with a forward slash although the
    // name asked for used a backslash.
    EXPECT_EQ(absent.Dossier, bibliotheque + QStringLiteral("passifs/"));
    EXPECT_EQ(absent.Conseil, QStringLiteral("( Menu Outils/Option/ Onglet Symbole pour configurer )"));

    // A corrupt file is told, never raised (the hint reads it before it paints).
    TApercuSymboleHint abime;
    EXPECT_NO_THROW(abime = LireApercuSymboleHint(bibliotheque + QStringLiteral("passifs\\abime.xsy")));
    EXPECT_FALSE(abime.Lu());
    EXPECT_EQ(abime.Gras, QStringLiteral("abime.xsy: Fichier illisible"));
    // For a damaged file, Dossier holds the read error with the line where it failed, not a
    // folder.
    EXPECT_TRUE(abime.Dossier.contains(QStringLiteral("ligne 24"))) << abime.Dossier.toStdString();
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HintsSymbole, TheBarHintPaintsTheSymbolOrTheNotice)
{
    TMyBaseHintWindow hint;
    ASSERT_TRUE(hint.Activer(301, QRect(100, 40, 24, 24)));
    EXPECT_TRUE(hint.isVisible());
    EXPECT_TRUE(hint.FSpecialPaint);
    // The same 120×150 that AjusterHintBarre gives for an existing file.
    EXPECT_EQ(hint.size(), QSize(120, 150));
    QImage image(hint.size(), QImage::Format_RGB32);
    hint.render(&image);
    // The pale ground with the symbol's strokes on it.
    const int fond = CompterPixels(image, 0xE1FFFF);
    // Of 18,000 pixels, more than 6,000 must be the ground, and at least 200 must not be, so
    // strokes were drawn on it.
    EXPECT_GT(fond, 120 * 150 / 3);
    EXPECT_LT(fond, 120 * 150 - 200);

    for (int tag : {302, 303}) {
        ASSERT_TRUE(hint.Activer(tag, QRect(100, 40, 24, 24)));
        EXPECT_EQ(hint.size(), QSize(540, 60)) << tag;
        QImage notice(hint.size(), QImage::Format_RGB32);
        hint.render(&notice);
        // More than 8,100 of the 16,200 pixels are the info panel's colour, and more than 50 black
        // pixels show the notice's text.
        EXPECT_GT(CompterPixels(notice, CouleurPanneauInfo), 540 * 60 / 2) << tag;
        EXPECT_GT(CompterPixels(notice, clBlack), 50) << tag;
    }
    // A button without a symbol hides the window and keeps the plain hint.
    EXPECT_FALSE(hint.Activer(200, QRect(100, 40, 24, 24)));
    EXPECT_FALSE(hint.isVisible());
}

// The symbol box shows the symbol's background fill under its outline, and
// none of its fields, not even the cabinet-view one.
TEST(HintsApplication, TheSymbolBoxShowsTheFillAndNoField)
{
    TSymbole s;
    s.AjouterContour(TContour({0, 0}, {1000, 500}));
    s.AjouterFondSymbole(clLime);
    // The fill must be switched on for the cabinet view; otherwise finding no lime would prove
    // nothing.
    ASSERT_TRUE(s.VueArmoire().FondVisible);
    s.VueArmoireModifiable().Localisation.Text = QStringLiteral("ARMOIRE");
    s.VueArmoireModifiable().Localisation.Visible = true;
    s.VueArmoireModifiable().Localisation.Police.Modifier([](TPolice& p) {
        p.Color = clRed;
        p.Haut = 300;
    });
    // The red field is placed below the 1000×500 outline, where any drawing of it would show as
    // red pixels.
    s.VueArmoireModifiable().Localisation.Pos = {0, 600};
    QImage image(120, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Canvas cv(&image);
        // Drawn 10 pixels down inside a 120×160 image, in a 120×150 box.
        DessinerSymboleDansBoite(cv, s, QPoint(0, 10), QSize(120, 150));
    }
    EXPECT_GT(CompterPixels(image, clLime), 200);
    EXPECT_EQ(CompterPixels(image, clRed), 0);
}

TEST(HintsApplication, ControlsAreClassedByNameTagAndOptions)
{
    InitOption(OptionCAO);
    QListWidget feuilles;
    feuilles.setObjectName(QStringLiteral("LBToolFol"));
    QListWidget symboles;
    symboles.setObjectName(QStringLiteral("LBToolSym"));
    QListWidget autre;
    QLineEdit saisie;
    saisie.setProperty("Tag", 32);
    QLineEdit simple;
    // Only the two list names give a list kind, and only when the second argument is true. The Tag
    // of 32 makes a line edit a number entry even with false. Anything else, null included, gives
    // ahNone.
    EXPECT_EQ(ClasserControleHint(&feuilles, true), ahToolFol);
    EXPECT_EQ(ClasserControleHint(&symboles, true), ahToolSym);
    EXPECT_EQ(ClasserControleHint(&feuilles, false), ahNone);
    EXPECT_EQ(ClasserControleHint(&autre, true), ahNone);
    EXPECT_EQ(ClasserControleHint(&saisie, false), ahSaisieNombre);
    EXPECT_EQ(ClasserControleHint(&simple, true), ahNone);
    EXPECT_EQ(ClasserControleHint(nullptr, true), ahNone);
    // Turning off either preview in the options turns off its class as well.
    OptionCAO.ApercuHint.ToolFol.Visible = false;
    OptionCAO.ApercuHint.ToolSym.Visible = false;
    EXPECT_EQ(ClasserControleHint(&feuilles, true), ahNone);
    EXPECT_EQ(ClasserControleHint(&symboles, true), ahNone);
}

TEST(HintsApplication, NumberEntryHintSizeAndDesktopPlacement)
{
    TSaisieNombre entree;
    entree.SetMin(1);
    entree.SetMax(50);
    const QFontMetrics m(QApplication::font());
    const QSize t = TailleHintSaisieNombre(entree.E, m);
    ASSERT_GT(entree.Hint_NbLigne(), 1);
    // Width is the longest hint line plus 10; height is one font height per line plus 8.
    EXPECT_EQ(t, QSize(entree.Hint_LigneLaPlusLongue(m) + 10, m.height() * entree.Hint_NbLigne() + 8));
    QLineEdit seule;
    EXPECT_EQ(TailleHintSaisieNombre(&seule, m),
              QSize(m.horizontalAdvance(QStringLiteral("Intervalle valide")) + 20, m.height() * 4 + 8));

    const QRect bureau(0, 0, 1000, 800);
    struct Cas {
        QRect avant;
        QRect apres;
    };
    // Past the right or bottom edge, the rectangle moves back until its far edge meets the
    // desktop's: 950 + 100 = 1050 > 1000 gives x 900, and 780 + 50 = 830 > 800 gives y 750. Past
    // the top or left it moves to 0. Larger than the desktop, it sits at 0,0 and keeps its size.
    const Cas cas[] = {
        {QRect(10, 10, 100, 50), QRect(10, 10, 100, 50)},
        {QRect(950, 780, 100, 50), QRect(900, 750, 100, 50)},
        {QRect(-20, -5, 100, 50), QRect(0, 0, 100, 50)},
        {QRect(500, 100, 1200, 900), QRect(0, 0, 1200, 900)},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DeplacerDansBureau(c.avant, bureau), c.apres) << c.avant.x() << "," << c.avant.y();
}

TEST(HintsApplication, TheSheetPaletteListShowsTheSheetUnderTheMouse)
{
    InitOption(OptionCAO);
    OptionCAO.AfficherApercuMDI = false;
    OptionCAO.Bak.Creer = false;
    RecordingSink sink;
    // A blank document of one sheet, whatever template an earlier test left.
    const QString modeles = DossierCAO.QV_RepMod;
    DossierCAO.QV_RepMod.clear();
    // Restores the template folder on every exit of the test, a failed ASSERT included.
    const auto remettre = qScopeGuard([&modeles] { DossierCAO.QV_RepMod = modeles; });
    TMDI mdi(false);
    mdi.resize(900, 600);
    mdi.show();
    mdi.MenuFichierNouveauVierge();
    TChild* c = Enfant(mdi.FenetreActive());
    ASSERT_NE(c, nullptr);
    // The palette is the window under the mouse.
    mdi.hide();
    QListWidget liste;
    liste.setObjectName(QStringLiteral("LBToolFol"));
    liste.setToolTip(QStringLiteral("Liste des feuilles"));
    liste.addItem(QStringLiteral("Feuille 1"));
    liste.addItem(QStringLiteral("Nulle part"));
    // The palette follows the line under the mouse.
    liste.viewport()->setMouseTracking(true);
    liste.resize(200, 200);
    liste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&liste));
    const QPoint ligne = liste.visualItemRect(liste.item(0)).center();
    QHelpEvent e(QEvent::ToolTip, ligne, liste.viewport()->mapToGlobal(ligne));
    QApplication::sendEvent(liste.viewport(), &e);
    TGraphicHintWindow* hint = mdi.HintApplication;
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->FApercuHint, ahToolFol);
    EXPECT_EQ(hint->FChild, c);
    EXPECT_EQ(hint->Index, 0);
    // The expected size is the one the sheet itself gives its preview for the size chosen in the
    // options.
    const TPoint taille = c->Doc().Sch->GetFolio(0)->SetDimCanvasAperçu(OptionCAO.ApercuHint.ToolFol.Taille);
    EXPECT_EQ(hint->size(), QSize(taille.X, taille.Y));
    QImage image(hint->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    hint->render(&image);
    // The magenta ground must be more than a third covered with white, so the sheet was drawn.
    EXPECT_GT(CompterPixels(image, clWhite), taille.X * taille.Y / 3);

    // Moving to another line hides it; a line that is no sheet gives the text hint.
    QTest::mouseMove(liste.viewport(), liste.visualItemRect(liste.item(1)).center());
    EXPECT_FALSE(hint->isVisible());
    const QPoint autre = liste.visualItemRect(liste.item(1)).center();
    QHelpEvent e2(QEvent::ToolTip, autre, liste.viewport()->mapToGlobal(autre));
    QApplication::sendEvent(liste.viewport(), &e2);
    EXPECT_EQ(hint->FApercuHint, ahNone);
    EXPECT_FALSE(hint->isVisible());
    // The document is marked clean before the test ends.
    c->Doc().Dirty = false;
}

TEST(HintsApplication, ANumberEntryShowsItsLinesInThePaleYellowHint)
{
    InitOption(OptionCAO);
    OptionCAO.AfficherApercuMDI = false;
    RecordingSink sink;
    // Not shown, but it must exist: the hint that the entry's help event reaches is this window's
    // HintApplication.
    TMDI mdi(false);
    TSaisieNombre entree;
    entree.SetMin(1);
    entree.SetMax(50);
    entree.show();
    QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), entree.E->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(entree.E, &e);
    TGraphicHintWindow* hint = mdi.HintApplication;
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->FApercuHint, ahSaisieNombre);
    QImage image(hint->size(), QImage::Format_RGB32);
    hint->render(&image);
    // The pale yellow ground covers more than half of the hint.
    EXPECT_GT(CompterPixels(image, 0x80FFFF), hint->width() * hint->height() / 2);
    // Any key hides it.
    QTest::keyClick(entree.E, Qt::Key_5);
    EXPECT_FALSE(hint->isVisible());
}

} // namespace
