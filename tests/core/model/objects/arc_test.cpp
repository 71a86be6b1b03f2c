/*
 * Tests for TArc, an arc given by a centre, a radius, start and end angles in degrees, a line
 * thickness and a style. Helpers build arcs and read their bounding box through CalculerTaille.
 * The cases check boxes, turns and mirrors that keep the angles in range, and hit tests against
 * the stroke and its ends. They also cover sampling, the "·"-separated file line in its current
 * and older forms, and group moves in TListArc.
 */
#include "core/model/objects/arc.h"

#include "core/model/objects/listpoint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The fifth constructor argument is the thickness: 25 shows as 0.25mm in TexteInfo below. The
// centre defaults to the origin.
TArc Arc(int debut, int fin, int rayon = 100, TPoint centre = {}, TArcStyle style = asExt)
{
    return TArc(centre, rayon, debut, fin, 20, style);
}

TTaille Boite(const TArc& a)
{
    TTaille t;
    a.CalculerTaille(t);
    return t;
}

} // namespace

TEST(TArc, BoundingBoxes)
{
    // Y grows downward, so 0..90 spans the upper-right quarter, up to y=-100. A box reads Xmin,
    // Ymin, Xmax, Ymax. asCam also takes in the centre: 45..135 reaches y=0 while asExt stops at
    // -71. 90..90 counts as a full circle, and 270..90 runs through angle 0.
    const struct { int debut, fin; TArcStyle style; TTaille boite; } cas[] = {
        {0, 90, asExt, {0, -100, 100, 0}},
        {0, 90, asCam, {0, -100, 100, 0}},
        {45, 135, asExt, {-71, -100, 71, -71}},
        {45, 135, asCam, {-71, -100, 71, 0}},
        {0, 360, asExt, {-100, -100, 100, 100}},
        {90, 90, asExt, {-100, -100, 100, 100}},
        {270, 90, asExt, {0, -100, 100, 100}},
        {180, 270, asExt, {-100, 0, 0, 100}},
        {180, 270, asPle, {-100, 0, 0, 100}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Boite(Arc(c.debut, c.fin, 100, {}, c.style)), c.boite) << c.debut << ".." << c.fin;

    EXPECT_EQ(Boite(Arc(0, 90, 100, {1000, 2000})), (TTaille{1000, 1900, 1100, 2000}));
    // The start point (100,0) and the end point (0,-100) average to (50,-50).
    EXPECT_EQ(Arc(0, 90).Milieu(), TPoint(50, -50));
}

TEST(TArc, TurningAndMirroringKeepAnglesInRange)
{
    // Turning subtracts the angle and wraps the result into range. For 0..90 turned by 90, the
    // start -90 becomes 270 and the end 0 becomes 360, so the end stays above the start. For
    // 90..180 turned by 450, both angles drop by 360 to reach 0..90.
    const struct { int debut, fin, angle, debutApres, finApres; } tours[] = {
        {0, 90, 90, 270, 360}, {0, 90, -90, 90, 180}, {0, 90, 180, 180, 270}, {0, 360, 90, 0, 360},
        {90, 180, 450, 0, 90},
    };
    for (const auto& c : tours) {
        TArc a = Arc(c.debut, c.fin);
        a.Tourner({0, 0}, c.angle);
        EXPECT_EQ(a.Debut, c.debutApres) << c.debut << ".." << c.fin << " by " << c.angle;
        EXPECT_EQ(a.Fin, c.finApres) << c.debut << ".." << c.fin << " by " << c.angle;
    }
    // The centre turns with the arc: (100,0) turned by 90 about the origin lands at (0,100).
    TArc a = Arc(0, 90, 100, {100, 0});
    a.Tourner({0, 0}, 90);
    EXPECT_EQ(a.Pos, TPoint(0, 100));

    // A horizontal mirror maps each angle a to 180-a and swaps the ends: 200..300 becomes
    // -120..-20, which wraps to 240..340. A vertical mirror maps a to -a, so 0..90 becomes
    // 270..360. 10..370 is a full circle and comes back as 0..360.
    const struct { int debut, fin; bool hori; int debutApres, finApres; } miroirs[] = {
        {0, 90, true, 90, 180}, {0, 90, false, 270, 360}, {200, 300, true, 240, 340},
        {90, 270, true, 270, 90}, {10, 370, true, 0, 360}, {0, 360, false, 0, 360},
    };
    for (const auto& c : miroirs) {
        TArc m = Arc(c.debut, c.fin, 100, {50, 50});
        m.Miroir2D({0, 0}, c.hori);
        EXPECT_EQ(m.Debut, c.debutApres) << c.debut << ".." << c.fin;
        EXPECT_EQ(m.Fin, c.finApres) << c.debut << ".." << c.fin;
        // A mirror about the origin flips the centre's X for a horizontal mirror and its Y for a
        // vertical one.
        EXPECT_EQ(m.Pos, c.hori ? TPoint(-50, 50) : TPoint(50, -50));
    }
    TArc miroir = Arc(200, 300, 100);
    miroir.Miroir2D({0, 0}, true);
    EXPECT_EQ(Boite(miroir), (TTaille{-50, 34, 94, 100})) << "a mirrored arc keeps its extent";

    TArc anguler = Arc(0, 90);
    // Anguler(90) changes the angles just as Tourner by 90 did above.
    anguler.Anguler(90);
    EXPECT_EQ(anguler.Debut, 270);
    EXPECT_EQ(anguler.Fin, 360);

    // Simplifier makes the negative radius positive and turns 360..0 into 0..360.
    TArc simple(TPoint{}, -40, 360, 0, 20, asExt);
    simple.Simplifier();
    EXPECT_EQ(simple.Debut, 0);
    EXPECT_EQ(simple.Fin, 360);
    EXPECT_EQ(simple.Rayon, 40);

    // a is now centred at (0,100). A zero-size rectangle on that centre is a hit.
    EXPECT_TRUE(a.DansRectangle({0, 100}, {0, 100})) << "the centre decides";
    EXPECT_FALSE(a.DansRectangle({-100, -100}, {100, 99}));
    a.Deplacer({5, -5});
    EXPECT_EQ(a.Pos, TPoint(5, 95));

    TArc grand = Arc(0, 90, 100, {10, 10});
    // dirH doubles only the centre's X (10 to 20), while the radius doubles too.
    grand.Agrandir(2, true, dirH);
    EXPECT_EQ(grand.Pos, TPoint(20, 10));
    EXPECT_EQ(grand.Rayon, 200);
}

TEST(TArc, HitTestsAndDirections)
{
    // surCercle returns the rounded point on the radius-1000 circle at a given angle, with Y
    // pointing down.
    const TArc a = Arc(0, 90, 1000);
    const auto surCercle = [](double degres) {
        const double r = degres * M_PI / 180;
        return TPoint(static_cast<int>(std::lround(1000 * std::cos(r))), static_cast<int>(-std::lround(1000 * std::sin(r))));
    };
    // With a tolerance of 20, points near either end report pBout1 or pBout2 and those between
    // report pEntre. On a hit, d is lowered to the distance found.
    const struct { double degres; bool touche; TPositionSD position; } cas[] = {
        {95, true, pBout2}, {180, false, pNul}, {45, true, pEntre}, {5, true, pBout1}, {-5, false, pNul},
        {-20, false, pNul},
    };
    for (const auto& c : cas) {
        TPositionSD p = pNul;
        double d = 20;
        EXPECT_EQ(a.PointSurArc(surCercle(c.degres), p, d), c.touche) << c.degres;
        if (c.touche) {
            EXPECT_EQ(p, c.position) << c.degres;
            EXPECT_LT(d, 1) << c.degres;
        }
    }
    TPositionSD p = pNul;
    double d = 20;
    EXPECT_FALSE(a.PointSurArc({0, 0}, p, d));
    // The point lies 10 outside the full circle, so d becomes 10.
    EXPECT_TRUE(Arc(0, 360, 1000).PointSurArc({-1010, 0}, p, d));
    EXPECT_EQ(p, pEntre);
    EXPECT_DOUBLE_EQ(d, 10);

    d = 20;
    EXPECT_TRUE(Arc(0, 90, 1000, {}, asPle).PointSurArc({-300, 400}, p, d));
    EXPECT_DOUBLE_EQ(d, 520);
    // (0,1021) lies 21 beyond the radius, which is more than the tolerance of 20.
    EXPECT_FALSE(Arc(0, 90, 1000, {}, asPle).PointSurArc({0, 1021}, p, d = 20));

    // 300..30 runs through angle 0, so (1000,0) at 0 degrees lies within the arc.
    TArc traverse = Arc(300, 30, 1000);
    EXPECT_TRUE(traverse.PointSurArc({1000, 0}, p, d = 20));
    EXPECT_EQ(p, pEntre);

    // Alpha gives the direction from the centre in whole degrees, with Y up. The point at 93
    // degrees reports 95, and the centre itself gives 0.
    EXPECT_EQ(a.Alpha({1000, -1000}), 45);
    EXPECT_EQ(a.Alpha({0, 1000}), 270);
    EXPECT_EQ(a.Alpha(surCercle(93)), 95);
    EXPECT_EQ(a.Alpha({0, 0}), 0);
    // (3,4) lies exactly 5 from the centre. A tolerance of 5 accepts it and 4.9 does not.
    EXPECT_TRUE(a.PointSurCentre({3, 4}, 5));
    EXPECT_FALSE(a.PointSurCentre({3, 4}, 4.9));
}

TEST(TArc, EndsBulgeAndSampling)
{
    const TArc a = Arc(0, 90, 100, {10, 10});
    EXPECT_EQ(a.PointDebut(), TPoint(110, 10));
    EXPECT_EQ(a.PointFin(), TPoint(10, -90));
    // The sweep 270..90 wraps to 180. A full circle gives 360 for 0..360 but 0 for 90..450, and
    // both count as circles. Bulge is the tangent of a quarter of the sweep: tan(22.5°) for 90 and
    // tan(45°)=1 for 180, with 0 for circles.
    const struct { int debut, fin, canvas, bulge; double valeur; bool cercle; } cas[] = {
        {0, 90, 90, 90, std::tan(M_PI / 8), false},
        {270, 90, 180, 180, 1, false},
        {0, 360, 360, 360, 0, true},
        {90, 450, 0, 0, 0, true},
    };
    for (const auto& c : cas) {
        const TArc b = Arc(c.debut, c.fin);
        EXPECT_EQ(b.AngleCanvas(), c.canvas) << c.debut << ".." << c.fin;
        EXPECT_EQ(b.AngleBulge(), c.bulge) << c.debut << ".." << c.fin;
        EXPECT_NEAR(b.Bulge(), c.valeur, 1e-12) << c.debut << ".." << c.fin;
        EXPECT_EQ(b.IsCercle(), c.cercle);
    }

    // The step 0.5 works in radians from the start: 0.5 rad gives (88,-48). The list ends with the
    // centre (0,0).
    TListPoint points;
    Arc(0, 90, 100, {}).Lineariser(points, 0.5, true);
    QList<TPoint> attendu{{100, 0}, {88, -48}, {54, -84}, {7, -100}, {-42, -91}, {0, 0}};
    ASSERT_EQ(points.Count(), attendu.size());
    for (int i = 0; i < points.Count(); ++i)
        EXPECT_EQ(points.GetPoint(i), attendu[i]) << i;
    // A step of zero throws ERangeError instead of looping.
    EXPECT_THROW(Arc(0, 90).Lineariser(points, 0, false), ERangeError);
}

TEST(TArc, FileLinesCurrentAndOlder)
{
    // The fields are written in a fixed order, each followed by "·". Reading a line leaves Gr at
    // 0, so Gr is set again before the round trip is compared.
    TArc a(TPoint{10, 20}, 300, 0, 90, 25, asCam);
    a.Gr = 4;
    a.Trait.Style = pPoint2;
    a.Interieur.Color = 255;
    const QString ligne = QString::fromUtf8("10·20·300·0·90·25·1·16711680·4·0·2·255·0·0·");
    EXPECT_EQ(a.EcrireFichier(), ligne);
    TArc lu(ligne);
    EXPECT_EQ(lu.Gr, 0);
    lu.Gr = 4;
    EXPECT_EQ(lu.EcrireFichier(), ligne);

    // The older, shorter line with a negative radius reads as radius 300 with a filled asPle
    // interior and a solid line.
    TArc ancien(QString::fromUtf8("10·20·-300·0·90·25·2·255·3·0·"));
    EXPECT_EQ(ancien.Rayon, 300);
    EXPECT_EQ(ancien.Interieur.Style, asPle);
    EXPECT_EQ(ancien.Trait.Style, pSolid);
    EXPECT_EQ(ancien.Interieur.Color, 255);
    EXPECT_EQ(ancien.Gr, 0);
    // A line cut off after the angles throws EConvertError.
    EXPECT_THROW(TArc(QString::fromUtf8("10·20·300·0·")), EConvertError);

    EXPECT_EQ(a.TexteInfo(), QStringLiteral("[10,20], Rayon=300, Début=0°, Fin=90°, Style=Camembert. Trait: "
                                            "Epaisseur=0.25mm, Style=Pointillé long, Couleur=Bleu. Intérieur: "
                                            "Couleur=Rouge"));
    // A radius of 300 shows as 3 mm.
    EXPECT_EQ(a.TexteInfo_RayonWS(), QStringLiteral("[ Rayon: 3 mm ]"));

    // The copy keeps every field except Gr, which the expected line shows as 0.
    TArc* d = a.Dupliquer();
    EXPECT_EQ(d->EcrireFichier(), QString::fromUtf8("10·20·300·0·90·25·1·16711680·0·0·2·255·0·0·"));
    delete d;
}

TEST(TListArc, Groups)
{
    // The list holds arcs from the stack without owning them.
    TListArc l;
    TArc a = Arc(0, 90);
    TArc b = Arc(0, 90);
    l.Add(&a);
    l.Add(&b);
    a.Gr = 1;
    // Only arcs in group 1 move. b is in group 0 and stays put.
    l.DeplacerGroupe(1, {5, 5});
    EXPECT_EQ(a.Pos, TPoint(5, 5));
    EXPECT_EQ(b.Pos, TPoint(0, 0));
    l.InitialiserGroupe();
    EXPECT_EQ(a.Gr, 0);
    TArc c = Arc(0, 90, 10, {0, 0});
    // Centrer places the 10×10 quarter-circle box in the middle of the 100×100 rectangle.
    c.Centrer(0, 0, 100, 100);
    EXPECT_EQ(Boite(c), (TTaille{45, 45, 55, 55}));
}
