/*
 * Tests of the polygon shapes TCustomZone and TZoneDessin. They cover the drawing zone's line with
 * its point count and coordinates, an older shorter form and rejected lines, and the round trip of
 * a large polygon. They also cover copies that keep each point's link, the descriptive texts, and
 * the geometry shared through TCustomZone: turning, mirroring, moving, scaling, box, rectangle
 * checks, point insertion and point-in-polygon. The helpers Points and Remplir read and fill the
 * LPt point list directly.
 */
#include "core/model/objects/zonedessin.h"

#include <gtest/gtest.h>

namespace {

// Copies the point coordinates into a list, so a whole polygon is compared in one expectation.
QList<TPoint> Points(const TCustomZone& z)
{
    QList<TPoint> r;
    for (int i = 0; i < z.LPt.Count(); ++i)
        r.append(z.LPt.GetPoint(i));
    return r;
}

void Remplir(TCustomZone& z, std::initializer_list<TPoint> points)
{
    for (TPoint p : points)
        z.LPt.AddPoint(p);
}

} // namespace

TEST(TZoneDessin, FileLinesCurrentAndOlder)
{
    TZoneDessin z;
    Remplir(z, {{0, 0}, {100, 0}, {100, 100}});
    // The 3 is the point count; the coordinates 0·0, 100·0 and 100·100 come two fields after it.
    const QString ligne = QString::fromUtf8("0·1·1·3·20·0·0·0·100·0·100·100·0·0·0·0·0·");
    EXPECT_EQ(z.EcrireFichier(), ligne);

    // DefinirEnFondSymbole(255) turns the first fields from 0·1·1 into 255·0·0; the fill colour
    // 0x00FF00 is written in decimal, as 65280.
    z.DefinirEnFondSymbole(255);
    z.Trait.Style = pPoint1;
    z.Interieur.Color = 0x00FF00;
    const QString fond = QString::fromUtf8("255·0·0·3·20·0·0·0·100·0·100·100·0·1·65280·0·0·");
    EXPECT_EQ(z.EcrireFichier(), fond);
    TZoneDessin lu(fond);
    EXPECT_EQ(lu.EcrireFichier(), fond);
    EXPECT_EQ(Points(lu), Points(z));

    // An older line without the trailing fields still reads; the test expects Fo 0, a solid line
    // and a fill colour of 255.
    TZoneDessin ancien(QString::fromUtf8("255·0·0·2·0·7·5·5·9·9·"));
    EXPECT_EQ(ancien.Trait.Width, 20) << "a width of 0 reads as 20";
    EXPECT_EQ(ancien.Fo, 0);
    EXPECT_EQ(ancien.Trait.Style, pSolid);
    EXPECT_EQ(ancien.Interieur.Color, 255);
    EXPECT_EQ(Points(ancien), (QList<TPoint>{{5, 5}, {9, 9}}));

    // These throw: fewer coordinates than the count of 3, a count of -1, a non-number count, and a
    // non-number coordinate.
    for (const char* faux : {"0·1·1·3·20·0·0·0·100·0·", "0·1·1·-1·20·0·", "0·1·1·x·20·0·", "0·1·1·1·20·0·a·0·"})
        EXPECT_THROW(TZoneDessin(QString::fromUtf8(faux)), EConvertError) << faux;
}

TEST(TZoneDessin, LargePolygonsKeepEveryPoint)
{
    TZoneDessin z;
    // 500 points zigzag between Y 0 and Y 1000, and a last point at (0,1000) closes the shape; the
    // round trip must keep all 501.
    for (int i = 0; i < 500; ++i)
        z.LPt.AddPoint(i, i % 2 ? 1000 : 0);
    z.LPt.AddPoint(0, 1000);
    TZoneDessin lu(z.EcrireFichier());
    EXPECT_EQ(lu.LPt.Count(), 501);
    EXPECT_EQ(lu.EcrireFichier(), z.EcrireFichier());
    std::vector<TPoint> tableau;
    // RemplirTableau gives one point more than the list holds and ends on the first point, (0,0),
    // which closes the polygon.
    lu.RemplirTableau(tableau);
    EXPECT_EQ(tableau.size(), 502u);
    EXPECT_EQ(tableau.back(), TPoint(0, 0));
    // A point just below Y 1000 is inside, and one just above it is outside.
    EXPECT_TRUE(lu.PointDansZone({250, 990}));
    EXPECT_FALSE(lu.PointDansZone({250, 1010}));
}

TEST(TZoneDessin, CopiesAndCharacteristics)
{
    TPointObjet marque(0, 0);
    TZoneDessin z;
    // The point is linked to marque through its O pointer; the duplicate gets new point objects
    // that still point at the same marque.
    z.LPt.AddPoint({1, 2}, &marque);
    z.DefinirEnFondSymbole(255);
    TZoneDessin* d = z.Dupliquer();
    EXPECT_EQ(d->EcrireFichier(), z.EcrireFichier());
    EXPECT_EQ(d->LPt.Point(0)->O, &marque);
    EXPECT_NE(d->LPt.Point(0), z.LPt.Point(0));

    TZoneDessin autre;
    autre.LPt.AddPoint(7, 7);
    // Assign carries over the style settings but leaves the target's own point list in place.
    autre.Assign(z);
    EXPECT_EQ(Points(autre), QList<TPoint>{TPoint(7, 7)}) << "points stay";
    EXPECT_EQ(autre.Interieur.Style, bsSolid);
    EXPECT_FALSE(autre.Trait.ColorDef);
    delete d;

    // The first argument picks what is described: 0 gives line and fill, 1 the line only, 2 the
    // fill only. Here only the call with true ends with the point [1,2].
    EXPECT_EQ(z.TexteInfo(0, true), QStringLiteral("Style=Continu, Epaisseur=0.2mm, Couleur=Rouge, Style=Plein, "
                                                   "Couleur=Rouge, [1,2]"));
    EXPECT_EQ(TZoneDessin().TexteInfo(1, false), QStringLiteral("Style=Continu, Epaisseur=0.2mm, Couleur=défaut"));
    EXPECT_EQ(TZoneDessin().TexteInfo(2, false), QStringLiteral("Style=Transparent, Couleur=Noir"));
    TZoneDessin carre;
    Remplir(carre, {{0, 0}, {300, 0}, {300, 400}});
    // The path (0,0), (300,0), (300,400) is 700 units long, but the text gives 5 mm, which matches
    // the 500-unit distance from first to last point.
    EXPECT_EQ(carre.TexteInfo_LongueurWS(2), QStringLiteral("[ Longueur: 5 mm ]"));
}

