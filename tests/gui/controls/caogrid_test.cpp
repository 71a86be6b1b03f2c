/*
 * Tests TCAOGrid, a table whose columns each have a nature (text alignment, check box or none),
 * and TListBoolCell, which holds check states. The helpers use grid coordinates that count the
 * fixed title row and the fixed column, and turn them into model indexes and viewport points. The
 * tests cover natures and default alignment, toggling check boxes by mouse and by Space,
 * operations on whole columns, and export to the clipboard. They also cover column widths saved to
 * and read from an INI file, and the gradients and backgrounds the grid paints.
 */
#include "gui/controls/caogrid.h"

#include "core/platform/inifile.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fills the grid the way dialogs do: rows, columns, natures, check boxes, texts.
void Preparer(TCAOGrid& grille, int lignes, const QList<TNatureCol>& natures)
{
    // Natures are set only after NombreColonne has sized the columns, and InitBoolCell runs after
    // every SetColonne, the same order the tests below use.
    grille.SetRowCount(lignes);
    grille.NombreColonne(static_cast<int>(natures.size()));
    for (int c = 0; c < natures.size(); ++c)
        grille.SetColonne(c, natures[c]);
    grille.InitBoolCell();
    for (int c = 0; c < natures.size(); ++c) {
        // Row 0 is the title row, giving "T<col>". Body rows give "<col>.<row>", so column 1, row
        // 2 holds "1.2".
        grille.SetCells(c, 0, QStringLiteral("T%1").arg(c));
        for (int r = 1; r < lignes; ++r)
            grille.SetCells(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
    }
}

QPoint CentreCellule(TCAOGrid& grille, int col, int ligne)
{
    // Grid coordinates include one fixed row and one fixed column, so they are shifted by
    // FixedRows and FixedCols to reach the model. scrollTo keeps the returned point inside the
    // viewport.
    const QModelIndex index = grille.model()->index(ligne - grille.FixedRows(), col - grille.FixedCols());
    grille.scrollTo(index);
    return grille.visualRect(index).center();
}

void CliquerCellule(TCAOGrid& grille, int col, int ligne)
{
    QTest::mouseClick(grille.viewport(), Qt::LeftButton, {}, CentreCellule(grille, col, ligne));
}

} // namespace

TEST(ListBoolCell, OutOfRangeReadsFalseAndWritesNothing)
{
    // Indexes outside 0 to Count-1, here 2 and -1, read false, and SetCell on them adds nothing,
    // so Count stays at 2.
    TListBoolCell cellules;
    cellules.Add({true});
    cellules.Add({false});
    EXPECT_TRUE(cellules.GetCell(0));
    EXPECT_FALSE(cellules.GetCell(2));
    EXPECT_FALSE(cellules.GetCell(-1));
    cellules.SetCell(2, true);
    cellules.SetCell(-1, true);
    cellules.SetCell(1, true);
    EXPECT_EQ(cellules.Count(), 2);
    EXPECT_TRUE(cellules.GetCell(1));
}

TEST(CAOGrid, NaturesAndTheDefaultAlignment)
{
    TCAOGrid grille;
    grille.NombreColonne(3);
    EXPECT_EQ(grille.ColCount(), 3);
    grille.SetColonne(1, ncString_right);
    // With three columns, index 3 is out of range. Both 3 and -1 then read the default alignment:
    // 0 gives left, 2 right, 6 centre, and 3 left.
    grille.SetColonne(3, ncBool); // beyond the natures: ignored
    EXPECT_EQ(grille.GetColonne(0), ncString_left);
    EXPECT_EQ(grille.GetColonne(1), ncString_right);
    for (const auto& [defaut, nature] : {std::pair{0, ncString_left}, std::pair{2, ncString_right},
                                         std::pair{6, ncString_center}, std::pair{3, ncString_left}}) {
        grille.SetDefautAlign(defaut);
        EXPECT_EQ(grille.GetColonne(3), nature) << defaut;
        EXPECT_EQ(grille.GetColonne(-1), nature) << defaut;
    }
    // Calling NombreColonne again puts column 1 back to left-aligned text.
    grille.NombreColonne(3);
    EXPECT_EQ(grille.GetColonne(1), ncString_left);
}

