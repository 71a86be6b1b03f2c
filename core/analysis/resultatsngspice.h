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

//
// The file is a list of commands, and the circuit's text is a document's:
// only output requests reach it, each vector in the strict form of
// vecteurngspice.h. A vector in any other form is left out, and the line it
// stood in is reported.

// A circuit line (its continuation lines joined) of which some vectors were
// left out, and why, as the journal says it.
struct TRefusNgspice {
    QString Ligne;
    QString Raison;
};

struct TCommandesNgspice {
    // The lines of the second file. Empty when the circuit has a ".control"
    // section of its own: the user's commands then decide what runs and shows.
    QStringList Lignes;
    QList<TRefusNgspice> Refus;
};

// That file for a circuit of these lines (as the file holds them: comments,
// continuation lines, any case).
TCommandesNgspice CommandesResultatsNgspice(const QStringList& ALignesCircuit);
