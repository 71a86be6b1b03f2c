#pragma once
// A large generated document for the benchmarks: sheets filled with symbols
// connected by wires, with junctions, labels, bus entries and texts, laid out
// as a real schematic would be (wires end on pins and on other wires).

#include "core/model/document/schema.h"

struct TailleGeneree {
    int Folios = 100;
    int Symboles = 20000;
    int Fils = 100000;
    int Jonctions = 20000;
    int Labels = 10000;
    int EntreesBus = 2000;
    int Textes = 5000;

    // The same document scaled to a percentage of its size (sheets included).
    TailleGeneree Echelle(int pourcent) const;
    int NombreObjets() const;
};

// Fills an empty document; the result is deterministic.
void GenererSchema(TSchema& d, const TailleGeneree& taille = TailleGeneree());

// A ladder: `symboles` two-pin parts in series, a hundred to a row and ten
// rows to a sheet. Each node between two parts is three wire segments dipping
// below the row, every tenth one labelled; a row ends on a labelled node that
// the next row starts from, so the chain is one net after another across the
// whole document: about four objects per part.
void GenererEchelle(TSchema& d, int symboles);

// Objects stacked on one point of one sheet: `fils` wires, each ending at or
// passing through it (horizontal and vertical, of lengths that differ), and a
// tenth as many junctions all on it. One net; a search that compares the
// objects of a point with each other grows with the square of their number.
void GenererEmpilement(TSchema& d, int fils);

// Wires nested on one point of one sheet: `fils` wires from it along one row
// (or, `colonne`, one column), each a step longer than the one before, a
// junction on each far end and on the common one, and a label on every tenth
// far end. Every point of the row lies inside most of the wires: a search
// that lists the wires holding each point grows with the square of their
// number.
void GenererImbrication(TSchema& d, int fils, bool colonne);

// The memory the benchmarks report: a line of /proc/self/status in bytes
// ("VmHWM", "VmRSS"), and the bytes the heap has handed out.
double MemoireProcessus(const char* nom);
double OctetsAlloues();
