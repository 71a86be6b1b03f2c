/*
 * Checks the stimulus model of a simulator voltage source: the validity checks and their codes,
 * number reading and writing for the editor grids, the sampled waveforms and their marked times,
 * the SPICE source text written and read back, storage in a symbol's parameters, and the circuit
 * file that ngspice runs. Most cases start from AvecGenre, which takes one waveform kind with its
 * defaults, and change single fields, so each expectation depends on those defaults. The circuit
 * tests share the one-sheet schematic built by CircuitStimuli and the CIR parameters of
 * ParamSpiceStimuli.
 */
#include "core/analysis/stimuli.h"

#include "core/analysis/cir.h"
#include "core/model/objects/zdcommand.h"
#include "core/model/symbols/symboledonnees.h"
#include "rechfixture.h"
#include "tests/support/tempdir.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// One row of the check table: a label printed on failure, the stimulus to check, and the code
// VerifierStimuli must return, 0 meaning no error.
struct CasVerification {
    const char* Nom;
    TStimuli St;
    int Code;
};

// Default-constructs a TStimuli and changes only the waveform kind, so every other field keeps its
// default; the table below expects those defaults to pass every check.
TStimuli AvecGenre(TGenreStimuli g)
{
    TStimuli s;
    s.Genre = g;
    return s;
}

// Builds the check table. Some rows reuse the stimulus of the row before, so two faults are
// present at once and the expected code shows which check wins: an SFFM with both FC = -1 and FS =
// 0 must report esFS.
std::vector<CasVerification> CasDeVerification()
{
    std::vector<CasVerification> c;
    // Each waveform kind with its default values must pass with code 0.
    for (TGenreStimuli g : {gsDC, gsSIN, gsPWL, gsSFFM, gsEXP, gsPULSE})
        c.push_back({"defaults pass", AvecGenre(g), 0});
    TStimuli s = AvecGenre(gsSIN);
    s.SIN.FREQ = 0;
    c.push_back({"SIN without frequency", s, esFrequence});
    s = AvecGenre(gsSFFM);
    s.SFFM.FC = -1;
    c.push_back({"SFFM carrier", s, esFC});
    // s still holds FC = -1 here, so expecting esFS shows that a later failing check overwrites
    // the code of an earlier one.
    s.SFFM.FS = 0;
    c.push_back({"SFFM: the last failing check decides", s, esFS});
    s = AvecGenre(gsEXP);
    s.EXP.TAU1 = 0;
    c.push_back({"EXP rise", s, esTAU1});
    // TAU1 is still 0 here; expecting esTAU2 shows that the fall check runs after the rise check.
    s.EXP.TAU2 = 0;
    c.push_back({"EXP fall after rise", s, esTAU2});
    s = AvecGenre(gsPULSE);
    s.PULSE.TR = 0;
    c.push_back({"PULSE rise", s, esTR});
    s = AvecGenre(gsPULSE);
    s.PULSE.TF = 0;
    c.push_back({"PULSE fall", s, esTF});
    s = AvecGenre(gsPULSE);
    // A period of 0 gets esPERPetite, not a code of its own.
    s.PULSE.PER = 0;
    c.push_back({"PULSE period 0 is also too small", s, esPERPetite});
    // TD + TR + PW + TF equal to PER.
    s = AvecGenre(gsPULSE);
    // 2e-8 + 1e-8 + 6e-8 + 1e-8 = 1e-7, the default period seen in PulseIsItsSixCorners; equality
    // already counts as too small, so the period must be strictly longer than the pulse.
    s.PULSE.TD = 2e-8;
    s.PULSE.TR = 1e-8;
    s.PULSE.TF = 1e-8;
    s.PULSE.PW = 6e-8;
    c.push_back({"PULSE period equal to the pulse", s, esPERPetite});
    // With PW = 0 and TD = 8e-8 the sum is again 8e-8 + 1e-8 + 0 + 1e-8 = 1e-7, so both the width
    // and the period checks fail, and the period code is the one expected.
    s.PULSE.PW = 0;
    s.PULSE.TD = 8e-8;
    c.push_back({"PULSE width 0 and period too small: 44 wins", s, esPERPetite});
    s = AvecGenre(gsPULSE);
    // Width 0 with the default timings: only the width check fails.
    s.PULSE.PW = 0;
    c.push_back({"PULSE width 0 alone", s, esPW});
    s = AvecGenre(gsPWL);
    // A negative time on the first pair gives esTempsPWL.
    s.PWL.Couple[0].t = -1;
    c.push_back({"PWL negative time", s, esTempsPWL});
    s = AvecGenre(gsPWL);
    // Pair 4 takes pair 3's time: equal times already break the increasing order.
    s.PWL.Couple[4].t = s.PWL.Couple[3].t;
    c.push_back({"PWL time repeated", s, esCroissancePWL});
    s = AvecGenre(gsPWL);
    // A time of 2 at pair 9 is expected to break the increasing order against the default pairs.
    s.PWL.Couple[9].t = 2;
    c.push_back({"PWL going back", s, esCroissancePWL});
    s = AvecGenre(gsPWL);
    // Pair 20 lies past the default NbPoint, so even a negative time there passes: only the
    // counted pairs are checked.
    s.PWL.Couple[20].t = -5;
    c.push_back({"PWL pairs beyond the count are not checked", s, 0});
    return c;
}

} // namespace

