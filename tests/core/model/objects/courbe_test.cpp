/*
 * Tests for cubic Bezier curves. Free functions compute integer distances, vector angles, points
 * and tangents, and hit tests along a chain of segments. TCustomCourbe holds end points A1, A2 and
 * control points Pc1, Pc2. TCourbe is the symbol form and TDessinCourbe the document form, which
 * adds a sheet number written first in its file line. The list classes link curves that share an
 * end point on the same sheet and spread a line style along such chains.
 */
#include "core/model/objects/courbe.h"

#include "core/platform/canvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <numbers>

namespace {

// L converts UTF-8 literals, which hold "·" and accented text, to QString.
QString L(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TDessinCourbe Courbe(TPoint a1, TPoint a2, TPoint pc1, TPoint pc2, int folio = 0)
{
    TDessinCourbe c(folio, a1, a2);
    c.Pc1 = pc1;
    c.Pc2 = pc2;
    return c;
}

TTaille Boite(const TCustomCourbe& c)
{
    TTaille t;
    c.CalculerTaille(t);
    return t;
}

// The list owns the curves Nouvelle creates and frees them on destruction.
class Courbes : public TListDessinCourbe {
public:
    ~Courbes() override { FreeObjetPointe(); }
    TDessinCourbe* Nouvelle(TPoint a1, TPoint a2, int folio = 0)
    {
        auto* c = new TDessinCourbe(folio, a1, a2);
        Add(c);
        return c;
    }
};

} // namespace

TEST(Bezier, IntegerDistanceAndVectorAngles)
{
    // DistanceEntiere returns a whole number. A span too large for the arithmetic throws
    // EIntOverflow.
    const struct { int x1, y1, x2, y2; std::int64_t d; } distances[] = {
        {0, 0, 3, 4, 5}, {0, 0, 0, 0, 0}, {0, 0, 1979, 0, 1979}, {7, 7, 7, 8, 1}, {0, 0, 10000, 0, 14822},
    };
    for (const auto& c : distances)
        EXPECT_EQ(DistanceEntiere(c.x1, c.y1, c.x2, c.y2), c.d) << c.x2;
    EXPECT_GE(DistanceEntiere(0, 0, 100000, 100000), 141421) << "long legs stay in 64 bits";
    EXPECT_THROW(DistanceEntiere(-2000000000, 0, 2000000000, 0), EIntOverflow);

    // AngleVecteur returns radians in 0..2π with Y up. Straight down (0,5) gives 3π/2, straight up
    // gives π/2, and the zero vector also gives π/2.
    const struct { int dx, dy; double angle; } angles[] = {
        {0, 5, 4.712389}, {0, -5, 1.5707964}, {0, 0, 1.5707964}, {-5, 0, std::numbers::pi},
        {5, 0, 0}, {5, -5, std::numbers::pi / 4}, {-5, 5, 5 * std::numbers::pi / 4},
    };
    for (const auto& c : angles)
        EXPECT_NEAR(AngleVecteur(c.dx, c.dy), c.angle, 1e-6) << c.dx << "," << c.dy;
}

TEST(Bezier, PointsTangentsAndHits)
{
    const TPoint p0{0, 0}, p1{0, 1000}, p2{1000, 1000}, p3{1000, 0};
    // At t=0.5 the point is (p0+3p1+3p2+p3)/8: X = (0+0+3000+1000)/8 = 500 and Y =
    // (0+3000+3000+0)/8 = 750.
    EXPECT_EQ(PointBezier(p0, p1, p2, p3, 0), p0);
    EXPECT_EQ(PointBezier(p0, p1, p2, p3, 1), p3);
    EXPECT_EQ(PointBezier(p0, p1, p2, p3, 0.5), TPoint(500, 750));
    // t weights the first point. 0 + 0.25*(10-0) = 2.5 rounds to 2, and 20 + 0.25*(10-20) = 17.5
    // rounds to 18, both to even.
    EXPECT_EQ(PointInterpole({10, 0}, {0, 0}, 0.25), TPoint(2, 0)) << "2.5 rounds to even";
    EXPECT_EQ(PointInterpole({10, 10}, {0, 20}, 0.25), TPoint(2, 18));

    // Segment 0 uses points 0..3. A t outside 0..1 yields 0, and segment 1 would need points
    // beyond the four given, so it throws.
    const TPoint droite[] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    const TPoint monte[] = {{0, 0}, {0, -10}, {0, -20}, {0, -30}};
    EXPECT_NEAR(TangenteSegmentBezier(droite, 0, 0.5), 0, 1e-9);
    EXPECT_NEAR(TangenteSegmentBezier(monte, 0, 0.5), std::numbers::pi / 2, 1e-6);
    EXPECT_EQ(TangenteSegmentBezier(monte, 0, 1.5), 0);
    EXPECT_EQ(TangenteSegmentBezier(monte, 0, -0.1), 0);
    EXPECT_THROW(TangenteSegmentBezier(monte, 1, 0.5), ERangeError);

    // Seven points form two segments: (0,0)-(100,0) and (100,0)-(100,100). segment reports the
    // index of a segment's first point, 0 or 3, and t the parameter found.
    const TPoint corde[] = {{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 100}, {100, 100}};
    int segment = -1;
    double t = -1;
    EXPECT_TRUE(PointSurPolyBezier(corde, 50, 0, 5, segment, t));
    EXPECT_EQ(segment, 0);
    EXPECT_NEAR(t, 0.5, 0.1);
    EXPECT_TRUE(PointSurPolyBezier(corde, 100, 5, 5, segment, t)) << "top and left edges included";
    EXPECT_FALSE(PointSurPolyBezier(corde, 100, -5, 5, segment, t)) << "bottom edge excluded";
    EXPECT_FALSE(PointSurPolyBezier(corde, -5, 0, 5, segment, t)) << "right edge excluded; the start is no sample";
    EXPECT_TRUE(PointSurPolyBezier(corde, 100, 60, 5, segment, t));
    EXPECT_EQ(segment, 3);
    EXPECT_FALSE(PointSurPolyBezier(corde, 50, 6, 5, segment, t));
}

TEST(Bezier, SamplingGivesLengthAndBox)
{
    // Without a canvas, TracerBezier only measures the sampled length and bounding rectangle. The
    // straight chord is about 112 long.
    const TPoint corde[] = {{100, 50}, {100, 50}, {0, 0}, {0, 0}};
    int longueur = 999;
    TRect r;
    TracerBezier(corde, nullptr, 0, clBlack, clBlack, longueur, r);
    EXPECT_EQ(r, (TRect{0, 0, 100, 50}));
    EXPECT_GE(longueur, 95);
    EXPECT_LE(longueur, 115);

    // A curve collapsed to one point has length 0 and a rectangle of that point.
    const TPoint point[] = {{7, 8}, {7, 8}, {7, 8}, {7, 8}};
    TracerBezier(point, nullptr, 0, clBlack, clBlack, longueur, r);
    EXPECT_EQ(longueur, 0);
    EXPECT_EQ(r, (TRect{7, 8, 7, 8}));

    // EndPainting must run before the pixels are read.
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas c(&image);
    longueur = 0;
    TracerBezier(corde, &c, 1, clRed, clBlack, longueur, r);
    c.EndPainting();
    int rouges = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) == QColor(Qt::red)) {
                ++rouges;
                // The chord runs from (0,0) to (100,50), so every red pixel must lie within 3 of y
                // = x/2.
                EXPECT_LE(std::abs(2 * y - x), 3) << x << "," << y;
            }
        }
    }
    EXPECT_GE(rouges, 90);
}

