/*
 * Tests the sheet bar at two levels: the TModeleBarreFolio model on its own, and a TBarreFolio
 * placed in a host widget and clicked with real mouse events through QTest. The model tests give
 * the model a width, a sheet count and press coordinates. They check which positions show pages
 * and which show dots, the hidden range behind the dots, how the cursor is classified, and how
 * presses and drags edit SetFolio. The host tests check right-press ranges from the anchor, the
 * radio buttons and labels the bar drives through TControleParent, and presses that are ignored.
 * Two last tests check the one-sheet warning text and a partial landscape repaint.
 */
#include "gui/controls/barrefolio.h"

#include "support/recordingsink.h"

#include <QButtonGroup>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The middle of the page at position p.
int XPage(int p)
{
    return TModeleBarreFolio::XPosition(p) + 10;
}

// Finds the members by testing every sheet from 0 to 200, so a sheet above 200 would never be
// listed; the largest sheet used here is 99.
QList<int> Membres(const TSetFolio& s)
{
    QList<int> r;
    for (int f = 0; f <= 200; ++f)
        if (IsFolioDansSet(f, s))
            r << f;
    return r;
}

// Adds each listed sheet in order to a default-built set, so an empty list gives an empty set.
TSetFolio Set(std::initializer_list<int> l)
{
    TSetFolio s;
    for (int f : l)
        AjouterFolioAuSet(f, s);
    return s;
}

// One layout case: a bar width and a sheet count as input, and as output the mode and what each
// position shows.
struct CasDisposition {
    int largeur;
    int nbFolio;
    TModeBarreFolio mode;
    // Sheets shown by position, -1 for the dots.
    std::vector<int> positions;
};

TEST(BarreFolioModele, LayoutByWidthAndSheetCount)
{
    // plein29 holds every sheet from 0 to 28. partiel30 holds sheets 0 to 22, which the 763 px bar
    // shows before its three dots.
    std::vector<int> plein29(29);
    for (int i = 0; i < 29; ++i)
        plein29[static_cast<size_t>(i)] = i;
    std::vector<int> partiel30;
    for (int i = 0; i <= 22; ++i)
        partiel30.push_back(i);
    // At 763 px, 29 sheets all fit but 30 do not. The bar then shows sheets 0 to 22, three dots
    // and the last three sheets, so 23 to 26 are hidden for 30 sheets and 23 to 96 for 100. At 150
    // px, 5 sheets fit but 6 do not.
    const std::vector<CasDisposition> cas = {
        {763, 29, mbfTousVisible, plein29},
        {763, 30, mbfPartiel3p, [&] { auto v = partiel30; v.insert(v.end(), {-1, -1, -1, 27, 28, 29}); return v; }()},
        {763, 100, mbfPartiel3p, [&] { auto v = partiel30; v.insert(v.end(), {-1, -1, -1, 97, 98, 99}); return v; }()},
        // 6 places: two pages, one dot.
        {150, 10, mbfPartiel1p, {0, 1, 2, 3, -1}},
        {150, 5, mbfTousVisible, {0, 1, 2, 3, 4}},
        {150, 6, mbfPartiel1p, {0, 1, 2, 3, -1}},
    };
    for (const CasDisposition& c : cas) {
        SCOPED_TRACE(testing::Message() << c.largeur << " px, " << c.nbFolio << " sheets");
        TModeleBarreFolio m;
        m.SetLargeur(c.largeur);
        m.SetNbFolio(c.nbFolio);
        EXPECT_EQ(m.ModeBarreFolio(), c.mode);
        std::vector<int> vu;
        // The loop runs up to the larger of the sheet count and the capacity, so every sheet of a
        // short document is reached and every place of a long one is reached. A position that is
        // neither a dot nor a page adds nothing.
        for (int p = 0; p < std::max(c.nbFolio, m.Capacite()); ++p) {
            if (m.EstPoint(p))
                vu.push_back(-1);
            else if (m.EstPage(p))
                vu.push_back(m.FolioDePosition(p));
        }
        EXPECT_EQ(vu, c.positions);
    }
}

