/*
 * Tests the sheet selection dialog, both its model and its widget, over a schema of four sheets.
 * The model is built, given its mode flags, then Preparer, then ticks, then Valider or Appliquer.
 * Refusals appear as warnings in the recording sink. The widget tests check that the ticked list,
 * the folio bar's set, the "[ n / 4 ]" counter and the preview label stay in step whichever of
 * them the user changes.
 */
#include "gui/dialogs/sheets/sheetselectiondialog.h"

#include "core/model/document/folio.h"
#include "core/model/symbols/symbole.h"
#include "gui/controls/barrefolio.h"
#include "support/recordingsink.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sheets F1 to F4 have numbers "1" to "4" and folio indices 0 to 3, so a sheet's number is always
// its index plus one.
class SelectionFeuilles : public ::testing::Test {
protected:
    TSchema sch;
    RecordingSink sink;

    void SetUp() override
    {
        for (int i = 0; i < 4; ++i)
            sch.ListFo.Add(new TFolio(QStringLiteral("F%1").arg(i + 1), QStringLiteral("%1").arg(i + 1), i, 2));
    }
    // Adds a symbol on the given folio index so that the symbol-count mode has something to count.
    void Symbole(int folio)
    {
        auto* s = new TSymbole;
        s->SetFolio(folio);
        sch.ListS.Add(s);
    }
    // Scanning indices 0 to 49 covers the four sheets, so the result lists the set's members in
    // ascending order.
    static QList<int> Membres(const TSetFolio& s)
    {
        QList<int> r;
        for (int f = 0; f < 50; ++f)
            if (IsFolioDansSet(f, s))
                r << f;
        return r;
    }
};

TEST_F(SelectionFeuilles, OkRefusesInOrder)
{
    struct Cas {
        std::vector<bool> coches;
        bool tous;
        bool unSeul;
        const char* refus;
    };
    // The first three cases each trip one refusal: nothing ticked, all four ticked when selecting
    // all is not allowed, and two ticked in one-sheet mode. The last two are accepted.
    const std::vector<Cas> cas = {
        {{false, false, false, false}, true, false, "Il faut sélectionner au minimum 1 feuille."},
        {{true, true, true, true}, false, false, "Il est impossible de sélectionner toutes les feuilles."},
        {{false, true, true, false}, true, true, "Il faut sélectionner une seule feuille."},
        {{true, true, true, true}, true, false, nullptr},
        {{false, false, true, false}, true, true, nullptr},
    };
    for (const Cas& c : cas) {
        TModeleDlg115 m(sch);
        m.AutoriserSelectionDeTous = c.tous;
        m.ImposerSelectionUnSeul = c.unSeul;
        // Preparer runs before the ticks are assigned, so each case's Coches replace whatever
        // Preparer derived.
        m.Preparer();
        m.Coches = c.coches;
        // Clearing first means the count checked below holds only this case's message.
        sink.messages.clear();
        const bool ok = m.Valider();
        EXPECT_EQ(ok, c.refus == nullptr);
        if (c.refus) {
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_EQ(sink.messages[0].texte, QString::fromUtf8(c.refus));
            EXPECT_EQ(sink.messages[0].type, mtWarning);
        } else
            EXPECT_TRUE(sink.messages.isEmpty());
    }
    TModeleDlg115 un(sch);
    un.ImposerSelectionUnSeul = true;
    // FolioChoisi is set before Preparer, so the set starts as {3}. Ticking only index 1 then
    // makes Valider move FolioChoisi to 1.
    un.FolioChoisi = 3;
    un.Preparer();
    EXPECT_EQ(Membres(un.SetFolio), QList<int>({3})) << "one-sheet mode starts from the chosen sheet";
    un.Coches = {false, true, false, false};
    ASSERT_TRUE(un.Valider());
    EXPECT_EQ(un.FolioChoisi, 1);
}

TEST_F(SelectionFeuilles, RangeTicksFromOneAndRefusesMinAboveMax)
{
    TModeleDlg115 m(sch);
    m.Preparer();
    // With min 3 above max 2, the call is refused with one warning, the set stays empty and there
    // is no first ticked sheet (-1).
    EXPECT_FALSE(m.Appliquer(3, 2));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("La feuille Min est supérieure à la feuille Max."));
    EXPECT_TRUE(IsSetFolioVide(m.SetFolio));
    EXPECT_EQ(m.PremierCoche(), -1);
    // The range is in sheet numbers: 2 to 3 means indices 1 and 2, which gives "[ 2 / 4 ]".
    ASSERT_TRUE(m.Appliquer(2, 3));
    EXPECT_EQ(Membres(m.SetFolio), QList<int>({1, 2}));
    EXPECT_EQ(m.TexteNb(), QStringLiteral("[ 2 / 4 ]"));
}

