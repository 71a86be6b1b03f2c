/*
 * Tests TFilBus, a wire or bus segment between A1 and A2 on a sheet. It covers the file line,
 * orientation and ordering, cutting, how two segments meet, and whether junctions connect them. It
 * also covers cutting between facing pins and finding labels on the segment. Calls that cut or
 * copy return new objects, which the test deletes.
 */
#include "core/model/objects/filbus.h"

#include "core/model/document/schema.h"
#include "core/model/objects/jonction.h"
#include "core/model/objects/labele.h"
#include "core/model/symbols/broche.h"
#include "support/objetsessai.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString L(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TFilBus Fil(TPoint a, TPoint b, int folio = 0)
{
    return TFilBus(a, b, TTipeBusFil::fil, folio);
}

// Owns the junctions it is given.
struct Jonctions : TListJon {
    ~Jonctions() override { FreeObjetPointe(); }
    Jonctions& En(TPoint p, int folio = 0)
    {
        // Each junction gets its sheet, since only junctions on the wire's own sheet count. En
        // returns the list so calls can chain.
        auto* j = new TJonction(p);
        j->SetFolio(folio);
        Add(j);
        return *this;
    }
};

TBroche Broche(TPoint pos, TSens sens)
{
    TBroche b;
    b.Pos = pos;
    b.SetSens(sens);
    return b;
}

} // namespace

TEST(TFilBus, FileLineWrittenAndReadBack)
{
    const TFilBus fil({1000, 2000}, {3000, 2000}, TTipeBusFil::fil, 1);
    // Four coordinates are followed by the sheet and a kind field, which is 1 for this wire and 0
    // for the bus below.
    const QString ligne = L("1000·2000·3000·2000·1·1·0·");
    EXPECT_EQ(fil.EcrireFichier(), ligne);
    const TFilBus lu(ligne);
    EXPECT_EQ(lu.EcrireFichier(), ligne);
    EXPECT_EQ(lu.Folio(), 1);
    EXPECT_TRUE(lu.IsFil());

    const TFilBus bus(L("0·0·0·500·3·0·0·"));
    EXPECT_TRUE(bus.IsBus());
    EXPECT_EQ(bus.Folio(), 3);
    // The trailing field is not read.
    EXPECT_EQ(TFilBus(L("1·2·3·4·0·1·")).A2, TPoint(3, 4));
    EXPECT_TRUE(TFilBus(L("1·2·3·4·0·7·0·")).IsFil()) << "an unknown kind is a wire";
    // Fewer than six fields, a non-number or an empty line throws EConvertError.
    for (const char* faux : {"1·2·3·4·0·", "1·2·x·4·0·1·0·", ""})
        EXPECT_THROW(TFilBus(L(faux)), EConvertError) << faux;

    EXPECT_EQ(fil.TexteInfo(), L("Folio: 2, Type=Fil, [1000,2000], [3000,2000]"));
    EXPECT_EQ(bus.TexteInfo(), L("Folio: 4, Type=Bus, [0,0], [0,500]"));
}

TEST(TFilBus, OrientationAndOrder)
{
    const struct {
        TPoint a1, a2;
        TOrientationHV orientation;
        TPoint ordonneA1, ordonneA2;
    } cas[] = {
        {{500, 100}, {500, 900}, TOrientationHV::Verti, {500, 900}, {500, 100}},
        {{500, 900}, {500, 100}, TOrientationHV::Verti, {500, 900}, {500, 100}},
        {{300, 0}, {100, 0}, TOrientationHV::Hori, {100, 0}, {300, 0}},
        {{7, 7}, {7, 7}, TOrientationHV::Verti, {7, 7}, {7, 7}},
        {{200, 0}, {0, 300}, TOrientationHV::niHniV, {0, 300}, {200, 0}},
    };
    for (const auto& c : cas) {
        TFilBus f = Fil(c.a1, c.a2);
        // A zero-length wire counts as vertical. Ordonner puts the lower end first on vertical
        // wires and the left end first otherwise.
        EXPECT_EQ(f.Orientation(), c.orientation) << c.a1.X << "," << c.a1.Y;
        f.Ordonner();
        EXPECT_EQ(f.A1, c.ordonneA1);
        EXPECT_EQ(f.A2, c.ordonneA2);
    }
    // A 45-degree slope passes; a slope of 200 in 300 is oblique.
    EXPECT_TRUE(Fil({0, 0}, {300, -300}).HoriVerti45());
    EXPECT_FALSE(Fil({0, 0}, {300, -200}).HoriVerti45());
    EXPECT_TRUE(Fil({0, 0}, {300, -200}).IsOblique());
}

