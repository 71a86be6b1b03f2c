// The entry point of the benchmarks of generated documents: they draw texts,
// so they run under a (by default offscreen) GUI application, with the
// program's version set as the program sets it. "--ecrire-echelle N FILE"
// writes the ladder of N parts to FILE, to try the program with; with
// "--netlists" after it, its transfer parameters take every sheet and every
// part is a resistor for the simulator, so that qvnetlist checks and writes
// the whole ladder in all its outputs, as the netlist benchmarks do.

#include "bench/bancs.h"
#include "bench/generateur.h"
#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/model/document/setfolio.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/memoireobjets.h"
#include "core/platform/poolobjets.h"
#include "core/platform/processeurslibres.h"

#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>

namespace {

// What the document's memory is made of: the heap's (texts, list tables) and
// the objects' pool, which takes its memory from the system apart from the
// heap, in pieces of its size classes.
double OctetsDocument()
{
    return OctetsAlloues() + static_cast<double>(PoolObjets().Blocs().OctetsPris());
}

// Reads one document and prints the peak memory of the reading and the bytes
// the document holds afterwards, each beyond what the process held before.
int MesurerLecture(const QString& chemin)
{
    // On a busy machine the reading takes fewer threads, and so holds less at
    // its peak: QVBENCH_SANS_CHARGE=1 makes it take as many as on a quiet one,
    // so that two builds compare at the same count.
    if (qEnvironmentVariableIntValue("QVBENCH_SANS_CHARGE") == 1)
        CompterLaCharge(false);
    const double rss = MemoireProcessus("VmRSS");
    const double alloues = OctetsDocument();
    TSchema d;
    d.FileName = chemin;
    d.LireFichier();
    const double pic = MemoireProcessus("VmHWM") - rss;
    std::printf("%.0f %.0f\n", pic, OctetsDocument() - alloues);
    return 0;
}

// Writes the ladder of `symboles` parts to a document file, to open it in the
// program as a user would; with ANetlists, the netlists and the circuit take
// every sheet and every part.
int EcrireEchelle(int symboles, const QString& chemin, bool ANetlists)
{
    TSchema d;
    GenererEchelle(d, symboles);
    if (ANetlists) {
        for (TObjet* o : d.ListS)
            static_cast<TSymbole*>(o)->ChaineZendral = QStringLiteral("<valeur>");
        d.ParamT.FUnique = false;
        RemplirSetFolio(d.ListFo.Count(), d.ParamT.SetFolio);
    }
    d.FileName = chemin;
    d.EcrireFichier();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InitVersionLogiciel(QV);
    if (argc == 3 && qstrcmp(argv[1], "--memoire-lecture") == 0)
        return MesurerLecture(QFile::decodeName(argv[2]));
    if ((argc == 4 || (argc == 5 && qstrcmp(argv[4], "--netlists") == 0))
        && qstrcmp(argv[1], "--ecrire-echelle") == 0)
        return EcrireEchelle(QByteArray(argv[2]).toInt(), QFile::decodeName(argv[3]), argc == 5);
    return ExecuterBancs(argc, argv);
}
