#include "core/model/document/schema.h"
#include "core/model/editing/liberationdifferee.h"
#include "core/model/objects/ancetre.h"
#include "core/platform/blocsgrandespages.h"
#include "core/platform/memoireobjets.h"
#include "core/platform/poolobjets.h"
#include "core/platform/processeurslibres.h"
#include "core/platform/sanitiseur.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

template <std::size_t Taille, std::size_t Alignement>
class TObjetEssai final : public TObjet {
public:
    alignas(Alignement) std::array<unsigned char, Taille> Octets{};
};

template <typename T>
void EssayerObjets(const char* nom, int nombre = 50)
{
    SCOPED_TRACE(nom);
    std::vector<std::unique_ptr<TObjet>> objets;
    for (int i = 0; i < nombre; ++i) {
        auto o = std::make_unique<T>();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(o.get()) % alignof(T), 0u);
        std::memset(o->Octets.data(), i + 1, o->Octets.size());
        objets.push_back(std::move(o));
    }
    for (std::size_t i = 0; i < objets.size(); ++i) {
        const auto& o = static_cast<const T&>(*objets[i]);
        EXPECT_EQ(o.Octets.front(), i + 1);
        EXPECT_EQ(o.Octets.back(), i + 1);
    }
    // Freed through the root, as lists free them.
    objets.clear();
}

// A document of many objects: the fixture's sheets, their wires and symbols
// repeated side by side.
QString GrandDocument(const TempDir& ADossier)
{
    TSchema d;
    d.FileName = CheminDonnees(QStringLiteral("documents/complet.qv5"));
    d.LireFichier();
    const int fils = d.ListF.Count();
    const int symboles = d.ListS.Count();
    for (int k = 1; k <= 700; ++k) {
        for (int i = 0; i < fils; ++i) {
            auto* f = d.ListF.FilBus(i)->Dupliquer();
            f->Deplacer({0, 500 * k});
            d.ListF.Add(f);
        }
        for (int i = 0; i < symboles; ++i) {
            auto* s = d.ListS.Symbole(i)->Dupliquer();
            s->Deplacer({0, 500 * k});
            d.ListS.Add(s);
        }
    }
    d.FileName = ADossier.Chemin(QStringLiteral("grand.qv5"));
    d.EcrireFichier();
    return d.FileName;
}

} // namespace

// Objects of every size and alignment, small, over-aligned, larger than the
// pool's sizes, larger than a block and than a region's share, come at their
// alignment and apart.
TEST(MemoireObjets, ObjectsOfEverySizeAndAlignment)
{
    EssayerObjets<TObjetEssai<24, 8>>("petit");
    EssayerObjets<TObjetEssai<1000, 64>>("aligné sur 64");
    EssayerObjets<TObjetEssai<8192, 4096>>("aligné sur une page");
    EssayerObjets<TObjetEssai<100 * 1024, 16>>("au-delà des tailles du pool");
    EssayerObjets<TObjetEssai<3 * 1024 * 1024, 16>>("au-delà d'un bloc", 4);
    const std::size_t avant = PoolObjets().Blocs().OctetsTenus();
    EssayerObjets<TObjetEssai<TBlocsGrandesPages::SeuilRegionPropre, 16>>("dans une région à lui", 3);
    // Such an object's own region goes back with it.
    EXPECT_EQ(PoolObjets().Blocs().OctetsTenus(), avant);
}

// Objects made on several threads and freed on others, as the worker that
// frees old snapshots frees what the reader made.
TEST(MemoireObjets, ObjectsMadeAndFreedOnSeveralThreads)
{
    using TPetit = TObjetEssai<200, 16>;
    constexpr int Fils = 8;
    std::vector<std::vector<std::unique_ptr<TObjet>>> faits(Fils);
    const auto faire = [&](int k) {
        for (int i = 0; i < 20000; ++i) {
            auto o = std::make_unique<TPetit>();
            o->Octets.fill(static_cast<unsigned char>(k));
            faits[static_cast<std::size_t>(k)].push_back(std::move(o));
        }
    };
    std::vector<std::thread> fils;
    for (int k = 0; k < Fils; ++k)
        fils.emplace_back(faire, k);
    for (std::thread& f : fils)
        f.join();
    fils.clear();
    for (int k = 0; k < Fils; ++k)
        fils.emplace_back([&faits, k] {
            auto& l = faits[static_cast<std::size_t>((k + 3) % Fils)];
            for (const auto& o : l)
                EXPECT_EQ(static_cast<const TPetit&>(*o).Octets[199], (k + 3) % Fils);
            l.clear();
        });
    for (std::thread& f : fils)
        f.join();
}

// A document read then freed gives its blocks back: reading it again takes
// no more blocks, while three read at once take more.
TEST(MemoireObjets, ADocumentReadThenFreedGivesItsBlocksBack)
{
    // Each reading on as many threads as the last: a busy machine would give
    // one reading fewer threads than the next, whose new threads take blocks
    // of their own.
    CompterLaCharge(false);
    const auto retablir = qScopeGuard([] { CompterLaCharge(true); });
    TempDir dossier;
    const QString chemin = GrandDocument(dossier);
    AttendreLiberations();
    const auto lire = [&](TSchema& d) {
        d.FileName = chemin;
        d.LireFichier();
        ASSERT_GT(d.ListF.Count(), 2000);
    };
    // The pool's chunks grow by doubling: what one reading leaves them holds
    // less than two documents more, so three at once need more.
    std::size_t apresUne = 0;
    for (int tour = 0; tour < 5; ++tour) {
        {
            TSchema d;
            lire(d);
            if (tour == 0)
                apresUne = PoolObjets().Blocs().OctetsPris();
        }
        EXPECT_EQ(PoolObjets().Blocs().OctetsPris(), apresUne) << tour;
    }
    TSchema a;
    TSchema b;
    TSchema c;
    lire(a);
    lire(b);
    lire(c);
    EXPECT_GT(PoolObjets().Blocs().OctetsPris(), apresUne);
}

// In a sanitized build the pool still shows an object used once freed, and a
// write past the end of an object.
TEST(MemoireObjets, AFreedObjectAndAnOverrunAreCaught)
{
    if (!AvecSanitiseurAdresses)
        GTEST_SKIP() << "sans le sanitiseur d'adresses";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using TPetit = TObjetEssai<64, 8>;
    EXPECT_DEATH(
        {
            auto* o = new TPetit;
            volatile unsigned char* octets = o->Octets.data();
            delete o;
            octets[0] = 1;
        },
        "use-after-poison");
    EXPECT_DEATH(
        {
            auto o = std::make_unique<TPetit>();
            volatile unsigned char* fin = reinterpret_cast<unsigned char*>(o.get()) + sizeof(TPetit);
            fin[0] = 1;
        },
        "use-after-poison");
}
