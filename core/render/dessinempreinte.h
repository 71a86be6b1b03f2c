#pragma once
// The footprint canvas renderer: a footprint's outline (zones, strokes, arcs),
// pads, fields and texts on any canvas under a drawing state and the footprint
// display settings. Every pad layer and hole is drawn as a filled hexagon,
// whatever its shape: the preview shows where the pads lie and their numbers,
// not their exact copper.

#include "core/model/libraries/composant.h"
#include "core/render/etatdessin.h"

#include <array>

class Canvas;

// The footprint display settings; only these are used by this program.
struct TOptionVueEmpreinte {
    // The pad faces drawn.
    TSetFace Faces = 0;
    // The placements whose outline and fields the outline-only mode draws.
    TSetFace FacesContour = 0;
    TColor CouleurComposant = 0;
    TColor CouleurPastilleCuCo = 0;
    TColor CouleurComposantCu = 0;
    TColor CouleurNumero = 0;
    TColor CouleurPastilleCu = 0;
    TColor CouleurPastilleCo = 0;
    bool AfficherChamps = false;
    // Fields 1 to 4 at indexes 0 to 3.
    std::array<bool, 4> Champs{};
    bool AfficherTrous = false;
    bool AfficherTrousCMS = false;
    bool AfficherNumeros = false;
    TColor CouleurTrou = 0;
};

// Zeroed at start; the footprint chooser sets it before every preview.
extern TOptionVueEmpreinte OptionVueEmpreinte;

// The six corners of the hexagon of circumradius R about (x, y), in canvas pixels.
std::array<TPoint, 6> CoinsHexagone(int x, int y, int R);
// Fills that hexagon with the canvas's pen and brush.
void DessinerHexagone(Canvas& ACanvas, int x, int y, int R);

// With Tout, the outline, the pads, the fields and, when the footprint shows
// them, the texts; otherwise Partie 0 or 1 the pads, 2 the outline and fields
// of a footprint placed on a face of FacesContour, anything else nothing.
// AvecOrigine adds the origin mark.
void DessinerEmpreinte(Canvas& ACanvas, const TComposant& C, bool Tout, bool AvecOrigine, int Partie,
                       const TEtatDessin& E, const TOptionVueEmpreinte& O = OptionVueEmpreinte);
void DessinerContoursEmpreinte(Canvas& ACanvas, const TComposant& C, const TEtatDessin& E);
void DessinerTextesEmpreinte(Canvas& ACanvas, const TComposant& C, const TEtatDessin& E);
void DessinerChampsEmpreinte(Canvas& ACanvas, const TComposant& C, const TEtatDessin& E,
                             const TOptionVueEmpreinte& O = OptionVueEmpreinte);
void DessinerChampEmpreinte(Canvas& ACanvas, const TChamp& AChamp, const TEtatDessin& E);
void DessinerPastillesEmpreinte(Canvas& ACanvas, const TComposant& C, const TEtatDessin& E,
                                const TOptionVueEmpreinte& O = OptionVueEmpreinte);
void DessinerPastille(Canvas& ACanvas, const TPastille& P, const TEtatDessin& E,
                      const TOptionVueEmpreinte& O = OptionVueEmpreinte);
// One layer (or the hole) of a pad at the canvas point, in the colour.
void DessinerPastilleHexa(Canvas& ACanvas, TPoint P, const TDimPastille& D, TColor Couleur, const TEtatDessin& E);
// A cross of 2 × 1.27 mm with a circle and its centre pixel.
void DessinerOrigineEmpreinte(Canvas& ACanvas, TPoint Point, TColor Couleur, const TEtatDessin& E);