TEST(CAOGrid, CheckBoxColumnsAddedLaterDrawAndToggle)
{
    TCAOGrid grille;
    grille.NombreColonne(5);
    grille.SetRowCount(4);
    // The grid grows from 5 to 13 columns after the row count is set, so check-box columns past
    // the first five must still work.
    grille.NombreColonne(13);
    for (int c : {2, 4, 6, 8, 10})
        grille.SetColonne(c, ncBool);
    grille.InitBoolCell();
    grille.resize(500, 200);
    grille.show();
    for (int c : {2, 4, 6, 8, 10}) {
        CliquerCellule(grille, c, 2);
        EXPECT_TRUE(grille.GetBoolCells(c, 2)) << c;
        EXPECT_FALSE(grille.GetBoolCells(c, 1)) << c;
        // The body cell is drawn as a box on its pink ground.
        const QImage image = grille.viewport()->grab().toImage();
        // Grid row 1 and column c are model index (0, c-1). The pixel just inside the corner of
        // that cell shows its ground.
        const QRect rect = grille.visualRect(grille.model()->index(1 - 1, c - 1));
        EXPECT_EQ(QColor(image.pixel(rect.left() + 1, rect.top() + 1)), QColor(255, 237, 244)) << c;
        EXPECT_EQ(grille.CaseActive, QPoint(c, 2));
    }
    // A second click clears column 4. Column 2 keeps one checked cell, and the text column 3 has
    // none.
    CliquerCellule(grille, 4, 2);
    EXPECT_FALSE(grille.GetBoolCells(4, 2));
    CliquerCellule(grille, 3, 2); // a text column toggles nothing
    EXPECT_FALSE(grille.GetBoolCells(3, 2));
    EXPECT_EQ(grille.NbChecked(2), 1);
    EXPECT_EQ(grille.NbChecked(3), 0);
}

TEST(CAOGrid, APressOnTheTitleRowTogglesNothing)
{
    TCAOGrid grille;
    Preparer(grille, 3, {ncString_left, ncBool});
    grille.show();
    QHeaderView* titres = grille.horizontalHeader();
    const int x = titres->sectionViewportPosition(0) + titres->sectionSize(0) / 2;
    // The click lands in the middle of the first header section, which is the title row of grid
    // column 1, the check-box column.
    QTest::mouseClick(titres->viewport(), Qt::LeftButton, {}, QPoint(x, titres->height() / 2));
    for (int r = 0; r < 3; ++r)
        EXPECT_FALSE(grille.GetBoolCells(1, r));
}

