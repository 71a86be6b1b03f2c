// The symbol modification dialog and its pin grid, the renumbering, wire
// numbering and symbol grid dialogs, driven through their real widgets.

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/foundation/version.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/labele.h"
#include "core/model/symbols/symbole.h"
#include "gui/controls/barrefolio.h"
#include "gui/controls/caogrid.h"
#include "gui/controls/exportgrille.h"
#include "gui/controls/pagecontrol.h"
#include "gui/controls/saisienombre.h"
#include "gui/dialogs/analysis/footprintdialog.h"
#include "gui/dialogs/analysis/wirenumberingdialog.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/sheets/choixfeuilles.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/dialogs/symbols/renumbersymbolsdialog.h"
#include "gui/dialogs/symbols/symbolgriddialog.h"
#include "gui/dialogs/symbols/symbolmodifydialog.h"
#include "support/cliccase.h"
#include "support/recordingsink.h"
#include "support/textescoupes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QFileInfo>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Serialises the symbol through its own Ecrire into a list of text lines. The tests compare two
// such snapshots to show that a refused or cancelled dialog left every written field of the symbol
// as it was.
QStringList Lignes(const TSymbole& S)
{
    QStringList l;
    S.Ecrire(l);
    return l;
}

// Each test gets a fresh schema, undo history and temporary folder. It also gets the global
// ExecuterDialogue hook saved at SetUp. Tests replace that hook to drive the nested dialogs, and
// TearDown puts the saved one back.
class DialoguesSymboles : public ::testing::Test {
protected:
    TSchema sch;
    // Undo history that every TEtapeEdition made by Sauver records into. Tests read its top entry
    // through TexteAnnuler, check Valide for "no step", and pop it with Annuler.
    TAnnuler annuler{TAnnuler::NiveauMin};
    // Holds the settings file, the document's path and every exported file. QTemporaryDir deletes
    // it with its contents when the fixture is destroyed.
    QTemporaryDir dossier;
    QString ini;
    // Incremented by the callback each TEtapeEdition receives. An accepted change is expected to
    // raise it to 1. A declined question is expected to leave it where it was.
    int marques = 0;
    TExecuterDialogue avant;

    void SetUp() override
    {
        InitOption(OptionCAO);
        // Dialogs read and write their settings in this file. Tests that need entries at their
        // defaults delete it before opening a dialog, so values kept by an earlier case do not
        // carry over.
        ini = dossier.filePath(QStringLiteral("dlg.ini"));
        avant = ExecuterDialogue;
        // The document path decides where the exports and file links are proposed. For example
        // "doc.qv5" here leads to "doc.rtf" and "doc.xlsx" in the same folder.
        sch.FileName = dossier.filePath(QStringLiteral("doc.qv5"));
    }
    void TearDown() override { ExecuterDialogue = avant; }

    // The dialogs receive this factory and call it with an operation name when they commit. The
    // step it builds records into sch and annuler. The name then appears in the undo text, e.g.
    // "Annuler: Modifier un symbole: VCC".
    TSauverEtape Sauver()
    {
        return [this](const QString& op) {
            return std::make_unique<TEtapeEdition>(sch, annuler, op, [this] { ++marques; });
        };
    }
    // Appends a pin to s, and s.LBr keeps it. The pin's y position is the current pin count times
    // 100, so the first pin sits at 0 and the second at 100. All pins added here share one
    // direction and one set of type values.
    TBroche* Broche(TSymbole& s, const QString& num, const QString& nom, TGenreBroche g = TGenreBroche::simpl)
    {
        auto* b = new TBroche(num, {0, s.LBr.Count() * 100}, {50, 0}, {50, 50}, g, TSens::droite, nom, 300,
                              TTypeBrocheF::entree, TTypeBrocheE::digital, TTypeBrocheT::tNone, TTypeBrocheP::prNone);
        s.LBr.Add(b);
        return b;
    }
    // Builds a resistor-like symbol. It has a visible name in field 1, a visible value "10k" in
    // field 2, the designator "R" and one simulator entry. The symbol goes into sch.ListS on the
    // given sheet.
    TSymbole* Resistance(const QString& nom = QStringLiteral("R1"), int folio = 0)
    {
        auto* s = new TSymbole;
        s->Champ[1].Text = nom;
        s->Champ[1].Visible = true;
        s->Champ[2].Text = QStringLiteral("10k");
        s->Champ[2].Visible = true;
        s->Divers.Designator = QStringLiteral("R");
        // Pin "2" is added before pin "1", so list order differs from number order. The pin grid
        // test and the selected-pin label rely on this.
        Broche(*s, QStringLiteral("2"), QStringLiteral("B"));
        Broche(*s, QStringLiteral("1"), QStringLiteral("A"));
        // This single simulator entry gives the dialog's simulator grid one body row. Cell (2, 1)
        // of that grid is its value.
        s->Rares().LWi.Add(new TZendral(QStringLiteral("%R"), QStringLiteral("Résistance"), QStringLiteral("10k")));
        s->SetFolio(folio);
        sch.ListS.Add(s);
        return s;
    }
};

} // namespace

TEST_F(DialoguesSymboles, PowerSymbolFootprintFieldsAreEmptiedAndHidden)
{
    RecordingSink sink;
    TSymbole* s = Resistance(QStringLiteral("VCC"));
    // Drops the two resistor pins, so the only pin left is a power pin. That pin alone makes
    // fields 3 and 4 unusable in the dialog.
    s->LBr.FreeObjetPointe();
    Broche(*s, QStringLiteral("1"), QStringLiteral("VCC"), TGenreBroche::alim);
    s->Champ[3].Text = QStringLiteral("DIP");
    s->Champ[3].Visible = true;
    s->Champ[4].Text = QStringLiteral("SO");
    s->Champ[4].Visible = true;
    TModeleDlg109 m(sch, *s);
    m.Preparer(-1);
    TDlg109 d(m, Sauver(), 1, nullptr, ini);
    // The entry shows a notice instead of the stored "DIP", and both footprint entries are
    // disabled. On OK the stored texts are emptied and hidden, not kept.
    EXPECT_EQ(d.Edit[3]->text(), QStringLiteral("Inutilisé: Alimentation"));
    EXPECT_FALSE(d.Edit[3]->isEnabled());
    EXPECT_FALSE(d.Edit[4]->isEnabled());
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(s->Champ[3].Text.isEmpty());
    EXPECT_TRUE(s->Champ[4].Text.isEmpty());
    EXPECT_FALSE(s->Champ[3].Visible);
    EXPECT_FALSE(s->Champ[4].Visible);
    // The undo text joins the operation name with the symbol's name. The single increment of
    // marques shows one committed step.
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: Modifier un symbole: VCC"));
    EXPECT_EQ(marques, 1);
}

TEST_F(DialoguesSymboles, EveryRefusalOfOkLeavesTheSymbolUntouched)
{
    // Each case changes the name to R9 and then makes one bad entry. OK must then be refused with
    // at least one message. The symbol must keep every line, and no undo step may be recorded.
    struct Cas {
        const char* nom;
        std::function<void(TDlg109&)> saisir;
        // Zero for the cases where the bad entry is refused by a warning alone. mrNo declines the
        // question about a blank field.
        int reponse; // to a question, when one comes
    };
    const Cas cas[] = {
        {"forbidden character in the comment", [](TDlg109& d) { d.Edit104->setText(QStringLiteral("a·b")); }, 0},
        {"forbidden character in a link", [](TDlg109& d) { d.Edit110->setText(QStringLiteral("x¤y")); }, 0},
        {"forbidden character in a simulator value", [](TDlg109& d) { d.CAOGrid->SetCells(2, 1, QStringLiteral("1·")); }, 0},
        {"blank name, No", [](TDlg109& d) { d.Edit[1]->setText(QStringLiteral("  ")); }, mrNo},
        {"visible blank value, No", [](TDlg109& d) { d.Edit[2]->clear(); }, mrNo},
        {"price out of range", [](TDlg109& d) { d.SN1->E->setText(QStringLiteral("3000000")); }, 0},
    };
    TSymbole* s = Resistance();
    for (const Cas& c : cas) {
        RecordingSink sink;
        // Queues the answer the sink gives to any question the dialog asks during this case.
        sink.Repondre(c.reponse);
        const QStringList avantLignes = Lignes(*s);
        TModeleDlg109 m(sch, *s);
        m.Preparer(-1);
        TDlg109 d(m, Sauver(), 1, nullptr, ini);
        d.Edit[1]->setText(QStringLiteral("R9"));
        c.saisir(d);
        d.accept();
        EXPECT_NE(d.result(), QDialog::Accepted) << c.nom;
        EXPECT_FALSE(sink.messages.isEmpty()) << c.nom;
        EXPECT_EQ(Lignes(*s), avantLignes) << c.nom;
        // Valide false means no step reached the undo history, even though the name had already
        // been changed in the entry.
        EXPECT_FALSE(annuler.Valide()) << c.nom;
    }
    // The value question names its field; Yes goes on.
    RecordingSink sink;
    // Answering Yes to the blank-value question lets OK go through with the field empty.
    sink.Repondre(mrYes);
    TModeleDlg109 m(sch, *s);
    m.Preparer(-1);
    TDlg109 d(m, Sauver(), 2, nullptr, ini);
    d.Edit[2]->clear();
    d.accept();
    ASSERT_FALSE(sink.messages.isEmpty());
    // The question text begins with the field's caption ("Valeur") before its explanation.
    EXPECT_TRUE(sink.messages[0].texte.startsWith(QStringLiteral("Valeur: Ce champ est vide.")));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // An empty field becomes invisible.
    EXPECT_FALSE(s->Champ[2].Visible);
}

