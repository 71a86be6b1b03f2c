/*
 * Draws a cubic Bézier curve from its two end points and two control points in canvas pixels, then
 * an arrow head at each end whose type is not beNone. For each head it places a second point along
 * the end's tangent, and DessinerFlecheCourbe fills the triangle.
 */
#include "core/render/dessincourbe.h"

#include "core/model/objects/courbe.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/render/etatdessin.h"
#include "core/render/geometrierendu.h"

#include <cmath>

void DessinerFlecheCourbe(Canvas& ACanvas, TPoint AAutre, TPoint APointe, TColor AColor, TBrushStyle ABrushStyle,
                          int ATaille, const TEtatDessin& E)
{
    const auto coins = PointeFleche(AAutre, APointe, ATaille);
    if (!coins)
        return;
    ACanvas.SetBrushColor(CouleurSelonMode(AColor, E));
    ACanvas.SetBrushStyle(ABrushStyle);
    ACanvas.Polygon(*coins);
}

void DessinerCourbe(Canvas& ACanvas, const TDessinCourbe& ACourbe, const TEtatDessin& E)
{
    ACanvas.SetPenColor(CouleurSelonMode(E.CouleurPropre ? ACourbe.Color : E.CouleurForcee, E));
    ACanvas.SetPenWidth(ConvertirLongueur(ACourbe.Width * E.EchelleTrait, E));
    ACanvas.SetPenStyle(psSolid);
    // PolyBezier takes the start, the two control points, then the end, in this order.
    const std::array<TPoint, 4> points = {ConvertirPoint(ACourbe.A1, E), ConvertirPoint(ACourbe.Pc1, E),
                                          ConvertirPoint(ACourbe.Pc2, E), ConvertirPoint(ACourbe.A2, E)};
    ACanvas.PolyBezier(points);

    const auto fleche = [&](const TCourbeExtremite& e, TPoint bout, double theta) {
        if (e.Tipe == beNone)
            return;
        const int s = ConvertirLongueur(e.Dim, E);
        const TPoint pointe = ConvertirPoint(bout, E);
        // The angle is taken with y upward, hence the subtraction: theta 0, s 10 and tip (100, 50)
        // give (110, 50), so the head points toward smaller x.
        const TPoint autre = {AddChecked(pointe.X, Round(std::cos(theta) * s)),
                              SubChecked(pointe.Y, Round(std::sin(theta) * s))};
        // beFleche01 draws an open head and every other type a filled one, both in the curve's own
        // colour.
        DessinerFlecheCourbe(ACanvas, autre, pointe, ACourbe.Color, e.Tipe == beFleche01 ? bsClear : bsSolid, s, E);
    };
    fleche(ACourbe.Extrem1, ACourbe.A1, ACourbe.HasExtremiteA1() ? ACourbe.TangenteBezierA1() : 0);
    fleche(ACourbe.Extrem2, ACourbe.A2, ACourbe.HasExtremiteA2() ? ACourbe.TangenteBezierA2() : 0);
}
