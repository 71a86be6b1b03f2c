/*
 * Table-driven checks of the integer geometry helpers: turning points, small point operations,
 * distances and angles, scaling, boxes and their overlap, hits on segments, rectangles and
 * circles, grid snapping and zoom steps. Most tests list rows in a local Cas struct and loop over
 * them, streaming the inputs into each failure so the failing row can be found. Results that would
 * not fit in an int must raise EIntOverflow rather than wrap.
 */
#include "core/foundation/geometry.h"

#include "core/platform/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

::testing::AssertionResult MemePoint(TPoint attendu, TPoint obtenu)
{
    // Returns an AssertionResult rather than a bool, so a mismatch prints both points instead of
    // just false.
    if (attendu == obtenu)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << attendu.X << ", " << attendu.Y << "), got ("
                                         << obtenu.X << ", " << obtenu.Y << ")";
}

} // namespace

TEST(Geometry, RotationTable)
{
    struct Cas {
        TPoint p, centre;
        int angle;
        TPoint attendu;
    };
    // Angles are in degrees, positive towards +Y: +90 sends (10, 0) to (0, 10), and angles equal
    // modulo 360, such as -270 and 450, agree. Results are rounded, so 45 degrees on (100, 0)
    // gives 70.7 each way, hence 71. About (100, 200), the point (150, 220) has offset (50, 20),
    // which a quarter turn makes (-20, 50), giving (80, 250).
    const Cas cas[] = {
        {{10, 0}, {0, 0}, 90, {0, 10}},
        {{10, 0}, {0, 0}, -270, {0, 10}},
        {{10, 0}, {0, 0}, 270, {0, -10}},
        {{10, 0}, {0, 0}, -90, {0, -10}},
        {{10, 0}, {0, 0}, 180, {-10, 0}},
        {{10, 0}, {0, 0}, -180, {-10, 0}},
        {{10, 0}, {0, 0}, 0, {10, 0}},
        {{10, 0}, {0, 0}, 360, {10, 0}},
        {{10, 0}, {0, 0}, 450, {0, 10}},
        {{100, 0}, {0, 0}, 45, {71, 71}},
        {{100, 0}, {0, 0}, -45, {71, -71}},
        {{0, 100}, {0, 0}, 30, {-50, 87}},
        // About an off-origin centre.
        {{150, 220}, {100, 200}, 90, {80, 250}},
        {{150, 220}, {100, 200}, 180, {50, 180}},
        {{150, 220}, {100, 200}, 270, {120, 150}},
        {{100, 200}, {100, 200}, 45, {100, 200}},
    };
    for (const Cas& c : cas) {
        TPoint p = c.p;
        TournerPoint(p, c.centre, c.angle);
        EXPECT_TRUE(MemePoint(c.attendu, p)) << "angle " << c.angle << " of (" << c.p.X << ", " << c.p.Y << ")";
    }
}

TEST(Geometry, RotationByOddAnglesUsesTheExactStartAngle)
{
    // (1000, 37) starts at 2.12 degrees; rounding that to 2 before turning
    // would give (849, 530) instead of the exact (847.5, 532.0) rounded.
    TPoint p{1000, 37};
    TournerPoint(p, {0, 0}, 30);
    EXPECT_TRUE(MemePoint({848, 532}, p));

    // The same offset (1000, 37), now from (300, 200) and turned by -60, lands about (532, -847.5)
    // from the centre, giving (832, -648).
    TPoint q{1300, 237};
    TournerPoint(q, {300, 200}, -60);
    EXPECT_TRUE(MemePoint({832, -648}, q));
}

TEST(Geometry, RotationOverflowRaises)
{
    // The point is 4e9 from the centre, more than an int holds, so the turn must throw rather than
    // wrap.
    TPoint p{2000000000, 0};
    EXPECT_THROW(TournerPoint(p, {-2000000000, 0}, 90), EIntOverflow);
}

