// Redrawing a dense sheet on the document window's surface with the screen
// renderers: 2,000 symbols, 10,000 wires and their junctions, labels, bus
// entries and texts on one A0 sheet, at the zoom that fits them all and at
// zoom 20, where only a small part shows. Objects per second count every
// object of the sheet, drawn or skipped: the work of a repaint follows what
// is visible. The ladders of 1,000 to 100,000 parts are drawn too, one sheet
// of each at the opening zoom and at the widest: their time should not grow
// with the document, only with what the window shows.

#include "bench/generateur.h"
#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/platform/backbuffer.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/vuedocument.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

struct FeuilleDense {
    TSchema sch;
    TailleGeneree taille;
    TTaille etendue;

    FeuilleDense()
    {
        InitOption(OptionCAO);
        taille.Folios = 1;
        taille.Symboles = 2000;
        taille.Fils = 10000;
        taille.Jonctions = 2000;
        taille.Labels = 1000;
        taille.EntreesBus = 200;
        taille.Textes = 500;
        GenererSchema(sch, taille);
        TFolio& f = *sch.ListFo.Folio(0);
        f.DimFormat = ftA0;
        f.Orientation = poLandscape;
        f.AffecterDimPage();
        sch.Dive.FActif = 0;
        sch.CalculerTaille(etendue, false);
    }
};

void BM_RedessinerFeuilleDense(benchmark::State& state)
{
    static FeuilleDense feuille;
    BackBuffer tampon(1280, 800);
    TVueDocument vue;
    vue.LargeurClient = 1280;
    vue.HauteurClient = 800;
    const TTaille& e = feuille.etendue;
    // The fit, or the smallest zoom when the sheet's objects reach further.
    if (vue.CadrerZone(e.Xmin, e.Xmax, e.Ymin, e.Ymax, 600) != crFait)
        vue.AppliquerZoom(ZoomMin, false);
    if (state.range(0) == 1)
        vue.AppliquerZoom(20, false);
    vue.CentrerSurPoint({(e.Xmin + e.Xmax) / 2, (e.Ymin + e.Ymax) / 2});
    for (auto _ : state) {
        tampon.Fill(OptionCAO.Couleur[0]);
        TRenduEcran rendu(tampon.Surface(), vue, 0, &feuille.sch);
        rendu.AfficherListes(feuille.sch, mtrNormal, false);
        benchmark::DoNotOptimize(tampon.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * feuille.taille.NombreObjets());
    state.SetLabel(QStringLiteral("zoom %1").arg(vue.Zoom, 0, 'g', 3).toStdString());
}
BENCHMARK(BM_RedessinerFeuilleDense)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The ladders of the opening measures, 1,000 to 100,000 parts, a thousand to a
// sheet: every full sheet is as dense as the densest.
TSchema& Echelle(int symboles)
{
    static std::map<int, std::unique_ptr<TSchema>> echelles;
    std::unique_ptr<TSchema>& d = echelles[symboles];
    if (!d) {
        InitOption(OptionCAO);
        d = std::make_unique<TSchema>();
        GenererEchelle(*d, symboles);
        d->Dive.FActif = 0;
    }
    return *d;
}

// A repaint of the ladder's first sheet as the window makes it (grid, title
// block, the document's objects) at the zoom a document opens with (its
// stored view: zoom 1 from the top-left corner) and at the widest zoom, the
// sheet's objects centred, where all thousand parts show at once.
void BM_RedessinerEchelle(benchmark::State& state)
{
    TSchema& d = Echelle(static_cast<int>(state.range(0)));
    const bool large = state.range(1) == 1;
    BackBuffer tampon(1280, 800);
    TVueDocument vue;
    vue.LargeurClient = 1280;
    vue.HauteurClient = 800;
    if (large) {
        TTaille e;
        d.CalculerTaille(e, false);
        vue.AppliquerZoom(ZoomMin, false);
        vue.CentrerSurPoint({(e.Xmin + e.Xmax) / 2, (e.Ymin + e.Ymax) / 2});
    }
    const TFolio& f = *d.ListFo.Folio(0);
    vue.CalculerPageEcran(f);
    for (auto _ : state) {
        tampon.Fill(OptionCAO.Couleur[0]);
        TRenduEcran rendu(tampon.Surface(), vue, 0, &d);
        rendu.Grille(vue);
        rendu.Cartouche(f);
        rendu.AfficherListes(d, mtrNormal, false);
        benchmark::DoNotOptimize(tampon.Image().constBits());
    }
    state.SetLabel(QStringLiteral("zoom %1").arg(vue.Zoom, 0, 'g', 3).toStdString());
}
BENCHMARK(BM_RedessinerEchelle)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"symboles", "large"})
    ->Unit(benchmark::kMillisecond);

} // namespace