// Runs the whole table, then the small-signal checks: a default TAC passes, a negative phase is
// accepted, and a negative distortion magnitude gives esAmplitudeAC. The last lines pin the French
// message shown for several codes.
TEST(Stimuli, ChecksGiveTheirCodes)
{
    // The row's label goes into the failure message, so a failing row can be found.
    for (const CasVerification& c : CasDeVerification())
        EXPECT_EQ(VerifierStimuli(c.St), c.Code) << c.Nom;
    TAC ac;
    EXPECT_EQ(VerifierAC(ac), 0);
    ac.ACMAG = 1;
    ac.ACPHASE = -90;
    EXPECT_EQ(VerifierAC(ac), 0) << "a negative phase is fine";
    ac.DISTO2MAG = -0.1;
    EXPECT_EQ(VerifierAC(ac), esAmplitudeAC);
    EXPECT_EQ(MessageErreurStimuli(esAmplitudeAC), QStringLiteral("Amplitude doit être positive ou nulle"));
    EXPECT_EQ(MessageErreurStimuli(esPERPetite), QStringLiteral("Période PER trop petite"));
    EXPECT_EQ(MessageErreurStimuli(esCroissancePWL), QStringLiteral("t non croissant"));
    EXPECT_EQ(MessageErreurStimuli(esTempsPWL), QStringLiteral("Temps non valide"));
}

// LireReelStimuli accepts a decimal or exponent number with spaces around it and a comma as
// decimal separator; it refuses words, empty text, unit suffixes such as 1k, infinity, NaN and two
// decimal points.
TEST(Stimuli, NumbersOfTheGrids)
{
    const struct {
        const char* Texte;
        bool Ok;
        double Valeur;
    } cas[] = {{"1000", true, 1000}, {" 2e-9 ", true, 2e-9}, {"0,5", true, 0.5}, {"-3.25", true, -3.25},
               {"abc", false, 0},    {"", false, 0},          {"1k", false, 0},   {"inf", false, 0},
               {"nan", false, 0},    {"1.2.3", false, 0}};
    for (const auto& c : cas) {
        double v = 0;
        EXPECT_EQ(LireReelStimuli(QString::fromUtf8(c.Texte), v), c.Ok) << c.Texte;
        // The value is compared only on success; after a refusal this test does not look at it.
        if (c.Ok) {
            EXPECT_DOUBLE_EQ(v, c.Valeur) << c.Texte;
        }
    }
    // The expected texts fit five significant digits in %g style: 1.234567 is rounded to 1.2346,
    // and 2e-9 gets a two-digit exponent.
    EXPECT_EQ(TexteValeurStimuli(2e-9), QStringLiteral("2e-09"));
    EXPECT_EQ(TexteValeurStimuli(0.001), QStringLiteral("0.001"));
    EXPECT_EQ(TexteValeurStimuli(1.234567), QStringLiteral("1.2346"));
    EXPECT_EQ(TexteValeurStimuli(1000), QStringLiteral("1000"));
}

