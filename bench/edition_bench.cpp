// One edit of the ladder documents as the document window makes it: deleting
// a symbol with its wires inside an edit step (the undo snapshot, the change,
// the changed mark with the symbol palette refilled), then undoing it (the
// snapshot takes the document's place, the document is freed). Each phase is
// timed on its own, so that the cost of an edit can be told apart; the memory
// the store holds after the default five edits is reported beside the memory
// of the opened document. Each is run with the whole document's snapshot and
// with the snapshot of the edited sheet alone (the "Feuille" variants), which
// the interactive tools take for an edit of the active sheet, and with the
// snapshot of the objects the edit names (the "Objets" variants), which the
// dialogs and the deletions take.

#include "bench/bancs.h"
#include "bench/generateur.h"
#include "core/model/connectivity/connexions.h"
#include "core/model/connectivity/indexconnexions.h"
#include "core/analysis/rech.h"
#include "core/model/document/schema.h"
#include "core/model/document/schemalistes.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/editing/liberationdifferee.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/labele.h"
#include "gui/shell/toolsymmodele.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <malloc.h>
#include <memory>
#include <utility>

namespace {

using Horloge = std::chrono::steady_clock;

double Ms(Horloge::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The symbol tool's delete of a symbol with its wires (the left button).
void SupprimerSymboleEtFils(TSchema& d, TSymbole* s)
{
    TListObjet fils;
    d.ListF.ChercherFilSurSymbole(*s, fils);
    for (int i = 0; i < fils.Count(); ++i)
        d.ListF.FreeDelete(fils.Item<TDeleteF>(i)->F);
    for (int i = 0; i < fils.Count(); ++i)
        delete fils[i];
    fils.Clear();
    d.ListS.FreeDelete(s);
}

struct Phases {
    double Instantane = 0;
    double Changement = 0;
    double Marque = 0;
    int N = 0;
};

// What an edit step copies: the whole document, the edited sheet, or the
// objects the edit names.
enum class TPortee { Document, Feuille, Objets };

// A step of that scope over the objects AObjets (those of sheet AFeuille).
std::unique_ptr<TEtapeEdition> Etape(TSchema& d, TAnnuler& annuler, TMarquerModifie AMarque, TPortee APortee,
                                     int AFeuille, const TObjetsEtape& AObjets)
{
    const QString op = QStringLiteral("Modifier");
    switch (APortee) {
    case TPortee::Feuille:
        return std::make_unique<TEtapeEdition>(d, annuler, op, std::move(AMarque), AFeuille);
    case TPortee::Objets:
        return std::make_unique<TEtapeEdition>(d, annuler, op, std::move(AMarque), AObjets);
    case TPortee::Document:
        break;
    }
    return std::make_unique<TEtapeEdition>(d, annuler, op, std::move(AMarque));
}

// One edit: the step's snapshot, the delete, the mark. The palette model is
// what the window refills when the document is marked changed. AFeuille: the
// step keeps to the symbol's sheet, made the active one as a tool finds it.
void UneEdition(TSchema& d, TAnnuler& annuler, TModeleToolSym& palette, Phases& p, TPortee APortee)
{
    // A symbol in the middle of the document.
    TSymbole* s = d.ListS.Symbole(d.ListS.Count() / 2);
    d.Dive.FActif = s->Folio();
    // What the step names: the symbol and its wires, found as the tool finds them.
    TObjetsEtape objets{s};
    if (APortee == TPortee::Objets) {
        TListObjet fils;
        d.ListF.ChercherFilSurSymbole(*s, fils);
        for (int i = 0; i < fils.Count(); ++i) {
            objets.push_back(fils.Item<TDeleteF>(i)->F);
            delete fils[i];
        }
    }
    const auto t0 = Horloge::now();
    auto etapeEdition = Etape(
        d, annuler,
        [&d, &palette] {
            d.ParamT.VerifOK = false;
            palette.Init(&d);
        },
        APortee, s->Folio(), objets);
    TEtapeEdition& etape = *etapeEdition;
    const auto t1 = Horloge::now();
    SupprimerSymboleEtFils(d, s);
    const auto t2 = Horloge::now();
    etape.Valider();
    const auto t3 = Horloge::now();
    p.Instantane += Ms(t1 - t0);
    p.Changement += Ms(t2 - t1);
    p.Marque += Ms(t3 - t2);
    ++p.N;
}

void SupprimerSymbole(benchmark::State& state, TPortee AFeuille)
{
    const int symboles = SymbolesEchelle(state);
    auto d = std::make_unique<TSchema>();
    GenererEchelle(*d, symboles);
    TAnnuler annuler(TAnnuler::NiveauMin);
    TModeleToolSym palette;
    palette.Init(d.get());
    Phases p;
    for (auto _ : state) {
        UneEdition(*d, annuler, palette, p, AFeuille);
        state.PauseTiming();
        // The document grows no smaller from one iteration to the next.
        LibererPlusTard(std::exchange(d, annuler.Restaurer(*d)));
        palette.Init(d.get());
        AttendreLiberations();
        state.ResumeTiming();
    }
    state.counters["instantane_ms"] = p.Instantane / p.N;
    state.counters["changement_ms"] = p.Changement / p.N;
    state.counters["marque_ms"] = p.Marque / p.N;
    state.SetItemsProcessed(state.iterations() * symboles);
}

void BM_SupprimerSymbole(benchmark::State& state)
{
    SupprimerSymbole(state, TPortee::Document);
}

void BM_SupprimerSymboleFeuille(benchmark::State& state)
{
    SupprimerSymbole(state, TPortee::Feuille);
}

void AnnulerSuppression(benchmark::State& state, TPortee AFeuille)
{
    const int symboles = SymbolesEchelle(state);
    auto d = std::make_unique<TSchema>();
    GenererEchelle(*d, symboles);
    TAnnuler annuler(TAnnuler::NiveauMin);
    TModeleToolSym palette;
    palette.Init(d.get());
    Phases p;
    double restaurer = 0;
    double liberer = 0;
    double marque = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UneEdition(*d, annuler, palette, p, AFeuille);
        state.ResumeTiming();
        const auto t0 = Horloge::now();
        std::unique_ptr<TSchema> restaure = annuler.Restaurer(*d);
        const auto t1 = Horloge::now();
        // As the window does: the replaced document goes to the worker.
        LibererPlusTard(std::exchange(d, std::move(restaure)));
        const auto t2 = Horloge::now();
        palette.Init(d.get());
        d->ParamT.VerifOK = false;
        const auto t3 = Horloge::now();
        restaurer += Ms(t1 - t0);
        liberer += Ms(t2 - t1);
        marque += Ms(t3 - t2);
        state.PauseTiming();
        AttendreLiberations();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["restaurer_ms"] = restaurer / n;
    state.counters["liberer_ms"] = liberer / n;
    state.counters["marque_ms"] = marque / n;
    state.SetItemsProcessed(state.iterations() * symboles);
}

void BM_AnnulerSuppression(benchmark::State& state)
{
    AnnulerSuppression(state, TPortee::Document);
}

void BM_AnnulerSuppressionFeuille(benchmark::State& state)
{
    AnnulerSuppression(state, TPortee::Feuille);
}

// The memory after opening, after one edit and after the default five; and
// after ten, when the store is full and every edit pushes the oldest out.
void MemoireCinqEditions(benchmark::State& state, TPortee AFeuille)
{
    const int symboles = SymbolesEchelle(state);
    for (auto _ : state) {
        malloc_trim(0);
        const double avant = OctetsAlloues();
        auto d = std::make_unique<TSchema>();
        GenererEchelle(*d, symboles);
        const double ouvert = OctetsAlloues() - avant;
        const double processusOuvert = MemoireProcessus("VmRSS");
        TAnnuler annuler(TAnnuler::NiveauMin);
        TModeleToolSym palette;
        palette.Init(d.get());
        Phases p;
        UneEdition(*d, annuler, palette, p, AFeuille);
        const double une = OctetsAlloues() - avant;
        for (int i = 1; i < TAnnuler::NiveauMin; ++i)
            UneEdition(*d, annuler, palette, p, AFeuille);
        // The snapshots pushed out of the store are freed by the worker.
        AttendreLiberations();
        const double cinq = OctetsAlloues() - avant;
        state.counters["ouvert_Mo"] = ouvert / 1e6;
        state.counters["ajout_une_edition_Mo"] = (une - ouvert) / 1e6;
        state.counters["apres_cinq_Mo"] = cinq / 1e6;
        state.counters["rapport_cinq_ouvert"] = cinq / ouvert;
        // What the whole process holds, as a system monitor shows it.
        state.counters["processus_ouvert_Mo"] = processusOuvert / 1e6;
        const double processusCinq = MemoireProcessus("VmRSS");
        state.counters["processus_cinq_Mo"] = processusCinq / 1e6;
        state.counters["rapport_processus"] = processusCinq / processusOuvert;
        Phases pleine;
        for (int i = 0; i < 2 * TAnnuler::NiveauMin; ++i)
            UneEdition(*d, annuler, palette, pleine, AFeuille);
        state.counters["edition_store_plein_ms"] =
            (pleine.Instantane + pleine.Changement + pleine.Marque) / pleine.N;
        AttendreLiberations();
    }
}

void BM_MemoireCinqEditions(benchmark::State& state)
{
    MemoireCinqEditions(state, TPortee::Document);
}

void BM_MemoireCinqEditionsFeuille(benchmark::State& state)
{
    MemoireCinqEditions(state, TPortee::Feuille);
}

void BM_MemoireCinqEditionsObjets(benchmark::State& state)
{
    MemoireCinqEditions(state, TPortee::Objets);
}

// The parts of an edit one by one, so that each cost can be told apart: the
// snapshot's copy of the whole document (with the heap it takes), the freeing
// of a snapshot (on the worker, but beside the window), the document taken
// back in place when a step is abandoned, and the connection index the check
// and the tools build over the lists.
void BM_CopieInstantane(benchmark::State& state)
{
    const int symboles = SymbolesEchelle(state);
    TSchema d;
    GenererEchelle(d, symboles);
    double octets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double avant = OctetsAlloues();
        state.ResumeTiming();
        auto copie = std::make_unique<TSchema>();
        d.DupliquerDans(*copie);
        state.PauseTiming();
        octets = OctetsAlloues() - avant;
        copie.reset();
        state.ResumeTiming();
    }
    state.counters["instantane_Mo"] = octets / 1e6;
    state.SetItemsProcessed(state.iterations() * symboles);
}

void BM_LibererInstantane(benchmark::State& state)
{
    const int symboles = SymbolesEchelle(state);
    TSchema d;
    GenererEchelle(d, symboles);
    for (auto _ : state) {
        state.PauseTiming();
        auto copie = std::make_unique<TSchema>();
        d.DupliquerDans(*copie);
        state.ResumeTiming();
        copie.reset();
    }
    state.SetItemsProcessed(state.iterations() * symboles);
}

// A step left without Valider after its change: the document as in the
// snapshot again, in the same object.
void BM_RevenirEtape(benchmark::State& state)
{
    const int symboles = SymbolesEchelle(state);
    TSchema d;
    GenererEchelle(d, symboles);
    TAnnuler annuler(TAnnuler::NiveauMin);
    double revenir = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto etape = std::make_unique<TEtapeEdition>(d, annuler, QStringLiteral("Supprimer R"), [] {});
        SupprimerSymboleEtFils(d, d.ListS.Symbole(d.ListS.Count() / 2));
        state.ResumeTiming();
        const auto t0 = Horloge::now();
        etape.reset();
        revenir += Ms(Horloge::now() - t0);
    }
    state.counters["revenir_ms"] = revenir / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * symboles);
}

