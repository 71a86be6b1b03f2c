#pragma once
// The entries of an object list, held as one pointer to a block that carries
// their number, its room and the entries. A list costs one pointer while it
// is empty, where a standard vector costs three: a symbol alone has thirteen
// lists, most of them empty, and a large document has many thousand symbols.
// The block is owned here; the objects it points to are not.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

class TObjet;

class TEntreesListe {
public:
    TEntreesListe() = default;
    ~TEntreesListe() { Liberer(m_bloc); }
    TEntreesListe(const TEntreesListe&) = delete;
    TEntreesListe& operator=(const TEntreesListe&) = delete;

    std::size_t size() const { return m_bloc ? Entete(m_bloc)->Taille : 0; }
    bool empty() const { return size() == 0; }
    TObjet** begin() { return m_bloc ? Entrees(m_bloc) : nullptr; }
    TObjet** end() { return begin() + size(); }
    TObjet* const* begin() const { return m_bloc ? Entrees(m_bloc) : nullptr; }
    TObjet* const* end() const { return begin() + size(); }
    TObjet*& operator[](std::size_t i) { return Entrees(m_bloc)[i]; }
    TObjet* operator[](std::size_t i) const { return Entrees(m_bloc)[i]; }

    // Room for n entries in all; may throw std::bad_alloc, the entries
    // unchanged. Up to n, the entries then come without a new block.
    void reserve(std::size_t n)
    {
        if (n > Capacite())
            Agrandir(n);
    }
    void push_back(TObjet* o)
    {
        if (size() == Capacite())
            Agrandir(Suivante());
        else if (Avant(m_bloc) + size() == Capacite())
            Tasser();
        Entrees(m_bloc)[Entete(m_bloc)->Taille++] = o;
    }
    // Inserts at index i (at most size()). In a large block, an entry
    // inserted in the first half moves the entries before it, into the room
    // kept before them, rather than all those after it.
    void insert(std::size_t i, TObjet* o)
    {
        const std::size_t n = size();
        if (n == Capacite())
            Agrandir(Suivante());
        const bool apres = Avant(m_bloc) + n < Capacite();
        if (Grand(m_bloc) && (i < n / 2 || !apres)) {
            if (Avant(m_bloc) == 0)
                FairePlaceAvant();
            std::uint32_t& avant = *AvantDe(m_bloc);
            TObjet** e = Entrees(m_bloc) - 1;
            for (std::size_t k = 0; k < i; ++k)
                e[k] = e[k + 1];
            e[i] = o;
            --avant;
            ++Entete(m_bloc)->Taille;
            return;
        }
        TObjet** e = Entrees(m_bloc);
        for (std::size_t k = n; k > i; --k)
            e[k] = e[k - 1];
        e[i] = o;
        ++Entete(m_bloc)->Taille;
    }
    void append(TObjet* const* debut, TObjet* const* fin)
    {
        const std::size_t n = static_cast<std::size_t>(fin - debut);
        if (n == 0)
            return;
        reserve(size() + n);
        if (Avant(m_bloc) + size() + n > Capacite())
            Tasser();
        TObjet** e = Entrees(m_bloc) + Entete(m_bloc)->Taille;
        for (std::size_t k = 0; k < n; ++k)
            e[k] = debut[k];
        Entete(m_bloc)->Taille += static_cast<std::uint32_t>(n);
    }
    // In a large block, an entry taken out of the first half moves the
    // entries before it, leaving room before them, rather than all those
    // after it.
    void erase(std::size_t i)
    {
        TObjet** e = Entrees(m_bloc);
        const std::size_t n = Entete(m_bloc)->Taille;
        if (i < n / 2 && Grand(m_bloc)) {
            for (std::size_t k = i; k > 0; --k)
                e[k] = e[k - 1];
            ++*AvantDe(m_bloc);
        } else {
            for (std::size_t k = i + 1; k < n; ++k)
                e[k - 1] = e[k];
        }
        --Entete(m_bloc)->Taille;
    }
    // Keeps the first n entries (n at most size()).
    void truncate(std::size_t n)
    {
        if (m_bloc)
            Entete(m_bloc)->Taille = static_cast<std::uint32_t>(n);
    }
    void clear()
    {
        Liberer(m_bloc);
        m_bloc = nullptr;
    }
    void swap(TEntreesListe& autre) noexcept { std::swap(m_bloc, autre.m_bloc); }
    // Where the count and the entries lie, null for an empty list: only for
    // asking the memory ahead of its reading.
    const void* Adresse() const { return m_bloc; }

private:
    // Two 32-bit counts: the header stays 8 bytes, so that a block of two
    // or four entries (a symbol's pins, its outline) fits a smaller heap
    // chunk. A list counts its entries in an int anyway.
    struct Bloc {
        std::uint32_t Taille;
        std::uint32_t Capacite;
    };
    // A block of this many places or more (the document's lists) also
    // keeps, in 8 bytes after the header, how many of its places lie free
    // before the entries: the entries of a large list then move on the
    // shorter side of an insertion or a removal.
    static constexpr std::uint32_t PlacesGrand = 1024;
    static_assert(sizeof(Bloc) % alignof(TObjet*) == 0, "the entries follow the header");
    static_assert(alignof(Bloc) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ &&
                      alignof(TObjet*) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                  "the allocation is aligned for both");
    static constexpr std::size_t TailleAvant = 8;
    static_assert(TailleAvant % alignof(TObjet*) == 0 && TailleAvant >= sizeof(std::uint32_t),
                  "the entries follow the free count");
    static bool GrandeCapacite(std::size_t capacite) { return capacite >= PlacesGrand; }
    static std::size_t EnTete(std::size_t capacite)
    {
        return sizeof(Bloc) + (GrandeCapacite(capacite) ? TailleAvant : 0);
    }
    // The block is raw storage holding the objects made in it, the header,
    // for a large block the free count, and the array of places: each is
    // reached from the storage's bytes, never by stepping past the end of
    // another.
    static Bloc* Entete(std::byte* b) { return std::launder(reinterpret_cast<Bloc*>(b)); }
    static const Bloc* Entete(const std::byte* b) { return std::launder(reinterpret_cast<const Bloc*>(b)); }
    static bool Grand(const std::byte* b) { return b && GrandeCapacite(Entete(b)->Capacite); }
    static std::uint32_t* AvantDe(std::byte* b)
    {
        return std::launder(reinterpret_cast<std::uint32_t*>(b + sizeof(Bloc)));
    }
    static std::uint32_t Avant(const std::byte* b)
    {
        return Grand(b) ? *std::launder(reinterpret_cast<const std::uint32_t*>(b + sizeof(Bloc))) : 0;
    }
    static TObjet** Places(std::byte* b)
    {
        return std::launder(reinterpret_cast<TObjet**>(b + EnTete(Entete(b)->Capacite)));
    }
    static TObjet** Entrees(std::byte* b) { return Places(b) + Avant(b); }
    static TObjet* const* Entrees(const std::byte* b)
    {
        return std::launder(reinterpret_cast<TObjet* const*>(b + EnTete(Entete(b)->Capacite))) + Avant(b);
    }
    static void Liberer(std::byte* b) { ::operator delete(b); }

