/*
 * Builds integer geometry that the renderers only stroke: label outlines and text anchors, text
 * frames at any angle, pin strokes, glyph strokes, arrow heads and a page rectangle fitted to a
 * picture. Shapes are collected into TTraces, whose polylines are bounded by TPolyligne's fixed
 * arrays. Offsets from a reference point go through AddChecked, SubChecked and MulChecked. Trace
 * places points relative to an anchor, while Absolu takes them as given.
 */
#include "core/render/geometrierendu.h"

#include "core/model/objects/labele.h"
#include "core/model/symbols/broche.h"
#include "core/platform/checked.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

void Trace(TTraces& T, TPoint P, std::initializer_list<TPoint> relatifs)
{
    // Opens a new polyline in T and adds each offset to P; a fifth polyline or a ninth point makes
    // at() throw std::out_of_range.
    TPolyligne& l = T.Nouvelle();
    for (TPoint r : relatifs)
        l.Ajouter({AddChecked(P.X, r.X), AddChecked(P.Y, r.Y)});
}

void Absolu(TTraces& T, std::initializer_list<TPoint> points)
{
    TPolyligne& l = T.Nouvelle();
    for (TPoint p : points)
        l.Ajouter(p);
}

} // namespace

TTraces ContourLabel(TTypeLabel Tipe, TPoint P, int h, int q, int w)
{
    TTraces t;
    switch (Tipe) {
    // The first switch both draws the stub and filters the types: right-facing shapes go +q,
    // left-facing ones -q, and every other type, the simple label included, returns empty traces.
    case la_siD: case la_E_D: case la_ESG: case la_E_G: Trace(t, P, {{0, 0}, {q, 0}}); break;
    case la_siG: case la_S_G: case la_S_D: case la_ESD: Trace(t, P, {{0, 0}, {-q, 0}}); break;
    default: return t;
    }
    // The arrow shapes use fixed lengths of 10h and 11h instead of the text width; only la_siD and
    // la_siG grow with w. With h 4 the points sit at 40 and 44.
    const int w10 = 10 * h, w11 = 11 * h;
    switch (Tipe) {
    // Closed rectangle from q to q + h + w, 2h tall: q 2, h 4, w 30 gives x from 2 to 36 and y
    // from -4 to 4 relative to P.
    case la_siD: Trace(t, P, {{q, h}, {q + h + w, h}, {q + h + w, -h}, {q, -h}, {q, h}}); break;
    case la_siG: Trace(t, P, {{-q, h}, {-q - h - w, h}, {-q - h - w, -h}, {-q, -h}, {-q, h}}); break;
    case la_E_D: Trace(t, P, {{q, h}, {w10, h}, {w11, 0}, {w10, -h}, {q, -h}, {q, h}}); break;
    case la_S_G: Trace(t, P, {{-q, 0}, {-q - h, h}, {-w11, h}, {-w11, -h}, {-q - h, -h}, {-q, 0}}); break;
    case la_ESG: Trace(t, P, {{q, 0}, {q + h, h}, {w10, h}, {w11, 0}, {w10, -h}, {q + h, -h}, {q, 0}}); break;
    case la_E_G: Trace(t, P, {{q, 0}, {q + h, h}, {w11, h}, {w11, -h}, {q + h, -h}, {q, 0}}); break;
    case la_S_D: Trace(t, P, {{-q, h}, {-w10, h}, {-w11, 0}, {-w10, -h}, {-q, -h}, {-q, h}}); break;
    case la_ESD: Trace(t, P, {{-q, 0}, {-q - h, h}, {-w10, h}, {-w11, 0}, {-w10, -h}, {-q - h, -h}, {-q, 0}}); break;
    default: break;
    }
    return t;
}

