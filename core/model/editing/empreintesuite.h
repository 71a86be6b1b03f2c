#pragma once
// A run of objects known by their number and a fingerprint of their
// addresses in order, for the partial undo snapshots: an object taken,
// added or swapped for another, or two objects exchanged, changes it.
// Addresses, taken while the objects live, are only mixed as numbers: a
// number stays a number after an object is freed.

#include <cstdint>

class TObjet;

struct TEmpreinteSuite {
    std::int32_t Nombre = 0;
    std::uint64_t Empreinte = 0;

    void Ajouter(const TObjet* o)
    {
        ++Nombre;
        Empreinte = Melanger(Empreinte ^ reinterpret_cast<std::uintptr_t>(o));
    }
    bool operator==(const TEmpreinteSuite&) const = default;

    // The splitmix64 finaliser: every bit of the result hangs on every bit
    // of the value, so that two different runs of addresses almost never
    // mix alike.
    static std::uint64_t Melanger(std::uint64_t x)
    {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9U;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebU;
        x ^= x >> 31;
        return x;
    }
};
