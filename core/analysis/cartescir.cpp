/*
 * Checks the text of a circuit's title, options and conditions, each function returning a French
 * message about the first fault found, or an empty string when the text is accepted. An options
 * line goes through LireOptionsCIR, which splits it into name or name=value pairs, and then each
 * name is looked up in three tables: options that need a number (checked by EstNombreCIR), options
 * that stand alone, and options whose value is one of a few words. Any name in none of the tables
 * is refused. Every table is constexpr and no state is kept between calls.
 */
#include "core/analysis/cartescir.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The options a circuit may set, lower case: the tolerances and iteration
// limits of the solver, the temperatures, the integration method and the
// device defaults. None of them names a file or a program.
constexpr auto OptionsNombreCIR = std::to_array<const char*>({
    "abstol",   "chgtol",   "convabsstep", "convstep", "cshunt",  "defad",     "defas",    "defl",
    "defw",     "gmin",     "gminfactor",  "gminsteps", "itl1",   "itl2",      "itl3",     "itl4",
    "itl5",     "itl6",     "maxevtiter",  "maxopalter", "maxord", "maxwarns", "pivrel",   "pivtol",
    "ramptime", "reltol",   "rseries",     "rshunt",   "scale",   "seed",      "srcsteps", "temp",
    "tnom",     "trtol",    "vntol",       "warn",     "xmu",
});

// Options that stand alone, with no value.
constexpr auto OptionsSeulesCIR = std::to_array<const char*>({
    "acct",       "autostop", "badmos3", "interp",  "keepopinfo", "klu",   "list",  "noacct",
    "noinit",     "nomod",    "noopac",  "noopalter", "noopiter", "nopage", "node", "opts",
    "savecurrents", "seedinfo", "sparse",
});

// Options whose value is one of a few words.
struct OptionMotsCIR {
    const char* Nom;
    // The allowed values, compared without regard to case.
    std::array<const char*, 3> Mots;
};
constexpr auto OptionsMotsCIR = std::to_array<OptionMotsCIR>({
    {"method", {"gear", "trap", "trapezoidal"}},
});

// True when AMot matches any entry of AListe, case aside; it takes both the option tables of C
// strings and an entry's Mots.
bool DansListeCartesCIR(QStringView AMot, const auto& AListe)
{
    return std::any_of(AListe.begin(), AListe.end(),
                       [AMot](const char* c) { return AMot.compare(QLatin1String(c), Qt::CaseInsensitive) == 0; });
}

