#include "gui/docwindow/tools/constructionfil.h"

#include "core/foundation/options.h"
#include "core/model/connectivity/connexions.h"
#include "core/model/document/schema.h"
#include "core/model/objects/contour.h"
#include "core/model/symbols/broche.h"
#include "gui/docwindow/vuedocument.h"

#include <gtest/gtest.h>

namespace {

class ConstructionFil : public ::testing::Test {
protected:
    TSchema sch;
    TVueDocument vue;

    void SetUp() override
    {
        InitOption(OptionCAO);
        vue.Accro = 100;
    }
    TConstructionFil C() { return TConstructionFil(sch, vue); }

    TFilBus* Fil(TPoint a, TPoint b, int folio = 0)
    {
        auto* f = new TFilBus(a, b, TTipeBusFil::fil, folio);
        sch.ListF.Add(f);
        return f;
    }
    void Jonction(TPoint p)
    {
        sch.ListJ.Add(new TJonction(p));
    }
    TBroche* NouvelleBroche(TPoint p, TSens sens)
    {
        return new TBroche(QStringLiteral("1"), p, p, p, TGenreBroche::simpl, sens, QString(), 300,
                           TTypeBrocheF::entree, TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone);
    }
    // A body from x = 1000 to x = 2000 at y = 0 with two facing pins on its
    // sides: one at (1000, 0) pointing left, one at (2000, 0) pointing right.
    TSymbole* SymboleDeuxBroches()
    {
        auto* s = new TSymbole;
        s->AjouterContour(TContour({1000, -200}, {2000, -200}));
        s->LBr.Add(NouvelleBroche({1000, 0}, TSens::gauche));
        s->LBr.Add(NouvelleBroche({2000, 0}, TSens::droite));
        sch.ListS.Add(s);
        return s;
    }
    int NombreJonctions() const { return sch.ListJ.Count(); }
};

struct CasRegle {
    const char* nom;
    TPoint p;
    bool jonction;
    bool termine;
};

TEST_F(ConstructionFil, JunctionRuleTable)
{
    // A horizontal wire from (0, 0) to (1000, 0); two wires ending at
    // (0, 1000); a junction at (3000, 3000); a pin at (5000, 0).
    Fil({0, 0}, {1000, 0});
    Fil({0, 1000}, {0, 2000});
    Fil({-1000, 1000}, {0, 1000});
    Jonction({3000, 3000});
    auto* s = new TSymbole;
    s->LBr.Add(NouvelleBroche({5000, 0}, TSens::gauche));
    sch.ListS.Add(s);
    const CasRegle cas[] = {
        {"inside of a wire", {500, 0}, true, true},
        {"single wire end", {1000, 0}, false, true},
        {"two wire ends", {0, 1000}, true, true},
        {"junction on empty ground", {3000, 3000}, true, true},
        {"pin", {5000, 0}, false, true},
        {"empty ground", {7000, 7000}, false, false},
    };
    for (const CasRegle& c : cas) {
        const TEtatPointFil e = C().EtatPoint(c.p);
        EXPECT_EQ(e.JonctionRequise(), c.jonction) << c.nom;
        EXPECT_EQ(e.TermineLeFil(), c.termine) << c.nom;
    }
}

TEST_F(ConstructionFil, PinBeatsWireForTheJunctionRule)
{
    // A wire passing through a pin's connection point: no junction on a pin.
    Fil({4000, 0}, {6000, 0});
    auto* s = new TSymbole;
    s->LBr.Add(NouvelleBroche({5000, 0}, TSens::gauche));
    sch.ListS.Add(s);
    const TEtatPointFil e = C().EtatPoint({5000, 0});
    EXPECT_TRUE(e.Broche);
    EXPECT_TRUE(e.FilOuJonction);
    EXPECT_FALSE(e.JonctionRequise());
}

TEST_F(ConstructionFil, JunctionNotDoubled)
{
    Jonction({400, 400});
    EXPECT_EQ(C().PlacerJonctionSiAbsente({400, 400}), nullptr);
    EXPECT_EQ(NombreJonctions(), 1);
    TJonction* j = C().PlacerJonctionSiAbsente({800, 400});
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->Pos(), (TPoint{800, 400}));
    EXPECT_EQ(NombreJonctions(), 2);
}

TEST_F(ConstructionFil, JunctionToolRefusals)
{
    Jonction({400, 400});
    auto* s = new TSymbole;
    s->LBr.Add(NouvelleBroche({5000, 0}, TSens::gauche));
    sch.ListS.Add(s);
    EXPECT_EQ(C().RefusJonction({5000, 0}), QStringLiteral("Inutile de placer une jonction sur une broche."));
    EXPECT_EQ(C().RefusJonction({450, 400}), QStringLiteral("Il y a déja une jonction ici."));
    EXPECT_EQ(C().RefusJonction({500, 400}), QString()) << "1 mm away is free";
    EXPECT_EQ(C().RefusJonction({9000, 9000}), QString()) << "empty ground is accepted";
}

TEST_F(ConstructionFil, ZeroLengthLegIsNotCommitted)
{
    const TFilBus leg({400, 400}, {400, 400}, TTipeBusFil::fil, 0);
    EXPECT_TRUE(C().ValiderBranche(leg).Fils.empty());
    EXPECT_EQ(sch.ListF.Count(), 0);
}

