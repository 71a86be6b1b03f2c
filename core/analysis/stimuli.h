#pragma once
// The waveform of a stimulus source, without a window: the parameters of the
// six kinds of SPICE independent source (DC, SIN, PWL, SFFM, EXP, PULSE) and
// the small-signal amplitudes, their checks with the error codes the stimulus
// editor shows, the samples of one plot, and the source text a circuit line
// carries. The editor keeps the text in the source symbol's simulator
// parameter "%STIMULI", which the symbol's template takes in; the circuit
// writer then gives the source its element line (cir.cpp).

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class TSymbole;

// In the order of the editor's "Analyse temporelle" buttons.
enum TGenreStimuli : std::uint8_t { gsDC, gsSIN, gsPWL, gsSFFM, gsEXP, gsPULSE };

struct TSIN {
    double VO = 0;
    double VA = 1;
    double FREQ = 1000;
    double TD = 0;
    double DF = 0;
};

struct TSFFM {
    double VO = 1;
    double VA = 1;
    double FC = 1000;
    double MDI = 0;
    double FS = 1;
};

struct TEXP {
    double V1 = 1;
    double V2 = 4;
    double TD1 = 2e-9;
    double TAU1 = 3e-8;
    double TD2 = 6e-8;
    double TAU2 = 4e-8;
};

struct TPULSE {
    double V1 = 0.5;
    double V2 = 2;
    double TD = 2e-9;
    double TR = 1e-12;
    double TF = 1e-12;
    double PW = 5e-8;
    double PER = 1e-7;
};

struct TPointStimuli {
    double t = 0;
    double v = 0;
};

inline constexpr int PWLMaxCouple = 50;
// The editor never goes below two pairs, nor above 49 through "Nouveau".
inline constexpr int PWLMinCouple = 2;

struct TPWL {
    std::array<TPointStimuli, PWLMaxCouple> Couple{};
    int NbPoint = 10;
    // Pair i at time i with a random whole value from 0 to 9.
    void Initialiser();
};

struct TAC {
    double ACMAG = 0;
    double ACPHASE = 0;
    double DISTO1MAG = 0;
    double DISTO1PHASE = 0;
    double DISTO2MAG = 0;
    double DISTO2PHASE = 0;
};

// Everything the editor edits.
struct TStimuli {
    TGenreStimuli Genre = gsDC;
    // The values are currents ("A") rather than voltages ("V").
    bool Courant = false;
    double DC = 5;
    TSIN SIN;
    TSFFM SFFM;
    TEXP EXP;
    TPULSE PULSE;
    TPWL PWL;
    TAC AC;

    TStimuli() { PWL.Initialiser(); }
};

// The error codes of the checks (0: none).
enum : int {
    esConversion = 1,
    esFrequence = 20,
    esTAU1 = 30,
    esTAU2 = 31,
    esTR = 40,
    esTF = 41,
    esPW = 42,
    esPER = 43,
    esPERPetite = 44,
    esTempsPWL = 50,
    esCroissancePWL = 51,
    esFC = 60,
    esFS = 61,
    esAmplitudeAC = 62,
};

QString MessageErreurStimuli(int ACode);

// The checks of the current kind, in order; the last failing one decides.
// A PWL time below 0 gives 50, a time not above the one before it 51.
int VerifierStimuli(const TStimuli& AStimuli);
// A small-signal amplitude below 0 gives 62.
int VerifierAC(const TAC& AAC);

// A number typed into the editor's grids: "." or "," as the separator, an
// exponent allowed, nothing else; false for anything that is not a finite number.
bool LireReelStimuli(const QString& ATexte, double& AValeur);
// As the grids show a value: at most 0.001 with all its digits, else with at
// most 4 decimals.
QString TexteValeurStimuli(double AValeur);

// The points of the plot of the current kind, which must have passed its
// checks: 100 samples of SIN, SFFM and EXP, the six corners of one PULSE
// period, the PWL pairs. DC has none (the plot draws it as a level).
std::vector<TPointStimuli> EchantillonsStimuli(const TStimuli& AStimuli);
// The times the plot marks: a quarter, a half and three quarters of the span
// for SIN, PWL and SFFM; TD1 and TD2 for EXP; TD and TD + TR + PW for PULSE.
std::vector<double> TempsRemarquables(const TStimuli& AStimuli, double ASpan);

// The source text of a circuit line, as SPICE reads it: "dc 5", "sin(0 1 1000 0 0)",
// "pwl(0 3 1 5)", ... followed by "ac <mag> <phase>", "distof1 ..." and
// "distof2 ..." for the small-signal values that are not all zero.
QString TexteSpiceStimuli(const TStimuli& AStimuli);
// Reads a source text back, as TexteSpiceStimuli writes it or as SPICE reads
// one typed by hand: the DC value with or without its "dc", none at all for
// a level of 0; "ac", "distof1" and "distof2" with their magnitude 1 and phase
// 0 when left out; numbers with a scale ("1k", "10meg", "5u"). False,
// AStimuli untouched, for anything else, and for more than one waveform.
bool LireTexteSpiceStimuli(const QString& ATexte, TStimuli& AStimuli);

// The symbol's simulator parameter that holds the stimulus.
inline const QString ParamStimuli = QStringLiteral("%STIMULI");
// Stores the stimulus in the symbol: the parameter "%STIMULI" gets the source
// text, and the template becomes the parameter alone (the stimulus is the
// whole source description) when it does not take the parameter in, or when
// the symbol's whole line read as a source before.
void EcrireStimuliDansSymbole(TSymbole& S, const TStimuli& AStimuli);
// The stimulus the symbol holds: its whole simulator line when that reads as
// a source (with what parameters such as "%ac" give it), else the parameter
// "%STIMULI" alone; false, AStimuli untouched, when neither reads.
bool LireStimuliDuSymbole(const TSymbole& S, TStimuli& AStimuli);
// The symbol carries a stimulus written by the editor.
bool SymboleAvecStimuli(const TSymbole& S);
