/*
 * Tests for two-ended segments, through TContour and its list TListContour. They cover ordering,
 * cutting, transforms and measures, plus the chain searches and clean-up passes a list runs over
 * segments that share end points. The local Contours list owns segments built from Seg pairs and
 * reads them back with Segments, so each check compares order and direction. File lines are
 * "·"-separated fields, and reading drops the group.
 */
#include "core/model/objects/contour.h"

#include <gtest/gtest.h>

namespace {

struct Seg {
    TPoint a1, a2;
    // The defaulted equality lets checks compare whole segments, and operator<< prints them when a
    // check fails.
    friend bool operator==(const Seg&, const Seg&) = default;
};

std::ostream& operator<<(std::ostream& os, const Seg& s)
{
    return os << "(" << s.a1.X << "," << s.a1.Y << ")-(" << s.a2.X << "," << s.a2.Y << ")";
}

// A list of contours that owns them, as a symbol body does.
class Contours : public TListContour {
public:
    // Segments keep the order given. Segment(i) is made public below for the tests.
    Contours(std::initializer_list<Seg> segments)
    {
        for (const Seg& s : segments)
            Add(new TContour(s.a1, s.a2));
    }
    ~Contours() override { FreeObjetPointe(); }

    QList<Seg> Segments() const
    {
        QList<Seg> r;
        for (int i = 0; i < Count(); ++i)
            r.append({Segment(i)->A1, Segment(i)->A2});
        return r;
    }
    using TListContour::Segment;
};

} // namespace

TEST(TCustomA1A2, OrderingAndCutting)
{
    // Ordonner puts the leftmost end in A1. A vertical segment gets its larger-Y end first, so
    // (5,0)-(5,10) becomes (5,10)-(5,0). Segments already in order are unchanged.
    const struct { Seg avant, apres; } cas[] = {
        {{{5, 0}, {5, 10}}, {{5, 10}, {5, 0}}},
        {{{10, 0}, {0, 0}}, {{0, 0}, {10, 0}}},
        {{{0, 0}, {10, -5}}, {{0, 0}, {10, -5}}},
        {{{5, 10}, {5, 0}}, {{5, 10}, {5, 0}}},
    };
    for (const auto& c : cas) {
        TContour s(c.avant.a1, c.avant.a2);
        s.Ordonner();
        EXPECT_EQ((Seg{s.A1, s.A2}), c.apres) << c.avant;
    }
    TContour s({10, 0}, {0, 0});
    // Cutting (10,0)-(0,0) at (4,4) gives (0,0)-(4,4). The cut point need not lie on the segment.
    s.Couper({4, 4});
    EXPECT_EQ((Seg{s.A1, s.A2}), (Seg{{0, 0}, {4, 4}}));
}

TEST(TCustomA1A2, GeometryOfBothEnds)
{
    TContour s({0, 0}, {100, 50});
    // Turning maps (0,0)-(100,50) to (0,0)-(-50,100). Mirroring about x=10 maps X to 20-X.
    // Agrandir with false and dirV halves Y, taking 100 to 50, and Decaler upward subtracts 10
    // from Y.
    s.Tourner({0, 0}, 90);
    EXPECT_EQ((Seg{s.A1, s.A2}), (Seg{{0, 0}, {-50, 100}}));
    s.Miroir2D({10, 0}, true);
    EXPECT_EQ((Seg{s.A1, s.A2}), (Seg{{20, 0}, {70, 100}}));
    s.Agrandir(2, false, dirV);
    EXPECT_EQ((Seg{s.A1, s.A2}), (Seg{{20, 0}, {70, 50}}));
    s.Decaler(10, TSens::haut);
    EXPECT_EQ((Seg{s.A1, s.A2}), (Seg{{20, -10}, {70, 40}}));
    // The end (70,40) on the rectangle's corner is a hit. (30,0) lies on the segment inside the
    // second rectangle, yet that is not a hit.
    EXPECT_TRUE(s.DansRectangle({0, 0}, {70, 40}));
    EXPECT_FALSE(s.DansRectangle({0, 0}, {69, 40}));
    // Both ends must be inside, edges included.
    EXPECT_FALSE(s.ToutDansRectangle({0, -10}, {60, 60}));
    EXPECT_TRUE(s.ToutDansRectangle({20, -10}, {70, 40}));

    TTaille t;
    // The box takes the min and max of both ends, whatever their order.
    TContour({30, 5}, {-10, 25}).CalculerTaille(t);
    EXPECT_EQ(t, (TTaille{-10, 5, 30, 25}));
    TContour c({0, 0}, {10, 20});
    // The 10×20 box is moved to the middle of (100,100)-(200,200).
    c.Centrer(100, 100, 200, 200);
    EXPECT_EQ((Seg{c.A1, c.A2}), (Seg{{145, 140}, {155, 160}}));
}