TEST(TCustomCourbe, FileLinesOfSymbolsAndDocuments)
{
    // The fields go kind, A1, A2, Pc1, Pc2, then each extremity's type and size, width, style,
    // colour and group. Extremity 2 keeps its default size 200. Reading drops the group.
    TCourbe c({1, 2}, {3, 4});
    c.Pc1 = {5, 6};
    c.Pc2 = {7, 8};
    c.Extrem1 = {beFleche01, 150};
    c.Width = 25;
    c.Style = pDot;
    c.Color = 255;
    c.Gr = 9;
    const QString symbole = L("0·1·2·3·4·5·6·7·8·1·150·0·200·25·4·255·9·0·");
    EXPECT_EQ(c.EcrireFichier(), symbole);
    TCourbe lu(symbole);
    EXPECT_EQ(lu.Gr, 0);
    lu.Gr = 9;
    EXPECT_EQ(lu.EcrireFichier(), symbole);

    // Assign copies the sheet too, so d moves from sheet 3 to the symbol's 0.
    TDessinCourbe d(3);
    d.Assign(c);
    EXPECT_EQ(d.Folio(), 0) << "the sheet is copied too";
    d.SetFolio(3);
    const QString document = L("3·0·1·2·3·4·5·6·7·8·1·150·0·200·25·4·255·0·0·");
    EXPECT_EQ(d.EcrireFichier(), document);
    EXPECT_EQ(TDessinCourbe(document).EcrireFichier(), document);

    TDessinCourbe elliptique(L("3·1·1·2·3·4·5·6·7·8·1·150·0·200·25·4·255·0·0·"));
    EXPECT_EQ(elliptique.TypeCourbe, cbeBezier);
    // An unknown extremity type 9 reads as beNone and an unknown style 99 as pSolid. A short line
    // or a non-numeric sheet throws.
    TCourbe inconnu(L("0·1·2·3·4·5·6·7·8·9·150·0·200·25·99·255·0·0·"));
    EXPECT_EQ(inconnu.Extrem1.Tipe, beNone);
    EXPECT_EQ(inconnu.Style, pSolid);
    for (const char* faux : {"3·0·1·2·3·4·5·6·7·8·1·150·0·200·25·4·", "x·0·1·2·3·4·5·6·7·8·1·150·0·200·25·4·255·"})
        EXPECT_THROW(TDessinCourbe(L(faux)), EConvertError) << faux;
}

