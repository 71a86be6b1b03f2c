#include "gui/docwindow/recherche.h"

#include "core/foundation/options.h"
#include "core/model/broche.h"
#include "core/model/contour.h"
#include "core/model/schema.h"
#include "core/model/zonenote.h"
#include "gui/docwindow/vuedocument.h"

#include <gtest/gtest.h>

namespace {

// A document with its active sheet 1 and a snap step of 400 (tolerance 200
// for wires and pins).
class RechercheModele : public ::testing::Test {
protected:
    TSchema sch;
    TVueDocument vue;

    void SetUp() override
    {
        InitOption(OptionCAO);
        sch.Dive.FActif = 1;
        vue.Accro = 400;
    }
    TRecherche R() const { return TRecherche(sch, vue); }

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
        s->LCo.Add(new TContour(corps, {corps.X + 1000, corps.Y}));
        for (TPoint p : broches)
            s->LBr.Add(new TBroche(QStringLiteral("1"), p, p, p, genre, TSens::gauche, QString(), 300,
                                   TTypeBrocheF::entree, TTypeBrocheE::eNone, TTypeBrocheT::tNone,
                                   TTypeBrocheP::prNone));
        s->SetFolio(folio);
        sch.ListS.Add(s);
        return s;
    }
};

struct CasFil {
    TPoint p;
    bool trouve;
    TPositionSD position;
};

TEST_F(RechercheModele, WireEndBeatsInsideAndToleranceIsHalfTheSnapStep)
{
    Fil({0, 0}, {2000, 0});
    const CasFil cas[] = {
        {{0, 0}, true, pBout1},      {{150, 100}, true, pBout1}, // near A1 and on the body: the end
        {{2000, 190}, true, pBout2}, {{1000, 0}, true, pEntre},   {{1000, 200}, true, pEntre},
        {{1000, 201}, false, pNul},  {{2300, 0}, false, pNul},
    };
    for (const CasFil& c : cas) {
        TPositionSD pos = pNul;
        TFilBus* f = R().ChercherFilAuPoint(c.p, pos);
        EXPECT_EQ(f != nullptr, c.trouve) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(pos, c.position) << c.p.X << "," << c.p.Y;
    }
}

TEST_F(RechercheModele, WiresAndBusesAreSeparateAndOtherSheetsAreIgnored)
{
    Fil({0, 0}, {2000, 0}, 2);
    TFilBus* bus = Fil({0, 0}, {2000, 0}, 1, TTipeBusFil::bus);
    TPositionSD pos = pNul;
    EXPECT_EQ(R().ChercherFilAuPoint({1000, 0}, pos), nullptr);
    EXPECT_EQ(R().ChercherBus({1000, 0}, pos), bus);
    EXPECT_EQ(pos, pEntre);
    TFilBus* fil = Fil({0, 0}, {2000, 0});
    EXPECT_EQ(R().ChercherFilAuPoint({1000, 0}, pos), fil);
}

TEST_F(RechercheModele, FirstWireInListOrderWinsBetweenTwo)
{
    TFilBus* premier = Fil({0, 200}, {2000, 200});
    Fil({0, 0}, {2000, 0});
    TPositionSD pos = pNul;
    // 100 from both: the first of the list, not the nearer.
    EXPECT_EQ(R().ChercherFilAuPoint({1000, 100}, pos), premier);
    EXPECT_EQ(R().ChercherFilAuPoint({1000, 20}, pos), premier);
}

TEST_F(RechercheModele, DegenerateWireIsNeverHit)
{
    Fil({400, 400}, {400, 400});
    TPositionSD pos = pNul;
    EXPECT_EQ(R().ChercherFilAuPoint({400, 400}, pos), nullptr);
}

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

