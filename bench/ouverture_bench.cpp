// Opening a ladder document as the Open command does, up to the first paint
// of its window, phase by phase: the reading of the file on its own (the same
// reader the window calls, in a document of its own), the whole command (the
// reading, then the window's set-up: palettes, sheet list, view), the events
// until the document window has painted once, and what the window leaves to
// the event loop after that paint. The time of an iteration is the command
// and its first paint, which is what the user waits for.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise; settings stay in
// memory (the main window is built without its settings files).

#include "bench/generateur.h"
#include "core/foundation/options.h"
#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "gui/docwindow/fenetredocument.h"
#include "gui/shell/mdi.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Horloge = std::chrono::steady_clock;

double Ms(Horloge::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// One ladder file per size, written once for the whole run.
QString FichierEchelle(int symboles)
{
    static QTemporaryDir dossier;
    static QMap<int, QString> fichiers;
    if (const auto it = fichiers.constFind(symboles); it != fichiers.constEnd())
        return *it;
    TSchema d;
    GenererEchelle(d, symboles);
    d.FileName = dossier.filePath(QStringLiteral("echelle%1.qv5").arg(symboles));
    d.EcrireFichier();
    fichiers.insert(symboles, d.FileName);
    return d.FileName;
}

// Notes the first paint of the document window's drawing surface.
class GuetPeinture final : public QObject {
public:
    bool Peint = false;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            Peint = true;
        return QObject::eventFilter(AObjet, AEvent);
    }
};

// The events that are waiting now, and those they post, until none is left.
void ViderEvenements()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// What the window calls to read: the reader, then the checks that follow it.
void LireSeul(const QString& AChemin)
{
    TSchema d;
    d.FileName = AChemin;
    d.LireFichier();
    d.VerifierFichierImage();
    d.ListS.MasquerChampVide();
}

void BM_OuvrirJusquaPeinture(benchmark::State& state)
{
    const int symboles = static_cast<int>(state.range(0));
    const QString chemin = FichierEchelle(symboles);
    double lecture = 0;
    double commande = 0;
    double peinture = 0;
    double differe = 0;
    for (auto _ : state) {
        const auto l0 = Horloge::now();
        LireSeul(chemin);
        lecture += Ms(Horloge::now() - l0);

        TMDI mdi(false);
        mdi.resize(1200, 760);
        mdi.show();
        ViderEvenements();

        const auto t0 = Horloge::now();
        mdi.OuvrirFichiers({chemin});
        const auto t1 = Horloge::now();
        TFenetreDocument* f = mdi.FenetreActive();
        if (!f) {
            state.SkipWithError("le document ne s'est pas ouvert");
            break;
        }
        auto* surface = f->Widget()->findChild<QAbstractScrollArea*>();
        GuetPeinture guet;
        surface->viewport()->installEventFilter(&guet);
        while (!guet.Peint)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        const auto t2 = Horloge::now();
        ViderEvenements();
        const auto t3 = Horloge::now();
        surface->viewport()->removeEventFilter(&guet);

        commande += Ms(t1 - t0);
        peinture += Ms(t2 - t1);
        differe += Ms(t3 - t2);
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["lecture_ms"] = lecture / n;
    state.counters["commande_ms"] = commande / n;
    // The command's own work beside the reading.
    state.counters["miseenplace_ms"] = (commande - lecture) / n;
    state.counters["peinture_ms"] = peinture / n;
    state.counters["apres_ms"] = differe / n;
    state.SetItemsProcessed(state.iterations() * symboles);
}
BENCHMARK(BM_OuvrirJusquaPeinture)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitVersionLogiciel(QV);
    InitOption(OptionCAO);
    // Neither a preview picture written when the window closes nor backups.
    OptionCAO.AfficherApercuMDI = false;
    OptionCAO.Bak.Creer = false;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
