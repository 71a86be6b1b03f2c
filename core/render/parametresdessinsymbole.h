#pragma once
// What the symbol canvas renderer draws with besides the drawing state: its own
// colours of pins and mini drawings, the squares on pin ends and its scale.
// The block renderers take it as a parameter, beside the drawing state.

#include "core/platform/types.h"

struct TParametresDessinSymbole {
    TColor CouleurMiniDessin = 0x008080; // the options' default "Symbole: Mini dessin"
    TColor CouleurBroche = 0x0000FF;     // the options' default "Symbole: Broche"
    bool CarreBroche = true;
    double Echelle = 1.0;

    bool operator==(const TParametresDessinSymbole&) const = default;
};
