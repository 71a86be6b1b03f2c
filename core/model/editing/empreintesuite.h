#pragma once
// A run of objects known by their number and a fingerprint of their
// addresses in order, for the partial undo snapshots: an object taken,
// added or swapped for another, or two objects exchanged, changes it.
// Addresses, taken while the objects live, are only mixed as numbers: a
// number stays a number after an object is freed.

#include "core/model/objects/empreintechaine.h"

#include <cstdint>

class TObjet;

struct TEmpreinteSuite {
    std::int32_t Nombre = 0;
    std::uint64_t Empreinte = 0;

    // Each address is mixed with its place in the run, and the mixes are
    // summed: the walk over a list of a million objects does not wait on
    // each mix in turn, as a chain of mixes would.
    void Ajouter(const TObjet* o)
    {
        Empreinte += Melanger(reinterpret_cast<std::uintptr_t>(o) + static_cast<std::uint64_t>(Nombre) * Pas);
        ++Nombre;
    }
    bool operator==(const TEmpreinteSuite&) const = default;

    // Odd, with its bits spread, so that the places give addresses far apart.
    static constexpr std::uint64_t Pas = 0x9e3779b97f4a7c15U;

    // The splitmix64 finaliser: every bit of the result hangs on every bit
    // of the value, so that two different runs of addresses almost never
    // mix alike.
    static std::uint64_t Melanger(std::uint64_t x) { return TEmpreinteChaine::Melanger(x); }
};
