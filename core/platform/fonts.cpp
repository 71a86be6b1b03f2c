/*
 * Resolves the font names documents use to families installed here, through an alias table that
 * falls back to Arial when a twin face is missing. Sizes follow a sign rule: a positive height is
 * divided by a cell-to-em ratio measured once per face and style and then cached, a negative one
 * is used as the em size, and zero gives a default. Text handed to drawing is cut to
 * MaxDisplayedChars, and for the symbol font its three code points are swapped for Greek signs.
 * The family list adds aliases only when their twins exist, then sorts and dedupes it without
 * regard to case.
 */
#include "core/platform/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Alias {
    const char16_t* nom;
    const char16_t* famille;
};

// Names that documents use, with the face that has the same widths here.
constexpr Alias Correspondances[] = {
    {NomPoliceSymboles, u"Liberation Sans"},
    {u"Arial", u"Liberation Sans"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Courier New", u"Liberation Mono"},
};

// The em size a face takes when nothing is asked, in pixels.
constexpr int EmDefaut = 12;

// The answer is cached per lowercased name for the life of the process, so a family installed
// after its first lookup keeps its old answer.
bool FamilleDisponible(const QString& famille)
{
    static QHash<QString, bool> cache;
    const QString cle = famille.toLower();
    auto it = cache.constFind(cle);
    if (it != cache.constEnd())
        return *it;
    const QStringList familles = QFontDatabase::families();
    const bool trouve = std::any_of(familles.begin(), familles.end(), [&](const QString& f) {
        return f.compare(famille, Qt::CaseInsensitive) == 0;
    });
    cache.insert(cle, trouve);
    return trouve;
}

void AppliquerStyle(QFont& font, TFontStyles style)
{
    font.setBold(style.Contient(fsBold));
    font.setItalic(style.Contient(fsItalic));
    font.setUnderline(style.Contient(fsUnderline));
    font.setStrikeOut(style.Contient(fsStrikeOut));
}

// Cell height over em size of a face: what turns a positive height into an em size.
double RapportCellule(const QString& famille, TFontStyles style)
{
    static QHash<QString, double> cache;
    // Only the low two bits of the style value enter the key, so styles that differ only above
    // them share one measured ratio.
    const QString cle = famille.toLower() + QLatin1Char('|') + QString::number(style.Valeur() & 3);
    auto it = cache.constFind(cle);
    if (it != cache.constEnd())
        return *it;
    QFont font(famille);
    // Measuring at 1000 px keeps the metrics precise: an ascent of 905 and a descent of 212 give a
    // ratio of 1.117.
    font.setPixelSize(1000);
    font.setBold(style.Contient(fsBold));
    font.setItalic(style.Contient(fsItalic));
    const QFontMetricsF fm(font);
    double rapport = (fm.ascent() + fm.descent()) / 1000.0;
    // A ratio that is NaN, infinite or at most 0.1 becomes 1.0, so a positive height is then taken
    // as the em size unchanged.
    if (!(rapport > 0.1) || !std::isfinite(rapport))
        rapport = 1.0;
    cache.insert(cle, rapport);
    return rapport;
}

} // namespace

QString ResolvedFontFamily(const QString& name)
{
    const QString nom = name.trimmed();
    for (const auto& a : Correspondances) {
        if (nom.compare(QString::fromUtf16(a.nom), Qt::CaseInsensitive) == 0) {
            const QString famille = QString::fromUtf16(a.famille);
            // Without the twin, fontconfig's own choice for the name is the best there is.
            return FamilleDisponible(famille) ? famille : QStringLiteral("Arial");
        }
    }
    return nom;
}

bool IsSymbolFont(const QString& name)
{
    return name.trimmed().compare(QString::fromUtf16(NomPoliceSymboles), Qt::CaseInsensitive) == 0;
}