TEST(BarreFolioModele, HiddenRangesAndMousePositions)
{
    TModeleBarreFolio m;
    m.SetLargeur(763);
    m.SetNbFolio(30);
    // With 30 sheets, positions 23, 24 and 25 are the dots and stand for sheets 23 to 26. Position
    // 26 then shows sheet 27, and position 29 lies past the last place.
    EXPECT_EQ(m.FoliosCaches().Min, 23);
    EXPECT_EQ(m.FoliosCaches().Max, 26);
    EXPECT_EQ(TModeleBarreFolio::IndexPositionCurseur(XPage(0)), 0);
    EXPECT_EQ(TModeleBarreFolio::IndexPositionCurseur(XPage(28)), 28);
    // Each IndexPosToIndexFolio call also sets FPositionCurseur, so each check of that field must
    // follow the call it belongs to.
    EXPECT_EQ(m.IndexPosToIndexFolio(24), -1);
    EXPECT_EQ(m.FPositionCurseur, pcSurPointSuspension);
    EXPECT_EQ(m.IndexPosToIndexFolio(26), 27);
    EXPECT_EQ(m.FPositionCurseur, pcSurFolioValide);
    EXPECT_EQ(m.IndexPosToIndexFolio(29), -1);
    EXPECT_EQ(m.FPositionCurseur, pcSurFolioNonValide);

    // At 150 px with 10 sheets, the single dot is at position 4 and stands for sheets 4 to 9.
    m.SetLargeur(150);
    m.SetNbFolio(10);
    EXPECT_EQ(m.FoliosCaches().Min, 4);
    EXPECT_EQ(m.FoliosCaches().Max, 9);
}

TEST(BarreFolioModele, EllipsisTogglesEveryHiddenSheetByTheFirstOne)
{
    TModeleBarreFolio m;
    m.SetLargeur(763);
    m.SetNbFolio(30);
    // First hidden sheet selected, the others not: the dots clear them all.
    m.SetFolio = Set({2, 23, 25});
    EXPECT_TRUE(m.PointsSelectionnes());
    // The press on the middle dot, position 24, toggles the whole range 23 to 26 by the state of
    // sheet 23. Sheet 23 was selected, so 23 and 25 are both cleared and sheet 2 is kept.
    ASSERT_TRUE(m.PresserGauche(XPage(24), 10));
    EXPECT_EQ(Membres(m.SetFolio), QList<int>({2}));
    EXPECT_FALSE(m.PointsSelectionnes());
    // Then they all come back, and the shown pages are left alone.
    ASSERT_TRUE(m.PresserGauche(XPage(23), 10));
    EXPECT_EQ(Membres(m.SetFolio), QList<int>({2, 23, 24, 25, 26}));

    // The one-dot layout hides everything from its dot to the end.
    m.SetLargeur(150);
    m.SetNbFolio(10);
    ViderSetFolio(m.SetFolio);
    // After the set is emptied, one press on the dot at position 4 selects sheets 4 to 9.
    ASSERT_TRUE(m.PresserGauche(XPage(4), 10));
    EXPECT_EQ(Membres(m.SetFolio), QList<int>({4, 5, 6, 7, 8, 9}));
}

TEST(BarreFolioModele, ButtonsPagesAndDragToggles)
{
    TModeleBarreFolio m;
    m.SetLargeur(763);
    m.SetNbFolio(5);
    // At x = 10, a press near the top (y = 5) selects all five sheets, and a press lower down (y =
    // 30) clears them.
    ASSERT_TRUE(m.PresserGauche(10, 5));
    EXPECT_EQ(m.FPositionCurseur, pcSurBoutonP);
    EXPECT_EQ(Membres(m.SetFolio), QList<int>({0, 1, 2, 3, 4}));
    ASSERT_TRUE(m.PresserGauche(10, 30));
    EXPECT_EQ(m.FPositionCurseur, pcSurBoutonM);
    EXPECT_TRUE(m.SetFolioIsVide());
    // Past the last sheet nothing changes, but the anchor moves.
    EXPECT_FALSE(m.PresserGauche(XPage(7), 10));
    EXPECT_EQ(m.FPositionCurseur, pcSurFolioNonValide);
    EXPECT_EQ(m.OldIndexPosition, 7);
    // A press and a drag toggle each page the mouse enters once.
    ASSERT_TRUE(m.PresserGauche(XPage(1), 10));
    // A point 3 px further on is still page 1, so there is no toggle and the call returns false.
    EXPECT_FALSE(m.DeplacerAvecGauche(XPage(1) + 3));
    EXPECT_TRUE(m.DeplacerAvecGauche(XPage(2)));
    EXPECT_TRUE(m.DeplacerAvecGauche(XPage(3)));
    EXPECT_EQ(Membres(m.SetFolio), QList<int>({1, 2, 3}));
    // Leaving the pages and coming back toggles again.
    EXPECT_FALSE(m.DeplacerAvecGauche(XPage(9)));
    EXPECT_TRUE(m.DeplacerAvecGauche(XPage(3)));
    EXPECT_EQ(Membres(m.SetFolio), QList<int>({1, 2}));
}

