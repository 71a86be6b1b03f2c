#pragma once
// The canvas routines of the drawings (shapes with and without text), under the
// drawing state of the canvas layer.

#include "core/model/dessin.h"
#include "core/render/etatdessin.h"

#include <span>

class Canvas;

void DessinerDessinSansTexte(Canvas& ACanvas, const TDessinDsT& ADessin);
void DessinerDessinAvecTexte(Canvas& ACanvas, const TDessinDaT& ADessin, TPartieDessin APartie);
// Shape 1 rectangle, 2 rounded rectangle (an ellipse when the radius is not
// valid), 3 ellipse, between the canvas points P1 and P2.
void RemplirInterieurDessin(Canvas& ACanvas, int AForme, TPoint P1, bool ARayonValide, int ARayon, TColor ACouleur,
                            TBrushStyle ABrosse, TPoint P2);
// Hatches a shape with lines AEspacement canvas units apart (at least 1),
// clipped by the shape: 1 rectangle P1-P2, 2 rounded rectangle, 3 ellipse,
// 4 the polygon of APoints. The clipping is removed on every exit.
void HachurerForme(Canvas& ACanvas, int AForme, TPoint P1, TPoint P2, std::span<const TPoint> APoints, int ARayon,
                   int AEspacement, TBrushStyle ABrosse);
// An opaque colour of the vector layer; a system colour gives black.
unsigned int CouleurVersARGB(TColor AColor);