TEST(TFilBus, PointOnTheWire)
{
    const TFilBus f = Fil({1000, 2000}, {3000, 2000});
    const struct {
        TPoint p;
        bool sur;
        TPositionSD position;
    } cas[] = {
        {{1000, 2000}, true, pBout1}, {{3000, 2000}, true, pBout1}, {{2000, 2000}, true, pEntre},
        {{2000, 2001}, false, pEntre}, {{3001, 2000}, false, pEntre},
    };
    for (const auto& c : cas) {
        TPositionSD position = pNul;
        // Both ends report pBout1 and an inner point pEntre; points off the line or past an end
        // give false.
        EXPECT_EQ(f.PointSurHV(c.p, position), c.sur) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(position, c.position);
    }
}

TEST(TFilBus, CuttingMovesTheNearerEndAlongTheAxis)
{
    const struct {
        TPoint a1, a2, coupe, apresA1, apresA2;
    } cas[] = {
        {{1000, 2000}, {3000, 2000}, {1500, 2100}, {1500, 2000}, {3000, 2000}},
        {{3000, 2000}, {1000, 2000}, {1500, 2100}, {1500, 2000}, {3000, 2000}},
        {{1000, 2000}, {3000, 2000}, {2000, 2000}, {2000, 2000}, {3000, 2000}},
        {{1000, 2000}, {3000, 2000}, {2600, 1900}, {1000, 2000}, {2600, 2000}},
        {{500, 100}, {500, 900}, {480, 300}, {500, 900}, {500, 300}},
    };
    for (const auto& c : cas) {
        TFilBus f = Fil(c.a1, c.a2);
        // Couper moves the end nearer the cut, A1 on a tie, to the cut's projection on the axis.
        // The ends come out ordered, so the reversed wire ends with A1 at (1500,2000).
        f.Couper(c.coupe);
        EXPECT_EQ(f.A1, c.apresA1) << c.coupe.X << "," << c.coupe.Y;
        EXPECT_EQ(f.A2, c.apresA2) << c.coupe.X << "," << c.coupe.Y;
    }
    TFilBus f = Fil({3000, 0}, {0, 0});
    // The wire is ordered first, so A2 is the end at 3000; it moves to X 1200, and the Y offset of
    // 55 is dropped.
    f.CouperEnA2({1200, 55});
    EXPECT_EQ(f.A1, TPoint(0, 0));
    EXPECT_EQ(f.A2, TPoint(1200, 0));
    f.CouperEnA1({400, 55});
    EXPECT_EQ(f.A1, TPoint(400, 0));
}

