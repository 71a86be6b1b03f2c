// The text, zone, note, image, drawing, curve and origin tools in an open
// document window, through mouse events; the dialogs answer through the
// tools' hooks, and the modify entry points through ExecuterDialogue.

#include "fenetretest.h"

#include "core/foundation/records.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"
#include "gui/controls/saisienombre.h"
#include "gui/dialogs/objects/dlgimage.h"
#include "gui/dialogs/objects/dlgnote.h"
#include "gui/dialogs/objects/dlgstyletrait.h"
#include "gui/dialogs/objects/dlgtexte.h"
#include "gui/dialogs/objects/dlgtextedessin.h"
#include "gui/dialogs/objects/dlgzonetexte.h"
#include "gui/dialogs/objects/modifierobjets.h"
#include "gui/docwindow/modes.h"
#include "gui/docwindow/tools/outilsdessins.h"
#include "gui/docwindow/tools/outilsplaces.h"
#include "support/environnement.h"

#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <cmath>
#include <utility>

namespace {

// Fixture giving each test an open document window whose tools are driven by mouse events on its
// surface. Results are read back from the schema's lists. Each test replaces a tool's Dialogue
// hook or the global ExecuterDialogue so that no modal dialog waits for a user.
class OutilsObjets : public FenetreOuverte {
protected:
    // Declared before env, so the folder exists before env uses it and, with members destroyed in
    // reverse order, outlives it.
    TempDir config;
    Environnement env;
    // Where the text dialog puts its text.
    bool dansCartouche = false;

    // Runs before FenetreOuverte::SetUp, so anything the base setup creates that reads the user's
    // settings already sees the test's own folder.
    void SetUp() override
    {
        // The dialogs keep their state in the user's settings: a folder of the test's own.
        env.Fixer("XDG_CONFIG_HOME", config.Dossier().toLocal8Bit());
        FenetreOuverte::SetUp();
    }
    // Tests overwrite the global ExecuterDialogue hook; putting the modal runner back keeps one
    // test's lambda from answering the dialogs of the next.
    void TearDown() override
    {
        FenetreOuverte::TearDown();
        ExecuterDialogue = ExecuterDialogueModal;
    }
    // Returns the window's tool for mode m, cast to the tool class the test expects; the check
    // reports a tool of another type.
    template <typename T>
    T& Outil(TMode m)
    {
        auto* o = dynamic_cast<T*>(child->Outil(m));
        EXPECT_NE(o, nullptr);
        return *o;
    }
    // A press and a release at the same point, which makes one click of button b.
    void Presser(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(Surface(), b, {}, p);
        QTest::mouseRelease(Surface(), b, {}, p);
    }
    // A hover move with no button held, sent straight to the surface with both local and global
    // positions filled in.
    void Bouger(QPoint p)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), Surface()->mapToGlobal(QPointF(p)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Surface(), &e);
    }
    // Screen point to model point with snapping, so expected positions are the snapped points the
    // tools store.
    TPoint Modele(QPoint p) const { return child->EcranVersModele({p.x(), p.y()}, gaAccro); }
    // Index of the active sheet, which new objects are expected to carry.
    int Folio() const { return child->Doc().Sch->Dive.FActif; }

    // The text dialog answers with the text, into the title block when
    // dansCartouche says so as it opens.
    void RepondreTexte(const QString& ATexte)
    {
        // The lambda captures this, so dansCartouche is read each time the dialog runs, not when
        // the hook is installed; a test may change it between two runs.
        Outil<TOutilTexte>(mTexteNew).Dialogue = [this, ATexte](TModeleDlgTexte& m) {
            m.Preparer();
            m.Texte = ATexte;
            m.Cartouche = dansCartouche;
            m.Appliquer({});
            return true;
        };
    }
    // The texts of the active sheet: in the text list, and in its title block.
    std::pair<int, int> Textes() const
    {
        // First: count of the schema's text list; second: count of the active sheet's title block
        // texts.
        return {child->Doc().Sch->ListT.Count(), child->Doc().Sch->FolioActif()->LCartoucheTex.Count()};
    }
    // A picture file of 40 by 20 pixels of one colour, in the test's folder.
    void EcrireImage(const QString& APng, Qt::GlobalColor ACouleur)
    {
        // ASSERT_TRUE in a void helper only returns from the helper, which is why callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(ACouleur);
        ASSERT_TRUE(image.save(APng));
    }
};

