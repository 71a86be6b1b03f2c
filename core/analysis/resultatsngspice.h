#pragma once
// What an interactive ngspice does once it has read a circuit, so that the
// results the circuit asks for show without typing. Started in a terminal,
// ngspice reads a circuit and waits at its prompt: it runs nothing, and it
// keeps the ".print" and ".plot" lines for its batch mode only. A second input
// file given after the circuit holds a ".control" section, which ngspice runs
// as soon as both are read: the analyses, each ".print" as a table in the
// terminal, the ".plot" lines and the probed signals in ngspice's plot window;
// its prompt is then the user's.

#include <QString>
#include <QStringList>

// The lines of that second file for a circuit of these lines (as the file
// holds them: comments, continuation lines, any case). Empty when the circuit
// has a ".control" section of its own: the user's commands then decide what
// runs and shows.
QStringList CommandesResultatsNgspice(const QStringList& ALignesCircuit);
