#pragma once
// What the descriptor tables of the list owners (the document, a block, a
// symbol) share: the sheet of an object whatever its kind keeps it in, and the
// all-or-nothing copy of several lists.

#include "core/model/objects/avecfolio.h"
#include "core/model/objects/listobjet.h"
#include "core/model/objects/logo.h"

#include <QVarLengthArray>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

// The sheet of an object of kind T: images keep it in a field, the other
// objects on sheets behind Folio()/SetFolio(). T is the static kind, so that a
// symbol's own SetFolio moves its free texts too.
template <typename T>
int FolioObjet(const TObjet& AObjet)
{
    if constexpr (std::is_same_v<T, TLogoQV>)
        return static_cast<const TLogoQV&>(AObjet).Folio;
    else
        return static_cast<const T&>(AObjet).Folio();
}

template <typename T>
void PlacerSurFolio(TObjet& AObjet, int AFolio)
{
    if constexpr (std::is_same_v<T, TLogoQV>)
        static_cast<TLogoQV&>(AObjet).Folio = AFolio;
    else
        static_cast<T&>(AObjet).SetFolio(AFolio);
}

// Entries appended to lists for the time of an operation: unless Valider is
// called, the destructor frees every entry appended to a followed list since it
// was followed, from the last, so that the lists are as they were. Copies that
// throw halfway use it to leave nothing behind.
class TAjoutsProvisoires {
public:
    TAjoutsProvisoires() = default;
    TAjoutsProvisoires(const TAjoutsProvisoires&) = delete;
    TAjoutsProvisoires& operator=(const TAjoutsProvisoires&) = delete;
    ~TAjoutsProvisoires();

    // Records the list's count; call it before appending to the list.
    void Suivre(TListObjet& L);
    void Valider() { m_valide = true; }

private:
    std::vector<std::pair<TListObjet*, int>> m_listes;
    bool m_valide = false;
};

// Appends to each target a copy of every object of its source, in order, as
// TListObjet::Dupliquer does, for every pair or for none: when a copy throws,
// the copies already made are freed, every target is left as it was, and the
// exception goes on.
using TPaireListes = TListObjet::TPaireListes;
void DupliquerToutOuRien(std::span<const TPaireListes> APaires);
