/*
 * Helpers shared by the benchmark programs: the end of main that runs the benchmarks, the ladder
 * of sizes fitted to a line, and measures read from a child run of the same program.
 */
#include "bench/bancs.h"

#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

int ExecuterBancs(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

void SurEchelles(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(100000)->Arg(1000000)->Complexity(benchmark::oN);
}

int SymbolesEchelle(benchmark::State& AState)
{
    AState.SetComplexityN(AState.range(0));
    return static_cast<int>(AState.range(0));
}

QList<double> MesuresDUnProcessus(benchmark::State& AState, const QStringList& AArguments, int ANombre)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), AArguments);
    // A timeout of -1 waits with no limit; a crash or a nonzero exit code skips the benchmark.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        AState.SkipWithError("the measuring process failed");
        return {};
    }
    // simplified() trims the output and collapses its whitespace to single spaces, so "12  34\n"
    // splits into two fields.
    const QList<QByteArray> champs = p.readAllStandardOutput().simplified().split(' ');
    QList<double> mesures;
    for (const QByteArray& c : champs) {
        bool ok = false;
        mesures << c.toDouble(&ok);
        if (!ok)
            break;
    }
    // Both the count of fields and the count of parsed values must equal ANombre.
    if (mesures.size() != ANombre || champs.size() != ANombre) {
        AState.SkipWithError("the measuring process gave no measure");
        return {};
    }
    return mesures;
}