TEST(TCustomZone, GeometryOfEveryPoint)
{
    TZoneDessin z;
    Remplir(z, {{0, 0}, {100, 0}, {100, 50}});
    // Turning by 90 about the origin maps (x,y) to (-y,x), so (100,50) goes to (-50,100).
    z.Tourner({0, 0}, 90);
    EXPECT_EQ(Points(z), (QList<TPoint>{{0, 0}, {0, 100}, {-50, 100}}));
    z.Miroir2D({0, 0}, true);
    z.Deplacer({10, 10});
    z.Agrandir(2, true, dirV);
    // Trace for the last point: the mirror flips X, (-50,100) to (50,100); the move gives
    // (60,110); doubling Y along V gives (60,220).
    EXPECT_EQ(Points(z), (QList<TPoint>{{10, 20}, {10, 220}, {60, 220}}));
    TTaille t;
    z.CalculerTaille(t);
    EXPECT_EQ(t, (TTaille{10, 20, 60, 220}));
    // DansRectangle needs the whole box inside, so a right edge of 59 fails; DansRectangle1 holds
    // for a rectangle reaching the first point (10,20) and fails at X 9.
    EXPECT_TRUE(z.DansRectangle({10, 20}, {60, 220}));
    EXPECT_FALSE(z.DansRectangle({10, 20}, {59, 220}));
    EXPECT_TRUE(z.DansRectangle1({0, 0}, {10, 20}));
    EXPECT_FALSE(z.DansRectangle1({0, 0}, {9, 20}));
    // Centrer puts the 50 by 200 box in the middle of 100 by 300: (100-50)/2 = 25 and (300-200)/2
    // = 50.
    z.Centrer(0, 0, 100, 300);
    z.CalculerTaille(t);
    EXPECT_EQ(t, (TTaille{25, 50, 75, 250}));

    // An empty zone reports TailleInitiale as its box, a default start point and no point inside.
    TCustomZone vide;
    vide.CalculerTaille(t);
    EXPECT_EQ(t, TailleInitiale);
    EXPECT_EQ(vide.PointDebut(), TPoint());
    EXPECT_FALSE(vide.PointDansZone({0, 0}));
}

TEST(TCustomZone, PointsAroundThePolygon)
{
    TCustomZone z;
    // FormeTaille gives the four corners in the order (0,0), (0,50), (100,50), (100,0).
    z.FormeTaille({0, 0, 100, 50});
    EXPECT_EQ(Points(z), (QList<TPoint>{{0, 0}, {0, 50}, {100, 50}, {100, 0}}));
    // Indexes wrap: after the last index 3 comes point 0, and before 0 comes point 3.
    EXPECT_EQ(z.PointApres(3)->Point(), TPoint(0, 0));
    EXPECT_EQ(z.PointAvant(0)->Point(), TPoint(100, 0));
    // InsererPoint returns the new index: inserting after the last point wraps to index 0, and
    // inserting after index 0 gives index 1.
    EXPECT_EQ(z.InsererPoint(3, {50, -10}), 0);
    EXPECT_EQ(z.InsererPoint(0, {0, 25}), 1);
    EXPECT_EQ(Points(z), (QList<TPoint>{{50, -10}, {0, 25}, {0, 0}, {0, 50}, {100, 50}, {100, 0}}));

    int i = -1;
    // After the two inserts, (0,50) sits at index 3. With snap 10, (3,48) is accepted; (5,45) is 5
    // off on each axis, exactly half the snap, so it fails.
    EXPECT_TRUE(z.PointSurAngle({0, 50}, i));
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(z.PointSurAngleProche({3, 48}, 10, i));
    EXPECT_EQ(i, 3);
    EXPECT_FALSE(z.PointSurAngleProche({5, 45}, 10, i)) << "strictly closer than half the snap";

    TCustomZone u;
    // A pentagon whose top edge dips to (50,50): (50,80) falls in the dip and is outside, while
    // (90,80) beside it is inside.
    Remplir(u, {{0, 0}, {100, 0}, {100, 100}, {50, 50}, {0, 100}});
    const struct { TPoint p; bool dedans; } cas[] = {
        {{50, 20}, true}, {{50, 80}, false}, {{90, 80}, true}, {{150, 50}, false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(u.PointDansZone(c.p), c.dedans) << c.p.X << "," << c.p.Y;

    TCustomZone* copie = u.Dupliquer();
    EXPECT_EQ(Points(*copie), Points(u));
    delete copie;
    // FreeObjetPointe empties the point list.
    u.FreeObjetPointe();
    EXPECT_TRUE(u.LPt.IsVide());
}
