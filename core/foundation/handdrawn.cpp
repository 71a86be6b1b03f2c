/*
 * Draws dashed, dash-dot and custom-pattern lines as separate solid strokes on a PenSurface,
 * stepping along the segment from A in pixel coordinates. The dashed and axis lines size their
 * pattern from the pen's width times a factor and walk a unit direction taken from AngleRadian.
 * The custom pattern reads the four Pointille globals, which DefinirPointille and
 * DefinirCouleursPointille set before TracerPointille or TracerPointilleBicolore runs. Every
 * tracer sets a solid pen style itself, so the surface's own pen patterns never show.
 */
#include "core/foundation/handdrawn.h"

#include "core/foundation/geometry.h"
#include "core/platform/checked.h"
#include "core/platform/pensurface.h"

#include <algorithm>
#include <cmath>

int PointilleEspace = 200;
int PointilleTrait = 200;
TColor PointilleCouleur1 = clBlack;
TColor PointilleCouleur2 = clRed;

namespace {

// A unit direction in pixels.
struct Direction {
    double x = 0;
    double y = 0;
};

Direction DirectionDe(TPoint a, TPoint b)
{
    const double angle = AngleRadian(a, b);
    return {std::cos(angle), std::sin(angle)};
}

// The point `longueur` further along the direction from P, rounded.
TPoint PlusLoin(TPoint p, Direction u, double longueur)
{
    return {Round(p.X + longueur * u.x), Round(p.Y + longueur * u.y)};
}

void Trait(PenSurface& canvas, TPoint de, TPoint a)
{
    canvas.MoveTo(de.X, de.Y);
    canvas.LineTo(a.X, a.Y);
}

// The length of one pattern unit: the factor times the pen's width, at least 1.
int Unite(const PenSurface& canvas, int facteur)
{
    // A zero product, as with a pen width of 0, becomes 1, so no period below is 0 pixels long.
    const int unite = MulChecked(facteur, canvas.PenWidth());
    return unite == 0 ? 1 : unite;
}

// The offset of `longueur` along θ, each component rounded.
TPoint Composantes(double longueur, double angle)
{
    return {Round(ComposanteX(longueur, angle)), Round(ComposanteY(longueur, angle))};
}

TPoint Decale(TPoint p, TPoint v)
{
    DecalerPoint(p, v);
    return p;
}

// The custom pattern, with the gaps drawn in colour 2 when `bicolore`.
void TracerMotifPerso(PenSurface& canvas, TPoint a, TPoint b, bool bicolore)
{
    canvas.SetPenStyle(psSolid);
    canvas.SetPenColor(PointilleCouleur1);
    const double espace = PointilleEspace;
    const double trait = PointilleTrait;
    const double periode = espace + trait;
    // LongueurSegment works from the integer sum of squares and raises EIntOverflow when that sum
    // does not fit, so a huge segment stops the drawing here.
    const double longueur = LongueurSegment(a, b);
    if (periode <= 0) {
        // A pattern set by hand to nothing: the line stays visible, solid.
        Trait(canvas, a, b);
        return;
    }
    const double angle = AngleSegment(a, b);
    // Each period's start is measured from A rather than from the previous dash, so rounding does
    // not pile up along the line. Example with gap 200, dash 200 and length 1000: dashes 0-200,
    // 400-600 and 800-1000; with two colours, gaps 200-400 and 600-800, and a last gap from 1000
    // to B that is empty.
    for (int i = 0; i * periode < longueur; ++i) {
        const TPoint debut = Decale(a, Composantes(i * periode, angle));
        const double reste = longueur - i * periode;
        if (reste < trait) {
            canvas.SetPenColor(PointilleCouleur1);
            Trait(canvas, debut, b);
            return;
        }
        const TPoint fin = Decale(debut, Composantes(trait, angle));
        // Colour 1 is set again every period because the gap just drawn left the pen in colour 2.
        canvas.SetPenColor(PointilleCouleur1);
        Trait(canvas, debut, fin);
        if (bicolore) {
            // The gap stops at B when the line ends within this period, else at the start of the
            // next period.
            const TPoint suivant = reste < periode ? b : Decale(a, Composantes((i + 1) * periode, angle));
            canvas.SetPenColor(PointilleCouleur2);
            Trait(canvas, fin, suivant);
        }
    }
}

} // namespace

