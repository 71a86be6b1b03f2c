#pragma once
// The basic value types that the rest of the program shares with the drawing
// layer: integer points, 32-bit colours, font styles, pen and brush styles.
// Their ordinals are stored in files, so the enumerations must not be reordered.

#include <cstdint>
#include <initializer_list>

struct TPoint {
    int X = 0;
    int Y = 0;

    constexpr TPoint() = default;
    constexpr TPoint(int x, int y) : X(x), Y(y) {}

    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

// A colour: low byte red, then green, then blue. Negative values are system colours.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clNone = 0x1FFFFFFF;

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles; its stored form is one byte with bit n for the style of ordinal n.
class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr explicit TFontStyles(std::uint8_t bits) : m_bits(bits & 0x0F) {}
    constexpr TFontStyles(std::initializer_list<TFontStyle> styles)
    {
        for (TFontStyle s : styles)
            m_bits |= static_cast<std::uint8_t>(1u << s);
    }

    constexpr bool Contient(TFontStyle s) const { return (m_bits >> s) & 1u; }
    constexpr void Ajouter(TFontStyle s) { m_bits |= static_cast<std::uint8_t>(1u << s); }
    constexpr void Retirer(TFontStyle s) { m_bits &= static_cast<std::uint8_t>(~(1u << s)); }
    constexpr bool Vide() const { return m_bits == 0; }
    constexpr std::uint8_t Valeur() const { return m_bits; }

    friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

private:
    std::uint8_t m_bits = 0;
};

enum TPenStyle : std::uint8_t {
    psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate
};

enum TBrushStyle : std::uint8_t {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

// Text alignment flags as the text output takes them.
constexpr int TA_LEFT = 0;
constexpr int TA_RIGHT = 2;
constexpr int TA_CENTER = 6;