TEST_F(OutilsObjets, TextPlacedTurnedAndKeptForMoreCopies)
{
    auto& outil = Outil<TOutilTexte>(mTexteNew);
    outil.Dialogue = [](TModeleDlgTexte& m) {
        m.Preparer();
        m.Texte = QStringLiteral("Bonjour");
        m.Orientation = {otHorizontale, 0};
        m.Appliquer({});
        return true;
    };
    const int avant = child->Doc().Sch->ListT.Count();
    // Selecting the tool runs its dialog at once; a true result means the dialog was accepted and
    // a text is now in hand.
    ASSERT_TRUE(child->BtnSB(901, true, mTexteNew));
    // The move puts the text in hand under the cursor, where the presses below happen.
    Bouger({200, 200});
    // Three right presses turn the text by -135 degrees.
    for (int i = 0; i < 3; ++i)
        Presser({200, 200}, Qt::RightButton);
    // Two left presses place two copies: the tool keeps the text after each placement, so the
    // count rises by two and the mode stays mTexteNew.
    Presser({200, 200});
    Presser({260, 200});
    ASSERT_EQ(child->Doc().Sch->ListT.Count(), avant + 2);
    const TTexte* t = child->Doc().Sch->ListT.Texte(avant);
    EXPECT_EQ(t->Text[0], QStringLiteral("Bonjour"));
    EXPECT_EQ(t->Pos, Modele({200, 200}));
    // Three turns of -45 degrees give -135, kept as 360 - 135 = 225.
    EXPECT_EQ(t->Police.Angle, 225);
    EXPECT_EQ(t->Folio(), Folio());
    // The label of the undo entry names the last action.
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Nouveau texte"));
    EXPECT_EQ(child->Mode, mTexteNew);
}

