/*
 * Tests for TRecherche, which takes a schema and a document view and reports which object of the
 * active sheet lies under a model point or a screen point. RechercheModele makes sheet 1 active,
 * sets a snap step of 400 and gives helpers that append wires and symbols to the schema's lists.
 * RechercheEcran adds zoom 2 and a scroll, and measures text with the screen renderer so that
 * pixel boxes can be predicted. Most checks build a fresh TRecherche after every change to the
 * lists or the view. The expectations cover tolerances, which of several candidates wins, the part
 * reported (end, body, corner, inside) and the exclusion of hidden objects and objects on other
 * sheets.
 */
#include "gui/docwindow/recherche.h"

#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/objects/contour.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonenote.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/broche.h"
#include "core/platform/canvas.h"
#include "core/render/geometrierendu.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/vuedocument.h"

#include <gtest/gtest.h>

namespace {

// A document with its active sheet 1 and a snap step of 400 (tolerance 200
// for wires and pins).
class RechercheModele : public ::testing::Test {
protected:
    // The schema that every helper fills; each test starts from a new fixture, so its lists start
    // from what TSchema's constructor leaves.
    TSchema sch;
    // The view whose snap step, zoom and scroll feed both the tolerances and the model-to-screen
    // conversion used by the searches.
    TVueDocument vue;

    void SetUp() override
    {
        // The global OptionCAO is initialised again before each test, so a test starts from that
        // state even though some tests flip OptionCAO.Sym.DetectS.
        InitOption(OptionCAO);
        sch.Dive.FActif = 1;
        vue.Accro = 400;
    }
    // Each call builds a new search over sch and vue as they stand, so a query sees objects added
    // and settings changed just before it.
    TRecherche R() const { return TRecherche(sch, vue); }

