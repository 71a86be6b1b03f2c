#pragma once
// The items of each net of a search that can name it: those with a name (a
// label on a wire, a terminal's, a power symbol's, a bus entry's) and those
// standing for a symbol or a bus entry, net after net, each net's in the
// order the items were made. A writer run right after on the same working
// lists reads its nets' names from them instead of searching again; the
// lists' sizes and the wires' kinds come along so that it can tell whether
// its own lists are the ones searched.

#include <QString>

#include <span>
#include <vector>

class TObjet;
struct TItemsDesReseaux;

struct TNommeReseau {
    QString Label1;
    QString Label2;
    // The symbol or bus entry the item stands for; nil for a wire's own item
    // (the wires searched may be copies that do not outlive the search).
    TObjet* Objet = nullptr;
};

struct TNommesDesReseaux {
    // Net n's items are Items[Debut[n]] to Items[Debut[n + 1] - 1].
    std::vector<int> Debut{0};
    std::vector<TNommeReseau> Items;
    int Count() const { return static_cast<int>(Debut.size()) - 1; }
    // The named items of net ANumero.
    std::span<const TNommeReseau> Reseau(int ANumero) const;
    // Takes them from the nets of AItems (TListRech::TousLesReseaux), whose
    // items must still be alive.
    void Relever(const TItemsDesReseaux& AItems);

    // The working lists searched.
    int Fils = 0;
    int Jonctions = 0;
    int Labels = 0;
    int EntreesBus = 0;
    // Some wire searched was a bus, or had both ends at one point.
    bool AvecBus = false;
    bool AvecFilNul = false;
};