TEST(Stimuli, SineWaitsForItsDelayThenDecays)
{
    TStimuli s = AvecGenre(gsSIN);
    // Read, as the expected formula below reads them, as offset 0.5, amplitude 2, 1000 Hz, delay
    // 1e-3 s and damping 200.
    s.SIN = {0.5, 2, 1000, 1e-3, 200};
    const std::vector<TPointStimuli> p = EchantillonsStimuli(s);
    ASSERT_EQ(p.size(), 100u);
    // The sampled span is four periods plus the delay: (4 / 1000 + 1e-3) / 100 = 5e-5 s per step,
    // starting at 0, so the last of the 100 samples is at 99 steps, 4.95e-3 s, one step short of
    // the span.
    const double pas = (4 / 1000.0 + 1e-3) / 100;
    EXPECT_DOUBLE_EQ(p[0].t, 0);
    EXPECT_DOUBLE_EQ(p[1].t, pas);
    EXPECT_NEAR(p.back().t, 99 * pas, 1e-15);
    for (const TPointStimuli& q : p) {
        // Before the delay the source holds the offset; after it the sine starts at phase 0 from u
        // = t - TD and decays as exp(-u × 200).
        if (q.t < 1e-3) {
            EXPECT_DOUBLE_EQ(q.v, 0.5) << q.t;
        } else {
            const double u = q.t - 1e-3;
            EXPECT_NEAR(q.v, 0.5 + 2 * std::exp(-u * 200) * std::sin(2 * std::numbers::pi * 1000 * u), 1e-12) << q.t;
        }
    }
    // Without delay the steps are 4e-5: sample 25 lies one period in, back
    // at the offset, and sample 5 near the first crest.
    TStimuli sansRetard = s;
    // With TD and DF both 0 the span is 4e-3 s, so 4e-3 / 100 = 4e-5 per step: sample 25 falls at
    // 1e-3 s, one whole period, and sample 5 at 2e-4 s, a fifth of a period, hence sin(2π × 0.2).
    sansRetard.SIN.TD = 0;
    sansRetard.SIN.DF = 0;
    const std::vector<TPointStimuli> c = EchantillonsStimuli(sansRetard);
    EXPECT_NEAR(c[25].v, 0.5, 1e-9);
    EXPECT_NEAR(c[5].v, 0.5 + 2 * std::sin(2 * std::numbers::pi * 0.2), 1e-12);
    // For this sine three marked times are expected, the middle one half of the end time passed
    // in.
    const std::vector<double> t = TempsRemarquables(s, p.back().t);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_DOUBLE_EQ(t[1], p.back().t / 2);
}

