#pragma once
// The plain drawing of a text and of a text zone on any canvas (sheet and
// block previews, the text dialogs), under the drawing state given.

#include "core/render/etatdessin.h"

class Canvas;
class TTexte;
class TZoneTexte;

// Text[0] at the anchor's canvas point, turned by the font angle.
void DessinerTexte(Canvas& ACanvas, const TTexte& ATexte, const TEtatDessin& E);
// Every line one scaled font height below the previous one, always horizontal.
void DessinerZoneTexte(Canvas& ACanvas, const TZoneTexte& AZone, const TEtatDessin& E);
