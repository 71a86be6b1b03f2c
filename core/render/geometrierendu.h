#pragma once
// The shapes of the marks that the screen and the canvas renderers draw alike,
// as pixel geometry without a canvas: label outlines and text places, the
// frame of a turned text, pin lines with their negation and clock marks, the
// strokes of the small glyphs of symbols, arrow heads. The renderers only
// choose the pen and draw these points.

#include "core/foundation/records.h"
#include "core/platform/types.h"

#include <array>
#include <optional>
#include <span>

enum TTypeLabel : std::uint8_t;
enum TMicroDessin : std::uint8_t;

// A polyline of a few points.
struct TPolyligne {
    std::array<TPoint, 8> Points{};
    int Nombre = 0;

    void Ajouter(TPoint P) { Points.at(static_cast<std::size_t>(Nombre++)) = P; }
    std::span<const TPoint> Span() const { return {Points.data(), static_cast<std::size_t>(Nombre)}; }
};

// A few polylines, each a stroke of its own.
struct TTraces {
    std::array<TPolyligne, 4> Lignes{};
    int Nombre = 0;

    TPolyligne& Nouvelle() { return Lignes.at(static_cast<std::size_t>(Nombre++)); }
    std::span<const TPolyligne> Span() const { return {Lignes.data(), static_cast<std::size_t>(Nombre)}; }
};

// The outline of a label at P: the stub from P towards the shape (none for a
// simple label), then the shape, with h half the label's height, q half of h
// and w the width of its text; nothing for an unknown shape.
TTraces ContourLabel(TTypeLabel Tipe, TPoint P, int h, int q, int w);

// Where a label's text goes: its alignment (always top) and anchor. f is half
// of the text's height, q half of f, H the text's height.
struct TPlaceTexte {
    int Alignement = 0;
    TPoint Position;
};
std::optional<TPlaceTexte> PlaceTexteLabel(TTypeLabel Tipe, TPoint P, int f, int q, int H);

// The four corners of the frame of a text w × t pixels anchored at Ancre, by
// its angle in degrees and its alignment (TA_LEFT, TA_RIGHT, TA_CENTER): exact
// at 0 and 90 degrees, rounded to whole pixels at any other angle.
std::array<TPoint, 4> CalculerCadreTexte(int Angle, int Alignement, int w, int t, TPoint Ancre);

// A pin at its connection point C pointing to Sens: the line of length L
// towards the body, the negation mark of size d (a slanted stroke for an output,
// a small triangle otherwise), the clock chevron of size c at the inner end.
// Nothing for a direction outside the four.
TTraces TraitsBroche(TSens Sens, TPoint C, int L, bool Negation, bool Sortie, int d, bool Horloge, int c);

// The strokes of a symbol's glyph with its top-left corner at P and unit u
// (a tenth of the glyph's size, in pixels, not always whole: each multiple of
// it is rounded on its own, so that a glyph keeps its size on paper and in
// small pictures). The analog glyph adds the upper half of the
// ellipse in (P, P + 10u) and the infinity glyph two ellipses, which
// EllipsesMiniDessin gives; the text glyph has no strokes.
TTraces TraitsMiniDessin(TMicroDessin Dessin, TPoint P, double u);
// Boxes (left, top, right, bottom) of the ellipses of the infinity glyph.
std::array<std::array<int, 4>, 2> EllipsesMiniDessin(TPoint P, double u);

// An arrow head with its tip at Pointe, pointing away from Base, 2s long and
// 2s wide; none when the two points are equal.
std::optional<std::array<TPoint, 3>> PointeFleche(TPoint Base, TPoint Pointe, int s);

// The largest page rectangle (w, h) with the proportions of the page (Page.X ×
// Page.Y, both above 0) that fits a picture of Largeur × Hauteur, anchored at its
// top-left corner.
TPoint RectanglePageAjuste(TPoint Page, int Largeur, int Hauteur);
