/*
 * Checks the symbol palette's model on its own, the round trip of a symbol through drag data, and
 * then, through a main window holding one blank document, how the sheet and symbol palettes follow
 * documents, sheets, edits and undo. The fixture resets the global OptionCAO and DossierCAO before
 * each test, fills the document inside one edit step, then calls InitBtnListeFolio and InitTool so
 * both palettes list it before any test acts. Tests that swap the global ExecuterDialogue hook put
 * the saved one back before they end. Each undo hands the window a new TSchema, so several tests
 * check that the palettes move to it and keep no symbol of the old one.
 */
#include "gui/shell/mdi.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/canvas.h"
#include "gui/controls/boitemodale.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/tools/outilmodifier.h"
#include "gui/shell/toolfol.h"
#include "gui/shell/toolsym.h"
#include "support/fenetresdocument.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QImage>
#include <QMouseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Builds a symbol on the heap, owned by the caller until a list takes it, with name field 1 and
// value field 2 visible and `broches` pins numbered from "1", spaced 100 apart along x at y 0; for
// example, 3 pins sit at (0,0), (100,0) and (200,0).
TSymbole* NouveauSymbole(const QString& nom, const QString& valeur, int folio, int broches)
{
    auto* s = new TSymbole;
    s->Champ[1].Text = nom;
    s->Champ[1].Visible = true;
    s->Champ[2].Text = valeur;
    s->Champ[2].Visible = true;
    s->SetFolio(folio);
    for (int i = 0; i < broches; ++i) {
        const TPoint p{i * 100, 0};
        s->LBr.Add(new TBroche(QString::number(i + 1), p, p, p, TGenreBroche::simpl, TSens::gauche, QString(), 300,
                               TTypeBrocheF::entree, TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone));
    }
    return s;
}

// A document of two sheets: R10, C1 and R1 on the first, R2 on the second.
void Remplir(TSchema& sch)
{
    // Adds only the second sheet, so the caller must already hold the first; the symbols go in
    // unsorted (R10, R2, C1, R1) so the sort tests show the model's ordering rather than the order
    // of insertion.
    sch.ListFo.Add(new TFolio(QStringLiteral("Alim"), QStringLiteral("2"), 1, 2));
    sch.ListS.Add(NouveauSymbole(QStringLiteral("R10"), QStringLiteral("1k"), 0, 2));
    sch.ListS.Add(NouveauSymbole(QStringLiteral("R2"), QStringLiteral("10k"), 1, 3));
    sch.ListS.Add(NouveauSymbole(QStringLiteral("C1"), QStringLiteral("100n"), 0, 1));
    sch.ListS.Add(NouveauSymbole(QStringLiteral("R1"), QStringLiteral("4k7"), 0, 4));
}

