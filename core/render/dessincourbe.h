#pragma once
// The drawing of a sheet's curve and of its arrow heads on a canvas, under the
// drawing state given.

#include "core/platform/types.h"
#include "core/render/etatdessin.h"

class Canvas;
class TDessinCourbe;

void DessinerCourbe(Canvas& ACanvas, const TDessinCourbe& ACourbe, const TEtatDessin& E);
// A filled triangle with its tip at APointe, pointing away from AAutre, its
// base 2·ATaille behind the tip and its half-width ATaille (canvas pixels).
// Nothing when the two points are equal. The pen is left as it is.
void DessinerFlecheCourbe(Canvas& ACanvas, TPoint AAutre, TPoint APointe, TColor AColor, TBrushStyle ABrushStyle,
                          int ATaille, const TEtatDessin& E);
