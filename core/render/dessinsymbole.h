#pragma once
// A symbol on any canvas under a drawing state: its zones, lines, arcs,
// curves, visible texts, pins with their marks, names and numbers, its SVG
// picture and its visible fields, the pins and squares in the colours of the
// symbol parameters. The block pictures and the sheet thumbnails draw symbols so.

#include "core/render/etatdessin.h"
#include "core/render/parametresdessinsymbole.h"

class Canvas;
class TSymbole;

void DessinerSymbole(Canvas& ACanvas, const TSymbole& S, const TEtatDessin& E = EtatDessin,
                     const TParametresDessinSymbole& P = ParametresDessinSymbole);