// The snapshot of one sheet's edit taken and kept, then the edit undone:
// the document rebuilt from the sheet's copies and the other sheets' objects.
void BM_EtapeFeuilleEtAnnulation(benchmark::State& state)
{
    const int symboles = SymbolesEchelle(state);
    auto d = std::make_unique<TSchema>();
    GenererEchelle(*d, symboles);
    TAnnuler annuler(TAnnuler::NiveauMin);
    double etape = 0;
    double annulation = 0;
    double octets = 0;
    for (auto _ : state) {
        TSymbole* s = d->ListS.Symbole(d->ListS.Count() / 2);
        const double avant = OctetsAlloues();
        const auto t0 = Horloge::now();
        {
            TEtapeEdition e(*d, annuler, QStringLiteral("Supprimer R"), [] {}, s->Folio());
            e.Valider();
        }
        const auto t1 = Horloge::now();
        state.PauseTiming();
        octets = OctetsAlloues() - avant;
        SupprimerSymboleEtFils(*d, s);
        state.ResumeTiming();
        const auto t2 = Horloge::now();
        LibererPlusTard(std::exchange(d, annuler.Restaurer(*d)));
        const auto t3 = Horloge::now();
        etape += Ms(t1 - t0);
        annulation += Ms(t3 - t2);
        state.PauseTiming();
        AttendreLiberations();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["etape_ms"] = etape / n;
    state.counters["annulation_ms"] = annulation / n;
    state.counters["instantane_Mo"] = octets / 1e6;
    state.SetItemsProcessed(state.iterations() * symboles);
}

// The ladder on one sheet: every object moved to the first sheet, the other
// sheets deleted, as a large document of a single sheet.
void SurUneFeuille(TSchema& d)
{
    for (const TListeSchema& e : ListesSchema())
        if (e.SurFeuille())
            for (TObjet* o : e.Liste(d))
                e.SetFolioDe(*o, 0);
    while (d.ListFo.Count() > 1)
        d.ListFo.FreeDelete(d.ListFo.Count() - 1);
    d.Dive.FActif = 0;
}

// What the label dialog does on OK: the label renamed, its font changed.
TObjetsEtape ModifierLabel(TSchema& d, int& AFeuille, int)
{
    auto* l = d.ListLa.Label(d.ListLa.Count() / 2);
    AFeuille = l->Folio();
    return {l};
}
void AppliquerLabel(TSchema&, const TObjetsEtape& AObjets, int n)
{
    auto* l = static_cast<TLabele*>(AObjets.front());
    l->Text = QStringLiteral("N%1").arg(n);
    l->Police.Haut += 10;
}

// The delete tool's right button on a wire: its whole net, with the
// junctions and labels on it, found before the step as the tool finds them.
// The ladder's nets run from one sheet to the next: a sheet's step cannot
// take them.
TObjetsEtape ChercherReseau(TSchema& d, int& AFeuille, int)
{
    auto* f = d.ListF.FilBus(d.ListF.Count() / 2);
    AFeuille = f->Folio();
    TListFBu fils;
    {
        TListRech recherche;
        recherche.Init(d.ListS, d.ListF, d.ListJ, d.ListLa, d.ListE, 0);
        recherche.ChercherReseauFil(f, fils);
    }
    TListObjet jonctions;
    fils.ChercherJonctionSurLesFil(d.ListJ, jonctions);
    TListObjet labels;
    fils.ChercherLabelSurLesFil(d.ListLa, labels);
    TObjetsEtape objets(fils.begin(), fils.end());
    objets.insert(objets.end(), jonctions.begin(), jonctions.end());
    objets.insert(objets.end(), labels.begin(), labels.end());
    return objets;
}
void SupprimerReseau(TSchema& d, const TObjetsEtape& AObjets, int)
{
    for (TObjet* o : AObjets) {
        if (d.ListLa.Remove(o) >= 0 || d.ListJ.Remove(o) >= 0 || d.ListF.Remove(o) >= 0)
            delete o;
    }
}

// One edit of the ladder (range 0 parts; range 1, 1 for the ladder on one
// sheet) in a step of the scope, then its undo, each timed: the step with
// the change and the mark (the change also alone), and the undo with the
// freeing handed over.
void EditionEtAnnulation(benchmark::State& state, TPortee APortee,
                         TObjetsEtape (*AChercher)(TSchema&, int&, int),
                         void (*AChanger)(TSchema&, const TObjetsEtape&, int))
{
    const int symboles = static_cast<int>(state.range(0));
    auto d = std::make_unique<TSchema>();
    GenererEchelle(*d, symboles);
    if (state.range(1))
        SurUneFeuille(*d);
    TAnnuler annuler(TAnnuler::NiveauMin);
    double edition = 0;
    double changement = 0;
    double annulation = 0;
    double octets = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int feuille = 0;
        const TObjetsEtape objets = AChercher(*d, feuille, ++n);
        const double avant = OctetsAlloues();
        state.ResumeTiming();
        const auto t0 = Horloge::now();
        {
            auto etape = Etape(*d, annuler, [&d] { d->ParamT.VerifOK = false; }, APortee, feuille, objets);
            const auto c0 = Horloge::now();
            AChanger(*d, objets, n);
            changement += Ms(Horloge::now() - c0);
            etape->Valider();
        }
        const auto t1 = Horloge::now();
        state.PauseTiming();
        octets = OctetsAlloues() - avant;
        state.ResumeTiming();
        const auto t2 = Horloge::now();
        std::unique_ptr<TSchema> restaure = annuler.Restaurer(*d);
        const auto t3 = Horloge::now();
        if (!restaure) {
            state.SkipWithError("the step's snapshot could not undo the edit");
            break;
        }
        LibererPlusTard(std::exchange(d, std::move(restaure)));
        edition += Ms(t1 - t0);
        annulation += Ms(t3 - t2);
        state.PauseTiming();
        AttendreLiberations();
        state.ResumeTiming();
    }
    const double k = static_cast<double>(state.iterations());
    state.counters["edition_ms"] = edition / k;
    // The change itself, inside the edit: the step's own cost is the rest.
    state.counters["changement_ms"] = changement / k;
    state.counters["annulation_ms"] = annulation / k;
    state.counters["ajout_Mo"] = octets / 1e6;
    state.SetItemsProcessed(state.iterations() * symboles);
}

