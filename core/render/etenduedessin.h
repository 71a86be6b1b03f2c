#pragma once
// The extent of what the active sheet shows, for the whole-drawing view: the
// document's own extent widened by what is drawn beyond the boxes it keeps,
// so that a symbol's name, its glyphs and a label's text near the edge of the
// drawing stay in view.

struct TTaille;
class TSchema;

// The active sheet's extent (TSchema::CalculerTaille, texts and drawings left
// out with IgnorerD), merged with every symbol's glyphs, visible fields,
// location and contact table, and every label's frame and text, in model
// units. False as the
// document's extent is false: no active sheet, nothing on it, or a bound
// outside -1073741823 .. 1073741823.
bool CalculerEtendueDessinee(const TSchema& Schema, TTaille& T, bool IgnorerD);
