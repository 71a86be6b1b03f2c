/*
 * Turns stored values into the French names shown to users. Style enums are looked up by their Ord
 * ordinal in fixed tables through NomDansTable, which gives an empty name for any ordinal outside
 * a table or on a null entry. Colours are first matched exactly against a named table, then
 * written as decimal channels. The font and line-style descriptions are built from these helpers,
 * joining their parts with ", ". The tables and the two font helpers are file-local; the public
 * functions are the only way in.
 */
#include "core/foundation/valuenames.h"

#include "core/foundation/numbers.h"
#include "core/platform/checked.h"

#include <array>

namespace {

// The name of ordinal `valeur` in a table indexed by ordinal, empty outside it.
template <std::size_t N>
QString NomDansTable(const std::array<const char16_t*, N>& table, int valeur)
{
    // The bounds test comes before the array access. A negative ordinal, one past the end or a
    // null entry gives an empty name instead of reading outside the table.
    if (valeur < 0 || valeur >= static_cast<int>(N) || table[valeur] == nullptr)
        return QString();
    return QString::fromUtf16(table[valeur]);
}

const std::array<const char16_t*, 8> NomsStyleStylo = {
    u"Continu",
    u"Pointillé fin",
    u"Pointillé long",
    u"Pointillé extra long",
    u"Pointillé (largeur 1 pixel)",
    u"Pointillé axe",
    u"Pointillé personnalisé",
    u"Pointillé bicolore ",
};

// The nullptr entries keep these ordinals inside the table but without a name, so they come out
// empty like any out-of-range value.
const std::array<const char16_t*, 9> NomsStylePlume = {
    u"Continu",
    u"Pointillé ( tiret )",
    u"Pointillé ( point )",
    u"Pointillé ( tiret point point )",
    u"Pointillé ( tiret point point )",
    u"Aucun ( non visible )",
    nullptr,
    nullptr,
    nullptr,
};

const std::array<const char16_t*, 8> NomsStyleBrosse = {
    u"Plein",
    u"Transparent",
    u"Hachure horizontale",
    u"Hachure verticale",
    u"Hachure -45° \\\\\\\\\\\\",
    u"Hachure 45° //////",
    u"Quadrillage  ######",
    u"Quadrillage  XXXXXX",
};

const std::array<const char16_t*, 9> NomsStyleArc = {
    u"Extérieur",
    u"Camembert",
    u"Plein",
    u"Quadrillage  XXXXXX",
    u"Diagonal 45°  //////",
    u"Horizontal",
    u"Diagonal -45°  \\\\\\\\\\\\ )",
    u"Vertical",
    u"Quadrillage  ######",
};

const std::array<const char16_t*, 5> NomsGenreBroche = {
    u"Simple", u"Négation", u"Horloge", u"Horloge+négation", u"Alimentation",
};

// Pairs a colour value with its display name; TexteCouleur matches the value exactly, with no
// nearest-colour search.
struct CouleurNommee {
    TColor couleur;
    const char16_t* nom;
};

const std::array<CouleurNommee, 20> CouleursNommees = {{
    {0x000000, u"Noir"},        {0x000080, u"Marron"},      {0x0000FF, u"Rouge"},     {0x008000, u"Vert"},
    {0x008080, u"Vert olive"},  {0x00FF00, u"Vert citron"}, {0x00FFFF, u"Jaune"},     {0x800000, u"Bleu marine"},
    {0x800080, u"Violet"},      {0x808000, u"Bleu vert"},   {0x808080, u"Gris"},      {0xA4A0A0, u"Gris moyen"},
    {0xC0C0C0, u"Argent"},      {0xC0DCC0, u"Vert menthe"}, {0xF0CAA6, u"Bleu ciel"}, {0xF0FBFF, u"Crème"},
    {0xFF0000, u"Bleu"},        {0xFF00FF, u"Fuchsia"},     {0xFFFF00, u"Eau"},       {0xFFFFFF, u"Blanc"},
}};

QString HauteurEnMm(const TPolice& police)
{
    // Haut is divided by 100 before formatting, so 350 becomes 3.5, written by TexteReel with the
    // precision 2 it is given, then " mm".
    return TexteReel(2, police.Haut / 100.0) + QStringLiteral(" mm");
}

QString AngleEnDegres(const TPolice& police)
{
    return IntToStr(police.Angle) + QStringLiteral("°");
}

} // namespace

QString TexteAlignement(int alignement)
{
    switch (alignement) {
    case TA_LEFT:
        return QStringLiteral("gauche");
    case TA_RIGHT:
        return QStringLiteral("droit");
    case TA_CENTER:
        return QStringLiteral("centré");
    default:
        return QString();
    }
}

