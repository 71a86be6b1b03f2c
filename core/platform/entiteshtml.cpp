/*
 * Turns HTML character references into characters and gives the named reference of a Latin-1
 * character. TexteSansEntites copies the text and hands each "&" to LireEntiteHTML, which reads a
 * decimal or hexadecimal number, or a name of at most nine letters and digits looked up in the
 * Latin-1 table and then in the list of other names. It appends the character found or, when
 * nothing matches, the "&" alone, and returns where the walk goes on, so nothing consumed is read
 * twice.
 */
#include "core/platform/entiteshtml.h"

#include <array>
#include <cstdint>

namespace {

// Named references of the Latin-1 characters 161 to 255, in order.
constexpr std::array<const char*, 95> EntitesLatin1 = {
    "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",
    "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34",
    "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave",
    "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve",
    "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",
    "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",
    "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave", "uacute",
    "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

} // namespace

const char* NomEntiteLatin1(char16_t ACaractere)
{
    // The index is the character less 161: U+00E9 (233) gives entry 72, "eacute".
    return ACaractere >= 161 && ACaractere <= 255 ? EntitesLatin1.at(ACaractere - 161) : nullptr;
}

namespace {

struct EntiteNommee {
    const char* Nom;
    char16_t Caractere;
};

// The other names pages of a schematic's world use: typography, arrows,
// signs of mathematics and the Greek letters of units and quantities.
constexpr EntiteNommee AutresEntites[] = {
    {"amp", u'&'},       {"lt", u'<'},         {"gt", u'>'},         {"quot", u'"'},       {"apos", u'\''},
    {"nbsp", 0xA0},      {"euro", 0x20AC},     {"trade", 0x2122},    {"hellip", 0x2026},   {"mdash", 0x2014},
    {"ndash", 0x2013},   {"lsquo", 0x2018},    {"rsquo", 0x2019},    {"sbquo", 0x201A},    {"ldquo", 0x201C},
    {"rdquo", 0x201D},   {"bdquo", 0x201E},    {"bull", 0x2022},     {"dagger", 0x2020},   {"Dagger", 0x2021},
    {"permil", 0x2030},  {"prime", 0x2032},    {"Prime", 0x2033},    {"oelig", 0x0153},    {"OElig", 0x0152},
    {"scaron", 0x0161},  {"Scaron", 0x0160},   {"Yuml", 0x0178},     {"fnof", 0x0192},     {"circ", 0x02C6},
    {"tilde", 0x02DC},   {"ensp", 0x2002},     {"emsp", 0x2003},     {"thinsp", 0x2009},   {"larr", 0x2190},
    {"uarr", 0x2191},    {"rarr", 0x2192},     {"darr", 0x2193},     {"harr", 0x2194},     {"le", 0x2264},
    {"ge", 0x2265},      {"ne", 0x2260},       {"asymp", 0x2248},    {"infin", 0x221E},    {"minus", 0x2212},
    {"sum", 0x2211},     {"prod", 0x220F},     {"radic", 0x221A},    {"part", 0x2202},     {"int", 0x222B},
    {"equiv", 0x2261},   {"deg", 0xB0},        {"Alpha", 0x0391},    {"Beta", 0x0392},     {"Gamma", 0x0393},
    {"Delta", 0x0394},   {"Epsilon", 0x0395},  {"Theta", 0x0398},    {"Lambda", 0x039B},   {"Pi", 0x03A0},
    {"Sigma", 0x03A3},   {"Phi", 0x03A6},      {"Psi", 0x03A8},      {"Omega", 0x03A9},    {"alpha", 0x03B1},
    {"beta", 0x03B2},    {"gamma", 0x03B3},    {"delta", 0x03B4},    {"epsilon", 0x03B5},  {"zeta", 0x03B6},
    {"eta", 0x03B7},     {"theta", 0x03B8},    {"lambda", 0x03BB},   {"mu", 0x03BC},       {"pi", 0x03C0},
    {"rho", 0x03C1},     {"sigma", 0x03C3},    {"tau", 0x03C4},      {"phi", 0x03C6},      {"chi", 0x03C7},
    {"psi", 0x03C8},     {"omega", 0x03C9},
};

// Decimal digits count in either base, the letters a to f in either case only in base 16: in
// "&#12a;" the number ends before "a".
bool ChiffreDe(QChar c, int base, int& valeur)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        valeur = u - u'0';
    else if (base == 16 && u >= u'a' && u <= u'f')
        valeur = u - u'a' + 10;
    else if (base == 16 && u >= u'A' && u <= u'F')
        valeur = u - u'A' + 10;
    else
        return false;
    return true;
}

void AjouterPointDeCode(QString& ASortie, std::uint32_t APoint)
{
    // Nothing, a surrogate half or past the last character: no character.
    if (APoint == 0 || (APoint >= 0xD800 && APoint <= 0xDFFF) || APoint > 0x10FFFF)
        APoint = 0xFFFD;
    // fromUcs4 writes a character past U+FFFF as its two UTF-16 halves.
    const char32_t c = APoint;
    ASortie += QString::fromUcs4(&c, 1);
}

} // namespace