// With the wheel button set to pan, a pan in the middle of placing a text
// hands the same text back: the dialog is not asked again and the next left
// press places it.
TEST_F(OutilsObjets, PanWithTheMiddleButtonKeepsTheTextInHand)
{
    // Makes the middle button pan instead of its other use.
    OptionCAO.Souris.MoletteDep = true;
    int dialogues = 0;
    Outil<TOutilTexte>(mTexteNew).Dialogue = [&dialogues](TModeleDlgTexte& m) {
        ++dialogues;
        m.Preparer();
        m.Texte = QStringLiteral("Bonjour");
        m.Appliquer({});
        return true;
    };
    const int avant = child->Doc().Sch->ListT.Count();
    ASSERT_TRUE(child->BtnSB(901, true, mTexteNew));
    Bouger({200, 200});
    // Horizontal scroll position before the pan, to prove the view moved.
    const int h = child->PositionH;
    QTest::mousePress(Surface(), Qt::MiddleButton, {}, {200, 200});
    // While the middle button is held, the window is in the main mode, not the text tool.
    EXPECT_EQ(child->Mode, mMain);
    // A move of 50 pixels to the left with the middle button held drags the view.
    QMouseEvent glisse(QEvent::MouseMove, QPointF(150, 200), Surface()->mapToGlobal(QPointF(150, 200)), Qt::NoButton,
                       Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(Surface(), &glisse);
    QTest::mouseRelease(Surface(), Qt::MiddleButton, {}, {150, 200});
    EXPECT_NE(child->PositionH, h) << "the middle button did not pan";
    // After the release, the text tool comes back with its text, and the dialog count stays at
    // one.
    EXPECT_EQ(child->Mode, mTexteNew);
    EXPECT_EQ(dialogues, 1);
    Bouger({210, 210});
    Presser({210, 210});
    ASSERT_EQ(child->Doc().Sch->ListT.Count(), avant + 1);
    EXPECT_EQ(child->Doc().Sch->ListT.Texte(avant)->Text[0], QStringLiteral("Bonjour"));
}

TEST_F(OutilsObjets, TitleBlockTextStaysOutOfTheTextList)
{
    dansCartouche = true;
    RepondreTexte(QStringLiteral("Cartouche"));
    const auto [textes, cartouche] = Textes();
    ASSERT_TRUE(child->BtnSB(901, true, mTexteNew));
    Presser({150, 150});
    // The title block text does not enter the schema's text list.
    EXPECT_EQ(Textes().first, textes);
    ASSERT_EQ(Textes().second, cartouche + 1);
    const auto* t = child->Doc().Sch->FolioActif()->LCartoucheTex.Item<TTexte>(cartouche);
    // The check reads index 1 of Text for a title block text.
    EXPECT_EQ(t->Text[1], QStringLiteral("Cartouche"));
}

TEST_F(OutilsObjets, EachTextDialogSaysWhereItsTextsGo)
{
    dansCartouche = true;
    RepondreTexte(QStringLiteral("Ici"));
    const auto [textes, cartouche] = Textes();
    ASSERT_TRUE(child->BtnSB(901, true, mTexteNew));
    Presser({150, 150});
    // Ends the tool, so the next selection opens the dialog again and reads dansCartouche afresh.
    child->TerminerMode(true);
    dansCartouche = false;
    ASSERT_TRUE(child->BtnSB(901, true, mTexteNew));
    Presser({150, 150});
    // One text has gone to each place: the first run into the title block, the second into the
    // text list.
    EXPECT_EQ(Textes(), std::pair(textes + 1, cartouche + 1));
}

TEST_F(OutilsObjets, CancelledDialogEndsTheTool)
{
    // A dialog that answers false stands for Cancel.
    Outil<TOutilTexte>(mTexteNew).Dialogue = [](TModeleDlgTexte&) { return false; };
    // Selection fails and the window is left with no mode.
    EXPECT_FALSE(child->BtnSB(901, true, mTexteNew));
    EXPECT_EQ(child->Mode, mNul);
}

TEST_F(OutilsObjets, ZoneNoteAndImagePlacedThenEndedByARightPress)
{
    auto& zone = Outil<TOutilZoneTexte>(mZoneTexteNew);
    zone.Dialogue = [](TModeleDlgZoneTexte& m) {
        m.Preparer();
        m.Lignes = {QStringLiteral("un"), QStringLiteral("deux")};
        m.Appliquer({});
        return true;
    };
    const int zones = child->Doc().Sch->ListZt.Count();
    // The zone dialog runs on selection; the press below places its zone at the snapped cursor.
    ASSERT_TRUE(child->BtnSB(910, true, mZoneTexteNew));
    Bouger({120, 220});
    Presser({120, 220});
    ASSERT_EQ(child->Doc().Sch->ListZt.Count(), zones + 1);
    EXPECT_EQ(child->Doc().Sch->ListZt.Zone(zones)->Line.size(), 2);
    EXPECT_EQ(child->Doc().Sch->ListZt.Zone(zones)->Pos, Modele({120, 220}));
    // For these tools, a right press ends the tool altogether, leaving no mode.
    Presser({120, 220}, Qt::RightButton);
    EXPECT_EQ(child->Mode, mNul);

    auto& note = Outil<TOutilNote>(mZoneNoteNew);
    note.Dialogue = [](TModeleDlgNote& m) {
        m.Preparer();
        m.Lignes = {QStringLiteral("à revoir")};
        m.Couleur = 0x123456;
        m.Appliquer({});
        return true;
    };
    const int notes = child->Doc().Sch->ListZn.Count();
    ASSERT_TRUE(child->BtnSB(912, true, mZoneNoteNew));
    // No move first: the press position alone places the note.
    Presser({300, 300});
    ASSERT_EQ(child->Doc().Sch->ListZn.Count(), notes + 1);
    EXPECT_EQ(child->Doc().Sch->ListZn.Note(notes)->Police.Color, 0x123456);
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Nouvelle note"));

    const QString png = dir.Chemin(QStringLiteral("bleu.png"));
    ASSERT_NO_FATAL_FAILURE(EcrireImage(png, Qt::blue));
    auto& img = Outil<TOutilImage>(mLogoNew);
    // Captures png by reference; the file is loaded into the dialog model and Verifier must accept
    // it before Appliquer.
    img.Dialogue = [&](TModeleDlgImage& m) {
        m.Preparer();
        m.Fichier = png;
        m.ChargerFichier(png);
        EXPECT_TRUE(m.Verifier({}));
        m.Appliquer({});
        return true;
    };
    const int images = child->Doc().Sch->ListLo.Count();
    ASSERT_TRUE(child->BtnSB(909, true, mLogoNew));
    Presser({200, 100});
    ASSERT_EQ(child->Doc().Sch->ListLo.Count(), images + 1);
    const auto* lo = child->Doc().Sch->ListLo.Logo(images);
    EXPECT_EQ(lo->Pos, Modele({200, 100}));
    // The logo knows that its picture file could be read.
    EXPECT_TRUE(lo->FichierValide);
    Presser({200, 100}, Qt::RightButton);
    EXPECT_EQ(child->Mode, mNul);
}

TEST_F(OutilsObjets, DrawingsSpannedByTwoPressesWithTheCurrentStyle)
{
    // Every field of the current line style is set, so the whole style can be compared on the new
    // drawing.
    child->Courant_Trait = {clRed, 50, pSolid, psDot, bsCross, clBlue};
    const int avant = child->Doc().Sch->ListDst.Count();
    ASSERT_TRUE(child->BtnSB(903, true, mNewDst_rect));
    // First press fixes A1, the move shows the rectangle, the second press fixes A2 and adds it.
    Presser({100, 100});
    Bouger({180, 160});
    Presser({180, 160});
    // A second press on the first point adds nothing.
    Presser({250, 250});
    Presser({250, 250});
    // Only the first rectangle was added; the pair of presses on one point did not make a second.
    ASSERT_EQ(child->Doc().Sch->ListDst.Count(), avant + 1);
    const TDessinDsT* d = child->Doc().Sch->ListDst.Dessin(avant);
    EXPECT_EQ(d->Tipe, dst_rect);
    EXPECT_EQ(d->A1, Modele({100, 100}));
    EXPECT_EQ(d->A2, Modele({180, 160}));
    EXPECT_EQ(d->Style, child->Courant_Trait);
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Nouveau rectangle"));

    // A right press drops the drawing in progress but keeps the tool.
    Presser({100, 300});
    Presser({140, 300}, Qt::RightButton);
    EXPECT_EQ(child->Mode, mNewDst_rect);
    EXPECT_EQ(child->Doc().Sch->ListDst.Count(), avant + 1);

    // Switching straight from the rectangle tool to the circle tool, without ending the first.
    ASSERT_TRUE(child->BtnSB(911, true, mNewDst_cerc));
    Presser({300, 200});
    Bouger({400, 200});
    Presser({400, 200});
    ASSERT_EQ(child->Doc().Sch->ListDst.Count(), avant + 2);
    const TDessinDsT* c = child->Doc().Sch->ListDst.Dessin(avant + 1);
    // The circle's box is not the two points themselves; BoiteCercle derives it from them, tested
    // below.
    const auto [a1, a2] = BoiteCercle(Modele({300, 200}), Modele({400, 200}));
    EXPECT_EQ(c->Tipe, dst_cerc);
    EXPECT_EQ(c->A1, a1);
    EXPECT_EQ(c->A2, a2);
}

// BoiteCercle(P1, cursor) gives the square box of a circle. In a horizontal or vertical sector,
// the side is the distance along that axis, and P1 sits at the middle of the near side. For
// example, for a cursor at (11000,10000) the side is 1000, x runs from 10000 to 11000, and y is
// centred on P1: 9500 to 10500.
TEST(BoiteCercle, SquareOnTheCursorSide)
{
    const TPoint p{10000, 10000};
    struct Cas {
        TPoint curseur;
        TPoint a1;
        TPoint a2;
    };
    const Cas cas[] = {
        {{11000, 10000}, {10000, 9500}, {11000, 10500}},  // right: P1 mid left side
        {{9000, 10000}, {9000, 9500}, {10000, 10500}},    // left
        {{10000, 11000}, {9500, 10000}, {10500, 11000}},  // down
        {{10000, 9000}, {9500, 9000}, {10500, 10000}},    // up
        {{11000, 11000}, {10000, 10000}, {11000, 11000}}, // 45 degrees: P1 a corner
        {{9000, 9000}, {10000, 10000}, {9000, 9000}},     // 135 degrees, upwards
        {{11000, 10300}, {10000, 9500}, {11000, 10500}},  // 17 degrees: still the right sector
        {{10000, 10000}, {10000, 10000}, {10000, 10000}}, // back on P1
    };
    // The cursor is streamed into each failure, to tell which case broke.
    for (const Cas& c : cas) {
        const auto [a1, a2] = BoiteCercle(p, c.curseur);
        EXPECT_EQ(a1, c.a1) << c.curseur.X << "," << c.curseur.Y;
        EXPECT_EQ(a2, c.a2) << c.curseur.X << "," << c.curseur.Y;
    }
}

TEST_F(OutilsObjets, CurrentArrowIsAlways2mmAndTextsLandByKind)
{
    auto& outil = Outil<TOutilDessinAvecTexte>(mNewDat_I);
    outil.Dialogue = [](TModeleDlgTexteDessin& m) {
        // The dialog is given an empty string; the text of the result comes from the arrow kind:
        // "I" here, "F" for the block below.
        m.Preparer(QString(), 1);
        m.Appliquer({});
        return true;
    };
    const int avant = child->Doc().Sch->ListDat.Count();
    ASSERT_TRUE(child->BtnSB(907, true, mNewDat_I));
    Presser({100, 100});
    // After the first press, an arrow is in progress.
    EXPECT_TRUE(OutilEnCours(*child));
    // The cursor goes 300 pixels right and 30 down, yet the arrow stays horizontal and 200 model
    // units long (2 mm), whatever the distance.
    Bouger({400, 130});
    Presser({400, 130});
    ASSERT_EQ(child->Doc().Sch->ListDat.Count(), avant + 1);
    const TDessinDaT* i = child->Doc().Sch->ListDat.Dessin(avant);
    EXPECT_EQ(i->Tipe, dat_flI);
    EXPECT_EQ(std::abs(i->A2.X - i->A1.X) + std::abs(i->A2.Y - i->A1.Y), 200);
    EXPECT_EQ(i->A1.Y, i->A2.Y);
    EXPECT_EQ(i->Text, QStringLiteral("I"));
    // The text of a current arrow sits on its end point.
    EXPECT_EQ(i->PosT, i->A2);

    // A functional block's text 1 mm inside its top-left corner.
    ASSERT_TRUE(child->BtnSB(905, true, mNewDat_fct));
    Outil<TOutilDessinAvecTexte>(mNewDat_fct).Dialogue = outil.Dialogue;
    // Spanned from bottom right to top left, so the expected text position takes the smaller
    // coordinates of the two corners.
    Presser({300, 300});
    Bouger({200, 200});
    Presser({200, 200});
    const TDessinDaT* f = child->Doc().Sch->ListDat.Dessin(avant + 1);
    EXPECT_EQ(f->Tipe, dat_fct);
    EXPECT_EQ(f->PosT, (TPoint{std::min(f->A1.X, f->A2.X) + 100, std::min(f->A1.Y, f->A2.Y)}));
    EXPECT_EQ(f->Text, QStringLiteral("F"));

    // A vertical voltage arrow's text 1 mm to its right.
    ASSERT_TRUE(child->BtnSB(906, true, mNewDat_V));
    Presser({400, 100});
    Bouger({400, 300});
    Presser({400, 300});
    const TDessinDaT* v = child->Doc().Sch->ListDat.Dessin(avant + 2);
    // 100 units to the right of the arrow and at the middle of its height.
    EXPECT_EQ(v->PosT, (TPoint{v->A1.X + 100, (v->A1.Y + v->A2.Y) / 2}));

    // Cancel in the dialog adds nothing, the tool stays.
    outil.Dialogue = [](TModeleDlgTexteDessin&) { return false; };
    ASSERT_TRUE(child->BtnSB(907, true, mNewDat_I));
    Presser({100, 300});
    Presser({150, 300});
    EXPECT_EQ(child->Doc().Sch->ListDat.Count(), avant + 3);
    // Nothing is left in progress after the Cancel, and no arrow was added.
    EXPECT_FALSE(OutilEnCours(*child));
}

// The arrow tools' hover cursor says whether a press there would start the
// arrow on a wire: the press snaps to the snap step, so the hover must too.
TEST_F(OutilsObjets, ArrowCursorOverAWireOnlyWhereThePressLandsOnIt)
{
    // The wire starts at a snapped point and runs 40 snap steps to the right.
    const TPoint a = child->EcranVersModele({300, 500}, gaAccro);
    const TPoint b{a.X + 40 * child->Accro, a.Y};
    child->Doc().Sch->ListF.Add(new TFilBus(a, b, TTipeBusFil::fil, Folio()));
    // Redraws the window so the new wire is part of what the tools see.
    child->Rafraichir(false);
    ASSERT_TRUE(child->BtnSB(906, true, mNewDat_V));
    const TPoint milieu = child->ModeleVersEcran({a.X + 20 * child->Accro, a.Y});
    int surFil = 0;
    int horsFil = 0;
    // Scans 25 pixels around the middle of the wire, across snap boundaries.
    for (int dy = -12; dy <= 12; ++dy) {
        SCOPED_TRACE(dy);
        const QPoint p(milieu.X, milieu.Y + dy);
        Bouger(p);
        // A press at p would land on the wire when its snapped Y equals the wire's Y.
        const bool presseSurFil = child->EcranVersModele({p.x(), p.y()}, gaAccro).Y == a.Y;
        // The hover cursor must agree with the press: the "OK" cursor where the press lands on the
        // wire, -2 as the recorded cursor elsewhere.
        EXPECT_EQ(hote.dernierCurseur, presseSurFil ? IndexCurseur(QStringLiteral("OK")) : -2);
        ++(presseSurFil ? surFil : horsFil);
    }
    // Both cases must occur, or the loop proved nothing.
    EXPECT_GT(surFil, 0);
    EXPECT_GT(horsFil, 0);
}

TEST_F(OutilsObjets, CurveOfFourPressesIsThreeChainedCurves)
{
    child->Courant_Trait.Width = 40;
    const int avant = child->Doc().Sch->ListDcb.Count();
    ASSERT_TRUE(child->BtnSB(913, true, mNewDCourbe));
    // Four presses; each press after the first closes one curve and starts the next at the same
    // point.
    const QPoint points[] = {{100, 100}, {200, 150}, {300, 100}, {400, 150}};
    for (QPoint p : points) {
        Bouger(p);
        Presser(p);
    }
    // The right press ends the chain: three curves, each from one press to the next, all with the
    // current width.
    Presser({400, 150}, Qt::RightButton);
    ASSERT_EQ(child->Doc().Sch->ListDcb.Count(), avant + 3);
    for (int i = 0; i < 3; ++i) {
        const TDessinCourbe* c = child->Doc().Sch->ListDcb.Courbe(avant + i);
        EXPECT_EQ(c->A1, Modele(points[i]));
        EXPECT_EQ(c->A2, Modele(points[i + 1]));
        EXPECT_EQ(c->Width, 40);
    }
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Nouvelle courbe de Bezier"));
    // Nothing is left in progress after the right press.
    EXPECT_FALSE(OutilEnCours(*child));
}

TEST_F(OutilsObjets, OriginMovesToThePress)
{
    // The origin tool moves the origin of the sheets to the snapped press point.
    ASSERT_TRUE(child->BtnSB(1102, true, mChangerOrigine));
    Presser({220, 180});
    EXPECT_EQ(child->Doc().Sch->Dive.Origine, Modele({220, 180}));
}

TEST_F(OutilsObjets, LineStyleButtonSetsTheStyleOfNewDrawings)
{
    // Stands in for the modal run: sets the width field, accepts, and hands back the dialog's
    // result as the modal call would.
    ExecuterDialogue = [](QDialog& d) {
        auto& s = dynamic_cast<TDlg108MV&>(d);
        s.SN1->SetValeurR(1.5);
        s.accept();
        return s.result();
    };
    child->Btn_Style();
    // 1.5 typed into the field is stored as 150 (0.8 gives 80 further down), so the width is kept
    // in hundredths of the value typed.
    EXPECT_EQ(child->Courant_Trait.Width, 150);
}

TEST_F(OutilsObjets, ModifyEntryPointsChangeOnOkOnly)
{
    auto* z = new TZoneTexte(Folio());
    z->Line = {QStringLiteral("avant")};
    child->Doc().Sch->ListZt.Add(z);
    // The text is changed in the memo but the dialog is rejected: the zone must keep its lines,
    // and the call returns false.
    ExecuterDialogue = [](QDialog& d) {
        dynamic_cast<TDlg131&>(d).Memo->setPlainText(QStringLiteral("après"));
        d.reject();
        return d.result();
    };
    EXPECT_FALSE(ModifierZoneTexte(*child, *z));
    EXPECT_EQ(z->Line, QStringList{QStringLiteral("avant")});
    // Same edit, accepted this time: the lines change, and the undo entry is named for the zone.
    ExecuterDialogue = [](QDialog& d) {
        dynamic_cast<TDlg131&>(d).Memo->setPlainText(QStringLiteral("après"));
        d.accept();
        return d.result();
    };
    EXPECT_TRUE(ModifierZoneTexte(*child, *z));
    EXPECT_EQ(z->Line, QStringList{QStringLiteral("après")});
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Modifier une zone de texte"));
    // Undo gives the old lines back.
    child->MenuEditionAnnuler(true);
    // Looks through the whole list instead of reading z, so the check holds whether undo puts z
    // back or another object in its place.
    bool trouve = false;
    for (int i = 0; i < child->Doc().Sch->ListZt.Count(); ++i)
        trouve = trouve || child->Doc().Sch->ListZt.Zone(i)->Line == QStringList{QStringLiteral("avant")};
    EXPECT_TRUE(trouve);

    // A voltage arrow with a text, to check that the dialog opens with that text.
    auto* dat = new TDessinDaT(Folio(), dat_flV, {1000, 1000}, {3000, 1000}, {});
    dat->Text = QStringLiteral("V1");
    child->Doc().Sch->ListDat.Add(dat);
    ExecuterDialogue = [](QDialog& d) {
        auto& t = dynamic_cast<TDlg106&>(d);
        EXPECT_EQ(t.Edit1->text(), QStringLiteral("V1"));
        t.Edit1->setText(QStringLiteral("V2"));
        t.accept();
        return t.result();
    };
    EXPECT_TRUE(ModifierTexteDessin(*child, *dat));
    EXPECT_EQ(dat->Text, QStringLiteral("V2"));
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Nom de la tension: "));

    auto* t = new TTexte(Folio(), {1000, 1000}, QStringLiteral("T"), QString(), TA_LEFT, PoliceDefaut);
    child->Doc().Sch->ListT.Add(t);
    ExecuterDialogue = [](QDialog& d) {
        auto& dt = dynamic_cast<TDlg105&>(d);
        // Edit1 is an editable combo box, so its edit text is set, not a current item.
        dt.Edit1->setEditText(QStringLiteral("T2"));
        dt.accept();
        return dt.result();
    };
    EXPECT_TRUE(ModifierTexte(*child, *t, false));
    EXPECT_EQ(t->Text[0], QStringLiteral("T2"));
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Police"));
}

} // namespace

