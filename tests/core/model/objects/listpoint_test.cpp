/*
 * Tests a point object and a list of points. For one point it checks turning, mirroring, moving,
 * writing and copying with its attached object. For the list it covers extremes, the size box and
 * centroid (with rounding and overflow), the nearest point, three kinds of sort, arc sampling in
 * either direction, and editing and copying, with and without keeping the attached objects.
 */
#include "core/model/objects/listpoint.h"

#include "core/platform/checked.h"

#include <gtest/gtest.h>

namespace {

QList<TPoint> Points(const TListPoint& l)
{
    QList<TPoint> r;
    for (int i = 0; i < l.Count(); ++i)
        r.append(l.GetPoint(i));
    return r;
}

void Remplir(TListPoint& l, std::initializer_list<TPoint> points)
{
    for (TPoint p : points)
        l.AddPoint(p);
}

} // namespace

TEST(TPointObjet, MovesTurnsMirrorsAndWritesItsFields)
{
    TPointObjet p(10, 0);
    // Traced: turning (10,0) by 90 about the origin gives (0,10); the mirror with false flips y
    // about 0 to give (0,-10); with true it flips x about x=5, taking 0 to 10.
    p.Tourner({0, 0}, 90);
    EXPECT_EQ(p.Point(), TPoint(0, 10));
    p.Miroir2D({5, 0}, false);
    EXPECT_EQ(p.Point(), TPoint(0, -10));
    p.Miroir2D({5, 0}, true);
    EXPECT_EQ(p.Point(), TPoint(10, -10));
    p.Deplacer({-3, 4});
    // Moving (10,-10) by (-3,4) gives (7,-6), written as x and y, each followed by "·".
    EXPECT_EQ(p.EcrireFichier(), QString::fromUtf8("7\u00B7-6\u00B7"));

    TPointObjet attache({1, 2}, &p);
    TPointObjet* copie = attache.Dupliquer();
    EXPECT_EQ(copie->Point(), TPoint(1, 2));
    // The copy keeps the same attached object pointer O.
    EXPECT_EQ(copie->O, &p);
    delete copie;
}

TEST(TListPoint, ExtremesOfEmptyAndFilledLists)
{
    TListPoint vide;
    // On an empty list the minima start at 2147483647 and the maxima at -2147483647; the box is
    // all zeros, there is no centroid, and GetPoint(0) gives a default point, but TailleX raises
    // EIntOverflow.
    EXPECT_EQ(vide.Xmin(), 2147483647);
    EXPECT_EQ(vide.Ymin(), 2147483647);
    EXPECT_EQ(vide.Xmax(), -2147483647);
    EXPECT_EQ(vide.Ymax(), -2147483647);
    EXPECT_EQ(vide.Index_Xmin(), 0);
    EXPECT_EQ(vide.Taille(), (TTaille{0, 0, 0, 0}));
    EXPECT_FALSE(vide.PointGravite().has_value());
    EXPECT_THROW(vide.TailleX(), EIntOverflow);
    EXPECT_EQ(vide.GetPoint(0), TPoint());

    TListPoint l;
    Remplir(l, {{5, 0}, {3, 0}, {3, 1}, {5, -4}});
    // Ties go to the first index: x=3 appears at indexes 1 and 2, giving 1; x=5 appears at 0 and
    // 3, giving 0.
    EXPECT_EQ(l.Index_Xmin(), 1);
    EXPECT_EQ(l.Index_Xmax(), 0);
    EXPECT_EQ(l.Index_Ymin(), 3);
    EXPECT_EQ(l.Index_Ymax(), 2);
    // The box is (xmin, ymin, xmax, ymax) = (3,-4,5,1); TailleX is 5-3 = 2 and TailleY is 1-(-4) =
    // 5.
    EXPECT_EQ(l.Taille(), (TTaille{3, -4, 5, 1}));
    EXPECT_EQ(l.TailleX(), 2);
    EXPECT_EQ(l.TailleY(), 5);

    TListPoint extreme;
    Remplir(extreme, {{-2147483647 - 1, 0}});
    // A point at the smallest integer lies below the maximum's start value, so Xmax stays at
    // -2147483647.
    EXPECT_EQ(extreme.Xmax(), -2147483647) << "the running maximum starts above the smallest integer";
}

TEST(TListPoint, CentroidRoundsHalfToEven)
{
    // Means round half to even: x (0+1)/2 = 0.5 gives 0 and y 3/2 = 1.5 gives 2; 1.5 gives 2 and
    // 2.5 gives 2; 10/3 gives 3.
    const struct { std::initializer_list<TPoint> points; TPoint centre; } cas[] = {
        {{{0, 0}, {1, 3}}, {0, 2}},
        {{{1, 0}, {2, 5}}, {2, 2}},
        {{{0, 0}, {10, 0}, {0, 10}}, {3, 3}},
    };
    for (const auto& c : cas) {
        TListPoint l;
        Remplir(l, c.points);
        EXPECT_EQ(l.PointGravite(), c.centre);
    }
    TListPoint grand;
    Remplir(grand, {{2000000000, 0}, {2000000000, 0}});
    // Two x values of 2000000000 sum past the int range, so the centroid raises EIntOverflow.
    EXPECT_THROW(grand.PointGravite(), EIntOverflow);
}

