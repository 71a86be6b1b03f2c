#include "core/platform/blocsgrandespages.h"

#include "core/platform/sanitiseur.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace {

// The end of a region of its own: its last block need not be whole.
constexpr std::size_t PetitePage = 4096;

std::size_t ArrondiMultiple(std::size_t n, std::size_t pas)
{
    return (n + pas - 1) / pas * pas;
}

} // namespace

TBlocsGrandesPages::~TBlocsGrandesPages()
{
    for (const auto& [debut, region] : m_regions)
        RendreRegion(debut, region.Taille);
}

std::size_t TBlocsGrandesPages::OctetsTenus() const
{
    std::lock_guard verrou(m_verrou);
    return m_tenus;
}

std::size_t TBlocsGrandesPages::OctetsPris() const
{
    std::lock_guard verrou(m_verrou);
    return m_pris;
}

std::size_t TBlocsGrandesPages::Regions() const
{
    std::lock_guard verrou(m_verrou);
    return m_regions.size();
}

char* TBlocsGrandesPages::NouvelleRegion(std::size_t ATaille)
{
    // Mapped one block larger, then trimmed to a start on a block's edge:
    // a huge page covers only a whole aligned block.
    const std::size_t large = ATaille + TailleBloc;
    void* m = ::mmap(nullptr, large, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED)
        throw std::bad_alloc();
    char* brut = static_cast<char*>(m);
    const auto adresse = reinterpret_cast<std::uintptr_t>(brut);
    char* debut = brut + (ArrondiMultiple(adresse, TailleBloc) - adresse);
    if (debut > brut)
        ::munmap(brut, static_cast<std::size_t>(debut - brut));
    char* fin = debut + ATaille;
    if (fin < brut + large)
        ::munmap(fin, static_cast<std::size_t>(brut + large - fin));
    // A system without transparent huge pages refuses the advice: the
    // region then works on small pages all the same.
    ::madvise(debut, ATaille, MADV_HUGEPAGE);
#if defined(QV_ASAN)
    // The leak checker does not look into mapped memory by itself: the
    // strings of the objects living here would seem lost.
    __lsan_register_root_region(debut, ATaille);
#endif
    return debut;
}

void TBlocsGrandesPages::Noter(char* ADebut, const TRegion& ARegion)
{
    try {
        m_regions.emplace(ADebut, ARegion);
    } catch (...) {
        // Not noted, it could never be found again.
        RendreRegion(ADebut, ARegion.Taille);
        throw;
    }
    m_tenus += ARegion.Taille;
}

void TBlocsGrandesPages::RendreRegion(char* ADebut, std::size_t ATaille)
{
#if defined(QV_ASAN)
    __lsan_unregister_root_region(ADebut, ATaille);
    MarquerPermis(ADebut, ATaille);
#endif
    ::munmap(ADebut, ATaille);
}

void* TBlocsGrandesPages::do_allocate(std::size_t AOctets, std::size_t AAlignement)
{
    if (AAlignement > TailleBloc || AOctets > (std::size_t(1) << 40))
        throw std::bad_alloc();
    const std::size_t octets = AOctets ? AOctets : 1;
    std::lock_guard verrou(m_verrou);
    if (octets >= SeuilRegionPropre) {
        const std::size_t taille = ArrondiMultiple(octets, PetitePage);
        char* debut = NouvelleRegion(taille);
        Noter(debut, TRegion{taille, 1});
        m_pris += octets;
        return debut;
    }
    // Never less than the usual alignment, whatever the pool above asks.
    std::size_t decalage = ArrondiMultiple(m_decalage, std::max(AAlignement, alignof(std::max_align_t)));
    if (!m_courante || decalage + octets > TailleRegion) {
        // The region left behind goes back once all cut from it is freed.
        if (m_courante) {
            const auto it = m_regions.find(m_courante);
            if (it->second.Vivants == 0) {
                RendreRegion(m_courante, TailleRegion);
                m_tenus -= TailleRegion;
                m_regions.erase(it);
            }
            m_courante = nullptr;
        }
        char* debut = NouvelleRegion(TailleRegion);
        Noter(debut, TRegion{TailleRegion, 0});
        m_courante = debut;
        decalage = 0;
    }
    ++m_regions.find(m_courante)->second.Vivants;
    m_decalage = decalage + octets;
    m_pris += octets;
    char* p = m_courante + decalage;
    MarquerPermis(p, octets);
    return p;
}

void TBlocsGrandesPages::do_deallocate(void* p, std::size_t AOctets, [[maybe_unused]] std::size_t AAlignement)
{
    if (!p)
        return;
    char* c = static_cast<char*>(p);
    std::lock_guard verrou(m_verrou);
    auto it = m_regions.upper_bound(c);
    if (it == m_regions.begin())
        return;
    --it;
    TRegion& region = it->second;
    if (c >= it->first + region.Taille || region.Vivants == 0)
        return;
    const std::size_t octets = AOctets ? AOctets : 1;
    MarquerInterdit(p, octets);
    m_pris -= octets;
    if (--region.Vivants > 0)
        return;
    if (it->first == m_courante) {
        // Empty again: cut from its start anew.
        m_decalage = 0;
        return;
    }
    RendreRegion(it->first, region.Taille);
    m_tenus -= region.Taille;
    m_regions.erase(it);
}