namespace {

TEST_F(OutilsObjets, InformationToolDescribesTheObjectUnderTheMouse)
{
    ASSERT_TRUE(child->BtnSB(1100, true, mRenseigner));
    // A spot of the surface where nothing lies.
    QPoint vide;
    // Hovers over a grid of 30 pixels until the information message is empty, which is a spot
    // where nothing lies.
    bool trouve = false;
    for (int y = 30; y < 500 && !trouve; y += 30)
        for (int x = 30; x < 700 && !trouve; x += 30) {
            Bouger({x, y});
            if (hote.message.isEmpty()) {
                vide = {x, y};
                trouve = true;
            }
        }
    ASSERT_TRUE(trouve);
    const TPoint m = Modele(vide);
    child->Doc().Sch->ListDst.Add(new TDessinDsT(Folio(), dst_lign, {m.X - 1000, m.Y}, {m.X + 1000, m.Y}, {}));
    Bouger(vide);
    EXPECT_TRUE(hote.message.startsWith(QStringLiteral("Dessin Dst: "))) << hote.message.toStdString();
    // A text at the same point: with both under the mouse, the message must name the text.
    child->Doc().Sch->ListT.Add(new TTexte(Folio(), m, QStringLiteral("Info"), QString(), TA_LEFT, PoliceDefaut));
    // Texts come before drawings without text.
    Bouger({vide.x() + 2, vide.y() + 2});
    EXPECT_TRUE(hote.message.startsWith(QStringLiteral("Texte: "))) << hote.message.toStdString();
    // Leaving the tool clears the message it left.
    child->BtnSB(-1, false, mNul);
    EXPECT_TRUE(hote.message.isEmpty());
}

} // namespace

