// Reading, writing, copying and measuring a large generated document, at
// several sizes so that the times show whether they grow with the file.
#include "bench/generateur.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// One generated document per size, kept across the benchmarks.
TSchema& Document(int pourcent)
{
    static std::map<int, std::unique_ptr<TSchema>> documents;
    auto& d = documents[pourcent];
    if (!d) {
        d = std::make_unique<TSchema>();
        GenererSchema(*d, TailleGeneree().Echelle(pourcent));
    }
    return *d;
}

int Objets(int pourcent)
{
    return TailleGeneree().Echelle(pourcent).NombreObjets();
}

QString Fichier(int pourcent)
{
    static QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("genere_%1.qv5").arg(pourcent));
    if (!QFile::exists(chemin)) {
        TSchema& d = Document(pourcent);
        d.FileName = chemin;
        d.EcrireFichier();
    }
    return chemin;
}

void BM_EcrireFichier(benchmark::State& state)
{
    const int pourcent = static_cast<int>(state.range(0));
    TSchema& d = Document(pourcent);
    QTemporaryDir dossier;
    d.FileName = dossier.filePath(QStringLiteral("ecrit.qv5"));
    for (auto _ : state)
        d.EcrireFichier();
    state.SetItemsProcessed(state.iterations() * Objets(pourcent));
    state.SetComplexityN(Objets(pourcent));
    state.counters["octets"] = static_cast<double>(QFileInfo(d.FileName).size());
}

void BM_LireFichier(benchmark::State& state)
{
    const int pourcent = static_cast<int>(state.range(0));
    const QString chemin = Fichier(pourcent);
    for (auto _ : state) {
        TSchema d;
        d.FileName = chemin;
        d.LireFichier();
        benchmark::DoNotOptimize(d.ListF.Count());
    }
    state.SetItemsProcessed(state.iterations() * Objets(pourcent));
    state.SetComplexityN(Objets(pourcent));
}

void BM_CopieEntiere(benchmark::State& state)
{
    const int pourcent = static_cast<int>(state.range(0));
    const TSchema& d = Document(pourcent);
    for (auto _ : state) {
        TSchema copie;
        d.DupliquerDans(copie);
        benchmark::DoNotOptimize(copie.ListS.Count());
    }
    state.SetItemsProcessed(state.iterations() * Objets(pourcent));
    state.SetComplexityN(Objets(pourcent));
}

// The extent of every sheet in turn, as the whole-sheet zoom asks it.
void BM_Etendue(benchmark::State& state)
{
    const int pourcent = static_cast<int>(state.range(0));
    TSchema& d = Document(pourcent);
    for (auto _ : state) {
        TTaille t;
        for (int f = 0; f < d.ListFo.Count(); ++f) {
            d.Dive.FActif = f;
            benchmark::DoNotOptimize(d.CalculerTaille(t, false));
        }
    }
    d.Dive.FActif = 0;
    state.SetItemsProcessed(state.iterations() * Objets(pourcent));
}

BENCHMARK(BM_EcrireFichier)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_LireFichier)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_CopieEntiere)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_Etendue)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
