// The net search over the ladder documents: building the items and their
// index, then taking every net with its pins, as the rule check and the
// netlists do. Every symbol's pins meet a wire, so the nets are many and
// small, and a label carries each chain over to the next sheet. Then over
// objects piled on one point, where the search and the connection queries
// must grow with the objects' number, not its square. A large drawing's
// index is partly built on several threads: timed by the clock.

#include "bench/bancs.h"
#include "bench/generateur.h"
#include "core/analysis/rech.h"
#include "core/model/connectivity/indexconnexions.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A row (0) and a column (1) at three sizes, each fitted to its own curve.
void SurLigneEtColonne(benchmark::internal::Benchmark* b, int sens)
{
    b->ArgsProduct({{1000, 10000, 100000}, {sens}})->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity();
}

std::unique_ptr<TSchema> Echelle(int symboles)
{
    auto d = std::make_unique<TSchema>();
    GenererEchelle(*d, symboles);
    return d;
}

void BM_RechTousLesReseaux(benchmark::State& state)
{
    const int symboles = SymbolesEchelle(state);
    const std::unique_ptr<TSchema> d = Echelle(symboles);
    int reseaux = 0;
    int broches = 0;
    for (auto _ : state) {
        TListRech L;
        L.Init(d->ListS, d->ListF, d->ListJ, d->ListLa, d->ListE, 0);
        TListBro lb;
        reseaux = 0;
        broches = 0;
        while (TRech* premier = L.Premier()) {
            L.BrocheUnReseau(*premier, lb);
            ++reseaux;
            broches += lb.Count();
        }
        benchmark::DoNotOptimize(broches);
    }
    state.counters["reseaux"] = reseaux;
    state.counters["broches"] = broches;
    state.counters["symboles/s"] = benchmark::Counter(static_cast<double>(symboles) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RechTousLesReseaux)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

// One net of the whole document, as the net highlight asks for the wire under
// the cursor: the build and one search.
void BM_RechReseauDuFil(benchmark::State& state)
{
    const std::unique_ptr<TSchema> d = Echelle(SymbolesEchelle(state));
    const TFilBus* milieu = d->ListF.FilBus(d->ListF.Count() / 2);
    for (auto _ : state) {
        TListRech L;
        L.Init(d->ListS, d->ListF, d->ListJ, d->ListLa, d->ListE, 0);
        TListFBu fils;
        L.ChercherReseauFil(milieu, fils);
        benchmark::DoNotOptimize(fils.Count());
    }
}
BENCHMARK(BM_RechReseauDuFil)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every object on one point: the wires meet each other and the junctions
// there, so the time must grow with their number, not with its square.
void BM_RechEmpilement(benchmark::State& state)
{
    const int fils = static_cast<int>(state.range(0));
    TSchema d;
    GenererEmpilement(d, fils);
    int items = 0;
    for (auto _ : state) {
        TListRech L;
        L.Init(d.ListS, d.ListF, d.ListJ, d.ListLa, d.ListE, 0);
        TReseauRech reseau;
        L.ChercherReseau(*L.Premier(), reseau);
        items = reseau.Count();
        TBrochesDesReseaux tous;
        TListRech L2;
        L2.Init(d.ListS, d.ListF, d.ListJ, d.ListLa, d.ListE, 0);
        L2.EnleverTousLesReseaux(tous);
        benchmark::DoNotOptimize(tous.Count());
    }
    state.counters["items"] = items;
    state.counters["objets/s"] = benchmark::Counter(static_cast<double>(fils + fils / 10) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.SetComplexityN(fils);
}
BENCHMARK(BM_RechEmpilement)->Arg(4000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity();

// Wires nested along one row (0) or one column (1), a junction on every end:
// every point of the line lies inside most of the wires.
void BM_RechImbrication(benchmark::State& state)
{
    const int fils = static_cast<int>(state.range(0));
    TSchema d;
    GenererImbrication(d, fils, state.range(1) != 0);
    int reseaux = 0;
    for (auto _ : state) {
        TListRech L;
        L.Init(d.ListS, d.ListF, d.ListJ, d.ListLa, d.ListE, 0);
        TReseauRech reseau;
        L.ChercherReseau(*L.Premier(), reseau);
        TBrochesDesReseaux tous;
        TListRech L2;
        L2.Init(d.ListS, d.ListF, d.ListJ, d.ListLa, d.ListE, 0);
        L2.EnleverTousLesReseaux(tous);
        reseaux = tous.Count();
        benchmark::DoNotOptimize(reseau.Count());
    }
    state.counters["reseaux"] = reseaux;
    state.counters["objets/s"] = benchmark::Counter(static_cast<double>(2 * fils) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.SetComplexityN(fils);
}
BENCHMARK(BM_RechImbrication)->Apply([](benchmark::internal::Benchmark* b) { SurLigneEtColonne(b, 0); });
BENCHMARK(BM_RechImbrication)->Apply([](benchmark::internal::Benchmark* b) { SurLigneEtColonne(b, 1); });

// What the rule check asks of the index: each wire's T and I meetings and
// ends (and its labels), each junction on its wire (and each label's crossing).
int InterrogerIndex(const TIndexConnexions& ix, const TSchema& d, bool avecLabels)
{
    int trouves = 0;
    for (int i = 0; i < d.ListF.Count(); ++i) {
        TPoint p;
        trouves += ix.FilEnTSansJonction(i, p) ? 1 : 0;
        trouves += ix.FilEnI(i, p) ? 1 : 0;
        trouves += ix.NombreDeFil_BoutDuSegment(i, 0) > 2 ? 1 : 0;
        if (avecLabels)
            trouves += ix.NombreLabelSurFil(*d.ListF.FilBus(i)) > 2 ? 1 : 0;
    }
    for (int j = 0; j < d.ListJ.Count(); ++j)
        trouves += ix.JonctionSurFil(*d.ListJ.Jonction(j)) ? 1 : 0;
    if (avecLabels)
        for (int l = 0; l < d.ListLa.Count(); ++l)
            trouves += ix.CroisementFilAuPoint(d.ListLa.Label(l)->Pos(), 0) ? 1 : 0;
    return trouves;
}

// The connection queries of the rule check over the same pile: the index,
// then each wire's T and I meetings and ends, each junction on its wire.
void BM_ConnexionsEmpilement(benchmark::State& state)
{
    const int fils = static_cast<int>(state.range(0));
    TSchema d;
    GenererEmpilement(d, fils);
    int trouves = 0;
    for (auto _ : state) {
        const TIndexConnexions ix(d.ListS, d.ListF, d.ListJ, d.ListLa, d.ListE);
        trouves = InterrogerIndex(ix, d, false);
        benchmark::DoNotOptimize(trouves);
    }
    state.counters["trouves"] = trouves;
    state.counters["objets/s"] = benchmark::Counter(static_cast<double>(fils + fils / 10) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.SetComplexityN(fils);
}
BENCHMARK(BM_ConnexionsEmpilement)->Arg(4000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity();

// The same queries over wires nested along one row (0) or one column (1),
// with each wire's labels.
void BM_ConnexionsImbrication(benchmark::State& state)
{
    const int fils = static_cast<int>(state.range(0));
    TSchema d;
    GenererImbrication(d, fils, state.range(1) != 0);
    int trouves = 0;
    for (auto _ : state) {
        const TIndexConnexions ix(d.ListS, d.ListF, d.ListJ, d.ListLa, d.ListE);
        trouves = InterrogerIndex(ix, d, true);
        benchmark::DoNotOptimize(trouves);
    }
    state.counters["trouves"] = trouves;
    state.counters["objets/s"] = benchmark::Counter(static_cast<double>(2 * fils) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.SetComplexityN(fils);
}
BENCHMARK(BM_ConnexionsImbrication)->Apply([](benchmark::internal::Benchmark* b) { SurLigneEtColonne(b, 0); });
BENCHMARK(BM_ConnexionsImbrication)->Apply([](benchmark::internal::Benchmark* b) { SurLigneEtColonne(b, 1); });

// A sheet's wires joined to the first one of a long chain (a staircase of
// horizontal and vertical segments, end to end), as the editing tools ask.
void BM_ChaineDeFils(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TListFBu fils;
    TPoint p{0, 0};
    for (int i = 0; i < n; ++i) {
        const TPoint q = i % 2 == 0 ? TPoint{p.X + 100, p.Y} : TPoint{p.X, p.Y + 100};
        fils.Add(new TFilBus(p, q, TTipeBusFil::fil, 0));
        p = q;
    }
    const TListJon jonctions;
    int trouves = 0;
    for (auto _ : state) {
        TListObjet lj;
        TListObjet lf;
        fils.ChercherReseau(fils.FilBus(0), TTipeBusFil::fil, 0, jonctions, lj, lf);
        trouves = lf.Count();
        benchmark::DoNotOptimize(trouves);
    }
    state.counters["fils"] = trouves;
    fils.FreeObjetPointe();
}
BENCHMARK(BM_ChaineDeFils)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
