// The symbol placement tool in a new document's window, through the mouse:
// from the placement dialog, the quick buttons and a drop; naming and gates,
// juxtaposition, wires under a symbol, and the rotation that changes nothing
// in the document.

#include "gui/docwindow/tools/outilsymbole.h"
#include "gui/docwindow/tools/documentglisse.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/foundation/version.h"
#include "core/model/connectivity/connexions.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/instantaneobjets.h"
#include "core/model/libraries/bibliothequesymboles.h"
#include "core/model/objects/filbus.h"
#include "core/model/symbols/symbole.h"
#include "fenetretest.h"
#include "gui/controls/navigateurbibliotheque.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/symbols/symbolmodifydialog.h"
#include "gui/dialogs/symbols/symbolplacementdialog.h"
#include "gui/docwindow/child.h"
#include "support/tempdir.h"

#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test gets a new document's window, maximized in a 900 by 700 MDI area and shown on screen,
// whose symbol folders point only at a copy of the shipped library in the test's temporary folder.
// The helpers convert between model and screen points and send real mouse events to the drawing
// surface, so every placement goes through the window's own event handling.
class OutilSymbole : public ::testing::Test {
protected:
    // Holds the installed library, the new document's path and, in some tests, the dialogs'
    // settings file, so nothing is written outside it.
    TempDir dir;
    RecordingSink sink;
    // Passed to the window as its host; the tests read the error texts it records from its erreurs
    // list.
    HoteEnregistreur hote;
    QMdiArea zone;
    // Stays null until SetUp creates the window, and TearDown checks for null, so a SetUp that
    // fails before that point leaves nothing for TearDown to touch.
    TChild* child = nullptr;
    // A copy of the global folder options taken before SetUp redirects them, and written back in
    // TearDown so the redirection does not reach other tests.
    TOptionDossier dossiersAvant;
    QString bibliotheque;

    void SetUp() override
    {
        // Called before the two option fields below are set, so those settings are not replaced by
        // it.
        InitOption(OptionCAO);
        InitVersionLogiciel(QV);
        OptionCAO.Bak.Creer = false;
        OptionCAO.AfficherApercuMDI = false;
        // Taken before the three symbol folders are changed below, so TearDown restores the values
        // the test started with.
        dossiersAvant = DossierCAO;
        // The library the program installs, in a folder of the test's own.
        bibliotheque = dir.Chemin(QStringLiteral("bibliotheque/"));
        // Requires the install to report more than 10, so a missing or empty source folder fails
        // here and not later, as a symbol that cannot be found.
        ASSERT_GT(InstallerBibliothequeDefaut(QStringLiteral(QV_BIBLIOTHEQUE_DIR), bibliotheque), 10);
        // Only the first symbol folder is set; the other two are cleared, so every symbol a test
        // uses comes from this copy.
        DossierCAO.QV_RepSym1 = bibliotheque;
        DossierCAO.QV_RepSym2.clear();
        DossierCAO.QV_RepSym3.clear();
        zone.resize(900, 700);
        zone.show();
        child = new TChild(hote, 1, dir.Chemin(QStringLiteral("nouveau.qv5")), QString(), true);
        QMdiSubWindow* f = zone.addSubWindow(child);
        // With this attribute Qt deletes the sub-window when it is closed.
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->showMaximized();
        // Waits until the area is really shown and then flushes pending events, so the screen
        // mapping used by Ecran matches the viewport the mouse events reach.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&zone));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Tests leave the document modified; the flag is cleared before the window and its area
        // are destroyed.
        if (child)
            child->Doc().Dirty = false;
        DossierCAO = dossiersAvant;
    }

