#pragma once
// The end of every benchmark program's main: runs the benchmarks the command
// line names; 1 for an unknown argument.

int ExecuterBancs(int& argc, char** argv);

#include <QList>
#include <QStringList>

#include <benchmark/benchmark.h>

// The ladder sizes of the benchmarks over a whole document: 10k, 100k and a
// million parts, the time fitted to a line in their number, so that a part
// of the work that grows faster shows as a poor fit.
void SurEchelles(benchmark::internal::Benchmark* b);
// The benchmark's ladder size, given as its N for the fit.
int SymbolesEchelle(benchmark::State& AState);

// Runs this program again with AArguments and reads the ANombre numbers it
// prints on one line: a measure taken in a process of its own, where nothing
// the benchmarks hold counts. Empty, the benchmark skipped with the reason,
// when the process fails or prints anything else.
QList<double> MesuresDUnProcessus(benchmark::State& AState, const QStringList& AArguments, int ANombre);