TEST_F(ConstructionFil, LegIsCopiedIntoTheDocument)
{
    const TFilBus leg({0, 400}, {800, 400}, TTipeBusFil::fil, 0);
    const TBrancheValidee v = C().ValiderBranche(leg);
    ASSERT_EQ(v.Fils.size(), 1u);
    EXPECT_NE(v.Fils[0], &leg);
    EXPECT_FALSE(v.Coupee());
    ASSERT_EQ(sch.ListF.Count(), 1);
    EXPECT_EQ(sch.ListF.FilBus(0)->A1, (TPoint{0, 400}));
    EXPECT_EQ(sch.ListF.FilBus(0)->A2, (TPoint{800, 400}));
}

TEST_F(ConstructionFil, WireAcrossTwoFacingPinsIsStoredAsTheOuterPieces)
{
    TSymbole* s = SymboleDeuxBroches();
    const TFilBus leg({0, 0}, {3000, 0}, TTipeBusFil::fil, 0);
    const TBrancheValidee v = C().ValiderBranche(leg);
    ASSERT_TRUE(v.Coupee());
    EXPECT_EQ(v.SymbolesCoupes, std::vector<TSymbole*>{s});
    ASSERT_EQ(sch.ListF.Count(), 2);
    // Nothing runs through the body between the pins.
    bool gauche = false, droite = false;
    for (int i = 0; i < sch.ListF.Count(); ++i) {
        const TFilBus* f = sch.ListF.FilBus(i);
        const int xmin = std::min(f->A1.X, f->A2.X), xmax = std::max(f->A1.X, f->A2.X);
        gauche |= xmin == 0 && xmax == 1000;
        droite |= xmin == 2000 && xmax == 3000;
    }
    EXPECT_TRUE(gauche);
    EXPECT_TRUE(droite);
}

TEST_F(ConstructionFil, TPassAddsJunctionsEverywhereButObliqueAndCrossings)
{
    // A T untouched by the new wire, a plain crossing, an oblique wire
    // ending on a horizontal one, and a T that already has its junction.
    Fil({0, 0}, {2000, 0});
    Fil({1000, 0}, {1000, 1000});
    Fil({0, 3000}, {2000, 3000});
    Fil({1000, 2000}, {1000, 4000});
    Fil({0, 6000}, {2000, 6000});
    Fil({500, 5000}, {1000, 6000});
    Fil({0, 8000}, {2000, 8000});
    Fil({1000, 8000}, {1000, 9000});
    Jonction({1000, 8000});
    const std::vector<TJonction*> nouvelles = C().PasseT();
    ASSERT_EQ(nouvelles.size(), 1u);
    EXPECT_EQ(nouvelles[0]->Pos(), (TPoint{1000, 0}));
    EXPECT_EQ(NombreJonctions(), 2);
    // A second pass finds nothing more.
    EXPECT_TRUE(C().PasseT().empty());
}

TEST_F(ConstructionFil, OtherSheetsAreLeftAlone)
{
    sch.Dive.FActif = 1;
    Fil({0, 0}, {2000, 0}, 0);
    Fil({1000, 0}, {1000, 1000}, 0);
    EXPECT_TRUE(C().PasseT().empty());
    EXPECT_FALSE(C().EtatPoint({500, 0}).FilOuJonction);
    TJonction* j = C().PlacerJonctionSiAbsente({0, 0});
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->Folio(), 1);
}

} // namespace

namespace {

TEST_F(ConstructionFil, LabelRefusalsAndPlaceOnTheWire)
{
    // A plain crossing at (1000, 0), a crossing with its junction at
    // (1000, 2000), a label at (3000, 3000).
    Fil({0, 0}, {2000, 0});
    Fil({1000, -1000}, {1000, 1000});
    Fil({0, 2000}, {2000, 2000});
    Fil({1000, 1500}, {1000, 2500});
    Jonction({1000, 2000});
    auto* l = new TLabele(TPoint{3000, 3000}, QStringLiteral("A"), la_sim, 400);
    sch.ListLa.Add(l);
    const struct {
        TPoint p;
        const char* refus;
    } cas[] = {
        {{1000, 0}, "Il y a un croisement de fil ici."},
        {{1000, 2000}, ""},
        {{3000, 3000}, "Il y a déja un label ici."},
        {{3050, 3000}, ""},
        {{500, 0}, ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(C().RefusLabel(c.p), QString::fromUtf8(c.refus)) << c.p.X << "," << c.p.Y;
    // Near a horizontal wire: its Y; near a vertical one: its X; else as pressed.
    EXPECT_EQ(C().PointLabel({500, 50}), (TPoint{500, 0}));
    EXPECT_EQ(C().PointLabel({1040, 600}), (TPoint{1000, 600}));
    EXPECT_EQ(C().PointLabel({500, 900}), (TPoint{500, 900}));
}

// A press beside a wire puts the label onto the wire's line: it is refused
// when that is where a label already sits or where wires merely cross, as a
// press right there would be.
TEST_F(ConstructionFil, LabelRefusedWhereItWouldLandNotOnlyWherePressed)
{
    Fil({0, 0}, {2000, 0});
    Fil({1000, -1000}, {1000, 1000});
    Fil({2500, 3000}, {3500, 3000});
    sch.ListLa.Add(new TLabele(TPoint{3000, 3000}, QStringLiteral("A"), la_sim, 400));
    const struct {
        TPoint p;
        const char* refus;
    } cas[] = {
        {{3000, 3050}, "Il y a déja un label ici."},
        {{3000, 2950}, "Il y a déja un label ici."},
        {{3100, 3050}, ""},
        {{1000, 50}, "Il y a un croisement de fil ici."},
        {{1050, 0}, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.p.X << "," << c.p.Y);
        EXPECT_EQ(C().RefusLabel(c.p), QString::fromUtf8(c.refus));
    }
}

} // namespace
