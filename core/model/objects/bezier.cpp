/*
 * Evaluates cubic Bézier pieces and walks a chain of them sample by sample. Echantillonner splits
 * each piece into steps from an integer length of its control polygon and hands each sample to a
 * callback; the hit test stops at the first sample in its square, while TracerBezier widens the
 * rectangle, adds up the length and may draw. Tangents come from two rounds of PointInterpole on
 * the piece's control points.
 */
#include "core/model/objects/bezier.h"

#include "core/platform/canvas.h"
#include "core/platform/checked.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>
#include <numbers>

TPoint PointBezier(TPoint P0, TPoint P1, TPoint P2, TPoint P3, double t)
{
    // t² and t³ are rounded to float, and each weighted coordinate is rounded to float again
    // before the four are summed and rounded.
    const float t2 = static_cast<float>(t * t);
    const float t3 = static_cast<float>(t * t2);
    const double b0 = 1 - 3 * t + 3 * static_cast<double>(t2) - t3;
    const double b1 = 3 * t - 6 * static_cast<double>(t2) + 3 * static_cast<double>(t3);
    const double b2 = 3 * static_cast<double>(t2) - 3 * static_cast<double>(t3);
    const double b3 = t3;
    const auto coordonnee = [&](int c0, int c1, int c2, int c3) {
        const float x0 = static_cast<float>(b0 * c0);
        const float x1 = static_cast<float>(b1 * c1);
        const float x2 = static_cast<float>(b2 * c2);
        const float x3 = static_cast<float>(b3 * c3);
        return Round(static_cast<double>(x0) + x1 + x2 + x3);
    };
    return {coordonnee(P0.X, P1.X, P2.X, P3.X), coordonnee(P0.Y, P1.Y, P2.Y, P3.Y)};
}

TPoint PointInterpole(TPoint P, TPoint Q, double t)
{
    return {Round(t * P.X + (1 - t) * Q.X), Round(t * P.Y + (1 - t) * Q.Y)};
}

double AngleVecteur(int dx, int dy)
{
    const double c = std::abs(static_cast<double>(dx));
    const double d = -static_cast<double>(dy);
    // A nearly vertical vector gets its angle directly; dy is negated because the screen's Y
    // points down, so (0, -5) gives π/2 and (0, 5) gives 3π/2.
    if (c < 0.001)
        return static_cast<float>(d < 0 ? 3 * std::numbers::pi / 2 : std::numbers::pi / 2);
    const double a = std::atan(d / c);
    // atan covers the right half; a vector pointing left is reflected to π - a, so (-5, 0) gives
    // π. The result is rounded to float.
    return static_cast<float>(dx < 0 ? std::numbers::pi - a : a);
}

std::int64_t DistanceEntiere(int x1, int y1, int x2, int y2)
{
    const std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
    const std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
    std::int64_t dx2 = 0;
    std::int64_t dy2 = 0;
    std::int64_t e = 0;
    // The squares and their sum are computed in 64 bits and raise EIntOverflow if they overflow.
    if (__builtin_mul_overflow(dx, dx, &dx2) || __builtin_mul_overflow(dy, dy, &dy2) ||
        __builtin_add_overflow(dx2, dy2, &e))
        throw EIntOverflow(QStringLiteral("Dépassement de capacité d'un entier"));
    std::int64_t r = e / 2 + (e % 2); // (e + 1) div 2 without overflowing
    // Newton's iteration from e/2 rounded up: for (3, 4), e = 25 and r runs 13, 7, 5, 5. With e =
    // 0, r stays 0 and the r > 0 test guards the division. The loop stops after twelve steps
    // whether or not r has settled.
    for (int i = 0; i < 12; ++i) {
        if (r > 0)
            r = (r + e / r) / 2;
    }
    return r;
}

double TangenteSegmentBezier(std::span<const TPoint> P, int AIndex, double t)
{
    if (t < 0 || t > 1)
        return 0;
    // AIndex is checked against P.size() - 3, so that P[AIndex + 3] exists.
    VerifierIndex(AIndex, static_cast<std::int64_t>(P.size()) - 3);
    const std::size_t i = static_cast<std::size_t>(AIndex);
    const TPoint q0 = PointInterpole(P[i + 1], P[i], t);
    const TPoint q1 = PointInterpole(P[i + 2], P[i + 1], t);
    const TPoint q2 = PointInterpole(P[i + 3], P[i + 2], t);
    // Each PointInterpole moves the earlier point toward the later one by t, with coordinates
    // rounded at every step; after two rounds r1 - r0 points along the curve at t.
    const TPoint r0 = PointInterpole(q1, q0, t);
    const TPoint r1 = PointInterpole(q2, q1, t);
    return AngleVecteur(SubChecked(r1.X, r0.X), SubChecked(r1.Y, r0.Y));
}

