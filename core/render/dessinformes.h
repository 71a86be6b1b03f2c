#pragma once
// The canvas routines of the drawings (shapes with and without text), under the
// drawing state given.

#include "core/model/dessin.h"
#include "core/render/etatdessin.h"

#include <span>

class Canvas;

void DessinerDessinSansTexte(Canvas& ACanvas, const TDessinDsT& ADessin, const TEtatDessin& E = EtatDessin);
void DessinerDessinAvecTexte(Canvas& ACanvas, const TDessinDaT& ADessin, TPartieDessin APartie,
                             const TEtatDessin& E = EtatDessin);
// Shape 1 rectangle, 2 rounded rectangle (an ellipse when the radius is not
// valid), 3 ellipse, between the canvas points P1 and P2; hatches are 0.1 mm
// wide and 2 mm apart at the state's zoom.
void RemplirInterieurDessin(Canvas& ACanvas, int AForme, TPoint P1, bool ARayonValide, int ARayon, TColor ACouleur,
                            TBrushStyle ABrosse, TPoint P2, const TEtatDessin& E = EtatDessin);
// Hatches a shape with lines AEspacement canvas units apart (at least 1),
// clipped by the shape: 1 rectangle P1-P2, 2 rounded rectangle, 3 ellipse,
// 4 the polygon of APoints. The clipping is removed on every exit.
void HachurerForme(Canvas& ACanvas, int AForme, TPoint P1, TPoint P2, std::span<const TPoint> APoints, int ARayon,
                   int AEspacement, TBrushStyle ABrosse);
// An opaque colour of the vector layer; a system colour gives black.
unsigned int CouleurVersARGB(TColor AColor);
