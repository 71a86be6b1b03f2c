#pragma once
// Font faces as documents name them, resolved to the faces of this system.
// Documents were written where "Arial", "Times New Roman" and "Courier New"
// exist; here their metric twins draw them, so texts keep their widths. The
// program's own symbol font "Arial orva-tek" is not installed anywhere: it draws
// with the regular face of Arial and shows its three special code points as the
// Greek capitals they stand for.

#include "core/platform/types.h"

#include <QString>
#include <QStringList>

class QFont;

inline constexpr char16_t NomPoliceSymboles[] = u"Arial orva-tek";

// The family that draws the font `name` (case-insensitive); unknown names are kept.
QString ResolvedFontFamily(const QString& name);
// True for the symbol font, whatever the case of its name.
bool IsSymbolFont(const QString& name);
// The most characters of one text that are drawn or measured: a field of a
// document may hold megabytes, which no sheet can show and which would take
// the text engine minutes to lay out. The text itself stays whole.
inline constexpr qsizetype MaxDisplayedChars = 2000;
// The text as the font `fontName` shows it: in the symbol font U+00A3, U+00A7
// and U+2021 become Ω, Σ and Φ; other fonts keep the text as it is. Only its
// first MaxDisplayedChars characters are shown.
QString DisplayedText(const QString& fontName, const QString& text);
// The whole text with the symbol font's three code points turned into the
// signs they draw (Ω, Σ, Φ), and back: what an entry shows of a text stored
// for that font, and what it stores of a text shown so.
QString SymbolFontSigns(const QString& text);
QString SymbolFontCodes(const QString& text);

// Every family a document may name and that draws here, aliases included,
// sorted without regard to case.
QStringList InstalledFontFamilies();
bool FontFamilyInstalled(const QString& name);

// A font whose height follows the sign rule of the documents' drawing surface:
// a positive height is the cell height (ascent + descent) in device pixels, a
// negative one the character (em) height, 0 a small default.
QFont MakeFont(const QString& name, int height, TFontStyles style);
// The em size in pixels that a height of the sign rule gives for that face.
int EmPixelsForHeight(const QString& name, int height, TFontStyles style);
// A font for a widget's text, in points.
QFont MakeWidgetFont(const QString& name, double points, TFontStyles style);