TEST_F(RechercheModele, SymbolBoxOnlyWithDetectionOff)
{
    TSymbole* s = Symbole({0, 0}, {});
    s->LCo.Add(new TContour({0, 0}, {0, 1000}));
    s->LCo.Add(new TContour({0, 1000}, {1000, 1000}));
    // Inside the box, 500 from every stroke.
    OptionCAO.Sym.DetectS = true;
    EXPECT_FALSE(R().ChercherSymbole({500, 500}));
    EXPECT_EQ(R().ChercherCadreSymbole({500, 500}), nullptr);
    OptionCAO.Sym.DetectS = false;
    EXPECT_EQ(R().ChercherSymbole({500, 500}).Symbole, s);
    EXPECT_EQ(R().ChercherCadreSymbole({1000, 1000}), s) << "edges included";
    OptionCAO.Sym.DetectS = true;
    // Within 1 mm of a stroke.
    EXPECT_EQ(R().ChercherDessinSymbole({500, 99}), s);
    EXPECT_EQ(R().ChercherDessinSymbole({500, 101}), nullptr);
}

TEST_F(RechercheModele, CombinedSearchOrderBoxThenPinThenGraphics)
{
    // A pin inside the box: with the box search on, the box wins and no pin is told.
    TSymbole* s = Symbole({0, 0}, {{400, 0}});
    s->LCo.Add(new TContour({0, 0}, {0, 1000}));
    OptionCAO.Sym.DetectS = false;
    TSymboleTrouve t = R().ChercherSymbole({400, 0});
    EXPECT_EQ(t.Symbole, s);
    EXPECT_EQ(t.IndexBroche, -1);
    OptionCAO.Sym.DetectS = true;
    t = R().ChercherSymbole({400, 0});
    EXPECT_EQ(t.Symbole, s);
    EXPECT_EQ(t.IndexBroche, 0);
    // On the pin's line (300 long, going right from its end as it points left).
    t = R().ChercherSymbole({400, 2000});
    EXPECT_FALSE(t);
}

TEST_F(RechercheModele, JunctionsAndLabelsWithinOneMillimetre)
{
    auto* j = new TJonction(TPoint{800, 800});
    j->SetFolio(1);
    sch.ListJ.Add(j);
    auto* l = new TLabele(TPoint{1600, 800}, QStringLiteral("A"), la_sim, 400);
    l->SetFolio(1);
    sch.ListLa.Add(l);
    EXPECT_EQ(R().ChercherJonction({870, 870}), j);
    EXPECT_EQ(R().ChercherJonction({900, 800}), nullptr) << "strictly below 1 mm";
    EXPECT_EQ(R().ChercherLabel({1650, 800}), l);
    EXPECT_EQ(R().ChercherLabel({1700, 800}), nullptr);
    j->SetFolio(0);
    EXPECT_EQ(R().ChercherJonction({800, 800}), nullptr);
}

TEST_F(RechercheModele, BusEntryEndsThenLegs)
{
    auto* e = new TEntreBus(TPoint{0, 0}, TPoint{2000, 0}, QStringLiteral("D0"), 4);
    e->SetFolio(1);
    e->Ajuster();
    sch.ListE.Add(e);
    TPositionSD pos = pNul;
    EXPECT_EQ(R().ChercherEntreeBus({50, 0}, pos), e);
    EXPECT_EQ(pos, pBout1);
    EXPECT_EQ(R().ChercherEntreeBus(e->A2, pos), e);
    EXPECT_EQ(pos, pBout2);
    EXPECT_EQ(R().ChercherEntreeBus({800, 50}, pos), e);
    EXPECT_EQ(pos, pEntre);
    EXPECT_EQ(R().ChercherEntreeBus({800, 500}, pos), nullptr);
    EXPECT_EQ(pos, pNul);
}

TEST_F(RechercheModele, NoteBoxFromItsPosition)
{
    auto* n = new TZoneNote(1);
    n->Pos = {1000, 1000};
    sch.ListZn.Add(n);
    EXPECT_EQ(R().ChercherNote({1000, 1000}), n);
    EXPECT_EQ(R().ChercherNote({1480, 1800}), n);
    EXPECT_EQ(R().ChercherNote({1481, 1800}), nullptr);
    EXPECT_EQ(R().ChercherNote({1000, 999}), nullptr);
}

} // namespace
