/*
 * Gives the process's single pool, built in place in static storage at the first call, and passes
 * each object's size and alignment to it.
 */
#include "core/platform/memoireobjets.h"

#include "core/platform/poolobjets.h"

#include <new>

TPoolObjets& PoolObjets()
{
    // Never destroyed, so never gone before the last object.
    alignas(TPoolObjets) static unsigned char stockage[sizeof(TPoolObjets)];
    // No destructor is registered for storage filled by placement new.
    static TPoolObjets* pool = ::new (stockage) TPoolObjets;
    return *pool;
}

void* AllouerObjet(std::size_t AOctets, std::size_t AAlignement)
{
    return PoolObjets().Allouer(AOctets, AAlignement);
}

void LibererObjet(void* p, std::size_t AOctets, std::size_t AAlignement) noexcept
{
    PoolObjets().Liberer(p, AOctets, AAlignement);
}
