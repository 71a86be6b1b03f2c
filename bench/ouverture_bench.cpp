// Opening a ladder document as the Open command does, up to the first paint
// of its window, phase by phase: the reading of the file on its own (the same
// reader and checks the window calls, in a document of its own), the whole
// command (the reading, then the window's set-up: palettes, sheet list,
// view), the events until the document window has painted once, and what the
// window leaves to the event loop after that paint. The time of an iteration
// is the command and its first paint, which is what the user waits for.
//
// Each measure runs in a process of its own started for it, as the program
// opens a document it was started with: a process that has just generated and
// freed a large document reads the next one into its freed memory, several
// times faster than a fresh one does. Each process starts as the program
// does: most of a fresh reading is the first touch of the pages the
// document takes.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise; settings stay in
// memory (the main window is built without its settings files).

#include "bench/bancs.h"
#include "bench/generateur.h"
#include "bench/programmebench.h"
#include "core/model/document/schema.h"
#include "gui/docwindow/fenetredocument.h"
#include "gui/shell/mdi.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Horloge = std::chrono::steady_clock;

double Ms(Horloge::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// One ladder file per size, written once for the whole run by a process of
// its own, so that the document it generates is not held here.
QString FichierEchelle(int symboles)
{
    static QTemporaryDir dossier;
    static QMap<int, QString> fichiers;
    if (const auto it = fichiers.constFind(symboles); it != fichiers.constEnd())
        return *it;
    const QString chemin = dossier.filePath(QStringLiteral("echelle%1.qv5").arg(symboles));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--ecrire-echelle"), QString::number(symboles), chemin});
    p.waitForFinished(-1);
    fichiers.insert(symboles, chemin);
    return chemin;
}

// The events that are waiting now, and those they post, until none is left.
void ViderEvenements()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// What the window calls to read: the reader, then the checks that follow it.
// Prints its time in milliseconds.
int MesurerLecture(const QString& AChemin)
{
    const auto t0 = Horloge::now();
    TSchema d;
    d.FileName = AChemin;
    d.LireFichier();
    d.VerifierFichierImage();
    d.ListS.MasquerChampVide();
    std::printf("%.3f\n", Ms(Horloge::now() - t0));
    return d.ListS.IsVide() ? 1 : 0;
}

// The Open command on a shown main window, then the events until the
// document window painted, then those left after it. Prints the three times
// in milliseconds, then the peak memory of the process in bytes.
int MesurerOuverture(const QString& AChemin)
{
    TMDI mdi(false);
    mdi.resize(1200, 760);
    mdi.show();
    ViderEvenements();

    const auto t0 = Horloge::now();
    mdi.OuvrirFichiers({AChemin});
    const auto t1 = Horloge::now();
    TFenetreDocument* f = mdi.FenetreActive();
    if (!f)
        return 1;
    QWidget* surface = f->Widget()->findChild<QAbstractScrollArea*>()->viewport();
    GuetPeinture guet;
    surface->installEventFilter(&guet);
    while (!guet.Peint)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    const auto t2 = Horloge::now();
    ViderEvenements();
    const auto t3 = Horloge::now();
    surface->removeEventFilter(&guet);
    std::printf("%.3f %.3f %.3f %.0f\n", Ms(t1 - t0), Ms(t2 - t1), Ms(t3 - t2), MemoireProcessus("VmHWM"));
    return 0;
}

void BM_OuvrirJusquaPeinture(benchmark::State& state)
{
    const int symboles = SymbolesEchelle(state);
    const QString chemin = FichierEchelle(symboles);
    double lecture = 0;
    double commande = 0;
    double peinture = 0;
    double apres = 0;
    double pic = 0;
    for (auto _ : state) {
        const QList<double> l = MesuresDUnProcessus(state, {QStringLiteral("--lecture"), chemin}, 1);
        const QList<double> o = MesuresDUnProcessus(state, {QStringLiteral("--ouverture"), chemin}, 4);
        if (l.isEmpty() || o.isEmpty())
            break;
        lecture += l[0];
        commande += o[0];
        peinture += o[1];
        apres += o[2];
        pic = std::max(pic, o[3]);
        state.SetIterationTime((o[0] + o[1]) / 1000);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["lecture_ms"] = lecture / n;
    state.counters["commande_ms"] = commande / n;
    // The command's own work beside the reading.
    state.counters["miseenplace_ms"] = (commande - lecture) / n;
    state.counters["peinture_ms"] = peinture / n;
    state.counters["apres_ms"] = apres / n;
    // The most the process held, the window shown and painted.
    state.counters["pic_Mo"] = pic / (1024 * 1024);
    state.SetItemsProcessed(state.iterations() * symboles);
}
BENCHMARK(BM_OuvrirJusquaPeinture)->Apply(SurEchelles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // The heap the program reads into, as the program starts.
    const auto app = DemarrerCommeLeProgramme(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--lecture") == 0)
        return MesurerLecture(QFile::decodeName(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--ouverture") == 0)
        return MesurerOuverture(QFile::decodeName(argv[2]));
    if (argc == 4 && qstrcmp(argv[1], "--ecrire-echelle") == 0) {
        TSchema d;
        GenererEchelle(d, QByteArray(argv[2]).toInt());
        d.FileName = QFile::decodeName(argv[3]);
        d.EcrireFichier();
        return 0;
    }
    return ExecuterBancs(argc, argv);
}
