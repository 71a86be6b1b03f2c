#pragma once
// The canvas routines of the drawings (shapes with and without text), under the
// drawing state given.

#include "core/model/objects/dessin.h"
#include "core/render/etatdessin.h"

#include <QList>

#include <span>

class Canvas;

void DessinerDessinSansTexte(Canvas& ACanvas, const TDessinDsT& ADessin, const TEtatDessin& E);
void DessinerDessinAvecTexte(Canvas& ACanvas, const TDessinDaT& ADessin, TPartieDessin APartie, const TEtatDessin& E);
// Shape 1 rectangle, 2 rounded rectangle (an ellipse when the radius is not
// valid), 3 ellipse, between the canvas points P1 and P2; hatches are 0.1 mm
// wide and 2 mm apart at the state's zoom.
void RemplirInterieurDessin(Canvas& ACanvas, int AForme, TPoint P1, bool ARayonValide, int ARayon, TColor ACouleur,
                            TBrushStyle ABrosse, TPoint P2, const TEtatDessin& E);
// Hatches a shape with lines AEspacement canvas units apart (at least 1),
// clipped by the shape: 1 rectangle P1-P2, 2 rounded rectangle, 3 ellipse,
// 4 the polygon of APoints. The clipping is removed on every exit.
void HachurerForme(Canvas& ACanvas, int AForme, TPoint P1, TPoint P2, std::span<const TPoint> APoints, int ARayon,
                   int AEspacement, TBrushStyle ABrosse);
// The dash pattern of the vector layer for a pen style, in pen widths: dotted
// {3, 3, 3, 3}, dash-dot {10, 3, 5, 3}, none (solid) for the others.
QList<double> MotifTraitPlus(TPenStyle style);
// An opaque colour of the vector layer; a system colour gives black.
unsigned int CouleurVersARGB(TColor AColor);
