#include "core/platform/parallele.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// Every piece runs once, the first on the caller's thread, and an exception
// of any piece reaches the caller once all pieces are done: the first one by
// piece, whatever thread raised it.
TEST(EnParallele, RunsEachPieceOnceAndHandsOnTheFirstException)
{
    const struct {
        int pieces;
        std::vector<int> echouent;
    } cas[] = {
        {0, {}}, {1, {}}, {5, {}}, {1, {0}}, {4, {3}}, {6, {2, 4}}, {3, {0, 1, 2}},
    };
    for (const auto& c : cas) {
        std::vector<int> fois(static_cast<std::size_t>(c.pieces), 0);
        std::thread::id premier;
        std::atomic<int> finies{0};
        const auto travail = [&](int k) {
            ++fois[static_cast<std::size_t>(k)];
            if (k == 0)
                premier = std::this_thread::get_id();
            for (const int e : c.echouent)
                if (e == k)
                    throw std::runtime_error(std::to_string(k));
            ++finies;
        };
        std::string raison;
        try {
            EnParallele(c.pieces, travail);
        } catch (const std::runtime_error& e) {
            raison = e.what();
        }
        EXPECT_EQ(fois, std::vector<int>(static_cast<std::size_t>(c.pieces), 1)) << c.pieces;
        EXPECT_EQ(finies, c.pieces - static_cast<int>(c.echouent.size())) << c.pieces;
        EXPECT_EQ(raison, c.echouent.empty() ? std::string() : std::to_string(c.echouent.front())) << c.pieces;
        if (c.pieces > 0) {
            EXPECT_EQ(premier, std::this_thread::get_id());
        }
    }
}