void BM_ModifierLabelDocument(benchmark::State& state)
{
    EditionEtAnnulation(state, TPortee::Document, ModifierLabel, AppliquerLabel);
}
void BM_ModifierLabelObjets(benchmark::State& state)
{
    EditionEtAnnulation(state, TPortee::Objets, ModifierLabel, AppliquerLabel);
}
void BM_SupprimerReseauDocument(benchmark::State& state)
{
    EditionEtAnnulation(state, TPortee::Document, ChercherReseau, SupprimerReseau);
}
void BM_SupprimerReseauObjets(benchmark::State& state)
{
    EditionEtAnnulation(state, TPortee::Objets, ChercherReseau, SupprimerReseau);
}

void BM_IndexConnexions(benchmark::State& state)
{
    const int symboles = SymbolesEchelle(state);
    TSchema d;
    GenererEchelle(d, symboles);
    for (auto _ : state) {
        TIndexConnexions index(d.ListS, d.ListF, d.ListJ, d.ListLa, d.ListE);
        benchmark::DoNotOptimize(&index);
    }
    state.SetItemsProcessed(state.iterations() * symboles);
}

BENCHMARK(BM_CopieInstantane)->Apply(SurEchelles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibererInstantane)->Apply(SurEchelles)->Unit(benchmark::kMillisecond);
// A few rounds: each pays a whole snapshot and a change outside the timing.
BENCHMARK(BM_RevenirEtape)->Apply(SurEchelles)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_IndexConnexions)->Apply(SurEchelles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SupprimerSymbole)->Apply(SurEchelles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnnulerSuppression)->Apply(SurEchelles)->Unit(benchmark::kMillisecond);
// Not the million: its store of whole-document snapshots would take several
// times the memory of the document itself.
BENCHMARK(BM_MemoireCinqEditions)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EtapeFeuilleEtAnnulation)->Apply(SurEchelles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SupprimerSymboleFeuille)->Apply(SurEchelles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnnulerSuppressionFeuille)->Apply(SurEchelles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoireCinqEditionsFeuille)
    ->Apply(SurEchelles)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_MemoireCinqEditionsObjets)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// A dialog's edit and a net deletion, then their undo, on the ladder of
// many sheets and on one sheet; the whole document's step is the one the
// dialogs and the net deletion took before.
#define QV_EDITION_ANNULATION(bm) \
    BENCHMARK(bm)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(5)
QV_EDITION_ANNULATION(BM_ModifierLabelDocument);
QV_EDITION_ANNULATION(BM_ModifierLabelObjets);
QV_EDITION_ANNULATION(BM_SupprimerReseauDocument);
QV_EDITION_ANNULATION(BM_SupprimerReseauObjets);
// The objects' step on the million-part ladder.
BENCHMARK(BM_ModifierLabelObjets)->Args({1000000, 0})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SupprimerReseauObjets)->Args({1000000, 0})->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
