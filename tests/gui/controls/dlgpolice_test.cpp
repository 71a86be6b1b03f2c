/*
 * Tests the font dialog TDlgPolice through its public widgets. A Dialogue helper fills Police,
 * Afficher and TexteIn before show(). Each test then checks one of four things: showing loads the
 * font into the controls, later edits are written back into Police, the preview image draws grid
 * points and the sample at the current zoom step, and OK accepts only a valid height and angle.
 * Showing is the step that matters: before it the preview is null and OnShowActif is true, after
 * it OnShowActif is false and the preview is drawn. Pixels are read from Apercu() and compared
 * with colour constants or with the constructor's third argument, the screen background.
 */
#include "gui/controls/dlgpolice.h"

#include "core/foundation/valuenames.h"
#include "core/platform/canvas.h"
#include "gui/controls/colorpanel.h"
#include "gui/controls/saisienombre.h"
#include "support/recordingsink.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

namespace {

// Reads one preview pixel as a TColor so it can be compared with clBlack, clRed or the background
// given to the constructor. The dialog must have been shown first: before that the preview image
// is null.
TColor PixelApercu(const TDlgPolice& dlg, int x, int y)
{
    return TColorFromRgb(dlg.Apercu().pixel(x, y));
}

// The dialog shown for a font, as a caller prepares it.
struct Dialogue {
    // The third argument becomes Apercu_CouleurFond, the screen preview's background that the
    // pixel checks below compare against.
    TDlgPolice dlg{nullptr, 0, 0x00E0E0};