TEST_F(SelectionFeuilles, LinesTellWhatTheModeAsks)
{
    Symbole(1);
    Symbole(1);
    TModeleDlg115 m(sch);
    EXPECT_EQ(m.TexteLigne(1), QStringLiteral("2 - F2"));
    m.Mode = m115_NbSymb;
    // Two symbols on index 1 give the count 2. Index 0 has none, so its line stays plain.
    EXPECT_EQ(m.TexteLigne(1), QStringLiteral("2 - F2 ( 2 symbole(s) )"));
    EXPECT_EQ(m.TexteLigne(0), QStringLiteral("1 - F1")) << "no count for a sheet without symbols";
    m.Mode = m115_Taille;
    const TFolio* f = sch.GetFolio(0);
    EXPECT_EQ(m.TexteLigne(0), QStringLiteral("1 - F1 ( ") + TexteFormat(f->DimFormat) + QLatin1Char(' ')
                                   + TexteOrientation(f->Orientation) + QStringLiteral(" )"));
    // In this mode the line for index 1 shows no count, even though that sheet holds two symbols.
    m.Mode = m115_NbSymMa;
    EXPECT_EQ(m.TexteLigne(1), QStringLiteral("2 - F2"));
}

TEST_F(SelectionFeuilles, FormKeepsListBarAndCountersInStep)
{
    TDlg115 dlg(sch);
    // Index 2 is put in the set before show, so the list ticks item 2 and the preview shows "3 -
    // F3".
    AjouterFolioAuSet(2, dlg.SetFolio);
    dlg.show();
    ASSERT_EQ(dlg.CLB->count(), 4);
    EXPECT_EQ(dlg.CLB->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(dlg.CLB->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dlg.LabNb->text(), QStringLiteral("[ 1 / 4 ]"));
    EXPECT_EQ(dlg.LabAp->text(), QStringLiteral("3 - F3")) << "the first ticked sheet is previewed";
    EXPECT_EQ(Membres(dlg.BarreFolio->SetFolio()), QList<int>({2}));

    QTest::mouseClick(dlg.BtnToutes, Qt::LeftButton);
    EXPECT_EQ(dlg.LabNb->text(), QStringLiteral("[ 4 / 4 ]"));
    EXPECT_EQ(Membres(dlg.BarreFolio->SetFolio()), QList<int>({0, 1, 2, 3}));

    // A press on a page of the bar previews it; the release ticks the bar's set.
    QTest::mouseClick(dlg.BarreFolio, Qt::LeftButton, {}, QPoint(TModeleBarreFolio::XPosition(1) + 10, 10));
    // After "all", the click on the bar's second page previews F2 and its release removes index 1
    // from the bar's set, giving 3 of 4.
    EXPECT_EQ(dlg.LabAp->text(), QStringLiteral("2 - F2"));
    EXPECT_EQ(dlg.CLB->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dlg.LabNb->text(), QStringLiteral("[ 3 / 4 ]"));

    // A tick in the list goes to the bar.
    dlg.CLB->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Membres(dlg.BarreFolio->SetFolio()), QList<int>({2, 3}));

    // With "none" pressed, OK is refused with one warning. Ticking index 3 then lets OK accept
    // with the set {3}.
    QTest::mouseClick(dlg.BtnAucune, Qt::LeftButton);
    dlg.BtnOK->click();
    EXPECT_TRUE(dlg.isVisible()) << "an empty choice keeps the dialog open";
    ASSERT_EQ(sink.messages.size(), 1);
    dlg.CLB->item(3)->setCheckState(Qt::Checked);
    dlg.BtnOK->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Membres(dlg.SetFolio), QList<int>({3}));
}

TEST_F(SelectionFeuilles, ReleasingShiftTicksTheSelectedLines)
{
    TDlg115 dlg(sch);
    dlg.show();
    dlg.CLB->item(1)->setSelected(true);
    dlg.CLB->item(2)->setSelected(true);
    QTest::keyRelease(dlg.CLB, Qt::Key_Shift);
    EXPECT_EQ(dlg.CLB->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(dlg.CLB->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(dlg.CLB->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Membres(dlg.BarreFolio->SetFolio()), QList<int>({1, 2}));
    EXPECT_EQ(dlg.LabNb->text(), QStringLiteral("[ 2 / 4 ]"));
}

TEST_F(SelectionFeuilles, OneSheetModeDisablesTheRange)
{
    TDlg115 dlg(sch);
    // Both fields are set before show. One-sheet mode changes the title, disables the range,
    // allows a single selection and ticks the chosen sheet.
    dlg.ImposerSelectionUnSeul = true;
    dlg.FolioChoisi = 1;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Sélectionner une feuille"));
    EXPECT_FALSE(dlg.BtnAppliquer->isEnabled());
    EXPECT_EQ(dlg.CLB->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(dlg.CLB->item(1)->checkState(), Qt::Checked);
}

} // namespace
