#pragma once
// What the previews of the library dialogs (symbol placement, symbol search,
// footprints) draw alike: their drawing state on the grey ground and the grid
// behind the symbol or footprint.

#include "core/foundation/records.h"
#include "core/render/etatdessin.h"

class Canvas;

inline constexpr TColor FondApercuBibliotheque = 0xC0C0C0;

// The drawing state of a preview at a zoom and an offset in pixels: lines in
// the object's own colours or all in ACouleurForcee.
TEtatDessin EtatApercuBibliotheque(double AZoom, std::uint8_t AModeTexte, bool ACouleurPropre, TColor ACouleurForcee,
                                   int ADecalageX = 0, int ADecalageY = 0);

// The grid of a W × H preview: ANx + 1 columns and ANy + 1 rows APas apart
// (in hundredths of a millimetre) from AOrigine, as points or as solid or
// dotted lines across the whole surface.
void DessinerGrilleApercu(Canvas& ACanvas, const TEtatDessin& E, TModeGrille AMode, TPoint AOrigine, int APas, int ANx,
                          int ANy, int W, int H);
