/*
 * Tests the plain drawings TDessinDsT, the drawings with text TDessinDaT, and their lists TListDst
 * and TListDat. Each kind is written to a file line of separated fields and read back.
 * Out-of-range codes are replaced, and short or non-numeric lines are refused. Arcs reuse fields:
 * A1 is the centre, A2 holds the start and end angles in degrees, and Style.ColorInt holds the
 * radius. Lengths are in hundredths of a millimetre, so 1000 reads as 10 mm.
 */
#include "core/model/objects/dessin.h"

#include "core/foundation/valuenames.h"
#include "core/model/objects/arc.h"
#include "core/model/objects/policeabsente.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <memory>

namespace {

QString L(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Its six values appear in this order in the written lines as 255·20·1·2·6·65280.
const TTraitStyle StyleTest{255, 20, pPoint1, psDot, bsCross, 65280};

template <typename T>
struct Liste : T {
    // Frees every object the list points to when the test ends, so tests can Add heap drawings
    // without deleting them.
    ~Liste() override { this->FreeObjetPointe(); }
};

TDessinDsT Arc(TPoint centre, int debut, int fin, int rayon)
{
    // The radius goes in the last style field, which other drawings use as their interior colour.
    TDessinDsT d(0, dst_arcExt, centre, {debut, fin}, TTraitStyle{0, 10, pSolid, psSolid, bsClear, rayon});
    return d;
}

} // namespace

TEST(TDessinDsT, FileLine)
{
    TDessinDsT d(2, dst_recA, {100, 200}, {300, 400}, StyleTest);
    EXPECT_EQ(d.NatureObjet, noNone);
    d.NatureObjet = noMV_ListeFolio;
    const QString ligne = L("100·200·300·400·1·2·255·20·1·2·6·65280·2·0·");
    EXPECT_EQ(d.EcrireFichier(), ligne);
    // Writing what was read must give the same text, and so must Dupliquer, so every field
    // survives the round trip.
    const TDessinDsT lu(ligne);
    EXPECT_EQ(lu.EcrireFichier(), ligne);
    EXPECT_EQ(lu.Folio(), 2);
    std::unique_ptr<TDessinDsT> copie(lu.Dupliquer());
    EXPECT_EQ(copie->EcrireFichier(), ligne);

    // Codes outside the known ranges do not throw: the type falls back to dst_rect and the nature
    // to noNone.
    const TDessinDsT inconnu(L("0·0·1·1·9·0·0·5·0·0·1·0·99·0·"));
    EXPECT_EQ(inconnu.Tipe, dst_rect);
    EXPECT_EQ(inconnu.NatureObjet, noNone);
    // A line short of fields, or one with a word where a number is expected, throws EConvertError.
    for (const char* faux : {"0·0·1·1·2·0·0·5·0·0·1·0·", "0·0·1·1·ligne·0·0·5·0·0·1·0·0·0·"})
        EXPECT_THROW(TDessinDsT(L(faux)), EConvertError) << faux;
}

TEST(TDessinDaT, FileLine)
{
    TDessinDaT d(1, dat_flCc, {0, 5000}, {2500, 5000}, StyleTest);
    d.PosT = {1250, 4050};
    d.Text = L("25 mm");
    d.Police = TPolice{L("Arial"), 300, 0, 0, TFontStyles{}};
    d.DAttache = 800;
    const QString ligne = L("0·5000·2500·5000·5·1250·4050·1·255·20·1·2·6·65280·25 mm·Arial·300·0·0·0·800·0·");
    EXPECT_EQ(d.EcrireFichier(), ligne);
    const TDessinDaT lu(ligne);
    EXPECT_EQ(lu.EcrireFichier(), ligne);
    std::unique_ptr<TDessinDaT> copie(lu.Dupliquer());
    EXPECT_EQ(copie->EcrireFichier(), ligne);
    EXPECT_EQ(TDessinDaT(L("0·0·1·1·6·0·0·0·0·5·0·0·1·0·t·Arial·300·0·0·0·0·0·")).Tipe, dat_fct);
    // This line stops two fields early and throws.
    EXPECT_THROW(TDessinDaT(L("0·5000·2500·5000·5·1250·4050·1·255·20·1·2·6·65280·25 mm·Arial·300·0·0·0·")),
                 EConvertError);
}

TEST(TDessinDsT, ArcsKeepTheirAnglesAndRadius)
{
    TDessinDsT a = Arc({1000, 1000}, 0, 90, 500);
    // Moving shifts only the centre; the angles in A2 are not positions.
    a.Deplacer({100, 0});
    EXPECT_EQ(a.A1, TPoint(1100, 1000));
    EXPECT_EQ(a.A2, TPoint(0, 90)) << "the angles stay";
    EXPECT_TRUE(a.DansRectangle({1100, 1000}, {1100, 1000}));
    EXPECT_EQ(a.Centre(), TPoint(1100, 1000));

    TTaille t;
    // The quarter from 0 to 90 degrees, with radius 500 about (1100,1000), spans x 1100 to 1600
    // and y 500 to 1000, so 90 degrees points towards smaller Y.
    a.CalculerTaille(t);
    EXPECT_EQ(t, (TTaille{1100, 500, 1600, 1000})) << "the quarter above and right of the centre";

    // Scaling by 2 doubles the centre and the radius (500 to 1000) and leaves the angles.
    a.Agrandir(2, true, dirHV);
    EXPECT_EQ(a.A1, TPoint(2200, 2000));
    EXPECT_EQ(a.Style.ColorInt, 1000);
    EXPECT_EQ(a.A2, TPoint(0, 90));

    // Rotating by 90 about the origin maps the centre (2200,2000) to (-2000,2200). The radius
    // stays, and the span is still 90.
    a.Tourner({0, 0}, 90);
    EXPECT_EQ(a.A1, TPoint(-2000, 2200));
    EXPECT_EQ(a.Style.ColorInt, 1000);
    TArc arc;
    a.VersArc(arc);
    EXPECT_EQ(arc.Fin - arc.Debut, 90) << "still a quarter";

    TDessinDsT plein = Arc({0, 0}, 10, 20, 5);
    plein.Tipe = dst_arcPle;
    // A filled arc becomes a TArc of style asPle. DepuisArc restores dst_arcPle, clears the brush,
    // makes the line solid and puts radius 5 back into ColorInt.
    plein.VersArc(arc);
    EXPECT_EQ(arc.Interieur.Style, asPle);
    EXPECT_EQ(arc.Gr, 0);
    TDessinDsT retour(0);
    retour.Style.BrushInt = bsSolid;
    retour.Style.StyleL = pDashDot;
    retour.DepuisArc(arc);
    EXPECT_EQ(retour.Tipe, dst_arcPle);
    EXPECT_EQ(retour.Style.BrushInt, bsClear);
    EXPECT_EQ(retour.Style.StyleL, pSolid);
    EXPECT_EQ(retour.Style.ColorInt, 5);
    EXPECT_TRUE(retour.IsArc());
}

TEST(TDessinDsT, ValidityAndOrder)
{
    const struct {
        TDessinSansTexte tipe;
        TPoint a1, a2;
        bool valide;
        TPoint ordA1, ordA2;
    } cas[] = {
        {dst_rect, {5, 5}, {5, 5}, false, {5, 5}, {5, 5}},
        {dst_rect, {900, 0}, {0, 700}, true, {0, 0}, {900, 700}},
        {dst_recA, {0, 0}, {900, 0}, false, {0, 0}, {900, 0}},
        {dst_cerc, {900, 700}, {0, 0}, true, {0, 0}, {900, 700}},
        {dst_lign, {900, 0}, {0, 700}, true, {900, 0}, {0, 700}},
        {dst_lign, {3, 3}, {3, 3}, false, {3, 3}, {3, 3}},
    };
    for (const auto& c : cas) {
        TDessinDsT d(0, c.tipe, c.a1, c.a2, StyleTest);
        EXPECT_EQ(d.DessinValide(), c.valide) << d.TexteNature().toStdString();
        // Zero-size shapes are invalid. Ordonner sorts the corners of rectangles and circles into
        // top-left and bottom-right, but leaves a line's ends as given.
        d.Ordonner();
        EXPECT_EQ(d.A1, c.ordA1);
        EXPECT_EQ(d.A2, c.ordA2);
    }
    TDessinDsT ligne(0, dst_lign, {900, 0}, {0, 700}, StyleTest);
    ligne.Ordonner_Ligne();
    EXPECT_EQ(ligne.A1, TPoint(0, 700));

    const TDessinDsT arrondi(0, dst_recA, {0, 0}, {1000, 300}, StyleTest);
    // A 1000 by 300 rounded rectangle rejects the default radius RayonRectangleArrondi but accepts
    // 300. An arc needs a radius of at least 1.
    EXPECT_FALSE(arrondi.RadiusRoundRectValide(RayonRectangleArrondi));
    EXPECT_TRUE(arrondi.RadiusRoundRectValide(300));
    EXPECT_FALSE(Arc({0, 0}, 0, 90, 0).DessinValide());
    EXPECT_TRUE(Arc({0, 0}, 0, 90, 1).DessinValide());
}

TEST(TDessinDsT, QueriesAndTexts)
{
    const TDessinDsT h(3, dst_lign, {0, 100}, {1000, 100}, TTraitStyle{0, 5, pSolid, psSolid, bsClear, 0});
    EXPECT_TRUE(h.IsLigneHori());
    // True when the line at y 100 crosses a vertical side of the rectangle, edges included. A
    // rectangle enclosing the whole line, or one missing y 100, gives false.
    EXPECT_TRUE(h.IsLigneHoriEtCoupeRectangle({500, 0}, {2000, 200}));
    EXPECT_TRUE(h.IsLigneHoriEtCoupeRectangle({-500, 100}, {200, 300}));
    EXPECT_TRUE(h.IsLigneHoriEtCoupeRectangle({200, 0}, {800, 200}));
    EXPECT_FALSE(h.IsLigneHoriEtCoupeRectangle({-100, 0}, {2000, 200})) << "inside, cutting neither side";
    EXPECT_FALSE(h.IsLigneHoriEtCoupeRectangle({500, 101}, {2000, 200}));
    const TDessinDsT v(0, dst_lign, {50, 0}, {50, 1000}, StyleTest);
    EXPECT_TRUE(v.IsLigneVertiEtCoupeRectangle({0, 900}, {100, 1200}));
    // A vertical line has no finite slope. AngleI gives 90 for it and 135 towards (-100,100), and
    // a zero-length line has AngleR 0.
    EXPECT_EQ(v.CoefDir(), DistanceInfinie);
    EXPECT_EQ(v.AngleI(), 90);
    EXPECT_EQ(TDessinDsT(0, dst_lign, {0, 0}, {-100, 100}, StyleTest).AngleI(), 135);
    EXPECT_EQ(TDessinDsT(0, dst_lign, {0, 0}, {0, 0}, StyleTest).AngleR(), 0);

    TPoint a1, a2;
    const TDessinDsT suite(0, dst_lign, {1000, 100}, {1500, 100}, StyleTest);
    // Touching collinear lines align into one from (0,100) to (1500,100); a vertical line does not
    // align with them.
    EXPECT_TRUE(h.AlignerAvec(suite, a1, a2));
    EXPECT_EQ(a1, TPoint(0, 100));
    EXPECT_EQ(a2, TPoint(1500, 100));
    EXPECT_FALSE(h.AlignerAvec(v, a1, a2));

    EXPECT_EQ(h.TexteInfo(L("Folio: 4")), L("Folio: 4, ligne, [0,100][1000,100], ") + DescriptionTrait(h.Style));
    // Dividing by 100 gives millimetres: the rectangle's sides of 1000 and 2550 give 10 and 25.5
    // mm, and a circle in a 1000 box has radius 5 mm.
    EXPECT_EQ(h.TexteInfo_Longueur(pEntre), L("[ Longueur: 10 mm ]"));
    const TDessinDsT r(0, dst_rect, {0, 0}, {2550, 1000}, StyleTest);
    EXPECT_EQ(r.TexteInfo_Longueur(cote1), L("[ Longueur: 10 mm ]"));
    EXPECT_EQ(r.TexteInfo_Longueur(cote2), L("[ Longueur: 25.5 mm ]"));
    EXPECT_EQ(TDessinDsT(0, dst_cerc, {0, 0}, {1000, 1000}, StyleTest).TexteInfo_Longueur(pEntre),
              L("[ Rayon: 5 mm ]"));
    EXPECT_EQ(Arc({0, 0}, 0, 90, 250).TexteInfo_Longueur(pEntre), L("[ Rayon: 2.5 mm ]"));

    TDessinDsT c(0, dst_rect, {0, 0}, {300, 101}, StyleTest);
    // Centring a 300 by 101 box in 1000 by 1000 gives (350,449), with half of 899 rounded down.
    c.Centrer(0, 0, 1000, 1000);
    EXPECT_EQ(c.A1, TPoint(350, 449));
}

TEST(TDessinDaT, TextAlongTheArrow)
{
    const struct {
        TPoint a1, a2;
        int angle;
    } cas[] = {
        {{0, 0}, {1000, 1000}, -45},  {{1000, 1000}, {0, 0}, 315}, {{0, 0}, {0, 1000}, -90},
        {{0, 1000}, {0, 0}, 90},      {{0, 0}, {1000, 0}, 0},      {{1000, 0}, {0, 0}, 360},
        {{1000, 0}, {0, 1000}, 45},
    };
    for (const auto& c : cas) {
        TDessinDaT d(0, dat_flV, c.a1, c.a2, StyleTest);
        // The angle follows A1 to A2 with Y growing downward. The reverse direction is not its
        // negative: down-right gives -45, up-left gives 315 and leftward gives 360.
        d.SynchroniserPoliceAngle();
        EXPECT_EQ(d.Police.Angle, c.angle) << c.a1.X << "," << c.a1.Y << " to " << c.a2.X << "," << c.a2.Y;
    }
    TDessinDaT f(0, dat_fct, {0, 0}, {1000, 1000}, StyleTest);
    f.Police.Angle = 33;
    // A dat_fct block resets its angle to 0, while the dat_flCs dimension keeps 33.
    f.AffecterPoliceSelonDessin();
    EXPECT_EQ(f.Police.Angle, 0);
    TDessinDaT cote(0, dat_flCs, {0, 0}, {1000, 1000}, StyleTest);
    cote.Police.Angle = 33;
    cote.AffecterPoliceSelonDessin();
    EXPECT_EQ(cote.Police.Angle, 33);
}

TEST(TDessinDaT, DimensionText)
{
    TDessinDaT d(0, dat_flCs, {0, 0}, {2500, 0}, StyleTest);
    // The length 2500 (25 mm) is divided by the scale, and a scale of 0 counts as 1.
    // SynchroniserCotation stores the result in Text.
    EXPECT_EQ(d.TexteCotation(1), L("25 mm"));
    EXPECT_EQ(d.TexteCotation(2), L("12.5 mm"));
    EXPECT_EQ(d.TexteCotation(0), L("25 mm")) << "no scale divides by zero";
    d.SynchroniserCotation(4);
    EXPECT_EQ(d.Text, L("6.25 mm"));
}

TEST(TDessinDaT, InitialTextPlace)
{
    const TPolice police{L("Arial"), 300, 0, 0, TFontStyles{}};
    const struct {
        TDessinAvecTexte tipe;
        TPoint a1, a2;
        int attache;
        TPoint posT;
        int angle;
    } cas[] = {
        {dat_flCc, {0, 5000}, {2500, 5000}, 800, {1250, 4050}, 0},
        {dat_flCc, {1000, 0}, {1000, 3000}, 800, {1650, 1500}, 90},
        {dat_fct, {2000, 900}, {500, 100}, 0, {600, 100}, 0},
        {dat_flI, {0, 0}, {700, 300}, 0, {700, 300}, 0},
        {dat_flV, {1000, 0}, {1000, 3000}, 0, {1100, 1500}, -90},
        {dat_flD, {0, 0}, {2000, 0}, 0, {1000, 0}, 0},
        {dat_flCs, {0, 0}, {2000, 0}, 0, {1000, -300}, 0},
        {dat_flCs, {1000, 3000}, {1000, 0}, 0, {700, 1500}, 90},
    };
    // For dat_flCc with Haut 300 and DAttache 800, the text sits 650 (800 minus half the height)
    // from the midpoint. On a horizontal line that is above it (Y 5000 to 4050); on a vertical
    // line it is to the right (X 1000 to 1650), turned 90. dat_flI goes to A2, dat_flD to the
    // midpoint, and dat_flCs one height above or to the left.
    for (const auto& c : cas) {
        SCOPED_TRACE(TexteNatureDessinTexte(c.tipe).toStdString());
        TDessinDaT d(0, c.tipe, c.a1, c.a2, StyleTest);
        d.Police = police;
        d.DAttache = c.attache;
        d.PositionnerTexteInitial(true);
        EXPECT_EQ(d.PosT, c.posT);
        EXPECT_EQ(d.Police.Angle, c.angle);
    }
}

TEST(TDessinDaT, GeometryAndQueries)
{
    TDessinDaT d(0, dat_flCc, {0, 0}, {1000, 0}, StyleTest);
    d.PosT = {500, -300};
    d.Police.Haut = 300;
    d.DAttache = 800;
    // Moving, scaling and rotating carry PosT along. Scaling also multiplies the font height and
    // DAttache.
    d.Deplacer({10, 20});
    EXPECT_EQ(d.PosT, TPoint(510, -280));
    d.Agrandir(2, true, dirHV);
    EXPECT_EQ(d.PosT, TPoint(1020, -560));
    EXPECT_EQ(d.Police.Haut, 600);
    EXPECT_EQ(d.DAttache, 1600);
    d.Tourner({0, 0}, 90);
    EXPECT_EQ(d.PosT, TPoint(560, 1020));
    d.Miroir2D({0, 0}, true);
    EXPECT_EQ(d.PosT, TPoint(560, 1020));

    const struct {
        TPoint p;
        TQuadrant q;
    } quadrants[] = {{{0, 0}, qdSE}, {{-1, 1}, qdNO}, {{-1, -1}, qdSo}, {{5, 1}, qdNE}, {{5, 0}, qdSE}};
    const TDessinDaT q(0, dat_flV, {0, 0}, {100, 0}, StyleTest);
    // Quadrants are taken around A1, with positive Y as north. A point on the horizontal axis,
    // such as A1 or (5,0), counts as qdSE.
    for (const auto& c : quadrants)
        EXPECT_EQ(q.Quadrant(c.p), c.q) << c.p.X << "," << c.p.Y;

    TDessinDaT cote(0, dat_flCc, {0, 100}, {1000, 100}, StyleTest);
    TPositionSD pos = pNul;
    // A point exactly on a horizontal dimension line is found as pFle, but one unit off is not. On
    // an oblique dimension even A1 is missed, and pos becomes pNul.
    EXPECT_TRUE(cote.PointSurCotationComplexe({400, 100}, {}, pos));
    EXPECT_EQ(pos, pFle);
    EXPECT_FALSE(cote.PointSurCotationComplexe({400, 101}, {}, pos));
    TDessinDaT oblique(0, dat_flCc, {0, 0}, {1000, 100}, StyleTest);
    EXPECT_FALSE(oblique.PointSurCotationComplexe({0, 0}, {}, pos));
    EXPECT_EQ(pos, pNul);

    TDessinDaT bloc(0, dat_fct, {1000, 800}, {0, 0}, StyleTest);
    // A block has a cote2 width of 10 mm, while a dimension gives an empty string.
    bloc.Ordonner();
    EXPECT_EQ(bloc.A1, TPoint(0, 0));
    EXPECT_EQ(bloc.TexteInfo_Longueur(cote2), L("[ Longueur: 10 mm ]"));
    EXPECT_TRUE(cote.TexteInfo_Longueur(cote2).isEmpty());
    cote.Text = L("10 mm");
    cote.DAttache = 1250;
    EXPECT_TRUE(cote.TexteInfo(L("F")).startsWith(L("F, Cotation avec ligne d'attache, 10 mm, Pos.=[0,100][1000,100], "
                                                     "PosT.=[0,0], ")));
    // DAttache 1250 is reported as 12 mm, so the fraction is dropped.
    EXPECT_TRUE(cote.TexteInfo(L("F")).endsWith(L(", Longueur ligne d'attache=12 mm")));
}

TEST(TListDst, ChangesBySheetAndKind)
{
    Liste<TListDst> l;
    auto* f2 = new TDessinDsT(2, dst_rect, {0, 0}, {10, 10}, StyleTest);
    auto* f1 = new TDessinDsT(1, dst_rect, {0, 0}, {10, 10}, StyleTest);
    auto* ligne2 = new TDessinDsT(2, dst_lign, {0, 0}, {10, 0}, StyleTest);
    auto* arc = new TDessinDsT(Arc({0, 0}, 0, 90, 400));
    l.Add(f2);
    l.Add(f1);
    l.Add(ligne2);
    l.Add(arc);
    TSetFolio s;
    InitSetFolioUn(2, s);
    const TTraitStyle nouveau{7, 99, pDashDot, psDashDot, bsSolid, 8};
    // Only dst_rect drawings on sheets in the set change. f2 takes the first four style values and
    // keeps its brush and interior colour; ModifierInterieur then gives it the rest.
    l.ModifierTrait(dst_rect, nouveau, s);
    EXPECT_EQ(f2->Style, (TTraitStyle{7, 99, pDashDot, psDashDot, bsCross, 65280}));
    EXPECT_EQ(f1->Style, StyleTest);
    EXPECT_EQ(ligne2->Style, StyleTest);
    l.ModifierInterieur(dst_rect, nouveau, s);
    EXPECT_EQ(f2->Style, nouveau);

    // The arc's line colour changes, but its ColorInt, the radius, is left alone.
    l.ModifierCouleur(0x123456);
    EXPECT_EQ(f1->Style.ColorInt, 0x123456);
    EXPECT_EQ(arc->Style.ColorT, 0x123456);
    EXPECT_EQ(arc->Style.ColorInt, 400) << "an arc's radius is not a colour";

    // ligne2 is the only horizontal line, and no line is vertical.
    EXPECT_EQ(l.PlusLongHorizontal(), ligne2);
    EXPECT_EQ(l.PlusLongVertical(), nullptr) << "an arc is no line";
    f1->NatureObjet = noMV_DessinBorne;
    EXPECT_EQ(l.NbObjet(1, noMV_DessinBorne), 1);
    EXPECT_EQ(l.NbObjet(2, noMV_DessinBorne), 0);
}

TEST(TListDst, PointLinesAreDroppedAndSortsByPoint)
{
    Liste<TListDst> l;
    l.Add(new TDessinDsT(0, dst_lign, {5, 5}, {5, 5}, StyleTest));
    l.Add(new TDessinDsT(0, dst_rect, {5, 5}, {5, 5}, StyleTest));
    l.Add(new TDessinDsT(0, dst_lign, {9, 1}, {0, 1}, StyleTest));
    l.Add(new TDessinDsT(0, dst_lign, {7, 7}, {7, 7}, StyleTest));
    // Lines whose ends coincide are removed, but the one-point rectangle stays.
    l.SupprimerPoint();
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Dessin(0)->Tipe, dst_rect);
    l.Ordonner_Ligne();
    EXPECT_EQ(l.Dessin(1)->A1, TPoint(0, 1));
    l.TrierSelonOrdre(1, taIgnore);
    EXPECT_EQ(l.Dessin(0)->A1, TPoint(0, 1));
    l.TrierSelonOrdre(2, taIgnore);
    EXPECT_EQ(l.Dessin(0)->A1, TPoint(0, 1));
    EXPECT_EQ(l.Dessin(1)->A1, TPoint(5, 5));
}

