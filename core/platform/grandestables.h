#pragma once
// Memory for the large tables an analysis makes and fills at once (the
// indexes and records of a check over a large document): cut from regions
// on huge pages, so that filling a few hundred megabytes takes a few hundred
// page faults rather than a hundred thousand, each of which costs a system
// that backs its memory lazily far more than the work done in the page.
// A table goes back to the system with its region once all cut from that
// region is freed, as a large block from the allocator would.

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <new>
#include <vector>

// The one resource of the tables, safe on several threads; never destroyed,
// so that a table freed late in the process's end still finds it.
std::pmr::memory_resource& MemoireGrandesTables();

// The allocator of those tables: it holds nothing, so that tables of it move
// and swap as any others. A table of less than ATaillePropre bytes comes
// from the usual allocator, which takes it from what was freed before: a
// table that grows, cut again and again from a region, would leave its old
// room there until the whole region is free.
template <class T, std::size_t ATaillePropre = std::size_t(8) << 20>
class AllocateurGrandesTables {
public:
    using value_type = T;
    template <class U>
    struct rebind {
        using other = AllocateurGrandesTables<U, ATaillePropre>;
    };

    AllocateurGrandesTables() noexcept = default;
    template <class U>
    AllocateurGrandesTables(const AllocateurGrandesTables<U, ATaillePropre>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        if (!DansLesRegions(n))
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(MemoireGrandesTables().allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (!DansLesRegions(n))
            std::allocator<T>().deallocate(p, n);
        else
            MemoireGrandesTables().deallocate(p, n * sizeof(T), alignof(T));
    }

    friend bool operator==(const AllocateurGrandesTables&, const AllocateurGrandesTables&) noexcept { return true; }

private:
    static bool DansLesRegions(std::size_t n) { return n * sizeof(T) >= ATaillePropre; }
};

template <class T>
using TableGrande = std::vector<T, AllocateurGrandesTables<T>>;