TEST(Stimuli, ExponentialRisesThenFalls)
{
    TStimuli s = AvecGenre(gsEXP);
    // Read as V1 = 1, V2 = 4, TD1 = 10, TAU1 = 5, TD2 = 40, TAU2 = 10, as the expected curve below
    // uses them.
    s.EXP = {1, 4, 10, 5, 40, 10};
    const std::vector<TPointStimuli> p = EchantillonsStimuli(s);
    ASSERT_EQ(p.size(), 100u);
    // 6 × TAU2 + TD2 = 100: the samples fall on whole times.
    for (const TPointStimuli& q : p) {
        // V1 until TD1, then a rise towards V2 with TAU1; from TD2 a fall of the same height (V1 -
        // V2 = -3) with TAU2 is added on top.
        double attendu = 1;
        if (q.t >= 10)
            attendu = 1 + 3 * (1 - std::exp(-(q.t - 10) / 5));
        if (q.t >= 40)
            attendu += -3 * (1 - std::exp(-(q.t - 40) / 10));
        EXPECT_NEAR(q.v, attendu, 1e-12) << q.t;
    }
    EXPECT_DOUBLE_EQ(p[5].v, 1) << "before TD1";
    // At t = 39 the rise has run 29 s, about 5.8 × TAU1, so 3 × exp(-5.8) ≈ 0.009 is left and the
    // value is about 3.991.
    EXPECT_GT(p[39].v, 3.99) << "risen before TD2";
    // At t = 99 the fall has run 59 s, 5.9 × TAU2: 4 - 3 × (1 - exp(-5.9)) ≈ 1.008.
    EXPECT_LT(p[99].v, 1.01) << "back near V1 at the end";
    EXPECT_EQ(TempsRemarquables(s, p.back().t), (std::vector<double>{10, 40}));
}

TEST(Stimuli, PulseIsItsSixCorners)
{
    // The default pulse, as the text test below writes it: V1 0.5, V2 2, TD 2e-9, TR 1e-12, TF
    // 1e-12, PW 5e-8, PER 1e-7.
    TStimuli s = AvecGenre(gsPULSE);
    const std::vector<TPointStimuli> p = EchantillonsStimuli(s);
    const TPULSE& u = s.PULSE;
    // One period drawn as its six corners instead of evenly spaced samples: the start, the end of
    // the delay, the top after TR, the end of the width, back to V1 after TF, and the end of the
    // period.
    const std::vector<std::pair<double, double>> attendus = {{0, 0.5},
                                                             {2e-9, 0.5},
                                                             {2e-9 + 1e-12, 2},
                                                             {2e-9 + 1e-12 + 5e-8, 2},
                                                             {2e-9 + 1e-12 + 5e-8 + 1e-12, 0.5},
                                                             {1e-7, 0.5}};
    ASSERT_EQ(p.size(), attendus.size());
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_DOUBLE_EQ(p[i].t, attendus[i].first) << i;
        EXPECT_DOUBLE_EQ(p[i].v, attendus[i].second) << i;
    }
    // Marked times are the start of the rise (TD) and the start of the fall (TD + TR + PW).
    EXPECT_EQ(TempsRemarquables(s, u.PER), (std::vector<double>{u.TD, u.TD + u.TR + u.PW}));
}

TEST(Stimuli, SourceTextReadsBack)
{
    // The text holds the seven pulse numbers, then "ac MAG PHASE", then "distof1 MAG PHASE" since
    // a first distortion magnitude is set; reading it restores the kind and the values.
    TStimuli s = AvecGenre(gsPULSE);
    s.AC.ACMAG = 1;
    s.AC.DISTO1MAG = 0.5;
    s.AC.DISTO1PHASE = 45;
    EXPECT_EQ(TexteSpiceStimuli(s),
              QStringLiteral("pulse(0.5 2 2e-09 1e-12 1e-12 5e-08 1e-07) ac 1 0 distof1 0.5 45"));
    TStimuli l;
    ASSERT_TRUE(LireTexteSpiceStimuli(TexteSpiceStimuli(s), l));
    EXPECT_EQ(l.Genre, gsPULSE);
    EXPECT_DOUBLE_EQ(l.PULSE.PW, 5e-8);
    EXPECT_DOUBLE_EQ(l.AC.DISTO1PHASE, 45);

    TStimuli w = AvecGenre(gsPWL);
    // PWL writes only the NbPoint pairs, each as time then value.
    w.PWL.NbPoint = 3;
    w.PWL.Couple[0] = {0, 1};
    w.PWL.Couple[1] = {1e-3, -2};
    w.PWL.Couple[2] = {2e-3, 0};
    EXPECT_EQ(TexteSpiceStimuli(w), QStringLiteral("pwl(0 1 0.001 -2 0.002 0)"));
    ASSERT_TRUE(LireTexteSpiceStimuli(TexteSpiceStimuli(w), l));
    EXPECT_EQ(l.PWL.NbPoint, 3);
    EXPECT_DOUBLE_EQ(l.PWL.Couple[1].v, -2);

    // The default DC value is 5, written as "dc 5".
    EXPECT_EQ(TexteSpiceStimuli(AvecGenre(gsDC)), QStringLiteral("dc 5"));
    TStimuli avant = AvecGenre(gsSIN);
    // Each text must be refused: an empty text, a wrong argument count, an unknown function, an
    // extra ac number, an odd PWL count, a value before its keyword, two waveforms, a repeated ac,
    // junk after a number, and a value out of double range.
    for (const char* faux : {"", "sin(1 2 3)", "bruit(1 2)", "dc 5 ac 1 0 2", "pwl(0 1 1)", "5 dc",
                             "dc 1 sin(0 1 1000 0 0)", "ac 1 ac 2", "dc 5x3", "dc 1e999"}) {
        // A fresh copy for each text, so that the kind left unchanged is checked for each text on
        // its own.
        TStimuli x = avant;
        EXPECT_FALSE(LireTexteSpiceStimuli(QString::fromUtf8(faux), x)) << faux;
        EXPECT_EQ(x.Genre, gsSIN) << "left untouched: " << faux;
    }
}