std::optional<TPlaceTexte> PlaceTexteLabel(TTypeLabel Tipe, TPoint P, int f, int q, int H)
{
    // Every shape except the simple label puts the text's top at P.Y - f.
    const int y = SubChecked(P.Y, f);
    switch (Tipe) {
    // Simple label: the text starts at P.X, a full height H above P.
    case la_sim: return TPlaceTexte{TA_LEFT, {P.X, SubChecked(P.Y, H)}};
    case la_siD: case la_E_D: return TPlaceTexte{TA_LEFT, {AddChecked(P.X, f), y}};
    case la_siG: return TPlaceTexte{TA_RIGHT, {SubChecked(P.X, f), y}};
    // Both left-pointing arrows anchor their text 10f left of P, aligned left.
    case la_S_G: case la_S_D: return TPlaceTexte{TA_LEFT, {SubChecked(P.X, MulChecked(10, f)), y}};
    // Centred 6f right of P; la_ESD mirrors it 6f to the left.
    case la_ESG: return TPlaceTexte{TA_CENTER, {AddChecked(P.X, MulChecked(6, f)), y}};
    case la_E_G: return TPlaceTexte{TA_LEFT, {AddChecked(P.X, AddChecked(f, q)), y}};
    case la_ESD: return TPlaceTexte{TA_CENTER, {SubChecked(P.X, MulChecked(6, f)), y}};
    default: return std::nullopt;
    }
}

std::array<TPoint, 4> CalculerCadreTexte(int Angle, int Alignement, int w, int t, TPoint Ancre)
{
    int px = Ancre.X, py = Ancre.Y;
    // At 0 the frame runs w right and t down from the anchor; right alignment moves the anchor
    // left by w, centre by w / 2 in integers, so w 7 moves it 3.
    if (Angle == 0) {
        if (Alignement == TA_RIGHT)
            px = SubChecked(px, w);
        else if (Alignement == TA_CENTER)
            px = SubChecked(px, w / 2);
        return {TPoint{px, py}, {px, AddChecked(py, t)}, {AddChecked(px, w), AddChecked(py, t)}, {AddChecked(px, w), py}};
    }
    // At 90 the text reads upwards: the frame runs w up and t right from the anchor, and alignment
    // moves the anchor down instead of left.
    if (Angle == 90) {
        if (Alignement == TA_RIGHT)
            py = AddChecked(py, w);
        else if (Alignement == TA_CENTER)
            py = AddChecked(py, w / 2);
        return {TPoint{px, py}, {px, SubChecked(py, w)}, {AddChecked(px, t), SubChecked(py, w)}, {AddChecked(px, t), py}};
    }
    // Other angles: the anchor moves back along the baseline direction (cos, -sin) by w or w / 2,
    // c1 lies t along the perpendicular, c2 and c3 at the baseline's far end; each product is
    // rounded separately, so corners can be a pixel off an exact parallelogram.
    const double a = Angle * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    if (Alignement == TA_RIGHT) {
        px = SubChecked(px, Round(w * c));
        py = AddChecked(py, Round(w * s));
    } else if (Alignement == TA_CENTER) {
        px = SubChecked(px, Round(w * c / 2));
        py = AddChecked(py, Round(w * s / 2));
    }
    const TPoint c0{px, py};
    const TPoint c1{AddChecked(c0.X, Round(s * t)), AddChecked(c0.Y, Round(t * c))};
    const TPoint c2{AddChecked(c1.X, Round(w * c)), SubChecked(c1.Y, Round(w * s))};
    const TPoint c3{AddChecked(c0.X, Round(w * c)), SubChecked(c0.Y, Round(w * s))};
    return {c0, c1, c2, c3};
}