    // The fields are set before show() because showing is what reads them into the controls and
    // draws the preview.
    explicit Dialogue(const TPolice& police, TOptionAfficher afficher = {})
    {
        dlg.Police = police;
        dlg.Afficher = afficher;
        dlg.TexteIn = QStringLiteral("Texte du cartouche");
        dlg.show();
    }
};

// Sends one vertical wheel step straight to the widget, at local point (5, 5). The zoom test
// expects a delta of -120 to lower Apercu_Pas by one and +120 to raise it by one.
void Molette(QWidget* cible, int delta)
{
    QWheelEvent e(QPointF(5, 5), cible->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(cible, &e);
}

} // namespace

// Checks a freshly built dialog that has never been shown: its default fields, the empty sample
// text and a null preview.
TEST(DlgPolice, CreationEtValeursParDefaut)
{
    TDlgPolice dlg(nullptr, 0, clYellow);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Police"));
    EXPECT_EQ(dlg.PasGrille, 400);
    EXPECT_EQ(dlg.Apercu_Pas, 6);
    EXPECT_TRUE(dlg.Apercu_Grille);
    EXPECT_EQ(dlg.Apercu_CouleurFond, clYellow);
    EXPECT_TRUE(dlg.OnShowActif);
    EXPECT_EQ(dlg.Afficher, (TOptionAfficher{false, false, false, true}));
    EXPECT_TRUE(dlg.TexteCBox.isEmpty());
    EXPECT_GT(dlg.CBNom->count(), 3);
    EXPECT_EQ(dlg.CBNom->currentIndex(), 0);
    EXPECT_TRUE(dlg.Apercu().isNull()); // nothing drawn before the dialog is shown
    // A grid step of zero or below falls back to 400, while a positive step is kept: -5 gives 400,
    // and 250 stays 250.
    EXPECT_EQ(TDlgPolice(nullptr, -5, clYellow).PasGrille, 400);
    EXPECT_EQ(TDlgPolice(nullptr, 250, clYellow).PasGrille, 250);
}

// Each case shows a font with given display options and checks that every control reflects it. The
// member pointer coche names the orientation button expected to be checked: angle 90 gives
// RBVerticale, 0 gives RBHorizontale and 30 gives RBAutre.
TEST(DlgPolice, AffichageDeLaPolice)
{
    struct Cas {
        TPolice police;
        TOptionAfficher afficher;
        QRadioButton* TDlgPolice::*coche;
    };
    const Cas cas[] = {
        {{QStringLiteral("arial"), 350, 90, clRed, TFontStyles{fsBold}}, {true, false, false, true},
         &TDlgPolice::RBVerticale},
        {{QStringLiteral("Courier New"), 250, 0, clBlue, TFontStyles{fsItalic, fsUnderline}},
         {false, false, true, false},
         &TDlgPolice::RBHorizontale},
        {{QStringLiteral("Arial"), 300, 30, clBlack, {}}, {true, true, false, true}, &TDlgPolice::RBAutre},
    };
    for (const Cas& c : cas) {
        Dialogue d(c.police, c.afficher);
        TDlgPolice& dlg = d.dlg;
        EXPECT_FALSE(dlg.OnShowActif);
        // Compared in lower case because the first case asks for "arial", and the combo may list
        // the name in a different case.
        EXPECT_EQ(dlg.CBNom->currentText().toLower(), c.police.Nom.toLower());
        EXPECT_EQ(dlg.CBGras->isChecked(), c.police.Style.Contient(fsBold));
        EXPECT_EQ(dlg.CBItalique->isChecked(), c.police.Style.Contient(fsItalic));
        EXPECT_EQ(dlg.CBSouligne->isChecked(), c.police.Style.Contient(fsUnderline));
        // Police.Haut is kept in hundredths, so 350 reads as 3.5 in SNHauteur.
        EXPECT_DOUBLE_EQ(dlg.SNHauteur->ValeurR(), c.police.Haut / 100.0);
        EXPECT_TRUE((dlg.*c.coche)->isChecked());
        EXPECT_EQ(dlg.RBVerticale->isEnabled(), c.afficher.OrientationV);
        EXPECT_EQ(dlg.RBAutre->isEnabled(), c.afficher.OrientationX);
        EXPECT_EQ(dlg.PanelCouleur->isEnabled(), c.afficher.Couleur);
        EXPECT_EQ(dlg.PanelCouleur->Color(), c.police.Color);
        EXPECT_EQ(dlg.CBox->isVisible(), c.afficher.CBox);
        EXPECT_EQ(dlg.LabInfo->text(), QStringLiteral("( Texte du cartouche )"));
        // PasGrille is in hundredths as well: the default 400 is shown as 4 mm.
        EXPECT_EQ(dlg.LabGrille->text(), QStringLiteral("Grille: 4 mm"));
        EXPECT_EQ(dlg.LabInitial->text(), QStringLiteral("Actuellement: ") + TextePolice(c.police));
        EXPECT_EQ(dlg.LabNomCouleur->text(), QStringLiteral("( ") + TexteCouleur(c.police.Color) + QStringLiteral(" )"));
        EXPECT_EQ(dlg.PanelEcran->text(), QStringLiteral("Exemple de police  -  Qorvela"));
    }
    {
        // A sample text set after showing reaches PanelImpression once a control changes. Here the
        // change is the bold box, which also makes that sample's font bold.
        Dialogue d({QStringLiteral("Arial"), 300, 0, 0, {}});
        d.dlg.TexteEx = QStringLiteral("Réf. R12");
        d.dlg.CBGras->setChecked(true);
        EXPECT_EQ(d.dlg.PanelImpression->text(), QStringLiteral("Réf. R12"));
        EXPECT_TRUE(d.dlg.PanelImpression->font().bold());
    }
}

// Once the dialog is shown, each control change is written straight back into Police, so no
// separate read is needed after the dialog closes.
TEST(DlgPolice, LesChangementsSontLusUneFoisAffiche)
{
    Dialogue d({QStringLiteral("Arial"), 300, 0, clBlack, {}}, {true, true, false, true});
    TDlgPolice& dlg = d.dlg;
    dlg.CBItalique->setChecked(true);
    EXPECT_EQ(dlg.Police.Style, TFontStyles{fsItalic});
    // The typed 4.5 is stored as 450 hundredths.
    dlg.SNHauteur->E->setText(QStringLiteral("4.5"));
    EXPECT_EQ(dlg.Police.Haut, 450);
    // The angle field only counts while RBAutre is checked. Checking RBVerticale afterwards sets
    // the angle to 90, whatever SNAngle still holds.
    dlg.RBAutre->setChecked(true);
    dlg.SNAngle->E->setText(QStringLiteral("30"));
    EXPECT_EQ(dlg.Police.Angle, 30);
    dlg.RBVerticale->setChecked(true);
    EXPECT_EQ(dlg.Police.Angle, 90);
    dlg.CBNom->setCurrentIndex(dlg.CBNom->findText(QStringLiteral("Courier New")));
    EXPECT_EQ(dlg.Police.Nom, QStringLiteral("Courier New"));
    dlg.PanelCouleur->SetColor(clBlue);
    dlg.CBSouligne->setChecked(true); // any change reads every value
    // The colour's name is shown in brackets, the same form LabNomCouleur takes when the dialog is
    // shown.
    EXPECT_EQ(dlg.Police.Color, clBlue);
    EXPECT_EQ(dlg.LabNomCouleur->text(), QStringLiteral("( Bleu )"));
}

// Checks the screen preview: grid points every PasGrille × Apercu_Pas / 100 pixels, the sample
// drawn in the font's colour, and zoom steps made by the buttons, the wheel and ZoomMoins.
TEST(DlgPolice, ApercuGrilleTexteEtZoom)
{
    Dialogue d({QStringLiteral("Arial"), 500, 0, clRed, {}});
    TDlgPolice& dlg = d.dlg;
    ASSERT_FALSE(dlg.Apercu().isNull());
    // Grid step 400 × 6 / 100 = 24 pixels, black points over the screen background.
    EXPECT_EQ(PixelApercu(dlg, 0, 0), clBlack);
    // (24, 48) is a grid point two steps down, while (12, 12) and (25, 48) fall between grid
    // points and show the background.
    EXPECT_EQ(PixelApercu(dlg, 24, 48), clBlack);
    EXPECT_EQ(PixelApercu(dlg, 12, 12), 0x00E0E0);
    EXPECT_EQ(PixelApercu(dlg, 25, 48), 0x00E0E0);
    int rouges = 0;
    for (int y = 0; y < dlg.Apercu().height(); ++y)
        for (int x = 0; x < dlg.Apercu().width(); ++x)
            rouges += PixelApercu(dlg, x, y) == clRed;
    // Red is the font's colour, so red pixels are the sample's ink; more than 50 of them shows
    // that text was drawn.
    EXPECT_GT(rouges, 50);

    struct Cas {
        std::function<void()> action;
        int pas;
    };
    // Starting from 6, each zoom-out lowers the step by one down to 2, where a further zoom-out
    // leaves it at 2. Wheel up and zoom-in then raise it again: 5, 4, 3, 2, 2, 3, 4.
    const Cas cas[] = {
        {[&] { QTest::mouseClick(dlg.BtnZoomMoins, Qt::LeftButton); }, 5},
        {[&] { Molette(dlg.ImgApercu, -120); }, 4},
        {[&] { Molette(dlg.ImgApercu, -120); }, 3},
        {[&] { dlg.ZoomMoins(); }, 2},
        {[&] { QTest::mouseClick(dlg.BtnZoomMoins, Qt::LeftButton); }, 2},
        {[&] { Molette(dlg.ImgApercu, 120); }, 3},
        {[&] { QTest::mouseClick(dlg.BtnZoomPlus, Qt::LeftButton); }, 4},
    };
    for (const Cas& c : cas) {
        c.action();
        EXPECT_EQ(dlg.Apercu_Pas, c.pas);
        // The grid pitch for the step. For step 3 it is 400 × 3 / 100 = 12, so x = 12 must be
        // black and x = 13 background, which proves the grid was redrawn at the new zoom.
        const int pas = 400 * c.pas / 100;
        EXPECT_EQ(PixelApercu(dlg, pas, 0), clBlack) << c.pas;
        EXPECT_EQ(PixelApercu(dlg, pas + 1, 0), 0x00E0E0) << c.pas;
    }
}

// The preview's two lines (the sample and the font's description) stand one
// above the other across their direction, turned or not: never over each
// other.
TEST(DlgPolice, LesDeuxLignesDeLApercuSontSeparees)
{
    // Both the plain and the turned text are checked, because a 90-degree turn swaps which axis
    // runs across the lines.
    for (const int angle : {0, 90}) {
        SCOPED_TRACE(angle);
        Dialogue d({QStringLiteral("Arial"), 300, angle, clRed, {}});
        TDlgPolice& dlg = d.dlg;
        ASSERT_FALSE(dlg.Apercu().isNull());
        // Across the lines: the rows (horizontal text) or columns (turned
        // text) holding red, in runs.
        const int travers = angle == 0 ? dlg.Apercu().height() : dlg.Apercu().width();
        const int long_ = angle == 0 ? dlg.Apercu().width() : dlg.Apercu().height();
        // encre[i] tells whether row or column i, counted across the lines, holds any red pixel.
        QList<bool> encre;
        for (int i = 0; i < travers; ++i) {
            bool rouge = false;
            // Stops at the first red pixel: one is enough to mark that row or column as inked.
            for (int j = 0; j < long_ && !rouge; ++j)
                rouge = (angle == 0 ? PixelApercu(dlg, j, i) : PixelApercu(dlg, i, j)) == clRed;
            encre << rouge;
        }
        // Blanks of a few pixels inside a line (between an accent and its
        // letter) do not part it.
        int groupes = 0;
        // Starts high so the first inked row opens a group. After that, a new group opens only
        // after more than 4 blank rows: ink, 3 blanks, ink is one group, while ink, 6 blanks, ink
        // is two.
        int blancs = 1000;
        for (int i = 0; i < travers; ++i) {
            if (encre[i]) {
                groupes += blancs > 4;
                blancs = 0;
            } else {
                ++blancs;
            }
        }
        EXPECT_EQ(groupes, 2) << "the two lines run into each other";
    }
}

// Hovering a sample panel switches the preview. Over PanelImpression it shows the print preview on
// white with no grid; over PanelEcran it shows the screen preview with its grid and background.
TEST(DlgPolice, ApercuEcranOuImpressionSelonLEchantillon)
{
    Dialogue d({QStringLiteral("Arial"), 300, 0, clRed, {}});
    TDlgPolice& dlg = d.dlg;
    QTest::mouseMove(dlg.PanelImpression, QPoint(10, 10));
    QMouseEvent survol(QEvent::MouseMove, QPointF(10, 10), dlg.PanelImpression->mapToGlobal(QPointF(10, 10)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(dlg.PanelImpression, &survol);
    EXPECT_EQ(dlg.LabApercu->text(), QStringLiteral("Aperçu impression"));
    EXPECT_FALSE(dlg.LabGrille->isVisible());
    // (0, 0) and (24, 24) are grid points on screen, so white there shows that no grid is drawn
    // for print.
    EXPECT_EQ(PixelApercu(dlg, 0, 0), clWhite);
    EXPECT_EQ(PixelApercu(dlg, 24, 24), clWhite);

    // The same event object goes to the other panel; only the target decides which preview is
    // chosen.
    QApplication::sendEvent(dlg.PanelEcran, &survol);
    EXPECT_EQ(dlg.LabApercu->text(), QStringLiteral("Aperçu écran"));
    EXPECT_TRUE(dlg.LabGrille->isVisible());
    // Back on screen, the grid returns at the same 24-pixel pitch: (24, 24) is black and (23, 24)
    // is background.
    EXPECT_EQ(PixelApercu(dlg, 24, 24), clBlack);
    EXPECT_EQ(PixelApercu(dlg, 23, 24), 0x00E0E0);
}

// Each case types a height, checks RBAutre or not, types an angle and clicks OK. An accepted
// dialog closes with result 1 and sends no message; a refused one stays open and sends at least
// one message to the sink.
TEST(DlgPolice, OkValideLaHauteurEtLAngle)
{
    RecordingSink messages;
    struct Cas {
        const char* hauteur;
        bool autre;
        const char* angle;
        bool accepte;
    };
    // Heights 0 and 300 are refused, while 3 and 2,5 are accepted. Angle 400 is refused only when
    // RBAutre is checked: otherwise the angle field is ignored and the angle stays 0.
    const Cas cas[] = {
        {"3", false, "45", true},  {"0", false, "45", false}, {"300", false, "45", false},
        {"2,5", false, "45", true}, {"3", true, "400", false}, {"3", true, "15", true},
        {"3", false, "400", true},
    };
    for (const Cas& c : cas) {
        Dialogue d({QStringLiteral("Arial"), 300, 0, clRed, {}}, {true, true, false, true});
        d.dlg.SNHauteur->E->setText(QString::fromUtf8(c.hauteur));
        d.dlg.RBAutre->setChecked(c.autre);
        d.dlg.SNAngle->E->setText(QString::fromUtf8(c.angle));
        // Cleared after the edits, so only the messages sent by the OK click are counted.
        messages.messages.clear();
        QTest::mouseClick(d.dlg.BtnOK, Qt::LeftButton);
        SCOPED_TRACE(testing::Message() << c.hauteur << " " << c.autre << " " << c.angle);
        EXPECT_EQ(d.dlg.result() == 1, c.accepte);
        EXPECT_EQ(d.dlg.isVisible(), !c.accepte);
        EXPECT_EQ(messages.messages.isEmpty(), c.accepte);
        if (c.accepte) {
            // A comma decimal is accepted: "2,5" is compared as 2.5, which gives 250 hundredths.
            EXPECT_EQ(d.dlg.Police.Haut, QString::fromUtf8(c.hauteur).replace(',', '.').toDouble() * 100);
            EXPECT_EQ(d.dlg.Police.Angle, c.autre ? QString::fromUtf8(c.angle).toInt() : 0);
        }
    }
}

// The two samples write their text whole, as it is drawn: the program's
// default text, a caller's short and long texts, in a narrow and a wide font,
// plain and bold.
TEST(DlgPolice, LesEchantillonsMontrentToutLeTexte)
{
    struct Cas {
        QString texte;
        QString police;
        bool gras;
    };
    const Cas cas[] = {
        {QString(), QStringLiteral("Arial"), false},
        {QString(), QStringLiteral("Courier New"), true},
        {QStringLiteral("Label"), QStringLiteral("Arial"), false},
        {QStringLiteral("Entrée de bus"), QStringLiteral("Courier New"), true},
        {QStringLiteral("Alimentation principale 5 V du bloc d'entrée"), QStringLiteral("Courier New"), true},
    };
    for (const Cas& c : cas) {
        TDlgPolice dlg(nullptr, 0, clWhite);
        dlg.Police = {c.police, 300, 0, clBlack, c.gras ? TFontStyles{fsBold} : TFontStyles{}};
        dlg.TexteEx = c.texte;
        dlg.show();
        // Waits until the window is exposed, so the panels have their laid-out sizes before they
        // are measured.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        for (const QLabel* panel : {dlg.PanelEcran, dlg.PanelImpression}) {
            const QRect zone = panel->contentsRect();
            // The wrap flag is added only when the panel wraps, so the measurement breaks lines
            // the same way the panel does.
            const int drapeaux = int(panel->alignment()) | (panel->wordWrap() ? int(Qt::TextWordWrap) : 0);
            const QRect ecrit = panel->fontMetrics().boundingRect(zone, drapeaux, panel->text());
            // The rectangle the text needs must lie inside the panel's content area, or part of
            // the text is not visible.
            EXPECT_TRUE(zone.contains(ecrit)) << panel->text().toStdString() << ": " << ecrit.width() << " x "
                                              << ecrit.height() << " px in " << zone.width() << " x "
                                              << zone.height();
        }
    }
}

// The colour swatch stays a small swatch beside its name, whatever height the
// preview column gives the dialog, as shown and once the dialog is made taller.
TEST(DlgPolice, ColourSwatchIsNotStretched)
{
    // The colour panel is enabled and the check box is hidden. The swatch must be wider than tall,
    // and no taller than twice its name label's preferred height.
    Dialogue d(TPolice{QStringLiteral("Arial"), 300, 0, clRed, TFontStyles{}}, TOptionAfficher{true, false, false, true});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.dlg));
    const auto verifier = [&d](const char* quand) {
        SCOPED_TRACE(quand);
        const QWidget* p = d.dlg.PanelCouleur;
        EXPECT_TRUE(p->isVisible());
        EXPECT_GT(p->width(), p->height());
        EXPECT_GT(p->height(), 0);
        EXPECT_LE(p->height(), 2 * d.dlg.LabNomCouleur->sizeHint().height());
    };
    verifier("shown");
    // processEvents lets the layout apply the extra 300 pixels of height before the second check.
    d.dlg.resize(d.dlg.width(), d.dlg.height() + 300);
    QApplication::processEvents();
    verifier("taller");
}
