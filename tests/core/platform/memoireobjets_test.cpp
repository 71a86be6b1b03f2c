#include "core/platform/blocsgrandespages.h"
#include "core/platform/grandestables.h"
#include "core/platform/poolobjets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <new>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t Bloc = TBlocsGrandesPages::TailleBloc;
constexpr std::size_t Region = TBlocsGrandesPages::TailleRegion;

bool Aligne(const void* p, std::size_t a)
{
    return reinterpret_cast<std::uintptr_t>(p) % a == 0;
}

struct Pris {
    void* p;
    std::size_t octets;
    std::size_t alignement;
};

} // namespace

// Each request comes back at its alignment, all of its bytes writable and
// apart from every other; once all are freed, whatever order they go back in,
// nothing but the region requests are cut from is still held.
TEST(BlocsGrandesPages, RequestsOfEverySizeAndAlignmentComeBack)
{
    struct Cas {
        std::size_t octets;
        std::size_t alignement;
    };
    const Cas cas[] = {
        {0, 1},
        {1, 1},
        {24, 8},
        {200, 16},
        {1000, 64},
        {4096, 4096},
        {100 * 1024, 16},
        {Bloc + 1, 16},
        {TBlocsGrandesPages::SeuilRegionPropre - 1, 16},
        {TBlocsGrandesPages::SeuilRegionPropre, 16},
        {Region + 1, 64},
        {10, Bloc},
    };
    enum Ordre { Inverse, Meme, Hasard };
    for (const Ordre ordre : {Inverse, Meme, Hasard}) {
        TBlocsGrandesPages blocs;
        std::vector<Pris> pris;
        unsigned char motif = 1;
        for (int tour = 0; tour < 3; ++tour)
            for (const Cas& c : cas) {
                void* p = blocs.allocate(c.octets, c.alignement);
                ASSERT_TRUE(Aligne(p, c.alignement)) << c.octets << " / " << c.alignement;
                std::memset(p, motif, c.octets);
                pris.push_back({p, c.octets, c.alignement});
                ++motif;
            }
        // No request wrote over another.
        motif = 1;
        for (const Pris& p : pris) {
            const auto* o = static_cast<const unsigned char*>(p.p);
            EXPECT_TRUE(std::all_of(o, o + p.octets, [&](unsigned char x) { return x == motif; })) << p.octets;
            ++motif;
        }
        if (ordre == Inverse)
            std::reverse(pris.begin(), pris.end());
        if (ordre == Hasard)
            std::shuffle(pris.begin(), pris.end(), std::mt19937(7));
        for (const Pris& p : pris)
            blocs.deallocate(p.p, p.octets, p.alignement);
        EXPECT_EQ(blocs.Regions(), 1u) << ordre;
        EXPECT_EQ(blocs.OctetsTenus(), Region) << ordre;
    }
}

// Regions start on a block, where a huge page can cover them; a region of
// its own holds its request to the small page, not to a whole block.
TEST(BlocsGrandesPages, RegionsStartOnABlock)
{
    TBlocsGrandesPages blocs;
    void* petit = blocs.allocate(64, 8);
    const std::size_t grande = TBlocsGrandesPages::SeuilRegionPropre + 5;
    void* grand = blocs.allocate(grande, 8);
    EXPECT_TRUE(Aligne(petit, Bloc));
    EXPECT_TRUE(Aligne(grand, Bloc));
    EXPECT_EQ(blocs.OctetsTenus(), Region + TBlocsGrandesPages::SeuilRegionPropre + 4096);
    blocs.deallocate(grand, grande, 8);
    EXPECT_EQ(blocs.OctetsTenus(), Region);
    blocs.deallocate(petit, 64, 8);
}

