// The SPICE circuit writer over the ladder documents, 10k to 1M symbols on
// every sheet: the net search, the node names, the element lines and the
// atomic write of the file in the code page; alone, or after a rule check
// whose symbol records it reads. A large drawing's index is
// partly built on several threads: timed by the clock.

#include "bench/bancs.h"
#include "bench/generateur.h"
#include "core/analysis/cir.h"
#include "core/analysis/vre.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// With AApresVerification, the writer is given the symbol records of a
// rule check run once before, as the netlist tool gives them.
void CircuitEchelle(benchmark::State& state, bool AApresVerification)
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
    if (AApresVerification) {
        TOptionVRE option;
        option.Cible = 2;
        verif = LancerVRE(*d, option);
        p.Fiches = verif.Reseaux->Fiches.get();
    }
    qsizetype lignes = 0;
    for (auto _ : state) {
        const TResultatCIR r = CreerFichierCIR(*d, chemin, p);
        if (!r.Ecrit)
            state.SkipWithError("circuit not written");
        lignes = r.Lignes.size();
    }
    state.counters["lignes"] = static_cast<double>(lignes);
    state.counters["symboles/s"] = benchmark::Counter(static_cast<double>(symboles) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
void BM_CircuitEchelle(benchmark::State& state)
{
    CircuitEchelle(state, false);
}
BENCHMARK(BM_CircuitEchelle)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CircuitEchelleApresVerification(benchmark::State& state)
{
    CircuitEchelle(state, true);
}
BENCHMARK(BM_CircuitEchelleApresVerification)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
