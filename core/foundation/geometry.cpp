/*
 * Integer plane geometry for the drawing: point arithmetic, mirroring, rotation and zoom scaling,
 * angles, TTaille boxes, hit tests against segments, rectangles and circles, and rounding to grids
 * and zoom steps. Integer results go through the checked add, subtract and multiply helpers, while
 * distances are worked in double or 64-bit so that large coordinates do not wrap. The hit tests
 * share DistancePointSegment, whose in-out minimum lets a caller keep the nearest of several
 * candidates. The rectangle tests name corners and sides with the same TPositionSD values.
 */
#include "core/foundation/geometry.h"

#include "core/platform/checked.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Inclusive, and the bounds may come in either order, so unnormalised boxes and corners work.
bool DansIntervalle(int v, int a, int b)
{
    return v >= std::min(a, b) && v <= std::max(a, b);
}

bool StrictementDansIntervalle(int v, int a, int b)
{
    return v > std::min(a, b) && v < std::max(a, b);
}

} // namespace

bool PointsEgaux(TPoint a, TPoint b)
{
    return a == b;
}

bool PointsDifferents(TPoint a, TPoint b)
{
    return a != b;
}

TPoint DifferencePoints(TPoint a, TPoint b)
{
    // The vector from a to b, that is b minus a, not a minus b.
    return {SubChecked(b.X, a.X), SubChecked(b.Y, a.Y)};
}

void DecalerPoint(TPoint& p, TPoint v)
{
    p = {AddChecked(p.X, v.X), AddChecked(p.Y, v.Y)};
}

TPoint MilieuPoints(TPoint a, TPoint b)
{
    // The integer halving truncates toward zero: X values of 1 and 4 give 2, and -1 and -4 give
    // -2.
    return {AddChecked(a.X, b.X) / 2, AddChecked(a.Y, b.Y) / 2};
}

double DistancePoints(TPoint a, TPoint b)
{
    int dx = 0;
    int dy = 0;
    // A difference that overflows int gives DistanceInfinie instead of an error. The squares are
    // taken in double, so they cannot wrap.
    if (__builtin_sub_overflow(b.X, a.X, &dx) || __builtin_sub_overflow(b.Y, a.Y, &dy))
        return DistanceInfinie;
    const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    return std::isfinite(d) ? d : DistanceInfinie;
}

double LongueurSegment(TPoint a, TPoint b)
{
    // 64-bit sums: pixel lengths at high zoom pass the 32-bit square easily.
    const std::int64_t dx = static_cast<std::int64_t>(b.X) - a.X;
    const std::int64_t dy = static_cast<std::int64_t>(b.Y) - a.Y;
    std::int64_t dx2 = 0;
    std::int64_t dy2 = 0;
    std::int64_t somme = 0;
    // Even in 64 bits, the square of a difference near 2^32 overflows. Unlike DistancePoints, this
    // raises EIntOverflow instead of returning an infinite distance.
    if (__builtin_mul_overflow(dx, dx, &dx2) || __builtin_mul_overflow(dy, dy, &dy2)
        || __builtin_add_overflow(dx2, dy2, &somme))
        throw EIntOverflow(QStringLiteral("Dépassement de capacité d'un entier"));
    return std::sqrt(static_cast<double>(somme));
}

void EchangerPoints(TPoint& a, TPoint& b)
{
    std::swap(a, b);
}

void EchangerTextes(QString& a, QString& b)
{
    a.swap(b);
}

void EchangerEntiers(int& a, int& b)
{
    std::swap(a, b);
}

void MiroirPoint(TPoint& p, TPoint axe, bool horizontal)
{
    // Reflection across the line through axe: p becomes 2 × axe − p. For example, axe.X 10 and p.X
    // 3 give 17.
    if (horizontal)
        p.X = SubChecked(MulChecked(2, axe.X), p.X);
    else
        p.Y = SubChecked(MulChecked(2, axe.Y), p.Y);
}