void TracerTraitPointille(PenSurface& canvas, TPoint a, TPoint b, int facteur)
{
    const double c = Unite(canvas, facteur);
    canvas.SetPenStyle(psSolid);
    const double longueur = DistancePoints(a, b);
    // There are n + 1 dashes of length c, starting every 2c from A. Example with c = 4 and length
    // 96: n = 12 - 1 = 11, dashes start at 0, 8, ..., 88, the last ends at 92, and the closing
    // half dash covers 94 to 96. A line shorter than about c gives n < 0 and is drawn solid.
    const int n = Round(longueur / (2 * c)) - 1;
    if (n < 0) {
        Trait(canvas, a, b);
        return;
    }
    const Direction u = DirectionDe(a, b);
    for (int i = 0; i <= n; ++i) {
        const TPoint debut = PlusLoin(a, u, 2 * i * c);
        TPoint fin = PlusLoin(debut, u, c);
        if (i == n && !PointDansCadre(debut, a, b))
            fin = b;
        Trait(canvas, debut, fin);
    }
    // A half dash always closes the line on B, so both ends look alike.
    Trait(canvas, PlusLoin(b, u, -c / 2), b);
}

void TracerTraitAxe(PenSurface& canvas, TPoint a, TPoint b, int facteur)
{
    const double g = Unite(canvas, facteur);
    canvas.SetPenStyle(psSolid);
    // Each period of g pixels is cut in the proportions of MotifAxe into dash, gap, dot and gap:
    // the dash spans 0 to finTrait and the dot spans debutPoint to finPoint.
    const double somme = MotifAxe[0] + MotifAxe[1] + MotifAxe[2] + MotifAxe[3];
    const double finTrait = g * MotifAxe[0] / somme;
    const double debutPoint = g * (MotifAxe[0] + MotifAxe[1]) / somme;
    const double finPoint = g * (MotifAxe[0] + MotifAxe[1] + MotifAxe[2]) / somme;
    const double longueur = DistancePoints(a, b);
    const int k = Trunc(longueur / g);
    const Direction u = DirectionDe(a, b);
    for (int periode = 0; periode < k; ++periode) {
        const TPoint s = PlusLoin(a, u, periode * g);
        Trait(canvas, s, PlusLoin(s, u, finTrait));
        Trait(canvas, PlusLoin(s, u, debutPoint), PlusLoin(s, u, finPoint));
    }
    // The last, partial period is cut at B.
    const TPoint s = PlusLoin(a, u, k * g);
    const TPoint trait = PlusLoin(s, u, finTrait);
    // The box of S and B stands in for "not past B": when the dash would end past B, the rest of
    // the line is drawn as one stroke to B.
    if (!PointDansCadre(trait, s, b)) {
        Trait(canvas, s, b);
        return;
    }
    Trait(canvas, s, trait);
    const TPoint point = PlusLoin(s, u, debutPoint);
    // The dot is dropped when it starts past B, and cut at B when only its end is past.
    if (!PointDansCadre(point, s, b))
        return;
    TPoint finDuPoint = PlusLoin(s, u, finPoint);
    if (!PointDansCadre(finDuPoint, s, b))
        finDuPoint = b;
    Trait(canvas, point, finDuPoint);
}

void DefinirPointille(int espace, int trait)
{
    PointilleEspace = std::max(espace, 5);
    PointilleTrait = std::max(trait, 5);
}

void DefinirCouleursPointille(TColor couleur1, TColor couleur2, TNiveauGris niveau)
{
    // A grey level that matches none of the three cases leaves both colours as they were.
    switch (niveau) {
    case ngNB:
        PointilleCouleur1 = clBlack;
        PointilleCouleur2 = clBlack;
        break;
    case ngNG:
        PointilleCouleur1 = CouleurEnGris(couleur1);
        PointilleCouleur2 = CouleurEnGris(couleur2);
        break;
    case ngColor:
        PointilleCouleur1 = couleur1;
        PointilleCouleur2 = couleur2;
        break;
    }
}

TColor CouleurEnGris(TColor couleur)
{
    if (couleur < 0)
        return clBlack;
    // The mean of the three 8-bit channels is copied into each channel: 0x0000FF gives (255 + 0 +
    // 0) / 3 = 85, which becomes 0x555555.
    const int gris = ((couleur & 0xFF) + ((couleur >> 8) & 0xFF) + ((couleur >> 16) & 0xFF)) / 3;
    return gris | (gris << 8) | (gris << 16);
}

void TracerPointille(PenSurface& canvas, TPoint a, TPoint b)
{
    TracerMotifPerso(canvas, a, b, false);
}

void TracerPointilleBicolore(PenSurface& canvas, TPoint a, TPoint b)
{
    TracerMotifPerso(canvas, a, b, true);
}