namespace {

TEST_F(OutilsObjets, CurveStyleReachesTheAdjacentCurvesWhenAsked)
{
    // a and b meet at (2000,1000); loin touches neither.
    auto* a = new TDessinCourbe(Folio(), {1000, 1000}, {2000, 1000});
    auto* b = new TDessinCourbe(Folio(), {2000, 1000}, {3000, 1000});
    auto* loin = new TDessinCourbe(Folio(), {8000, 8000}, {9000, 8000});
    for (TDessinCourbe* c : {a, b, loin}) {
        c->InitExtremite();
        c->Width = 20;
        child->Doc().Sch->ListDcb.Add(c);
    }
    ExecuterDialogue = [](QDialog& d) {
        auto& s = dynamic_cast<TDlg108MV&>(d);
        // The choice to reach adjacent curves is shown for a curve.
        EXPECT_TRUE(s.CBox->isVisibleTo(&s));
        s.SN1->SetValeurR(0.8);
        // Ticked, so the new width goes to b too; loin keeps 20, since it does not touch a.
        s.CBox->setChecked(true);
        s.accept();
        return s.result();
    };
    EXPECT_TRUE(ModifierStyleCourbe(*child, *a));
    EXPECT_EQ(a->Width, 80);
    EXPECT_EQ(b->Width, 80);
    EXPECT_EQ(loin->Width, 20);
    EXPECT_EQ(hote.annuler, QStringLiteral("Annuler: Modifier un dessin: Courbe de Bezier"));
}

TEST_F(OutilsObjets, ImagePlacedIntoTheTitleBlockWhenAsked)
{
    const QString png = dir.Chemin(QStringLiteral("vert.png"));
    ASSERT_NO_FATAL_FAILURE(EcrireImage(png, Qt::green));
    Outil<TOutilImage>(mLogoNew).Dialogue = [&](TModeleDlgImage& m) {
        m.Preparer();
        m.Fichier = png;
        m.Cartouche = true;
        m.Appliquer({});
        return true;
    };
    const int images = child->Doc().Sch->ListLo.Count();
    const int cartouche = child->Doc().Sch->FolioActif()->LCartoucheLog.Count();
    ASSERT_TRUE(child->BtnSB(909, true, mLogoNew));
    Presser({150, 150});
    // The image goes into the sheet's title block images, not the schema's image list.
    EXPECT_EQ(child->Doc().Sch->ListLo.Count(), images);
    EXPECT_EQ(child->Doc().Sch->FolioActif()->LCartoucheLog.Count(), cartouche + 1);
}

} // namespace