TEST(TCustomCourbe, CreationCopiesAndKinds)
{
    // The defaults differ by form: symbol extremities have size 200, document ones 0.
    TCourbe c;
    EXPECT_EQ(c.Extrem1.Dim, 200);
    EXPECT_EQ(c.Extrem2.Tipe, beNone);
    TDessinCourbe d(4);
    EXPECT_EQ(d.Folio(), 4);
    EXPECT_EQ(d.Extrem1.Dim, 0);
    EXPECT_EQ(d.Color, clBlack);

    d.Gr = 3;
    d.Width = 40;
    // Dupliquer keeps the dynamic type and the attributes but resets Gr to 0.
    TCustomCourbe* copie = d.Dupliquer();
    EXPECT_NE(dynamic_cast<TDessinCourbe*>(copie), nullptr);
    EXPECT_EQ(copie->Width, 40);
    EXPECT_EQ(copie->Gr, 0);
    delete copie;
    TCustomCourbe* symbole = c.Dupliquer();
    EXPECT_EQ(dynamic_cast<TDessinCourbe*>(symbole), nullptr);
    EXPECT_NE(dynamic_cast<TCourbe*>(symbole), nullptr);
    delete symbole;
    // The curve is built and deleted through its TAvecFolio base.
    TAvecFolio* creee = CreerAvecFolio<TDessinCourbe>(6);
    EXPECT_EQ(creee->Folio(), 6);
    delete creee;
}

