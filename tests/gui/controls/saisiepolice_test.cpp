/*
 * Tests TSaisiePolice, which shows a TPolice as a description in LabP and changes it through size,
 * style, orientation and colour buttons, a menu, the mouse wheel and the font dialog. The free
 * helpers AfficherPoliceDansPanel, MoletteSaisiePolice and AfficherBoutonsSaisiePolice are tested
 * too. Most tests use Forme, which shows one entry with its buttons forced visible and counts
 * OnChange calls. Police() is read back after each action. A size step of 1 mm moves Haut by 100,
 * so 300 becomes 400.
 */
#include "gui/controls/saisiepolice.h"

#include "boitemodale.h"
#include "core/foundation/valuenames.h"
#include "core/platform/canvas.h"
#include "gui/controls/dlgpolice.h"
#include "gui/controls/saisienombre.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

namespace {

// Background colour of a widget's palette, as a TColor, for comparison with the expected colours.
TColor Fond(const QWidget* w)
{
    return TColorFromQColor(w->palette().color(QPalette::Window));
}

// Text colour of a widget's palette, as a TColor.
TColor Ecriture(const QWidget* w)
{
    return TColorFromQColor(w->palette().color(QPalette::WindowText));
}

// A shown form with one font entry, its buttons shown, counting OnChange.
struct Forme {
    QWidget fenetre;
    // Owned by fenetre through the Qt parent, so it is destroyed with it.
    TSaisiePolice* saisie;
    // Counts OnChange calls. Tests reset it to measure one stretch of actions.
    int changements = 0;

    // Default font: Arial, Haut 300, angle 0, black, no style.
    explicit Forme(const TPolice& police = {QStringLiteral("Arial"), 300, 0, clBlack, {}})
    {
        fenetre.resize(400, 200);
        saisie = new TSaisiePolice(&fenetre);
        saisie->setGeometry(10, 10, 300, 41);
        saisie->SetPolice(police);
        // The handler captures this, so a Forme must stay where it was built and never be copied
        // or moved.
        saisie->OnChange = [this](QObject*) { ++changements; };
        fenetre.show();
        // Buttons are normally shown only while the mouse is over the entry, as a later test
        // checks. Forcing them on lets tests click them without hover events.
        saisie->SetAfficherBtn(true);
    }
};

// Linear search of the menu by action text. It returns the first match, or nullptr if none
// matches.
QAction* ActionMenu(TSaisiePolice& saisie, const QString& texte)
{
    for (QAction* a : saisie.Menu->actions())
        if (a->text() == texte)
            return a;
    return nullptr;
}

} // namespace

// The description rules for a normal font, a font with its colour info turned off, a font that is
// not installed, and a name of blanks only.
TEST(SaisiePolice, DescriptionSelonLaPolice)
{
    struct Cas {
        TPolice police;
        bool sansCouleur;
        QString legende;
        TColor fond;
        TColor ecriture;
    };
    const TPolice arial{QStringLiteral("Arial"), 350, 0, clBlue, TFontStyles{fsBold}};
    const Cas cas[] = {
        {arial, false, TextePolice(arial), clBtnFace, clBlue},
        {arial, true, QStringLiteral("[ ") + TextePoliceSansCouleur(arial) + QStringLiteral(" ]"), clBtnFace, clBlack},
        {{QStringLiteral("Absente"), 300, 0, 0, {}}, false, QStringLiteral("Absente: Police non installée"), clRed,
         clWhite},
        {{QStringLiteral("  "), 300, 0, 0, {}}, false, QStringLiteral("Police non définie (vide)"), clRed, clWhite},
    };
    for (const Cas& c : cas) {
        TSaisiePolice saisie;
        saisie.SetSansInfoFontColor(c.sansCouleur);
        saisie.SetPolice(c.police);
        EXPECT_EQ(saisie.LabP->text(), c.legende);
        EXPECT_EQ(QColorFromTColor(Fond(&saisie)), QColorFromTColor(c.fond)) << c.legende.toStdString();
        EXPECT_EQ(QColorFromTColor(Ecriture(saisie.LabP)), QColorFromTColor(c.ecriture)) << c.legende.toStdString();
    }
    // In maSimple mode the description is drawn in Tahoma 9 pt, not in the font itself, so Arial
    // bold does not show as bold.
    TSaisiePolice simple;
    simple.SetModeApercu(maSimple);
    simple.SetPolice(arial);
    EXPECT_EQ(simple.LabP->font().family(), QStringLiteral("Tahoma"));
    EXPECT_DOUBLE_EQ(simple.LabP->font().pointSizeF(), 9.0);
    EXPECT_FALSE(simple.LabP->font().bold());
}