namespace {

// An image moved into the title block by its dialog, then undone: it is an
// image of the sheet again, and the title block is as it was.
TEST_F(OutilsObjets, ImageMovedIntoTheTitleBlockComesBackOnUndo)
{
    const QString png = dir.Chemin(QStringLiteral("bleu.png"));
    ASSERT_NO_FATAL_FAILURE(EcrireImage(png, Qt::blue));
    TSchema& sch = *child->Doc().Sch;
    auto* lo = new TLogoQV(400, 200, png, Folio());
    sch.ListLo.Add(lo);
    const int images = sch.ListLo.Count();
    const int cartouche = sch.FolioActif()->LCartoucheLog.Count();
    ExecuterDialogue = [](QDialog& d) {
        auto& di = dynamic_cast<TDlg129&>(d);
        // A real click near the left edge, halfway down, rather than setChecked, so whatever the
        // dialog does on that click runs as it would for a user.
        QTest::mouseClick(di.CBCartouche, Qt::LeftButton, {}, QPoint(4, di.CBCartouche->height() / 2));
        EXPECT_TRUE(di.CBCartouche->isChecked());
        di.accept();
        return di.result();
    };
    ASSERT_TRUE(ModifierImage(*child, *lo, false));
    // Accepting moves the image out of the image list into the title block.
    EXPECT_EQ(sch.ListLo.Count(), images - 1);
    EXPECT_EQ(sch.FolioActif()->LCartoucheLog.Count(), cartouche + 1);

    child->MenuEditionAnnuler(true);
    // The schema is read again through Doc() after undo instead of through sch, so the check does
    // not rely on sch still being the document's schema.
    TSchema& apres = *child->Doc().Sch;
    EXPECT_EQ(apres.ListLo.Count(), images);
    EXPECT_EQ(apres.FolioActif()->LCartoucheLog.Count(), cartouche);
}

} // namespace