QString DisplayedText(const QString& fontName, const QString& text)
{
    qsizetype n = text.size();
    if (n > MaxDisplayedChars) {
        // With a surrogate pair at positions 1999 and 2000, n drops to 1999 and the pair is left
        // out whole.
        n = MaxDisplayedChars;
        // A character outside the basic plane is never cut in two.
        if (text.at(n - 1).isHighSurrogate())
            --n;
    }
    if (!IsSymbolFont(fontName))
        return n == text.size() ? text : text.left(n);
    // The text is cut before its signs are swapped; each swap replaces one unit with one unit, so
    // the length stays n.
    return SymbolFontSigns(text.left(n));
}

namespace {

// The symbol font's code points and the signs they draw, in one table.
struct SigneSymbole {
    char16_t code;
    char16_t signe;
};
constexpr SigneSymbole SignesSymboles[] = {{0x00A3, 0x03A9}, {0x00A7, 0x03A3}, {0x2021, 0x03A6}}; // Ω Σ Φ

QString RemplacerSignes(QString texte, bool versSignes)
{
    // Each character is checked against the three entries in the direction asked, and the first
    // match is the only swap made.
    for (QChar& c : texte)
        for (const SigneSymbole& s : SignesSymboles)
            if (c.unicode() == (versSignes ? s.code : s.signe)) {
                c = QChar(versSignes ? s.signe : s.code);
                break;
            }
    return texte;
}

} // namespace

QString SymbolFontSigns(const QString& text)
{
    return RemplacerSignes(text, true);
}

QString SymbolFontCodes(const QString& text)
{
    return RemplacerSignes(text, false);
}

QStringList InstalledFontFamilies()
{
    // An alias joins the list only when its twin family is installed, so a name that would fall
    // back is not offered.
    QStringList familles = QFontDatabase::families();
    for (const auto& a : Correspondances) {
        if (FamilleDisponible(QString::fromUtf16(a.famille)))
            familles.append(QString::fromUtf16(a.nom));
    }
    std::sort(familles.begin(), familles.end(), [](const QString& x, const QString& y) {
        return x.compare(y, Qt::CaseInsensitive) < 0;
    });
    // After the case-insensitive sort, equal names sit together, and only the first of each run
    // stays.
    familles.erase(std::unique(familles.begin(), familles.end(),
                               [](const QString& x, const QString& y) {
                                   return x.compare(y, Qt::CaseInsensitive) == 0;
                               }),
                   familles.end());
    return familles;
}

bool FontFamilyInstalled(const QString& name)
{
    const QString nom = name.trimmed();
    if (nom.isEmpty())
        return false;
    // The whole list, aliases included, is rebuilt on each call.
    const QStringList familles = InstalledFontFamilies();
    return std::any_of(familles.begin(), familles.end(), [&](const QString& f) {
        return f.compare(nom, Qt::CaseInsensitive) == 0;
    });
}

int EmPixelsForHeight(const QString& name, int height, TFontStyles style)
{
    if (height == 0)
        return EmDefaut;
    // Negating INT_MIN would overflow, so it maps to INT_MAX. For a positive height of 20 and a
    // ratio of 1.15, the em is 17.39, which rounds to 17.
    if (height < 0)
        return height == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -height;
    const double em = height / RapportCellule(ResolvedFontFamily(name), style);
    // The em is capped at 1e9 before rounding so the int cast cannot overflow, and it is at least
    // 1.
    return std::max(1, static_cast<int>(std::lround(std::min(em, 1.0e9))));
}

QFont MakeFont(const QString& name, int height, TFontStyles style)
{
    QFont font(ResolvedFontFamily(name));
    // Sizes far beyond any device only cost time in the font engine.
    font.setPixelSize(std::clamp(EmPixelsForHeight(name, height, style), 1, 100000));
    AppliquerStyle(font, style);
    return font;
}

QFont MakeWidgetFont(const QString& name, double points, TFontStyles style)
{
    QFont font(ResolvedFontFamily(name));
    // Zero or negative points give 8.
    font.setPointSizeF(points > 0 ? points : 8);
    AppliquerStyle(font, style);
    return font;
}