void TournerPoint(TPoint& p, TPoint centre, int angle)
{
    // Negative angles wrap into 0..359: -90 gives 270.
    const int reduit = ((angle % 360) + 360) % 360;
    if (reduit == 0)
        return;
    const int dx = SubChecked(p.X, centre.X);
    const int dy = SubChecked(p.Y, centre.Y);
    switch (reduit) {
    case 90:
        // The quarter turns are exact integer swaps. With the centre at (0,0), (5,0) turned by 90
        // gives (0,5).
        p = {SubChecked(centre.X, dy), AddChecked(centre.Y, dx)};
        return;
    case 180:
        p = {SubChecked(centre.X, dx), SubChecked(centre.Y, dy)};
        return;
    case 270:
        p = {AddChecked(centre.X, dy), SubChecked(centre.Y, dx)};
        return;
    default:
        break;
    }
    // Any other angle: rotate by the exact angle and round only the result, so
    // that turning a point back and forth does not make it drift.
    const double c = CosDegre(angle);
    const double s = SinDegre(angle);
    p = {Round(centre.X + dx * c - dy * s), Round(centre.Y + dx * s + dy * c)};
}

int AgrandirValeur(int valeur, bool agrandir, double coefficient)
{
    // A factor of 2 stays in integers, and halving truncates: 7 gives 3. Other factors round the
    // scaled value, so 10 shrunk by 1.5 gives Round(6.67) = 7.
    if (coefficient == 2)
        return agrandir ? MulChecked(valeur, 2) : valeur / 2;
    return agrandir ? Round(valeur * coefficient) : Round(valeur / coefficient);
}

void AgrandirPoint(TPoint& p, bool agrandir, double coefficient)
{
    p = {AgrandirValeur(p.X, agrandir, coefficient), AgrandirValeur(p.Y, agrandir, coefficient)};
}

void AgrandirPointDir(TPoint& p, bool agrandir, TDirHV dir, double coefficient)
{
    // dirV scales only Y and dirH only X; any other direction scales both.
    if (dir != dirV)
        p.X = AgrandirValeur(p.X, agrandir, coefficient);
    if (dir != dirH)
        p.Y = AgrandirValeur(p.Y, agrandir, coefficient);
}

double CosDegre(double angle)
{
    return std::cos(angle * std::numbers::pi / 180.0);
}

double SinDegre(double angle)
{
    return std::sin(angle * std::numbers::pi / 180.0);
}

double AngleRadian(TPoint a, TPoint b)
{
    // Equal points would divide by a zero length, so they give 0.
    if (a == b)
        return 0;
    const double dx = static_cast<double>(b.X) - a.X;
    const double dy = static_cast<double>(b.Y) - a.Y;
    const double longueur = std::sqrt(dx * dx + dy * dy);
    // The clamp keeps rounding just past ±1 from making acos return NaN. The sign of dy gives the
    // half-plane, so the result lies in (−π, π].
    const double angle = std::acos(std::clamp(dx / longueur, -1.0, 1.0));
    return dy < 0 ? -angle : angle;
}

double AngleSegment(TPoint a, TPoint b)
{
    double angle = AngleRadian(a, b) * 180.0 / std::numbers::pi;
    // Folded into [0, 360): a(0,0) to b(0,−10) gives −90, which becomes 270.
    if (angle < 0)
        angle += 360;
    // A tiny negative angle would round up to a full turn.
    return angle >= 360 ? 0 : angle;
}

double ComposanteX(double longueur, double angle)
{
    return longueur * CosDegre(angle);
}

double ComposanteY(double longueur, double angle)
{
    return longueur * SinDegre(angle);
}

