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

    // Room for n entries in all; may throw std::bad_alloc, the entries unchanged.
    void reserve(std::size_t n)
    {
        if (n > Capacite())
            Agrandir(n);
    }
    void push_back(TObjet* o)
    {
        if (size() == Capacite())
            Agrandir(Suivante());
        Entrees(m_bloc)[Entete(m_bloc)->Taille++] = o;
    }
    // Inserts at index i (at most size()).
    void insert(std::size_t i, TObjet* o)
    {
        if (size() == Capacite())
            Agrandir(Suivante());
        TObjet** e = Entrees(m_bloc);
        for (std::size_t k = Entete(m_bloc)->Taille; k > i; --k)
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
        TObjet** e = Entrees(m_bloc) + Entete(m_bloc)->Taille;
        for (std::size_t k = 0; k < n; ++k)
            e[k] = debut[k];
        Entete(m_bloc)->Taille += static_cast<std::uint32_t>(n);
    }
    void erase(std::size_t i)
    {
        TObjet** e = Entrees(m_bloc);
        for (std::size_t k = i + 1; k < Entete(m_bloc)->Taille; ++k)
            e[k - 1] = e[k];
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
    static_assert(sizeof(Bloc) % alignof(TObjet*) == 0, "the entries follow the header");
    static_assert(alignof(Bloc) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ &&
                      alignof(TObjet*) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                  "the allocation is aligned for both");
    // The block is raw storage holding two objects made in it, the header
    // and the array of entries after it: each is reached from the storage's
    // bytes, never by stepping past the end of the other.
    static Bloc* Entete(std::byte* b) { return std::launder(reinterpret_cast<Bloc*>(b)); }
    static const Bloc* Entete(const std::byte* b) { return std::launder(reinterpret_cast<const Bloc*>(b)); }
    static TObjet** Entrees(std::byte* b) { return std::launder(reinterpret_cast<TObjet**>(b + sizeof(Bloc))); }
    static TObjet* const* Entrees(const std::byte* b)
    {
        return std::launder(reinterpret_cast<TObjet* const*>(b + sizeof(Bloc)));
    }
    static void Liberer(std::byte* b) { ::operator delete(b); }

    std::size_t Capacite() const { return m_bloc ? Entete(m_bloc)->Capacite : 0; }
    std::size_t Suivante() const { return Capacite() < 2 ? 2 : 2 * Capacite(); }
    void Agrandir(std::size_t capacite)
    {
        if (capacite > UINT32_MAX)
            throw std::bad_alloc();
        auto* b = static_cast<std::byte*>(::operator new(sizeof(Bloc) + capacite * sizeof(TObjet*)));
        const std::size_t taille = size();
        ::new (b) Bloc{static_cast<std::uint32_t>(taille), static_cast<std::uint32_t>(capacite)};
        // Pointers are left uninitialised by the new array, as they were.
        TObjet** e = ::new (b + sizeof(Bloc)) TObjet*[capacite];
        if (taille != 0)
            std::copy(Entrees(m_bloc), Entrees(m_bloc) + taille, e);
        Liberer(m_bloc);
        m_bloc = b;
    }

    std::byte* m_bloc = nullptr;
};
