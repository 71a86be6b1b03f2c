#pragma once
// Renaming the symbols of chosen sheets: each name becomes the designator
// followed by a running number per designator. Integrated circuits with gates
// can be packed: symbols of one designator and one value share a circuit
// number and take its gates A, B, C... in turn.

#include "core/model/document/setfolio.h"

#include <QString>

#include <memory>
#include <vector>

class TSchema;
class TDesignRef;

// One value being packed: the circuit number being filled and the last gate
// index given in it (0 = gate A).
class TDesignVal {
public:
    TDesignVal(const QString& ADesignator, const QString& AValeur, int AIndiceCI, int AIndexPorte)
        : Designator(ADesignator), Valeur(AValeur), IndiceCI(AIndiceCI), IndexPorte(AIndexPorte)
    {
    }
    // Packing is keyed by designator and value together, so that two kinds
    // of circuits of the same value never share a number.
    QString Designator;
    QString Valeur;
    int IndiceCI = 0;
    int IndexPorte = 0;
};

struct TOptionRenumeroter {
    TSetFolio SetFolio;
    // "Autoriser la numérotation des circuits intégrés".
    bool AvecCI = true;
    // "Optimiser la répartition des portes"; else one symbol, one circuit.
    bool OptimiserPortes = true;
};

// The counters of one numbering run.
class TRenumeroteur {
public:
    // Numbers the symbols of Sch.ListS in list order; answers how many got a name.
    int Numeroter(TSchema& Sch, const TOptionRenumeroter& AOption);

    // The next number of a designator (1 for a new one).
    int Avancer(const QString& ADesignator);

    std::vector<std::unique_ptr<TDesignRef>> ListRef;
    std::vector<std::unique_ptr<TDesignVal>> ListVal;
};