// The description is written in the font's own colour only where it can be
// read on the panel; a light colour on the light button face (a label's
// yellow, a lime, white) takes the palette's text colour instead. The same
// holds for a font shown in a panel over the sheet's background.
TEST(SaisiePolice, DescriptionLisibleQuelleQueSoitLaCouleur)
{
    // Taken from the application palette, since that is what replaces an unreadable font colour.
    const QColor textePalette = QApplication::palette().color(QPalette::WindowText);
    struct Cas {
        const char* nom;
        TColor couleur;
        bool gardee;
    };
    const Cas cas[] = {
        {"yellow", clYellow, false}, {"lime", clLime, false}, {"white", clWhite, false},
        {"blue", clBlue, true},      {"red", clRed, true},    {"black", clBlack, true},
        {"navy", static_cast<TColor>(0x800000), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TSaisiePolice saisie;
        saisie.SetPolice({QStringLiteral("Arial"), 300, 0, c.couleur, {}});
        EXPECT_EQ(Ecriture(saisie.LabP), c.gardee ? c.couleur : TColorFromQColor(textePalette));
        // The summary still names the font's own colour.
        EXPECT_TRUE(saisie.LabP->text().contains(TexteCouleur(c.couleur)));
    }
    // A yellow font over the sheet's light grey, and over a black sheet where yellow reads well.
    QLabel panneau;
    const TColor gris = clSilver;
    // On a light silver sheet yellow reads badly, so the palette text colour is used. On black,
    // yellow is kept.
    AfficherPoliceDansPanel(&panneau, {QStringLiteral("Arial"), 300, 0, clYellow, {}}, gris);
    EXPECT_EQ(Fond(&panneau), gris);
    EXPECT_EQ(Ecriture(&panneau), TColorFromQColor(textePalette));
    AfficherPoliceDansPanel(&panneau, {QStringLiteral("Arial"), 300, 0, clYellow, {}}, clBlack);
    EXPECT_EQ(Ecriture(&panneau), clYellow);
}

// A decrease larger than Haut stops at 0 instead of going negative: 50 - 100 gives 0. LabS then
// shows a bold warning until the size is raised again.
TEST(SaisiePolice, TailleNulleDeconseillee)
{
    Forme f({QStringLiteral("Arial"), 50, 0, clBlack, {}});
    f.saisie->ModifierTaille(false, 100);
    EXPECT_EQ(f.saisie->Police().Haut, 0);
    EXPECT_TRUE(f.saisie->LabS->isVisible());
    EXPECT_EQ(f.saisie->LabS->text(), QStringLiteral("0 : Taille déconseillée"));
    EXPECT_TRUE(f.saisie->LabS->font().bold());
    f.saisie->ModifierTaille(btNext);
    EXPECT_EQ(f.saisie->Police().Haut, 100);
    EXPECT_FALSE(f.saisie->LabS->isVisible());
}

// Each button click moves Haut by 100 and raises OnChange.
TEST(SaisiePolice, BoutonsDeTailleEtRepetition)
{
    Forme f;
    QTest::mouseClick(f.saisie->BtnPlus, Qt::LeftButton);
    EXPECT_EQ(f.saisie->Police().Haut, 400);
    EXPECT_GT(f.changements, 0);
    QTest::mouseClick(f.saisie->BtnMoins, Qt::LeftButton);
    EXPECT_EQ(f.saisie->Police().Haut, 300);

    // Held: nothing for six ticks, then one step a tick; the click on release adds its own step.
    QTest::mousePress(f.saisie->BtnPlus, Qt::LeftButton);
    EXPECT_TRUE(f.saisie->Timer->isActive());
    EXPECT_EQ(f.saisie->Timer->interval(), 100);
    for (int i = 0; i < 6; ++i)
        f.saisie->TimerTimer();
    EXPECT_EQ(f.saisie->Police().Haut, 300);
    // Reset so that only the two stepping ticks are counted.
    f.changements = 0;
    f.saisie->TimerTimer();
    f.saisie->TimerTimer();
    EXPECT_EQ(f.saisie->Police().Haut, 500);
    EXPECT_EQ(f.changements, 2);
    QTest::mouseRelease(f.saisie->BtnPlus, Qt::LeftButton);
    EXPECT_FALSE(f.saisie->Timer->isActive());
    // The release ends the repeat and adds one last step, 500 to 600.
    EXPECT_EQ(f.saisie->Police().Haut, 600);

    // The count starts again at the next hold.
    QTest::mousePress(f.saisie->BtnMoins, Qt::LeftButton);
    for (int i = 0; i < 6; ++i)
        f.saisie->TimerTimer();
    EXPECT_EQ(f.saisie->Police().Haut, 600);
    QTest::mouseRelease(f.saisie->BtnMoins, Qt::LeftButton);
    // Six ticks again change nothing, because the delay count restarts. Only the release step
    // applies.
    EXPECT_EQ(f.saisie->Police().Haut, 500);
}

// G and S toggle bold and underline and keep the menu's check marks in step. Each click counts as
// one change. H and V act as a pair: V is enabled only after SetOrientationV(true), and clicking
// the pressed one leaves it pressed.
TEST(SaisiePolice, BoutonsDeStyleEtOrientation)
{
    Forme f;
    QTest::mouseClick(f.saisie->BtnG, Qt::LeftButton);
    QTest::mouseClick(f.saisie->BtnS, Qt::LeftButton);
    EXPECT_EQ(f.saisie->Police().Style, (TFontStyles{fsBold, fsUnderline}));
    EXPECT_TRUE(ActionMenu(*f.saisie, QStringLiteral("Gras"))->isChecked());
    QTest::mouseClick(f.saisie->BtnG, Qt::LeftButton);
    EXPECT_EQ(f.saisie->Police().Style, TFontStyles{fsUnderline});
    EXPECT_EQ(f.changements, 3);

    // Without the vertical orientation its button and menu item are disabled.
    EXPECT_FALSE(f.saisie->BtnV->isEnabled());
    EXPECT_FALSE(ActionMenu(*f.saisie, QStringLiteral("Verticale"))->isEnabled());
    QTest::mouseClick(f.saisie->BtnV, Qt::LeftButton);
    EXPECT_EQ(f.saisie->Police().Angle, 0);

    f.saisie->SetOrientationV(true);
    EXPECT_TRUE(f.saisie->BtnV->isEnabled());
    QTest::mouseClick(f.saisie->BtnV, Qt::LeftButton);
    EXPECT_EQ(f.saisie->Police().Angle, 90);
    EXPECT_FALSE(f.saisie->BtnH->isChecked());
    // Raising the pressed button changes nothing.
    QTest::mouseClick(f.saisie->BtnV, Qt::LeftButton);
    EXPECT_EQ(f.saisie->Police().Angle, 90);
    QTest::mouseClick(f.saisie->BtnH, Qt::LeftButton);
    EXPECT_EQ(f.saisie->Police().Angle, 0);
    EXPECT_FALSE(f.saisie->BtnV->isChecked());

    // Setting a font sets the buttons' states.
    f.saisie->SetPolice({QStringLiteral("Arial"), 300, 45, 0, TFontStyles{fsItalic}});
    EXPECT_FALSE(f.saisie->BtnH->isChecked());
    EXPECT_FALSE(f.saisie->BtnV->isChecked());
    EXPECT_TRUE(f.saisie->BtnI->isChecked());
    EXPECT_FALSE(f.saisie->BtnS->isChecked());
}

// Each row triggers one menu action and checks the full font and one more OnChange. Size items
// move Haut by 100 per mm, the style items toggle, and the orientation items set the angle to 0 or
// 90.
TEST(SaisiePolice, CommandesDuMenu)
{
    Forme f;
    struct Cas {
        const char* element;
        int haut;
        TFontStyles style;
        int angle;
    };
    const Cas cas[] = {
        {"Taille +2 mm", 500, {}, 0},        {"Taille -1 mm", 400, {}, 0},
        {"Taille +1 mm", 500, {}, 0},        {"Taille -2 mm", 300, {}, 0},
        {"Italique", 300, {fsItalic}, 0},    {"Souligné", 300, {fsItalic, fsUnderline}, 0},
        {"Italique", 300, {fsUnderline}, 0}, {"Verticale", 300, {fsUnderline}, 90},
        {"Horizontale", 300, {fsUnderline}, 0},
    };
    // Without it the "Verticale" row would be disabled and would change nothing.
    f.saisie->SetOrientationV(true);
    int n = 0;
    for (const Cas& c : cas) {
        QAction* action = ActionMenu(*f.saisie, QString::fromUtf8(c.element));
        ASSERT_NE(action, nullptr) << c.element;
        action->trigger();
        ++n;
        EXPECT_EQ(f.saisie->Police().Haut, c.haut) << c.element;
        EXPECT_EQ(f.saisie->Police().Style, c.style) << c.element;
        EXPECT_EQ(f.saisie->Police().Angle, c.angle) << c.element;
        EXPECT_EQ(f.changements, n) << c.element;
    }
    EXPECT_TRUE(f.saisie->BtnS->isChecked());
    EXPECT_TRUE(f.saisie->BtnH->isChecked());

    // A separator is written as "-", so the whole menu layout can be compared at once.
    QStringList elements;
    for (QAction* a : f.saisie->Menu->actions())
        elements.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(elements, (QStringList{"Police...", "Couleur...", "-", "Taille +1 mm", "Taille +2 mm", "Taille -1 mm",
                                     "Taille -2 mm", "-", "Gras", "Italique", "Souligné", "Horizontale", "Verticale"}));
    EXPECT_TRUE(ActionMenu(*f.saisie, QStringLiteral("Couleur..."))->isEnabled());
    // Turning colour info off disables both the "Couleur..." item and BtnColor.
    f.saisie->SetSansInfoFontColor(true);
    EXPECT_FALSE(ActionMenu(*f.saisie, QStringLiteral("Couleur..."))->isEnabled());
    EXPECT_FALSE(f.saisie->BtnColor->isEnabled());
}

TEST(SaisiePolice, MoletteSurLaSaisie)
{
    Forme f;
    const QPointF centre(150, 20);
    // A notch of 120 up raises Haut by 100, and each notch down lowers it by 100: 300 becomes 400,
    // then 200.
    QWheelEvent haut(centre, f.saisie->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.saisie, &haut);
    EXPECT_EQ(f.saisie->Police().Haut, 400);
    QWheelEvent bas(centre, f.saisie->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.saisie, &bas);
    QApplication::sendEvent(f.saisie, &bas);
    EXPECT_EQ(f.saisie->Police().Haut, 200);
    EXPECT_EQ(f.changements, 3);

    // A dialog's wheel handler finds the entry under the mouse, even over its label.
    EXPECT_TRUE(MoletteSaisiePolice(f.saisie->LabP->mapToGlobal(QPoint(2, 2)), true));
    EXPECT_EQ(f.saisie->Police().Haut, 300);
    EXPECT_EQ(f.changements, 4);
    // A point over no entry returns false and changes nothing.
    EXPECT_FALSE(MoletteSaisiePolice(f.fenetre.mapToGlobal(QPoint(380, 180)), true));
    EXPECT_EQ(f.saisie->Police().Haut, 300);

    // A disabled entry ignores the wheel.
    f.saisie->SetEnabled(false);
    QApplication::sendEvent(f.saisie, &haut);
    EXPECT_EQ(f.saisie->Police().Haut, 300);
}

TEST(SaisiePolice, DispositionDesBoutons)
{
    TSaisiePolice saisie;
    saisie.resize(300, 41);
    saisie.show();
    // The bottom row stands on the frame's inner edge, not on the frame.
    EXPECT_EQ(saisie.BtnDlg->geometry(), QRect(273, 24, 25, 16));
    EXPECT_EQ(saisie.BtnColor->geometry(), QRect(248, 24, 25, 16));
    EXPECT_EQ(saisie.BtnMoins->geometry(), QRect(223, 24, 25, 16));
    EXPECT_EQ(saisie.BtnPlus->geometry(), QRect(198, 24, 25, 16));
    EXPECT_EQ(saisie.BtnG->geometry(), QRect(98, 24, 20, 16));
    EXPECT_EQ(saisie.BtnV->geometry(), QRect(178, 24, 20, 16));
    // With poHaut the style and orientation buttons move up to the top row, ending at the same
    // right edge.
    saisie.SetPositionBtnGISHV(poHaut);
    EXPECT_EQ(saisie.BtnG->geometry(), QRect(198, 8, 20, 16));
    EXPECT_EQ(saisie.BtnV->geometry(), QRect(278, 8, 20, 16));
    EXPECT_EQ(saisie.LabP->pos(), QPoint(5, 5));
    EXPECT_EQ(saisie.toolTip(), QStringLiteral("Roulette = Taille -/+"));
    EXPECT_EQ(saisie.BtnPlus->toolTip(), QStringLiteral("Taille +1 mm"));
}

// With SaisiePoliceDLL.Valide every button shows an icon and no text. With it cleared, an entry
// built afterwards shows short text captions and still works. SaisiePoliceDLL is global, so it is
// saved and restored for the tests that follow.
TEST(SaisiePolice, ImagesOuLegendesCourtes)
{
    ASSERT_TRUE(SaisiePoliceDLL.Valide);
    {
        TSaisiePolice saisie;
        for (QToolButton* b : {saisie.BtnDlg, saisie.BtnColor, saisie.BtnPlus, saisie.BtnMoins, saisie.BtnG,
                               saisie.BtnI, saisie.BtnS, saisie.BtnH, saisie.BtnV}) {
            EXPECT_FALSE(b->icon().isNull());
            EXPECT_TRUE(b->text().isEmpty());
        }
    }
    const TSaisiePoliceDLL avec = SaisiePoliceDLL;
    SaisiePoliceDLL.Valide = false;
    {
        Forme f;
        QStringList legendes;
        for (QToolButton* b : {f.saisie->BtnDlg, f.saisie->BtnColor, f.saisie->BtnPlus, f.saisie->BtnMoins,
                               f.saisie->BtnG, f.saisie->BtnI, f.saisie->BtnS, f.saisie->BtnH, f.saisie->BtnV})
            legendes.append(b->text());
        EXPECT_EQ(legendes, (QStringList{"...", "c.", "+", "-", "g", "i", "s", "H", "V"}));
        QTest::mouseClick(f.saisie->BtnPlus, Qt::LeftButton);
        EXPECT_EQ(f.saisie->Police().Haut, 400);
    }
    SaisiePoliceDLL = avec;
}

// Only the entry under the mouse shows its size and style buttons, while BtnDlg stays visible.
// Entering b hides a's buttons, and leaving b hides b's. AfficherBoutonsSaisiePolice turns the
// buttons off for every entry under the given widget, after which entering shows none.
TEST(SaisiePolice, BoutonsVisiblesSousLaSourisSeulement)
{
    QWidget fenetre;
    auto* a = new TSaisiePolice(&fenetre);
    auto* b = new TSaisiePolice(&fenetre);
    b->move(0, 50);
    fenetre.show();
    EXPECT_FALSE(a->BtnPlus->isVisible());
    EXPECT_TRUE(a->BtnDlg->isVisible());
    QEnterEvent entree(QPointF(5, 5), QPointF(5, 5), a->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(a, &entree);
    EXPECT_TRUE(a->BtnPlus->isVisible());
    QApplication::sendEvent(b, &entree);
    EXPECT_FALSE(a->BtnPlus->isVisible());
    EXPECT_TRUE(b->BtnG->isVisible());
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(b, &sortie);
    EXPECT_FALSE(b->BtnG->isVisible());

    AfficherBoutonsSaisiePolice(&fenetre, false);
    EXPECT_FALSE(a->AfficherBtn());
    EXPECT_FALSE(b->AfficherBtn());
    QApplication::sendEvent(a, &entree);
    EXPECT_FALSE(a->BtnPlus->isVisible());
}

// Disabling greys the buttons and LabP. A click on the entry then opens no modal dialog.
TEST(SaisiePolice, DesactiveeNeReagitPas)
{
    Forme f;
    f.saisie->SetOrientationV(true);
    f.saisie->SetEnabled(false);
    for (QToolButton* b : {f.saisie->BtnDlg, f.saisie->BtnColor, f.saisie->BtnPlus, f.saisie->BtnV})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(f.saisie->LabP->isEnabled());
    QTest::mouseClick(f.saisie, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    f.saisie->SetEnabled(true);
    // Re-enabling restores BtnV, because vertical orientation was allowed beforehand.
    EXPECT_TRUE(f.saisie->BtnV->isEnabled());
    // SetCouleur(false) disables BtnColor.
    f.saisie->SetCouleur(false);
    EXPECT_FALSE(f.saisie->BtnColor->isEnabled());
}

TEST(SaisiePolice, LeDialogueDePoliceChangeLaPolice)
{
    Forme f;
    f.saisie->SetCBox(true);
    f.saisie->TexteCBox = QStringLiteral("Appliquer à tous");
    int coches = 0;
    // Counts OnCBoxChecked calls, to check that the dialog's box reaches the entry.
    f.saisie->OnCBoxChecked = [&](QObject*) { ++coches; };
    QString legende;
    // The callback receives the modal widget and drives it: height 5 mm, bold on, box checked,
    // then OK.
    QuandModale([&](QWidget* modale) {
        auto* dlg = qobject_cast<TDlgPolice*>(modale);
        ASSERT_NE(dlg, nullptr);
        legende = dlg->windowTitle();
        EXPECT_TRUE(dlg->CBox->isVisible());
        EXPECT_EQ(dlg->CBox->text(), QStringLiteral("Appliquer à tous"));
        dlg->SNHauteur->E->setText(QStringLiteral("5"));
        dlg->CBGras->setChecked(true);
        dlg->CBox->setChecked(true);
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    // A click on LabP opens the dialog. OK applies Haut 500 and bold, raises OnChange once and
    // checks BtnG.
    QTest::mouseClick(f.saisie->LabP, Qt::LeftButton);
    EXPECT_EQ(legende, QStringLiteral("Police"));
    EXPECT_EQ(f.saisie->Police().Haut, 500);
    EXPECT_TRUE(f.saisie->Police().Style.Contient(fsBold));
    EXPECT_EQ(f.changements, 1);
    EXPECT_EQ(coches, 1);
    EXPECT_TRUE(f.saisie->BtnG->isChecked());

    // Cancel leaves the font as it was.
    QuandModale([](QWidget* modale) {
        auto* dlg = qobject_cast<TDlgPolice*>(modale);
        ASSERT_NE(dlg, nullptr);
        dlg->SNHauteur->E->setText(QStringLiteral("9"));
        QTest::mouseClick(dlg->BtnCancel, Qt::LeftButton);
    });
    QTest::mouseClick(f.saisie->BtnDlg, Qt::LeftButton);
    EXPECT_EQ(f.saisie->Police().Haut, 500);
    EXPECT_EQ(f.changements, 1);
}

// A panel shows the bracketed text in the font's style and colour on the given background, at 8
// pt. A missing font shows red with lime text at 7 pt, without the style. An empty name gets the
// undefined message.
TEST(SaisiePolice, PoliceDansUnPanneau)
{
    QLabel panneau;
    const TPolice arial{QStringLiteral("Arial"), 300, 0, clBlue, TFontStyles{fsItalic}};
    AfficherPoliceDansPanel(&panneau, arial, clYellow);
    EXPECT_EQ(panneau.text(), TextePoliceCrochets(arial));
    EXPECT_EQ(Fond(&panneau), clYellow);
    EXPECT_EQ(Ecriture(&panneau), clBlue);
    EXPECT_TRUE(panneau.font().italic());
    EXPECT_DOUBLE_EQ(panneau.font().pointSizeF(), 8.0);

    AfficherPoliceDansPanel(&panneau, {QStringLiteral("Absente"), 300, 0, clBlue, {}}, clYellow);
    EXPECT_EQ(panneau.text(), QStringLiteral("Absente: Police non installée"));
    EXPECT_EQ(Fond(&panneau), clRed);
    EXPECT_EQ(Ecriture(&panneau), clLime);
    EXPECT_DOUBLE_EQ(panneau.font().pointSizeF(), 7.0);
    EXPECT_FALSE(panneau.font().italic());
    AfficherPoliceDansPanel(&panneau, {QString(), 300, 0, clBlue, {}}, clYellow);
    EXPECT_EQ(panneau.text(), QStringLiteral("Police non définie (vide)"));
}

// Laid out by a form among widgets that take all the room they can, the
// entry keeps the height and width its description and buttons need.
TEST(SaisiePolice, DansUneDispositionGardeLaPlaceDeSesParties)
{
    struct Cas {
        const char* nom;
        // Builds a layout on the window around the entry, with neighbours that take all the room
        // they can.
        std::function<void(QWidget&, TSaisiePolice*)> disposer;
    };
    const Cas cas[] = {
        {"colonne",
         [](QWidget& f, TSaisiePolice* s) {
             auto* l = new QVBoxLayout(&f);
             l->addWidget(new QLabel(QStringLiteral("( Police )"), &f));
             l->addWidget(s);
             l->addWidget(new QListWidget(&f));
         }},
        {"grille",
         [](QWidget& f, TSaisiePolice* s) {
             auto* g = new QGridLayout(&f);
             g->addWidget(new QCheckBox(QStringLiteral("Horizontaux"), &f), 0, 0);
             g->addWidget(s, 1, 0);
             g->setRowStretch(2, 1);
         }},
        {"ligne",
         [](QWidget& f, TSaisiePolice* s) {
             auto* l = new QHBoxLayout(&f);
             l->addWidget(new QListWidget(&f), 1);
             l->addWidget(s);
         }},
    };
    for (const Cas& c : cas) {
        QWidget fenetre;
        auto* saisie = new TSaisiePolice(&fenetre);
        saisie->SetPolice({QStringLiteral("Arial"), 300, 0, clBlack, TFontStyles{fsBold}});
        c.disposer(fenetre, saisie);
        // Resized small, so that the neighbours squeeze the entry as hard as they can.
        fenetre.resize(120, 150);
        fenetre.show();
        // Waits for the window to be exposed, so that the layout has given the entry its final
        // geometry before measuring.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre)) << c.nom;
        // Shows the style buttons after layout, so their positions are checked as well.
        saisie->SetVisibleBtnGISHV(true);
        EXPECT_GE(saisie->height(), 41) << c.nom;
        // The description's line, from its top to its bottom.
        EXPECT_GE(saisie->LabP->y(), 0) << c.nom;
        EXPECT_LT(saisie->LabP->geometry().bottom(), saisie->height()) << c.nom;
        // Every button must lie wholly inside the entry, so none is clipped.
        for (QToolButton* b : {saisie->BtnDlg, saisie->BtnColor, saisie->BtnPlus, saisie->BtnMoins, saisie->BtnG,
                               saisie->BtnI, saisie->BtnS, saisie->BtnH, saisie->BtnV})
            EXPECT_TRUE(saisie->rect().contains(b->geometry())) << c.nom << " " << b->toolTip().toStdString();
    }
}