    // The places of the block, free ones before the entries included.
    std::size_t Capacite() const { return m_bloc ? Entete(m_bloc)->Capacite : 0; }
    std::size_t Suivante() const
    {
        const std::size_t c = m_bloc ? Entete(m_bloc)->Capacite : 0;
        return c < 2 ? 2 : 2 * c;
    }
    void Agrandir(std::size_t capacite)
    {
        if (capacite > UINT32_MAX)
            throw std::bad_alloc();
        auto* b = static_cast<std::byte*>(::operator new(EnTete(capacite) + capacite * sizeof(TObjet*)));
        const std::size_t taille = size();
        ::new (b) Bloc{static_cast<std::uint32_t>(taille), static_cast<std::uint32_t>(capacite)};
        if (GrandeCapacite(capacite))
            ::new (b + sizeof(Bloc)) std::uint32_t(0);
        // Pointers are left uninitialised by the new array, as they were.
        TObjet** e = ::new (b + EnTete(capacite)) TObjet*[capacite];
        if (taille != 0)
            std::copy(Entrees(m_bloc), Entrees(m_bloc) + taille, e);
        Liberer(m_bloc);
        m_bloc = b;
    }
    // A large block with no free place before its entries, and some
    // after: half of them are put before.
    void FairePlaceAvant()
    {
        const std::size_t taille = size();
        const std::size_t libres = Entete(m_bloc)->Capacite - taille;
        const std::size_t avant = (libres + 1) / 2;
        TObjet** p = Places(m_bloc);
        std::copy_backward(p, p + taille, p + avant + taille);
        *AvantDe(m_bloc) = static_cast<std::uint32_t>(avant);
    }
    // The free places before the entries all put after them.
    void Tasser()
    {
        TObjet** p = Places(m_bloc);
        TObjet** e = Entrees(m_bloc);
        std::copy(e, e + size(), p);
        *AvantDe(m_bloc) = 0;
    }

    std::byte* m_bloc = nullptr;
};