// Requests are packed side by side, and a region given up for a new one goes
// back as soon as its last request is freed, not at the end.
TEST(BlocsGrandesPages, AFullRegionGoesBackWithItsLastRequest)
{
    TBlocsGrandesPages blocs;
    const std::size_t taille = Region / 8;
    std::vector<void*> pris;
    for (int i = 0; i < 20; ++i)
        pris.push_back(blocs.allocate(taille, 16));
    for (std::size_t i = 1; i < 8; ++i)
        EXPECT_EQ(static_cast<char*>(pris[i]), static_cast<char*>(pris[i - 1]) + taille);
    EXPECT_EQ(blocs.OctetsTenus(), 3 * Region);
    // The first eight filled the first region, which nothing holds any more.
    for (int i = 0; i < 8; ++i)
        blocs.deallocate(pris[static_cast<std::size_t>(i)], taille, 16);
    EXPECT_EQ(blocs.OctetsTenus(), 2 * Region);
    for (std::size_t i = 8; i < pris.size(); ++i)
        blocs.deallocate(pris[i], taille, 16);
    EXPECT_EQ(blocs.OctetsTenus(), Region);
}

TEST(BlocsGrandesPages, AnAlignmentPastABlockIsRefused)
{
    TBlocsGrandesPages blocs;
    EXPECT_THROW(static_cast<void>(blocs.allocate(16, 2 * Bloc)), std::bad_alloc);
    EXPECT_THROW(static_cast<void>(blocs.allocate(std::size_t(1) << 62, 16)), std::bad_alloc);
    EXPECT_EQ(blocs.OctetsTenus(), 0u);
}

// The pool of objects shared by threads, as the objects of documents are:
// each thread makes and frees blocks of every size and alignment the classes
// of objects take, and frees too what another thread made and left; no block
// overlaps another, each is at its alignment.
TEST(PoolObjets, SeveralThreadsMakeAndFreeEachOthersBlocks)
{
    TPoolObjets pool;
    constexpr int Fils = 8;
    constexpr int ParFil = 20000;
    std::vector<std::vector<Pris>> laisses(Fils);
    const auto travail = [&](int k, std::vector<Pris>* aLiberer) {
        std::mt19937 hasard(static_cast<unsigned>(k));
        std::vector<Pris> vivants;
        for (int i = 0; i < ParFil; ++i) {
            const std::size_t octets = 8 + hasard() % (i % 100 == 0 ? 20000 : 1200);
            const std::size_t alignement = std::size_t(8) << (hasard() % 4);
            auto* p = static_cast<unsigned char*>(pool.Allouer(octets, alignement));
            EXPECT_TRUE(Aligne(p, alignement)) << octets << " / " << alignement;
            p[0] = static_cast<unsigned char>(k);
            p[octets - 1] = static_cast<unsigned char>(k);
            vivants.push_back({p, octets, alignement});
            if (hasard() % 3 == 0) {
                const std::size_t j = hasard() % vivants.size();
                const Pris q = vivants[j];
                vivants[j] = vivants.back();
                vivants.pop_back();
                const auto* o = static_cast<const unsigned char*>(q.p);
                EXPECT_EQ(o[0], k);
                EXPECT_EQ(o[q.octets - 1], k);
                pool.Liberer(q.p, q.octets, q.alignement);
            }
        }
        if (aLiberer)
            for (const Pris& q : *aLiberer)
                pool.Liberer(q.p, q.octets, q.alignement);
        laisses[static_cast<std::size_t>(k)] = std::move(vivants);
    };
    // A first round leaves its blocks; a second frees them on other threads.
    std::vector<std::thread> fils;
    for (int k = 0; k < Fils; ++k)
        fils.emplace_back(travail, k, nullptr);
    for (std::thread& f : fils)
        f.join();
    std::vector<std::vector<Pris>> premiers = std::move(laisses);
    laisses.assign(Fils, {});
    fils.clear();
    for (int k = 0; k < Fils; ++k)
        fils.emplace_back(travail, k, &premiers[static_cast<std::size_t>((k + 1) % Fils)]);
    for (std::thread& f : fils)
        f.join();
    for (const std::vector<Pris>& l : laisses)
        for (const Pris& q : l)
            pool.Liberer(q.p, q.octets, q.alignement);
}

