/*
 * Pen widths scaled by zoom and line factor, and a solid pen whose colour passes through the
 * colour mode.
 */
#include "core/render/traitsapercu.h"

#include "core/platform/canvas.h"
#include "core/platform/checked.h"

int QuartMillimetre(const TEtatDessin& E)
{
    // Rounded to whole pixels: zoom 4 with factor 1 gives 1 here and 2 for the half.
    return Round(E.Zoom * E.EchelleTrait / 4);
}

int DemiMillimetre(const TEtatDessin& E)
{
    return Round(E.Zoom * E.EchelleTrait / 2);
}

void StyloPleinApercu(Canvas& cv, TColor couleur, int largeur, const TEtatDessin& E)
{
    cv.SetPenMode(pmCopy);
    cv.SetPenStyle(psSolid);
    cv.SetPenColor(CouleurSelonMode(couleur, E));
    cv.SetPenWidth(largeur);
}
