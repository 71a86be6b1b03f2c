#pragma once
// What the previews of the library dialogs (symbol placement, symbol search,
// footprints) draw alike: their drawing state on the grey ground and the grid
// behind the symbol or footprint. The dialogs' models include it for the
// preview's numbers alone, so the drawing state is only declared here.

#include "core/foundation/records.h"

#include <cstdint>

class Canvas;
struct TEtatDessin;

inline constexpr TColor FondApercuBibliotheque = 0xC0C0C0;

// The preview's drawing numbers for a surface of W × H pixels.
struct TApercuBibliotheque {
    double Zoom = 1;
    // Grid step in pixels; no grid when it is 2 or less.
    int PasGrille = 0;
    TPoint OrigineGrille;
    int nx = 0;
    int ny = 0;
};

// The drawing state of a preview at a zoom and an offset in pixels: lines in
// the object's own colours or all in ACouleurForcee.
TEtatDessin EtatApercuBibliotheque(double AZoom, std::uint8_t AModeTexte, bool ACouleurPropre, TColor ACouleurForcee,
                                   int ADecalageX = 0, int ADecalageY = 0);

// The grid of a W × H preview: ANx + 1 columns and ANy + 1 rows APas apart
// (in hundredths of a millimetre) from AOrigine, as points or as solid or
// dotted lines across the whole surface.
void DessinerGrilleApercu(Canvas& ACanvas, const TEtatDessin& E, TModeGrille AMode, TPoint AOrigine, int APas, int ANx,
                          int ANy, int W, int H);