// A reader makes a document's objects on several threads, each from pools
// of its own: what the pools take beyond the objects stays a small part of
// them, however many objects each thread made (a pool whose pieces grew
// without end left up to half of its last piece unused on every thread).
TEST(PoolObjets, ObjectsMadeOnSeveralThreadsTakeLittleMoreThanTheirSize)
{
    constexpr int Fils = 8;
    // In the pool's size class of 448 bytes, with the guard zone of a
    // sanitized build as without.
    constexpr std::size_t Taille = 400;
    constexpr double Classe = 448;
    for (int parFil : {3000, 12500, 21000}) {
        SCOPED_TRACE(parFil);
        TPoolObjets pool;
        std::vector<std::vector<void*>> pris(Fils);
        std::vector<std::thread> fils;
        for (int k = 0; k < Fils; ++k)
            fils.emplace_back([&, k] {
                for (int i = 0; i < parFil; ++i)
                    pris[static_cast<std::size_t>(k)].push_back(pool.Allouer(Taille, 8));
            });
        for (std::thread& f : fils)
            f.join();
        const double objets = static_cast<double>(Fils) * parFil * Classe;
        EXPECT_LT(static_cast<double>(pool.Blocs().OctetsPris()), objets * 1.05 + 4e6)
            << "taken " << pool.Blocs().OctetsPris() << " for " << objets;
        for (const std::vector<void*>& l : pris)
            for (void* p : l)
                pool.Liberer(p, Taille, 8);
    }
}

// Made and freed again and again on one thread, blocks are taken back from
// the pool: what the system holds stops growing after the first round.
TEST(PoolObjets, FreedBlocksAreMadeAgain)
{
    TPoolObjets pool;
    std::size_t apresUn = 0;
    for (int tour = 0; tour < 5; ++tour) {
        std::vector<Pris> pris;
        std::mt19937 hasard(3);
        for (int i = 0; i < 30000; ++i) {
            const std::size_t octets = 16 + hasard() % (i % 500 == 0 ? 100000 : 1000);
            pris.push_back({pool.Allouer(octets, 16), octets, 16});
        }
        std::shuffle(pris.begin(), pris.end(), hasard);
        for (const Pris& p : pris)
            pool.Liberer(p.p, p.octets, p.alignement);
        if (tour == 0)
            apresUn = pool.Blocs().OctetsPris();
        EXPECT_EQ(pool.Blocs().OctetsPris(), apresUn) << tour;
    }
    EXPECT_GT(apresUn, 0u);
}

// A large table lies on a region of its own, on a block's edge, and goes
// back with it; tables moved and swapped keep their memory and give it back
// once, whichever table ends up holding it. A small one is the allocator's.
TEST(GrandesTables, ALargeTableHasItsRegionAndGivesItBack)
{
    const auto* blocs = dynamic_cast<const TBlocsGrandesPages*>(&MemoireGrandesTables());
    ASSERT_NE(blocs, nullptr);
    const std::size_t avant = blocs->OctetsPris();
    {
        TableGrande<std::int64_t> a(Region / sizeof(std::int64_t), 7);
        EXPECT_TRUE(Aligne(a.data(), Bloc));
        EXPECT_GE(blocs->OctetsPris(), avant + Region);
        TableGrande<std::int64_t> b;
        b.swap(a);
        TableGrande<std::int64_t> c = std::move(b);
        c.push_back(8);
        EXPECT_EQ(c.front(), 7);
        EXPECT_EQ(c.back(), 8);
        EXPECT_EQ(c.size(), Region / sizeof(std::int64_t) + 1);
    }
    EXPECT_EQ(blocs->OctetsPris(), avant);
    // A small table comes from the usual allocator.
    TableGrande<std::int64_t> petite(16, 1);
    EXPECT_EQ(blocs->OctetsPris(), avant);
}
