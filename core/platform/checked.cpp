/*
 * Converts text to integers, rounds or truncates doubles to integers, and does int arithmetic and
 * index checks, throwing on bad or out-of-range input. The text parsers share Analyser, which
 * takes leading spaces and one sign; StrToInt tries a digits-only shortcut first, and TryStrToInt
 * and StrToIntDef report failure instead of throwing. Round goes through Round64 and then
 * VersEntier, so both range checks apply.
 */
#include "core/platform/checked.h"

#include <cmath>
#include <limits>

namespace {

[[noreturn]] void ErreurConversion(QStringView texte)
{
    // A field of a damaged file can be megabytes long: the message quotes its start.
    const QString vu = texte.size() > 40 ? texte.left(40).toString() + QStringLiteral("...") : texte.toString();
    throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière valide").arg(vu));
}

// Accepts leading spaces, then an optional sign, then only digits up to the end; trailing spaces
// or any other character fail. On failure resultat is left untouched.
bool Analyser(QStringView texte, std::int64_t minimum, std::int64_t maximum, std::int64_t& resultat)
{
    qsizetype i = 0;
    const qsizetype n = texte.size();
    while (i < n && texte.at(i) == QLatin1Char(' '))
        ++i;
    bool negatif = false;
    if (i < n && (texte.at(i) == QLatin1Char('-') || texte.at(i) == QLatin1Char('+'))) {
        negatif = texte.at(i) == QLatin1Char('-');
        ++i;
    }
    // Empty text, only spaces, or a sign alone ("-", " +") ends up here and fails.
    if (i >= n)
        return false;
    // Accumulate as a negative number so that the smallest value is reachable.
    std::int64_t v = 0;
    for (; i < n; ++i) {
        const QChar c = texte.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        const int chiffre = c.unicode() - '0';
        // Rejects the digit before v * 10 - chiffre could pass the int64 minimum. With v =
        // -922337203685477580, digit 8 gives a bound equal to v and lands exactly on the minimum;
        // digit 9 gives a bound of -922337203685477579, which fails.
        if (v < (std::numeric_limits<std::int64_t>::min() + chiffre) / 10)
            return false;
        v = v * 10 - chiffre;
    }
    if (!negatif) {
        // "9223372036854775808" reaches the minimum but has no positive counterpart.
        if (v == std::numeric_limits<std::int64_t>::min())
            return false;
        v = -v;
    }
    if (v < minimum || v > maximum)
        return false;
    resultat = v;
    return true;
}

} // namespace

int StrToInt(const QString& texte)
{
    return StrToInt(QStringView(texte));
}

int StrToInt(QStringView texte)
{
    // The files hold millions of short plain numbers: up to nine digits,
    // with or without a minus sign, cannot overflow and take the short way.
    const char16_t* c = texte.utf16();
    const qsizetype n = texte.size();
    // Only a minus sign counts here; a plus sign or leading spaces fail the shortcut and go to
    // Analyser.
    const qsizetype debut = n > 0 && c[0] == u'-' ? 1 : 0;
    // Nine digits reach at most 999999999, so v cannot overflow an int.
    if (n > debut && n - debut <= 9) {
        int v = 0;
        qsizetype i = debut;
        for (; i < n; ++i) {
            // A character below '0' wraps around to a large unsigned value, so one comparison
            // rejects both sides of the digit range.
            const unsigned chiffre = static_cast<unsigned>(c[i]) - u'0';
            if (chiffre > 9)
                break;
            v = v * 10 + static_cast<int>(chiffre);
        }
        if (i == n)
            return debut ? -v : v;
    }
    std::int64_t v = 0;
    if (!Analyser(texte, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
        ErreurConversion(texte);
    return static_cast<int>(v);
}

int StrToIntDef(const QString& texte, int defaut)
{
    int v = 0;
    return TryStrToInt(texte, v) ? v : defaut;
}

bool TryStrToInt(const QString& texte, int& valeur)
{
    std::int64_t v = 0;
    if (!Analyser(QStringView(texte), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
        return false;
    valeur = static_cast<int>(v);
    return true;
}

std::int64_t StrToInt64(const QString& texte)
{
    return StrToInt64(QStringView(texte));
}

std::int64_t StrToInt64(QStringView texte)
{
    std::int64_t v = 0;
    if (!Analyser(texte, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), v))
        ErreurConversion(texte);
    return v;
}

QString IntToStr(std::int64_t valeur)
{
    return QString::number(valeur);
}

std::int64_t Round64(double valeur)
{
    if (!std::isfinite(valeur))
        throw ERangeError(QStringLiteral("Valeur hors limites"));
    // nearbyint follows the current rounding mode, which the program never changes
    // from round-to-nearest-even.
    const double r = std::nearbyint(valeur);
    // The bounds are -2^63 and 2^63; 2^63 itself does not fit, hence >= on the upper side.
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0)
        throw ERangeError(QStringLiteral("Valeur hors limites"));
    return static_cast<std::int64_t>(r);
}

int Round(double valeur)
{
    return VersEntier(Round64(valeur));
}

int Trunc(double valeur)
{
    if (!std::isfinite(valeur))
        throw ERangeError(QStringLiteral("Valeur hors limites"));
    const double t = std::trunc(valeur);
    // Both int limits are exact as doubles, so the comparison has no rounding error.
    if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max())
        throw ERangeError(QStringLiteral("Valeur hors limites"));
    return static_cast<int>(t);
}

int VersEntier(std::int64_t valeur)
{
    if (valeur < std::numeric_limits<int>::min() || valeur > std::numeric_limits<int>::max())
        throw ERangeError(QStringLiteral("Valeur hors limites"));
    return static_cast<int>(valeur);
}

int AddChecked(int a, int b)
{
    int r = 0;
    // The compiler builtin computes the exact sum and reports whether it fit in r.
    if (__builtin_add_overflow(a, b, &r))
        throw EIntOverflow(QStringLiteral("Dépassement de capacité d'un entier"));
    return r;
}

int SubChecked(int a, int b)
{
    int r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        throw EIntOverflow(QStringLiteral("Dépassement de capacité d'un entier"));
    return r;
}

int MulChecked(int a, int b)
{
    int r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        throw EIntOverflow(QStringLiteral("Dépassement de capacité d'un entier"));
    return r;
}

void VerifierIndex(std::int64_t index, std::int64_t nombre)
{
    // With nombre zero or below, every index is rejected.
    if (index < 0 || index >= nombre)
        throw ERangeError(QStringLiteral("Indice de liste hors limites (%1)").arg(index));
}