TEST(Geometry, PointHelpers)
{
    EXPECT_TRUE(PointsEgaux({1, 2}, {1, 2}));
    EXPECT_TRUE(PointsDifferents({1, 2}, {2, 1}));
    EXPECT_TRUE(MemePoint({3, -4}, DifferencePoints({1, 6}, {4, 2})));
    TPoint p{5, 5};
    DecalerPoint(p, {-10, 3});
    EXPECT_TRUE(MemePoint({-5, 8}, p));
    // Midpoints truncate toward zero: 2.5 gives 2 and -2.5 gives -2 on both axes.
    EXPECT_TRUE(MemePoint({2, -2}, MilieuPoints({0, 0}, {5, -5})));
    EXPECT_TRUE(MemePoint({-2, 2}, MilieuPoints({0, 0}, {-5, 5})));

    TPoint m{30, 40};
    // The flag picks the axis. True reflects X about the centre's X, giving 2 × 100 - 30 = 170.
    // False reflects Y about its Y, giving 2 × 100 - 40 = 160.
    MiroirPoint(m, {100, 0}, true);
    EXPECT_TRUE(MemePoint({170, 40}, m));
    MiroirPoint(m, {0, 100}, false);
    EXPECT_TRUE(MemePoint({170, 160}, m));

    TPoint a{1, 2}, b{3, 4};
    EchangerPoints(a, b);
    EXPECT_TRUE(MemePoint({3, 4}, a));
    QString t1 = QStringLiteral("a"), t2 = QStringLiteral("b");
    EchangerTextes(t1, t2);
    EXPECT_EQ(t1, QStringLiteral("b"));
    int i1 = 1, i2 = 2;
    EchangerEntiers(i1, i2);
    EXPECT_EQ(i1, 2);

    TPoint loin{1, 0};
    EXPECT_THROW(DecalerPoint(loin, {2147483647, 0}), EIntOverflow);
}

TEST(Geometry, Distances)
{
    EXPECT_DOUBLE_EQ(DistancePoints({0, 0}, {3, 4}), 5.0);
    // Points 4e9 apart, beyond what an int holds, give DistanceInfinie instead of failing, while
    // 2e9 along one axis is still exact.
    EXPECT_DOUBLE_EQ(DistancePoints({-2000000000, 0}, {2000000000, 0}), DistanceInfinie);
    EXPECT_DOUBLE_EQ(DistancePoints({0, 0}, {0, 2000000000}), 2000000000.0);
    EXPECT_DOUBLE_EQ(LongueurSegment({1, 1}, {4, 5}), 5.0);
    // Pixel lengths far beyond the 32-bit square still work.
    EXPECT_DOUBLE_EQ(LongueurSegment({0, 0}, {100000, 0}), 100000.0);
    // LongueurSegment throws for the widest span an int allows, where DistancePoints would give
    // DistanceInfinie.
    EXPECT_THROW(LongueurSegment({-2147483647 - 1, -2147483647 - 1}, {2147483647, 2147483647}), EIntOverflow);
}

