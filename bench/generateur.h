#pragma once
// A large generated document for the benchmarks: sheets filled with symbols
// connected by wires, with junctions, labels, bus entries and texts, laid out
// as a real schematic would be (wires end on pins and on other wires).

#include "core/model/schema.h"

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

// A ladder: `symboles` two-pin parts in series, each pin 2 wired to the next
// part's pin 1, twenty parts to a row and ten rows to a sheet; a row's end is
// wired down to the next row's start, and a sheet's last pin carries a label
// that the next sheet's first pin carries too, so that the chain is one net
// after another across the whole document, as in a real circuit.
void GenererEchelle(TSchema& d, int symboles);
