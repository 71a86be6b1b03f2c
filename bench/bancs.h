#pragma once
// The end of every benchmark program's main: runs the benchmarks the command
// line names; 1 for an unknown argument.

int ExecuterBancs(int& argc, char** argv);

#include <QList>
#include <QStringList>

namespace benchmark {
class State;
}

// Runs this program again with AArguments and reads the ANombre numbers it
// prints on one line: a measure taken in a process of its own, where nothing
// the benchmarks hold counts. Empty, the benchmark skipped with the reason,
// when the process fails or prints anything else.
QList<double> MesuresDUnProcessus(benchmark::State& AState, const QStringList& AArguments, int ANombre);