// A bar in a host with its three radio buttons, driven by real mouse events.
class BarreFolioHote : public ::testing::Test {
protected:
    // hote is declared first, so it already exists when the members below are built with it as
    // their parent. As their parent it deletes them when the fixture ends.
    QWidget hote;
    TBarreFolio* barre = new TBarreFolio(&hote);
    QRadioButton* rb100 = new QRadioButton(QStringLiteral("Feuille visible"), &hote);
    QRadioButton* rb110 = new QRadioButton(QStringLiteral("Toutes"), &hote);
    QRadioButton* rb120 = new QRadioButton(QStringLiteral("Sélection"), &hote);
    QLabel* label100 = new QLabel(QStringLiteral("visible"), &hote);
    QLabel* label120 = new QLabel(QStringLiteral("Feuilles choisies"), &hote);
    QPushButton* btn = new QPushButton(QStringLiteral("..."), &hote);
    // Counts OnChange calls, so a test can check that a press fired nothing.
    int changements = 0;

    // Gives the bar the same 763 px width as the model tests and hands it the parent controls,
    // with visible as the shown sheet. It then hooks OnChange and shows the host. Each test calls
    // it before anything else.
    void Preparer(int nbFolio, int visible)
    {
        barre->setGeometry(0, 0, 763, 40);
        barre->SetNbFolio(nbFolio);
        TControleParent c;
        c.FolioVisible = visible;
        c.RB100 = rb100;
        c.RB110 = rb110;
        c.RB120 = rb120;
        c.Label100 = label100;
        c.Label120 = label120;
        c.BtnSelFolio = btn;
        barre->SetControleParent(c);
        barre->OnChange = [this] { ++changements; };
        hote.show();
    }
    void Gauche(int x, int y = 10) { QTest::mouseClick(barre, Qt::LeftButton, {}, QPoint(x, y)); }
    void Droite(int x) { QTest::mouseClick(barre, Qt::RightButton, {}, QPoint(x, 10)); }
};

TEST_F(BarreFolioHote, RightPressSelectsARangeFromTheAnchorBothWays)
{
    Preparer(10, 0);
    // A left press on page 3 selects it and makes it the anchor. The right press on 6 then gives
    // the anchor's state to sheets 3 to 6.
    Gauche(XPage(3));
    EXPECT_EQ(Membres(barre->SetFolio()), QList<int>({3}));
    Droite(XPage(6));
    EXPECT_EQ(Membres(barre->SetFolio()), QList<int>({3, 4, 5, 6}));
    // The anchor stays: a range the other way takes the anchor's state too.
    Droite(XPage(1));
    EXPECT_EQ(Membres(barre->SetFolio()), QList<int>({1, 2, 3, 4, 5, 6}));
    // An unselected anchor clears the range.
    Gauche(XPage(5));
    Droite(XPage(2));
    EXPECT_EQ(Membres(barre->SetFolio()), QList<int>({1, 6}));
    const int avant = changements;
    Droite(XPage(5));
    EXPECT_EQ(Membres(barre->SetFolio()), QList<int>({1, 6})) << "a right press on the anchor changes nothing";
    EXPECT_EQ(changements, avant);
    // Position 12 is past the ten sheets, and x = 5 lies on the buttons.
    Droite(XPage(12));
    Droite(5);
    EXPECT_EQ(changements, avant) << "nor past the last sheet nor on the buttons";
}

