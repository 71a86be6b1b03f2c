#pragma once
// Pen helpers shared by the canvas renderers of connections and symbols.

#include "core/platform/types.h"
#include "core/render/etatdessin.h"

class Canvas;

// A quarter and a half millimetre at the state's zoom and line factor.
int QuartMillimetre(const TEtatDessin& E);
int DemiMillimetre(const TEtatDessin& E);
// A solid pen in copy mode of the colour through the colour mode.
void StyloPleinApercu(Canvas& cv, TColor couleur, int largeur, const TEtatDessin& E);