bool BlancCartesCIR(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString CiteCartesCIR(QStringView AMot)
{
    // Quotes at most 40 characters, so a very long word keeps the message short.
    return QStringLiteral("« ") + AMot.left(40).toString() + QStringLiteral(" »");
}

bool ChiffreCIR(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool LettreAsciiCIR(QChar c)
{
    // ASCII only, so units and condition names refuse accented letters.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The options' words: "name", "name=value", and the same with blanks
// around the "=", as ngspice reads them. False when an "=" has no name or
// no value.
struct OptionLueCIR {
    QStringView Nom;
    QStringView Valeur;
    bool AvecValeur = false;
};

// First pass: tokens split on blanks, with each "=" always a token of its own even when glued to a
// word, so "temp=27", "temp = 27" and "temp =27" all give temp, =, 27. Second pass: pairs a name
// with the token after an "=". Example: "reltol = 1e-3 klu" gives {reltol, 1e-3, true} and {klu,
// no value}. On false, AOptions may already hold some options.
bool LireOptionsCIR(QStringView AMots, std::vector<OptionLueCIR>& AOptions)
{
    std::vector<QStringView> jetons;
    qsizetype i = 0;
    const qsizetype n = AMots.size();
    while (i < n) {
        while (i < n && BlancCartesCIR(AMots[i]))
            ++i;
        if (i >= n)
            break;
        if (AMots[i] == QLatin1Char('=')) {
            jetons.push_back(AMots.mid(i, 1));
            ++i;
            continue;
        }
        const qsizetype debut = i;
        while (i < n && !BlancCartesCIR(AMots[i]) && AMots[i] != QLatin1Char('='))
            ++i;
        jetons.push_back(AMots.mid(debut, i - debut));
    }
    for (std::size_t k = 0; k < jetons.size(); ++k) {
        // An "=" where a name should be: at the start, or just after a pair, as in "a=1 =2".
        if (jetons[k] == QLatin1String("="))
            return false;
        OptionLueCIR o{jetons[k], {}, false};
        if (k + 1 < jetons.size() && jetons[k + 1] == QLatin1String("=")) {
            // A trailing "=" or a doubled one, as in "a = = b".
            if (k + 2 >= jetons.size() || jetons[k + 2] == QLatin1String("="))
                return false;
            o.Valeur = jetons[k + 2];
            o.AvecValeur = true;
            k += 2;
        }
        AOptions.push_back(o);
    }
    return true;
}

} // namespace

// A signed decimal with an optional exponent and trailing letters. Example: "-1.5e3meg" takes the
// sign, the digits 1 and 5, then e3, then "meg" as the unit, and passes. "." fails with no digits,
// and ".5" passes.
bool EstNombreCIR(QStringView AMot)
{
    qsizetype i = 0;
    const qsizetype n = AMot.size();
    if (i < n && (AMot[i] == QLatin1Char('+') || AMot[i] == QLatin1Char('-')))
        ++i;
    qsizetype chiffres = 0;
    while (i < n && ChiffreCIR(AMot[i])) {
        ++i;
        ++chiffres;
    }
    if (i < n && AMot[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && ChiffreCIR(AMot[i])) {
            ++i;
            ++chiffres;
        }
    }
    if (chiffres == 0)
        return false;
    if (i < n && (AMot[i] == QLatin1Char('e') || AMot[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (AMot[j] == QLatin1Char('+') || AMot[j] == QLatin1Char('-')))
            ++j;
        // The exponent counts only when a digit follows; otherwise i stays on the 'e', and the
        // unit loop reads it as a letter, so "2e" passes.
        if (j < n && ChiffreCIR(AMot[j])) {
            while (j < n && ChiffreCIR(AMot[j]))
                ++j;
            i = j;
        }
    }
    // A unit: "u", "meg", "k", "V"...
    while (i < n && LettreAsciiCIR(AMot[i]))
        ++i;
    return i == n;
}

QString RaisonTitreCIR(QStringView AMots)
{
    for (const QChar c : AMots) {
        // isLetterOrNumber is not limited to ASCII, so a title may hold accented letters, unlike
        // options and conditions.
        if (BlancCartesCIR(c) || c.isLetterOrNumber() || QStringView(u".,:-_=+/()%").contains(c))
            continue;
        return QStringLiteral("titre: caractère « ") + c + QStringLiteral(" » refusé, seuls des mots simples");
    }
    return {};
}

QString RaisonOptionsCIR(QStringView AMots)
{
    std::vector<OptionLueCIR> options;
    if (!LireOptionsCIR(AMots, options))
        return QStringLiteral("option: « = » sans nom ou sans valeur");
    for (const OptionLueCIR& o : options) {
        // The tables are tried in order, and the first fault found ends the check.
        if (DansListeCartesCIR(o.Nom, OptionsNombreCIR)) {
            if (!o.AvecValeur)
                return QStringLiteral("option ") + CiteCartesCIR(o.Nom) + QStringLiteral(" sans valeur");
            if (!EstNombreCIR(o.Valeur))
                return QStringLiteral("option ") + CiteCartesCIR(o.Nom) + QStringLiteral(": valeur ")
                       + CiteCartesCIR(o.Valeur) + QStringLiteral(" qui n'est pas un nombre");
            continue;
        }
        if (DansListeCartesCIR(o.Nom, OptionsSeulesCIR)) {
            if (o.AvecValeur)
                return QStringLiteral("option ") + CiteCartesCIR(o.Nom) + QStringLiteral(" qui ne prend pas de valeur");
            continue;
        }
        const auto mots = std::find_if(OptionsMotsCIR.begin(), OptionsMotsCIR.end(), [&o](const OptionMotsCIR& m) {
            return o.Nom.compare(QLatin1String(m.Nom), Qt::CaseInsensitive) == 0;
        });
        if (mots != OptionsMotsCIR.end()) {
            // With no value, Valeur is empty and the message quotes an empty word.
            if (!o.AvecValeur || !DansListeCartesCIR(o.Valeur, mots->Mots))
                return QStringLiteral("option ") + CiteCartesCIR(o.Nom) + QStringLiteral(": valeur ")
                       + CiteCartesCIR(o.Valeur) + QStringLiteral(" inconnue");
            continue;
        }
        return QStringLiteral("option ") + CiteCartesCIR(o.Nom) + QStringLiteral(" inconnue ou refusée");
    }
    return {};
}

// Counts the depth of parentheses. A ")" with none open is refused at once, and "(a>1" ends at
// depth 1 and is refused. Blanks alone, or parentheses alone, give "condition vide".
QString RaisonConditionCIR(QStringView ACondition)
{
    int profondeur = 0;
    bool contenu = false;
    for (const QChar c : ACondition) {
        if (BlancCartesCIR(c))
            continue;
        if (c == QLatin1Char('(')) {
            ++profondeur;
            continue;
        }
        if (c == QLatin1Char(')')) {
            if (--profondeur < 0)
                return QStringLiteral("condition: parenthèse fermée sans être ouverte");
            continue;
        }
        // Names of parameters, numbers, and the operators of an expression.
        if (LettreAsciiCIR(c) || ChiffreCIR(c) || QStringView(u"_.+-*/^%<>=!&|?:,").contains(c)) {
            contenu = true;
            continue;
        }
        return QStringLiteral("condition: caractère « ") + c + QStringLiteral(" » refusé");
    }
    if (profondeur != 0)
        return QStringLiteral("condition: parenthèse non fermée");
    if (!contenu)
        return QStringLiteral("condition vide");
    return {};
}
