#include "core/foundation/partiesenordre.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sched.h>

namespace {

// Some parts take longer than others, so that helpers finish out of order.
void Travail(std::size_t k)
{
    if (k % 13 == 0)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

} // namespace

// Every part is made once and taken once, in order, after it was made, on the
// calling thread; whether threads help or not.
TEST(PartiesEnOrdre, TakesEveryPartInOrderOnTheCallingThread)
{
    for (const std::size_t parties : {0, 1, 2, 7, 500}) {
        for (const std::size_t fils : {1, 3, 8}) {
            std::vector<int> faites(parties, 0);
            std::vector<std::size_t> prises;
            std::atomic<std::size_t> enCours{0};
            std::size_t plusEnAvance = 0;
            const auto appelant = std::this_thread::get_id();
            PartiesEnOrdre(
                parties,
                [&](std::size_t k) {
                    Travail(k);
                    faites[k] += static_cast<int>(k) + 1;
                    enCours.fetch_add(1);
                },
                [&](std::size_t k) {
                    EXPECT_EQ(std::this_thread::get_id(), appelant);
                    EXPECT_EQ(faites[k], static_cast<int>(k) + 1) << k;
                    prises.push_back(k);
                    plusEnAvance = std::max(plusEnAvance, enCours.fetch_sub(1));
                },
                fils);
            std::vector<std::size_t> attendu(parties);
            std::iota(attendu.begin(), attendu.end(), std::size_t(0));
            EXPECT_EQ(prises, attendu) << parties << " parts, " << fils << " threads";
            for (std::size_t k = 0; k < parties; ++k)
                EXPECT_EQ(faites[k], static_cast<int>(k) + 1) << k;
            // The helpers stay a few parts ahead of the taker: what is made
            // and not taken is memory held.
            EXPECT_LE(plusEnAvance, 5 * fils + 1) << parties << " parts, " << fils << " threads";
        }
    }
}

// A part that fails: the parts before it are taken, none after, and its
// error comes out once the helpers have stopped; the same for a failing taker.
TEST(PartiesEnOrdre, StopsAtTheFirstFailingPartInOrder)
{
    for (const std::size_t fils : {1, 8}) {
        std::vector<std::size_t> prises;
        std::atomic<int> faitesApres{0};
        try {
            PartiesEnOrdre(
                300,
                [&](std::size_t k) {
                    Travail(k);
                    if (k == 40 || k == 90)
                        throw std::runtime_error(k == 40 ? "partie 40" : "partie 90");
                    if (k > 40)
                        faitesApres.fetch_add(1);
                },
                [&](std::size_t k) { prises.push_back(k); }, fils);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "partie 40");
        }
        ASSERT_EQ(prises.size(), 40u);
        EXPECT_EQ(prises.back(), 39u);
        // Helpers may have made a few parts ahead, never all of them.
        EXPECT_LT(faitesApres.load(), 250) << fils;

        prises.clear();
        EXPECT_THROW(PartiesEnOrdre(
                         300, [](std::size_t k) { Travail(k); },
                         [&](std::size_t k) {
                             if (k == 12)
                                 throw std::logic_error("prise");
                             prises.push_back(k);
                         },
                         fils),
                     std::logic_error);
        EXPECT_EQ(prises.size(), 12u);
    }
}

// The work in parts never asks for more threads than its bound, the limit
// set, or the processors this thread may run on: pinned to one, it is one.
TEST(PartiesEnOrdre, ThreadsNeverExceedTheProcessorsPermitted)
{
    for (const std::size_t borne : {std::size_t{1}, std::size_t{2}, std::size_t{8}, std::size_t{64}}) {
        const std::size_t n = ProcesseursDisponibles(borne);
        EXPECT_GE(n, 1u);
        EXPECT_LE(n, borne);
        EXPECT_LE(n, static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency())));
    }
    LimiterProcesseurs(2);
    EXPECT_LE(ProcesseursDisponibles(8), 2u);
    LimiterProcesseurs(0);
    cpu_set_t masque;
    CPU_ZERO(&masque);
    ASSERT_EQ(sched_getaffinity(0, sizeof(masque), &masque), 0);
    int premier = 0;
    while (!CPU_ISSET(premier, &masque))
        ++premier;
    std::size_t epingle = 0;
    std::vector<std::size_t> pris;
    std::thread([&] {
        cpu_set_t un;
        CPU_ZERO(&un);
        CPU_SET(premier, &un);
        if (sched_setaffinity(0, sizeof(un), &un) != 0)
            return;
        epingle = ProcesseursDisponibles(8);
        // All on this thread, in order, as a loop would.
        PartiesEnOrdre(
            5, [](std::size_t) {}, [&](std::size_t k) { pris.push_back(k); });
    }).join();
    EXPECT_EQ(epingle, 1u);
    EXPECT_EQ(pris, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}