TEST(PaletteSymbolesModele, LinesUnderTheThreeSortOrdersAndTheChosenSheets)
{
    TSchema sch;
    sch.ListFo.Add(new TFolio(QStringLiteral("Principal"), QStringLiteral("1"), 0, 2));
    Remplir(sch);
    TModeleToolSym m;
    m.Init(&sch);
    // Only sheet 0 is listed while the model follows the active sheet, so R2 is absent.
    EXPECT_EQ(m.Lignes, QStringList({"C1 - 100n", "R1 - 4k7", "R10 - 1k"})) << "names in natural order";
    EXPECT_EQ(m.TextePanFolio(), QStringLiteral("Feuille: ") + DecrireSetFolio(m.SetFolio, 2, 2));
    EXPECT_TRUE(m.BoutonsFolioActifs());

    TSetFolio deux;
    RemplirSetFolio(2, deux);
    // Choosing sheets stops following the active sheet and prefixes each line with its two-digit
    // sheet number.
    m.ChoisirFolios(deux);
    EXPECT_FALSE(m.ShowFolioActif);
    // R2 sorts before R10: names compare their numbers by value, not character by character.
    EXPECT_EQ(m.Lignes, QStringList({"01 - C1 - 100n", "01 - R1 - 4k7", "02 - R2 - 10k", "01 - R10 - 1k"}));
    // Order 2, as the expected list shows, groups lines by sheet and keeps the document's order
    // within each sheet (R10, C1, R1, then R2).
    m.Trier(2);
    EXPECT_EQ(m.Lignes, QStringList({"01 - R10 - 1k", "01 - C1 - 100n", "01 - R1 - 4k7", "02 - R2 - 10k"}));
    // Order 3 goes by pin count: C1 has 1, R10 has 2, R2 has 3 and R1 has 4.
    m.Trier(3);
    EXPECT_EQ(m.Lignes, QStringList({"01 - C1 - 100n", "01 - R10 - 1k", "02 - R2 - 10k", "01 - R1 - 4k7"}));

    // A choice of sheets stays when the active sheet changes...
    sch.Dive.FActif = 1;
    // Re-initialising after the active sheet moves to 1 keeps the chosen set, so all four symbols
    // stay listed.
    m.Init(&sch);
    EXPECT_EQ(m.Lignes.size(), 4);
    // ...until the list follows the active sheet again; a sheet that is not
    // the active one shows its number.
    m.SuivreFolioActif();
    m.Trier(1);
    EXPECT_EQ(m.Lignes, QStringList({"R2 - 10k"}));
    TSetFolio premier;
    // Only sheet 0 is now chosen while sheet 1 is active, so its lines carry the "01" prefix.
    InitSetFolioUn(0, premier);
    m.ChoisirFolios(premier);
    EXPECT_EQ(m.Lignes.first(), QStringLiteral("01 - C1 - 100n"));
}

TEST(PaletteSymbolesModele, HandsOutOnlySymbolsTheDocumentStillHolds)
{
    TSchema sch;
    sch.ListFo.Add(new TFolio(QStringLiteral("Principal"), QStringLiteral("1"), 0, 2));
    Remplir(sch);
    TModeleToolSym m;
    m.Init(&sch);
    TSymbole* c1 = m.Symbole(0);
    ASSERT_NE(c1, nullptr);
    sch.ListS.DeleteObjet(c1);
    EXPECT_EQ(m.Symbole(0), nullptr);
    EXPECT_EQ(m.Symbole(7), nullptr);
    // The test frees C1 itself once the list no longer holds it.
    delete c1;
    // A null document empties the lines and disables the sort buttons.
    m.Init(nullptr);
    EXPECT_TRUE(m.Lignes.isEmpty());
    EXPECT_FALSE(m.BoutonsTriActifs());
}