TEST_F(DialoguesSymboles, PinGridChangesNothingUntilTheSymbolDialogsOk)
{
    RecordingSink sink;
    TSymbole* s = Resistance();
    const QStringList avantLignes = Lignes(*s);
    // Stands in for the modal run of the pin grid. Row 1 holds pin "1 - A", not pin "2", so rows
    // follow pin numbers. The lambda then renames row 1's pin to IN, renumbers row 2's pin to 5,
    // and accepts the grid.
    const auto grille = [](QDialog& dlg) {
        auto& g = dynamic_cast<TDlg130&>(dlg);
        // The pins in the order of their numbers.
        EXPECT_EQ(g.Grille->Cells(0, 1), QStringLiteral("1 - A"));
        g.Grille->SetCells(2, 1, QStringLiteral("IN"));
        g.Grille->SetCells(1, 2, QStringLiteral("5"));
        g.accept();
        return g.result();
    };
    {
        TModeleDlg109 m(sch, *s);
        m.Preparer(-1);
        TDlg109 d(m, Sauver(), 1, nullptr, ini);
        ExecuterDialogue = grille;
        // The grid is accepted here, yet the symbol keeps its lines. The grid's result is held by
        // the dialog until the dialog's own OK.
        d.Button5->click();
        EXPECT_EQ(Lignes(*s), avantLignes);
        d.reject();
    }
    EXPECT_EQ(Lignes(*s), avantLignes);
    {
        TModeleDlg109 m(sch, *s);
        m.Preparer(-1);
        TDlg109 d(m, Sauver(), 1, nullptr, ini);
        ExecuterDialogue = grille;
        d.Button5->click();
        d.accept();
    }
    // After OK the list is in grid order. Broche(0) is the former pin "1", now named IN. Broche(1)
    // is the former pin "2", now numbered 5.
    ASSERT_EQ(s->LBr.Count(), 2);
    EXPECT_EQ(s->LBr.Broche(0)->Nom(), QStringLiteral("IN"));
    EXPECT_EQ(s->LBr.Broche(1)->Num(), QStringLiteral("5"));
    // One undo step holds the pins too.
    std::unique_ptr<TObjet> ancien = annuler.Annuler();
    ASSERT_TRUE(ancien);
    const auto* avantSch = static_cast<TSchema*>(ancien.get());
    EXPECT_EQ(avantSch->ListS.Symbole(0)->LBr.Broche(0)->Num(), QStringLiteral("2"));
}

