/*
 * Checks the functions that turn stored numeric and enum values into the French texts shown to the
 * user: alignments, font, line, pen, brush and arc styles, pin kinds, booleans, colours, fonts and
 * a line's description. Most cases run through arrays indexed by the enum's ordinal, so each
 * expected array has to follow the enum's order. A value past the last named one gives an empty
 * string. Each failing expectation streams the index or value, so the broken entry can be found at
 * once.
 */
#include "core/foundation/valuenames.h"

#include <gtest/gtest.h>

TEST(ValueNames, Alignments)
{
    // Only the codes 0, 2 and 6 have names; code 1 falls through to an empty string.
    EXPECT_EQ(TexteAlignement(0), QStringLiteral("gauche"));
    EXPECT_EQ(TexteAlignement(2), QStringLiteral("droit"));
    EXPECT_EQ(TexteAlignement(6), QStringLiteral("centré"));
    EXPECT_EQ(TexteAlignement(1), QString());
}

TEST(ValueNames, FontStyles)
{
    struct Cas {
        TFontStyles style;
        const char* attendu;
    };
    // StrikeOut has no text of its own: alone it gives an empty string, and in the full set it is
    // dropped. The named parts are joined by '+' in the fixed order bold, italic, underline.
    const Cas cas[] = {
        {{}, ""},
        {{fsBold}, "gras"},
        {{fsItalic}, "italique"},
        {{fsUnderline}, "souligné"},
        {{fsBold, fsItalic}, "gras+italique"},
        {{fsItalic, fsUnderline}, "italique+souligné"},
        {{fsBold, fsItalic, fsUnderline, fsStrikeOut}, "gras+italique+souligné"},
        {{fsStrikeOut}, ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TexteStylePolice(c.style), QString::fromUtf8(c.attendu)) << int(c.style.Valeur());
}

TEST(ValueNames, LineStyles)
{
    // Indexed by TStyloStyle ordinal 0 to 7. The last entry keeps its trailing space because the
    // function returns it that way and the comparison is exact.
    const char* stylo[] = {"Continu", "Pointillé fin", "Pointillé long", "Pointillé extra long",
                           "Pointillé (largeur 1 pixel)", "Pointillé axe", "Pointillé personnalisé",
                           "Pointillé bicolore "};
    for (int i = 0; i < 8; ++i) {
        const auto s = static_cast<TStyloStyle>(i);
        EXPECT_EQ(TexteStyleStylo(s, false), QString::fromUtf8(stylo[i])) << i;
        // The second argument changes the text of pDashDot only, so every other style must give
        // the same text either way.
        if (s != pDashDot) {
            EXPECT_EQ(TexteStyleStylo(s, true), QString::fromUtf8(stylo[i])) << i;
        }
    }
    EXPECT_EQ(TexteStyleStylo(pDashDot, true), QStringLiteral("Pointillé axe (largeur 1 pixel)"));
    // Ordinal 8 is past the last style and names nothing.
    EXPECT_EQ(TexteStyleStylo(static_cast<TStyloStyle>(8), false), QString());

    // Pen ordinals 3 and 4 share one text, and ordinals 6 to 8 give an empty string.
    const char* plume[] = {"Continu", "Pointillé ( tiret )", "Pointillé ( point )", "Pointillé ( tiret point point )",
                           "Pointillé ( tiret point point )", "Aucun ( non visible )", "", "", ""};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(TexteStylePlume(static_cast<TPenStyle>(i)), QString::fromUtf8(plume[i])) << i;

    // Each doubled backslash in the source is one backslash in the expected text. The double
    // spaces after "Quadrillage" are part of the text and must match.
    const char* brosse[] = {"Plein", "Transparent", "Hachure horizontale", "Hachure verticale",
                            "Hachure -45° \\\\\\\\\\\\", "Hachure 45° //////", "Quadrillage  ######",
                            "Quadrillage  XXXXXX"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(TexteStyleBrosse(static_cast<TBrushStyle>(i)), QString::fromUtf8(brosse[i])) << i;
    EXPECT_EQ(TexteStyleBrosse(static_cast<TBrushStyle>(8)), QString());

    // Arc styles follow their own order, not the brush order: here the XXXXXX grid is ordinal 3
    // and the ###### grid is ordinal 8. The text for ordinal 6 ends in " )".
    const char* arc[] = {"Extérieur", "Camembert", "Plein", "Quadrillage  XXXXXX", "Diagonal 45°  //////",
                         "Horizontal", "Diagonal -45°  \\\\\\\\\\\\ )", "Vertical", "Quadrillage  ######"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(TexteStyleArc(static_cast<TArcStyle>(i)), QString::fromUtf8(arc[i])) << i;
    EXPECT_EQ(TexteStyleArc(static_cast<TArcStyle>(9)), QString());
}

TEST(ValueNames, PinKindsAndBooleans)
{
    // Five pin kinds, ordinals 0 to 4; ordinal 5 is unnamed.
    const char* genres[] = {"Simple", "Négation", "Horloge", "Horloge+négation", "Alimentation"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TexteGenreBroche(static_cast<TGenreBroche>(i)), QString::fromUtf8(genres[i])) << i;
    EXPECT_EQ(TexteGenreBroche(static_cast<TGenreBroche>(5)), QString());

    struct Cas {
        int genre;
        const char* vrai;
        const char* faux;
    };
    // Each genre picks one pair of words. Genres 0 and 5 have no pair, so both true and false give
    // empty strings.
    const Cas cas[] = {{1, "vrai", "faux"}, {2, "O", "N"}, {3, "oui", "non"}, {4, "Oui", "Non"}, {0, "", ""},
                       {5, "", ""}};
    for (const Cas& c : cas) {
        EXPECT_EQ(TexteBooleen(true, c.genre), QString::fromLatin1(c.vrai)) << c.genre;
        EXPECT_EQ(TexteBooleen(false, c.genre), QString::fromLatin1(c.faux)) << c.genre;
    }
}

TEST(ValueNames, Colours)
{
    struct Cas {
        TColor couleur;
        const char* nom;
    };
    // A value in the named table gives its name. The two unnamed values shown are written as
    // RGB(r,g,b) with red taken from the low byte: 0x0102FE gives red 254, green 2, blue 1, and
    // 0x000001 gives RGB(1,0,0). The negative value gives "inconnue".
    const Cas cas[] = {
        {0x000000, "Noir"},       {0x000080, "Marron"},      {0x0000FF, "Rouge"},       {0x008000, "Vert"},
        {0x008080, "Vert olive"}, {0x00FF00, "Vert citron"}, {0x00FFFF, "Jaune"},       {0x800000, "Bleu marine"},
        {0x800080, "Violet"},     {0x808000, "Bleu vert"},   {0x808080, "Gris"},        {0xA4A0A0, "Gris moyen"},
        {0xC0C0C0, "Argent"},     {0xC0DCC0, "Vert menthe"}, {0xF0CAA6, "Bleu ciel"},   {0xF0FBFF, "Crème"},
        {0xFF0000, "Bleu"},       {0xFF00FF, "Fuchsia"},     {0xFFFF00, "Eau"},         {0xFFFFFF, "Blanc"},
        {-16777201, "inconnue"},  {0x0102FE, "RGB(254,2,1)"}, {0x000001, "RGB(1,0,0)"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TexteCouleur(c.couleur), QString::fromUtf8(c.nom)) << c.couleur;
    // TexteRGB gives the same three numbers without the RGB( ) wrapper.
    EXPECT_EQ(TexteRGB(0x0102FE), QStringLiteral("254,2,1"));
}

TEST(ValueNames, FontsAsText)
{
    // The size is stored in hundredths of a millimetre: 300 prints as "3 mm", and 254 below prints
    // as "2.54 mm". The next two fields print as the angle in degrees and as the colour through
    // TexteCouleur, where 0 is Noir.
    const TPolice arial{QStringLiteral("Arial"), 300, 0, 0, TFontStyles{fsBold}};
    EXPECT_EQ(TextePolice(arial), QStringLiteral("Arial, 3 mm, 0°, Noir, gras"));
    // The variants differ only in dropping the colour, wrapping the text in brackets or adding the
    // "Police: " prefix.
    EXPECT_EQ(TextePoliceSansCouleur(arial), QStringLiteral("Arial, 3 mm, 0°, gras"));
    EXPECT_EQ(TextePoliceCrochets(arial), QStringLiteral("[ Arial, 3 mm, 0°, Noir, gras ]"));
    EXPECT_EQ(TextePoliceTitre(arial), QStringLiteral("Police: Arial, 3 mm, 0°, Noir, gras"));

    const TPolice autre{QStringLiteral("Courier New"), 254, 90, 0x0102FE, TFontStyles{}};
    // With no style, the text still ends in the separator ", ".
    EXPECT_EQ(TextePolice(autre), QStringLiteral("Courier New, 2.54 mm, 90°, RGB(254,2,1), "));
}

TEST(ValueNames, LineDescription)
{
    // Colours and width print as raw numbers. StyleL goes through TexteStyleStylo in its plain
    // form, since pDashDot reads "Pointillé axe" without the width suffix. StyleR goes through
    // TexteStylePlume and BrushInt through TexteStyleBrosse.
    TTraitStyle trait;
    trait.ColorT = 255;
    trait.Width = 25;
    trait.StyleL = pDashDot;
    trait.StyleR = psDot;
    trait.BrushInt = bsClear;
    trait.ColorInt = -16777201;
    EXPECT_EQ(DescriptionTrait(trait),
              QStringLiteral("Couleur=255, Epaisseur=25, styleL=Pointillé axe, styleR=Pointillé ( point ), "
                             "Int.=Transparent, Int. Coul.=-16777201"));
}