TTraces TraitsBroche(TSens Sens, TPoint C, int L, bool Negation, bool Sortie, int d, bool Horloge, int c)
{
    TTraces t;
    const int x = C.X, y = C.Y;
    // e is where the negation mark starts along the line, d before its end: L 20 and d 6 give 14.
    const int e = L - d;
    switch (Sens) {
    case TSens::haut:
        // Each direction draws the same pattern rotated: the line from C away by L, output
        // negation as one slanted stroke, input negation as a triangle, and the clock chevron
        // reaching c past the line's end.
        Absolu(t, {{x, y}, {x, y + L}});
        if (Negation && Sortie)
            Absolu(t, {{x, y + e}, {x - d, y + L}});
        else if (Negation)
            Absolu(t, {{x, y + e}, {x + d, y + e}, {x, y + L}});
        if (Horloge)
            Absolu(t, {{x - c, y + L}, {x, y + L + c}, {x + c, y + L}});
        break;
    case TSens::bas:
        Absolu(t, {{x, y}, {x, y - L}});
        if (Negation && Sortie)
            Absolu(t, {{x + d, y - L}, {x, y - e}});
        else if (Negation)
            Absolu(t, {{x, y - e}, {x - d, y - e}, {x, y - L}});
        if (Horloge)
            Absolu(t, {{x - c, y - L}, {x, y - L - c}, {x + c, y - L}});
        break;
    case TSens::droite:
        Absolu(t, {{x, y}, {x - L, y}});
        if (Negation && Sortie)
            Absolu(t, {{x - L, y - d}, {x - e, y}});
        else if (Negation)
            Absolu(t, {{x - e, y}, {x - e, y - d}, {x - L, y}});
        if (Horloge)
            Absolu(t, {{x - L, y + c}, {x - L - c, y}, {x - L, y - c}});
        break;
    case TSens::gauche:
        Absolu(t, {{x, y}, {x + L, y}});
        if (Negation && Sortie)
            Absolu(t, {{x + e, y}, {x + L, y - d}});
        else if (Negation)
            Absolu(t, {{x + L, y}, {x + e, y - d}, {x + e, y}});
        if (Horloge)
            Absolu(t, {{x + L, y - c}, {x + L + c, y}, {x + L, y + c}});
        break;
    default:
        break;
    }
    return t;
}

TTraces TraitsMiniDessin(TMicroDessin Dessin, TPoint P, double u)
{
    TTraces t;
    // The point a and b units right of and below P.
    const auto q = [&](int a, int b) -> TPoint {
        // Each offset is rounded on its own: with u 1.2, q(10, 0) lands 12 right of P and q(3, 0)
        // 4 right (3.6 rounded).
        return {AddChecked(P.X, Round(a * u)), AddChecked(P.Y, Round(b * u))};
    };
    switch (Dessin) {
    case mdTrigger:
        Absolu(t, {q(10, 0), q(3, 0), q(3, 10)});
        Absolu(t, {q(0, 10), q(7, 10), q(7, 0)});
        break;
    case mdTriangle1:
        Absolu(t, {q(0, 0), q(10, 5), q(0, 10), q(0, 0)});
        break;
    case mdTriangle2:
        Absolu(t, {q(10, 0), q(0, 5), q(10, 10), q(10, 0)});
        break;
    case mdOu:
        Absolu(t, {q(0, 0), q(6, 4), q(0, 8)});
        Absolu(t, {q(2, 10), q(8, 6)});
        Absolu(t, {q(10, 0), q(10, 10)});
        break;
    case mdC_O:
        Absolu(t, {q(0, 10), q(10, 10)});
        Absolu(t, {q(5, 10), q(10, 5), q(5, 0), q(0, 5), q(5, 10)});
        break;
    case md3etat:
        Absolu(t, {q(0, 0), q(10, 0), q(5, 5), q(0, 0)});
        break;
    case mdAna:
        Absolu(t, {q(0, 10), q(0, 5)});
        Absolu(t, {q(10, 10), q(10, 5)});
        break;
    case mdNum:
        Absolu(t, {q(2, 10), q(5, 0)});
        Absolu(t, {q(5, 10), q(8, 0)});
        Absolu(t, {q(0, 4), q(10, 4)});
        Absolu(t, {q(0, 7), q(10, 7)});
        break;
    case mdInfini:
        Absolu(t, {q(0, 0), q(7, 5), q(0, 10), q(0, 0)});
        break;
    // Any other glyph yields empty traces.
    default:
        break;
    }
    return t;
}