TEST_F(DialoguesSymboles, GatesPinFontsSimulatorValuesAndOtherEntriesReachTheSymbol)
{
    RecordingSink sink;
    TSymbole* s = Resistance(QStringLiteral("CI3"));
    s->Divers.Designator = QStringLiteral("CI");
    // Two gates, with pin positions 1,2 for gate 0 and 3,4 for gate 1. Choosing gate 1 should
    // number the symbol's pins from that gate's table.
    for (int g = 0; g < 2; ++g) {
        auto* p = new TPorte;
        p->Table[0] = 1 + 2 * g;
        p->Table[1] = 2 + 2 * g;
        s->Rares().LPo.Add(p);
    }
    TModeleDlg109 m(sch, *s);
    m.Preparer(-1);
    TDlg109 d(m, Sauver(), 1, nullptr, ini);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Modifier un symbole: CI3"));
    // Two gates fill the gate box and enable it. The selected-pin label names pin "1 ( A )", the
    // lowest number, not the first pin in the list.
    EXPECT_EQ(d.CoB1->count(), 2);
    EXPECT_TRUE(d.CoB1->isEnabled());
    EXPECT_EQ(d.LabBr->text(), QStringLiteral("[ Broche sélectionée:  1 ( A ) ]"));
    d.CoB1->setCurrentIndex(1);
    d.CAOGrid->SetCells(2, 1, QStringLiteral("22k"));
    d.Edit101->setText(QStringLiteral("U"));
    // The price is entered in units and stored in hundredths: 12.5 becomes 1250.
    d.SN1->SetValeurR(12.5);
    d.Edit105->setText(QStringLiteral("TI"));
    d.Edit111->setText(QStringLiteral("voir https://exemple.org/ds.pdf"));
    EXPECT_TRUE(d.BtnLien111->isEnabled());
    QString ouvert;
    // Replaces the opener so nothing is launched. The button is expected to pass on only the
    // address found in the entry, without the text before it.
    d.OuvrirLien = [&ouvert](const QString& l) { ouvert = l; };
    d.BtnLien111->click();
    EXPECT_EQ(ouvert, QStringLiteral("https://exemple.org/ds.pdf"));
    // This button raises the number at the end of the name by one: CI3 becomes CI4.
    d.Btnc1a->click();
    EXPECT_EQ(d.Edit[1]->text(), QStringLiteral("CI4"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(s->Divers.PorteActive, 1);
    // Broche(1) is pin "1". With gate 1 chosen it takes position 3, which is that gate's Table[0].
    EXPECT_EQ(s->LBr.Broche(1)->Num(), QStringLiteral("3"));
    EXPECT_EQ(s->LWi().Item<TZendral>(0)->Valeur, QStringLiteral("22k"));
    EXPECT_EQ(s->Divers.Designator, QStringLiteral("U"));
    EXPECT_EQ(s->Divers.Prix, 1250);
    EXPECT_EQ(s->RefConstr().Nom, QStringLiteral("TI"));
    EXPECT_EQ(s->LienExterne().Internet2, QStringLiteral("voir https://exemple.org/ds.pdf"));
    EXPECT_EQ(s->Nom(), QStringLiteral("CI4"));
    // Leaving "CI" warns once, and the change stands.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.startsWith(QStringLiteral("Attention, ce symbole ne sera plus")));
}

TEST_F(DialoguesSymboles, SymbolWithoutPinsOrEditorDisablesWhatNeedsThem)
{
    TSymbole* s = Resistance();
    s->LBr.FreeObjetPointe();
    s->Rares().LWi.FreeObjetPointe();
    // Clears the global footprint chooser for this test only. The destructor restores it on every
    // way out of the test.
    struct SansChoix {
        TChoisirEmpreinte avant = ChoixEmpreinte;
        SansChoix() { ChoixEmpreinte = nullptr; }
        ~SansChoix() { ChoixEmpreinte = avant; }
    } sansChoix;
    TModeleDlg109 m(sch, *s);
    m.Preparer(-1);
    // With no pins, no simulator entries and no chooser, the controls that depend on them are
    // disabled or hidden. The editor button carries a tooltip explaining why it is off.
    TDlg109 d(m, Sauver(), 0, nullptr, ini);
    EXPECT_EQ(d.LabBr->text(), QStringLiteral("[ Symbole sans broche  ]"));
    EXPECT_FALSE(d.Button5->isEnabled());
    EXPECT_FALSE(d.CB[1]->isEnabled());
    EXPECT_FALSE(d.CoB1->isEnabled());
    EXPECT_FALSE(d.CAOGrid->isVisibleTo(&d));
    // No symbol editor beside the test program, and no footprint chooser.
    EXPECT_FALSE(d.BtnXS0->isEnabled());
    EXPECT_FALSE(d.BtnXS0->toolTip().isEmpty());
    EXPECT_FALSE(d.BtnXS1->isEnabled());
    EXPECT_FALSE(d.BitBtn5->isEnabled());
}

TEST_F(DialoguesSymboles, ModifyDialogOffersNoPictureVoidAndCutsNoText)
{
    TSymbole* s = Resistance();
    TModeleDlg109 m(sch, *s);
    m.Preparer(-1);
    TDlg109 d(m, Sauver(), 0, nullptr, ini);
    // The dialog must be shown and exposed before TextesCoupes can measure the laid-out widgets on
    // each page.
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QStringList pages;
    for (int i = 0; i < d.TV->topLevelItemCount(); ++i)
        pages << d.TV->topLevelItem(i)->text(0);
    // The page list depends on the symbol. This resistor has no SVG picture, so that page is
    // absent.
    EXPECT_EQ(pages, (QStringList{"Champ", "Broche", "Zendral", "Autre", "Lien externe", "Avancé", "Préférence"}))
        << "no SVG picture: no page for it";
    // Every page in turn, at the dialog's own size.
    for (int i = 0; i < d.TV->topLevelItemCount(); ++i) {
        d.TV->setCurrentItem(d.TV->topLevelItem(i));
        // Lets the newly chosen page lay out before its texts are measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(TextesCoupes(d), QStringList()) << pages[i].toStdString();
    }
}

// A symbol with a template string and no parameter: the "Zendral" page shows
// the string where the grid would begin, under its caption, 24 pixels from
// the page's left; with parameters, the grid's cells show whole.
TEST_F(DialoguesSymboles, SimulatorPageShowsTheTemplateAtTheTopOrItsGridWhole)
{
    TSymbole* s = Resistance();
    // The template string is what the simulator page shows when the symbol has no parameter
    // entries.
    s->ChaineZendral = QStringLiteral("R%N %1 %2 %R");
    // Opens the simulator page the way a user does, with a mouse click on the tree. It relies on
    // that page being the third top-level item, which is checked first.
    const auto pageZendral = [](TDlg109& d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        QTreeWidgetItem* zendral = d.TV->topLevelItem(2);
        EXPECT_EQ(zendral->text(0), QStringLiteral("Zendral"));
        QTest::mouseClick(d.TV->viewport(), Qt::LeftButton, {}, d.TV->visualItemRect(zendral).center());
        QApplication::processEvents();
    };
    {
        TModeleDlg109 avec(sch, *s);
        avec.Preparer(-1);
        TDlg109 d(avec, Sauver(), 0, nullptr, ini);
        pageZendral(d);
        ASSERT_TRUE(d.CAOGrid->isVisible());
        // The three columns of every row must fit their widths. Row 0 is the header and is
        // measured in bold, the other rows in the grid's normal font.
        for (int c = 0; c < 3; ++c)
            for (int ligne = 0; ligne < d.CAOGrid->RowCount(); ++ligne) {
                QFont f = d.CAOGrid->font();
                f.setBold(ligne == 0);
                EXPECT_LE(QFontMetrics(f).horizontalAdvance(d.CAOGrid->Cells(c, ligne)), d.CAOGrid->ColWidths(c))
                    << d.CAOGrid->Cells(c, ligne).toStdString();
            }
        d.reject();
    }
    // Removing every simulator entry switches the page from the grid to the template string.
    s->Rares().LWi.FreeObjetPointe();
    {
        TModeleDlg109 sans(sch, *s);
        sans.Preparer(-1);
        TDlg109 d(sans, Sauver(), 0, nullptr, ini);
        pageZendral(d);
        ASSERT_TRUE(d.Label11->isVisible());
        EXPECT_EQ(d.Label18->text(), QStringLiteral("Chaîne à ajouter"));
        EXPECT_EQ(d.Label11->text(), s->ChaineZendral);
        EXPECT_FALSE(d.CAOGrid->isVisible());
        const QWidget* page = d.Label11->parentWidget();
        // The label's top must be no more than 12 pixels below its caption's bottom. It must also
        // lie in the top quarter of the page.
        EXPECT_LE(d.Label11->y() - d.Label18->geometry().bottom(), 12) << "right under its caption";
        EXPECT_LT(d.Label11->geometry().bottom(), page->height() / 4) << "at the top of the page";
        // Where the text begins: its first dark pixel from the page's left.
        const QImage image = d.Label11->grab().toImage();
        // Scans the grabbed label column by column from the left. It stops at the first column
        // holding a pixel darker than mid-grey, which is where the text actually starts inside the
        // label.
        int premier = -1;
        for (int x = 0; x < image.width() && premier < 0; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 128) {
                    premier = x;
                    break;
                }
        ASSERT_GE(premier, 0);
        // The label's x plus that first dark column is where the text begins on the page. It must
        // be 24 pixels, give or take 2.
        EXPECT_NEAR(d.Label11->x() + premier, 24, 2);
        d.reject();
    }
}

TEST(ModeleDlg109, SvgSidesFollowTheRatioAndAZeroHeightGivesNone)
{
    TSchema sch;
    TSymbole s;
    TModeleDlg109 m(sch, s);
    // With proportions kept and a width to height ratio of 2, a width of 60 gives a height of 30,
    // and a height of 30 gives a width of 60.
    m.ModifierSVG = true;
    m.SVGProp = 2;
    EXPECT_EQ(m.HauteurSelonLargeur(60), 30);
    EXPECT_EQ(m.LargeurSelonHauteur(30), 60);
    // Without kept proportions no side is derived from the other.
    m.Proportions = false;
    EXPECT_FALSE(m.HauteurSelonLargeur(60));
    m.Proportions = true;
    // A ratio of zero derives neither side, in either direction.
    m.SVGProp = 0;
    EXPECT_FALSE(m.HauteurSelonLargeur(60));
    EXPECT_FALSE(m.LargeurSelonHauteur(60));
}

// --- Renumbering ---------------------------------------------------------------

TEST_F(DialoguesSymboles, RenumberingTheVisibleSheetIsOneUndoStep)
{
    RecordingSink sink;
    // Two sheets. a and b are on sheet 0, the visible one, and autre is on sheet 1. Sheet 1 lets
    // the "all sheets" button show a count of 2, and autre shows what stays outside the chosen
    // set.
    sch.ListFo.Add(new TFolio);
    sch.ListFo.Add(new TFolio);
    TSymbole* a = Resistance(QStringLiteral("R7"));
    TSymbole* b = Resistance(QStringLiteral("R3"));
    TSymbole* autre = Resistance(QStringLiteral("R5"), 1);
    TDlg113 d(sch, Sauver(), nullptr, ini);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(TextesCoupes(d), QStringList());
    // The dialog opens with the visible sheet chosen. Its layout must show every text uncut.
    EXPECT_TRUE(d.Feuilles->RB100->isChecked());
    EXPECT_EQ(d.Feuilles->RB110->text(), QStringLiteral("Toutes les feuilles du schéma ( 2 )"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Only the visible sheet is renumbered. a, added first, becomes R1 and b becomes R2, whatever
    // their old numbers were. autre keeps R5.
    EXPECT_EQ(a->Nom(), QStringLiteral("R1"));
    EXPECT_EQ(b->Nom(), QStringLiteral("R2"));
    EXPECT_EQ(autre->Nom(), QStringLiteral("R5"));
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: Renuméroter les symboles"));
    EXPECT_EQ(marques, 1);
}

// --- Wire numbering ------------------------------------------------------------

TEST_F(DialoguesSymboles, WireNumberingDeleteBoxesAskBeforeTheSnapshotAndUndoBringsLabelsBack)
{
    sch.ListFo.Add(new TFolio);
    // One horizontal wire from 0 to 2000 on sheet 0. The label placed on it at 500 stands for a
    // label put there by hand.
    sch.ListF.Add(new TFilBus({0, 0}, {2000, 0}, TTipeBusFil::fil, 0));
    auto* l = new TLabele({500, 0}, QStringLiteral("MAIN"), la_sim, 250);
    sch.ListLa.Add(l);
    // OK with the two delete boxes (CB400 "then number", CB410 "then do not
    // number") as given and every question answered AReponse; AAucuneDirection
    // unchecks the horizontal and vertical wires. The dialog's result and the
    // number of questions asked.
    struct Issue {
        int resultat;
        qsizetype questions;
    };
    // Opens a fresh dialog each time over the same schema. It ticks the two delete boxes as asked
    // and answers every question with AReponse. It returns the dialog's result together with the
    // number of questions asked.
    const auto valider = [this](int AReponse, bool APuisNumeroter, bool ASansNumeroter, bool AAucuneDirection = false) {
        RecordingSink sink;
        sink.Repondre(AReponse);
        TModeleDlg133 m(sch);
        TDlg133 d(m, Sauver(), nullptr, ini);
        d.CB400->setChecked(APuisNumeroter);
        d.CB410->setChecked(ASansNumeroter);
        if (AAucuneDirection) {
            d.CB1->setChecked(false);
            d.CB2->setChecked(false);
        }
        d.accept();
        return Issue{d.result(), sink.messages.size()};
    };
    // Both boxes, the first question answered Yes: deleted, nothing numbered.
    const Issue issue = valider(mrYes, true, true);
    EXPECT_EQ(issue.resultat, QDialog::Accepted);
    EXPECT_EQ(issue.questions, 1);
    EXPECT_EQ(sch.ListLa.Count(), 0);
    // The popped step holds the schema from before the deletion, with its one label. sch is not
    // touched, so the label is added back by hand for the next case.
    std::unique_ptr<TObjet> ancien = annuler.Annuler();
    ASSERT_TRUE(ancien);
    EXPECT_EQ(static_cast<TSchema*>(ancien.get())->ListLa.Count(), 1);
    sch.ListLa.Add(new TLabele({500, 0}, QStringLiteral("MAIN"), la_sim, 250));
    // "Delete, then number": Yes removes the hand-placed label and numbers again.
    EXPECT_EQ(valider(mrYes, true, false).resultat, QDialog::Accepted);
    ASSERT_GE(sch.ListLa.Count(), 1);
    for (int i = 0; i < sch.ListLa.Count(); ++i)
        EXPECT_EQ(static_cast<TLabele*>(sch.ListLa.Items(i))->Text, QStringLiteral("N1"));
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: Numéroter le schéma"));
    // No to the question: the dialog closes and no undo step is left.
    const int avantMarques = marques;
    EXPECT_EQ(valider(mrNo, true, false).resultat, QDialog::Accepted);
    EXPECT_EQ(marques, avantMarques);
    // Neither horizontal nor vertical wires: the question keeps the dialog open.
    EXPECT_NE(valider(mrYes, false, false, true).resultat, QDialog::Accepted);
}

// An entry out of its range refuses OK with its warning and shows its page:
// the wires are not numbered from a first number or a length put in its place.
TEST_F(DialoguesSymboles, WireNumberingRefusesAnEntryOutOfItsRangeOnItsPage)
{
    sch.ListFo.Add(new TFolio);
    sch.ListF.Add(new TFilBus({0, 0}, {2000, 0}, TTipeBusFil::fil, 0));
    // Each case names the page holding the entry, whether the length entry must first be enabled,
    // the entry as a member pointer into TDlg133, the text to type, and the words the warning must
    // contain.
    struct Cas {
        const char* nom;
        QString page;
        bool extremite; // "A l'extrémité des fils": the length entry is enabled
        TSaisieNombre* TDlg133::*entree;
        QString texte;
        QString nomEntree; // named by the warning
    };
    const Cas cas[] = {
        {"first number above 100000", QStringLiteral("Avancé"), false, &TDlg133::SN400, QStringLiteral("200000"),
         QStringLiteral("Numéro initial")},
        {"first number left empty", QStringLiteral("Avancé"), false, &TDlg133::SN400, QString(),
         QStringLiteral("Numéro initial")},
        {"length below 5 mm", QStringLiteral("Paramètre"), true, &TDlg133::SN10, QStringLiteral("3"),
         QStringLiteral("longueur < à")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Deleting the settings file makes every case open with default entries, not the values
        // the previous case left.
        QFile::remove(ini);
        RecordingSink sink;
        TModeleDlg133 m(sch);
        TDlg133 d(m, Sauver(), nullptr, ini);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        auto* arbre = d.TV;
        const auto ouvrirPage = [&](const QString& APage) {
            // Finds the page by its exact caption anywhere in the tree and clicks its centre. A
            // caption matching zero or several items stops the case.
            const QList<QTreeWidgetItem*> items = arbre->findItems(APage, Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(items.size(), 1);
            QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, arbre->visualItemRect(items[0]).center());
        };
        // The length entry is only enabled with the wires' ends chosen, so that radio button is
        // clicked first.
        if (c.extremite)
            CliquerCase(d.RB11);
        ouvrirPage(c.page);
        TSaisieNombre* sn = d.*c.entree;
        ASSERT_TRUE(sn->E->isVisible());
        // Selecting all and then typing replaces the whole entry. For the empty case a Backspace
        // clears it.
        sn->E->selectAll();
        if (c.texte.isEmpty())
            QTest::keyClick(sn->E, Qt::Key_Backspace);
        else
            QTest::keyClicks(sn->E, c.texte);
        // Away from the entry's page, OK brings it back.
        ouvrirPage(QStringLiteral("Feuille"));
        EXPECT_FALSE(sn->E->isVisible());
        QPushButton* ok = d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        // The refused OK leaves the dialog open with exactly one warning naming the entry. No
        // label is placed and no undo step is recorded.
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].type, mtWarning);
        EXPECT_TRUE(sink.messages[0].texte.contains(c.nomEntree)) << sink.messages[0].texte.toStdString();
        EXPECT_TRUE(sn->E->isVisible());
        EXPECT_EQ(sch.ListLa.Count(), 0);
        EXPECT_FALSE(annuler.Valide());
        d.reject();
    }
    // In range, the first number typed is the one given to the labels.
    QFile::remove(ini);
    RecordingSink sink;
    TModeleDlg133 m(sch);
    TDlg133 d(m, Sauver(), nullptr, ini);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.SN400->E->selectAll();
    // A first number of 7 gives the wire the label N7, so the typed number is the one used.
    QTest::keyClicks(d.SN400->E, QStringLiteral("7"));
    QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(sch.ListLa.Count(), 1);
    EXPECT_EQ(static_cast<TLabele*>(sch.ListLa.Items(0))->Text, QStringLiteral("N7"));
}

// --- The sheet-set page the two numbering dialogs share -----------------------------

namespace {

// A press on the sheet bar at the point given in its own coordinates.
void PresserBarre(TBarreFolio* ABarre, QPoint APoint)
{
    QTest::mouseClick(ABarre, Qt::LeftButton, {}, APoint);
}

} // namespace

// Through the sheet page as a person uses it: the summary under "Certaines
// feuilles" is there from the opening, follows the radio buttons, the bar and
// "Sélectionner...", turns into the notice when no sheet is left, and none of
// it moves the dialog's buttons.
TEST_F(DialoguesSymboles, TheSheetPageSummarisesTheChoiceWithoutMovingTheDialog)
{
    RecordingSink sink;
    // 35 sheets, enough to fill more than the visible part of the sheet bar and to let the
    // selection dialog tick sheets far down its list.
    for (int i = 0; i < 35; ++i)
        sch.ListFo.Add(new TFolio(QStringLiteral("F%1").arg(i + 1), QString(), i, 3));
    const QString notice = QStringLiteral("Aucune feuille sélectionnée : Non autorisé");
    struct Dialogue {
        const char* nom;
        QString page;
        std::function<std::unique_ptr<QDialog>(TChoixFeuilles*&)> ouvrir;
    };
    TModeleDlg133 numeros(sch);
    // Both numbering dialogs embed the same TChoixFeuilles page under different captions. Each
    // opener reports that page through its reference argument so the checks below can reach it.
    const Dialogue dialogues[] = {
        {"renumérotation", QStringLiteral("Feuille concernée"),
         [&](TChoixFeuilles*& feuilles) {
             auto d = std::make_unique<TDlg113>(sch, Sauver(), nullptr, ini);
             feuilles = d->Feuilles;
             return std::unique_ptr<QDialog>(std::move(d));
         }},
        {"numérotation des fils", QStringLiteral("Feuille"),
         [&](TChoixFeuilles*& feuilles) {
             auto d = std::make_unique<TDlg133>(numeros, Sauver(), nullptr, ini);
             feuilles = d->Feuilles;
             return std::unique_ptr<QDialog>(std::move(d));
         }},
    };
    for (const Dialogue& dlg : dialogues) {
        SCOPED_TRACE(dlg.nom);
        QFile::remove(ini);
        TChoixFeuilles* f = nullptr;
        std::unique_ptr<QDialog> d = dlg.ouvrir(f);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        auto* arbre = d->findChild<QTreeWidget*>();
        const QList<QTreeWidgetItem*> items = arbre->findItems(dlg.page, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(items.size(), 1);
        QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, arbre->visualItemRect(items[0]).center());
        ASSERT_TRUE(f->isVisible());
        QPushButton* ok = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // The dialog's place and size, and the screen position of its OK button, as first shown.
        // Every later step must leave both unchanged.
        const QRect place = QRect(d->geometry().topLeft(), d->size());
        const QPoint okPlace = ok->mapToGlobal(QPoint(0, 0));
        // Builds the expected summary. The given sheet indices go into a TSetFolio, and the schema
        // writes its own text for that set, e.g. {4, 9, 19, 29} for the selection step.
        const auto resume = [&](std::initializer_list<int> feuilles) {
            TSetFolio s;
            for (int i : feuilles)
                AjouterFolioAuSet(i, s);
            return sch.TexteSetFolio_1(s);
        };
        // The summary label counts as an alert only when its text colour is exactly red.
        const auto rouge = [&] { return f->Label120->palette().color(QPalette::WindowText) == QColor(Qt::red); };
        // After each step: the label's text, its colour, and the dialog where it was.
        const auto verifier = [&](const char* etape, const QString& texte, bool alerte) {
            QCoreApplication::processEvents();
            EXPECT_EQ(f->Label120->text(), texte) << etape;
            EXPECT_EQ(rouge(), alerte) << etape;
            EXPECT_TRUE(f->Label120->isVisible()) << etape;
            EXPECT_EQ(QRect(d->geometry().topLeft(), d->size()), place) << etape;
            EXPECT_EQ(ok->mapToGlobal(QPoint(0, 0)), okPlace) << etape;
        };
        // The summary is there from the opening, before "Certaines feuilles" is chosen, and shows
        // sheet 0 in black.
        verifier("opening", resume({0}), false);
        CliquerCase(f->RB120);
        verifier("Certaines feuilles", resume({0}), false);
        EXPECT_TRUE(f->Label120->isEnabled());
        // The bar's "-" button empties the set.
        const TModeleBarreFolio& barre = f->BF1->Modele();
        // A press at x 10, three quarters of the way down a page height below the bar's top,
        // reaches the "-" button. That press empties the set and turns the label into the red
        // notice.
        PresserBarre(f->BF1, QPoint(10, barre.TopFolio + barre.HauteurPage() * 3 / 4));
        EXPECT_TRUE(f->BF1->SetFolioIsVide());
        verifier("the bar's -", notice, true);
        // One page of the bar: that sheet alone.
        const int feuille = barre.FolioDePosition(2);
        ASSERT_GT(feuille, 0);
        PresserBarre(f->BF1, QPoint(TModeleBarreFolio::XPosition(2) + 10, barre.TopFolio + 5));
        EXPECT_TRUE(f->RB120->isChecked());
        verifier("a page of the bar", resume({feuille}), false);
        CliquerCase(f->RB110);
        verifier("Toutes", sch.TexteSetFolio_1(sch.ListFo.SetFolioTous()), false);
        CliquerCase(f->RB120);
        // Choosing "Certaines feuilles" after "Toutes" keeps every sheet in the set; it does not
        // return to the earlier one.
        verifier("Certaines feuilles after Toutes", sch.TexteSetFolio_1(sch.ListFo.SetFolioTous()), false);
        ASSERT_TRUE(f->BtnSelFolio->isEnabled());
        // "Sélectionner...": the sheets ticked in the sheet selection dialog.
        ExecuterDialogue = [](QDialog& q) {
            auto& s = dynamic_cast<TDlg115&>(q);
            s.show();
            for (int i = 0; i < s.CLB->count(); ++i)
                s.CLB->item(i)->setCheckState(QList<int>{4, 9, 19, 29}.contains(i) ? Qt::Checked : Qt::Unchecked);
            s.BtnOK->click();
            return s.result();
        };
        QTest::mouseClick(f->BtnSelFolio, Qt::LeftButton);
        // Put back at once, so the next dialog in the loop does not meet this hook.
        ExecuterDialogue = avant;
        EXPECT_TRUE(f->RB120->isChecked());
        verifier("Sélectionner...", resume({4, 9, 19, 29}), false);
        d->reject();
    }
}

// --- Symbol grid -----------------------------------------------------------------

TEST_F(DialoguesSymboles, GridWritesRowsAndRefusesAPriceNamingItsCell)
{
    RecordingSink sink;
    sch.ListFo.Add(new TFolio);
    TSymbole* r2 = Resistance(QStringLiteral("R2"));
    TSymbole* r1 = Resistance(QStringLiteral("R1"));
    TModeleDlg118 m(sch);
    TDlg118 d(m, nullptr, ini);
    // R2 is added before R1, yet row 1 is R1. The grid's rows are sorted by name, after a header
    // row.
    ASSERT_EQ(d.ST->RowCount(), 3);
    EXPECT_EQ(d.ST->Cells(0, 1), QStringLiteral("F01: R1"));
    EXPECT_EQ(d.ST->Cells(11, 1), QStringLiteral("1"));
    // Edits the value and its visibility in row 1. It then gives row 2 a price written with a
    // comma, which the grid refuses.
    d.ST->SetCells(3, 1, QStringLiteral("4k7"));
    d.ST->SetBoolCells(4, 1, false);
    d.ST->SetCells(11, 2, QStringLiteral("12,5"));
    d.accept();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(sink.messages.size(), 1);
    // The warning starts with the column title and the row title in brackets. R1's value is not
    // written either, so nothing is applied while any cell is refused.
    EXPECT_TRUE(sink.messages[0].texte.startsWith(QStringLiteral("[Prix,F01: R2]"))) << sink.messages[0].texte.toStdString();
    EXPECT_EQ(r1->Champ[2].Text, QStringLiteral("10k"));
    // With a dot the price is accepted, 12.5 giving 1250. The row 1 edits that were held back are
    // written at the same time.
    d.ST->SetCells(11, 2, QStringLiteral("12.5"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(r1->Champ[2].Text, QStringLiteral("4k7"));
    EXPECT_FALSE(r1->Champ[2].Visible);
    EXPECT_EQ(r2->Divers.Prix, 1250);
}

TEST_F(DialoguesSymboles, GridTitleColumnCopiesTheAttributesOfItsOwnRow)
{
    RecordingSink sink;
    sch.ListFo.Add(new TFolio);
    Resistance(QStringLiteral("R2"));
    Resistance(QStringLiteral("C1"));
    Resistance(QStringLiteral("R1"));
    TModeleDlg118 m(sch);
    TDlg118 d(m, nullptr, ini);
    QStringList sources;
    // Records the symbol each copy is taken from. Returning false leaves every symbol unchanged.
    d.CopierAttributs = [&](TSymbole& s) {
        sources << s.Nom();
        return false;
    };
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The title column is the grid's row header.
    QWidget* titres = d.ST->verticalHeader()->viewport();
    // Turns a grid row into the middle of its section in the row header. It subtracts the fixed
    // rows because the header counts sections from the first body row.
    const auto centre = [&](int ligne) {
        const int section = ligne - d.ST->FixedRows();
        return QPoint(titres->width() / 2, d.ST->verticalHeader()->sectionViewportPosition(section) +
                                               d.ST->verticalHeader()->sectionSize(section) / 2);
    };
    // Sends a plain mouse move with no button. This is what shows the hint and the pointing hand
    // over the header.
    const auto bouger = [](QWidget* w, QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    QStringList titresLignes;
    for (int ligne = 1; ligne < d.ST->RowCount(); ++ligne) {
        titresLignes << d.ST->Cells(0, ligne);
        bouger(titres, centre(ligne));
        EXPECT_TRUE(d.PanCD->isVisible()) << ligne;
        EXPECT_EQ(titres->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(titres, Qt::LeftButton, {}, centre(ligne));
    }
    // Row titles and copy sources both follow the sorted order C1, R1, R2. Each click copied from
    // its own row's symbol.
    EXPECT_EQ(titresLignes, (QStringList{QStringLiteral("F01: C1"), QStringLiteral("F01: R1"), QStringLiteral("F01: R2")}));
    EXPECT_EQ(sources, (QStringList{QStringLiteral("C1"), QStringLiteral("R1"), QStringLiteral("R2")}));

    // The "Nom" column, first of the body, neither copies nor shows the hint.
    const QPoint nom = d.ST->visualRect(d.ST->model()->index(1, 0)).center();
    bouger(d.ST->viewport(), nom);
    EXPECT_FALSE(d.PanCD->isVisible());
    QTest::mouseClick(d.ST->viewport(), Qt::LeftButton, {}, nom);
    EXPECT_EQ(sources.size(), 3);
    // Other buttons or a held key do not copy either.
    QTest::mouseClick(titres, Qt::RightButton, {}, centre(1));
    QTest::mouseClick(titres, Qt::LeftButton, Qt::ControlModifier, centre(1));
    EXPECT_EQ(sources.size(), 3);
}

// The copy-attributes hint floats beside the mouse: showing it, and moving
// it along the rows, leaves the dialog at its size.
TEST_F(DialoguesSymboles, GridHintKeepsTheDialogSize)
{
    RecordingSink sink;
    sch.ListFo.Add(new TFolio);
    Resistance(QStringLiteral("R1"));
    Resistance(QStringLiteral("R2"));
    TModeleDlg118 m(sch);
    TDlg118 d(m, nullptr, ini);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QApplication::processEvents();
    // The size and minimum width taken once the shown dialog has settled. Each hover must keep
    // both.
    const QSize taille = d.size();
    const int minimum = d.minimumSizeHint().width();
    QWidget* titres = d.ST->verticalHeader()->viewport();
    for (int ligne = 1; ligne < d.ST->RowCount(); ++ligne) {
        // Hovers 4 pixels below the top of each row's header section.
        const QPoint p(titres->width() / 2, d.ST->verticalHeader()->sectionViewportPosition(ligne - 1) + 4);
        QMouseEvent e(QEvent::MouseMove, QPointF(p), titres->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(titres, &e);
        QApplication::processEvents();
        ASSERT_TRUE(d.PanCD->isVisible()) << ligne;
        EXPECT_EQ(d.size(), taille) << ligne;
        EXPECT_EQ(d.minimumSizeHint().width(), minimum) << ligne;
        EXPECT_TRUE(d.rect().contains(d.PanCD->geometry())) << "the hint lies inside the dialog";
        EXPECT_GE(d.PanCD->width(), d.PanCD->sizeHint().width()) << "and shows whole";
    }
    // Leaving the header hides the hint, and the dialog keeps its size.
    QEvent quitte(QEvent::Leave);
    QApplication::sendEvent(titres, &quitte);
    EXPECT_FALSE(d.PanCD->isVisible());
    EXPECT_EQ(d.size(), taille);
}

// Titles, names and footprints show whole in the symbol grid and the pin
// grid; a comment longer than its column ends at the column's edge, not past
// the grid's last column.
TEST_F(DialoguesSymboles, GridsShowTheirTextsWholeAndKeepThemInTheirCells)
{
    RecordingSink sink;
    sch.ListFo.Add(new TFolio);
    TSymbole* r = Resistance(QStringLiteral("R12"));
    r->Champ[3].Text = QStringLiteral("R-AXIAL-1");
    r->Champ[4].Text = QStringLiteral("R-0805-CMS");
    // A 120-character comment, longer than its column is allowed to grow.
    r->Divers.Commentaire = QString(120, QLatin1Char('W'));
    TModeleDlg118 m(sch);
    TDlg118 d(m, nullptr, ini);
    // A wide dialog, so the columns are not narrowed by the window itself.
    d.resize(2400, 500);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QApplication::processEvents();
    // A cell shows whole when its text, in bold for the header row, is no wider than its column.
    const auto entier = [](const TCAOGrid& g, int col, int ligne) {
        QFont f = g.font();
        f.setBold(ligne == 0);
        return QFontMetrics(f).horizontalAdvance(g.Cells(col, ligne)) <= g.ColWidths(col);
    };
    for (int c = 0; c < 12; ++c)
        EXPECT_TRUE(entier(*d.ST, c, 0)) << "title " << d.ST->Cells(c, 0).toStdString();
    for (int c : {0, 1, 3, 5, 7, 11})
        EXPECT_TRUE(entier(*d.ST, c, 1)) << d.ST->Cells(c, 1).toStdString();
    EXPECT_FALSE(entier(*d.ST, 12, 1)) << "the comment is longer than its column may grow";

    // Nothing drawn right of the last column.
    const int fin = d.ST->columnViewportPosition(11) + d.ST->columnWidth(11);
    ASSERT_LT(fin + 10, d.ST->viewport()->width()) << "the grid is narrower than its view";
    const QImage image = d.ST->viewport()->grab().toImage();
    const int y = d.ST->rowViewportPosition(0) + d.ST->rowHeight(0) / 2;
    // The background colour is read near the view's right edge, on the middle of the first body
    // row. Any different pixel within 4 rows of that line, right of the last column, counts as
    // ink.
    const QRgb fond = image.pixel(image.width() - 2, y);
    int encre = 0;
    for (int x = fin + 1; x < image.width() - 1; ++x)
        for (int dy = -4; dy <= 4; ++dy)
            encre += image.pixel(x, y + dy) != fond;
    EXPECT_EQ(encre, 0) << "the comment runs past the grid";

    // The pin grid: its titles and cells whole.
    const auto grille = [&](QDialog& dlg) {
        auto& g = dynamic_cast<TDlg130&>(dlg);
        g.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&g));
        for (int c = 0; c < 3; ++c)
            for (int ligne = 0; ligne < g.Grille->RowCount(); ++ligne)
                EXPECT_TRUE(entier(*g.Grille, c, ligne)) << g.Grille->Cells(c, ligne).toStdString();
        const int droite = g.Grille->columnViewportPosition(1) + g.Grille->columnWidth(1);
        EXPECT_LE(droite, g.Grille->viewport()->width()) << "every column in view";
        g.reject();
        return g.result();
    };
    TModeleDlg109 m109(sch, *r);
    m109.Preparer(-1);
    TDlg109 d109(m109, Sauver(), 1, nullptr, ini);
    ExecuterDialogue = grille;
    QTest::mouseClick(d109.Button5, Qt::LeftButton);
    // The hook is set to the modal runner, not to the fixture's saved hook, which TearDown
    // restores afterwards.
    ExecuterDialogue = ExecuterDialogueModal;
    d109.reject();
}

// The ink of a body cell's text as the grid draws it: each pixel's share of
// black over the cell's background, which runs left to right and so is read
// on the cell's top row, above the text. A cut text (an ellipsis for its last
// letters) has less ink than the whole text, whatever the cell's width.
double EncreCellule(TCAOGrid& AGrille, int ACol, int ARow)
{
    QApplication::processEvents();
    // A grid cell becomes a model index by removing the fixed rows and columns, then a rectangle
    // in the viewport.
    const QRect r = AGrille.visualRect(AGrille.model()->index(ARow - AGrille.FixedRows(), ACol - AGrille.FixedCols()));
    const QImage image = AGrille.viewport()->grab().toImage();
    double encre = 0;
    for (int x = r.left(); x <= r.right(); ++x) {
        // The cell's top row lies above its text, so its grey stands for the background at that x.
        // The floor of 1 keeps the division defined on a black background.
        const int fond = std::max(1, qGray(image.pixel(x, r.top())));
        for (int y = r.top(); y <= r.bottom(); ++y)
            encre += std::max(0.0, 1.0 - double(qGray(image.pixel(x, y))) / fond);
    }
    return encre;
}

// A footprint typed longer than its column widens the column, as the texts
// the grid was filled with did, and shows whole: no ellipsis for the pixel
// the grid line takes.
TEST_F(DialoguesSymboles, GridColumnWidensToATypedText)
{
    RecordingSink sink;
    sch.ListFo.Add(new TFolio);
    TSymbole* r = Resistance(QStringLiteral("R1"));
    r->Champ[5].Text = QStringLiteral("BORNIER-2 à vis");
    TModeleDlg118 m(sch);
    TDlg118 d(m, nullptr, ini);
    d.resize(1200, 500);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QString texte = QStringLiteral("BORNIER-2 pas 5.08");
    // The typed text must be wider than the column was at the start. Otherwise the widening would
    // go unseen.
    ASSERT_LT(d.ST->ColWidths(5), QFontMetrics(d.ST->font()).horizontalAdvance(texte))
        << "the column starts narrower than the text";
    const QModelIndex cellule = d.ST->model()->index(0, 5 - d.ST->FixedCols());
    QTest::mouseClick(d.ST->viewport(), Qt::LeftButton, {}, d.ST->visualRect(cellule).center());
    // F2 opens the cell's line editor. Ctrl+A selects the old text so the typing replaces it, and
    // Return commits it.
    QTest::keyClick(d.ST, Qt::Key_F2);
    auto* editeur = d.ST->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editeur, nullptr);
    QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editeur, texte);
    QTest::keyClick(editeur, Qt::Key_Return);
    // The editor hands its text over once the event loop runs.
    QApplication::processEvents();
    ASSERT_EQ(d.ST->Cells(5, 1), texte);
    // Drawn unselected, the same as in a column far wider than the text.
    d.ST->setCurrentIndex(d.ST->model()->index(0, 1 - d.ST->FixedCols()));
    for (int c : {5, 9}) {
        const double encre = EncreCellule(*d.ST, c, 1);
        const int largeur = d.ST->ColWidths(c);
        // Ink at the column's own width compared with ink at 400 pixels. Within 1 percent means no
        // letters were replaced by an ellipsis. The old width is restored afterwards.
        d.ST->SetColWidths(c, 400);
        const double entiere = EncreCellule(*d.ST, c, 1);
        EXPECT_NEAR(encre, entiere, entiere * 0.01) << d.ST->Cells(c, 1).toStdString() << " is cut";
        d.ST->SetColWidths(c, largeur);
    }
    // A column never grows past its bound: a longer text is cut there.
    d.ST->SetCells(12, 1, QString(200, QLatin1Char('W')));
    // The comment column stops at 320 pixels however long its text is.
    EXPECT_EQ(d.ST->ColWidths(12), 320);
}

TEST_F(DialoguesSymboles, GridPriceRefusedOnTheWayToTheListKeepsTheCellAndTheDialog)
{
    RecordingSink sink;
    sch.ListFo.Add(new TFolio);
    Resistance(QStringLiteral("R1"));
    TSymbole* r2 = Resistance(QStringLiteral("R2"));
    TModeleDlg118 m(sch);
    TDlg118 d(m, nullptr, ini);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QApplication::processEvents();
    const QSize taille = d.size();
    // An unreadable price and a valid value change in the same row.
    d.ST->SetCells(11, 2, QStringLiteral("douze"));
    d.ST->SetCells(3, 2, QStringLiteral("4k7"));
    // Asks for the list page, the tree's second item. Leaving the grid first checks every cell.
    const auto choisirListe = [&] {
        QTreeWidgetItem* liste = d.TV->topLevelItem(1);
        QTest::mouseClick(d.TV->viewport(), Qt::LeftButton, {}, d.TV->visualItemRect(liste).center());
        QApplication::processEvents();
    };
    choisirListe();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].texte.startsWith(QStringLiteral("[Prix,F01: R2]")));
    // The refused price keeps the grid page and selects its tree item again. The current cell
    // moves to the faulty price at (11, 2). Neither cell of that row reaches the symbol.
    EXPECT_EQ(d.PageControl->currentIndex(), 0);
    EXPECT_TRUE(d.ST->isVisible());
    EXPECT_EQ(d.TV->currentItem(), d.TV->topLevelItem(0));
    EXPECT_EQ(d.size(), taille);
    EXPECT_EQ(d.ST->Col(), 11);
    EXPECT_EQ(d.ST->Row(), 2);
    EXPECT_EQ(r2->Champ[2].Text, QStringLiteral("10k"));

    // Mended, the grid goes into the symbols and the list shows.
    d.ST->SetCells(11, 2, QStringLiteral("12.5"));
    // Once the price is readable, the same request writes both cells and shows the list, with no
    // new message.
    choisirListe();
    EXPECT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(d.PageControl->currentIndex(), 1);
    EXPECT_EQ(r2->Champ[2].Text, QStringLiteral("4k7"));
    EXPECT_EQ(r2->Divers.Prix, 1250);
    EXPECT_EQ(d.size(), taille);
}

TEST_F(DialoguesSymboles, GridListExportsWriteTheGroups)
{
    RecordingSink sink;
    sch.ListFo.Add(new TFolio);
    Resistance(QStringLiteral("R1"));
    Resistance(QStringLiteral("R2"));
    TModeleDlg118 m(sch);
    TDlg118 d(m, nullptr, ini);
    QString propose;
    const QString cible = dossier.filePath(QStringLiteral("liste"));
    // Records the path proposed and answers with a base name without extension. Each export adds
    // its own extension, so the files are cible + ".rtf", ".csv" and ".xlsx".
    d.DemanderFichier = [&](const QString& p, const QString&) {
        propose = p;
        return cible;
    };
    d.SauverTexte(true);
    EXPECT_EQ(propose, dossier.filePath(QStringLiteral("doc.rtf")));
    QFile rtf(cible + QStringLiteral(".rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray contenu = rtf.readAll();
    // Both resistors share the value 10k, so they form one group. The group shows up as "R1, R2"
    // with a count of 2 in each format.
    EXPECT_TRUE(contenu.contains("R1, R2\\tab \\tab 2 x 10k\\par")) << contenu.toStdString();
    d.SauverCSV();
    QFile csv(cible + QStringLiteral(".csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().contains("R1, R2;2;10k\r\n"));
    // The spreadsheet export asks through its own global hook. The hook is saved and put back
    // around the call.
    const TDemanderFichierExport avantXls = DemanderFichierExport;
    QString proposeXls;
    DemanderFichierExport = [&](QWidget*, const QString& p) {
        proposeXls = p;
        return cible;
    };
    d.SauverListeXLS();
    DemanderFichierExport = avantXls;
    EXPECT_EQ(proposeXls, dossier.filePath(QStringLiteral("doc.xlsx")));
    EXPECT_TRUE(QFileInfo::exists(cible + QStringLiteral(".xlsx")));
}

// For a document never saved, the list's files are proposed where its Save As
// would start, never in the process's current folder.
TEST_F(DialoguesSymboles, GridListOfANewDocumentIsSavedInTheDocumentsFolder)
{
    RecordingSink sink;
    sch.ListFo.Add(new TFolio);
    Resistance(QStringLiteral("R1"));
    // A name with no folder, as for a document never saved.
    sch.FileName = QStringLiteral("Schéma 3");
    QTemporaryDir courant;
    const QString dossierAvant = QDir::currentPath();
    const QString repSch = DossierCAO.QV_RepSch;
    // Where Save As starts for schemas, pointed at a folder inside the temporary directory, with
    // its trailing separator.
    DossierCAO.QV_RepSch = dossier.filePath(QStringLiteral("schemas")) + QLatin1Char('/');
    // The current folder is moved to another temporary folder. A proposal resolved against it
    // would then differ from the expected one.
    QDir::setCurrent(courant.path());
    TModeleDlg118 m(sch);
    TDlg118 d(m, nullptr, ini);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QStringList proposes;
    // Answers with an empty name, so each button only proposes and writes nothing.
    d.DemanderFichier = [&](const QString& p, const QString&) {
        proposes << p;
        return QString();
    };
    for (QPushButton* b : {d.BtnTXT, d.BtnRTF, d.BtnCSV})
        b->click();
    QDir::setCurrent(dossierAvant);
    DossierCAO.QV_RepSch = repSch;
    const QString base = dossier.filePath(QStringLiteral("schemas/Schéma 3"));
    // Each proposal is the Save As folder plus the document's name and the format's extension.
    EXPECT_EQ(proposes, (QStringList{base + QStringLiteral(".txt"), base + QStringLiteral(".rtf"),
                                     base + QStringLiteral(".csv")}));
}

// The external links page names each of its four fields beside it.
TEST_F(DialoguesSymboles, ExternalLinkFieldsAreLabelled)
{
    RecordingSink sink;
    sch.ListFo.Add(new TFolio);
    TSymbole* s = Resistance(QStringLiteral("R1"));
    TModeleDlg109 m(sch, *s);
    m.Preparer(-1);
    TDlg109 d(m, Sauver(), 0, nullptr, ini);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QList<QTreeWidgetItem*> liens = d.TV->findItems(QStringLiteral("Lien externe"), Qt::MatchExactly);
    ASSERT_EQ(liens.size(), 1);
    QTest::mouseClick(d.TV->viewport(), Qt::LeftButton, {}, d.TV->visualItemRect(liens[0]).center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.Edit110->isVisible());
    const QList<std::pair<QLineEdit*, QString>> champs = {{d.Edit110, QStringLiteral("Lien internet 1")},
                                                         {d.Edit111, QStringLiteral("Lien internet 2")},
                                                         {d.Edit112, QStringLiteral("Fichier lié 1")},
                                                         {d.Edit113, QStringLiteral("Fichier lié 2")}};
    for (const auto& [champ, texte] : champs) {
        SCOPED_TRACE(texte.toStdString());
        QLabel* etiquette = nullptr;
        // The label for a field is the one whose buddy is that field, searched among its parent's
        // children.
        for (QLabel* l : champ->parentWidget()->findChildren<QLabel*>())
            if (l->buddy() == champ)
                etiquette = l;
        ASSERT_NE(etiquette, nullptr);
        EXPECT_EQ(etiquette->text(), texte);
        EXPECT_TRUE(etiquette->isVisible());
        const QRect e = etiquette->geometry();
        const QRect c = champ->geometry();
        // The label must end before its field begins. It must also overlap the field vertically,
        // so both sit on one line.
        EXPECT_LE(e.right(), c.left()) << "left of its field";
        EXPECT_TRUE(e.top() < c.bottom() && c.top() < e.bottom()) << "on its field's line";
    }
}

// A file link typed without its folder opens the file of that name beside the
// document; for a document never saved, where its Save As would start, never
// in the process's current folder.
TEST_F(DialoguesSymboles, FileLinkWithoutFolderOpensBesideTheDocument)
{
    RecordingSink sink;
    sch.ListFo.Add(new TFolio);
    TSymbole* s = Resistance(QStringLiteral("R1"));
    QTemporaryDir courant;
    const QString dossierAvant = QDir::currentPath();
    const QString repSch = DossierCAO.QV_RepSch;
    DossierCAO.QV_RepSch = dossier.filePath(QStringLiteral("schemas")) + QLatin1Char('/');
    QDir::setCurrent(courant.path());
    struct Cas {
        QString document;
        QString attendu;
    };
    // A saved document resolves the bare file name in its own folder. A document never saved
    // resolves it in the Save As folder, not in the current folder set above.
    const QList<Cas> cas = {
        {dossier.filePath(QStringLiteral("doc.qv5")), dossier.filePath(QStringLiteral("fiche.pdf"))},
        {QStringLiteral("Schéma 4"), dossier.filePath(QStringLiteral("schemas/fiche.pdf"))},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.document.toStdString());
        sch.FileName = c.document;
        TModeleDlg109 m(sch, *s);
        m.Preparer(-1);
        TDlg109 d(m, Sauver(), 1, nullptr, ini);
        QString ouvert;
        d.OuvrirLien = [&ouvert](const QString& l) { ouvert = l; };
        d.Edit112->setText(QStringLiteral("fiche.pdf"));
        d.Btn112->click();
        EXPECT_EQ(ouvert, c.attendu);
    }
    QDir::setCurrent(dossierAvant);
    DossierCAO.QV_RepSch = repSch;
}

TEST_F(DialoguesSymboles, EditorRoundTripReloadsIdenticalSymbolsAndDropsTheDialogsEdits)
{
    RecordingSink sink;
    TSymbole* s = Resistance(QStringLiteral("R1"));
    s->Divers.Fichier.Fichier = QStringLiteral("resistance");
    // Shares the file name of s and has its own size. It shows that a reload from the editor
    // reaches every symbol of that file.
    TSymbole* meme = Resistance(QStringLiteral("R2"));
    meme->Divers.Fichier.Fichier = QStringLiteral("resistance");
    meme->Divers.Taille = 2;
    TModeleDlg109 m(sch, *s);
    m.Preparer(-1);
    TDlg109 d(m, Sauver(), 1, nullptr, ini);
    d.DefinirEditeur(QStringLiteral("/opt/editeur/Glyvorin"));
    QString lance;
    QString programme;
    // Stands in for launching the editor. It reads the temporary file it is given, adds pin "3",
    // and writes the file back, reporting the result.
    d.LancerEditeur = [&](const QString& p, const QString& f) {
        programme = p;
        lance = f;
        // The editor adds a pin and saves.
        TSymbole edite;
        edite.LireFichier(f);
        Broche(edite, QStringLiteral("3"), QStringLiteral("C"));
        return edite.EcrireFichier(f, VersionLogiciel);
    };
    // Edits made in the dialog before the round trip. The reload drops them: the value stays
    // "10k".
    d.Edit[2]->setText(QStringLiteral("ignoré"));
    d.CBA2->setChecked(true);
    d.BtnXS0->click();
    EXPECT_EQ(programme, QStringLiteral("/opt/editeur/Glyvorin"));
    EXPECT_TRUE(lance.endsWith(QStringLiteral("/Qorvela.xsy")));
    ASSERT_TRUE(d.BtnXS1->isEnabled());
    // Reloading closes the dialog as Rejected and asks for a refresh. Both symbols now have three
    // pins, meme keeps its own name R2, and the temporary file is gone.
    d.BtnXS1->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(m.RafraichirChild);
    EXPECT_EQ(s->LBr.Count(), 3);
    EXPECT_EQ(meme->LBr.Count(), 3);
    EXPECT_EQ(s->Champ[2].Text, QStringLiteral("10k"));
    EXPECT_EQ(meme->Nom(), QStringLiteral("R2"));
    EXPECT_FALSE(QFileInfo::exists(lance));
    // The reload is still recorded as one step under the symbol's modify text.
    EXPECT_EQ(annuler.TexteAnnuler(), QStringLiteral("Annuler: Modifier un symbole: R1"));

    // A missing file cancels the action with its warning.
    TModeleDlg109 m2(sch, *s);
    m2.Preparer(-1);
    TDlg109 d2(m2, Sauver(), 1, nullptr, ini);
    // Accepting the editor's changes with no edited file present cancels with a warning that ends
    // with the not-found text.
    d2.AccepterModifications();
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_TRUE(sink.messages.last().texte.endsWith(QStringLiteral("Ce fichier est introuvable\r\rL'action en cours est annulée.")));
}

TEST_F(DialoguesSymboles, SvgSizeIsWrittenInMillimetresAndAFlatPictureHasNoRatio)
{
    RecordingSink sink;
    TSymbole* s = Resistance();
    s->Rares().ImageSVG.Present = true;
    // The picture's sides are stored in hundredths of millimetres: 4000 by 2000 shows as 40 x 20
    // mm with a ratio of 2.
    s->Rares().ImageSVG.L = 4000;
    s->Rares().ImageSVG.H = 2000;
    s->CreerImageSVG();
    s->ImageSVG().SVG->Lignes = {QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"),
                               QStringLiteral("<rect width=\"40\" height=\"20\" fill=\"red\"/></svg>")};
    {
        TModeleDlg109 m(sch, *s);
        m.Preparer(-1);
        EXPECT_DOUBLE_EQ(m.SVGProp, 2.0);
        TDlg109 d(m, Sauver(), 1, nullptr, ini);
        EXPECT_EQ(d.LabSVG1->text(), QStringLiteral("40 x 20 mm"));
        EXPECT_EQ(d.LabProp->text(), QStringLiteral("( 2 )"));
        EXPECT_FALSE(d.ImSVG->pixmap().isNull());
        // The size entries are only enabled once the size box is ticked.
        EXPECT_FALSE(d.SNSVGL->Enabled());
        d.CBSVG->setChecked(true);
        EXPECT_TRUE(d.SNSVGL->Enabled());
        d.SNSVGL->SetValeurI(60);
        d.SNSVGH->SetValeurI(30);
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    // A width of 60 mm is written back as 6000 and a height of 30 mm as 3000.
    EXPECT_EQ(s->ImageSVG().L, 6000);
    EXPECT_EQ(s->ImageSVG().H, 3000);
    // A picture with no height has ratio 0, so no height is derived from a width.
    s->Rares().ImageSVG.H = 0;
    TModeleDlg109 m(sch, *s);
    m.Preparer(-1);
    EXPECT_EQ(m.SVGProp, 0.0);
    m.ModifierSVG = true;
    EXPECT_FALSE(m.HauteurSelonLargeur(10));
}

TEST_F(DialoguesSymboles, FootprintChooserHookAndSameFootprintForIdenticalSymbols)
{
    RecordingSink sink;
    TSymbole* s = Resistance(QStringLiteral("R1"));
    s->Divers.Fichier.Fichier = QStringLiteral("resistance");
    TSymbole* jumeau = Resistance(QStringLiteral("R2"));
    jumeau->Divers.Fichier.Fichier = QStringLiteral("resistance");
    TSymbole* autre = Resistance(QStringLiteral("R3"));
    autre->Divers.Fichier.Fichier = QStringLiteral("potentiometre");
    QString entree;
    const TChoisirEmpreinte avant = ChoixEmpreinte;
    // Records the symbol's name and the entry's text it is given. It then proposes "0805" and
    // reports success.
    ChoixEmpreinte = [&entree](TSymbole& S, const QString& e, QString& sortie) {
        entree = S.Nom() + QLatin1Char('/') + e;
        sortie = QStringLiteral("0805");
        return true;
    };
    // Restores the chooser hook when the test ends, including after a failed ASSERT.
    struct Retirer {
        TChoisirEmpreinte avant;
        ~Retirer() { ChoixEmpreinte = avant; }
    } retirer{avant};
    TModeleDlg109 m(sch, *s);
    m.Preparer(-1);
    TDlg109 d(m, Sauver(), 3, nullptr, ini);
    ASSERT_TRUE(d.BitBtn5->isEnabled());
    d.Edit[3]->setText(QStringLiteral("RES"));
    d.BitBtn5->click();
    EXPECT_EQ(entree, QStringLiteral("R1/RES"));
    EXPECT_EQ(d.Edit[3]->text(), QStringLiteral("0805"));
    // Ticking both boxes carries the footprint to jumeau, which shares the symbol's file, on OK.
    // autre, with another file, is left empty.
    d.CB_3[3]->setChecked(true);
    d.CB_Emp->setChecked(true);
    d.accept();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(m.RafraichirChild);
    EXPECT_EQ(s->Champ[3].Text, QStringLiteral("0805"));
    EXPECT_EQ(jumeau->Champ[3].Text, QStringLiteral("0805"));
    EXPECT_TRUE(autre->Champ[3].Text.isEmpty());
}

TEST_F(DialoguesSymboles, FootprintButtonOpensTheProgramsChooserAndCancelKeepsTheName)
{
    TSymbole* s = Resistance(QStringLiteral("R1"));
    TModeleDlg109 m(sch, *s);
    m.Preparer(-1);
    TDlg109 d(m, Sauver(), 3, nullptr, ini);
    ASSERT_TRUE(d.BitBtn5->isEnabled());
    d.Edit[3]->setText(QStringLiteral("RES"));
    QStringList vus;
    const TExecuterDialogue ancien = ExecuterDialogue;
    // Records which dialog the footprint button runs and cancels it. Exactly one TDlg120 must be
    // run, and the typed name must remain.
    ExecuterDialogue = [&vus](QDialog& x) {
        vus << (dynamic_cast<TDlg120*>(&x) ? QStringLiteral("TDlg120") : QStringLiteral("autre"));
        return static_cast<int>(QDialog::Rejected);
    };
    d.BitBtn5->click();
    ExecuterDialogue = ancien;
    EXPECT_EQ(vus, QStringList{QStringLiteral("TDlg120")});
    EXPECT_EQ(d.Edit[3]->text(), QStringLiteral("RES"));
}

// The special font stores Ω, Σ and Φ at three other code points: the entries
// of the symbol dialog and of the symbol grid show the signs the sheet shows,
// and the fields keep what they stored.
TEST_F(DialoguesSymboles, SpecialFontSignsShowAsOnTheSheetAndAreStoredAsBefore)
{
    RecordingSink sink;
    sch.ListFo.Add(new TFolio);
    TPolice speciale = PoliceDefaut;
    speciale.Nom = QStringLiteral("Arial orva-tek");
    TSymbole* r = Resistance(QStringLiteral("R1"));
    r->Champ[2].Text = QStringLiteral("10k\u00A3");
    r->Champ[2].Police = speciale;
    // A sign typed as itself in that font stays as it was typed.
    TSymbole* c = Resistance(QStringLiteral("C1"));
    // An Ω stored as itself in the same font is shown and written back unchanged.
    c->Champ[2].Text = QStringLiteral("5\u03A9");
    c->Champ[2].Police = speciale;
    EXPECT_TRUE(r->TexteInfo_sansGNF(0).contains(QStringLiteral("10k\u03A9")));

    {
        TModeleDlg109 m(sch, *r);
        m.Preparer(-1);
        TDlg109 d(m, Sauver(), 2, nullptr, ini);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.Edit[1]->text(), QStringLiteral("R1"));
        EXPECT_EQ(d.Edit[2]->text(), QStringLiteral("10k\u03A9"));
        d.activateWindow();
        // The window is activated and the entry focused so the Σ button inserts its sign into
        // field 2.
        d.Edit[2]->setFocus();
        QTest::mouseClick(d.SB_Sigma, Qt::LeftButton);
        EXPECT_EQ(d.Edit[2]->text(), QStringLiteral("10k\u03A9\u03A3"));
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // On OK the shown Ω and Σ go back to their stored code points. The name field, which has
        // no special font, is left as it was.
        EXPECT_EQ(r->Champ[2].Text, QStringLiteral("10k\u00A3\u00A7"));
        EXPECT_EQ(r->Champ[1].Text, QStringLiteral("R1"));
    }
    {
        TModeleDlg109 m(sch, *c);
        m.Preparer(-1);
        TDlg109 d(m, Sauver(), 2, nullptr, ini);
        EXPECT_EQ(d.Edit[2]->text(), QStringLiteral("5\u03A9"));
        d.accept();
        EXPECT_EQ(c->Champ[2].Text, QStringLiteral("5\u03A9"));
    }

    // The value is reset to its stored form before opening the symbol grid.
    r->Champ[2].Text = QStringLiteral("10k\u00A3");
    TModeleDlg118 m(sch);
    TDlg118 d(m, nullptr, ini);
    ASSERT_EQ(d.ST->RowCount(), 3);
    // The rows come by name: C1, then R1.
    EXPECT_EQ(d.ST->Cells(3, 1), QStringLiteral("5\u03A9"));
    EXPECT_EQ(d.ST->Cells(3, 2), QStringLiteral("10k\u03A9"));
    // A Ω typed in the grid is stored at R1's code point. C1's Ω, stored as itself, stays as it
    // was.
    d.ST->SetCells(3, 2, QStringLiteral("22k\u03A9"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(c->Champ[2].Text, QStringLiteral("5\u03A9"));
    EXPECT_EQ(r->Champ[2].Text, QStringLiteral("22k\u00A3"));
}