QString TexteStylePolice(TFontStyles style)
{
    QString texte;
    // Each style present adds its name and a '+'. Bold with underline gives "gras+souligné+"
    // before the trailing '+' is cut; an empty style gives an empty text.
    if (style.Contient(fsBold))
        texte += QStringLiteral("gras+");
    if (style.Contient(fsItalic))
        texte += QStringLiteral("italique+");
    if (style.Contient(fsUnderline))
        texte += QStringLiteral("souligné+");
    if (texte.endsWith(QLatin1Char('+')))
        texte.chop(1);
    if (texte.startsWith(QLatin1Char('+')))
        texte.remove(0, 1);
    return texte;
}

QString TexteStyleStylo(TStyloStyle style, bool unPixel)
{
    // Tested before the table: only the dash-dot style has a one-pixel name, and every other style
    // ignores unPixel.
    if (style == pDashDot && unPixel)
        return QStringLiteral("Pointillé axe (largeur 1 pixel)");
    return NomDansTable(NomsStyleStylo, Ord(style));
}

QString TexteStylePlume(TPenStyle style)
{
    return NomDansTable(NomsStylePlume, Ord(style));
}

QString TexteStyleBrosse(TBrushStyle style)
{
    return NomDansTable(NomsStyleBrosse, Ord(style));
}

QString TexteStyleArc(TArcStyle style)
{
    return NomDansTable(NomsStyleArc, Ord(style));
}

QString TexteGenreBroche(TGenreBroche genre)
{
    return NomDansTable(NomsGenreBroche, Ord(genre));
}

QString TexteBooleen(bool valeur, int genre)
{
    // Any genre outside 1 to 4 gives an empty text, whatever the value.
    switch (genre) {
    case 1:
        return valeur ? QStringLiteral("vrai") : QStringLiteral("faux");
    case 2:
        return valeur ? QStringLiteral("O") : QStringLiteral("N");
    case 3:
        return valeur ? QStringLiteral("oui") : QStringLiteral("non");
    case 4:
        return valeur ? QStringLiteral("Oui") : QStringLiteral("Non");
    default:
        return QString();
    }
}

QString TexteRGB(TColor couleur)
{
    // The low byte comes first: 0x0000FF gives "255,0,0" and 0x123456 gives "86,52,18".
    return IntToStr(couleur & 0xFF) + QLatin1Char(',') + IntToStr((couleur >> 8) & 0xFF) + QLatin1Char(',')
           + IntToStr((couleur >> 16) & 0xFF);
}

QString TexteCouleur(TColor couleur)
{
    // The named table is searched first, so a standard colour is never written as RGB.
    for (const CouleurNommee& c : CouleursNommees)
        if (c.couleur == couleur)
            return QString::fromUtf16(c.nom);
    // Negative values are not in the table and are not taken apart into bytes; they get a fixed
    // word instead.
    if (couleur < 0)
        return QStringLiteral("inconnue");
    return QStringLiteral("RGB(") + TexteRGB(couleur) + QLatin1Char(')');
}

QString TextePolice(const TPolice& police)
{
    // The parts are name, height, angle, colour and style, in that order. A font with no style
    // ends with ", " and nothing after it.
    return police.Nom + QStringLiteral(", ") + HauteurEnMm(police) + QStringLiteral(", ") + AngleEnDegres(police)
           + QStringLiteral(", ") + TexteCouleur(police.Color) + QStringLiteral(", ") + TexteStylePolice(police.Style);
}

QString TextePoliceSansCouleur(const TPolice& police)
{
    return police.Nom + QStringLiteral(", ") + HauteurEnMm(police) + QStringLiteral(", ") + AngleEnDegres(police)
           + QStringLiteral(", ") + TexteStylePolice(police.Style);
}

QString TextePoliceCrochets(const TPolice& police)
{
    return QStringLiteral("[ ") + TextePolice(police) + QStringLiteral(" ]");
}

QString TextePoliceTitre(const TPolice& police)
{
    return QStringLiteral("Police: ") + TextePolice(police);
}

QString DescriptionTrait(const TTraitStyle& trait)
{
    // Both colours are written as plain integers, not through TexteCouleur. StyleL is named with
    // unPixel false, so it never takes the one-pixel axis name.
    return QStringLiteral("Couleur=") + IntToStr(trait.ColorT) + QStringLiteral(", Epaisseur=") + IntToStr(trait.Width)
           + QStringLiteral(", styleL=") + TexteStyleStylo(trait.StyleL, false) + QStringLiteral(", styleR=")
           + TexteStylePlume(trait.StyleR) + QStringLiteral(", Int.=") + TexteStyleBrosse(trait.BrushInt)
           + QStringLiteral(", Int. Coul.=") + IntToStr(trait.ColorInt);
}