TEST(Geometry, Scaling)
{
    struct Cas {
        int v;
        bool agrandir;
        double k;
        int attendu;
    };
    // Growing multiplies by k and shrinking divides by it, and then the result is made whole. For
    // growing, 5 × 1.5 = 7.5 gives 8, 3 × 1.5 = 4.5 gives 4, and -4.5 gives -4. For shrinking, 7 /
    // 2 = 3.5 gives 3 and -3.5 gives -3.
    const Cas cas[] = {
        {7, false, 2, 3},  {-7, false, 2, -3}, {7, true, 2, 14},   {5, true, 1.5, 8},
        {3, true, 1.5, 4}, {5, false, 2.5, 2}, {7, false, 1.4, 5}, {-3, true, 1.5, -4},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(AgrandirValeur(c.v, c.agrandir, c.k), c.attendu) << c.v << " " << c.agrandir << " " << c.k;
    EXPECT_THROW(AgrandirValeur(2000000000, true, 2), EIntOverflow);

    TPoint p{10, 20};
    AgrandirPoint(p, true, 2);
    EXPECT_TRUE(MemePoint({20, 40}, p));
    TPoint h{10, 20}, v{10, 20}, hv{10, 20};
    // The direction limits the change: dirH halves X only, dirV halves Y only, and dirHV halves
    // both.
    AgrandirPointDir(h, false, dirH, 2);
    AgrandirPointDir(v, false, dirV, 2);
    AgrandirPointDir(hv, false, dirHV, 2);
    EXPECT_TRUE(MemePoint({5, 20}, h));
    EXPECT_TRUE(MemePoint({10, 10}, v));
    EXPECT_TRUE(MemePoint({5, 10}, hv));
}

TEST(Geometry, Angles)
{
    struct Cas {
        TPoint b;
        double degres;
    };
    // AngleSegment gives degrees from +X towards +Y and never a negative value here: (0, -10) is
    // 270 and (10, -10) is 315. A zero-length segment gives 0.
    const Cas cas[] = {{{10, 0}, 0}, {{0, 10}, 90}, {{-10, 0}, 180}, {{0, -10}, 270},
                       {{10, 10}, 45}, {{10, -10}, 315}, {{0, 0}, 0}};
    for (const Cas& c : cas)
        EXPECT_NEAR(AngleSegment({0, 0}, c.b), c.degres, 1e-9) << c.b.X << "," << c.b.Y;
    // AngleRadian keeps the sign instead: (0, -5) is -π/2, written -acos(0), and (-5, 0) is π.
    EXPECT_NEAR(AngleRadian({0, 0}, {0, -5}), -std::acos(0.0), 1e-12);
    EXPECT_NEAR(AngleRadian({0, 0}, {-5, 0}), std::acos(-1.0), 1e-12);
    EXPECT_DOUBLE_EQ(AngleRadian({3, 3}, {3, 3}), 0);
    EXPECT_NEAR(ComposanteX(10, 60), 5, 1e-12);
    EXPECT_NEAR(ComposanteY(10, 30), 5, 1e-12);
    EXPECT_NEAR(CosDegre(180), -1, 1e-15);
    EXPECT_NEAR(SinDegre(90), 1, 1e-15);
}

TEST(Geometry, Boxes)
{
    // Corners may come in any order, and the box is stored as {minX, minY, maxX, maxY}.
    EXPECT_EQ(TailleDepuisPoints({10, -5}, {-3, 7}), (TTaille{-3, -5, 10, 7}));
    EXPECT_EQ(TailleCarre({1, 2}, 10), (TTaille{1, 2, 11, 12}));
    TTaille t{10, 20, 0, 5};
    NormaliserTaille(t);
    EXPECT_EQ(t, (TTaille{0, 5, 10, 20}));
    EXPECT_EQ(UnionTaille({0, 0, 10, 10}, {5, -5, 20, 8}), (TTaille{0, -5, 20, 10}));
    // The start box grows to the first box it meets.
    EXPECT_EQ(UnionTaille(TailleInitiale, {5, -5, 20, 8}), (TTaille{5, -5, 20, 8}));
    // A reversed box ends as if normalised and then widened by 5 on each side: {0, 0, 10, 10}
    // becomes {-5, -5, 15, 15}.
    TTaille m{10, 10, 0, 0};
    AgrandirTaille(m, 5);
    EXPECT_EQ(m, (TTaille{-5, -5, 15, 15}));

    struct Cas {
        TTaille a, b;
        bool coupent;
    };
    const Cas cas[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true},
        {{0, 0, 10, 10}, {10, 10, 20, 20}, true},   // touching corner
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},       // inside
        {{2, 2, 3, 3}, {0, 0, 10, 10}, true},       // around
        {{0, 0, 10, 10}, {-5, 3, 15, 4}, true},     // crossing bar
        {{0, 0, 10, 10}, {11, 0, 20, 10}, false},
        {{0, 0, 10, 10}, {0, 11, 10, 20}, false},
        {{0, 0, 10, 10}, {11, 11, 20, 20}, false},
    };
    // Bounds are inclusive, so a shared edge or corner overlaps while a one-unit gap does not.
    // Each row runs in both orders to show that the test is symmetric.
    for (const Cas& c : cas) {
        EXPECT_EQ(TaillesSeCoupent(c.a, c.b), c.coupent);
        EXPECT_EQ(TaillesSeCoupent(c.b, c.a), c.coupent);
    }
    // The frame's corners may come in either order, and its border counts as inside.
    EXPECT_TRUE(PointDansCadre({10, 0}, {10, 10}, {0, 0}));
    EXPECT_TRUE(PointDansCadre({5, 5}, {0, 10}, {10, 0}));
    EXPECT_FALSE(PointDansCadre({11, 5}, {0, 0}, {10, 10}));
}

TEST(Geometry, SegmentTests)
{
    // Ends may come in either order and are included. A point one unit off the line or past an end
    // misses.
    EXPECT_TRUE(PointSurSegmentH({5, 3}, {10, 3}, {0, 3}));
    EXPECT_TRUE(PointSurSegmentH({0, 3}, {0, 3}, {10, 3}));
    EXPECT_FALSE(PointSurSegmentH({5, 4}, {0, 3}, {10, 3}));
    EXPECT_FALSE(PointSurSegmentH({11, 3}, {0, 3}, {10, 3}));
    EXPECT_TRUE(PointSurSegmentV({3, 5}, {3, 0}, {3, 10}));
    EXPECT_FALSE(PointSurSegmentV({3, -1}, {3, 0}, {3, 10}));
}

