// Ctrl+S on the ladder documents, 10k to 1M symbols, with three backup
// copies: the document written, its copies shifted up by one, copy 0
// written again; the time by the clock (the writer works on a thread of its
// own) and how far the peak of memory rose during the save.

#include "bench/bancs.h"
#include "bench/generateur.h"
#include "core/foundation/options.h"
#include "gui/docwindow/sauvegardedocument.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// The window's part, without a window.
class HoteBanc final : public THoteSauvegarde {
public:
    bool SauverSous() override { return false; }
    void DebutAttente(const QString&) override {}
    void FinAttente() override {}
    void FichierPropre() override {}
    void AjouterDerniers(const QString&) override {}
};

// Lets the peak of memory count from now on; false where the system cannot.
bool RemettrePic()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

void BM_SauverAvecCopies(benchmark::State& state)
{
    const int symboles = SymbolesEchelle(state);
    auto d = std::make_unique<TSchema>();
    GenererEchelle(*d, symboles);
    QTemporaryDir dossier;
    d->FileName = dossier.filePath(QStringLiteral("echelle.qv5"));
    TOptionBak options;
    options.Creer = true;
    options.Nombre = 3;
    HoteBanc hote;
    int x = 400;
    const auto sauver = [&] {
        // A change each time, so that each save shifts the copies.
        d->Dive.Origine = {x += 100, 400};
        return MenuFichierSauver(*d, hote, false, false, options, QString());
    };
    // The copies exist, as after a first save and its copy.
    if (!sauver() || !sauver()) {
        state.SkipWithError("the document could not be saved");
        return;
    }
    double croissance = 0;
    for (auto _ : state) {
        const bool pic = RemettrePic();
        const double avant = MemoireProcessus("VmRSS");
        if (!sauver()) {
            state.SkipWithError("the document could not be saved");
            return;
        }
        if (pic)
            croissance = std::max(croissance, MemoireProcessus("VmHWM") - avant);
    }
    state.counters["octets_fichier"] = static_cast<double>(QFileInfo(d->FileName).size());
    state.counters["croissance_pic"] = croissance;
    state.SetItemsProcessed(state.iterations() * symboles);
}
BENCHMARK(BM_SauverAvecCopies)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