TEST_F(BarreFolioHote, RadioButtonsFollowNoneOneAndAllSheets)
{
    // Four sheets, with sheet 1 as the visible one.
    Preparer(4, 1);
    Gauche(10, 5);
    EXPECT_TRUE(rb110->isChecked()) << "all sheets";
    EXPECT_FALSE(label120->isEnabled());
    EXPECT_FALSE(btn->isEnabled());
    Gauche(10, 30);
    EXPECT_TRUE(rb120->isChecked()) << "none: a selection, with the notice";
    EXPECT_EQ(label120->text(), QStringLiteral("Aucune feuille sélectionnée : Non autorisé"));
    EXPECT_TRUE(label120->font().bold());
    EXPECT_EQ(label120->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(btn->isEnabled());
    // Only sheet 1 is selected, and it is the visible sheet.
    Gauche(XPage(1));
    EXPECT_TRUE(rb100->isChecked()) << "the visible sheet alone";
    EXPECT_TRUE(label100->isEnabled());
    EXPECT_EQ(label120->text(), QStringLiteral("Feuilles choisies"));
    EXPECT_FALSE(label120->font().bold());
    // These presses clear sheet 1 and select sheet 2, leaving one sheet that is not the visible
    // one.
    Gauche(XPage(1));
    Gauche(XPage(2));
    EXPECT_TRUE(rb120->isChecked()) << "another sheet alone";
    EXPECT_TRUE(label120->isEnabled());
    EXPECT_FALSE(label100->isEnabled());
}

TEST_F(BarreFolioHote, SingleSheetDocumentDisablesTheSelectionControls)
{
    // With a single sheet, rb100 is the only control that stays enabled.
    Preparer(1, 0);
    Gauche(XPage(0));
    EXPECT_TRUE(rb100->isChecked());
    EXPECT_FALSE(rb110->isEnabled());
    EXPECT_FALSE(rb120->isEnabled());
    EXPECT_FALSE(label120->isEnabled());
    EXPECT_FALSE(btn->isEnabled());
}

TEST_F(BarreFolioHote, DisabledOrMouseOffBarIgnoresPresses)
{
    Preparer(5, 0);
    // SourisActive set to false, and then setEnabled(false), each have to block a press on the
    // same page. Neither press may change the set or fire OnChange.
    barre->SourisActive = false;
    Gauche(XPage(2));
    barre->SourisActive = true;
    barre->setEnabled(false);
    Gauche(XPage(2));
    EXPECT_TRUE(barre->SetFolioIsVide());
    EXPECT_EQ(changements, 0);
}

TEST(BarreFolioMessage, OneSheetMinimumNamesTheTab)
{
    RecordingSink sink;
    // The first argument decides whether the tab name gets the "Onglet" prefix. The rest of the
    // text is the same in both messages.
    TBarreFolio::Message_UnFolioMinimum(true, QStringLiteral("Impression"));
    TBarreFolio::Message_UnFolioMinimum(false, QStringLiteral("Feuilles"));
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Onglet Impression: \r\rIl faut sélectionner au minimum 1 feuille."));
    EXPECT_EQ(sink.messages[1].texte, QStringLiteral("Feuilles: \r\rIl faut sélectionner au minimum 1 feuille."));
    EXPECT_EQ(sink.messages[0].type, mtWarning);
}

// Redrawing one page unselected in landscape clears its own column only: the
// neighbours' numbers under their pages stay.
TEST(BarreFolioPeinture, LandscapePageRedrawKeepsItsNeighbours)
{
    // Sheets 0 to 2 are selected in landscape. The whole bar is rendered, and then page 1 alone is
    // repainted as unselected on a copy.
    TBarreFolio barre;
    barre.resize(300, 45);
    barre.SetPaysage(true);
    barre.SetNbFolio(5);
    barre.ModifierSetFolio(Set({0, 1, 2}));
    QImage avant(barre.size(), QImage::Format_RGB32);
    barre.render(&avant);
    QImage apres = avant.copy();
    {
        QPainter p(&apres);
        barre.PeindrePosition(p, 1, false);
    }
    // Collects pixels from row 23 down over a 25 px wide column, the band under the pages that the
    // comparisons below look at.
    const auto colonne = [](const QImage& im, int x0, int x1) {
        QList<QRgb> px;
        for (int y = 23; y < im.height(); ++y)
            for (int x = x0; x < x1; ++x)
                px << im.pixel(x, y);
        return px;
    };
    const int x0 = TModeleBarreFolio::XPosition(0);
    const int x2 = TModeleBarreFolio::XPosition(2);
    EXPECT_EQ(colonne(apres, x0, x0 + 25), colonne(avant, x0, x0 + 25));
    EXPECT_EQ(colonne(apres, x2, x2 + 25), colonne(avant, x2, x2 + 25));
    // The redrawn page's own number did change (bold selected to plain).
    const int x1 = TModeleBarreFolio::XPosition(1);
    EXPECT_NE(colonne(apres, x1, x1 + 25), colonne(avant, x1, x1 + 25));
}

} // namespace