namespace {

// The same for a text moved into the title block by its dialog.
TEST_F(OutilsObjets, TextMovedIntoTheTitleBlockComesBackOnUndo)
{
    TSchema& sch = *child->Doc().Sch;
    auto* t = new TTexte(Folio(), {1000, 1000}, QStringLiteral("T"), QString(), TA_LEFT, PoliceDefaut);
    sch.ListT.Add(t);
    const int textes = sch.ListT.Count();
    const int cartouche = sch.FolioActif()->LCartoucheTex.Count();
    ExecuterDialogue = [](QDialog& d) {
        auto& dt = dynamic_cast<TDlg105&>(d);
        QTest::mouseClick(dt.CBCartouche, Qt::LeftButton, {}, QPoint(4, dt.CBCartouche->height() / 2));
        EXPECT_TRUE(dt.CBCartouche->isChecked());
        dt.accept();
        return dt.result();
    };
    // The text leaves the text list for the title block; undo below must reverse both counts.
    ASSERT_TRUE(ModifierTexte(*child, *t, false));
    EXPECT_EQ(sch.ListT.Count(), textes - 1);
    EXPECT_EQ(sch.FolioActif()->LCartoucheTex.Count(), cartouche + 1);

    child->MenuEditionAnnuler(true);
    EXPECT_EQ(child->Doc().Sch->ListT.Count(), textes);
    EXPECT_EQ(child->Doc().Sch->FolioActif()->LCartoucheTex.Count(), cartouche);
}

} // namespace

