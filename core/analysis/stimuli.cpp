/*
 * Handles a source's waveform (TStimuli): checks it, samples it for a plot, writes it as SPICE
 * source text, reads such text back and keeps it in a symbol. VerifierStimuli returns an error
 * code that MessageErreurStimuli turns into text. Text written by TexteSpiceStimuli and read by
 * LireTexteSpiceStimuli meets the symbol through its stimulus parameter: EcrireStimuliDansSymbole
 * fills that parameter and points the template at it, LireStimuliDuSymbole tries the whole
 * simulator line before the parameter, and SymboleAvecStimuli tells the source search whether the
 * parameter is in use.
 */
#include "core/analysis/stimuli.h"

#include "core/foundation/numbers.h"
#include "core/model/symbols/symbole.h"
#include "core/model/symbols/symboledonnees.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

void TPWL::Initialiser()
{
    // Every couple is filled at times 0, 1, 2 and so on, with a random whole value from 0 to 9,
    // but only the first ten are used as points.
    for (int i = 0; i < PWLMaxCouple; ++i)
        Couple[static_cast<size_t>(i)] = {static_cast<double>(i),
                                          static_cast<double>(QRandomGenerator::global()->bounded(10))};
    NbPoint = 10;
}

QString MessageErreurStimuli(int ACode)
{
    // Any code without a message, 0 included, gives an empty string.
    switch (ACode) {
    case esConversion:
        return QStringLiteral("Erreur de conversion");
    case esFrequence:
        return QStringLiteral("Fréquence non valide");
    case esTAU1:
        return QStringLiteral("Cte tp montée TAU1 non valide");
    case esTAU2:
        return QStringLiteral("Cte tp descente TAU2 non valide");
    case esTR:
        return QStringLiteral("Tp. de montée TR non valide");
    case esTF:
        return QStringLiteral("Tp. de descente TF non valide");
    case esPW:
        return QStringLiteral("Largeur impulsion PW non valide");
    case esPER:
        return QStringLiteral("Période PER non valide");
    case esPERPetite:
        return QStringLiteral("Période PER trop petite");
    case esTempsPWL:
        return QStringLiteral("Temps non valide");
    case esCroissancePWL:
        return QStringLiteral("t non croissant");
    case esFC:
        return QStringLiteral("F. porteuse FC non valide");
    case esFS:
        return QStringLiteral("F. du signal FS non valide");
    case esAmplitudeAC:
        return QStringLiteral("Amplitude doit être positive ou nulle");
    default:
        return QString();
    }
}

int VerifierStimuli(const TStimuli& AStimuli)
{
    // Zero means valid. Each failing check overwrites the code, so the last failing check wins: a
    // pulse with TR 0 and a PER that is too short reports esPERPetite.
    int code = 0;
    const auto si = [&code](bool AEchec, int ACode) {
        if (AEchec)
            code = ACode;
    };
    switch (AStimuli.Genre) {
    case gsDC:
        si(!std::isfinite(AStimuli.DC), esConversion);
        break;
    case gsSIN:
        si(AStimuli.SIN.FREQ <= 0, esFrequence);
        break;
    case gsSFFM:
        si(AStimuli.SFFM.FC <= 0, esFC);
        si(AStimuli.SFFM.FS <= 0, esFS);
        break;
    case gsEXP:
        si(AStimuli.EXP.TAU1 <= 0, esTAU1);
        si(AStimuli.EXP.TAU2 <= 0, esTAU2);
        break;
    case gsPULSE: {
        const TPULSE& p = AStimuli.PULSE;
        si(p.TR <= 0, esTR);
        si(p.TF <= 0, esTF);
        si(p.PW <= 0, esPW);
        si(p.PER <= 0, esPER);
        // The period must be longer than the sum: TD 0, TR 1n, PW 5n and TF 1n add up to 7n, so a
        // PER of 7n fails.
        si(p.TD + p.TR + p.PW + p.TF >= p.PER, esPERPetite);
        break;
    }
    case gsPWL: {
        // SPICE refuses a curve that goes back in time, and the plot spans
        // the last time: both are checked here rather than left to the simulator.
        const TPWL& w = AStimuli.PWL;
        // Only the NbPoint couples in use are checked, capped at PWLMaxCouple; the times 0, 1, 1
        // fail at the third point.
        for (int i = 0; i < w.NbPoint && i < PWLMaxCouple; ++i) {
            const double t = w.Couple[static_cast<size_t>(i)].t;
            si(t < 0, esTempsPWL);
            si(i > 0 && t <= w.Couple[static_cast<size_t>(i - 1)].t, esCroissancePWL);
        }
        break;
    }
    }
    return code;
}

