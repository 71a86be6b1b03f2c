// The rule check and the two netlist writers over the ladder documents, 10k to
// 1M parts (about four objects a part), each on its own, and the whole road
// of a netlist command after its save: the check, then both writers. The
// check and the writers spread their work over several threads: they are
// timed by the clock.

#include "bench/bancs.h"
#include "bench/generateur.h"
#include "core/analysis/netlistjournal.h"
#include "core/analysis/transfert.h"
#include "core/analysis/vre.h"
#include "core/foundation/journal.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <map>
#include <memory>
#include <vector>

namespace {

TSchema& EchelleVRE(int symboles)
{
    static std::map<int, std::unique_ptr<TSchema>> documents;
    auto& d = documents[symboles];
    if (!d) {
        d = std::make_unique<TSchema>();
        GenererEchelle(*d, symboles);
        // Every sheet, as a check of a whole document runs.
        d->ParamT.FUnique = false;
        RemplirSetFolio(d->ListFo.Count(), d->ParamT.SetFolio);
        d->FileName = QStringLiteral("echelle.qv5");
    }
    return *d;
}

QString DossierSortie()
{
    static QTemporaryDir dossier;
    return dossier.path() + QLatin1Char('/');
}

int NombreObjets(const TSchema& d)
{
    return d.ListS.Count() + d.ListF.Count() + d.ListLa.Count() + d.ListJ.Count() + d.ListE.Count();
}

void Compter(benchmark::State& state, const TSchema& d)
{
    state.counters["objets"] = NombreObjets(d);
    state.counters["objets/s"] =
        benchmark::Counter(static_cast<double>(NombreObjets(d)) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

// Minor page faults of the process so far: fresh pages the kernel hands out,
// a cost that grows with the memory a run allocates and touches anew.
long FautesDePage()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

void CompterFautes(benchmark::State& state, long avant)
{
    state.counters["fautes/it"] = static_cast<double>(FautesDePage() - avant) / static_cast<double>(state.iterations());
}

TOptionVRE OptionNetlist()
{
    TOptionVRE o;
    o.Cible = 0;
    return o;
}

void BM_VRE(benchmark::State& state)
{
    TSchema& d = EchelleVRE(SymbolesEchelle(state));
    std::size_t constats = 0;
    const long fautes = FautesDePage();
    for (auto _ : state) {
        const TResultatVRE r = LancerVRE(d, OptionNetlist());
        constats = r.Constats.size();
        benchmark::DoNotOptimize(constats);
    }
    CompterFautes(state, fautes);
    state.counters["constats"] = static_cast<double>(constats);
    Compter(state, d);
}
BENCHMARK(BM_VRE)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FichierTRA(benchmark::State& state)
{
    TSchema& d = EchelleVRE(SymbolesEchelle(state));
    const QString fichier = DossierSortie() + QStringLiteral("echelle.tra");
    for (auto _ : state) {
        const TResultatNetlist r = CreerFichierTRA(d, fichier, 0);
        if (!r.Ecrit)
            state.SkipWithError("transfer file not written");
    }
    Compter(state, d);
}
BENCHMARK(BM_FichierTRA)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FichiersCalay(benchmark::State& state)
{
    TSchema& d = EchelleVRE(SymbolesEchelle(state));
    const QString base = DossierSortie() + QStringLiteral("echelle");
    const QDateTime moment = QDateTime::currentDateTime();
    for (auto _ : state) {
        const TResultatNetlist r = CreerFichierCallay(d, base, 0, moment);
        if (!r.Ecrit)
            state.SkipWithError("Calay files not written");
    }
    Compter(state, d);
}
BENCHMARK(BM_FichiersCalay)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

// Pushes the document and the last run's data out of the processor's caches:
// a user checks a document once after working on it, not a hundred times in
// a row, so the check meets a document the caches no longer hold.
void ViderCaches()
{
    static std::vector<char> tampon(std::size_t(128) << 20, 1);
    for (std::size_t i = 0; i < tampon.size(); i += 64)
        tampon[i] = static_cast<char>(tampon[i] + 1);
    benchmark::DoNotOptimize(tampon.data());
    benchmark::ClobberMemory();
}

// What the commands add up to: the check, the transfer file and the Calay
// pair, the writers taking the check's nets as the commands hand them over;
// with AFroid, each run starting with cold caches.
void VREEtNetlists(benchmark::State& state, bool AFroid)
{
    TSchema& d = EchelleVRE(SymbolesEchelle(state));
    const QString dossier = DossierSortie();
    const QDateTime moment = QDateTime::currentDateTime();
    const long fautes = FautesDePage();
    for (auto _ : state) {
        if (AFroid) {
            state.PauseTiming();
            ViderCaches();
            state.ResumeTiming();
        }
        const TResultatVRE v = LancerVRE(d, OptionNetlist());
        benchmark::DoNotOptimize(v.VerifOK);
        CreerFichierTRA(d, dossier + QStringLiteral("tout.tra"), 0, v.Reseaux.get());
        CreerFichierCallay(d, dossier + QStringLiteral("tout"), 0, moment, v.Reseaux.get());
    }
    CompterFautes(state, fautes);
    Compter(state, d);
}

void BM_VREEtNetlists(benchmark::State& state)
{
    VREEtNetlists(state, false);
}
BENCHMARK(BM_VREEtNetlists)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VREEtNetlistsFroid(benchmark::State& state)
{
    VREEtNetlists(state, true);
}
BENCHMARK(BM_VREEtNetlistsFroid)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The writers alone after one check, taking its nets: what the two netlist
// commands add to the check.
void BM_NetlistsApresVRE(benchmark::State& state)
{
    TSchema& d = EchelleVRE(SymbolesEchelle(state));
    const QString dossier = DossierSortie();
    const QDateTime moment = QDateTime::currentDateTime();
    const TResultatVRE v = LancerVRE(d, OptionNetlist());
    const long fautes = FautesDePage();
    for (auto _ : state) {
        const TResultatNetlist tra = CreerFichierTRA(d, dossier + QStringLiteral("apres.tra"), 0, v.Reseaux.get());
        const TResultatNetlist calay = CreerFichierCallay(d, dossier + QStringLiteral("apres"), 0, moment, v.Reseaux.get());
        if (!tra.Ecrit || !calay.Ecrit)
            state.SkipWithError("netlists not written");
    }
    CompterFautes(state, fautes);
    Compter(state, d);
}
BENCHMARK(BM_NetlistsApresVRE)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

// A transfer file's report put on a journal page, as the command shows it:
// a line per net, pin and component.
void BM_JournalNetlist(benchmark::State& state)
{
    TSchema& d = EchelleVRE(SymbolesEchelle(state));
    const TResultatVRE v = LancerVRE(d, OptionNetlist());
    const TResultatNetlist r = CreerFichierTRA(d, DossierSortie() + QStringLiteral("journal.tra"), 0, v.Reseaux.get());
    const long fautes = FautesDePage();
    for (auto _ : state) {
        TJournal j;
        benchmark::DoNotOptimize(EcrireJournalNetlist(j, r));
    }
    CompterFautes(state, fautes);
    state.counters["lignes"] = static_cast<double>(r.Journal.size());
    Compter(state, d);
}
BENCHMARK(BM_JournalNetlist)->Apply(SurEchelles)->Unit(benchmark::kMillisecond);

// The same three, each writer searching the nets again: the gain of handing
// them over.
void BM_VREEtNetlistsSansPartage(benchmark::State& state)
{
    TSchema& d = EchelleVRE(SymbolesEchelle(state));
    const QString dossier = DossierSortie();
    const QDateTime moment = QDateTime::currentDateTime();
    for (auto _ : state) {
        const TResultatVRE v = LancerVRE(d, OptionNetlist());
        benchmark::DoNotOptimize(v.VerifOK);
        CreerFichierTRA(d, dossier + QStringLiteral("tout.tra"), 0);
        CreerFichierCallay(d, dossier + QStringLiteral("tout"), 0, moment);
    }
    Compter(state, d);
}
BENCHMARK(BM_VREEtNetlistsSansPartage)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
