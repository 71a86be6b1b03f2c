#pragma once
// The name and the gate of a new copy of a symbol placed in a document: the
// next free designator number over all sheets, or a free gate of a package of
// the same value already placed.

#include <QString>

class TListSym;
class TSymbole;

// The smallest i from 1 such that no symbol of the list is named ADesignator
// followed by i.
int PremierNumeroLibre(const TListSym& L, const QString& ADesignator);

struct TNomNouveauSymbole {
    QString Nom;
    // The gate to switch to; -1 to keep the symbol's own.
    int Porte = -1;
};

// Without AChoisirPorte or gates: the designator and its first free number.
// Otherwise the first package of S's value (field 2) with a free gate whose
// name begins with the designator, at its smallest free gate; when all are
// full, a new package at gate 0.
TNomNouveauSymbole ProchainNomSymbole(const TListSym& L, const TSymbole& S, bool AChoisirPorte);