    // Mouse events go to the scroll box's viewport, the widget the sheet is drawn on, not to the
    // window itself.
    QWidget* Surface() const { return child->SB->viewport(); }
    // Screen point (300, 250) turned into a model point with gaAccro, so it lies on the snap grid
    // well inside the 900 by 700 area; clicks there land exactly on the point the tests compare.
    TPoint Centre() const { return child->EcranVersModele({300, 250}, gaAccro); }
    QPoint Ecran(TPoint m) const
    {
        const TPoint s = child->ModeleVersEcran(m);
        return {s.X, s.Y};
    }
    // Sent with sendEvent, so the move is handled before this returns; the tool uses the position
    // of the last move for its feedback and for the symbol in hand.
    void Bouger(TPoint m)
    {
        const QPoint p = Ecran(m);
        QMouseEvent e(QEvent::MouseMove, QPointF(p), Surface()->mapToGlobal(QPointF(p)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Surface(), &e);
    }
    // Moves first, then presses and releases at the same screen point, so the tool has already
    // followed the cursor to m when the press arrives.
    void Cliquer(TPoint m, Qt::MouseButton b = Qt::LeftButton)
    {
        Bouger(m);
        QTest::mousePress(Surface(), b, {}, Ecran(m));
        QTest::mouseRelease(Surface(), b, {}, Ecran(m));
    }
    // Reads a new copy from the test's library on each call; the caller owns it, and the window
    // never keeps this object.
    std::unique_ptr<TSymbole> Lire(const QString& sous, const QString& nom) const
    {
        auto s = std::make_unique<TSymbole>();
        s->LireFichier(CheminSymboleDansBibliotheque(bibliotheque, sous, nom));
        return s;
    }
    // Names in the order of the document's symbol list, which the tests compare with the order of
    // placement.
    QStringList Noms() const
    {
        QStringList n;
        for (int i = 0; i < child->Doc().Sch->ListS.Count(); ++i)
            n << child->Doc().Sch->ListS.Symbole(i)->Nom();
        return n;
    }
    // Counts the undo slots that hold an object, out of TAnnuler::NbSlot; a new document starts at
    // 0.
    int NiveauxAnnuler() const
    {
        int n = 0;
        for (int i = 0; i < TAnnuler::NbSlot; ++i)
            n += child->Doc().Annuler->Old(i).Ob != nullptr;
        return n;
    }
    // The symbol read here is destroyed on return; the tool works on its own copy from then on,
    // which the tests reach through Sym0.
    void Placer(const QString& sous, const QString& nom)
    {
        const auto s = Lire(sous, nom);
        child->PlacerNewSymbole(*s, 2);
    }
};

// The sub-folder of the shipped library that holds the resistor, capacitor, diode and VCC symbols
// used below.
const QString Generique = QStringLiteral("Zendral - Générique");

TEST_F(OutilSymbole, LeDialoguePlaceUnSymboleDeLaBibliotheque)
{
    TDlg100 dlg(nullptr, dir.Chemin(QStringLiteral("dialogues.ini")));
    // Points the window at this dialog for the length of the test; it is set back to null at the
    // end, since the dialog is destroyed with the test.
    Dlg100 = &dlg;
    // Makes the dialog place its symbol in this test's window.
    dlg.FenetreActive = [this] { return child; };
    child->Btn_NewSymbole100();
    ASSERT_TRUE(dlg.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // The sub-folder, then the resistor, with the mouse.
    const QList<QListWidgetItem*> sous = dlg.Navigateur->LBDir->findItems(Generique, Qt::MatchExactly);
    ASSERT_EQ(sous.size(), 1);
    QTest::mouseClick(dlg.Navigateur->LBDir->viewport(), Qt::LeftButton, {},
                      dlg.Navigateur->LBDir->visualItemRect(sous[0]).center());
    const QList<QListWidgetItem*> r =
        dlg.Navigateur->FLB->findItems(QStringLiteral("R (Résistance)"), Qt::MatchExactly);
    ASSERT_EQ(r.size(), 1);
    QTest::mouseClick(dlg.Navigateur->FLB->viewport(), Qt::LeftButton, {},
                      dlg.Navigateur->FLB->visualItemRect(r[0]).center());
    EXPECT_TRUE(dlg.BtnOK->isEnabled());
    // The dialog shows the chosen entry's text in upper case.
    EXPECT_EQ(dlg.Modele().Abreviation, QStringLiteral("R (RÉSISTANCE)"));
    EXPECT_TRUE(dlg.windowTitle().startsWith(QStringLiteral("Placer un symbole: ")));
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(child->Mode, mSymboleNew);

    // Two presses place R1 and R2, each its own undo step; the tool stays.
    const TPoint p = Centre();
    Cliquer(p);
    // 4000 units to the right, far enough from R1 that the second resistor is not refused as
    // touching the first.
    Cliquer({p.X + 4000, p.Y});
    EXPECT_EQ(Noms(), (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
    // The click was exactly on the snapped point, so the origin equals p with no offset.
    EXPECT_EQ(child->Doc().Sch->ListS.Symbole(0)->Origine, p);
    EXPECT_EQ(child->Doc().Sch->ListS.Symbole(0)->Folio(), child->Doc().Sch->Dive.FActif);
    EXPECT_EQ(NiveauxAnnuler(), 2);
    EXPECT_EQ(child->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Nouveau symbole"));
    EXPECT_TRUE(child->Doc().Dirty);
    EXPECT_EQ(child->Mode, mSymboleNew);
    // The dialog's symbol is its own: it was not renamed.
    EXPECT_EQ(dlg.Modele().S.Nom(), QStringLiteral("R"));
    // Escape ends the tool and takes the feedback away.
    Bouger({p.X, p.Y + 4000});
    EXPECT_TRUE(child->OutilSymbole().RetourVisible());
    QTest::keyClick(child, Qt::Key_Escape);
    EXPECT_EQ(child->Mode, mNul);
    EXPECT_FALSE(child->OutilSymbole().RetourVisible());
    Dlg100 = nullptr;
}

TEST_F(OutilSymbole, TournerNeTouchePasAuDocument)
{
    Placer(Generique, QStringLiteral("R (Résistance)"));
    const TPoint p = Centre();
    Bouger(p);
    // Pin positions of the symbol in hand, taken before the right click turns it.
    const QList<TPoint> avant{child->OutilSymbole().Sym0().LBr.Broche(0)->Pos, child->OutilSymbole().Sym0().LBr.Broche(1)->Pos};
    // The right click turns the symbol in hand and does not place it.
    Cliquer(p, Qt::RightButton);
    // Only the scratch symbol turned: its pins now stand one above the other.
    EXPECT_EQ(child->OutilSymbole().Sym0().LBr.Broche(0)->Pos.X, child->OutilSymbole().Sym0().LBr.Broche(1)->Pos.X);
    EXPECT_NE(child->OutilSymbole().Sym0().LBr.Broche(0)->Pos, avant[0]);
    EXPECT_EQ(NiveauxAnnuler(), 0);
    EXPECT_EQ(child->Doc().Sch->ListS.Count(), 0);
    // The left click places the turned symbol, whose pins keep one X each in the document.
    Cliquer(p);
    ASSERT_EQ(child->Doc().Sch->ListS.Count(), 1);
    EXPECT_EQ(child->Doc().Sch->ListS.Symbole(0)->LBr.Broche(0)->Pos.X, child->Doc().Sch->ListS.Symbole(0)->LBr.Broche(1)->Pos.X);
    EXPECT_EQ(NiveauxAnnuler(), 1);
}

// A supply symbol keeps its name on each placement, with no number added, unlike R1 and R2.
TEST_F(OutilSymbole, UneAlimentationGardeSonNom)
{
    Placer(Generique, QStringLiteral("VCC"));
    const TPoint p = Centre();
    Cliquer(p);
    Cliquer({p.X + 4000, p.Y});
    EXPECT_EQ(Noms(), (QStringList{QStringLiteral("VCC"), QStringLiteral("VCC")}));
}

TEST_F(OutilSymbole, JuxtapositionRefusee)
{
    const TPoint p = Centre();
    // One pass with juxtaposition checking on and one with it off, at the same two points.
    for (bool juxta : {true, false}) {
        OptionCAO.Sym.Juxta = juxta;
        // Each pass expects its count from zero, so the symbols of the previous pass are freed
        // first.
        child->Doc().Sch->ListS.FreeObjetPointe();
        hote.erreurs.clear();
        Placer(Generique, QStringLiteral("R (Résistance)"));
        Cliquer(p);
        // A resistor 16 mm to the right puts its left pin on the first one's right pin.
        Cliquer({p.X + 1600, p.Y});
        if (juxta) {
            EXPECT_EQ(child->Doc().Sch->ListS.Count(), 1);
            EXPECT_EQ(hote.erreurs, QStringList{QStringLiteral("Juxtaposition du symbole")});
            // A refused placement leaves the tool active for another try.
            EXPECT_EQ(child->Mode, mSymboleNew);
        } else {
            EXPECT_EQ(child->Doc().Sch->ListS.Count(), 2);
            EXPECT_TRUE(hote.erreurs.isEmpty());
        }
    }
}

TEST_F(OutilSymbole, LeFilSousLeSymboleEstCoupe)
{
    const TPoint p = Centre();
    const int fe = child->Doc().Sch->Dive.FActif;
    // A wire on the active sheet that crosses p from 2400 units to the left to 2400 to the right.
    child->Doc().Sch->ListF.Add(new TFilBus({p.X - 2400, p.Y}, {p.X + 2400, p.Y}, TTipeBusFil::fil, fe));
    Placer(Generique, QStringLiteral("R (Résistance)"));
    Cliquer(p);
    ASSERT_EQ(child->Doc().Sch->ListF.Count(), 2);
    QList<QPair<int, int>> pieces;
    for (int i = 0; i < 2; ++i) {
        const TFilBus* f = child->Doc().Sch->ListF.FilBus(i);
        // Each piece is stored as its X range relative to p, lowest end first, since the cut may
        // leave the two ends in either order.
        pieces << QPair<int, int>{std::min(f->A1.X, f->A2.X) - p.X, std::max(f->A1.X, f->A2.X) - p.X};
    }
    // Sorted so the check does not depend on the order of the pieces in ListF.
    std::sort(pieces.begin(), pieces.end());
    // The part between the two pins is gone.
    EXPECT_EQ(pieces, (QList<QPair<int, int>>{{-2400, -800}, {800, 2400}}));
}

TEST_F(OutilSymbole, PortesDUnBoitierEtBrochesDAlimentation)
{
    // Set before the symbol is taken, so the tool sees it for each gate.
    OptionCAO.Sym.BroAlimAuto = true;
    Placer(QStringLiteral("Logique"), QStringLiteral("7400"));
    const TPoint p = Centre();
    Cliquer(p);
    Cliquer({p.X + 6000, p.Y});
    Cliquer({p.X, p.Y + 6000});
    ASSERT_EQ(child->Doc().Sch->ListS.Count(), 3);
    const TListSym& l = child->Doc().Sch->ListS;
    // Three clicks share the package name U1, and each takes the next gate, 0, 1, then 2.
    EXPECT_EQ(Noms(), (QStringList{QStringLiteral("U1"), QStringLiteral("U1"), QStringLiteral("U1")}));
    EXPECT_EQ(l.Symbole(0)->Divers.PorteActive, 0);
    EXPECT_EQ(l.Symbole(1)->Divers.PorteActive, 1);
    EXPECT_EQ(l.Symbole(2)->Divers.PorteActive, 2);
    // The second gate's pins carry its numbers; only the first gate shows the supply pins.
    EXPECT_NE(l.Symbole(1)->BrocheExiste(QStringLiteral("4")), nullptr);
    EXPECT_TRUE(l.Symbole(0)->Divers.AfficherBrocheAlim);
    EXPECT_FALSE(l.Symbole(1)->Divers.AfficherBrocheAlim);
}

TEST_F(OutilSymbole, UnDeposePlaceUneCopieEtTermine)
{
    const auto s = Lire(Generique, QStringLiteral("C (Condensateur)"));
    // The returned mime data is owned here and outlives both drag events that use it.
    const std::unique_ptr<QMimeData> mime(CreerMimeSymbole(*s));
    const TPoint p = Centre();
    const QPointF e(Ecran(p));
    // Entering the surface with the symbol already shows it in hand, before any drop.
    QDragEnterEvent entree(e.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Surface(), &entree);
    EXPECT_TRUE(entree.isAccepted());
    EXPECT_TRUE(child->OutilSymbole().RetourVisible());
    EXPECT_TRUE(child->OutilSymbole().OperationEnCours());
    EXPECT_TRUE(child->OperationEnCours()) << "with no tool selected, the drag still holds the window";
    // The sheet cannot change while the drag holds the window; the refusal is reported to the host
    // as an error.
    EXPECT_FALSE(child->ChangerFolio(0));
    EXPECT_TRUE(hote.erreurs.contains(QStringLiteral("Terminer l'action en cours")));
    QDropEvent depose(e, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Surface(), &depose);
    EXPECT_EQ(Noms(), QStringList{QStringLiteral("C1")});
    EXPECT_EQ(child->Doc().Sch->ListS.Symbole(0)->Origine, p);
    EXPECT_FALSE(child->OutilSymbole().OperationEnCours());
    EXPECT_TRUE(child->OutilSymbole().FirstDragDrop());
    EXPECT_FALSE(child->OutilSymbole().RetourVisible());
    EXPECT_EQ(child->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Nouveau symbole"));
    // Data that holds no symbol is refused.
    QMimeData autre;
    // The right data type, but content that does not read as a symbol, so entering is refused.
    autre.setData(MimeSymbole, QByteArray("pas un symbole"));
    QDragEnterEvent refus(e.toPoint(), Qt::CopyAction, &autre, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Surface(), &refus);
    EXPECT_FALSE(refus.isAccepted());
}

// The symbol palette lists one document: a drag from it is taken by that
// document's window only; other windows refuse it and place nothing.
TEST_F(OutilSymbole, UnGlisserDeLaPaletteNeVaQuAuDocumentQuElleMontre)
{
    const auto s = Lire(Generique, QStringLiteral("C (Condensateur)"));
    const QPoint e(Ecran(Centre()));
    TSchema autre;
    // The refused pass runs first and places nothing; the single C1 at the end comes only from the
    // accepted pass.
    for (const bool memeDocument : {false, true}) {
        SCOPED_TRACE(memeDocument ? "its document" : "another document");
        const std::unique_ptr<QMimeData> mime(CreerMimeSymbole(*s));
        // Tags the drag with the identity of one document: the window's own, or a separate empty
        // schema.
        mime->setData(MimeDocumentGlisse, IdentiteDocumentGlisse(memeDocument ? *child->Doc().Sch : autre));
        QDragEnterEvent entree(e, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Surface(), &entree);
        EXPECT_EQ(entree.isAccepted(), memeDocument);
        EXPECT_EQ(child->OutilSymbole().RetourVisible(), memeDocument);
        // A refused drag gets no drop.
        if (!entree.isAccepted())
            continue;
        QDropEvent depose(QPointF(e), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Surface(), &depose);
    }
    EXPECT_EQ(Noms(), QStringList{QStringLiteral("C1")});
}

// A symbol placed takes an undo step of the active sheet alone, and its undo
// gives back the whole document as before, the other sheet included.
TEST_F(OutilSymbole, LaPoseSAnnuleEnEntierAvecUneEtapeDeSesObjets)
{
    // Stopped so its timeouts do not run during the test.
    child->TimerCompteur->stop();
    TSchema& sch = *child->Doc().Sch;
    // A second sheet, with the sheet dimensions computed again after it is added.
    sch.ListFo.Add(new TFolio(QStringLiteral("Feuille 2"), QStringLiteral("02"), 1, 3));
    sch.CalculerDimFolio();
    const TPoint p = Centre();
    // The same wire across p on each sheet; only one of them lies on the sheet the symbol is
    // placed on.
    sch.ListF.Add(new TFilBus({p.X - 2400, p.Y}, {p.X + 2400, p.Y}, TTipeBusFil::fil, 1));
    sch.ListF.Add(new TFilBus({p.X - 2400, p.Y}, {p.X + 2400, p.Y}, TTipeBusFil::fil, 0));
    // Writes the whole schema, both sheets included, to lines, so the state before and after undo
    // compare as text.
    const auto lignes = [this] {
        QStringList l;
        child->Doc().Sch->EcrireLignes(l);
        return l;
    };
    const QStringList avant = lignes();
    Placer(Generique, QStringLiteral("R (Résistance)"));
    Cliquer(p);
    ASSERT_EQ(child->Doc().Sch->ListS.Count(), 1);
    // Three wires: the other sheet's, untouched, and the two pieces left on the active sheet.
    EXPECT_EQ(child->Doc().Sch->ListF.Count(), 3) << "the wire of the active sheet alone is cut";
    EXPECT_NE(dynamic_cast<const TInstantaneObjets*>(child->Doc().Annuler->Old(0).Ob.get()), nullptr);
    // The tool is ended before undo is asked for.
    QTest::keyClick(child, Qt::Key_Escape);
    child->MenuEditionAnnuler(true);
    EXPECT_EQ(lignes(), avant);
}

TEST_F(OutilSymbole, PasDeChangementDeFeuillePendantLaPose)
{
    child->Doc().Sch->ListFo.Add(new TFolio(QStringLiteral("Feuille 2"), QStringLiteral("02"), 1, 3));
    // Sheet dimensions are computed again after the second sheet is added, as in the undo test.
    child->Doc().Sch->CalculerDimFolio();
    Placer(Generique, QStringLiteral("R (Résistance)"));
    const TPoint p = Centre();
    Bouger(p);
    // The symbol in hand belongs to the sheet shown: the sheet stays until the tool ends.
    EXPECT_FALSE(child->ChangerFolio(1));
    Cliquer(p);
    ASSERT_EQ(child->Doc().Sch->ListS.Count(), 1);
    // The placed symbol belongs to sheet 0, the one shown when the tool took it.
    EXPECT_EQ(child->Doc().Sch->ListS.Symbole(0)->Folio(), 0);
    QTest::keyClick(child, Qt::Key_Escape);
    EXPECT_TRUE(child->ChangerFolio(1));
}

TEST_F(OutilSymbole, ToucheMiroir)
{
    Placer(Generique, QStringLiteral("D (Diode)"));
    const TPoint p = Centre();
    Bouger(p);
    // X of pin 1 relative to the symbol's origin: negative while the pin is on the left, positive
    // once mirrored.
    const auto anode = [](const TSymbole& s) { return s.BrocheExiste(QStringLiteral("1"))->Pos.X - s.Origine.X; };
    ASSERT_LT(anode(child->OutilSymbole().Sym0()), 0);
    // m: the symbol in hand turns left for right, and the document is left alone.
    QTest::keyClick(child, Qt::Key_M, Qt::NoModifier);
    EXPECT_GT(anode(child->OutilSymbole().Sym0()), 0);
    EXPECT_EQ(NiveauxAnnuler(), 0);
    EXPECT_TRUE(child->OutilSymbole().RetourVisible());
    Cliquer(p);
    ASSERT_EQ(child->Doc().Sch->ListS.Count(), 1);
    EXPECT_GT(anode(*child->Doc().Sch->ListS.Symbole(0)), 0);
    // Out of the tool, m mirrors the symbol under the cursor, as an undo step.
    QTest::keyClick(child, Qt::Key_Escape);
    // Outside the tool the key acts on the symbol at the cursor's position, so the cursor itself
    // is moved over the placed diode.
    QCursor::setPos(Surface()->mapToGlobal(Ecran(p)));
    QTest::keyClick(child, Qt::Key_M, Qt::NoModifier);
    EXPECT_LT(anode(*child->Doc().Sch->ListS.Symbole(0)), 0);
    EXPECT_EQ(child->Doc().Annuler->TexteAnnuler(), QStringLiteral("Annuler: Miroir symbole"));
    // Two steps: the placement and the mirror.
    EXPECT_EQ(NiveauxAnnuler(), 2);
    // Nothing under the cursor.
    QCursor::setPos(Surface()->mapToGlobal(Ecran({p.X + 8000, p.Y + 8000})));
    // Shift+M here, with nothing under the cursor: an error and no new undo step.
    QTest::keyClick(child, Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(hote.erreurs.last(), QStringLiteral("il n'y a pas de symbole ici"));
    EXPECT_EQ(NiveauxAnnuler(), 2);
}

TEST_F(OutilSymbole, ToucheNOuvreLeDialogue)
{
    TDlg100 dlg(nullptr, dir.Chemin(QStringLiteral("dialogues.ini")));
    Dlg100 = &dlg;
    QTest::keyClick(child, Qt::Key_N, Qt::ShiftModifier);
    EXPECT_TRUE(dlg.isVisible());
    // Opened from the key, the dialog is set to place a symbol.
    EXPECT_TRUE(dlg.Modele().Option.PlacerSymbole);
    Dlg100 = nullptr;
}

TEST_F(OutilSymbole, BoutonsRapidesEtTaille)
{
    // The default first button names the shipped resistor.
    child->Btn_Taille(301);
    EXPECT_EQ(child->Mode, mSymboleNew);
    EXPECT_TRUE(OutilEnCours(*child));
    EXPECT_EQ(child->OutilSymbole().Sym0().Divers.Designator, QStringLiteral("R"));
    // A button whose file is missing does nothing.
    child->TerminerMode(true);
    // This button's file names nothing in the library.
    OptionCAO.Btn[2].Fichier = QStringLiteral("absent\\rien");
    child->Btn_Taille(302);
    EXPECT_EQ(child->Mode, mNul);
    // The missing file produces no message in the recording sink.
    EXPECT_TRUE(sink.messages.isEmpty());
    // Three presses of the size button come back to the size it had.
    const int taille = OptionCAO.TailleSymbole;
    child->Btn_Taille(312);
    EXPECT_NE(OptionCAO.TailleSymbole, taille);
    child->Btn_Taille(312);
    child->Btn_Taille(312);
    EXPECT_EQ(OptionCAO.TailleSymbole, taille);
    // A large symbol is twice as wide.
    OptionCAO.TailleSymbole = 3;
    child->Btn_Taille(301);
    const TBroche* b0 = child->OutilSymbole().Sym0().LBr.Broche(0);
    const TBroche* b1 = child->OutilSymbole().Sym0().LBr.Broche(1);
    // At size 3 the pins are 3200 apart, twice the 1600 of the resistor placed at the starting
    // size.
    EXPECT_EQ(std::abs(b1->Pos.X - b0->Pos.X), 3200);
}

} // namespace

TEST_F(OutilSymbole, ModifierDesLePlacementOuvreLeDialogueSansSecondeEtape)
{
    OptionCAO.Sym.ModifierNow = true;
    Placer(Generique, QStringLiteral("R (Résistance)"));
    const TPoint p = Centre();
    QString titre;
    // The global dialog runner is replaced for this placement and restored straight after the
    // click, before any ASSERT that could end the test early.
    const TExecuterDialogue avant = ExecuterDialogue;
    // Runs the modify dialog without a modal loop: it records the title, checks that Edit[1] has
    // the focus, writes 47k into Edit[2] and accepts.
    ExecuterDialogue = [&titre](QDialog& d) {
        titre = d.windowTitle();
        auto& dlg = dynamic_cast<TDlg109&>(d);
        EXPECT_TRUE(dlg.Edit[1]->hasFocus() || dlg.focusWidget() == dlg.Edit[1]);
        dlg.Edit[2]->setText(QStringLiteral("47k"));
        dlg.accept();
        return dlg.result();
    };
    Cliquer(p);
    ExecuterDialogue = avant;
    ASSERT_EQ(child->Doc().Sch->ListS.Count(), 1);
    EXPECT_TRUE(titre.startsWith(QStringLiteral("Modifier un symbole: R"))) << titre.toStdString();
    // The value typed in Edit[2] ends up in the placed symbol's field 2.
    EXPECT_EQ(child->Doc().Sch->ListS.Symbole(0)->Champ[2].Text, QStringLiteral("47k"));
    // The placement's step only: undo removes the symbol.
    EXPECT_EQ(NiveauxAnnuler(), 1);
}