TEST(TListDat, DimensionsAndFonts)
{
    Liste<TListDat> l;
    auto* v2 = new TDessinDaT(2, dat_flV, {0, 0}, {100, 0}, StyleTest);
    auto* v0 = new TDessinDaT(0, dat_flV, {0, 0}, {100, 0}, StyleTest);
    auto* c2 = new TDessinDaT(2, dat_flCc, {0, 5000}, {2500, 5000}, StyleTest);
    auto* b2 = new TDessinDaT(2, dat_fct, {0, 0}, {2500, 5000}, StyleTest);
    for (auto* d : {v2, v0, c2, b2}) {
        d->Police = PoliceDefaut;
        l.Add(d);
    }
    b2->Text = L("alimentation");
    TSetFolio s;
    InitSetFolioUn(2, s);
    // Only v2 changes: v0 is also a dat_flV, but its sheet 0 is outside the set.
    l.ModifierTrait(dat_flV, TTraitStyle{1, 2, pSolid, psSolid, bsSolid, 3}, s);
    EXPECT_EQ(v2->Style.ColorT, 1);
    EXPECT_EQ(v0->Style.ColorT, 255) << "sheet 0 is not in the set";
    l.ModifierInterieur(dat_flV, TTraitStyle{1, 2, pSolid, psSolid, bsSolid, 3}, s);
    EXPECT_EQ(v2->Style.ColorInt, 3);

    // The dimension c2 is rewritten to 25 mm, while the block's own text stays.
    l.SynchroniserTexteCotation(2, 1);
    EXPECT_EQ(c2->Text, L("25 mm"));
    EXPECT_EQ(b2->Text, L("alimentation")) << "a block keeps its own text";

    c2->Police.Haut = 300;
    c2->DAttache = 800;
    l.PositionnerTexteInitial_Cotation(false);
    EXPECT_EQ(c2->PosT, TPoint(1250, 4050));

    // ListePoliceAbsente is global, so it is emptied before and after. Only c2 has a font that
    // cannot be found, and its record names the object, its kind, text, sheet and text position.
    ListePoliceAbsente.FreeObjetPointe();
    c2->Police.Nom = L("Police introuvable Qorvela");
    l.VerifierPoliceAbs();
    ASSERT_EQ(ListePoliceAbsente.Count(), 1);
    const TPoliceAbsente* p = ListePoliceAbsente.PoliceAbsente(0);
    EXPECT_EQ(p->Objet, c2);
    EXPECT_EQ(p->NatureObjet, L("Dessin Dat: Cotation avec ligne d'attache"));
    EXPECT_EQ(p->InfoSup, L("25 mm"));
    EXPECT_EQ(p->Folio, 2);
    EXPECT_EQ(p->Position, TPoint(1250, 4050));
    ListePoliceAbsente.FreeObjetPointe();
}
