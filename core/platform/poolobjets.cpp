#include "core/platform/poolobjets.h"

#include "core/platform/sanitiseur.h"

namespace {

// Past the end of each object in a sanitized build, never handed out: a
// write over the end of an object is caught there.
constexpr std::size_t ZoneGarde = AvecSanitiseurAdresses ? 32 : 0;

constexpr std::size_t Usuel = alignof(std::max_align_t);

// The pool places blocks by their size alone, side by side from a start its
// blocks give at the usual alignment: what the pool takes is a multiple of
// it, and nothing aligned further goes there.
std::size_t TailleDansPool(std::size_t AOctets)
{
    return (AOctets + ZoneGarde + Usuel - 1) / Usuel * Usuel;
}

bool DansLePool(std::size_t AOctets, std::size_t AAlignement)
{
    return AAlignement <= Usuel && TailleDansPool(AOctets) <= TPoolObjets::PlusGrandDansPool;
}

} // namespace

void* TPoolObjets::Allouer(std::size_t AOctets, std::size_t AAlignement)
{
    void* p = DansLePool(AOctets, AAlignement) ? m_pool.allocate(TailleDansPool(AOctets), Usuel)
                                               : m_blocs.allocate(AOctets + ZoneGarde, AAlignement);
    MarquerPermis(p, AOctets);
    MarquerInterdit(static_cast<char*>(p) + AOctets, ZoneGarde);
    return p;
}

void TPoolObjets::Liberer(void* p, std::size_t AOctets, std::size_t AAlignement) noexcept
{
    if (!p)
        return;
    // Marked before it goes back: a pointer kept to a freed object is caught
    // until the pool hands the place out again.
    MarquerInterdit(p, AOctets);
    if (DansLePool(AOctets, AAlignement))
        m_pool.deallocate(p, TailleDansPool(AOctets), Usuel);
    else
        m_blocs.deallocate(p, AOctets + ZoneGarde, AAlignement);
}
