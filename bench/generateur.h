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
