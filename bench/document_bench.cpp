// Reading, writing, copying and measuring a large generated document, at
// several sizes so that the times show whether they grow with the file.
#include "bench/bancs.h"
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

// One ladder per number of symbols, kept across the benchmarks.
TSchema& Echelle(int symboles)
{
    static std::map<int, std::unique_ptr<TSchema>> documents;
    auto& d = documents[symboles];
    if (!d) {
        d = std::make_unique<TSchema>();
        GenererEchelle(*d, symboles);
    }
    return *d;
}

QTemporaryDir& DossierFichiers()
{
    static QTemporaryDir dossier;
    return dossier;
}

// The file of a document, written once.
QString FichierEcrit(TSchema& d, const QString& nom)
{
    const QString chemin = DossierFichiers().filePath(nom);
    if (!QFile::exists(chemin)) {
        d.FileName = chemin;
        d.EcrireFichier();
    }
    return chemin;
}

QString FichierEchelle(int symboles)
{
    return FichierEcrit(Echelle(symboles), QStringLiteral("echelle_%1.qv5").arg(symboles));
}

int Objets(int pourcent)
{
    return TailleGeneree().Echelle(pourcent).NombreObjets();
}

QString Fichier(int pourcent)
{
    return FichierEcrit(Document(pourcent), QStringLiteral("genere_%1.qv5").arg(pourcent));
}

// Saving the document again and again, atomic replace included.
void Ecrire(benchmark::State& state, TSchema& d)
{
    QTemporaryDir dossier;
    d.FileName = dossier.filePath(QStringLiteral("ecrit.qv5"));
    for (auto _ : state)
        d.EcrireFichier();
    state.SetBytesProcessed(state.iterations() * QFileInfo(d.FileName).size());
    state.counters["octets"] = static_cast<double>(QFileInfo(d.FileName).size());
}

// Reading the file again and again; freeing the document is not reading it.
// Timed by the clock: the symbols are read by several threads, and the time
// of one is not the reading's. The processor time is the whole process's, all
// threads together, so that it shows what the threads cost beside what they save.
void Lire(benchmark::State& state, const QString& chemin)
{
    for (auto _ : state) {
        auto d = std::make_unique<TSchema>();
        d->FileName = chemin;
        d->LireFichier();
        benchmark::DoNotOptimize(d->ListS.Count());
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(chemin).size());
}

void BM_EcrireFichier(benchmark::State& state)
{
    const int pourcent = static_cast<int>(state.range(0));
    Ecrire(state, Document(pourcent));
    state.SetItemsProcessed(state.iterations() * Objets(pourcent));
    state.SetComplexityN(Objets(pourcent));
}

void BM_LireFichier(benchmark::State& state)
{
    const int pourcent = static_cast<int>(state.range(0));
    Lire(state, Fichier(pourcent));
    state.SetItemsProcessed(state.iterations() * Objets(pourcent));
    state.SetComplexityN(Objets(pourcent));
}

void BM_EcrireEchelle(benchmark::State& state)
{
    const int symboles = static_cast<int>(state.range(0));
    Ecrire(state, Echelle(symboles));
    state.SetComplexityN(symboles);
}

void BM_LireEchelle(benchmark::State& state)
{
    const int symboles = static_cast<int>(state.range(0));
    Lire(state, FichierEchelle(symboles));
    state.SetComplexityN(symboles);
}

// The memory of reading a file, measured in a process of its own (this
// program started again with --memoire-lecture, see documentbench_main.cpp),
// so that nothing the benchmarks hold counts: the peak while reading and what
// the document holds afterwards, both beyond what the process held before.
void MesurerMemoire(benchmark::State& state, const QString& chemin)
{
    double pic = 0;
    double tenu = 0;
    for (auto _ : state) {
        const QList<double> mesures = MesuresDUnProcessus(state, {QStringLiteral("--memoire-lecture"), chemin}, 2);
        if (mesures.isEmpty())
            return;
        pic = mesures.at(0);
        tenu = mesures.at(1);
    }
    state.counters["pic_Mo"] = pic / 1e6;
    state.counters["document_Mo"] = tenu / 1e6;
    state.counters["pic_sur_document"] = tenu > 0 ? pic / tenu : 0;
    state.counters["fichier_Mo"] = static_cast<double>(QFileInfo(chemin).size()) / 1e6;
}

void BM_MemoireLecture(benchmark::State& state)
{
    MesurerMemoire(state, Fichier(static_cast<int>(state.range(0))));
}

void BM_MemoireLectureEchelle(benchmark::State& state)
{
    MesurerMemoire(state, FichierEchelle(static_cast<int>(state.range(0))));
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
BENCHMARK(BM_LireFichier)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Complexity(benchmark::oN);
BENCHMARK(BM_EcrireEchelle)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_LireEchelle)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Complexity(benchmark::oN);
BENCHMARK(BM_MemoireLecture)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoireLectureEchelle)->Arg(10000)->Arg(100000)->Arg(300000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopieEntiere)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_Etendue)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
