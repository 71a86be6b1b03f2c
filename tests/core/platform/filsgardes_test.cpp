#include "core/platform/filsgardes.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// Every piece runs once, the first on the caller's thread, and the exception
// of the lowest piece that raised one reaches the caller once all are done.
TEST(FilsGardes, RunsEachPieceOnceAndHandsOnTheFirstException)
{
    const struct {
        int pieces;
        std::vector<int> echouent;
    } cas[] = {
        {0, {}}, {1, {}}, {4, {}}, {1, {0}}, {4, {3}}, {4, {2, 1}}, {3, {0, 1, 2}},
    };
    for (const auto& c : cas) {
        std::vector<int> fois(static_cast<std::size_t>(c.pieces), 0);
        std::thread::id premier;
        std::atomic<int> finies{0};
        std::string raison;
        try {
            EnParalleleSurFilsGardes(c.pieces, [&](int k) {
                ++fois[static_cast<std::size_t>(k)];
                if (k == 0)
                    premier = std::this_thread::get_id();
                for (const int e : c.echouent)
                    if (e == k)
                        throw std::runtime_error(std::to_string(k));
                ++finies;
            });
        } catch (const std::runtime_error& e) {
            raison = e.what();
        }
        EXPECT_EQ(fois, std::vector<int>(static_cast<std::size_t>(c.pieces), 1)) << c.pieces;
        EXPECT_EQ(finies, c.pieces - static_cast<int>(c.echouent.size())) << c.pieces;
        const std::string attendue =
            c.echouent.empty() ? std::string() : std::to_string(*std::min_element(c.echouent.begin(), c.echouent.end()));
        EXPECT_EQ(raison, attendue) << c.pieces;
        if (c.pieces > 0) {
            EXPECT_EQ(premier, std::this_thread::get_id());
        }
    }
}

// The same threads take the pieces from one call to the next: what the
// objects made on them take is found again by the next reading.
TEST(FilsGardes, TheSameThreadsRunThePiecesOfEveryCall)
{
    const auto fils = [] {
        std::vector<std::thread::id> ids(4);
        EnParalleleSurFilsGardes(4, [&](int k) { ids[static_cast<std::size_t>(k)] = std::this_thread::get_id(); });
        return ids;
    };
    const std::vector<std::thread::id> premiers = fils();
    EXPECT_EQ(std::set<std::thread::id>(premiers.begin(), premiers.end()).size(), 4u);
    for (int fois = 0; fois < 3; ++fois)
        EXPECT_EQ(fils(), premiers);
}

// A piece that asks for pieces of its own, and two callers at once: the
// pieces that find the threads taken run on their caller's thread, and all
// end.
TEST(FilsGardes, PiecesAskedWhileTheThreadsAreTakenRunOnTheirCaller)
{
    std::atomic<int> internes{0};
    std::atomic<int> ailleurs{0};
    EnParalleleSurFilsGardes(3, [&](int) {
        const std::thread::id moi = std::this_thread::get_id();
        EnParalleleSurFilsGardes(3, [&](int) {
            ++internes;
            if (std::this_thread::get_id() != moi)
                ++ailleurs;
        });
    });
    EXPECT_EQ(internes, 9);
    EXPECT_EQ(ailleurs, 0);

    std::atomic<int> faites{0};
    std::vector<std::thread> appelants;
    for (int a = 0; a < 4; ++a)
        appelants.emplace_back([&] { EnParalleleSurFilsGardes(4, [&](int) { ++faites; }); });
    for (std::thread& t : appelants)
        t.join();
    EXPECT_EQ(faites, 16);
}
