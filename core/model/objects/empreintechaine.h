#pragma once
// A fingerprint of a run of objects made of the links between neighbours:
// the sum of a mix of every pair of entries that follow each other, the
// run's start and end counting as entries of their own. Two runs of
// different objects, or of the same objects in another order, almost never
// sum alike, and unlike a fingerprint that mixes each entry with its place,
// this one follows an entry added or taken out anywhere in a run by its two
// neighbours alone: a list of millions keeps it up at every change, and the
// run that a few entries leave behind is told from it without a walk.
// Addresses, taken while the objects live, are only mixed as numbers: a
// number stays a number after an object is freed.

#include <cstdint>

class TObjet;

struct TEmpreinteChaine {
    // The two ends of every run; no object lies at such an address.
    static constexpr std::uint64_t Debut = 1;
    static constexpr std::uint64_t Fin = 3;

    static std::uint64_t Valeur(const TObjet* o) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(o)); }

    // The link from A to the entry B after it; A before B is not B before A.
    static std::uint64_t Lien(std::uint64_t A, std::uint64_t B) { return Melanger(Melanger(A ^ 0x5851f42d4c957f2dU) + B); }

    // The splitmix64 finaliser: every bit of the result hangs on every bit
    // of the value.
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

// A run walked entry by entry: its number of entries and its fingerprint.
class TChaineParcourue {
public:
    void Ajouter(const TObjet* o)
    {
        const std::uint64_t v = TEmpreinteChaine::Valeur(o);
        m_somme += TEmpreinteChaine::Lien(m_dernier, v);
        m_dernier = v;
        ++m_nombre;
    }
    std::int32_t Nombre() const { return m_nombre; }
    std::uint64_t Empreinte() const { return m_somme + TEmpreinteChaine::Lien(m_dernier, TEmpreinteChaine::Fin); }

private:
    std::int32_t m_nombre = 0;
    std::uint64_t m_somme = 0;
    std::uint64_t m_dernier = TEmpreinteChaine::Debut;
};