std::array<std::array<int, 4>, 2> EllipsesMiniDessin(TPoint P, double u)
{
    const auto x = [&](int a) { return AddChecked(P.X, Round(a * u)); };
    // Both ellipses span the glyph's height 10u and sit side by side, from 12u to 22u and from 22u
    // to 32u right of P.
    const int haut = P.Y, bas = AddChecked(P.Y, Round(10 * u));
    return {{{x(12), haut, x(22), bas}, {x(22), haut, x(32), bas}}};
}

std::optional<std::array<TPoint, 3>> PointeFleche(TPoint Base, TPoint Pointe, int s)
{
    const TPoint o = Base;
    const TPoint t = Pointe;
    if (o == t)
        return std::nullopt;
    // Computed in long long so that the tip plus or minus 2s cannot overflow before VersEntier
    // brings each coordinate back to int.
    const long long a = s;
    std::array<TPoint, 3> coins;
    coins[0] = t;
    // Vertical and horizontal shafts are exact: the base sits 2s back from the tip, s to each
    // side; Base (0, 0), Pointe (0, 10) and s 3 give (-3, 4) and (3, 4).
    if (t.X == o.X) {
        const long long base = o.Y < t.Y ? t.Y - 2 * a : t.Y + 2 * a;
        coins[1] = {VersEntier(t.X - a), VersEntier(base)};
        coins[2] = {VersEntier(t.X + a), VersEntier(base)};
    } else if (t.Y == o.Y) {
        const long long base = o.X < t.X ? t.X - 2 * a : t.X + 2 * a;
        coins[1] = {VersEntier(base), VersEntier(t.Y - a)};
        coins[2] = {VersEntier(base), VersEntier(t.Y + a)};
    } else {
        // g is the slope; slopes of exactly 1 and -1 use 0.707 instead of the cosine and sine of
        // atan.
        const double g = (static_cast<double>(t.Y) - o.Y) / (static_cast<double>(t.X) - o.X);
        long long u = 0;
        long long v = 0;
        if (g == 1) {
            u = v = Round(0.707 * a);
        } else if (g == -1) {
            u = Round(0.707 * a);
            v = -u;
        } else {
            // (u, v) is s along the shaft; atan yields an angle within -90 to 90 degrees, so the
            // pair is flipped when the shaft points left.
            const double h = std::atan(g);
            u = Round(a * std::cos(h));
            v = Round(a * std::sin(h));
        }
        if (t.X < o.X) {
            u = -u;
            v = -v;
        }
        // The base corners lie 2(u, v) back from the tip and (-v, u) or (v, -u) to either side.
        coins[1] = {VersEntier(t.X - 2 * u - v), VersEntier(t.Y + u - 2 * v)};
        coins[2] = {VersEntier(t.X - 2 * u + v), VersEntier(t.Y - u - 2 * v)};
    }
    return coins;
}

TPoint RectanglePageAjuste(TPoint Page, int Largeur, int Hauteur)
{
    // cote × num / den, rounded, computed in double so that the product cannot overflow an int.
    const auto proportion = [](long long cote, long long num, long long den) {
        return Round(double(cote) * double(num) / double(den));
    };
    // Landscape page: width-bound when the picture is taller than wide or too narrow for its
    // height. Page (297, 210) and picture 400 × 300: 300 × 297 / 210 ≈ 424 exceeds 400, so the
    // result is 400 × 283.
    if (Page.X >= Page.Y) {
        if (Largeur < Hauteur || Largeur < proportion(Hauteur, Page.X, Page.Y))
            return {Largeur, proportion(Largeur, Page.Y, Page.X)};
        return {proportion(Hauteur, Page.X, Page.Y), Hauteur};
    }
    // Portrait page: the mirror test on the height.
    if (Hauteur < Largeur || Hauteur < proportion(Largeur, Page.Y, Page.X))
        return {proportion(Hauteur, Page.X, Page.Y), Hauteur};
    return {Largeur, proportion(Largeur, Page.Y, Page.X)};
}
