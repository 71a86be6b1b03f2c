// One undo step of a large generated document: the whole-document snapshot
// taken before every change, with the memory it holds, and undoing it.

#include "bench/generateur.h"
#include "core/model/editing/annuler.h"


#include <benchmark/benchmark.h>

#include <cstddef>
#include <malloc.h>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime counts what its allocator hands out.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The bytes the program holds on the heap (the sanitizer's allocator keeps its own count).
double OctetsAlloues()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
#endif
}

std::unique_ptr<TSchema> Genere(int pourcent)
{
    auto d = std::make_unique<TSchema>();
    GenererSchema(*d, TailleGeneree().Echelle(pourcent));
    return d;
}

std::unique_ptr<TSchema> Instantane(const TSchema& d)
{
    auto copie = std::make_unique<TSchema>();
    d.DupliquerDans(*copie);
    return copie;
}

// Taking a snapshot and pushing it, the store full as after a long session.
void BM_Instantane(benchmark::State& state)
{
    const int pourcent = static_cast<int>(state.range(0));
    const std::unique_ptr<TSchema> d = Genere(pourcent);
    TAnnuler annuler(TAnnuler::NiveauMin);
    for (auto _ : state)
        annuler.SauverActuel(Instantane(*d), QStringLiteral("Placer un fil"));

    const double avant = OctetsAlloues();
    const std::unique_ptr<TSchema> une = Instantane(*d);
    state.counters["octets_par_instantane"] = OctetsAlloues() - avant;
    state.counters["objets"] = TailleGeneree().Echelle(pourcent).NombreObjets();
    state.SetItemsProcessed(state.iterations() * TailleGeneree().Echelle(pourcent).NombreObjets());
}

// Undoing: the snapshot takes the document's place, and the document is freed.
void BM_Annuler(benchmark::State& state)
{
    const int pourcent = static_cast<int>(state.range(0));
    std::unique_ptr<TSchema> d = Genere(pourcent);
    TAnnuler annuler(TAnnuler::NiveauMin);
    for (auto _ : state) {
        state.PauseTiming();
        annuler.SauverActuel(Instantane(*d), QStringLiteral("Placer un fil"));
        state.ResumeTiming();
        d = annuler.Restaurer(*d);
        benchmark::DoNotOptimize(d->ListF.Count());
    }
    state.SetItemsProcessed(state.iterations() * TailleGeneree().Echelle(pourcent).NombreObjets());
}

BENCHMARK(BM_Instantane)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Annuler)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