TTaille TailleDepuisPoints(TPoint a, TPoint b)
{
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

TTaille TailleCarre(TPoint coin, int cote)
{
    // Nothing is normalised here, so a negative side gives a minimum above the maximum.
    return {coin.X, coin.Y, AddChecked(coin.X, cote), AddChecked(coin.Y, cote)};
}

void NormaliserTaille(TTaille& taille)
{
    if (taille.Xmin > taille.Xmax)
        std::swap(taille.Xmin, taille.Xmax);
    if (taille.Ymin > taille.Ymax)
        std::swap(taille.Ymin, taille.Ymax);
}

TTaille UnionTaille(const TTaille& t1, const TTaille& t2)
{
    return {std::min(t1.Xmin, t2.Xmin), std::min(t1.Ymin, t2.Ymin), std::max(t1.Xmax, t2.Xmax),
            std::max(t1.Ymax, t2.Ymax)};
}

void AgrandirTaille(TTaille& taille, int marge)
{
    // Normalising first makes a positive marge grow the box outward on every side; a negative
    // marge shrinks it.
    NormaliserTaille(taille);
    taille = {SubChecked(taille.Xmin, marge), SubChecked(taille.Ymin, marge), AddChecked(taille.Xmax, marge),
              AddChecked(taille.Ymax, marge)};
}

bool TaillesSeCoupent(const TTaille& t1, const TTaille& t2)
{
    // Each box is tested for an end lying inside the other, which also covers one box containing
    // the other. Touching counts: [0,10] and [10,20] overlap at 10.
    const bool surX = DansIntervalle(t1.Xmin, t2.Xmin, t2.Xmax) || DansIntervalle(t1.Xmax, t2.Xmin, t2.Xmax)
                      || DansIntervalle(t2.Xmin, t1.Xmin, t1.Xmax) || DansIntervalle(t2.Xmax, t1.Xmin, t1.Xmax);
    const bool surY = DansIntervalle(t1.Ymin, t2.Ymin, t2.Ymax) || DansIntervalle(t1.Ymax, t2.Ymin, t2.Ymax)
                      || DansIntervalle(t2.Ymin, t1.Ymin, t1.Ymax) || DansIntervalle(t2.Ymax, t1.Ymin, t1.Ymax);
    return surX && surY;
}

bool PointDansCadre(TPoint p, TPoint a, TPoint b)
{
    return DansIntervalle(p.X, a.X, b.X) && DansIntervalle(p.Y, a.Y, b.Y);
}

bool PointSurSegmentH(TPoint p, TPoint a, TPoint b)
{
    // Only a.Y is used for the line; b.Y is not compared.
    return p.Y == a.Y && DansIntervalle(p.X, a.X, b.X);
}

bool PointSurSegmentV(TPoint p, TPoint a, TPoint b)
{
    return p.X == a.X && DansIntervalle(p.Y, a.Y, b.Y);
}

bool DistancePointSegment(TPoint a, TPoint b, TPoint p, TPositionSD& position, double& distanceMin)
{
    position = pNul;
    // A zero-length segment returns false and leaves distanceMin as it was.
    if (a == b)
        return false;
    bool resultat = false;
    const double da = DistancePoints(p, a);
    // distanceMin works as both threshold and result. Because the ends are tested with <=, an
    // equal distance lets b win over a.
    if (da <= distanceMin) {
        distanceMin = da;
        position = pBout1;
        resultat = true;
    }
    const double db = DistancePoints(p, b);
    if (db <= distanceMin) {
        distanceMin = db;
        position = pBout2;
        resultat = true;
    }
    const double abx = static_cast<double>(b.X) - a.X;
    const double aby = static_cast<double>(b.Y) - a.Y;
    const double apx = static_cast<double>(p.X) - a.X;
    const double apy = static_cast<double>(p.Y) - a.Y;
    const double carre = abx * abx + aby * aby;
    const double t = (abx * apx + aby * apy) / carre;
    // The projection must fall strictly inside the segment. Otherwise the ends, already tested,
    // are the nearest points.
    if (t <= 0 || t >= 1)
        return resultat;
    const double d = std::abs(abx * apy - aby * apx) / std::sqrt(carre);
    if (d > distanceMin)
        return resultat;
    distanceMin = d;
    // When an end already matched, the position stays pBout1 or pBout2, even though distanceMin
    // takes the nearer perpendicular distance. Example: a(0,0), b(10,0), p(5,3) with distanceMin
    // 4: both ends are about 5.83 away, t is 0.5 and d is 3, so the result is pEntre with 3.
    if (!resultat)
        position = pEntre;
    return true;
}

bool PositionSurRectangle(TPoint p, TPoint c1, TPoint c2, TPositionSD& position)
{
    position = pNul;
    // Corners are checked first. The side tests then exclude them with strict intervals, so each
    // point gets one name: cote1 is the X = c1.X side, cote2 the Y = c2.Y side, and so on.
    if (p == c1)
        position = angle1;
    else if (p == TPoint(c1.X, c2.Y))
        position = angle2;
    else if (p == c2)
        position = angle3;
    else if (p == TPoint(c2.X, c1.Y))
        position = angle4;
    else if (p.X == c1.X && StrictementDansIntervalle(p.Y, c1.Y, c2.Y))
        position = cote1;
    else if (p.Y == c2.Y && StrictementDansIntervalle(p.X, c1.X, c2.X))
        position = cote2;
    else if (p.X == c2.X && StrictementDansIntervalle(p.Y, c1.Y, c2.Y))
        position = cote3;
    else if (p.Y == c1.Y && StrictementDansIntervalle(p.X, c1.X, c2.X))
        position = cote4;
    return position != pNul;
}

bool PositionCoinProche(TPoint p, TPoint c1, TPoint c2, TPositionSD& position, double tolerance)
{
    const struct {
        TPoint coin;
        TPositionSD position;
    } coins[] = {{c1, angle1}, {{c1.X, c2.Y}, angle2}, {c2, angle3}, {{c2.X, c1.Y}, angle4}};
    // Corners are tried in the order angle1 to angle4, and the first one within tolerance wins.
    for (const auto& c : coins) {
        if (DistancePoints(p, c.coin) <= tolerance) {
            position = c.position;
            return true;
        }
    }
    position = pNul;
    return false;
}

bool PositionBordProche(TPoint p, TPoint c1, TPoint c2, TPositionSD& position, double tolerance)
{
    if (PositionCoinProche(p, c1, c2, position, tolerance))
        return true;
    const TPoint c12 = {c1.X, c2.Y};
    const TPoint c21 = {c2.X, c1.Y};
    const struct {
        TPoint de, a;
        TPositionSD position;
    } cotes[] = {{c1, c12, cote1}, {c12, c2, cote2}, {c2, c21, cote3}, {c21, c1, cote4}};
    for (const auto& c : cotes) {
        // Each side starts from the tolerance again, so the first side within it wins, not the
        // nearest one.
        double minimum = tolerance;
        TPositionSD ignoree = pNul;
        if (DistancePointSegment(c.de, c.a, p, ignoree, minimum)) {
            position = c.position;
            return true;
        }
    }
    position = pNul;
    return false;
}

bool PointSurCercle(TPoint p, TPoint c1, TPoint c2)
{
    const TPoint centre = MilieuPoints(c1, c2);
    // The radius comes from the horizontal half-width only. With c1(0,0) and c2(100,100), r is 50
    // and distances from 47.5 to 52.5 are accepted (5 %).
    const double r = static_cast<double>(centre.X) - c1.X;
    const double d = DistancePoints(centre, p);
    return d >= r - r / 20 && d <= r + r / 20;
}

int ValeurAuPas(int valeur, double pas)
{
    // The quotient is truncated toward zero: 17 with pas 5 gives 15, −17 gives −15, and 7 with pas
    // 2.5 gives 5.
    return Round(pas * std::trunc(valeur / pas));
}

TPoint PointAuPas(TPoint p, double pas)
{
    return {ValeurAuPas(p.X, pas), ValeurAuPas(p.Y, pas)};
}

bool EstMultiple(int valeur, double pas)
{
    const double q = valeur / pas;
    // A pas of 0 makes the quotient infinite or NaN, which counts as not a multiple.
    return std::isfinite(q) && q == std::trunc(q);
}

bool PointSurGrille(TPoint p, double pas)
{
    return EstMultiple(p.X, pas) && EstMultiple(p.Y, pas);
}

bool EstMultipleApprox(int valeur, double pas)
{
    if (pas > 63.5)
        return EstMultiple(valeur, pas);
    const double q = valeur / pas;
    if (!std::isfinite(q))
        return false;
    // Up to a pas of 63.5, two units either side of the nearest multiple are accepted. With pas
    // 10, 38 passes (40 is 2 away) but 37 does not.
    return std::abs(pas * std::nearbyint(q) - valeur) <= 2;
}

bool ZoomSuivant(double zoom, double& suivant)
{
    // The first factor in list order above zoom is taken. When none is larger, suivant keeps its
    // value and false is returned.
    for (double f : FacteursZoom) {
        if (f > zoom) {
            suivant = f;
            return true;
        }
    }
    return false;
}

bool ZoomPrecedent(double zoom, double& precedent)
{
    // The list is scanned from its end for the first factor below zoom, and precedent is untouched
    // when there is none.
    for (auto it = FacteursZoom.rbegin(); it != FacteursZoom.rend(); ++it) {
        if (*it < zoom) {
            precedent = *it;
            return true;
        }
    }
    return false;
}
