#pragma once
// Dashed, axis and custom-pattern lines drawn stroke by stroke in pixel
// coordinates, so that every surface (screen, printer, PDF) shows the same
// pattern whatever its own pen patterns look like.

#include "core/foundation/records.h"
#include "core/platform/types.h"

class PenSurface;

// The custom pattern, in pixels; the caller sets it just before drawing.
extern int PointilleEspace;      // gap, 200 at start
extern int PointilleTrait;       // dash, 200 at start
extern TColor PointilleCouleur1; // dashes, black at start
extern TColor PointilleCouleur2; // gaps of the two-colour line, red at start

// Dashes and gaps of `facteur` pen widths; the renderers use 4, 8 and 12.
void TracerTraitPointille(PenSurface& canvas, TPoint a, TPoint b, int facteur);
// Dash-dot periods of `facteur` pen widths cut by MotifAxe; the renderers use 30.
void TracerTraitAxe(PenSurface& canvas, TPoint a, TPoint b, int facteur);

// Gap and dash are at least 5.
void DefinirPointille(int espace, int trait);
void DefinirCouleursPointille(TColor couleur1, TColor couleur2, TNiveauGris niveau);
// The grey of the same brightness; system colours give black.
TColor CouleurEnGris(TColor couleur);
void TracerPointille(PenSurface& canvas, TPoint a, TPoint b);
// Dashes in colour 1, gaps in colour 2.
void TracerPointilleBicolore(PenSurface& canvas, TPoint a, TPoint b);
