#include "core/render/dessincourbe.h"

#include "core/model/courbe.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/etatdessin.h"

#include <cmath>

void DessinerFlecheCourbe(Canvas& ACanvas, TPoint AAutre, TPoint APointe, TColor AColor, TBrushStyle ABrushStyle,
                          int ATaille, const TEtatDessin& E)
{
    const TPoint o = AAutre;
    const TPoint t = APointe;
    if (o == t)
        return;
    ACanvas.SetBrushColor(CouleurSelonMode(AColor, E));
    ACanvas.SetBrushStyle(ABrushStyle);
    const long long a = ATaille;
    std::array<TPoint, 3> coins;
    coins[0] = t;
    if (t.X == o.X) {
        const long long base = o.Y < t.Y ? t.Y - 2 * a : t.Y + 2 * a;
        coins[1] = {VersEntier(t.X - a), VersEntier(base)};
        coins[2] = {VersEntier(t.X + a), VersEntier(base)};
    } else if (t.Y == o.Y) {
        const long long base = o.X < t.X ? t.X - 2 * a : t.X + 2 * a;
        coins[1] = {VersEntier(base), VersEntier(t.Y - a)};
        coins[2] = {VersEntier(base), VersEntier(t.Y + a)};
    } else {
        const double g = (static_cast<double>(t.Y) - o.Y) / (static_cast<double>(t.X) - o.X);
        long long u = 0;
        long long v = 0;
        if (g == 1) {
            u = v = Round(0.707 * a);
        } else if (g == -1) {
            u = Round(0.707 * a);
            v = -u;
        } else {
            const double h = std::atan(g);
            u = Round(a * std::cos(h));
            v = Round(a * std::sin(h));
        }
        if (t.X < o.X) {
            u = -u;
            v = -v;
        }
        coins[1] = {VersEntier(t.X - 2 * u - v), VersEntier(t.Y + u - 2 * v)};
        coins[2] = {VersEntier(t.X - 2 * u + v), VersEntier(t.Y - u - 2 * v)};
    }
    ACanvas.Polygon(coins);
}

void DessinerCourbe(Canvas& ACanvas, const TDessinCourbe& ACourbe, const TEtatDessin& E)
{
    ACanvas.SetPenColor(CouleurSelonMode(E.CouleurPropre ? ACourbe.Color : E.CouleurForcee, E));
    ACanvas.SetPenWidth(ConvertirLongueur(ACourbe.Width * E.EchelleTrait, E));
    ACanvas.SetPenStyle(psSolid);
    const std::array<TPoint, 4> points = {ConvertirPoint(ACourbe.A1, E), ConvertirPoint(ACourbe.Pc1, E),
                                          ConvertirPoint(ACourbe.Pc2, E), ConvertirPoint(ACourbe.A2, E)};
    ACanvas.PolyBezier(points);

    const auto fleche = [&](const TCourbeExtremite& e, TPoint bout, double theta) {
        if (e.Tipe == beNone)
            return;
        const int s = ConvertirLongueur(e.Dim, E);
        const TPoint pointe = ConvertirPoint(bout, E);
        const TPoint autre = {AddChecked(pointe.X, Round(std::cos(theta) * s)),
                              SubChecked(pointe.Y, Round(std::sin(theta) * s))};
        DessinerFlecheCourbe(ACanvas, autre, pointe, ACourbe.Color, e.Tipe == beFleche01 ? bsClear : bsSolid, s, E);
    };
    fleche(ACourbe.Extrem1, ACourbe.A1, ACourbe.HasExtremiteA1() ? ACourbe.TangenteBezierA1() : 0);
    fleche(ACourbe.Extrem2, ACourbe.A2, ACourbe.HasExtremiteA2() ? ACourbe.TangenteBezierA2() : 0);
}