TEST(TCustomA1A2, Measures)
{
    // CoefDir is dy/dx in screen terms, -40/30. Angle uses Y up: atan(40/30) gives 53.13°. A
    // vertical segment's slope is DistanceInfinie, and a point's angle is 0.
    TContour s({0, 0}, {30, -40});
    EXPECT_DOUBLE_EQ(s.Longueur(), 50);
    EXPECT_DOUBLE_EQ(s.CoefDir(), -40.0 / 30);
    EXPECT_NEAR(s.Angle(), 53.130102, 1e-6);
    EXPECT_EQ(s.Milieu(), TPoint(15, -20));
    EXPECT_FALSE(s.Is45());
    EXPECT_TRUE(TContour({0, 0}, {-7, 7}).Is45());
    EXPECT_DOUBLE_EQ(TContour({3, 0}, {3, 9}).CoefDir(), DistanceInfinie);
    EXPECT_DOUBLE_EQ(TContour({3, 3}, {3, 3}).Angle(), 0);
    EXPECT_NEAR(TContour({0, 0}, {-10, 0}).Angle(), 180, 1e-9);
    EXPECT_TRUE(TContour({3, 3}, {3, 3}).IsPoint());

    // A true result means the other segment's A2 touches this one. On the second call the match is
    // at this A2, so the segment turns round to put A1 there. (1,1) touches neither end.
    TContour suivant({5, 5}, {0, 0});
    EXPECT_TRUE(suivant.IsSuivantDe_A2(TContour({9, 9}, {5, 5})) && suivant.A1 == TPoint(5, 5));
    EXPECT_TRUE(suivant.IsSuivantDe_A2(TContour({1, 1}, {0, 0})));
    EXPECT_EQ((Seg{suivant.A1, suivant.A2}), (Seg{{0, 0}, {5, 5}})) << "turned round";
    EXPECT_FALSE(suivant.IsSuivantDe_A2(TContour({0, 0}, {1, 1})));

    double d = 10;
    TPositionSD p = pNul;
    // The point lies 4 from the segment's interior, within 10, so d drops to 4.
    EXPECT_TRUE(TContour({0, 0}, {100, 0}).DuPoint({50, 4}, d, p));
    EXPECT_EQ(p, pEntre);
    EXPECT_DOUBLE_EQ(d, 4);
}

TEST(TListCustomA1A2, ChainsAndSearches)
{
    const TPoint A{0, 0}, B{10, 0}, C{10, 10}, D{50, 50}, E{60, 50};
    // The chain from segment 2 gathers the two segments through B in list order. D-E stays out.
    Contours l{{A, B}, {D, E}, {C, B}, {B, A}};
    TListObjet chaine;
    l.ChercherAdjacent_Tous(l.Segment(2), chaine);
    EXPECT_EQ(QList<TObjet*>(chaine.begin(), chaine.end()),
              (QList<TObjet*>{l.Segment(2), l.Segment(0), l.Segment(3)}));

    // A reversed duplicate counts as identical. D-E has none.
    EXPECT_EQ(l.ChercherIdentiqueA(l.Segment(0)), l.Segment(3));
    EXPECT_EQ(l.ChercherIdentiqueA(l.Segment(1)), nullptr);
    int i = -1;
    // Segment 0's A2 is B. Index 2 is found first, though segment 3 also starts at B.
    EXPECT_TRUE(l.ChercherContiguA2A1(l.Segment(0), i));
    EXPECT_EQ(i, 2);
    EXPECT_FALSE(l.ChercherContiguA2A1(l.Segment(1), i));
    // Segment 3 lies on the same line as segment 0, while the vertical segment 2 does not.
    EXPECT_TRUE(l.ChercherAligne(l.Segment(0), i));
    EXPECT_EQ(i, 3);

    TPositionSD pos = pNul;
    EXPECT_EQ(l.Chercher({10, 5}, 3, pos), l.Segment(2));
    EXPECT_EQ(pos, pEntre);
    EXPECT_EQ(l.Chercher({30, 30}, 5, pos), nullptr);
}