TEST(PaletteSymbolesGlisser, DragDataReadsBackAsTheSameSymbol)
{
    // Non-ASCII characters and a comma in the name and value, plus a maker's name, must all
    // survive the drag data.
    std::unique_ptr<TSymbole> s(NouveauSymbole(QStringLiteral("RΩ1"), QStringLiteral("4,7 kΩ é"), 0, 3));
    s->RefConstr().Nom = QStringLiteral("Fabricant");
    const QByteArray donnees = DonneesGlisserSymbole(*s);
    ASSERT_FALSE(donnees.isEmpty());
    // The data must be UTF-8 with no byte-order mark in front.
    EXPECT_FALSE(donnees.startsWith("\xEF\xBB\xBF")) << "plain UTF-8";
    EXPECT_TRUE(donnees.contains(QStringLiteral("4,7 kΩ é").toUtf8()));
    TSymbole relu;
    QString erreur;
    ASSERT_TRUE(LireDonneesGlisserSymbole(donnees, relu, &erreur)) << erreur.toStdString();
    QStringList a;
    QStringList b;
    // Comparing the written text of both symbols checks every field at once, not only the ones
    // asserted here.
    s->Ecrire(a);
    relu.Ecrire(b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(relu.LBr.Count(), 3);

    TSymbole rien;
    // Text that is no symbol must fail and fill in the error.
    EXPECT_FALSE(LireDonneesGlisserSymbole("pas un symbole", rien, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
}

class Palettes : public ::testing::Test {
protected:
    RecordingSink sink;
    std::unique_ptr<TMDI> mdi;
    TChild* c = nullptr;

    void SetUp() override
    {
        // Options are global and shared by every test, so they are reset here; backups and the MDI
        // preview are turned off and both palettes are made visible.
        InitOption(OptionCAO);
        OptionCAO.Bak.Creer = false;
        OptionCAO.AfficherApercuMDI = false;
        OptionCAO.ToolFolVisible = true;
        OptionCAO.ToolComVisible = true;
        DossierCAO.QV_RepMod.clear();
        mdi = std::make_unique<TMDI>(false);
        mdi->resize(1100, 700);
        mdi->show();
        mdi->Action(QStringLiteral("ComFichierNouveauVierge"))->trigger();
        c = Enfant(mdi->FenetreActive());
        ASSERT_NE(c, nullptr);
        {
            // Filling inside one committed edit step makes this the state that later undos return
            // to.
            std::unique_ptr<TEtapeEdition> e = c->Sauver(QStringLiteral("Préparer"));
            Remplir(*c->Doc().Sch);
            e->Valider();
        }
        mdi->InitBtnListeFolio(c->Doc().Sch.get(), true);
        mdi->InitTool(c->Doc().Sch.get(), true, true);
    }
    void TearDown() override
    {
        // Every document is marked clean before the main window is destroyed, so none is left with
        // unsaved changes when its window closes.
        for (TChild* f : Enfants(mdi->Fenetres()))
            f->Doc().Dirty = false;
        mdi.reset();
    }
    QListWidget* ListeSym() const { return mdi->ToolSym->LBToolSym; }
    QListWidget* ListeFol() const { return mdi->ToolFol->LBToolFol; }
    static QPoint Centre(QListWidget* l, int ligne)
    {
        // The view lays its items out late; their places are wanted now.
        l->doItemsLayout();
        // The centre is in viewport coordinates, which is what the mouse calls on the viewport
        // expect.
        return l->visualItemRect(l->item(ligne)).center();
    }
    void Cliquer(QListWidget* l, int ligne, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(l->viewport(), b, {}, Centre(l, ligne));
    }
};

TEST_F(Palettes, CommandsShowAndHideThePalettes)
{
    // As the test shows, MF4070 toggles the sheet dock and MF4060 the symbol dock; each trigger
    // flips visibility.
    QAction* f9 = mdi->Action(QStringLiteral("MF4070"));
    QAction* f12 = mdi->Action(QStringLiteral("MF4060"));
    ASSERT_TRUE(f9->isEnabled());
    EXPECT_TRUE(mdi->DockFol->isVisible());
    f9->trigger();
    EXPECT_FALSE(mdi->DockFol->isVisible());
    f12->trigger();
    EXPECT_FALSE(mdi->DockSym->isVisible());
    f9->trigger();
    EXPECT_TRUE(mdi->DockFol->isVisible());
}

TEST_F(Palettes, DeleteKeyDeletesWithOneSnapshotAndUndoRefillsThePalette)
{
    // Sheet 0 lists C1, R1 and R10, so row 1 is R1.
    ASSERT_EQ(ListeSym()->count(), 3);
    Cliquer(ListeSym(), 1);
    ASSERT_EQ(mdi->ToolSym->SymboleActif()->Nom(), QStringLiteral("R1"));
    // One Delete key press removes the selected symbol (4 to 3 in the document) and records a
    // single undo entry named with the symbol's name and value.
    QTest::keyClick(ListeSym(), Qt::Key_Delete);
    EXPECT_EQ(c->Doc().Sch->ListS.Count(), 3);
    EXPECT_EQ(c->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Supprimer R1 (4k7)"));
    EXPECT_TRUE(c->Doc().Dirty);
    EXPECT_EQ(ListeSym()->count(), 2);
    // R10 moves up into the deleted symbol's row.
    EXPECT_EQ(ListeSym()->item(1)->text(), QStringLiteral("R10 - 1k"));

    // Undo gives a new document; the palette lists from it, and its symbols
    // are those of the new document.
    c->MenuEditionAnnuler(false);
    ASSERT_EQ(ListeSym()->count(), 3);
    EXPECT_EQ(ListeSym()->item(1)->text(), QStringLiteral("R1 - 4k7"));
    // SchOK confirms the palette is bound to the schema that undo produced, not the one it
    // replaced.
    EXPECT_TRUE(mdi->ToolSym->SchOK(c->Doc().Sch.get()));
    Cliquer(ListeSym(), 2);
    TSymbole* s = mdi->ToolSym->SymboleActif();
    ASSERT_NE(s, nullptr);
    // The symbol handed out belongs to the new document's list, not to the document undo
    // discarded.
    EXPECT_TRUE(c->Doc().Sch->ListS.IsDansListe(s));
    EXPECT_EQ(s->Nom(), QStringLiteral("R10"));
    // A delete on the refreshed list and its undo stay within the documents.
    QTest::keyClick(ListeSym(), Qt::Key_Delete);
    EXPECT_EQ(ListeSym()->count(), 2);
    // The document went back to 4 symbols after the undo, so this delete leaves 3.
    EXPECT_EQ(c->Doc().Sch->ListS.Count(), 3);
    c->MenuEditionAnnuler(false);
    EXPECT_EQ(ListeSym()->count(), 3);
    Cliquer(ListeSym(), 0);
    ASSERT_NE(mdi->ToolSym->SymboleActif(), nullptr);
    EXPECT_EQ(mdi->ToolSym->SymboleActif()->Nom(), QStringLiteral("C1"));
}

// Hidden, the symbol palette is not refilled at each change (a large
// document's sheet takes a while to list), nor does it keep references into
// a document that undo replaces: it lists the document as it is when it
// shows again, with the symbol selected before still selected.
TEST_F(Palettes, AHiddenSymbolPaletteIsRefilledWhenItShowsAgain)
{
    Cliquer(ListeSym(), 1);
    ASSERT_EQ(mdi->ToolSym->SymboleActif()->Nom(), QStringLiteral("R1"));
    // Hiding the symbol dock through its command; the edit below then happens while it is hidden.
    mdi->Action(QStringLiteral("MF4060"))->trigger();
    ASSERT_FALSE(mdi->ToolSym->isVisible());
    {
        std::unique_ptr<TEtapeEdition> e = c->Sauver(QStringLiteral("Ajouter"));
        c->Doc().Sch->ListS.Add(NouveauSymbole(QStringLiteral("R3"), QStringLiteral("2k2"), 0, 2));
        e->Valider();
    }
    // The refill is only marked pending: the list is emptied, no symbol is active, yet the palette
    // is still bound to the document.
    EXPECT_TRUE(mdi->ToolSym->RemplissageEnAttente());
    EXPECT_EQ(ListeSym()->count(), 0);
    EXPECT_EQ(mdi->ToolSym->SymboleActif(), nullptr);
    EXPECT_TRUE(mdi->ToolSym->SchOK(c->Doc().Sch.get()));
    mdi->Action(QStringLiteral("MF4060"))->trigger();
    ASSERT_TRUE(mdi->ToolSym->isVisible());
    EXPECT_FALSE(mdi->ToolSym->RemplissageEnAttente());
    // Showing again refills from the current document: C1, R1, R3, R10 in natural order, with R1
    // still the active symbol.
    ASSERT_EQ(ListeSym()->count(), 4);
    EXPECT_EQ(ListeSym()->item(2)->text(), QStringLiteral("R3 - 2k2"));
    ASSERT_NE(mdi->ToolSym->SymboleActif(), nullptr);
    EXPECT_EQ(mdi->ToolSym->SymboleActif()->Nom(), QStringLiteral("R1"));

    // Undone while hidden: the document is another, listed when shown.
    mdi->Action(QStringLiteral("MF4060"))->trigger();
    const TSchema* avant = c->Doc().Sch.get();
    c->MenuEditionAnnuler(false);
    ASSERT_NE(c->Doc().Sch.get(), avant);
    EXPECT_TRUE(mdi->ToolSym->SchOK(c->Doc().Sch.get()));
    EXPECT_EQ(ListeSym()->count(), 0);
    mdi->Action(QStringLiteral("MF4060"))->trigger();
    ASSERT_EQ(ListeSym()->count(), 3);
    Cliquer(ListeSym(), 2);
    TSymbole* s = mdi->ToolSym->SymboleActif();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(c->Doc().Sch->ListS.IsDansListe(s));
}

TEST_F(Palettes, SymbolListFollowsTheActiveSheetUntilSheetsAreChosen)
{
    // Changing to sheet 1 narrows the list to its one symbol, R2.
    c->ChangerFolio(1);
    EXPECT_EQ(ListeSym()->count(), 1);
    EXPECT_EQ(ListeSym()->item(0)->text(), QStringLiteral("R2 - 10k"));
    TSetFolio deux;
    RemplirSetFolio(2, deux);
    mdi->ToolSym->Modele().ChoisirFolios(deux);
    // With both sheets chosen through the palette's model, changing the active sheet keeps all
    // four lines.
    c->ChangerFolio(0);
    EXPECT_EQ(ListeSym()->count(), 4);
    QTest::mouseClick(mdi->ToolSym->SB2, Qt::LeftButton);
    // A press on SB2 brings the list back to three lines.
    EXPECT_EQ(ListeSym()->count(), 3);
    // The double click opens the symbol dialog on that symbol; Cancel changes nothing.
    Cliquer(ListeSym(), 0);
    const QPoint centre = Centre(ListeSym(), 0);
    QString titre;
    // ExecuterDialogue is a global hook; it is saved and replaced by one that records the title
    // and cancels, and put back right after the event.
    const TExecuterDialogue avant = ExecuterDialogue;
    ExecuterDialogue = [&titre](QDialog& d) {
        titre = d.windowTitle();
        return static_cast<int>(QDialog::Rejected);
    };
    // The double click is built by hand at the first row's centre and sent straight to the
    // viewport.
    QMouseEvent double_(QEvent::MouseButtonDblClick, centre, ListeSym()->viewport()->mapToGlobal(centre),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ListeSym()->viewport(), &double_);
    ExecuterDialogue = avant;
    EXPECT_TRUE(titre.startsWith(QStringLiteral("Modifier un symbole: "))) << titre.toStdString();
    EXPECT_EQ(ListeSym()->currentRow(), 0);
}

// The sheets chosen on one document are no choice on another: a palette that
// kept them would describe sheets that document has not ("Feuille: 65/2").
// Undo, which hands a new document of the same file, keeps the choice.
TEST_F(Palettes, ChosenSheetsStayWithTheirDocumentAndTheNextOneShowsItsActiveSheet)
{
    QLabel* panneau = mdi->ToolSym->PanFolio;
    // Before any choice the panel shows the active sheet alone out of two.
    EXPECT_EQ(panneau->text(), QStringLiteral("Feuille: 1/2 : Feuille 1"));
    TSetFolio deux;
    RemplirSetFolio(2, deux);
    mdi->ToolSym->Modele().ChoisirFolios(deux);
    // Re-initialising on the same document keeps the chosen sheets.
    mdi->InitTool(c->Doc().Sch.get(), true, true);
    EXPECT_EQ(panneau->text(), QStringLiteral("Feuille: 2/2 : Feuilles 1+2"));
    {
        std::unique_ptr<TEtapeEdition> e = c->Sauver(QStringLiteral("Déplacer"));
        c->Doc().Sch->ListS.Symbole(0)->Deplacer({400, 0});
        e->Valider();
    }
    // Undo brings a new document of the same file, so the choice of both sheets stays and all four
    // symbols show.
    c->MenuEditionAnnuler(false);
    EXPECT_EQ(panneau->text(), QStringLiteral("Feuille: 2/2 : Feuilles 1+2"));
    EXPECT_EQ(ListeSym()->count(), 4);

    mdi->Action(QStringLiteral("ComFichierNouveauVierge"))->trigger();
    TChild* autre = Enfant(mdi->FenetreActive());
    ASSERT_NE(autre, c);
    // A new document gets no choice from the previous one: the panel shows its single sheet.
    EXPECT_EQ(panneau->text(), QStringLiteral("Feuille: 1/1 : Feuille 1"));
    {
        std::unique_ptr<TEtapeEdition> e = autre->Sauver(QStringLiteral("Préparer"));
        Remplir(*autre->Doc().Sch);
        e->Valider();
    }
    autre->ChangerFolio(1);
    // The new document follows its active sheet, here sheet 2 with its one symbol R2.
    EXPECT_EQ(panneau->text(), QStringLiteral("Feuille: 1/2 : Feuille 2"));
    EXPECT_EQ(ListeSym()->count(), 1);

    // Sheets deleted since the choice leave it; a choice left empty follows
    // the active sheet again.
    TSchema sch;
    // A standalone document of three sheets, used only through a model, so sheets can be deleted
    // under an existing choice.
    sch.FileName = QStringLiteral("/nulle/part/trois.qv5");
    for (int i = 0; i < 3; ++i)
        sch.ListFo.Add(new TFolio(QStringLiteral("F%1").arg(i + 1), QString::number(i + 1), i, 2));
    TModeleToolSym m;
    m.Init(&sch);
    TSetFolio choix;
    AjouterFolioAuSet(0, choix);
    AjouterFolioAuSet(2, choix);
    m.ChoisirFolios(choix);
    EXPECT_EQ(m.TextePanFolio(), QStringLiteral("Feuille: 2/3 : Feuilles 1+3"));
    // Takes the sheet out of the list and frees it itself.
    const auto supprimerFeuille = [&sch](int i) {
        TFolio* f = sch.ListFo.Folio(i);
        sch.ListFo.Delete(i);
        delete f;
    };
    supprimerFeuille(2);
    m.Init(&sch);
    // Deleting sheet 3 drops it from the choice {1, 3}, leaving sheet 1 of 2, still not following
    // the active sheet.
    EXPECT_EQ(m.TextePanFolio(), QStringLiteral("Feuille: 1/2 : Feuille 1"));
    EXPECT_FALSE(m.ShowFolioActif);
    InitSetFolioUn(1, choix);
    m.ChoisirFolios(choix);
    supprimerFeuille(1);
    m.Init(&sch);
    // Deleting the only chosen sheet empties the choice, and the model follows the active sheet
    // again.
    EXPECT_TRUE(m.ShowFolioActif);
    EXPECT_EQ(m.TextePanFolio(), QStringLiteral("Feuille: 1/1 : Feuille 1"));
}

TEST_F(Palettes, SheetListActivatesSheetsAndPageKeysMoveBetweenThem)
{
    ASSERT_EQ(ListeFol()->count(), 2);
    EXPECT_EQ(ListeFol()->item(1)->text(), c->Doc().Sch->TexteFolioPublic(1));
    Cliquer(ListeFol(), 1);
    // A click on a sheet's row makes it the active sheet, and both the panel and the symbol list
    // follow.
    EXPECT_EQ(c->Doc().Sch->Dive.FActif, 1);
    EXPECT_EQ(mdi->ToolFol->PanFeuActif->text(), QStringLiteral("02 - Alim"));
    EXPECT_EQ(ListeSym()->count(), 1) << "the symbol palette follows";
    // Page Up changes the sheet; the list's selection follows the sheet, not a page.
    ListeFol()->setFocus();
    // Page Up and Page Down step the active sheet by one, and the list's current row moves with
    // it.
    QTest::keyClick(ListeFol(), Qt::Key_PageUp);
    EXPECT_EQ(c->Doc().Sch->Dive.FActif, 0);
    EXPECT_EQ(ListeFol()->currentRow(), 0);
    QTest::keyClick(ListeFol(), Qt::Key_PageDown);
    EXPECT_EQ(c->Doc().Sch->Dive.FActif, 1);
    EXPECT_EQ(ListeFol()->currentRow(), 1);
    // A press on the active sheet flashes its panel.
    Cliquer(ListeFol(), 1);
    // A press on the row of the sheet already active makes its panel's font bold.
    EXPECT_TRUE(mdi->ToolFol->PanFeuActif->font().bold());
    // Closing the window empties both palettes.
    c->Doc().Dirty = false;
    mdi->Action(QStringLiteral("ComFichierFermerTous"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ListeFol()->count(), 0);
    EXPECT_EQ(ListeSym()->count(), 0);
    EXPECT_EQ(mdi->ToolFol->PanFeuActif->text(), QStringLiteral("Feuille"));
}

TEST_F(Palettes, BothListsMarkTheLineUnderTheMouseAndHandOtherKeysToTheWindow)
{
    // Each case pairs a list with a pointer to its palette's index of the line under the mouse.
    struct Cas {
        const char* palette;
        QListWidget* liste;
        const int* indexSouris;
    };
    const Cas cas[] = {
        {"feuilles", ListeFol(), &mdi->ToolFol->IndexFolio},
        {"symboles", ListeSym(), &mdi->ToolSym->IndexSymbole},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.palette);
        // Reset to sheet 0 for each case, so key 2 always moves the active sheet to 1.
        c->ChangerFolio(0);
        const auto bouger = [&k](QPoint p) {
            QMouseEvent e(QEvent::MouseMove, p, k.liste->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(k.liste->viewport(), &e);
        };
        bouger(Centre(k.liste, 1));
        EXPECT_EQ(*k.indexSouris, 1);
        bouger(Centre(k.liste, 0));
        EXPECT_EQ(*k.indexSouris, 0);
        // A point near the bottom of the viewport lies below the few lines, so the index drops to
        // -1.
        bouger({2, k.liste->viewport()->height() - 2});
        EXPECT_EQ(*k.indexSouris, -1) << "below the lines";
        // "2" is the document window's key for the second sheet.
        k.liste->setFocus();
        // The list does not use the key; the document window receives it and activates sheet 2.
        QTest::keyClick(k.liste, Qt::Key_2);
        EXPECT_EQ(c->Doc().Sch->Dive.FActif, 1);
    }
}

TEST_F(Palettes, RightPressOpensTheCopyDialogAndCancelChangesNothing)
{
    // R10 is selected first so the test can see the right press move the selection to C1.
    Cliquer(ListeSym(), 2);
    const QString avant = c->Doc().Annuler->TexteAnnuler();
    QString titre;
    // QuandModale cancels the dialog as soon as it shows.
    QuandModale([&titre](QWidget* w) {
        titre = w->windowTitle();
        static_cast<QDialog*>(w)->reject();
    });
    Cliquer(ListeSym(), 0, Qt::RightButton);
    EXPECT_TRUE(titre.startsWith(QStringLiteral("Copier les attributs du symbole: C1, 100n")));
    // An unchanged undo text shows the cancelled dialog recorded no edit.
    EXPECT_EQ(c->Doc().Annuler->TexteAnnuler(), avant);
    EXPECT_EQ(mdi->ToolSym->SymboleActif()->Nom(), QStringLiteral("C1"));
}

TEST_F(Palettes, PalettesShowTheActiveWindowsDocument)
{
    mdi->Action(QStringLiteral("ComFichierNouveauVierge"))->trigger();
    TChild* autre = Enfant(mdi->FenetreActive());
    ASSERT_NE(autre, c);
    // The new blank document has no symbols and one sheet, and the palettes list it.
    EXPECT_EQ(ListeSym()->count(), 0);
    EXPECT_EQ(ListeFol()->count(), 1);
    // A change in the window behind does not take the palettes over.
    c->FichierSale();
    EXPECT_TRUE(mdi->ToolSym->SchOK(autre->Doc().Sch.get()));
    // Activating the first window brings its three symbols and two sheets back.
    mdi->Zone()->setActiveSubWindow(mdi->Zone()->subWindowList().first());
    EXPECT_TRUE(mdi->ToolSym->SchOK(c->Doc().Sch.get()));
    EXPECT_EQ(ListeSym()->count(), 3);
    EXPECT_EQ(ListeFol()->count(), 2);
}

TEST_F(Palettes, OpeningFillsThePalettesWithTheNewDocumentOnlyWhenItOpens)
{
    TempDir dir;
    // A file that is no document: the window is not made, and the palettes
    // stay on the active window's document, still following it afterwards.
    const QString abime = dir.Chemin(QStringLiteral("abime.qv5"));
    // Text that is no document must fail to open: an error reaches the sink and no window is made.
    EcrireOctets(abime, "pas un document\r\n");
    mdi->OuvrirFichiers({abime});
    EXPECT_FALSE(sink.messages.isEmpty());
    ASSERT_EQ(Enfant(mdi->FenetreActive()), c);
    EXPECT_TRUE(mdi->ToolSym->SchOK(c->Doc().Sch.get()));
    EXPECT_EQ(ListeSym()->count(), 3);
    EXPECT_EQ(ListeFol()->count(), 2);
    c->ChangerFolio(1);
    EXPECT_EQ(ListeSym()->count(), 1);
    EXPECT_EQ(ListeFol()->currentRow(), 1);
    c->ChangerFolio(0);

    // A document that opens shows its own symbols and sheets.
    const QString chemin = dir.Chemin(QStringLiteral("ouvert.qv5"));
    {
        // Writes a real file of two sheets without R10, so sheet 0 holds C1 and R1 and sheet 1
        // holds R2.
        TSchema d;
        d.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 3));
        d.CalculerDimFolio();
        d.CalculerCadreRepere();
        Remplir(d);
        d.ListS.FreeDelete(d.ListS.Symbole(0));
        d.FileName = chemin;
        d.EcrireFichier();
    }
    mdi->OuvrirFichiers({chemin});
    TChild* ouvert = Enfant(mdi->FenetreActive());
    ASSERT_NE(ouvert, c);
    EXPECT_TRUE(mdi->ToolSym->SchOK(ouvert->Doc().Sch.get()));
    EXPECT_EQ(ListeSym()->count(), 2);
    EXPECT_EQ(ListeFol()->count(), 2);
    int feuilles = -1;
    // The visible-sheets menu must offer one action for each of the opened document's two sheets.
    for (const QMenu* m : mdi->findChildren<QMenu*>())
        if (m->title() == QStringLiteral("Feuilles visibles"))
            feuilles = static_cast<int>(m->actions().size());
    EXPECT_EQ(feuilles, 2);
}

TEST_F(Palettes, HintDrawsACopyOfTheSymbolIntoTheSquare)
{
    // The hint size matches the image so the square fills it.
    OptionCAO.ApercuHint.ToolSym.Taille = 120;
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The canvas is closed in its own scope before the pixels are read.
        Canvas cv(&image);
        // Row 2 of the sheet-0 list is R10.
        mdi->ToolSym->DessinerHint(cv, 2);
    }
    ASSERT_NE(mdi->ToolSym->SApercuHint, nullptr);
    EXPECT_EQ(mdi->ToolSym->SApercuHint->Nom(), QStringLiteral("R10"));
    EXPECT_FALSE(c->Doc().Sch->ListS.IsDansListe(mdi->ToolSym->SApercuHint.get())) << "a copy, not the symbol";
    int dessines = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dessines += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    // At least one pixel that is not white shows the copy was drawn.
    EXPECT_GT(dessines, 0);
}

} // namespace