namespace {

// The same for a drawing moved into the title block by the line style dialog.
TEST_F(OutilsObjets, DrawingMovedIntoTheTitleBlockComesBackOnUndo)
{
    TSchema& sch = *child->Doc().Sch;
    auto* dst = new TDessinDsT(Folio(), dst_rect, {1000, 1000}, {3000, 2000}, {});
    sch.ListDst.Add(dst);
    const int dessins = sch.ListDst.Count();
    const int cartouche = sch.FolioActif()->LCartoucheDst.Count();
    ExecuterDialogue = [](QDialog& d) {
        auto& ds = dynamic_cast<TDlg108MV&>(d);
        // The title block choice is enabled for a rectangle.
        EXPECT_TRUE(ds.CBCartouche->isEnabled());
        QTest::mouseClick(ds.CBCartouche, Qt::LeftButton, {}, QPoint(4, ds.CBCartouche->height() / 2));
        EXPECT_TRUE(ds.CBCartouche->isChecked());
        ds.accept();
        return ds.result();
    };
    ASSERT_TRUE(ModifierStyleDessin(*child, *dst, false));
    EXPECT_EQ(sch.ListDst.Count(), dessins - 1);
    EXPECT_EQ(sch.FolioActif()->LCartoucheDst.Count(), cartouche + 1);

    child->MenuEditionAnnuler(true);
    EXPECT_EQ(child->Doc().Sch->ListDst.Count(), dessins);
    EXPECT_EQ(child->Doc().Sch->FolioActif()->LCartoucheDst.Count(), cartouche);
}

} // namespace