TEST(Geometry, DistancePointSegment)
{
    struct Cas {
        TPoint p;
        double minimum;
        bool trouve;
        TPositionSD position;
        double minimumApres;
    };
    // Segment (0, 0) to (100, 0).
    const Cas cas[] = {
        {{50, 3}, 5, true, pEntre, 3},
        {{50, 6}, 5, false, pNul, 5},
        {{2, 0}, 5, true, pBout1, 0},   // near A: the end wins, the body only lowers the minimum
        {{98, 1}, 5, true, pBout2, 1},
        {{-3, 4}, 5, true, pBout1, 5},  // equal distance is accepted
        {{-3, 4}, 4.9, false, pNul, 4.9},
        {{103, 0}, 5, true, pBout2, 3},
        {{200, 0}, 5, false, pNul, 5},
    };
    // Each call accepts the point only within the running minimum, with an equal distance
    // counting. On a hit it lowers the minimum and names the part hit. On a miss, position becomes
    // pNul whatever it held and the minimum is kept, and starting each row from angle1 shows that
    // reset.
    for (const Cas& c : cas) {
        TPositionSD position = angle1;
        double minimum = c.minimum;
        EXPECT_EQ(DistancePointSegment({0, 0}, {100, 0}, c.p, position, minimum), c.trouve) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(position, c.position) << c.p.X << "," << c.p.Y;
        EXPECT_DOUBLE_EQ(minimum, c.minimumApres) << c.p.X << "," << c.p.Y;
    }
    // Ties go to the later test: both ends of a short segment in reach.
    TPositionSD position = pNul;
    double minimum = 10;
    // (1, 0) is 1 from each end and 0 from the body, so the minimum ends at 0 and the end reported
    // is B.
    EXPECT_TRUE(DistancePointSegment({0, 0}, {2, 0}, {1, 0}, position, minimum));
    EXPECT_EQ(position, pBout2);
    EXPECT_DOUBLE_EQ(minimum, 0);

    position = angle1;
    minimum = 100;
    EXPECT_FALSE(DistancePointSegment({5, 5}, {5, 5}, {5, 5}, position, minimum));
    EXPECT_EQ(position, pNul);
    EXPECT_DOUBLE_EQ(minimum, 100);

    // A running minimum over a diagonal segment.
    position = pNul;
    minimum = 80;
    // (0, 100) is √5000 ≈ 70.7 from the body, which is under 80, while both ends are 100 away.
    EXPECT_TRUE(DistancePointSegment({0, 0}, {100, 100}, {0, 100}, position, minimum));
    EXPECT_EQ(position, pEntre);
    EXPECT_NEAR(minimum, std::sqrt(5000.0), 1e-9);
}

TEST(Geometry, RectangleHits)
{
    const TPoint c1{0, 0}, c2{100, 50};
    struct Cas {
        TPoint p;
        bool trouve;
        TPositionSD position;
    };
    // On the exact outline the corners are angle1 (0, 0), angle2 (0, 50), angle3 (100, 50) and
    // angle4 (100, 0). Sides cote1 to cote4 follow the same order: x = 0, y = 50, x = 100 and y =
    // 0.
    const Cas exacts[] = {
        {{0, 0}, true, angle1},   {{0, 50}, true, angle2}, {{100, 50}, true, angle3}, {{100, 0}, true, angle4},
        {{0, 20}, true, cote1},   {{40, 50}, true, cote2}, {{100, 1}, true, cote3},   {{99, 0}, true, cote4},
        {{50, 25}, false, pNul},  {{101, 0}, false, pNul}, {{0, 51}, false, pNul},
    };
    for (const Cas& c : exacts) {
        TPositionSD position = ptext;
        EXPECT_EQ(PositionSurRectangle(c.p, c1, c2, position), c.trouve) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(position, c.position) << c.p.X << "," << c.p.Y;
    }

    // Within a reach of 5, corners win over sides: (2, 2) is near both cote1 and cote4 yet gives
    // angle1. (50, -5), at exactly 5, is in, while (50, -6) is not.
    const Cas proches[] = {
        {{2, 2}, true, angle1},   {{-3, 52}, true, angle2}, {{97, 48}, true, angle3}, {{104, 0}, true, angle4},
        {{-4, 25}, true, cote1},  {{50, 53}, true, cote2},  {{102, 25}, true, cote3}, {{50, -5}, true, cote4},
        {{50, 25}, false, pNul},  {{50, -6}, false, pNul},
    };
    for (const Cas& c : proches) {
        TPositionSD position = ptext;
        EXPECT_EQ(PositionBordProche(c.p, c1, c2, position, 5), c.trouve) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(position, c.position) << c.p.X << "," << c.p.Y;
    }
    TPositionSD position = pNul;
    EXPECT_FALSE(PositionCoinProche({50, 0}, c1, c2, position, 5));
    // The first corner in order wins when several are near.
    EXPECT_TRUE(PositionCoinProche({0, 2}, {0, 0}, {4, 4}, position, 5));
    EXPECT_EQ(position, angle1);
}

