#pragma once
// Memory for the large tables an analysis makes and fills at once (the
// indexes and records of a check over a large document): cut from regions
// on huge pages, so that filling a few hundred megabytes takes a few hundred
// page faults rather than a hundred thousand, each of which costs a system
// that backs its memory lazily far more than the work done in the page.
// A table goes back to the system with its region once all cut from that
// region is freed, as a large block from the allocator would.

#include <cstddef>
#include <memory_resource>
#include <new>
#include <vector>

// The one resource of the tables, safe on several threads; never destroyed,
// so that a table freed late in the process's end still finds it.
std::pmr::memory_resource& MemoireGrandesTables();

// The allocator of those tables: it holds nothing, so that tables of it move
// and swap as any others.
template <class T>
class AllocateurGrandesTables {
public:
    using value_type = T;

    AllocateurGrandesTables() noexcept = default;
    template <class U>
    AllocateurGrandesTables(const AllocateurGrandesTables<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(MemoireGrandesTables().allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { MemoireGrandesTables().deallocate(p, n * sizeof(T), alignof(T)); }

    friend bool operator==(const AllocateurGrandesTables&, const AllocateurGrandesTables&) noexcept { return true; }
};

template <class T>
using TableGrande = std::vector<T, AllocateurGrandesTables<T>>;
