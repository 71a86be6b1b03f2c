// The pixel geometry shared by the screen and the canvas renderers: label
// outlines and text places, text frames, pin marks, arrow heads, rounded
// corners and the page fit of thumbnails.

#include "core/model/objects/labele.h"
#include "core/model/symbols/broche.h"
#include "core/render/coinsarrondis.h"
#include "core/render/geometrierendu.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <vector>

namespace {

std::vector<std::vector<TPoint>> Lignes(const TTraces& t)
{
    std::vector<std::vector<TPoint>> r;
    for (const TPolyligne& l : t.Span())
        r.emplace_back(l.Span().begin(), l.Span().end());
    return r;
}

using V = std::vector<std::vector<TPoint>>;

TEST(GeometrieRendu, ContoursDesLabelsSelonLeurForme)
{
    // P = (100, 50), h = 8, q = 4, text 30 wide.
    const TPoint P{100, 50};
    struct Cas {
        TTypeLabel tipe;
        V attendu;
    };
    const Cas cas[] = {
        {la_sim, {}},
        {la_siD, {{{100, 50}, {104, 50}}, {{104, 58}, {142, 58}, {142, 42}, {104, 42}, {104, 58}}}},
        {la_siG, {{{100, 50}, {96, 50}}, {{96, 58}, {58, 58}, {58, 42}, {96, 42}, {96, 58}}}},
        {la_E_D, {{{100, 50}, {104, 50}}, {{104, 58}, {180, 58}, {188, 50}, {180, 42}, {104, 42}, {104, 58}}}},
        {la_S_G, {{{100, 50}, {96, 50}}, {{96, 50}, {88, 58}, {12, 58}, {12, 42}, {88, 42}, {96, 50}}}},
        {la_ESG, {{{100, 50}, {104, 50}}, {{104, 50}, {112, 58}, {180, 58}, {188, 50}, {180, 42}, {112, 42}, {104, 50}}}},
        {la_E_G, {{{100, 50}, {104, 50}}, {{104, 50}, {112, 58}, {188, 58}, {188, 42}, {112, 42}, {104, 50}}}},
        {la_S_D, {{{100, 50}, {96, 50}}, {{96, 58}, {20, 58}, {12, 50}, {20, 42}, {96, 42}, {96, 58}}}},
        {la_ESD, {{{100, 50}, {96, 50}}, {{96, 50}, {88, 58}, {20, 58}, {12, 50}, {20, 42}, {88, 42}, {96, 50}}}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Lignes(ContourLabel(c.tipe, P, 8, 4, 30)), c.attendu) << int(c.tipe);
    // Only the rectangles follow the text; the arrows are 11 half-heights long whatever it says.
    EXPECT_NE(Lignes(ContourLabel(la_siD, P, 8, 4, 60)), Lignes(ContourLabel(la_siD, P, 8, 4, 30)));
    EXPECT_EQ(Lignes(ContourLabel(la_E_D, P, 8, 4, 60)), Lignes(ContourLabel(la_E_D, P, 8, 4, 30)));
    EXPECT_TRUE(Lignes(ContourLabel(static_cast<TTypeLabel>(9), P, 8, 4, 30)).empty());
}

TEST(GeometrieRendu, PlaceDuTexteDesLabels)
{
    const TPoint P{100, 50};
    struct Cas {
        TTypeLabel tipe;
        int alignement;
        TPoint position;
    };
    // f = 8, q = 4, H = 16.
    const Cas cas[] = {
        {la_sim, TA_LEFT, {100, 34}},   {la_siD, TA_LEFT, {108, 42}},    {la_E_D, TA_LEFT, {108, 42}},
        {la_siG, TA_RIGHT, {92, 42}},   {la_S_G, TA_LEFT, {20, 42}},     {la_S_D, TA_LEFT, {20, 42}},
        {la_ESG, TA_CENTER, {148, 42}}, {la_E_G, TA_LEFT, {112, 42}},    {la_ESD, TA_CENTER, {52, 42}},
    };
    for (const Cas& c : cas) {
        const auto p = PlaceTexteLabel(c.tipe, P, 8, 4, 16);
        ASSERT_TRUE(p) << int(c.tipe);
        EXPECT_EQ(p->Alignement, c.alignement) << int(c.tipe);
        EXPECT_EQ(p->Position, c.position) << int(c.tipe);
    }
    EXPECT_FALSE(PlaceTexteLabel(static_cast<TTypeLabel>(12), P, 8, 4, 16));
}

TEST(GeometrieRendu, CadreDUnTexteTourne)
{
    using C = std::array<TPoint, 4>;
    // 40 × 10 pixels at (100, 100).
    EXPECT_EQ(CalculerCadreTexte(0, TA_LEFT, 40, 10, {100, 100}), (C{{{100, 100}, {100, 110}, {140, 110}, {140, 100}}}));
    EXPECT_EQ(CalculerCadreTexte(0, TA_RIGHT, 40, 10, {100, 100}), (C{{{60, 100}, {60, 110}, {100, 110}, {100, 100}}}));
    EXPECT_EQ(CalculerCadreTexte(0, TA_CENTER, 41, 10, {100, 100}), (C{{{80, 100}, {80, 110}, {121, 110}, {121, 100}}}));
    // 90 degrees: exact, reading upwards.
    EXPECT_EQ(CalculerCadreTexte(90, TA_LEFT, 40, 10, {100, 100}), (C{{{100, 100}, {100, 60}, {110, 60}, {110, 100}}}));
    EXPECT_EQ(CalculerCadreTexte(90, TA_RIGHT, 40, 10, {100, 100}), (C{{{100, 140}, {100, 100}, {110, 100}, {110, 140}}}));
    EXPECT_EQ(CalculerCadreTexte(90, TA_CENTER, 40, 10, {100, 100}), (C{{{100, 120}, {100, 80}, {110, 80}, {110, 120}}}));
    // 45 degrees: rounded to whole pixels (w cos = w sin = 28.28, t cos = t sin = 7.07).
    EXPECT_EQ(CalculerCadreTexte(45, TA_LEFT, 40, 10, {100, 100}), (C{{{100, 100}, {107, 107}, {135, 79}, {128, 72}}}));
    EXPECT_EQ(CalculerCadreTexte(45, TA_RIGHT, 40, 10, {100, 100}), (C{{{72, 128}, {79, 135}, {107, 107}, {100, 100}}}));
    // 180 degrees goes through the general case: the frame lies left of the anchor.
    EXPECT_EQ(CalculerCadreTexte(180, TA_LEFT, 40, 10, {100, 100}), (C{{{100, 100}, {100, 90}, {60, 90}, {60, 100}}}));
}

TEST(GeometrieRendu, PointesDeFleche)
{
    using P3 = std::array<TPoint, 3>;
    const TPoint t{100, 100};
    struct Cas {
        TPoint base;
        P3 attendu;
    };
    // Size 10: 20 long, 10 each side.
    const Cas cas[] = {
        {{100, 50}, {{t, {90, 80}, {110, 80}}}},    // from above
        {{100, 150}, {{t, {90, 120}, {110, 120}}}}, // from below
        {{50, 100}, {{t, {80, 90}, {80, 110}}}},    // from the left
        {{150, 100}, {{t, {120, 90}, {120, 110}}}}, // from the right
        {{50, 50}, {{t, {79, 93}, {93, 79}}}},      // 45 degrees: 0.707 × 10 = 7 both ways
        {{150, 150}, {{t, {121, 107}, {107, 121}}}},
        {{50, 150}, {{t, {93, 121}, {79, 107}}}},  // slope -1
        {{0, 50}, {{t, {78, 101}, {86, 83}}}},     // slope 1/2: u = 9, v = 4
    };
    for (const Cas& c : cas)
        EXPECT_EQ(PointeFleche(c.base, t, 10), c.attendu) << c.base.X << "," << c.base.Y;
    EXPECT_FALSE(PointeFleche(t, t, 10));
}

TEST(GeometrieRendu, MarquesDesBrochesSelonLeurSens)
{
    // Connection point (100, 100), length 40, negation 8, clock 6.
    const TPoint c{100, 100};
    struct Cas {
        TSens sens;
        V simple, negEntree, negSortie, horloge;
    };
    const Cas cas[] = {
        {TSens::haut, {{{100, 100}, {100, 140}}}, {{{100, 132}, {108, 132}, {100, 140}}}, {{{100, 132}, {92, 140}}},
         {{{94, 140}, {100, 146}, {106, 140}}}},
        {TSens::bas, {{{100, 100}, {100, 60}}}, {{{100, 68}, {92, 68}, {100, 60}}}, {{{108, 60}, {100, 68}}},
         {{{94, 60}, {100, 54}, {106, 60}}}},
        {TSens::droite, {{{100, 100}, {60, 100}}}, {{{68, 100}, {68, 92}, {60, 100}}}, {{{60, 92}, {68, 100}}},
         {{{60, 106}, {54, 100}, {60, 94}}}},
        {TSens::gauche, {{{100, 100}, {140, 100}}}, {{{140, 100}, {132, 92}, {132, 100}}}, {{{132, 100}, {140, 92}}},
         {{{140, 94}, {146, 100}, {140, 106}}}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(int(k.sens));
        EXPECT_EQ(Lignes(TraitsBroche(k.sens, c, 40, false, false, 8, false, 6)), k.simple);
        V v = k.simple;
        v.push_back(k.negEntree[0]);
        EXPECT_EQ(Lignes(TraitsBroche(k.sens, c, 40, true, false, 8, false, 6)), v);
        v = k.simple;
        v.push_back(k.negSortie[0]);
        EXPECT_EQ(Lignes(TraitsBroche(k.sens, c, 40, true, true, 8, false, 6)), v);
        // A negated clock gets both marks.
        v = k.simple;
        v.push_back(k.negEntree[0]);
        v.push_back(k.horloge[0]);
        EXPECT_EQ(Lignes(TraitsBroche(k.sens, c, 40, true, false, 8, true, 6)), v);
    }
    EXPECT_TRUE(Lignes(TraitsBroche(TSens::centre, c, 40, true, false, 8, true, 6)).empty());
}

TEST(GeometrieRendu, CoinsArrondisBornesParLaMoitieDesCotes)
{
    const auto chemin = [](std::vector<QPointF> points, float r) {
        QPainterPath p;
        TCorners(points, r).Execute(p);
        p.closeSubpath();
        return p;
    };
    // A 100 × 40 rectangle with radius 10: the corner is cut, the sides stay straight.
    const QPainterPath a = chemin({{0, 0}, {100, 0}, {100, 40}, {0, 40}, {0, 0}}, 10);
    EXPECT_FALSE(a.contains(QPointF(1, 1)));
    EXPECT_TRUE(a.contains(QPointF(10, 1)));
    EXPECT_TRUE(a.contains(QPointF(50, 20)));
    EXPECT_NEAR(a.boundingRect().width(), 100, 0.01);
    EXPECT_NEAR(a.boundingRect().height(), 40, 0.01);
    // A radius above half the short side shrinks to it: the ends become half circles.
    const QPainterPath b = chemin({{0, 0}, {100, 0}, {100, 40}, {0, 40}, {0, 0}}, 100);
    EXPECT_FALSE(b.contains(QPointF(2, 2)));
    EXPECT_TRUE(b.contains(QPointF(20, 20)));
    EXPECT_TRUE(b.contains(QPointF(50, 1)));
    EXPECT_NEAR(b.boundingRect().height(), 40, 0.01);
    TCorners coins(std::vector<QPointF>{{0, 0}, {100, 0}, {100, 40}, {0, 40}, {0, 0}}, 100);
    QPainterPath c;
    coins.Execute(c);
    const auto& arc = static_cast<const TCornersArc&>(*coins.Items()[1]);
    EXPECT_NEAR(arc.Fwidth, 40, 0.01);
    // Collinear points: no rounding at the middle point.
    TCorners droit(std::vector<QPointF>{{0, 0}, {50, 0}, {100, 0}}, 10);
    QPainterPath d;
    droit.Execute(d);
    ASSERT_EQ(droit.Items().size(), 3u);
    EXPECT_FALSE(droit.Items()[1]->Visible);
    EXPECT_NEAR(d.length(), 100, 0.01);
}

TEST(GeometrieRendu, PageAjusteeDansLImage)
{
    // A landscape A4 into 297 × 300: 297 × 210.
    EXPECT_EQ(RectanglePageAjuste({29700, 21000}, 297, 300), (TPoint{297, 210}));
    // A landscape page into a wide picture: limited by the height.
    EXPECT_EQ(RectanglePageAjuste({29700, 21000}, 600, 210), (TPoint{297, 210}));
    // A portrait page into a landscape picture: limited by the height, grey on the right.
    EXPECT_EQ(RectanglePageAjuste({21000, 29700}, 400, 297), (TPoint{210, 297}));
    // A portrait page into a tall picture: limited by the width.
    EXPECT_EQ(RectanglePageAjuste({21000, 29700}, 210, 500), (TPoint{210, 297}));
}

} // namespace
