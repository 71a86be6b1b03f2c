// The SPICE circuit writer over the ladder documents, 10k to 1M symbols on
// every sheet: the net search, the node names, the element lines and the
// atomic write of the file in the code page; alone, after a rule check
// whose symbol records it reads, or after one whose nets name its nodes
// (the netlist tool's way). A large drawing's index is partly built on
// several threads: timed by the clock.

#include "bench/bancs.h"
#include "bench/generateur.h"
#include "core/analysis/cir.h"
#include "core/analysis/vre.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

enum class VerificationAvant { Aucune, Fiches, Reseaux };

// After a check: the writer is given the symbol records of a rule check run
// once before, and with Reseaux its nets and their names too, as the netlist
// tool gives them.
void CircuitEchelle(benchmark::State& state, VerificationAvant AVerification)
{
    const int symboles = SymbolesEchelle(state);
    auto d = std::make_unique<TSchema>();
    GenererEchelle(*d, symboles);
    // Every part a resistor for the simulator, every sheet in the circuit.
    for (TObjet* o : d->ListS)
        static_cast<TSymbole*>(o)->ChaineZendral = QStringLiteral("<valeur>");
    d->ParamT.FUnique = false;
    RemplirSetFolio(d->ListFo.Count(), d->ParamT.SetFolio);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("echelle.cir"));
    TParamCIR p;
    p.Option.ForZendral = false;
    p.Moment = QDateTime::currentDateTime();
    TResultatVRE verif;
    if (AVerification != VerificationAvant::Aucune) {
        TOptionVRE option;
        option.Cible = 2;
        const bool reseaux = AVerification == VerificationAvant::Reseaux;
        verif = LancerVRE(*d, option, nullptr, reseaux);
        p.Fiches = verif.Reseaux->Fiches.get();
        if (reseaux)
            p.Reseaux = verif.Reseaux.get();
    }
    qsizetype lignes = 0;
    for (auto _ : state) {
        const TResultatCIR r = CreerFichierCIR(*d, chemin, p);
        if (!r.Ecrit)
            state.SkipWithError("circuit not written");
        if (r.ReseauxDeLaVerification != (AVerification == VerificationAvant::Reseaux))
            state.SkipWithError("the nets were not the ones asked for");
        lignes = r.Lignes.size();
    }
    state.counters["lignes"] = static_cast<double>(lignes);
    state.counters["symboles/s"] = benchmark::Counter(static_cast<double>(symboles) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
void BM_CircuitEchelle(benchmark::State& state)
{
    CircuitEchelle(state, VerificationAvant::Aucune);
}
BENCHMARK(BM_CircuitEchelle)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CircuitEchelleApresVerification(benchmark::State& state)
{
    CircuitEchelle(state, VerificationAvant::Fiches);
}
BENCHMARK(BM_CircuitEchelleApresVerification)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CircuitEchelleReseauxVerification(benchmark::State& state)
{
    CircuitEchelle(state, VerificationAvant::Reseaux);
}
BENCHMARK(BM_CircuitEchelleReseauxVerification)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