TEST(TFilBus, TwoWires)
{
    // Horizontal H from (0,1000) to (2000,1000); the other wire and the junctions vary.
    const struct {
        const char* quoi;
        TPoint b1, b2;
        int folio;
        bool jonction;
        TPoint ou;
        bool enT, enI, relie;
    } cas[] = {
        {"shared end", {2000, 1000}, {2000, 3000}, 0, false, {}, false, false, true},
        {"T without junction", {1000, 1000}, {1000, 3000}, 0, false, {}, true, false, false},
        {"T with junction", {1000, 1000}, {1000, 3000}, 0, true, {1000, 1000}, true, false, true},
        {"T seen from the other sheet", {1000, 1000}, {1000, 3000}, 1, true, {1000, 1000}, false, false, false},
        {"junction elsewhere", {1000, 1000}, {1000, 3000}, 0, true, {1200, 1000}, true, false, false},
        {"crossing without junction", {1000, 0}, {1000, 3000}, 0, false, {}, false, false, false},
        {"crossing with junction", {1000, 0}, {1000, 3000}, 0, true, {1000, 1000}, false, false, true},
        {"overlap in line", {1500, 1000}, {3000, 1000}, 0, false, {}, false, true, false},
        {"parallel apart", {0, 1200}, {2000, 1200}, 0, false, {}, false, false, false},
        {"apart", {2500, 0}, {2500, 3000}, 0, true, {2500, 1000}, false, false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        TFilBus h = Fil({0, 1000}, {2000, 1000});
        TFilBus x = Fil(c.b1, c.b2, c.folio);
        Jonctions lj;
        if (c.jonction)
            lj.En(c.ou);
        TPoint pi;
        // A T needs an end of the other wire inside H on the same sheet. BienRelieA holds both
        // ways for a shared end, or for a T or crossing with a junction exactly at the meeting
        // point. An overlap in line shows only in CoupantEnIAvec.
        EXPECT_EQ(h.CoupantEnTAvec(x, pi), c.enT);
        if (c.enT) {
            EXPECT_EQ(pi, TPoint(1000, 1000));
        }
        EXPECT_EQ(h.CoupantEnIAvec(x, pi), c.enI);
        EXPECT_EQ(h.BienRelieA(x, lj), c.relie);
        EXPECT_EQ(x.BienRelieA(h, lj), c.relie) << "both ways";
    }
}

TEST(TFilBus, CrossingNeedsTheJunctionOfItsSheet)
{
    TFilBus h = Fil({0, 1000}, {2000, 1000}, 2);
    TFilBus v = Fil({1000, 0}, {1000, 3000}, 2);
    Jonctions lj;
    lj.En({1000, 1000}, 1);
    TPoint pi;
    // A junction on another sheet does not count, though pi still gets the crossing. The check
    // also orders both wires, so v now starts at its lower end.
    EXPECT_FALSE(h.CoupantEnXAvec(v, lj, pi));
    EXPECT_EQ(pi, TPoint(1000, 1000));
    lj.En({1000, 1000}, 2);
    EXPECT_TRUE(h.CoupantEnXAvec(v, lj, pi));
    EXPECT_EQ(v.A1, TPoint(1000, 3000)) << "both wires are ordered";
}

TEST(TFilBus, CuttingOutTheStretchBetweenFacingPins)
{
    const struct {
        TSens s1, s2;
        TPoint p1, p2;
        bool coupe;
    } cas[] = {
        {TSens::gauche, TSens::droite, {2000, 500}, {4000, 500}, true},
        {TSens::droite, TSens::gauche, {4000, 500}, {2000, 500}, true},
        {TSens::haut, TSens::haut, {2000, 500}, {4000, 500}, false},
    };
    for (const auto& c : cas) {
        TFilBus f = Fil({10000, 500}, {0, 500});
        TBroche b1 = Broche(c.p1, c.s1);
        TBroche b2 = Broche(c.p2, c.s2);
        T2Broche paire;
        paire.B1 = &b1;
        paire.B2 = &b2;
        // Both pins lie strictly inside the wire. When the pin at 2000 faces left and the one at
        // 4000 faces right, in either order, the wire keeps up to 2000, and the returned new wire
        // runs from 4000 to the far end. Pins facing the same way give nullptr.
        EXPECT_TRUE(f.CoupleBrSurFil(paire));
        TFilBus* reste = f.CouperFilAvec2Br(paire);
        EXPECT_EQ(reste != nullptr, c.coupe);
        if (!reste)
            continue;
        EXPECT_EQ(f.A1, TPoint(0, 500));
        EXPECT_EQ(f.A2, TPoint(2000, 500));
        EXPECT_EQ(reste->A1, TPoint(4000, 500));
        EXPECT_EQ(reste->A2, TPoint(10000, 500));
        EXPECT_TRUE(reste->IsFil());
        delete reste;
    }

    TBroche bout = Broche({0, 500}, TSens::gauche);
    TBroche dedans = Broche({100, 500}, TSens::droite);
    T2Broche paire;
    paire.B1 = &bout;
    paire.B2 = &dedans;
    // A pin at an end is not inside, and this bus is refused.
    EXPECT_FALSE(Fil({0, 500}, {1000, 500}).CoupleBrSurFil(paire)) << "a pin at an end is not inside";
    paire.B1 = &dedans;
    TFilBus bus({0, 500}, {1000, 500}, TTipeBusFil::bus, 0);
    EXPECT_FALSE(bus.CoupleBrSurFil(paire));
}

TEST(TFilBus, LabelsOnTheWire)
{
    Labels ll;
    TLabele* a = ll.En({1000, 0}, "A");
    ll.En({1000, 0}, "autre folio", 1);
    ll.En({1000, 10}, "hors du fil");
    TLabele* b = ll.En({3000, 0}, "B");
    TLabele* c = ll.En({2000, 0}, "C");
    const TFilBus f = Fil({1000, 0}, {3000, 0});
    TLabele* l1 = nullptr;
    TLabele* l2 = nullptr;
    int nb = 99;
    // Counts the labels on the wire's sheet that lie on it, three here, and returns those at A1
    // and A2. LabelSurLeFil collects the same labels in list order.
    EXPECT_TRUE(f.AvecLabel(l1, l2, ll, nb));
    EXPECT_EQ(nb, 3);
    EXPECT_EQ(l1, a);
    EXPECT_EQ(l2, b);
    TListObjet trouves;
    EXPECT_EQ(f.LabelSurLeFil(ll, trouves), 3);
    EXPECT_EQ(trouves.Items(2), c);

    // With no label on it, the wire gives false, a zero count and a null l1.
    EXPECT_FALSE(Fil({0, 5000}, {10, 5000}).AvecLabel(l1, l2, ll, nb));
    EXPECT_EQ(nb, 0);
    EXPECT_EQ(l1, nullptr);
}

// In a document's list, which keeps its labels by sheet, the labels on a
// wire are those of its sheet alone, in list order, whatever the labels of
// the other sheets at the same places.
TEST(TFilBus, LabelsOnTheWireOfADocument)
{
    TSchema d;
    std::vector<TLabele*> attendus;
    for (int i = 0; i < 12; ++i) {
        auto* l = new TLabele({1000 + 100 * i, 0}, QStringLiteral("L%1").arg(i), la_ESD, 250);
        // Label i sits at X 1000+100i on sheet i mod 3, so those on sheet 1 (i = 1, 4, 7, 10) all
        // fall within 1000 to 3000.
        l->SetFolio(i % 3);
        d.ListLa.Add(l);
        if (i % 3 == 1)
            attendus.push_back(l);
    }
    auto* ailleurs = new TLabele({1000, 10}, QStringLiteral("hors du fil"), la_ESD, 250);
    ailleurs->SetFolio(1);
    // This label is on sheet 1 but at Y 10, off the wire.
    d.ListLa.Insert(2, ailleurs);
    const TFilBus f({1000, 0}, {3000, 0}, TTipeBusFil::fil, 1);
    TListObjet trouves;
    EXPECT_EQ(f.LabelSurLeFil(d.ListLa, trouves), 4);
    EXPECT_EQ(std::vector<TObjet*>(trouves.begin(), trouves.end()),
              std::vector<TObjet*>(attendus.begin(), attendus.end()));
}

TEST(TFilBus, GeometryAndCopies)
{
    TFilBus f({100, 200}, {300, 200}, TTipeBusFil::bus, 4);
    f.Tourner({0, 0}, 90);
    EXPECT_EQ(f.A1, TPoint(-200, 100));
    f.Miroir2D({0, 0}, true);
    EXPECT_EQ(f.A1, TPoint(200, 100));
    // Both axes scale whatever the direction. A2 goes from (300,200) to (-200,300), (200,300) and
    // then (400,600), so the midpoint is (400,400).
    f.Agrandir(2, true, dirH);
    EXPECT_EQ(f.A1, TPoint(400, 200)) << "the direction is not used";
    EXPECT_FALSE(f.DansRectangle({-10000, -10000}, {10000, 10000}));
    EXPECT_EQ(f.PointMilieu(), TPoint(400, 400));

    TFilBus* copie = f.Dupliquer();
    EXPECT_EQ(copie->EcrireFichier(), f.EcrireFichier());
    TDeleteF d(false, copie);
    TDeleteF cible;
    // DupliquerDans gives the target a new wire and the record's AutoConnect, while Dupliquer of
    // the record shares the wire pointer. Each wire is deleted once at the end.
    d.DupliquerDans(cible);
    EXPECT_NE(cible.F, copie);
    EXPECT_EQ(cible.F->EcrireFichier(), f.EcrireFichier());
    EXPECT_FALSE(cible.AutoConnect);
    std::unique_ptr<TDeleteF> autre(d.Dupliquer());
    EXPECT_EQ(autre->F, copie) << "a record copy shares the wire";
    delete cible.F;
    delete copie;
}

// A base part of a copy remembers the class it last accepted; a source of
// another class is still refused afterwards.
TEST(TFilBus, CopiesPassAndAnotherClassIsStillRefused)
{
    const TFilBus f({0, 0}, {1000, 0}, TTipeBusFil::bus, 3);
    for (int i = 0; i < 2; ++i) {
        TFilBus copie({5, 5}, {6, 6}, TTipeBusFil::fil, 0);
        copie.Assign(f);
        EXPECT_EQ(copie.A2, (TPoint{1000, 0}));
        EXPECT_EQ(copie.Folio(), 3);
        EXPECT_EQ(copie.Tipe, TTipeBusFil::bus);
    }
    TFilBus cible({5, 5}, {6, 6}, TTipeBusFil::fil, 0);
    const TBroche b;
    // The TBroche is refused through either class, and the sheet stays 0.
    EXPECT_THROW(cible.TAvecFolio::Assign(b), EInvalidCast);
    EXPECT_THROW(cible.Assign(b), EInvalidCast);
    EXPECT_EQ(cible.Folio(), 0);
}