    // Appends to ListF in call order; FirstWireInListOrderWinsBetweenTwo depends on that order.
    TFilBus* Fil(TPoint a, TPoint b, int folio = 1, TTipeBusFil t = TTipeBusFil::fil)
    {
        auto* f = new TFilBus(a, b, t, folio);
        sch.ListF.Add(f);
        return f;
    }
    // A symbol with a body stroke from `corps` 1000 units right, and pins
    // pointing left whose connection points are given.
    TSymbole* Symbole(TPoint corps, std::initializer_list<TPoint> broches, int folio = 1,
                      TGenreBroche genre = TGenreBroche::simpl)
    {
        auto* s = new TSymbole;
        // This stroke is the symbol's drawing and also part of its box, which
        // ChercherDessinSymbole and ChercherCadreSymbole use.
        s->AjouterContour(TContour(corps, {corps.X + 1000, corps.Y}));
        // Every position of each pin is set to the same point p, and its length is 300.
        for (TPoint p : broches)
            s->LBr.Add(new TBroche(QStringLiteral("1"), p, p, p, genre, TSens::gauche, QString(), 300,
                                   TTypeBrocheF::entree, TTypeBrocheE::eNone, TTypeBrocheT::tNone,
                                   TTypeBrocheP::prNone));
        // The sheet is set after the pins are added, and the symbol then goes to the end of ListS,
        // so its IndexSymbole is its place among all symbols of every sheet.
        s->SetFolio(folio);
        sch.ListS.Add(s);
        return s;
    }
};

// One probe for a wire search: the point, whether a wire is expected, and the part expected in the
// position argument.
struct CasFil {
    TPoint p;
    bool trouve;
    TPositionSD position;
};

// The wire runs from (0,0) to (2000,0). (150,100) lies 180 from A1, within 200, so the end is
// reported even though the point is also over the body. (2000,190) is 190 from A2. (1000,200) and
// (1000,201) show that the tolerance includes 200. (2300,0) is 300 past the end.
TEST_F(RechercheModele, WireEndBeatsInsideAndToleranceIsHalfTheSnapStep)
{
    Fil({0, 0}, {2000, 0});
    const CasFil cas[] = {
        {{0, 0}, true, pBout1},      {{150, 100}, true, pBout1}, // near A1 and on the body: the end
        {{2000, 190}, true, pBout2}, {{1000, 0}, true, pEntre},   {{1000, 200}, true, pEntre},
        {{1000, 201}, false, pNul},  {{2300, 0}, false, pNul},
    };
    for (const CasFil& c : cas) {
        // Reset before each probe so that the value left by the previous case cannot satisfy this
        // case's check.
        TPositionSD pos = pNul;
        TFilBus* f = R().ChercherFilAuPoint(c.p, pos);
        EXPECT_EQ(f != nullptr, c.trouve) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(pos, c.position) << c.p.X << "," << c.p.Y;
    }
}

// The wire on sheet 2 and the bus on sheet 1 share the same place, so this separates a sheet
// filter from a type filter: only ChercherBus sees the bus.
TEST_F(RechercheModele, WiresAndBusesAreSeparateAndOtherSheetsAreIgnored)
{
    Fil({0, 0}, {2000, 0}, 2);
    TFilBus* bus = Fil({0, 0}, {2000, 0}, 1, TTipeBusFil::bus);
    TPositionSD pos = pNul;
    EXPECT_EQ(R().ChercherFilAuPoint({1000, 0}, pos), nullptr);
    EXPECT_EQ(R().ChercherBus({1000, 0}, pos), bus);
    EXPECT_EQ(pos, pEntre);
    TFilBus* fil = Fil({0, 0}, {2000, 0});
    // Once a wire exists on sheet 1 as well, the wire search finds it, even though the bus at the
    // same place comes earlier in ListF.
    EXPECT_EQ(R().ChercherFilAuPoint({1000, 0}, pos), fil);
}

TEST_F(RechercheModele, FirstWireInListOrderWinsBetweenTwo)
{
    TFilBus* premier = Fil({0, 200}, {2000, 200});
    Fil({0, 0}, {2000, 0});
    TPositionSD pos = pNul;
    // 100 from both: the first of the list, not the nearer.
    EXPECT_EQ(R().ChercherFilAuPoint({1000, 100}, pos), premier);
    // Here the point is 180 from the first wire and 20 from the second, and the first is still
    // returned: the search stops at the first wire within tolerance and does not look for the
    // nearest.
    EXPECT_EQ(R().ChercherFilAuPoint({1000, 20}, pos), premier);
}

TEST_F(RechercheModele, DegenerateWireIsNeverHit)
{
    // A zero-length wire is missed even when the click is exactly on it.
    Fil({400, 400}, {400, 400});
    TPositionSD pos = pNul;
    EXPECT_EQ(R().ChercherFilAuPoint({400, 400}, pos), nullptr);
}

// Only exact wire ends on the active sheet count. At (800,0) the first wire's A2 and the second's
// A1 give 2. The sheet-2 wire and the bus starting there add nothing. (400,0) lies mid-wire and
// (801,0) is one unit off, so both give 0.
TEST_F(RechercheModele, WireEndsCountedExactly)
{
    Fil({0, 0}, {800, 0});
    Fil({800, 0}, {800, 800});
    Fil({800, 0}, {1600, 0}, 2);
    Fil({800, 0}, {1600, 0}, 1, TTipeBusFil::bus);
    EXPECT_EQ(R().NombreBoutsFil({800, 0}), 2);
    EXPECT_EQ(R().NombreBoutsFil({0, 0}), 1);
    EXPECT_EQ(R().NombreBoutsFil({400, 0}), 0);
    EXPECT_EQ(R().NombreBoutsFil({801, 0}), 0);
}

// A power pin is found only while its symbol shows power pins; with one symbol and one pin both
// indexes are 0.
TEST_F(RechercheModele, HiddenPowerPinIsNotFound)
{
    TSymbole* alim = Symbole({0, 2000}, {{0, 0}}, 1, TGenreBroche::alim);
    alim->Divers.AfficherBrocheAlim = false;
    EXPECT_FALSE(R().ChercherBroche({0, 0}, false));
    alim->Divers.AfficherBrocheAlim = true;
    const TBrocheTrouvee b = R().ChercherBroche({0, 0}, false);
    ASSERT_TRUE(b);
    EXPECT_EQ(b.Symbole, alim);
    EXPECT_EQ(b.IndexSymbole, 0);
    EXPECT_EQ(b.IndexBroche, 0);
}

// The sheet-2 symbol takes index 0 in ListS, so the found symbol reports 1. (150,400) is 150 from
// the second pin. (0,1300) is 500 from the nearest pin, beyond 200.
TEST_F(RechercheModele, PinIndexesAndTolerance)
{
    Symbole({0, 5000}, {{0, 0}}, 2);
    TSymbole* s = Symbole({0, 2000}, {{0, 0}, {0, 400}, {0, 800}});
    const TBrocheTrouvee b = R().ChercherBroche({150, 400}, false);
    ASSERT_TRUE(b);
    EXPECT_EQ(b.Symbole, s);
    EXPECT_EQ(b.IndexSymbole, 1);
    EXPECT_EQ(b.IndexBroche, 1);
    EXPECT_FALSE(R().ChercherBroche({0, 1300}, false));
}

// The three strokes give the box (0,0)-(1000,1000). DetectS true turns the box search off, and
// false turns it on.
TEST_F(RechercheModele, SymbolBoxOnlyWithDetectionOff)
{
    TSymbole* s = Symbole({0, 0}, {});
    s->AjouterContour(TContour({0, 0}, {0, 1000}));
    s->AjouterContour(TContour({0, 1000}, {1000, 1000}));
    // Inside the box, 500 from every stroke.
    OptionCAO.Sym.DetectS = true;
    EXPECT_FALSE(R().ChercherSymbole({500, 500}, {}, false));
    EXPECT_EQ(R().ChercherCadreSymbole({500, 500}), nullptr);
    OptionCAO.Sym.DetectS = false;
    EXPECT_EQ(R().ChercherSymbole({500, 500}, {}, false).Symbole, s);
    // (1000,1000) is the far corner of the box.
    EXPECT_EQ(R().ChercherCadreSymbole({1000, 1000}), s) << "edges included";
    OptionCAO.Sym.DetectS = true;
    // Within 1 mm of a stroke.
    EXPECT_EQ(R().ChercherDessinSymbole({500, 99}), s);
    // The limit lies between 99 and 101 units from the stroke at y = 0.
    EXPECT_EQ(R().ChercherDessinSymbole({500, 101}), nullptr);
}

TEST_F(RechercheModele, CombinedSearchOrderBoxThenPinThenGraphics)
{
    // A pin inside the box: with the box search on, the box wins and no pin is told.
    TSymbole* s = Symbole({0, 0}, {{400, 0}});
    // The pin at (400,0) lies inside the box (0,0)-(1000,1000). With the box search on, the symbol
    // is returned with IndexBroche -1. With it off, the pin search gives IndexBroche 0.
    s->AjouterContour(TContour({0, 0}, {0, 1000}));
    OptionCAO.Sym.DetectS = false;
    TSymboleTrouve t = R().ChercherSymbole({400, 0}, {}, false);
    EXPECT_EQ(t.Symbole, s);
    EXPECT_EQ(t.IndexBroche, -1);
    OptionCAO.Sym.DetectS = true;
    t = R().ChercherSymbole({400, 0}, {}, false);
    EXPECT_EQ(t.Symbole, s);
    EXPECT_EQ(t.IndexBroche, 0);
    // On the pin's line (300 long, going right from its end as it points left).
    t = R().ChercherSymbole({400, 2000}, {}, false);
    EXPECT_FALSE(t);
}

TEST_F(RechercheModele, JunctionsAndLabelsWithinOneMillimetre)
{
    // Junction and label on sheet 1, 800 apart, so each probe can be near one only.
    auto* j = new TJonction(TPoint{800, 800});
    j->SetFolio(1);
    sch.ListJ.Add(j);
    auto* l = new TLabele(TPoint{1600, 800}, QStringLiteral("A"), la_sim, 400);
    l->SetFolio(1);
    sch.ListLa.Add(l);
    // (870,870) is about 99 from the junction and is found. (900,800) is exactly 100 and is not.
    EXPECT_EQ(R().ChercherJonction({870, 870}), j);
    EXPECT_EQ(R().ChercherJonction({900, 800}), nullptr) << "strictly below 1 mm";
    // The label is found 50 from its point and missed at 100.
    EXPECT_EQ(R().ChercherLabel({1650, 800}), l);
    EXPECT_EQ(R().ChercherLabel({1700, 800}), nullptr);
    // Moved to sheet 0, the junction is missed even at its exact point.
    j->SetFolio(0);
    EXPECT_EQ(R().ChercherJonction({800, 800}), nullptr);
}

// One search object answers a click's several questions, over several
// lists, from the active sheet's objects alone: each answer is the one a
// fresh search gives, pins with their symbol's index in the document's list.
TEST_F(RechercheModele, OneSearchObjectAnswersEveryListOfTheActiveSheet)
{
    // On sheet 2 first, at the very places of sheet 1's objects.
    Symbole({0, 0}, {{0, 0}}, 2);
    // Each sheet-2 object sits exactly where a sheet-1 object will be, so a search that ignored
    // the sheet would return the wrong one.
    Fil({0, 2000}, {2000, 2000}, 2);
    auto* autreJonction = new TJonction(TPoint{4000, 0});
    autreJonction->SetFolio(2);
    sch.ListJ.Add(autreJonction);
    TSymbole* a = Symbole({0, 0}, {{0, 0}});
    // The sheet-3 symbol shares b's body, and it takes index 2, so b's index is 3.
    Symbole({0, 4000}, {{0, 4000}}, 3);
    TSymbole* b = Symbole({0, 4000}, {{0, 4000}, {0, 4400}});
    TFilBus* fil = Fil({0, 2000}, {2000, 2000});
    auto* j = new TJonction(TPoint{4000, 0});
    j->SetFolio(1);
    sch.ListJ.Add(j);
    auto* l = new TLabele(TPoint{6000, 0}, QStringLiteral("A"), la_sim, 400);
    l->SetFolio(1);
    sch.ListLa.Add(l);

    // One search object is kept across both rounds, and the second round must give the same
    // answers as the first, so earlier queries do not change later ones.
    const TRecherche r = R();
    for (int tour = 0; tour < 2; ++tour) {
        SCOPED_TRACE(tour);
        const TBrocheTrouvee pa = r.ChercherBroche({0, 0}, false);
        EXPECT_EQ(pa.Symbole, a);
        EXPECT_EQ(pa.IndexSymbole, 1);
        const TBrocheTrouvee pb = r.ChercherBroche({0, 4400}, false);
        EXPECT_EQ(pb.Symbole, b);
        EXPECT_EQ(pb.IndexSymbole, 3);
        EXPECT_EQ(pb.IndexBroche, 1);
        // The point lies on b's body stroke; the sheet-3 symbol's identical stroke is skipped.
        EXPECT_EQ(r.ChercherDessinSymbole({500, 4000}), b);
        TPositionSD pos = pNul;
        EXPECT_EQ(r.ChercherFilAuPoint({1000, 2000}, pos), fil);
        EXPECT_EQ(r.ChercherBus({1000, 2000}, pos), nullptr);
        EXPECT_EQ(r.ChercherJonction({4000, 0}), j);
        EXPECT_EQ(r.ChercherLabel({6000, 0}), l);
        // The junction's place holds no label, so the label search does not return the junction.
        EXPECT_EQ(r.ChercherLabel({4000, 0}), nullptr);
    }
    // Another sheet made active: a new search object looks there.
    sch.Dive.FActif = 2;
    // With sheet 2 active, a fresh search finds the sheet-2 symbol at index 0, the sheet-2
    // junction, and nothing at b's second pin.
    EXPECT_EQ(R().ChercherBroche({0, 0}, false).IndexSymbole, 0);
    EXPECT_EQ(R().ChercherJonction({4000, 0}), autreJonction);
    EXPECT_EQ(R().ChercherBroche({0, 4400}, false).Symbole, nullptr);
}

TEST_F(RechercheModele, BusEntryEndsThenLegs)
{
    // Ajuster runs before the entry is searched, and the test reads A2 back afterwards instead of
    // assuming (2000,0).
    auto* e = new TEntreBus(TPoint{0, 0}, TPoint{2000, 0}, QStringLiteral("D0"), 4);
    e->SetFolio(1);
    e->Ajuster();
    sch.ListE.Add(e);
    TPositionSD pos = pNul;
    // (50,0) is 50 from A1, so the end is reported.
    EXPECT_EQ(R().ChercherEntreeBus({50, 0}, pos), e);
    EXPECT_EQ(pos, pBout1);
    EXPECT_EQ(R().ChercherEntreeBus(e->A2, pos), e);
    EXPECT_EQ(pos, pBout2);
    // (800,50) is near the entry's line but away from both ends, so the body is reported.
    EXPECT_EQ(R().ChercherEntreeBus({800, 50}, pos), e);
    EXPECT_EQ(pos, pEntre);
    // pos still holds pEntre from the previous call here, so this check shows that a miss writes
    // pNul.
    EXPECT_EQ(R().ChercherEntreeBus({800, 500}, pos), nullptr);
    EXPECT_EQ(pos, pNul);
}

TEST_F(RechercheModele, NoteBoxFromItsPosition)
{
    // The note's box starts at its position: (1000,1000) and (1480,1800) are inside, and one unit
    // past x 1480 or above y 1000 is outside.
    auto* n = new TZoneNote(1);
    n->Pos = {1000, 1000};
    sch.ListZn.Add(n);
    EXPECT_EQ(R().ChercherNote({1000, 1000}), n);
    EXPECT_EQ(R().ChercherNote({1480, 1800}), n);
    EXPECT_EQ(R().ChercherNote({1481, 1800}), nullptr);
    EXPECT_EQ(R().ChercherNote({1000, 999}), nullptr);
}

// Texts on screen, at zoom 2 with the page scrolled by (30, 40).
class RechercheEcran : public RechercheModele {
protected:
    void SetUp() override
    {
        RechercheModele::SetUp();
        // CalculerPas follows the zoom change, before any model-to-screen conversion is made with
        // the new zoom.
        vue.Zoom = 2;
        vue.CalculerPas();
        vue.PositionH = 30;
        vue.PositionV = 40;
    }
    TTexte* Texte(TPoint p, const QString& t, int angle, int align, int folio = 1)
    {
        // A copy of the default font with height 500 and the case's angle; the text goes on the
        // given sheet.
        TPolice police = PoliceDefaut;
        police.Haut = 500;
        police.Angle = angle;
        auto* x = new TTexte(folio, p, t, QString(), align, police);
        sch.ListT.Add(x);
        return x;
    }
    // The text's width and height in pixels, as the screen draws it.
    TPoint Mesure(const QString& t, const TPolice& police)
    {
        // A throwaway canvas and screen renderer measure the text, so expected boxes use the same
        // pixel sizes the screen draws with.
        Canvas c;
        TRenduEcran r(c, vue, 1, &sch);
        return r.MesurerTexte(t, police);
    }
};

struct CasBoite {
    int angle;
    int align;
    // The box's top-left corner from the anchor, in widths (w) and heights (h) of the text.
    double gx, gy;
};

// The box for each angle and alignment is computed from the measured size and the anchor's screen
// point, then compared with RectangleTexte and probed at its corners.
TEST_F(RechercheEcran, TextBoxByAngleAndAlignment)
{
    const CasBoite cas[] = {
        {0, TA_LEFT, 0, 0},     {0, TA_CENTER, -0.5, 0}, {0, TA_RIGHT, -1, 0},
        {90, TA_LEFT, 0, -1},   {90, TA_CENTER, 0, -0.5}, {90, TA_RIGHT, 0, 0},
    };
    for (const CasBoite& c : cas) {
        // Emptied on each case so that only the current text can be found.
        while (sch.ListT.Count() > 0)
            sch.ListT.FreeDeleteLast();
        TTexte* t = Texte({2000, 2000}, QStringLiteral("RESISTANCE"), c.angle, c.align);
        const TPoint e = Mesure(t->Text[0], t->Police);
        // A text wider than tall makes a swapped width and height show up as a failure at 90
        // degrees.
        ASSERT_GT(e.X, e.Y);
        const TPoint s = vue.ModeleVersEcran(t->Pos);
        const int w = c.angle == 0 ? e.X : e.Y, h = c.angle == 0 ? e.Y : e.X;
        // Example: at 90 degrees with TA_LEFT, gy is -1, so the top is s.Y - e.X, and the box is
        // e.Y wide and e.X tall, reaching up from the anchor.
        const int gauche = s.X + int(c.gx * e.X), haut = s.Y + int(c.gy * e.X);
        TPoint a, b;
        TRecherche(sch, vue).RectangleTexte(*t, a, b);
        EXPECT_EQ(a, (TPoint{gauche, haut})) << c.angle << "/" << c.align;
        EXPECT_EQ(b, (TPoint{gauche + w, haut + h})) << c.angle << "/" << c.align;
        EXPECT_EQ(R().ChercherTexte({gauche + 1, haut + 1}), t);
        EXPECT_EQ(R().ChercherTexte(b), t) << "edges included";
        EXPECT_EQ(R().ChercherTexte({gauche - 1, haut}), nullptr);
        // One pixel left of the top edge or below the bottom-right corner is outside.
        EXPECT_EQ(R().ChercherTexte({b.X, b.Y + 1}), nullptr);
    }
}

TEST_F(RechercheEcran, TextAt45DegreesIsFoundByItsRotatedOutline)
{
    TTexte* t = Texte({2000, 2000}, QStringLiteral("RESISTANCE"), 45, TA_LEFT);
    const TPoint e = Mesure(t->Text[0], t->Police);
    // The four corners of the rotated outline in screen coordinates; their mean is its middle.
    const auto coins = CalculerCadreTexte(45, TA_LEFT, e.X, e.Y, vue.ModeleVersEcran(t->Pos));
    int xmin = coins[0].X, xmax = xmin, ymin = coins[0].Y, ymax = ymin, cx = 0, cy = 0;
    for (const TPoint& c : coins) {
        xmin = std::min(xmin, c.X);
        xmax = std::max(xmax, c.X);
        ymin = std::min(ymin, c.Y);
        ymax = std::max(ymax, c.Y);
        cx += c.X;
        cy += c.Y;
    }
    // The middle of the outline is found.
    EXPECT_EQ(R().ChercherTexte({cx / 4, cy / 4}), t);
    // The corners of the axis-aligned box around it lie outside the outline.
    int dehors = 0;
    for (const TPoint p : {TPoint{xmin + 1, ymin + 1}, TPoint{xmax - 1, ymin + 1}, TPoint{xmin + 1, ymax - 1},
                           TPoint{xmax - 1, ymax - 1}})
        dehors += R().ChercherTexte(p) == nullptr;
    // A 45-degree outline leaves triangles at the corners of its enclosing box, so at least two of
    // the four inset corners must miss.
    EXPECT_GE(dehors, 2);
    // Inside the horizontal box the text would have at 0 degrees, far along it: not found.
    const TPoint s = vue.ModeleVersEcran(t->Pos);
    // Near the far end of where a 0-degree box would lie, the text is missed, which shows the
    // angle is used.
    EXPECT_EQ(R().ChercherTexte({s.X + e.X - 2, s.Y + 2}), nullptr);
}

TEST_F(RechercheEcran, TitleBlockTextOnlyByItsBoxAndOtherSheetsIgnored)
{
    // This text is on sheet 0, so it is missed at its own anchor.
    TTexte* ailleurs = Texte({2000, 2000}, QStringLiteral("X"), 0, TA_LEFT, 0);
    const TPoint s = vue.ModeleVersEcran(ailleurs->Pos);
    EXPECT_EQ(R().ChercherTexte({s.X + 1, s.Y + 1}), nullptr);
    // Sheets are added until Folio(1) exists to hold the title block's lists.
    while (sch.ListFo.Count() < 2)
        sch.ListFo.Add(new TFolio);
    TPolice police = PoliceDefaut;
    police.Haut = 500;
    police.Angle = 45;
    auto* cartouche = new TTexte(1, {4000, 4000}, QStringLiteral("TITRE DU PLAN"), QString(), TA_LEFT, police);
    sch.ListFo.Folio(1)->LCartoucheTex.Add(cartouche);
    TPoint a, b;
    R().RectangleTexte(*cartouche, a, b);
    // The title block text at 45 degrees is found inside the axis-aligned RectangleTexte box,
    // unlike the sheet's texts.
    EXPECT_EQ(R().ChercherTexteCartouche({a.X + 1, a.Y + 1}), cartouche) << "the box, not the outline";
    EXPECT_EQ(R().ChercherTexteCartouche({a.X - 1, a.Y}), nullptr);
}

// A text holding an automatic field shows the field's value, not the text
// it stored when the field was chosen: it is found over what it shows, on
// the sheet and in the title block.
TEST_F(RechercheEcran, FieldTextFoundOverTheValueItShows)
{
    while (sch.ListFo.Count() < 2)
        sch.ListFo.Add(new TFolio);
    // A long file name makes the shown value of field 12 wider than the stored "a.qv5", as the
    // assertion below requires.
    sch.FileName = QStringLiteral("/tmp/un document au nom bien plus long.qv5");
    TTexte* t = Texte({2000, 2000}, QStringLiteral("a.qv5"), 0, TA_LEFT);
    t->IndexChamp = 12;
    auto* c = new TTexte(1, {2000, 6000}, QStringLiteral("a.qv5"), QStringLiteral("Fichier"), TA_LEFT, t->Police);
    c->IndexChamp = 12;
    sch.ListFo.Folio(1)->LCartoucheTex.Add(c);
    const QString montre = sch.TexteChampDyn(*t, 12, 1);
    const TPoint e = Mesure(montre, t->Police);
    // With more than 4 pixels between the two widths, probes 2 pixels inside and outside the shown
    // value's end can only pass if the shown value is measured.
    ASSERT_GT(e.X, Mesure(t->Text[0], t->Police).X + 4);
    for (const TTexte* x : {static_cast<const TTexte*>(t), static_cast<const TTexte*>(c)}) {
        SCOPED_TRACE(x == t ? "sheet" : "title block");
        const TPoint s = vue.ModeleVersEcran(x->Pos);
        TPoint a, b;
        R().RectangleTexte(*x, a, b);
        EXPECT_EQ(b, (TPoint{s.X + e.X, s.Y + e.Y}));
        const auto chercher = [&](TPoint p) { return x == t ? R().ChercherTexte(p) : R().ChercherTexteCartouche(p); };
        EXPECT_EQ(chercher({s.X + e.X - 2, s.Y + e.Y / 2}), x) << "the end of the value shown";
        EXPECT_EQ(chercher({s.X + e.X + 2, s.Y + e.Y / 2}), nullptr);
    }
}

TEST_F(RechercheEcran, TextZoneBoxAndSymbolFieldsInOrder)
{
    auto* z = new TZoneTexte(1);
    z->Pos = {1000, 1000};
    z->Police.Haut = 400;
    z->Line = {QStringLiteral("ligne un"), QStringLiteral("deux")};
    sch.ListZt.Add(z);
    const TPoint e = Mesure(QStringLiteral("ligne un"), z->Police);
    const TPoint s = vue.ModeleVersEcran(z->Pos);
    // The zone's box is as wide as its longest line and two lines tall, with its bottom-right
    // corner included; one pixel to the right is outside.
    EXPECT_EQ(R().ChercherZoneTexte({s.X + e.X, s.Y + 2 * e.Y}), z);
    EXPECT_EQ(R().ChercherZoneTexte({s.X + e.X + 1, s.Y}), nullptr);

    TSymbole* sym = Symbole({0, 6000}, {});
    // Fields 2 and 5 get the same text, place, font and centring, so a click hits both once both
    // are visible.
    for (int k : {2, 5}) {
        sym->Champ[k].Text = QStringLiteral("R12");
        sym->Champ[k].Pos = {4000, 4000};
        sym->Champ[k].Police = PoliceDefaut;
        sym->Champ[k].Police.Modifier([](TPolice& p) { p.Haut = 400; });
        sym->Champ[k].AlignH = TA_CENTER;
    }
    // All eight fields are hidden first, so only the fields made visible below can answer.
    for (int k = 1; k <= 8; ++k)
        sym->Champ[k].Visible = false;
    const TPoint p = vue.ModeleVersEcran({4000, 4000});
    int index = 0;
    EXPECT_EQ(R().ChercherChampSymbole({p.X, p.Y + 1}, index), nullptr) << "hidden fields";
    // A miss writes -1 into the index.
    EXPECT_EQ(index, -1);
    sym->Champ[5].Visible = true;
    EXPECT_EQ(R().ChercherChampSymbole({p.X, p.Y + 1}, index), sym);
    EXPECT_EQ(index, 5);
    sym->Champ[2].Visible = true;
    EXPECT_EQ(R().ChercherChampSymbole({p.X, p.Y + 1}, index), sym);
    // With both fields under the click, the lower index, 2, is returned.
    EXPECT_EQ(index, 2) << "the first field in order";
    const TPoint ec = Mesure(QStringLiteral("R12"), sym->Champ[2].Police);
    // With TA_CENTER, half the width left of the anchor, minus one pixel, is outside.
    EXPECT_EQ(R().ChercherChampSymbole({p.X - ec.X / 2 - 1, p.Y + 1}, index), nullptr) << "centred on its anchor";
}

struct CasNomBroche {
    TSens sens;
    int angle;
    // The box's top-left corner from the anchor, in text widths.
    double gx, gy;
};

TEST_F(RechercheEcran, PinNameBoxFollowsThePinDirection)
{
    // The box's position follows the pin's direction. For droite at 0 degrees it ends at the
    // anchor (gx -1). For haut at 0 it is centred (gx -0.5). For bas at 90 it extends upward by
    // the text width (gy -1).
    const CasNomBroche cas[] = {
        {TSens::gauche, 0, 0, 0},   {TSens::droite, 0, -1, 0},  {TSens::haut, 0, -0.5, 0},
        {TSens::haut, 90, 0, 0},    {TSens::bas, 90, 0, -1},    {TSens::gauche, 90, 0, -0.5},
    };
    for (const CasNomBroche& c : cas) {
        // Emptied per case so that only this case's pin name can be found.
        while (sch.ListS.Count() > 0)
            sch.ListS.FreeDeleteLast();
        TSymbole* s = Symbole({0, 9000}, {{3000, 3000}});
        TBroche* b = s->LBr.Item<TBroche>(0);
        b->SetSens(c.sens);
        b->SetNom(QStringLiteral("HORLOGE"));
        b->SetPosNom({2000, 2000});
        b->SetPoliceNom(PoliceDefaut);
        b->Modifier([&](TDonneesBroche& d) { d.PoliceNom.Haut = 400; });
        b->Modifier([&](TDonneesBroche& d) { d.PoliceNom.Angle = c.angle; });
        const TPoint e = Mesure(b->Nom(), b->PoliceNom());
        const TPoint p = vue.ModeleVersEcran(b->PosNom());
        const TPoint a{p.X + int(c.gx * e.X), p.Y + int(c.gy * e.X)};
        // At 90 degrees the box is e.Y wide and e.X tall, so its far corner swaps the measured
        // sizes.
        const TPoint z = c.angle == 0 ? TPoint{a.X + e.X, a.Y + e.Y} : TPoint{a.X + e.Y, a.Y + e.X};
        const std::string nom = std::to_string(int(c.sens)) + "/" + std::to_string(c.angle);
        EXPECT_TRUE(R().ChercherNomBroche(a)) << nom;
        EXPECT_TRUE(R().ChercherNomBroche(z)) << nom;
        EXPECT_FALSE(R().ChercherNomBroche({a.X - 1, a.Y})) << nom;
        EXPECT_FALSE(R().ChercherNomBroche({z.X, z.Y + 1})) << nom;
        // With pin names hidden for the symbol, its box is no longer found.
        s->Divers.AfficherNomBroche = false;
        EXPECT_FALSE(R().ChercherNomBroche(a)) << nom << ": names hidden";
    }
}

TEST_F(RechercheEcran, CombinedSearchTextsOnlyWhenAskedFieldBeforePinNumber)
{
    TSymbole* s = Symbole({0, 9000}, {{3000, 3000}});
    TBroche* b = s->LBr.Item<TBroche>(0);
    b->SetNum(QStringLiteral("12"));
    b->SetPosNum({2000, 2000});
    b->SetPoliceNum(PoliceDefaut);
    b->Modifier([&](TDonneesBroche& d) { d.PoliceNum.Haut = 400; });
    // Fields are hidden so that the pin number alone is under the click at first.
    for (int k = 1; k <= 8; ++k)
        s->Champ[k].Visible = false;
    const TPoint p = vue.ModeleVersEcran(b->PosNum());
    const TPoint clic{p.X + 1, p.Y + 1};
    const TPoint loin{0, 0};
    // The model point is far from the symbol, so only the screen point can hit it, and texts are
    // searched only when the last argument is true.
    EXPECT_FALSE(R().ChercherSymbole(loin, clic, false));
    TSymboleTrouve t = R().ChercherSymbole(loin, clic, true);
    EXPECT_EQ(t.Symbole, s);
    EXPECT_EQ(t.IndexChamp, -1);
    EXPECT_EQ(t.IndexBroche, 0) << "a pin number stands for its pin";
    s->Champ[3].Visible = true;
    s->Champ[3].Text = QStringLiteral("1k");
    // Field 3 is placed with the pin number's position and font, so both lie under the click.
    s->Champ[3].Pos = b->PosNum();
    s->Champ[3].Police = b->PoliceNum();
    t = R().ChercherSymbole(loin, clic, true);
    // Field 3 is reported before the pin number.
    EXPECT_EQ(t.IndexChamp, 3);
    s->Divers.AfficherNumeroBroche = false;
    s->Champ[3].Visible = false;
    // With pin numbers and the field both hidden, nothing is found.
    EXPECT_FALSE(R().ChercherSymbole(loin, clic, true));
}

// One named probe for drawings and curves: the model point, whether a hit is expected and the part
// expected.
struct CasDessin {
    const char* nom;
    TPoint p;
    bool trouve;
    TPositionSD position;
};

TEST_F(RechercheModele, DrawingsWithoutTextByKind)
{
    // A rectangle, a line, a circle in the box (4000, 0)-(6000, 2000), an arc.
    sch.ListDst.Add(new TDessinDsT(1, dst_rect, {0, 0}, {1000, 800}, TTraitStyle{}));
    // A line from (0,3000) to (2000,3000), whose end and body are probed below.
    sch.ListDst.Add(new TDessinDsT(1, dst_lign, {0, 3000}, {2000, 3000}, TTraitStyle{}));
    sch.ListDst.Add(new TDessinDsT(1, dst_cerc, {4000, 0}, {6000, 2000}, TTraitStyle{}));
    sch.ListDst.Add(new TDessinDsT(1, dst_arcExt, {8000, 0}, {9000, 1000}, TTraitStyle{}));
    // Rectangle corners report angle1 for A1 and angle3 for A2, and its left side reports cote1.
    // Its inside, and a point 10 off its side, are missed. On the line, 90 off the body hits and
    // 110 misses.
    const CasDessin cas[] = {
        {"corner A1", {0, 0}, true, angle1},
        {"corner A2", {1000, 800}, true, angle3},
        {"left side", {0, 400}, true, cote1},
        {"inside of a rectangle", {500, 400}, false, pNul},
        {"near the outline", {10, 400}, false, pNul},
        {"line end", {60, 3000}, true, pBout1},
        {"line body", {1000, 3090}, true, pEntre},
        {"off the line", {1000, 3110}, false, pNul},
        {"arc", {8000, 0}, false, pNul},
    };
    for (const CasDessin& c : cas) {
        TPositionSD pos = pNul;
        const TPoint ps = vue.ModeleVersEcran(c.p);
        EXPECT_EQ(R().ChercherDessinDsT(c.p, ps, pos) != nullptr, c.trouve) << c.nom;
        if (c.trouve) {
            EXPECT_EQ(pos, c.position) << c.nom;
        }
    }
    // The circle by the screen point: on its rim, not at its centre.
    vue.Zoom = 4;
    vue.CalculerPas();
    TPositionSD pos = pNul;
    const TPoint loin{-9000, -9000};
    EXPECT_NE(R().ChercherDessinDsT(loin, vue.ModeleVersEcran({5000, 0}), pos), nullptr);
    EXPECT_EQ(R().ChercherDessinDsT(loin, vue.ModeleVersEcran({5000, 1000}), pos), nullptr);
}

TEST_F(RechercheModele, TurnedCircleIsStillFoundOnItsRim)
{
    // Turning a circle about its centre swaps its corners: its first corner is
    // then the bottom-right one, and the rim must still answer the mouse.
    auto* cercle = new TDessinDsT(1, dst_cerc, {4000, 0}, {6000, 2000}, TTraitStyle{});
    sch.ListDst.Add(cercle);
    vue.Zoom = 4;
    vue.CalculerPas();
    const TPoint loin{-9000, -9000};
    // Corners are reset on each turn so that every angle starts from the same circle; the rim
    // points (5000,0) and (6000,1000) must still hit whatever order the turned corners take.
    for (int angle : {0, 90, 180, 270}) {
        cercle->A1 = {4000, 0};
        cercle->A2 = {6000, 2000};
        cercle->Tourner({5000, 1000}, angle);
        TPositionSD pos = pNul;
        EXPECT_EQ(R().ChercherDessinDsT(loin, vue.ModeleVersEcran({5000, 0}), pos), cercle) << angle;
        EXPECT_EQ(R().ChercherDessinDsT(loin, vue.ModeleVersEcran({6000, 1000}), pos), cercle) << angle;
        EXPECT_EQ(R().ChercherDessinDsT(loin, vue.ModeleVersEcran({5000, 1000}), pos), nullptr) << angle;
    }
}

TEST_F(RechercheModele, DrawingWithTextFoundByItsTextFirstAndDimensionsOnlyByIt)
{
    vue.Zoom = 2;
    vue.CalculerPas();
    auto* cote = new TDessinDaT(1, dat_flCs, {0, 0}, {4000, 0}, TTraitStyle{});
    cote->Text = QStringLiteral("40 mm");
    cote->Police = PoliceDefaut;
    cote->Police.Haut = 400;
    // The dimension's text is placed apart from its line, so a hit on it can only come from the
    // text.
    cote->PosT = {1000, 400};
    sch.ListDat.Add(cote);
    auto* fleche = new TDessinDaT(1, dat_flV, {0, 2000}, {4000, 2000}, TTraitStyle{});
    fleche->Police = cote->Police;
    fleche->Text = QStringLiteral("V");
    fleche->PosT = {6000, 6000};
    sch.ListDat.Add(fleche);
    TPositionSD pos = pNul;
    // A point on the dimension's line with an off-screen pixel finds nothing, so dimensions answer
    // only by their text.
    EXPECT_EQ(R().ChercherDessinDaT({2000, 0}, {-100, -100}, pos), nullptr) << "a dimension's line";
    const TPoint t = vue.ModeleVersEcran(cote->PosT);
    EXPECT_EQ(R().ChercherDessinDaT({}, {t.X + 2, t.Y + 2}, pos), cote);
    EXPECT_EQ(pos, ptext);
    // The arrow's text is at (6000,6000), so (2000,2050), 50 from its line, is found through the
    // line and reports pEntre.
    EXPECT_EQ(R().ChercherDessinDaT({2000, 2050}, {-100, -100}, pos), fleche);
    EXPECT_EQ(pos, pEntre);
}

TEST_F(RechercheModele, CurvePartsWithinAQuarterOfTheSnapStep)
{
    // A cubic curve from (0,0) to (4000,0) with control points (1000,2000) and (3000,2000); the
    // quarter snap step gives a tolerance of 100.
    auto* c = new TDessinCourbe(1, {0, 0}, {4000, 0});
    c->Pc1 = {1000, 2000};
    c->Pc2 = {3000, 2000};
    sch.ListDcb.Add(c);
    // At t = 0.5 the curve is at y = 0.375*2000 + 0.375*2000 = 1500, which is why (2000,1500) hits
    // the curve. (2000,1000) is 500 below it. (-150,0) is 150 from A1, beyond 100.
    const CasDessin cas[] = {
        {"end A1", {90, 0}, true, BzA1},   {"end A2", {4000, 50}, true, BzA2},
        {"control 1", {1000, 1950}, true, BzPc1}, {"control 2", {3000, 2000}, true, BzPc2},
        {"middle of the curve", {2000, 1500}, true, BzCbe}, {"beside it", {2000, 1000}, false, pNul},
        {"beyond the tolerance", {-150, 0}, false, pNul},
    };
    for (const CasDessin& k : cas) {
        TPositionSD pos = pNul;
        EXPECT_EQ(R().ChercherCourbe(k.p, pos) != nullptr, k.trouve) << k.nom;
        EXPECT_EQ(pos, k.position) << k.nom;
    }
}

TEST_F(RechercheEcran, ImageOutlineBeforeInside)
{
    auto* l = new TLogoQV(1);
    l->Pos = {1000, 1000};
    l->L = 2000;
    l->H = 1000;
    sch.ListLo.Add(l);
    // The image spans (1000,1000) to (3000,2000) in the model; a and b are its corners on screen.
    const TPoint a = vue.ModeleVersEcran(l->Pos), b = vue.ModeleVersEcran({3000, 2000});
    TPositionSD pos = pNul;
    EXPECT_EQ(R().ChercherImage(a, pos), l);
    EXPECT_EQ(pos, angle1);
    // The middle of the bottom edge hits the image as an edge part, not as the inside.
    EXPECT_EQ(R().ChercherImage({(a.X + b.X) / 2, b.Y}, pos), l);
    EXPECT_NE(pos, pDZone);
    EXPECT_EQ(R().ChercherImage({(a.X + b.X) / 2, (a.Y + b.Y) / 2}, pos), l);
    EXPECT_EQ(pos, pDZone);
    // pos held pDZone before this call, so the miss is shown to write pNul.
    EXPECT_EQ(R().ChercherImage({b.X + 100, b.Y + 100}, pos), nullptr);
    EXPECT_EQ(pos, pNul);
}

TEST_F(RechercheEcran, TitleBlockDrawingsAndImagesOfTheActiveSheetOnly)
{
    while (sch.ListFo.Count() < 2)
        sch.ListFo.Add(new TFolio);
    auto* rect = new TDessinDsT(1, dst_rect, {0, 0}, {1000, 1000}, TTraitStyle{});
    // Title block objects are stored in the sheet's LCartouche lists, not in the schema's lists
    // that the sheet searches walk.
    sch.ListFo.Folio(1)->LCartoucheDst.Add(rect);
    auto* logo = new TLogoQV(1);
    logo->Pos = {2000, 2000};
    logo->L = 1000;
    logo->H = 1000;
    sch.ListFo.Folio(1)->LCartoucheLog.Add(logo);
    TPositionSD pos = pNul;
    // (1000,0) is the rectangle's top-right corner and reports angle4.
    EXPECT_EQ(R().ChercherDessinDsTCartouche({1000, 0}, {}, pos), rect);
    EXPECT_EQ(pos, angle4);
    EXPECT_EQ(R().ChercherDessinDsT({1000, 0}, {}, pos), nullptr) << "not a drawing of the sheet";
    const TPoint milieu = vue.ModeleVersEcran({2500, 2500});
    EXPECT_EQ(R().ChercherImageCartouche(milieu, pos), logo);
    EXPECT_EQ(pos, pDZone);
    EXPECT_EQ(R().ChercherImage(milieu, pos), nullptr);
    // With sheet 0 active, the objects of sheet 1's title block are no longer found.
    sch.Dive.FActif = 0;
    EXPECT_EQ(R().ChercherDessinDsTCartouche({1000, 0}, {}, pos), nullptr);
    EXPECT_EQ(R().ChercherImageCartouche(milieu, pos), nullptr);
}

TEST_F(RechercheEcran, SymbolPictureOnlyWhenPresentVisibleAndLoaded)
{
    TSymbole* s = Symbole({0, 9000}, {});
    s->Rares().ImageSVG.Pos = {2000, 2000};
    s->Rares().ImageSVG.L = 1000;
    s->Rares().ImageSVG.H = 1000;
    const TPoint milieu = vue.ModeleVersEcran({2500, 2500});
    const TPoint loin{-9000, -9000};
    // The picture answers only when it is present, has a loaded SvgPicture and is visible; each
    // condition is broken in turn at the same click.
    s->Rares().ImageSVG.Present = true;
    EXPECT_FALSE(R().ChercherSymbole(loin, milieu, false)) << "not loaded";
    s->Rares().ImageSVG.SVG = std::make_unique<SvgPicture>();
    EXPECT_EQ(R().ChercherSymbole(loin, milieu, false).Symbole, s);
    s->Rares().ImageSVG.Visible = false;
    EXPECT_FALSE(R().ChercherSymbole(loin, milieu, false));
}

} // namespace
