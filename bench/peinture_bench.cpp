// Painting the ground of a sheet on the document window's surface: the grid,
// the reference frame and the title block of an A0 sheet, from the zoom that
// fits the page into the window up to the largest zoom.

#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/platform/backbuffer.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/vuedocument.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

struct Feuille {
    TSchema sch;
    TFolio* folio;

    Feuille()
    {
        InitOption(OptionCAO);
        folio = new TFolio(QStringLiteral("A0"), QStringLiteral("01"), 0, 3);
        folio->DimFormat = ftA0;
        folio->Orientation = poLandscape;
        folio->AffecterDimPage();
        sch.ListFo.Add(folio);
        sch.CalculerDimFolio();
        sch.CalculerCadreRepere();
        // A title block of a few boxes and texts in the bottom-right corner.
        const TPoint bd{400 + folio->DimPage.X - 1000, 400 + folio->DimPage.Y - 1000};
        for (int i = 0; i < 6; ++i) {
            const TPoint a{bd.X - 18000, bd.Y - 1000 * (i + 1)};
            folio->LCartoucheDst.AddPossede(std::make_unique<TDessinDsT>(
                0, dst_rect, a, TPoint{bd.X, a.Y + 1000}, TTraitStyle{clBlack, 20, pSolid, psSolid, bsClear, clWhite}));
            auto t = std::make_unique<TTexte>(0);
            t->Pos = {a.X + 200, a.Y + 200};
            t->Text[0] = QStringLiteral("Rubrique %1 du cartouche").arg(i);
            folio->LCartoucheTex.AddPossede(std::move(t));
        }
    }
};

void BM_PeindreFondA0(benchmark::State& state)
{
    static Feuille feuille;
    BackBuffer tampon(1280, 800);
    TVueDocument vue;
    vue.LargeurClient = 1280;
    vue.HauteurClient = 800;
    const TFolio& f = *feuille.folio;
    vue.CadrerZone(400, 400 + f.DimPage.X, 400, 400 + f.DimPage.Y, 600);
    const double zooms[] = {vue.Zoom, 1, 4, 30, 300};
    const double zoom = zooms[state.range(0)];
    vue.AppliquerZoom(zoom, true);
    vue.CalculerPageEcran(f);
    for (auto _ : state) {
        tampon.Fill(OptionCAO.Couleur[0]);
        TRenduEcran rendu(tampon.Surface(), vue, 0);
        rendu.Grille(vue);
        rendu.Cartouche(f);
        benchmark::DoNotOptimize(tampon.Image().constBits());
    }
    state.SetLabel(QStringLiteral("zoom %1").arg(zoom).toStdString());
}
BENCHMARK(BM_PeindreFondA0)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