TEST(TListCustomA1A2, Optimisations)
{
    // OptimiserNul drops zero-length segments and keeps the rest in order. OptimiserSuperpose then
    // keeps only the first of any duplicates, reversed ones included.
    Contours nuls{{{0, 0}, {0, 0}}, {{0, 0}, {5, 0}}, {{5, 0}, {0, 0}}, {{7, 7}, {7, 7}}, {{0, 0}, {5, 0}}};
    nuls.OptimiserNul();
    EXPECT_EQ(nuls.Segments(), (QList<Seg>{{{0, 0}, {5, 0}}, {{5, 0}, {0, 0}}, {{0, 0}, {5, 0}}}));
    nuls.OptimiserSuperpose();
    EXPECT_EQ(nuls.Segments(), (QList<Seg>{{{0, 0}, {5, 0}}}));

    // OptimiserAngle merges collinear segments that share an end, and a bend stays split. The last
    // case joins three horizontal pieces given in either direction and drops the point segment.
    const struct { std::initializer_list<Seg> entree; QList<Seg> sortie; } angles[] = {
        {{{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}}, {{{0, 0}, {20, 0}}}},
        {{{{0, 0}, {10, 10}}, {{10, 10}, {20, 0}}}, {{{0, 0}, {10, 10}}, {{10, 10}, {20, 0}}}},
        {{{{0, 20}, {0, 10}}, {{0, 10}, {0, 0}}}, {{{0, 0}, {0, 20}}}},
        {{{{0, 10}, {10, 0}}, {{10, 0}, {20, -10}}}, {{{20, -10}, {0, 10}}}},
        {{{{0, 0}, {10, 0}}, {{5, 5}, {5, 5}}, {{20, 0}, {10, 0}}, {{30, 0}, {20, 0}}, {{0, 0}, {0, 9}}},
         {{{0, 0}, {30, 0}}, {{0, 0}, {0, 9}}}},
    };
    for (const auto& c : angles) {
        Contours l(c.entree);
        l.OptimiserAngle();
        EXPECT_EQ(l.Segments(), c.sortie);
    }

    // Segments are chained end to end, reversing (20,0)-(10,0) to fit. The unlinked segment comes
    // last.
    Contours usinage{{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}, {{20, 0}, {10, 0}}, {{50, 50}, {60, 60}}};
    usinage.OptimiserUsinage();
    EXPECT_EQ(usinage.Segments(),
              (QList<Seg>{{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, {{20, 0}, {30, 0}}, {{50, 50}, {60, 60}}}));
}

TEST(TContour, FileLineAndTexts)
{
    // The fields go A1, A2, width (20 by default), style, colour and group.
    TContour c({1, 2}, {300, 402});
    c.Gr = 5;
    c.Style = pDashDot;
    const QString ligne = QString::fromUtf8("1·2·300·402·20·5·16711680·5·0·");
    EXPECT_EQ(c.EcrireFichier(), ligne);

    TContour lu(ligne);
    EXPECT_EQ(lu.Gr, 0);
    lu.Gr = 5;
    EXPECT_EQ(lu.EcrireFichier(), ligne);

    // A line without the group field is still read.
    TContour court(QString::fromUtf8("0·0·10·0·35·9·255·"));
    EXPECT_EQ(court.Width, 35);
    EXPECT_EQ(court.Style, pSolid) << "an unknown pattern falls back to a solid line";
    EXPECT_EQ(court.Color, 255);
    EXPECT_THROW(TContour(QString::fromUtf8("0·0·10·0·35·")), EConvertError);
    EXPECT_THROW(TContour(QString::fromUtf8("0·0·x·0·35·0·0·")), EConvertError);

    // Width 20 shows as 0.2mm, and a length of 500 shows as 5 mm.
    EXPECT_EQ(c.TexteInfo(), QStringLiteral("[1,2], [300,402], Epaisseur=0.2mm, Pointillé axe (largeur 1 pixel)"));
    EXPECT_EQ(TContour({0, 0}, {300, 400}).TexteInfo_LongueurWS(), QStringLiteral("[ Longueur: 5 mm ]"));

    // The copy keeps the geometry and style but resets Gr to 0.
    TContour* d = c.Dupliquer();
    EXPECT_EQ(d->Gr, 0);
    EXPECT_EQ(d->A2, c.A2);
    EXPECT_EQ(d->Style, pDashDot);
    delete d;
}

TEST(TListContour, ChainStylesAndGroups)
{
    Contours l{{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{50, 0}, {60, 0}}};
    TContour* modele = l.Contour(0);
    modele->Width = 99;
    modele->Color = 1;
    modele->Style = pDot;
    // With flags true, false, true, width and style reach the linked segment but the colour does
    // not. Segment 2 is not linked and keeps width 20.
    l.ModifierAdjacent_Tous(modele, true, false, true);
    EXPECT_EQ(l.Contour(1)->Width, 99);
    EXPECT_EQ(l.Contour(1)->Color, clBlue);
    EXPECT_EQ(l.Contour(1)->Style, pDot);
    EXPECT_EQ(l.Contour(2)->Width, 20);

    l.Contour(0)->Gr = 2;
    l.Contour(2)->Gr = 2;
    // Every segment in group 2 moves by (1,1). Segment 1 is in group 0 and stays.
    l.DeplacerGroupe(2, {1, 1});
    EXPECT_EQ(l.Segments()[0], (Seg{{1, 1}, {11, 1}}));
    EXPECT_EQ(l.Segments()[1], (Seg{{10, 0}, {10, 10}}));
    l.InitialiserGroupe();
    EXPECT_EQ(l.Contour(2)->Gr, 0);
}
