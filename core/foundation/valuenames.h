#pragma once
// The French names of values as the user sees them: alignments, font and line
// styles, pin kinds, booleans and colours, and fonts and line styles written as
// one line of text. A value outside its table has an empty name.

#include "core/foundation/records.h"
#include "core/platform/types.h"

#include <QString>

// 0 "gauche", 2 "droit", 6 "centré".
QString TexteAlignement(int alignement);
// "gras", "italique", "souligné" joined by "+"; strike-out has no name.
QString TexteStylePolice(TFontStyles style);
// `unPixel` names the axis pattern drawn one pixel wide.
QString TexteStyleStylo(TStyloStyle style, bool unPixel);
QString TexteStylePlume(TPenStyle style);
QString TexteStyleBrosse(TBrushStyle style);
QString TexteStyleArc(TArcStyle style);
QString TexteGenreBroche(TGenreBroche genre);
// Kind 1 "vrai"/"faux", 2 "O"/"N", 3 "oui"/"non", 4 "Oui"/"Non".
QString TexteBooleen(bool valeur, int genre);

// "r,g,b" in decimal.
QString TexteRGB(TColor couleur);
// The name of a standard colour, "inconnue" for a system colour, else "RGB(r,g,b)".
QString TexteCouleur(TColor couleur);

// "Arial, 3 mm, 0°, Noir, gras".
QString TextePolice(const TPolice& police);
QString TextePoliceSansCouleur(const TPolice& police);
QString TextePoliceCrochets(const TPolice& police);
QString TextePoliceTitre(const TPolice& police);
QString DescriptionTrait(const TTraitStyle& trait);