TEST(Geometry, Circle)
{
    // Box 0..200: centre (100, 100), radius 100, accepted from 95 to 105.
    const TPoint c1{0, 0}, c2{200, 200};
    // (100, 6), at 94 from the centre, fails, and so do (306, 100) at 206 and the centre itself at
    // 0.
    EXPECT_TRUE(PointSurCercle({200, 100}, c1, c2));
    EXPECT_TRUE(PointSurCercle({100, 5}, c1, c2));
    EXPECT_TRUE(PointSurCercle({100, 205}, c1, c2));
    EXPECT_FALSE(PointSurCercle({100, 6}, c1, c2));
    EXPECT_FALSE(PointSurCercle({306, 100}, c1, c2));
    EXPECT_FALSE(PointSurCercle({100, 100}, c1, c2));
}

TEST(Geometry, GridSnapping)
{
    struct Cas {
        int v;
        double pas;
        int attendu;
    };
    // Snapping truncates toward zero: 99 and -99 give 0, 250 gives 200, and -150 gives -100. With
    // a step of 63.5, 130 gives 2 × 63.5 = 127, and INT_MAX snaps down to 2147483600 without
    // overflow.
    const Cas cas[] = {
        {-150, 100, -100}, {250, 100, 200}, {-99, 100, 0}, {-200, 100, -200}, {99, 100, 0},
        {130, 63.5, 127},  {-130, 63.5, -127}, {0, 50, 0}, {2147483647, 100, 2147483600},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ValeurAuPas(c.v, c.pas), c.attendu) << c.v << " / " << c.pas;
    EXPECT_TRUE(MemePoint({-100, 200}, PointAuPas({-150, 250}, 100)));
    EXPECT_THROW(ValeurAuPas(10, 0), ERangeError);

    EXPECT_TRUE(EstMultiple(300, 100));
    EXPECT_TRUE(EstMultiple(-300, 100));
    EXPECT_FALSE(EstMultiple(301, 100));
    EXPECT_TRUE(EstMultiple(127, 63.5));
    // A zero step answers false here, where ValeurAuPas throws.
    EXPECT_FALSE(EstMultiple(10, 0));
    EXPECT_TRUE(PointSurGrille({200, -400}, 200));
    EXPECT_FALSE(PointSurGrille({200, -450}, 200));

    struct Approx {
        int v;
        double pas;
        bool attendu;
    };
    // Being 2 off a multiple is accepted for steps 50 and 63.5 but not for 100, and 3 off is
    // refused, so the margin is not a fixed count of units.
    const Approx approx[] = {
        {102, 100, false}, {200, 100, true}, {129, 63.5, true}, {130, 63.5, false},
        {52, 50, true},    {-48, 50, true},  {53, 50, false},   {25, 50, false},
    };
    for (const Approx& a : approx)
        EXPECT_EQ(EstMultipleApprox(a.v, a.pas), a.attendu) << a.v << " / " << a.pas;
}

TEST(Geometry, ZoomSteps)
{
    struct Cas {
        double zoom;
        bool ok;
        double attendu;
    };
    // ZoomSuivant gives the next level strictly above: 1 goes to 1.5, 0.9 to 1 and 6 to 8. From 8
    // upwards it returns false.
    const Cas suivants[] = {{1, true, 1.5}, {0.9, true, 1}, {8, false, 0}, {9, false, 0}, {0.1, true, 0.2},
                            {6, true, 8}};
    for (const Cas& c : suivants) {
        double z = 0;
        EXPECT_EQ(ZoomSuivant(c.zoom, z), c.ok) << c.zoom;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(z, c.attendu) << c.zoom;
        }
    }
    // ZoomPrecedent gives the next level strictly below: 1 goes to 0.8, 1.2 to 1 and 10 to 8, and
    // it fails at 0.2 or less. The out value is checked only on success.
    const Cas precedents[] = {{1, true, 0.8}, {0.2, false, 0}, {0.1, false, 0}, {1.2, true, 1}, {10, true, 8}};
    for (const Cas& c : precedents) {
        double z = 0;
        EXPECT_EQ(ZoomPrecedent(c.zoom, z), c.ok) << c.zoom;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(z, c.attendu) << c.zoom;
        }
    }
}