// Texts typed by hand in the symbol's parameter, as SPICE reads them: every
// value the editor shows comes from them, the small-signal ones included.
TEST(Stimuli, HandWrittenSourceTextsReadAsSpiceReadsThem)
{
    struct Cas {
        const char* texte;
        TGenreStimuli genre;
        double dc;
        TAC ac;
    };
    // The rows show the reading rules: a bare number is the DC value, "ac" alone means magnitude 1
    // at phase 0, keywords ignore case and may come in any order, a bare "distof1" gets magnitude
    // 1, and the scale suffixes k, m, meg and u apply while a trailing "v" is ignored.
    const Cas cas[] = {
        {"dc 0 ac 1", gsDC, 0, {1, 0, 0, 0, 0, 0}},
        {"dc 5 ac 1", gsDC, 5, {1, 0, 0, 0, 0, 0}},
        {"DC 2 AC 0.5 -90", gsDC, 2, {0.5, -90, 0, 0, 0, 0}},
        {"ac", gsDC, 0, {1, 0, 0, 0, 0, 0}},
        {"ac 2", gsDC, 0, {2, 0, 0, 0, 0, 0}},
        {"5", gsDC, 5, {}},
        {"-12 ac 1", gsDC, -12, {1, 0, 0, 0, 0, 0}},
        {"ac 1 dc 3", gsDC, 3, {1, 0, 0, 0, 0, 0}},
        {"dc 5 distof1 distof2 0.2 45", gsDC, 5, {0, 0, 1, 0, 0.2, 45}},
        {"dc 1.5k ac 100m", gsDC, 1500, {0.1, 0, 0, 0, 0, 0}},
        {"dc 10meg", gsDC, 1e7, {}},
        {"dc 5v ac 2u", gsDC, 5, {2e-6, 0, 0, 0, 0, 0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        // The target starts as a pulse, so the expected gsDC shows that the text sets the kind.
        TStimuli l = AvecGenre(gsPULSE);
        ASSERT_TRUE(LireTexteSpiceStimuli(QString::fromUtf8(c.texte), l));
        EXPECT_EQ(l.Genre, c.genre);
        EXPECT_DOUBLE_EQ(l.DC, c.dc);
        EXPECT_DOUBLE_EQ(l.AC.ACMAG, c.ac.ACMAG);
        EXPECT_DOUBLE_EQ(l.AC.ACPHASE, c.ac.ACPHASE);
        EXPECT_DOUBLE_EQ(l.AC.DISTO1MAG, c.ac.DISTO1MAG);
        EXPECT_DOUBLE_EQ(l.AC.DISTO1PHASE, c.ac.DISTO1PHASE);
        EXPECT_DOUBLE_EQ(l.AC.DISTO2MAG, c.ac.DISTO2MAG);
        EXPECT_DOUBLE_EQ(l.AC.DISTO2PHASE, c.ac.DISTO2PHASE);
        // Written back, the values are the same ones.
        TStimuli relu;
        ASSERT_TRUE(LireTexteSpiceStimuli(TexteSpiceStimuli(l), relu)) << TexteSpiceStimuli(l).toStdString();
        EXPECT_DOUBLE_EQ(relu.DC, l.DC);
        EXPECT_DOUBLE_EQ(relu.AC.ACMAG, l.AC.ACMAG);
        EXPECT_DOUBLE_EQ(relu.AC.DISTO2PHASE, l.AC.DISTO2PHASE);
    }
    // A waveform with scaled values and a small-signal magnitude alone.
    TStimuli s;
    // A waveform text sets its own kind and the ac part, 1k being read as 1000.
    ASSERT_TRUE(LireTexteSpiceStimuli(QStringLiteral("sin(0 1 1k 0 0) ac 1"), s));
    EXPECT_EQ(s.Genre, gsSIN);
    EXPECT_DOUBLE_EQ(s.SIN.FREQ, 1000);
    EXPECT_DOUBLE_EQ(s.AC.ACMAG, 1);
    EXPECT_DOUBLE_EQ(s.DC, 5) << "a waveform leaves the DC entry as it was";
}

TEST(Stimuli, StoredInTheSymbolParameters)
{
    // With no parameter yet nothing is read and the symbol does not count as having a stimulus.
    TSymbole s;
    s.Divers.Special = sStimuliV;
    s.Champ[1].Text = QStringLiteral("V1");
    TStimuli lu;
    EXPECT_FALSE(LireStimuliDuSymbole(s, lu));
    EXPECT_FALSE(SymboleAvecStimuli(s));
    TStimuli st = AvecGenre(gsSIN);
    EcrireStimuliDansSymbole(s, st);
    // Writing sets the template to ParamStimuli and stores the SPICE text in a single parameter;
    // writing again replaces its value.
    EXPECT_EQ(s.ChaineZendral, ParamStimuli);
    ASSERT_EQ(s.LWi().Count(), 1);
    EXPECT_EQ(s.ParamZendral(), QStringLiteral("sin(0 1 1000 0 0)"));
    // Written again: the same parameter, no second one.
    st.SIN.VA = 3;
    EcrireStimuliDansSymbole(s, st);
    EXPECT_EQ(s.LWi().Count(), 1);
    EXPECT_EQ(s.ParamZendral(), QStringLiteral("sin(0 3 1000 0 0)"));
    ASSERT_TRUE(LireStimuliDuSymbole(s, lu));
    EXPECT_DOUBLE_EQ(lu.SIN.VA, 3);
    // A template that takes the parameter in with words that are no part of a
    // source is kept.
    s.ChaineZendral = QStringLiteral("%STIMULI noise 1");
    EcrireStimuliDansSymbole(s, st);
    EXPECT_EQ(s.ChaineZendral, QStringLiteral("%STIMULI noise 1"));
    // The symbol is still counted as having a stimulus through that kept template.
    EXPECT_TRUE(SymboleAvecStimuli(s));
}

// Parts of the source kept in the template or in parameters of their own
// ("%ac"): the stimulus is the whole line the circuit gets, and written back
// it says each part once, in the parameter alone.
TEST(Stimuli, ReadFromTheWholeSimulatorLine)
{
    struct Cas {
        const char* modele;
        QList<QPair<const char*, const char*>> parametres;
        double dc;
        double acmag;
        const char* apres;
    };
    // Each row: the template, its own %-parameters and their values, the DC and AC magnitude read
    // from the expanded line, and the one parameter text written back. The second row shows names
    // matched without case: %AC in the template finds %ac.
    const QList<Cas> cas = {
        {"dc %dc ac %ac", {{"%dc", "5"}, {"%ac", "1"}}, 5, 1, "dc 5 ac 1 0"},
        {"%STIMULI ac %AC", {{"%STIMULI", "dc 3"}, {"%ac", "2"}}, 3, 2, "dc 3 ac 2 0"},
        {"%STIMULI ac 1", {{"%STIMULI", "dc 0"}}, 0, 1, "dc 0 ac 1 0"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.modele);
        TSymbole s;
        s.Divers.Special = sStimuliV;
        s.ChaineZendral = QString::fromUtf8(c.modele);
        for (const auto& [chaine, valeur] : c.parametres)
            s.Rares().LWi.AddPossede(std::make_unique<TZendral>(QString::fromUtf8(chaine), QString(), QString::fromUtf8(valeur)));
        TStimuli lu;
        ASSERT_TRUE(LireStimuliDuSymbole(s, lu));
        EXPECT_EQ(lu.Genre, gsDC);
        EXPECT_DOUBLE_EQ(lu.DC, c.dc);
        EXPECT_DOUBLE_EQ(lu.AC.ACMAG, c.acmag);
        // Writing back folds the template's parts into the one stimulus parameter, and the AC
        // phase, absent before, is written as 0.
        EcrireStimuliDansSymbole(s, lu);
        EXPECT_EQ(s.ChaineZendral, ParamStimuli);
        EXPECT_EQ(s.ParamZendral(), QString::fromUtf8(c.apres));
        EXPECT_TRUE(SymboleAvecStimuli(s));
    }
}

namespace {

// A 1 kHz stimulus into "IN", loaded by R1 to the ground.
TSymbole* CircuitStimuli(DocumentAnalyse& D)
{
    TOptionNouveauFolio onf;
    onf.Choix = onf_Vierge;
    onf.Numero = D.Doc.NouveauNumeroFolio();
    D.Doc.AjouterUnFolio(onf);
    // V1's pins sit at the left ends of two wires and R1's at their right ends; the top wire
    // carries the label IN and the bottom one the GND power symbol.
    TSymbole* v = D.Symbole(QStringLiteral("V1"),
                            {{QStringLiteral("1"), {1000, 1000}}, {QStringLiteral("2"), {1000, 3000}}}, 0, sStimuliV);
    TSymbole* r = D.Symbole(QStringLiteral("R1"),
                            {{QStringLiteral("1"), {3000, 1000}}, {QStringLiteral("2"), {3000, 3000}}});
    // Both symbols' pins are given the analogue electrical type.
    for (TSymbole* s : {v, r})
        for (int i = 0; i < s->LBr.Count(); ++i)
            s->LBr.Broche(i)->SetTypeE(TTypeBrocheE::analogique);
    r->Champ[2].Text = QStringLiteral("1k");
    r->ChaineZendral = QStringLiteral("<valeur>");
    D.Fil({1000, 1000}, {3000, 1000});
    D.Label({2000, 1000}, QStringLiteral("IN"));
    D.Fil({1000, 3000}, {3000, 3000});
    D.Alim(QStringLiteral("GND"), {3000, 3000});
    // A 2 ms transient in 10 µs steps, and a measure named vcrete of the peak of v(IN), which the
    // ngspice test looks for in the output.
    for (const char* t : {".tran 10u 2m", ".meas tran vcrete MAX v(IN)"}) {
        auto* c = new TZDCommand(0);
        c->Text = QString::fromUtf8(t);
        D.Doc.ListWc.Add(c);
    }
    return v;
}

TParamCIR ParamSpiceStimuli()
{
    // ForZendral off and one fixed Moment for every write in these tests.
    TParamCIR p;
    p.Option.ForZendral = false;
    p.Moment = QDateTime(QDate(2026, 3, 14), QTime(9, 0));
    return p;
}

} // namespace

TEST(Stimuli, WrittenIntoTheCircuitAndRunByNgspice)
{
    DocumentAnalyse D;
    TSymbole* v = CircuitStimuli(D);
    TempDir t;
    const QString chemin = t.Chemin(QStringLiteral("stimuli.cir"));
    // Without a stored stimulus the source gives no line, as before.
    TResultatCIR r = CreerFichierCIR(D.Doc, chemin, ParamSpiceStimuli());
    // No output line starts with V1 while the source has no stimulus.
    for (const QString& l : r.Lignes)
        EXPECT_FALSE(l.startsWith(QStringLiteral("V1"))) << l.toStdString();

    TStimuli st;
    st.Genre = gsSIN;
    st.SIN = {0, 2, 1000, 0, 0};
    EcrireStimuliDansSymbole(*v, st);
    r = CreerFichierCIR(D.Doc, chemin, ParamSpiceStimuli());
    ASSERT_TRUE(r.Ecrit);
    EXPECT_EQ(r.Total(), 0);
    // The source line holds the name, node IN, node 0 for the ground side, then the stimulus text.
    EXPECT_TRUE(r.Lignes.contains(QStringLiteral("V1 IN 0 sin(0 2 1000 0 0)"))) << r.Lignes.join('\n').toStdString();

    // A source named without its letter gets it.
    v->Champ[1].Text = QStringLiteral("S1");
    r = CreerFichierCIR(D.Doc, chemin, ParamSpiceStimuli());
    EXPECT_TRUE(r.Lignes.contains(QStringLiteral("VS1 IN 0 sin(0 2 1000 0 0)"))) << r.Lignes.join('\n').toStdString();

    // The run needs ngspice on the PATH; without it the file checks above still count and the rest
    // is skipped.
    const QString ng = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (ng.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // -b runs ngspice in batch mode on the written file.
    p.start(ng, {QStringLiteral("-b"), chemin});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString sortie = QString::fromLocal8Bit(p.readAll());
    EXPECT_FALSE(sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << sortie.toStdString();
    // The measure is printed as "vcrete = value"; a sine of amplitude 2 and offset 0 should reach
    // about 2 V at IN.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("vcrete\\s*=\\s*([-+0-9.eE]+)")).match(sortie);
    ASSERT_TRUE(m.hasMatch()) << sortie.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 2.0, 0.01) << "the sine's crest reaches the node";
}

TEST(Stimuli, KeptByTheDocumentFile)
{
    DocumentAnalyse D;
    TSymbole* v = CircuitStimuli(D);
    TStimuli st;
    st.Genre = gsPWL;
    st.PWL.NbPoint = 3;
    st.PWL.Couple[0] = {0, 0};
    st.PWL.Couple[1] = {1e-6, 5};
    st.PWL.Couple[2] = {2e-6, 0};
    st.AC.ACMAG = 1;
    // The source gets a three-point PWL plus an AC magnitude, then the whole document goes through
    // its text lines and is read into a new schematic.
    EcrireStimuliDansSymbole(*v, st);
    QStringList lignes;
    D.Doc.EcrireLignes(lignes);
    TSchema lu;
    lu.LireLignes(lignes);
    TSymbole* l = nullptr;
    // Finds the source by its Special kind, casting each object of ListS to TSymbole.
    for (TObjet* o : lu.ListS)
        if (static_cast<TSymbole*>(o)->Divers.Special == sStimuliV)
            l = static_cast<TSymbole*>(o);
    ASSERT_NE(l, nullptr);
    // The ac part comes back with its phase written out as "ac 1 0".
    EXPECT_EQ(l->ParamZendral(), QStringLiteral("pwl(0 0 1e-06 5 2e-06 0) ac 1 0"));
    TStimuli relu;
    ASSERT_TRUE(LireStimuliDuSymbole(*l, relu));
    EXPECT_EQ(relu.Genre, gsPWL);
    EXPECT_EQ(relu.PWL.NbPoint, 3);
}