TEST(CAOGrid, SpaceTogglesACheckBoxCellOtherKeysDoNot)
{
    TCAOGrid grille;
    Preparer(grille, 4, {ncString_left, ncBool, ncString_left});
    grille.SetEditable(true);
    grille.show();
    grille.setFocus();
    // The cursor goes to a check-box cell, so Space toggles that cell.
    grille.FocusCell(1, 1);
    EXPECT_TRUE(grille.CaseIsBool);
    QTest::keyClick(&grille, Qt::Key_Space);
    EXPECT_TRUE(grille.GetBoolCells(1, 1));
    // The A key and Return keep the cell checked, open no editor and leave its text as "1.1".
    QTest::keyClick(&grille, Qt::Key_A);
    QTest::keyClick(&grille, Qt::Key_Return);
    EXPECT_TRUE(grille.GetBoolCells(1, 1));
    EXPECT_EQ(grille.findChild<QLineEdit*>(), nullptr); // no editor opened
    EXPECT_EQ(grille.Cells(1, 1), QStringLiteral("1.1"));

    QTest::keyClick(&grille, Qt::Key_Down);
    EXPECT_EQ(grille.Row(), 2);
    QTest::keyClick(&grille, Qt::Key_Space);
    EXPECT_TRUE(grille.GetBoolCells(1, 2));

    // A text cell of an editable grid takes the typed text.
    QTest::keyClick(&grille, Qt::Key_Right);
    EXPECT_FALSE(grille.CaseIsBool);
    EXPECT_EQ(grille.CaseActive, QPoint(2, 2));
    // Typing X on a text cell opens a line editor that starts with that letter. Y and Return then
    // complete "xy", in lowercase because no Shift is sent.
    QTest::keyClick(&grille, Qt::Key_X);
    auto* editeur = grille.findChild<QLineEdit*>();
    ASSERT_NE(editeur, nullptr);
    QTest::keyClick(editeur, Qt::Key_Y);
    QTest::keyClick(editeur, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor hands its text over from the event loop
    EXPECT_EQ(grille.Cells(2, 2), QStringLiteral("xy"));
}

TEST(CAOGrid, WholeColumnOperations)
{
    TCAOGrid grille;
    Preparer(grille, 4, {ncBool, ncString_left});
    // Every body row is checked: 3 of the 4 rows. The title row stays unchecked.
    grille.InitColonneBool(0, true);
    EXPECT_FALSE(grille.GetBoolCells(0, 0)); // the title row is not a body row
    EXPECT_EQ(grille.NbChecked(0), 3);
    // The right button clears the whole column and the left button checks it.
    grille.CocherColonne(Qt::RightButton, 0);
    EXPECT_EQ(grille.NbChecked(0), 0);
    grille.CocherColonne(Qt::LeftButton, 0);
    EXPECT_EQ(grille.NbChecked(0), 3);
    grille.InitColonneBool(1, true); // not a check-box column
    EXPECT_FALSE(grille.GetBoolCells(1, 1));

    grille.SetBoolCells(0, 2, false);
    TListBoolCell sauvee;
    // SauverColonne copies every row, the title row included, so there are four entries. Row 0 is
    // false, and row 2 was cleared just above.
    grille.SauverColonne(0, sauvee);
    ASSERT_EQ(sauvee.Count(), 4);
    EXPECT_FALSE(sauvee.GetCell(0));
    EXPECT_TRUE(sauvee.GetCell(1));
    EXPECT_FALSE(sauvee.GetCell(2));
    EXPECT_TRUE(sauvee.GetCell(3));
}

TEST(CAOGrid, CopyToTheSpreadsheet)
{
    TCAOGrid grille;
    grille.SetRowCount(2);
    grille.NombreColonne(2);
    grille.SetColonne(0, ncBool);
    grille.InitBoolCell();
    grille.SetCells(1, 0, QStringLiteral("Titre"));
    grille.SetCells(1, 1, QStringLiteral("R1"));
    grille.SetBoolCells(0, 1, true);
    // Check cells export as O or N, and each row ends with a tab and then CR LF. The title row
    // gives N. After the copy, the check cell's text also holds "O".
    grille.CopierVersTableur();
    const QString attendu = QStringLiteral("N\tTitre\t\r\nO\tR1\t\r\n");
    EXPECT_EQ(QApplication::clipboard()->text(), attendu);
    EXPECT_EQ(grille.Cells(0, 1), QStringLiteral("O"));

    TCAOGrid texte;
    // A column of nature ncNone is still exported.
    Preparer(texte, 3, {ncString_left, ncString_right, ncNone});
    EXPECT_EQ(texte.TexteTableur(),
              QStringLiteral("T0\tT1\tT2\t\r\n0.1\t1.1\t2.1\t\r\n0.2\t1.2\t2.2\t\r\n"));
}

TEST(CAOGrid, ColumnWidthsInTheSettingsFile)
{
    TempDir dossier;
    const QString fichier = dossier.Chemin(QStringLiteral("dlg.ini"));
    QWidget dialogue;
    dialogue.setObjectName(QStringLiteral("Dlg107"));
    TCAOGrid grille(&dialogue);
    grille.setObjectName(QStringLiteral("CAOGrid"));
    Preparer(grille, 3, {ncString_left, ncString_left, ncBool});
    // The section name joins the dialog's and the grid's object names with an underscore.
    EXPECT_EQ(grille.NomSection(&dialogue), QStringLiteral("Dlg107_CAOGrid"));

    {
        TCAOIniFile ini(fichier);
        // There is no file yet, so column 1 keeps its width of 64.
        grille.LireLargeurColonne(ini, &dialogue); // no file yet: widths stay
        EXPECT_EQ(grille.ColWidths(1), 64);
    }
    grille.SetColWidths(0, 70);
    grille.SetColWidths(1, 220);
    grille.SetColWidths(2, 30);
    {
        TCAOIniFile ini(fichier);
        grille.EcrireLargeurColonne(ini, &dialogue);
    }
    TCAOGrid relue(&dialogue);
    relue.setObjectName(QStringLiteral("CAOGrid"));
    Preparer(relue, 3, {ncString_left, ncString_left, ncBool, ncString_left});
    {
        TCAOIniFile ini(fichier);
        // Column 1's width is saved under the key cw1.
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("Dlg107_CAOGrid"), QStringLiteral("cw1"), 0), 220);
        relue.LireLargeurColonne(ini, &dialogue);
    }
    EXPECT_EQ(relue.ColWidths(0), 70);
    EXPECT_EQ(relue.ColWidths(1), 220);
    EXPECT_EQ(relue.ColWidths(2), 30);
    // Column 3 has no saved key and keeps its own width of 50.
    EXPECT_EQ(relue.ColWidths(3), 50); // no key for it
    relue.show();
    // Column 0 is the fixed column and shows as the vertical header, so its width of 70 sets the
    // header's width. Grid column 1 is section 0 of the horizontal header.
    EXPECT_EQ(relue.verticalHeader()->width(), 70);   // the fixed column
    EXPECT_EQ(relue.horizontalHeader()->sectionSize(0), 220);

    TCAOGrid autre(&dialogue);
    autre.setObjectName(QStringLiteral("Autre"));
    Preparer(autre, 3, {ncString_left, ncString_left});
    TCAOIniFile ini(fichier);
    // There is no Dlg107_Autre section, so the grid named Autre keeps width 64.
    autre.LireLargeurColonne(ini, &dialogue); // no section for it
    EXPECT_EQ(autre.ColWidths(1), 64);
}