namespace {

// Calls echantillon(Q, t, segment) for every sample of the chain, in order,
// until it returns false. The start of a piece is never a sample.
template <typename F>
void Echantillonner(std::span<const TPoint> P, F echantillon)
{
    const std::size_t n = P.size();
    for (std::size_t i = 3; i < n; i += 3) {
        const TPoint p0 = P[i - 3];
        const TPoint p1 = P[i - 2];
        const TPoint p2 = P[i - 1];
        const TPoint p3 = P[i];
        const std::int64_t l = DistanceEntiere(p0.X, p0.Y, p1.X, p1.Y) + DistanceEntiere(p1.X, p1.Y, p2.X, p2.Y) +
                               DistanceEntiere(p2.X, p2.Y, p3.X, p3.Y);
        // One step per 8 units of the control polygon, at least 1: a length of 100 gives 12 steps
        // of dt = 1/12. t grows by float additions, so the last t may differ slightly from 1.
        const std::int64_t pas = l > 7 ? l / 8 : 1;
        const float dt = 1.0f / static_cast<float>(pas);
        float t = 0;
        for (std::int64_t k = 0; k < pas; ++k) {
            t += dt;
            // Samples start at dt, so a piece's first point is never one; the callback gets the
            // index of that first point.
            if (!echantillon(PointBezier(p0, p1, p2, p3, t), static_cast<double>(t), static_cast<int>(i - 3)))
                return;
        }
    }
}

int Composante(TColor c, int decalage)
{
    // The 8 bits of c at the given shift.
    return (c >> decalage) & 0xFF;
}

} // namespace

bool PointSurPolyBezier(std::span<const TPoint> P, int X, int Y, int Tolerance, int& Segment, double& t)
{
    const std::int64_t gauche = static_cast<std::int64_t>(X) - Tolerance;
    const std::int64_t droite = static_cast<std::int64_t>(X) + Tolerance;
    const std::int64_t haut = static_cast<std::int64_t>(Y) - Tolerance;
    const std::int64_t bas = static_cast<std::int64_t>(Y) + Tolerance;
    bool trouve = false;
    Echantillonner(P, [&](TPoint q, double tq, int segment) {
        // A half-open square: X - Tolerance is inside, X + Tolerance is not, so a Tolerance of 0
        // matches nothing. The bounds are in 64 bits so the sums cannot overflow.
        if (q.X >= gauche && q.X < droite && q.Y >= haut && q.Y < bas) {
            trouve = true;
            Segment = segment;
            t = tq;
            return false;
        }
        return true;
    });
    return trouve;
}

void TracerBezier(std::span<const TPoint> P, Canvas* ACanvas, int Mode, TColor Couleur1, TColor Couleur2,
                  int& Longueur, TRect& R)
{
    if (P.empty())
        return;
    const bool dessine = Mode != 0 && ACanvas;
    if (dessine) {
        ACanvas->SetPenStyle(psSolid);
        ACanvas->SetPenColor(Couleur1);
        ACanvas->SetBrushColor(Couleur2);
    }
    const TPoint debut = P[0];
    // The rectangle starts from the ends of the first piece, or of the whole chain when it is
    // shorter than a piece, and each sample widens it.
    const TPoint fin = P.size() > 3 ? P[3] : P.back();
    R = TRect{std::min(debut.X, fin.X), std::min(debut.Y, fin.Y), std::max(debut.X, fin.X),
              std::max(debut.Y, fin.Y)};
    // The incoming Longueur is the expected length that mode 3 divides by; it is kept before
    // Longueur is reset to sum the measured one.
    const int longueurAttendue = Longueur;
    Longueur = 0;
    if (dessine)
        ACanvas->MoveTo(debut.X, debut.Y);
    TPoint precedent = debut;
    Echantillonner(P, [&](TPoint q, double t, int) {
        // A repeated sample adds no length and draws nothing.
        if (q == precedent)
            return true;
        R.Left = std::min(R.Left, q.X);
        R.Top = std::min(R.Top, q.Y);
        R.Right = std::max(R.Right, q.X);
        R.Bottom = std::max(R.Bottom, q.Y);
        Longueur = VersEntier(Longueur + DistanceEntiere(precedent.X, precedent.Y, q.X, q.Y));
        if (dessine) {
            switch (Mode) {
            case 1:
                ACanvas->LineTo(q.X, q.Y);
                break;
            case 2:
                ACanvas->SetPixel(q.X, q.Y, Couleur1);
                break;
            case 3: {
                // The shading fraction is t for a single piece, else the length measured so far
                // over the expected one (at least 8): 100 measured of 400 expected give f = 0.25.
                const double f = P.size() == 4 ? t : Longueur / std::max(static_cast<double>(longueurAttendue), 8.0);
                TColor c = 0;
                for (int decalage : {0, 8, 16}) {
                    const int debutC = Composante(Couleur1, decalage);
                    const int ecart = Composante(Couleur2, decalage) - debutC;
                    // Each channel moves from Couleur1's value toward Couleur2's by f and is
                    // clamped to 0..255, since f exceeds 1 when the measured length outruns the
                    // expected one.
                    const int v = std::clamp(debutC + Round(ecart * f), 0, 255);
                    c |= v << decalage;
                }
                ACanvas->SetPenColor(c);
                ACanvas->LineTo(q.X, q.Y);
                break;
            }
            case 4:
                // An 8-unit circle at each sample, then a 10 ms pause and event processing, so the
                // samples appear one by one.
                ACanvas->Ellipse(q.X - 4, q.Y - 4, q.X + 4, q.Y + 4);
                QThread::msleep(10);
                QCoreApplication::processEvents();
                break;
            default:
                break;
            }
        }
        precedent = q;
        return true;
    });
}
