#pragma once
// A pool of objects over blocks on huge pages, safe on several threads:
// objects of up to 4 KB at the usual alignment in pools by size, the others
// straight from the blocks.

#include "core/platform/blocsgrandespages.h"

#include <cstddef>
#include <memory_resource>

class TPoolObjets {
public:
    static constexpr std::size_t PlusGrandDansPool = 4096;

    TPoolObjets() = default;
    TPoolObjets(const TPoolObjets&) = delete;
    TPoolObjets& operator=(const TPoolObjets&) = delete;

    // AOctets at AAlignement (a power of two); freed with the same size and
    // alignment. A sanitized build keeps a guard zone after each object and
    // marks a freed one as unreadable.
    void* Allouer(std::size_t AOctets, std::size_t AAlignement);
    void Liberer(void* p, std::size_t AOctets, std::size_t AAlignement) noexcept;

    const TBlocsGrandesPages& Blocs() const { return m_blocs; }

private:
    // Each thread has pools of its own, and a pool's pieces would double in
    // size without end: the last piece of each size on each reading thread,
    // half used and brought in whole by its huge pages, came to more than a
    // tenth of what a document of a hundred thousand parts holds, more or
    // less from one reading to the next. Pieces of at most this many objects
    // keep that to little, at no cost in speed that shows.
    static constexpr std::size_t ObjetsParMorceau = 1024;

    TBlocsGrandesPages m_blocs;
    std::pmr::synchronized_pool_resource m_pool{std::pmr::pool_options{ObjetsParMorceau, PlusGrandDansPool},
                                                &m_blocs};
};