TEST(CAOGrid, GradientRoundsHalvesToEvenAndClamps)
{
    TCAOGrid grille;
    QImage image(4, 3, QImage::Format_RGB32);
    QPainter p(&image);
    // Halves round to even, so 127.5 gives 128 and 0.5 gives 0, while 63.75 gives 64 and 0.75
    // gives 1. Rows 0 and 2 match because the gradient runs along x only.
    grille.Rect_Degrader(p, QRect(0, 0, 4, 3), QColor(0, 0, 10), QColor(255, 1, 10), gtHorizontal);
    // red: d × 255 / 4 = 0, 63.75, 127.5, 191.25; green: d / 4 = 0, 0.25, 0.5, 0.75
    const QList<QColor> attendus = {QColor(0, 0, 10), QColor(64, 0, 10), QColor(128, 0, 10), QColor(191, 1, 10)};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(QColor(image.pixel(x, 0)), attendus[x]) << x;
        EXPECT_EQ(QColor(image.pixel(x, 2)), attendus[x]) << x;
    }
    // A vertical gradient from 100 to 0 over three rows. Row 1 gives 100 - 100/3 = 66.67, which
    // rounds to 67, for any x.
    grille.Rect_Degrader(p, QRect(0, 0, 4, 3), QColor(100, 100, 100), QColor(0, 0, 0), gtVertical);
    EXPECT_EQ(QColor(image.pixel(3, 0)), QColor(100, 100, 100));
    EXPECT_EQ(QColor(image.pixel(0, 1)), QColor(67, 67, 67));
    // gtNone fills the whole rectangle with the start colour.
    grille.Rect_Degrader(p, QRect(0, 0, 4, 3), QColor(1, 2, 3), QColor(0, 0, 0), gtNone);
    EXPECT_EQ(QColor(image.pixel(3, 2)), QColor(1, 2, 3));
}

TEST(CAOGrid, CellBackgroundsByState)
{
    TCAOGrid grille;
    Preparer(grille, 3, {ncString_left, ncString_center});
    QImage image(100, 30, QImage::Format_RGB32);
    struct Cas {
        TGridDrawState etat;
        QColor debut;
    };
    // Each state paints its own colour: fixed, selected, or none (state 0). The bottom-left pixel
    // of the cell, at y = 29, is checked against c.debut.
    for (const Cas& c : {Cas{gdFixed, QColor(200, 200, 200)}, Cas{gdSelected, QColor(255, 0, 0)},
                         Cas{0, QColor(255, 219, 164)}}) {
        image.fill(Qt::black);
        QPainter p(&image);
        grille.DrawCell(p, 1, 2, QRect(0, 0, 100, 30), c.etat);
        EXPECT_EQ(QColor(image.pixel(0, 29)), c.debut);
    }
}