TEST(TCustomCourbe, GeometryOfTheFourPoints)
{
    // Turning by 90 maps (x,y) to (-y,x). The horizontal mirror negates X, Deplacer adds 1 to each
    // coordinate, and Agrandir doubles both. Pc2 goes (90,-20) → (20,90) → (-20,90) → (-19,91) →
    // (-38,182).
    TDessinCourbe c = Courbe({0, 0}, {100, 0}, {10, 20}, {90, -20});
    c.Tourner({0, 0}, 90);
    EXPECT_EQ(c.A2, TPoint(0, 100));
    EXPECT_EQ(c.Pc1, TPoint(-20, 10));
    c.Miroir2D({0, 0}, true);
    c.Deplacer({1, 1});
    c.Agrandir(2, true, dirHV);
    EXPECT_EQ(c.A1, TPoint(2, 2));
    EXPECT_EQ(c.A2, TPoint(2, 202));
    EXPECT_EQ(c.Pc1, TPoint(42, 22));
    EXPECT_EQ(c.Pc2, TPoint(-38, 182));
    c.Decaler(100, TSens::droite);
    EXPECT_EQ(c.A1, TPoint(2, 2));

    // The box follows the curve, not its control points. Y = 1800t(1-t)(2t-1) peaks at about ±173
    // at t = 0.5 ± 1/(2√3), not at ±600.
    const TDessinCourbe s = Courbe({0, 0}, {1000, 0}, {500, -600}, {500, 600});
    const TTaille b = Boite(s);
    EXPECT_EQ(b.Xmin, 0);
    EXPECT_EQ(b.Xmax, 1000);
    EXPECT_NEAR(b.Ymin, -173, 2);
    EXPECT_NEAR(b.Ymax, 173, 2);
    // A rectangle over an end point or over the box's corner is a hit. One around the curve's
    // midpoint (500,0) alone is not.
    EXPECT_TRUE(s.DansRectangle({900, -10}, {1100, 10}));
    EXPECT_TRUE(s.DansRectangle({-50, -200}, {10, -100})) << "the box's top-left corner";
    EXPECT_FALSE(s.DansRectangle({400, -100}, {600, 100}));

    // With control points on the ends the curve is straight, and its box is the chord's.
    EXPECT_EQ(Boite(Courbe({100, 50}, {0, 0}, {100, 50}, {0, 0})), (TTaille{0, 0, 100, 50}));
    const TDessinCourbe nulle = Courbe({7, 8}, {7, 8}, {7, 8}, {7, 8});
    EXPECT_EQ(Boite(nulle), (TTaille{7, 8, 7, 8}));
    EXPECT_EQ(nulle.Angle(), 0);
    EXPECT_EQ(nulle.Longueur(), 0);

    // The 100×50 box is moved to the middle of 300×250, an offset of (100,100).
    TDessinCourbe centre = Courbe({0, 0}, {100, 50}, {0, 0}, {100, 50});
    centre.Centrer(0, 0, 300, 250);
    EXPECT_EQ(Boite(centre), (TTaille{100, 100, 200, 150}));
}

TEST(TCustomCourbe, ControlPointsTangentsAndHitTest)
{
    // In each case PlacerPointControle puts both control points 600 from the chord's midpoint,
    // square to the chord and on opposite sides. For the diagonal chord that is (±424,±424).
    const struct { TPoint a1, a2, pc1, pc2; } cas[] = {
        {{0, 0}, {1000, 0}, {500, -600}, {500, 600}},
        {{0, 0}, {1000, -1000}, {76, -924}, {924, -76}},
        {{0, 0}, {0, 1000}, {600, 500}, {-600, 500}},
    };
    for (const auto& c : cas) {
        TDessinCourbe k(0, c.a1, c.a2);
        k.PlacerPointControle();
        EXPECT_EQ(k.Pc1, c.pc1) << c.a2.X << "," << c.a2.Y;
        EXPECT_EQ(k.Pc2, c.pc2) << c.a2.X << "," << c.a2.Y;
    }
    const TDessinCourbe s = Courbe({0, 0}, {1000, 0}, {500, -600}, {500, 600});
    // The A1 tangent points toward Pc1 and the A2 tangent from A2 toward Pc2, both measured with Y
    // up.
    EXPECT_NEAR(s.TangenteBezierA1(), std::atan2(600.0, 500.0), 0.01);
    EXPECT_NEAR(s.TangenteBezierA2(), std::numbers::pi + std::atan2(600.0, 500.0), 0.01);
    EXPECT_DOUBLE_EQ(s.Milieu().X, 500);
    // Angle is the chord's direction in degrees with Y up: (-10,10) gives 135.
    EXPECT_NEAR(Courbe({0, 0}, {-10, 10}, {}, {}).Angle(), 135, 1e-9);

    // With tolerance 20, (0,20) lies exactly 20 from A1 and misses, while (0,19) hits. A miss sets
    // p back to pNul. The curve's own midpoint reports BzCbe.
    const struct { TPoint p; TPositionSD position; } touches[] = {
        {{0, 20}, pNul}, {{0, 19}, BzA1}, {{1000, 5}, BzA2}, {{505, -600}, BzPc1}, {{500, 590}, BzPc2},
        {{500, 0}, BzCbe}, {{500, 300}, pNul},
    };
    for (const auto& t : touches) {
        TPositionSD p = pEntre;
        EXPECT_EQ(s.PointSurBezier(t.p, p, 20), t.position != pNul) << t.p.X << "," << t.p.Y;
        EXPECT_EQ(p, t.position) << t.p.X << "," << t.p.Y;
    }
}