TEST(TListPoint, NearestPointAndSorts)
{
    TListPoint l;
    Remplir(l, {{0, 0}, {10, 0}, {0, 10}});
    // From (0,0) the point equal to the query is passed over, and the first of the two points at
    // distance 10, index 1, wins; a lone point is returned even when it equals the query.
    EXPECT_EQ(l.PointLePlusProche({0, 0}), 1);
    EXPECT_EQ(l.PointLePlusProche({1, 9}), 2);
    TListPoint seul;
    seul.AddPoint(4, 4);
    EXPECT_EQ(seul.PointLePlusProche({4, 4}), 0);

    TListPoint t;
    Remplir(t, {{3, 1}, {1, 0}, {3, 0}});
    // true orders by x, and the tie at x=3 keeps its earlier order; false then puts (3,0) before
    // (3,1).
    t.Trier(true);
    EXPECT_EQ(Points(t), (QList<TPoint>{{1, 0}, {3, 1}, {3, 0}}));
    t.Trier(false);
    EXPECT_EQ(Points(t), (QList<TPoint>{{1, 0}, {3, 0}, {3, 1}}));

    TListPoint q;
    Remplir(q, {{5, 1}, {2, 9}, {7, 4}});
    // Code 3 leaves the order unchanged, code 1 orders by x and code 2 orders by y.
    q.TrierSelonOrdre(3);
    EXPECT_EQ(Points(q), (QList<TPoint>{{5, 1}, {2, 9}, {7, 4}}));
    q.TrierSelonOrdre(1);
    EXPECT_EQ(Points(q), (QList<TPoint>{{2, 9}, {5, 1}, {7, 4}}));
    q.TrierSelonOrdre(2);
    EXPECT_EQ(Points(q), (QList<TPoint>{{5, 1}, {7, 4}, {2, 9}}));
}

TEST(TListPoint, ArcSamplingFromEitherEnd)
{
    // Radius 1000, rounded. Clockwise steps up from debut while below fin (0..90 gives 0, 30, 60,
    // and 0..100 adds 90); counterclockwise steps down from fin while above debut. A span of zero
    // or less still gives the single start point.
    const struct { int debut, fin, pas; bool horaire; QList<TPoint> points; } cas[] = {
        {0, 90, 30, true, {{1000, 0}, {866, 500}, {500, 866}}},
        {0, 90, 30, false, {{0, 1000}, {500, 866}, {866, 500}}},
        {0, 100, 30, true, {{1000, 0}, {866, 500}, {500, 866}, {0, 1000}}},
        {90, 90, 30, true, {{0, 1000}}},
        {120, 90, 30, true, {{-500, 866}}},
        {90, 90, 30, false, {{0, 1000}}},
    };
    for (const auto& c : cas) {
        TListPoint l;
        l.CalculerArcDeCercle({0, 0}, c.debut, c.fin, 1000, c.pas, c.horaire);
        EXPECT_EQ(Points(l), c.points) << c.debut << ".." << c.fin << (c.horaire ? " cw" : " ccw");
    }
    TListPoint decale;
    // Centre (100,-100) at 180° and radius 10 gives (90,-100); a step of 0 raises ERangeError.
    decale.CalculerArcDeCercle({100, -100}, 180, 270, 10, 90, true);
    EXPECT_EQ(Points(decale), (QList<TPoint>{{90, -100}}));
    EXPECT_THROW(decale.CalculerArcDeCercle({0, 0}, 0, 90, 10, 0, true), ERangeError);
}

TEST(TListPoint, EditingAndCopying)
{
    TListPoint l;
    // InsererPoint does nothing on an empty list, nor at an index equal to the count (3 here);
    // AddIfNew skips (2,2), which is already present.
    l.InsererPoint(0, {1, 1});
    EXPECT_TRUE(l.IsVide()) << "no insertion into an empty list";
    Remplir(l, {{0, 0}, {2, 2}});
    l.InsererPoint(1, {1, 1});
    l.InsererPoint(3, {9, 9});
    l.AddIfNew({2, 2});
    l.AddIfNew({3, 3});
    EXPECT_EQ(Points(l), (QList<TPoint>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    int index = -1;
    EXPECT_TRUE(l.PointExiste({2, 2}, index));
    EXPECT_EQ(index, 2);
    // DeletePoint returns true when it removed a point and false when none matched.
    EXPECT_TRUE(l.DeletePoint({1, 1}));
    EXPECT_FALSE(l.DeletePoint({1, 1}));
    // FermerSurElleMeme appends the first point again at the end, closing the outline.
    l.FermerSurElleMeme();
    EXPECT_EQ(Points(l), (QList<TPoint>{{0, 0}, {2, 2}, {3, 3}, {0, 0}}));

    TPointObjet marque(0, 0);
    TListPoint avecObjet;
    avecObjet.AddPoint({5, 5}, &marque);
    TListPoint cible;
    cible.AddPoint(1, 1);
    // DupliquerDans appends copies with O cleared, while the base TListObjet::Dupliquer keeps the
    // attached object.
    avecObjet.DupliquerDans(cible);
    EXPECT_EQ(Points(cible), (QList<TPoint>{{1, 1}, {5, 5}}));
    EXPECT_EQ(cible.Point(1)->O, nullptr);
    avecObjet.TListObjet::Dupliquer(cible);
    EXPECT_EQ(cible.Point(2)->O, &marque);

    // Assign replaces cible's points with new points equal to l's three, none of them shared.
    cible.Assign(l);
    EXPECT_EQ(cible.Count(), 3) << "points are never shared";
    // Duplicating into itself copies only the one entry present at the start, so the count goes
    // from 1 to 2.
    avecObjet.DupliquerDans(avecObjet);
    EXPECT_EQ(avecObjet.Count(), 2);
}
