#pragma once
// The drawing state and the symbol renderer's parameters as the options set
// them: the options live below the renderers, so the renderers read them.

#include "core/render/etatdessin.h"
#include "core/render/parametresdessinsymbole.h"

// Fills every field of the state for a dialog's preview at the zoom: own
// colours, the options' background and outline colours, the screen junctions,
// every method 1, the origin at the canvas corner.
void InitParametresDessinApercu(double zoom, TEtatDessin& E);
// The symbol renderer's colours from the options (mini drawings colour 3, pins
// colour 2), squares on pin ends, scale 1.
void InitCouleursDessinSymbole(TParametresDessinSymbole& P);