TEST(TListDessinCourbe, ChainsAndStyles)
{
    // Direction does not matter: bc runs from C to B yet links to ab at B. ailleurs also touches B
    // but lies on sheet 1.
    const TPoint A{0, 0}, B{100, 0}, C{100, 100}, D{500, 500}, E{600, 500};
    Courbes l;
    TDessinCourbe* ab = l.Nouvelle(A, B);
    TDessinCourbe* bc = l.Nouvelle(C, B);
    TDessinCourbe* de = l.Nouvelle(D, E);
    TDessinCourbe* ailleurs = l.Nouvelle(B, E, 1);
    TListObjet chaine;
    l.ChercherAdjacent_Tous(ab, chaine);
    EXPECT_EQ(QList<TObjet*>(chaine.begin(), chaine.end()), (QList<TObjet*>{ab, bc}));
    TListObjet un;
    un.Add(de);
    // New finds are appended after the entries already in the list.
    l.ChercherAdjacent_Un(bc, un);
    EXPECT_EQ(QList<TObjet*>(un.begin(), un.end()), (QList<TObjet*>{de, ab, bc}));

    ab->Width = 70;
    ab->Color = clGreen;
    ab->Style = pPoint3;
    // The style spreads along the chain through B only. de and the sheet-1 curve are left alone.
    l.ModifierAdjacent_Tous(ab);
    EXPECT_EQ(bc->Width, 70);
    EXPECT_EQ(bc->Style, pPoint3);
    EXPECT_EQ(de->Width, 0);
    EXPECT_EQ(ailleurs->Color, clBlack);

    // ModifierTrait copies the model's line to every curve of that kind on the sheets in the set,
    // whether linked or not.
    TSetFolio s;
    InitSetFolioUn(0, s);
    l.ModifierTrait(cbeBezier, ab, s);
    EXPECT_EQ(de->Color, clGreen);
    EXPECT_EQ(ailleurs->Color, clBlack) << "another sheet";
}

TEST(TListCourbe, SymbolCurvesShareOnlyTheListBehaviour)
{
    // The list holds stack curves without owning them.
    TListCourbe l;
    TCourbe a({0, 0}, {10, 0});
    TCourbe b({10, 0}, {20, 0});
    TCourbe c({50, 0}, {60, 0});
    for (TCourbe* k : {&a, &b, &c})
        l.Add(k);
    a.Width = 9;
    a.Color = clRed;
    // With these flags only the width reaches b, and the colour stays black.
    l.ModifierAdjacent_Tous(&a, true, false, false);
    EXPECT_EQ(b.Width, 9);
    EXPECT_EQ(b.Color, clBlack);
    EXPECT_EQ(c.Width, 0);
    EXPECT_EQ(l.Courbe(2), &c);
    // OptimiserNul throws EInvalidCast for a list of symbol curves.
    EXPECT_THROW(l.OptimiserNul(), EInvalidCast);
}

TEST(TCustomCourbe, Texts)
{
    // TexteInfo starts with the sheet label it is given.
    TDessinCourbe c = Courbe({0, 0}, {1000, 0}, {500, -600}, {500, 600}, 1);
    c.Extrem1 = {beFleche02, 150};
    c.Width = 25;
    c.Color = 255;
    EXPECT_EQ(c.TexteInfo(QStringLiteral("Feuille 2")),
              L("Feuille 2, [0,0], [1000,0], Points de contrôle: [500,-600][500,600], Extrémités: Flèche ( pleine "
                "),150, Aucune,0, Epaisseur=0.25mm, Rouge, Continu"));
    EXPECT_EQ(c.TexteInfo_MEF(), L("Trait: Continu\rEpaisseur: 0.25 mm\rCouleur: Rouge"));

    // RemplirComboExtremite only calls addItem, so a plain struct can record the items.
    struct Combo {
        QStringList items;
        void addItem(const QString& t) { items.append(t); }
    } combo;
    RemplirComboExtremite(&combo);
    EXPECT_EQ(combo.items, (QStringList{L("Aucune"), L("Flèche ( vide )"), L("Flèche ( pleine )")}));
}
