#pragma once
// Memory for a pool that wants few page faults: regions that start on a
// block of 2 MB and are marked for transparent huge pages, so that the first
// touch of a block brings in 2 MB at once where the system allows it.

#include <cstddef>
#include <map>
#include <memory_resource>
#include <mutex>

// Requests are cut one after the other from the current region, a large one
// has a region of its own; a region goes back to the system once everything
// cut from it is freed. Safe on several threads.
//
// A huge page is resident whole from its first touch: requests are packed
// side by side over a region of many blocks, so that only the blocks they
// reach are taken, and a region of its own ends on a small page.
class TBlocsGrandesPages final : public std::pmr::memory_resource {
public:
    static constexpr std::size_t TailleBloc = std::size_t(2) << 20;
    // Address space only: a block nothing has reached takes no memory.
    static constexpr std::size_t TailleRegion = 16 * TailleBloc;
    // From this size on, a request takes a region of its own.
    static constexpr std::size_t SeuilRegionPropre = TailleRegion / 4;

    TBlocsGrandesPages() = default;
    ~TBlocsGrandesPages() override;
    TBlocsGrandesPages(const TBlocsGrandesPages&) = delete;
    TBlocsGrandesPages& operator=(const TBlocsGrandesPages&) = delete;

    // The bytes held from the system now, and how many regions they make.
    std::size_t OctetsTenus() const;
    std::size_t Regions() const;
    // The bytes of the requests not freed yet.
    std::size_t OctetsPris() const;

private:
    struct TRegion {
        std::size_t Taille = 0;
        std::size_t Vivants = 0;
    };

    void* do_allocate(std::size_t AOctets, std::size_t AAlignement) override;
    void do_deallocate(void* p, std::size_t AOctets, std::size_t AAlignement) override;
    bool do_is_equal(const std::pmr::memory_resource& AAutre) const noexcept override { return this == &AAutre; }

    char* NouvelleRegion(std::size_t ATaille);
    // Takes a new region into the list, or gives it back when that fails.
    void Noter(char* ADebut, const TRegion& ARegion);
    void RendreRegion(char* ADebut, std::size_t ATaille);

    mutable std::mutex m_verrou;
    // By start address, to find the region of a freed pointer.
    std::map<char*, TRegion> m_regions;
    // Where small requests are cut, and how much of it is taken.
    char* m_courante = nullptr;
    std::size_t m_decalage = 0;
    std::size_t m_tenus = 0;
    std::size_t m_pris = 0;
};