qsizetype LireEntiteHTML(QStringView ATexte, qsizetype AIndice, QString& ASortie)
{
    // Just past the "&".
    qsizetype i = AIndice + 1;
    if (i < ATexte.size() && ATexte[i] == u'#') {
        ++i;
        int base = 10;
        if (i < ATexte.size() && (ATexte[i] == u'x' || ATexte[i] == u'X')) {
            base = 16;
            ++i;
        }
        const qsizetype debut = i;
        std::uint32_t point = 0;
        int chiffre = 0;
        // Every digit is read, the value held once past the last character:
        // a number of a thousand digits names no character and overflows nothing.
        while (i < ATexte.size() && ChiffreDe(ATexte[i], base, chiffre)) {
            // Past 0x10FFFF the value stops growing, so the largest it reaches is 0x10FFFF × 16 +
            // 15 = 0x10FFFFF, far inside 32 bits.
            if (point <= 0x10FFFF)
                point = point * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(chiffre);
            ++i;
        }
        // "&#;" or "&#x" with no digit: only the "&" is written and the walk resumes right after
        // it, so "#" and what follows come out as text.
        if (i == debut) {
            ASortie += u'&';
            return AIndice + 1;
        }
        // The ";" is optional after a number: "&#233 " gives U+00E9 and the space stays.
        if (i < ATexte.size() && ATexte[i] == u';')
            ++i;
        AjouterPointDeCode(ASortie, point);
        return i;
    }
    const qsizetype debut = i;
    // Only ASCII letters and digits count, and the scan stops after nine characters, longer than
    // any name in either table.
    while (i < ATexte.size() && i - debut <= 8 && ATexte[i].isLetterOrNumber() && ATexte[i].unicode() < 128)
        ++i;
    // A name needs its ";": "&eacute" without one stays text.
    if (i < ATexte.size() && ATexte[i] == u';' && i > debut) {
        const QStringView nom = ATexte.mid(debut, i - debut);
        for (std::size_t k = 0; k < EntitesLatin1.size(); ++k)
            if (nom == QLatin1String(EntitesLatin1[k])) {
                ASortie += QChar(static_cast<char16_t>(161 + k));
                return i + 1;
            }
        // Searched after the Latin-1 table, so "deg", in both, is found there first; both give
        // U+00B0.
        for (const EntiteNommee& e : AutresEntites)
            if (nom == QLatin1String(e.Nom)) {
                ASortie += QChar(e.Caractere);
                return i + 1;
            }
    }
    // An unknown name writes the "&" and resumes right after it, so the name's letters are copied
    // as ordinary text.
    ASortie += u'&';
    return AIndice + 1;
}

QString TexteSansEntites(QStringView ATexte)
{
    QString s;
    // Never longer than the input: a reference of n characters gives one or two UTF-16 units, at
    // most n.
    s.reserve(ATexte.size());
    for (qsizetype i = 0; i < ATexte.size();) {
        if (ATexte[i] == u'&')
            i = LireEntiteHTML(ATexte, i, s);
        else
            s += ATexte[i++];
    }
    return s;
}