int VerifierAC(const TAC& AAC)
{
    // Only the magnitudes are checked; the phases may have any sign.
    return AAC.ACMAG < 0 || AAC.DISTO1MAG < 0 || AAC.DISTO2MAG < 0 ? esAmplitudeAC : 0;
}

bool LireReelStimuli(const QString& ATexte, double& AValeur)
{
    QString t = ATexte.trimmed();
    // Only the first comma becomes a point, so "1,5" reads as 1.5 while "1,5,2" fails. The C
    // locale makes the result the same whatever the user's locale.
    const qsizetype virgule = t.indexOf(QLatin1Char(','));
    if (virgule >= 0)
        t[virgule] = QLatin1Char('.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    AValeur = v;
    return true;
}

QString TexteValeurStimuli(double AValeur)
{
    // Values of 0.001 or less, negatives included, keep 15 significant digits so that short times
    // are not rounded to the four digits asked of TexteReel: 2e-9 stays "2e-09".
    return AValeur <= 0.001 ? QString::number(AValeur, 'g', 15) : TexteReel(4, AValeur);
}

namespace {

// The samples are evenly spaced from 0 and stop short of the span: a span of 4 ms gives 0, 40 µs,
// up to 3.96 ms.
constexpr int NbEchantillonsStimuli = 100;

template <typename F>
std::vector<TPointStimuli> EchantillonnerStimuli(double ASpan, F AValeur)
{
    std::vector<TPointStimuli> r;
    r.reserve(NbEchantillonsStimuli);
    const double pas = ASpan / NbEchantillonsStimuli;
    for (int i = 0; i < NbEchantillonsStimuli; ++i) {
        const double t = i * pas;
        r.push_back({t, AValeur(t)});
    }
    return r;
}

constexpr double DeuxPiStimuli = 2 * std::numbers::pi;

} // namespace

std::vector<TPointStimuli> EchantillonsStimuli(const TStimuli& AStimuli)
{
    // A DC level has no curve to sample.
    switch (AStimuli.Genre) {
    case gsDC:
        return {};
    case gsSIN: {
        const TSIN& s = AStimuli.SIN;
        // The span covers the delay and four periods: 1 kHz with a TD of 1 ms gives 5 ms. The
        // level holds at VO until TD, then the sine starts, damped by DF.
        return EchantillonnerStimuli(4 / s.FREQ + s.TD, [&s](double t) {
            if (t < s.TD)
                return s.VO;
            const double u = t - s.TD;
            return s.VO + s.VA * std::exp(-u * s.DF) * std::sin(DeuxPiStimuli * s.FREQ * u);
        });
    }
    case gsSFFM: {
        const TSFFM& s = AStimuli.SFFM;
        // The span is four periods of the carrier FC, and FS modulates its phase with depth MDI.
        return EchantillonnerStimuli(4 / s.FC, [&s](double t) {
            return s.VO + s.VA * std::sin(DeuxPiStimuli * s.FC * t + s.MDI * std::sin(DeuxPiStimuli * s.FS * t));
        });
    }
    case gsEXP: {
        const TEXP& e = AStimuli.EXP;
        // The span reaches six TAU2 past TD2, so the fall has nearly settled. The rise toward V2
        // starts at TD1, and from TD2 a fall back toward V1 is added to it.
        return EchantillonnerStimuli(6 * e.TAU2 + e.TD2, [&e](double t) {
            if (t < e.TD1)
                return e.V1;
            double v = e.V1 + (e.V2 - e.V1) * (1 - std::exp(-(t - e.TD1) / e.TAU1));
            if (t >= e.TD2)
                v += (e.V1 - e.V2) * (1 - std::exp(-(t - e.TD2) / e.TAU2));
            return v;
        });
    }
    case gsPULSE: {
        const TPULSE& p = AStimuli.PULSE;
        // The corners of one period serve as points instead of samples: the plot joins them with
        // straight lines.
        return {{0, p.V1},
                {p.TD, p.V1},
                {p.TD + p.TR, p.V2},
                {p.TD + p.TR + p.PW, p.V2},
                {p.TD + p.TR + p.PW + p.TF, p.V1},
                {p.PER, p.V1}};
    }
    case gsPWL: {
        const TPWL& w = AStimuli.PWL;
        // The count is clamped to 0..PWLMaxCouple, so the copy never reads past the array.
        const int n = std::clamp(w.NbPoint, 0, PWLMaxCouple);
        return {w.Couple.begin(), w.Couple.begin() + n};
    }
    }
    return {};
}

std::vector<double> TempsRemarquables(const TStimuli& AStimuli, double ASpan)
{
    switch (AStimuli.Genre) {
    case gsSIN:
    case gsPWL:
    case gsSFFM:
        // SIN, PWL and SFFM give the quarter points of the span, EXP its two delays, and PULSE the
        // start of the rise and the end of the top.
        return {ASpan / 4, ASpan / 2, ASpan * 3 / 4};
    case gsEXP:
        return {AStimuli.EXP.TD1, AStimuli.EXP.TD2};
    case gsPULSE:
        return {AStimuli.PULSE.TD, AStimuli.PULSE.TD + AStimuli.PULSE.TR + AStimuli.PULSE.PW};
    case gsDC:
        break;
    }
    return {};
}

namespace {

QString NombreSpice(double x)
{
    // Fifteen significant digits let a value read back as nearly the same double.
    return QString::number(x, 'g', 15);
}

QString ListeSpice(std::initializer_list<double> AValeurs)
{
    QStringList l;
    for (double v : AValeurs)
        l << NombreSpice(v);
    return l.join(QLatin1Char(' '));
}

// These words are indexed by TGenreStimuli: LireTexteSpiceStimuli takes MotsGenre[gsDC] and casts
// a word's place to its kind, so the order must follow that enum.
const char* const MotsGenre[] = {"dc", "sin", "pwl", "sffm", "exp", "pulse"};

} // namespace

QString TexteSpiceStimuli(const TStimuli& AStimuli)
{
    QString t;
    switch (AStimuli.Genre) {
    case gsDC:
        t = QStringLiteral("dc ") + NombreSpice(AStimuli.DC);
        break;
    case gsSIN: {
        const TSIN& s = AStimuli.SIN;
        // A sine of 1 V at 1 kHz around 0 is written "sin(0 1 1000 0 0)".
        t = QStringLiteral("sin(") + ListeSpice({s.VO, s.VA, s.FREQ, s.TD, s.DF}) + QLatin1Char(')');
        break;
    }
    case gsSFFM: {
        const TSFFM& s = AStimuli.SFFM;
        t = QStringLiteral("sffm(") + ListeSpice({s.VO, s.VA, s.FC, s.MDI, s.FS}) + QLatin1Char(')');
        break;
    }
    case gsEXP: {
        const TEXP& e = AStimuli.EXP;
        t = QStringLiteral("exp(") + ListeSpice({e.V1, e.V2, e.TD1, e.TAU1, e.TD2, e.TAU2}) + QLatin1Char(')');
        break;
    }
    case gsPULSE: {
        const TPULSE& p = AStimuli.PULSE;
        t = QStringLiteral("pulse(") + ListeSpice({p.V1, p.V2, p.TD, p.TR, p.TF, p.PW, p.PER}) + QLatin1Char(')');
        break;
    }
    case gsPWL: {
        QStringList l;
        // The points come from EchantillonsStimuli, so only the NbPoint couples in use are
        // written.
        for (const TPointStimuli& c : EchantillonsStimuli(AStimuli))
            l << NombreSpice(c.t) << NombreSpice(c.v);
        t = QStringLiteral("pwl(") + l.join(QLatin1Char(' ')) + QLatin1Char(')');
        break;
    }
    }
    const TAC& a = AStimuli.AC;
    // Each small-signal part is written only when its magnitude or phase is not zero, so a source
    // with no AC gets no " ac".
    if (a.ACMAG != 0 || a.ACPHASE != 0)
        t += QStringLiteral(" ac ") + ListeSpice({a.ACMAG, a.ACPHASE});
    if (a.DISTO1MAG != 0 || a.DISTO1PHASE != 0)
        t += QStringLiteral(" distof1 ") + ListeSpice({a.DISTO1MAG, a.DISTO1PHASE});
    if (a.DISTO2MAG != 0 || a.DISTO2PHASE != 0)
        t += QStringLiteral(" distof2 ") + ListeSpice({a.DISTO2MAG, a.DISTO2PHASE});
    return t;
}

namespace {

// A number as SPICE writes it: a real number followed by an optional scale
// ("t", "g", "meg", "k", "mil", "m", "u", "n", "p", "f") and letters it
// ignores (a unit: "5v", "1khz").
bool LireNombreSpice(const QString& AMot, double& AValeur)
{
    // A plain number is tried first, then the SPICE form. The pattern is in lowercase only, which
    // LireTexteSpiceStimuli ensures.
    if (LireReelStimuli(AMot, AValeur))
        return true;
    static const QRegularExpression nombre(QStringLiteral("^([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:e[+-]?\\d+)?)([a-z]*)$"));
    const QRegularExpressionMatch m = nombre.match(AMot);
    double v = 0;
    if (!m.hasMatch() || !LireReelStimuli(m.captured(1), v))
        return false;
    const QString echelle = m.captured(2);
    double facteur = 1;
    // "meg" and "mil" are checked first, because their leading "m" would otherwise read as milli.
    // So "1.5meg" gives 1.5e6, "10mil" gives 254e-6, "2ms" gives 2e-3, and "5v" keeps factor 1 and
    // gives 5.
    if (echelle.startsWith(QLatin1String("meg")))
        facteur = 1e6;
    else if (echelle.startsWith(QLatin1String("mil")))
        facteur = 25.4e-6;
    else if (!echelle.isEmpty())
        switch (echelle.front().unicode()) {
        case 't':
            facteur = 1e12;
            break;
        case 'g':
            facteur = 1e9;
            break;
        case 'k':
            facteur = 1e3;
            break;
        case 'm':
            facteur = 1e-3;
            break;
        case 'u':
            facteur = 1e-6;
            break;
        case 'n':
            facteur = 1e-9;
            break;
        case 'p':
            facteur = 1e-12;
            break;
        case 'f':
            facteur = 1e-15;
            break;
        default:
            break;
        }
    v *= facteur;
    if (!std::isfinite(v))
        return false;
    AValeur = v;
    return true;
}

// The small-signal words take up to two values, magnitude 1 and phase 0 when
// left out, as SPICE reads "ac", "ac 1" and "ac 1 90".
bool LirePaireAC(const std::vector<double>& AValeurs, double& AMag, double& APhase)
{
    // More than two values fail; "ac 1 90 0" is refused.
    if (AValeurs.size() > 2)
        return false;
    AMag = AValeurs.empty() ? 1 : AValeurs[0];
    APhase = AValeurs.size() < 2 ? 0 : AValeurs[1];
    return true;
}

// The waveform words and the number of values each takes; false for another
// count.
bool LireForme(TGenreStimuli AGenre, const std::vector<double>& v, TStimuli& r)
{
    const auto nombre = [&v](size_t n) { return v.size() == n; };
    switch (AGenre) {
    case gsDC:
        if (!nombre(1))
            return false;
        r.DC = v[0];
        return true;
    case gsSIN:
        if (!nombre(5))
            return false;
        r.SIN = {v[0], v[1], v[2], v[3], v[4]};
        return true;
    case gsSFFM:
        if (!nombre(5))
            return false;
        r.SFFM = {v[0], v[1], v[2], v[3], v[4]};
        return true;
    case gsEXP:
        if (!nombre(6))
            return false;
        r.EXP = {v[0], v[1], v[2], v[3], v[4], v[5]};
        return true;
    case gsPULSE:
        if (!nombre(7))
            return false;
        r.PULSE = {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
        return true;
    case gsPWL:
        // A PWL needs an even count of values, from PWLMinCouple to PWLMaxCouple pairs of time and
        // value.
        if (v.size() % 2 != 0 || v.size() < 2 * PWLMinCouple || v.size() > 2 * PWLMaxCouple)
            return false;
        r.PWL.NbPoint = static_cast<int>(v.size() / 2);
        for (size_t i = 0; i < v.size() / 2; ++i)
            r.PWL.Couple[i] = {v[2 * i], v[2 * i + 1]};
        return true;
    }
    return false;
}

} // namespace

bool LireTexteSpiceStimuli(const QString& ATexte, TStimuli& AStimuli)
{
    // The text is lowered and parentheses become blanks, so "SIN(0 1 1K)" and "sin 0 1 1k" read
    // the same.
    QString t = ATexte.toLower();
    t.replace(QLatin1Char('('), QLatin1Char(' ')).replace(QLatin1Char(')'), QLatin1Char(' '));
    const QStringList mots = t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (mots.isEmpty())
        return false;
    // The words and the numbers that follow each; numbers before any word
    // are the DC value, which SPICE lets go without its "dc".
    std::vector<std::pair<QString, std::vector<double>>> groupes;
    for (const QString& m : mots) {
        double v = 0;
        // A word that does not start with a letter must be a number, and it joins the last word's
        // values. Before any word, a "dc" group is opened, so "5 ac 1" reads as dc 5 with ac 1.
        if (!m.front().isLetter()) {
            if (!LireNombreSpice(m, v))
                return false;
            if (groupes.empty())
                groupes.push_back({QString::fromLatin1(MotsGenre[gsDC]), {}});
            groupes.back().second.push_back(v);
        } else {
            groupes.push_back({m, {}});
        }
    }
    // The copy starts from the given stimulus, so the values of other kinds are kept; the AC part
    // is cleared, so that a small-signal word left out means none.
    TStimuli r = AStimuli;
    r.AC = TAC();
    bool forme = false;
    bool ac = false;
    bool disto1 = false;
    bool disto2 = false;
    for (const auto& groupe : groupes) {
        const QString& mot = groupe.first;
        const std::vector<double>& valeurs = groupe.second;
        // std::exchange returns the flag as it was, so a second "ac", "distof1" or "distof2"
        // fails.
        const auto lireUneFois = [&valeurs](bool& ALu, double& AMag, double& APhase) {
            return !std::exchange(ALu, true) && LirePaireAC(valeurs, AMag, APhase);
        };
        if (mot == QLatin1String("ac")) {
            if (!lireUneFois(ac, r.AC.ACMAG, r.AC.ACPHASE))
                return false;
            continue;
        }
        if (mot == QLatin1String("distof1")) {
            if (!lireUneFois(disto1, r.AC.DISTO1MAG, r.AC.DISTO1PHASE))
                return false;
            continue;
        }
        if (mot == QLatin1String("distof2")) {
            if (!lireUneFois(disto2, r.AC.DISTO2MAG, r.AC.DISTO2PHASE))
                return false;
            continue;
        }
        int genre = -1;
        // A word that is neither a small-signal word nor a waveform word fails the whole text.
        for (int g = 0; g < 6; ++g)
            if (mot == QLatin1String(MotsGenre[g]))
                genre = g;
        // One waveform only: the editor shows a single kind.
        if (genre < 0 || std::exchange(forme, true))
            return false;
        r.Genre = static_cast<TGenreStimuli>(genre);
        if (!LireForme(r.Genre, valeurs, r))
            return false;
    }
    if (!forme) {
        // A source that gives no waveform is a level of 0, as SPICE takes it.
        r.Genre = gsDC;
        r.DC = 0;
    }
    // AStimuli changes only when the whole text has been read.
    AStimuli = r;
    return true;
}

namespace {

TZendral* ParametreStimuli(const TSymbole& S)
{
    for (TObjet* o : S.LWi()) {
        auto* p = static_cast<TZendral*>(o);
        // The parameter is found by its name, in any case.
        if (p->Chaine.compare(ParamStimuli, Qt::CaseInsensitive) == 0)
            return p;
    }
    return nullptr;
}

// The symbol's whole simulator line, as the circuit gets it, read as a
// source: a template such as "dc %dc ac %ac" keeps parts of the source in
// parameters of their own.
bool LireLigneStimuliSymbole(const TSymbole& S, TStimuli& AStimuli)
{
    QString ligne;
    // The result is false when the symbol gives no line or when the line is not all source text.
    return S.ParamZendral(ligne) && LireTexteSpiceStimuli(ligne, AStimuli);
}

} // namespace

void EcrireStimuliDansSymbole(TSymbole& S, const TStimuli& AStimuli)
{
    // A line that read whole as a source was the stimulus the editor showed:
    // the text written now says all of it, and a template kept beside it
    // would say its small-signal part twice.
    TStimuli lu;
    // This is read before the parameter is written, so it tells whether the line as it stood was a
    // whole source.
    const bool ligneEntiere = LireLigneStimuliSymbole(S, lu);
    TZendral* p = ParametreStimuli(S);
    if (!p)
        p = S.Rares().LWi.AddPossede(std::make_unique<TZendral>(ParamStimuli, QStringLiteral("Stimuli"), QString()));
    p->Valeur = TexteSpiceStimuli(AStimuli);
    // The template becomes the parameter alone when the line read as a whole source or when the
    // template did not name the parameter; a template that names it among other words is kept.
    if (ligneEntiere || !S.ChaineZendral.contains(ParamStimuli, Qt::CaseInsensitive))
        S.ChaineZendral = ParamStimuli;
}

bool LireStimuliDuSymbole(const TSymbole& S, TStimuli& AStimuli)
{
    // The whole line comes first, since it holds what the template puts around the parameter; the
    // parameter alone is the fallback.
    if (LireLigneStimuliSymbole(S, AStimuli))
        return true;
    const TZendral* p = ParametreStimuli(S);
    return p && LireTexteSpiceStimuli(p->Valeur, AStimuli);
}

bool SymboleAvecStimuli(const TSymbole& S)
{
    const TZendral* p = ParametreStimuli(S);
    // The parameter counts only when it is not blank and the template names it, in any case.
    return p && !p->Valeur.trimmed().isEmpty() && S.ChaineZendral.contains(ParamStimuli, Qt::CaseInsensitive);
}
