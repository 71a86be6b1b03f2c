#include "core/foundation/legconstraints.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The flags are process-wide: each test starts from the program's start state.
class LegConstraints : public ::testing::Test {
protected:
    void SetUp() override { PremierHorizontal = PremierHorizontalVertical = false; }
    void TearDown() override { PremierHorizontal = PremierHorizontalVertical = false; }
};

const TPoint P0{1000, 1000};

TPoint Vers(int dx, int dy)
{
    return {P0.X + dx, P0.Y + dy};
}

} // namespace

TEST_F(LegConstraints, WorkedSequenceFromFreshFlags)
{
    // The first call sits on the start point.
    EXPECT_EQ(ContraindrePointHV(P0, P0), P0);
    EXPECT_TRUE(PremierHorizontal);
    EXPECT_FALSE(PremierHorizontalVertical);

    EXPECT_EQ(ContraindrePointHV(P0, Vers(1000, 300)), Vers(1000, 0));
    EXPECT_TRUE(PremierHorizontalVertical);

    // Both set: going mostly vertical keeps the horizontal leg first and clears the first flag.
    EXPECT_EQ(ContraindrePointHV(P0, Vers(300, 1000)), Vers(300, 0));
    EXPECT_FALSE(PremierHorizontal);
    EXPECT_TRUE(PremierHorizontalVertical);

    // Back to mostly horizontal: the vertical leg comes first now...
    EXPECT_EQ(ContraindrePointHV(P0, Vers(1000, 300)), Vers(0, 300));
    EXPECT_EQ(ContraindrePointHV(P0, Vers(1200, -100)), Vers(0, -100));
    // ...until the pointer lies on the horizontal through the start again.
    EXPECT_EQ(ContraindrePointHV(P0, Vers(1200, 0)), Vers(0, 0));
    EXPECT_TRUE(PremierHorizontal);
    EXPECT_EQ(ContraindrePointHV(P0, Vers(1000, 300)), Vers(1000, 0));
}

TEST_F(LegConstraints, CornersByFlags)
{
    struct Cas {
        int dx, dy;
        bool ph, phv;            // flags before
        TPoint coinHV, coin45;   // relative corners
        bool phApres, phvApres;  // flags after
    };
    const Cas cas[] = {
        {1000, 300, true, false, {1000, 0}, {700, 0}, true, true},
        {1000, 300, false, false, {0, 300}, {300, 300}, false, true},
        {-300, -1000, true, true, {-300, 0}, {-300, -300}, false, true},
        {-300, -1000, false, false, {0, -1000}, {0, -700}, false, false},
        {500, 500, false, false, {0, 500}, {0, 0}, false, false},
        {500, 500, true, true, {500, 0}, {500, 500}, true, true},
        {0, -400, true, true, {0, 0}, {0, 0}, false, false},
        {-800, 0, false, false, {0, 0}, {0, 0}, true, true},
        {-800, 20, true, false, {-800, 0}, {-780, 0}, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "(" << c.dx << ", " << c.dy << ") flags " << c.ph << c.phv);
        PremierHorizontal = c.ph;
        PremierHorizontalVertical = c.phv;
        EXPECT_EQ(ContraindrePointHV(P0, Vers(c.dx, c.dy)), Vers(c.coinHV.X, c.coinHV.Y));
        EXPECT_EQ(PremierHorizontal, c.phApres);
        EXPECT_EQ(PremierHorizontalVertical, c.phvApres);

        PremierHorizontal = c.ph;
        PremierHorizontalVertical = c.phv;
        const TPoint coin = ContraindrePoint45(P0, Vers(c.dx, c.dy));
        EXPECT_EQ(coin, Vers(c.coin45.X, c.coin45.Y));
        EXPECT_EQ(PremierHorizontal, c.phApres);
        EXPECT_EQ(PremierHorizontalVertical, c.phvApres);
        // One leg is straight and the other runs at 45 degrees (or is empty).
        const TPoint p1 = Vers(c.dx, c.dy);
        const int ax1 = std::abs(coin.X - P0.X), ay1 = std::abs(coin.Y - P0.Y);
        const int ax2 = std::abs(p1.X - coin.X), ay2 = std::abs(p1.Y - coin.Y);
        const bool premierDroit = ax1 == 0 || ay1 == 0;
        const bool premier45 = ax1 == ay1;
        const bool secondDroit = ax2 == 0 || ay2 == 0;
        const bool second45 = ax2 == ay2;
        EXPECT_TRUE((premierDroit && second45) || (premier45 && secondDroit));
    }
}

TEST_F(LegConstraints, StepAlongTheDominantAxis)
{
    struct Cas {
        int dx, dy;
        TPoint pas;
    };
    const Cas cas[] = {
        {300, 1000, {0, 200}}, {-300, -1000, {0, -200}}, {500, 500, {200, 0}},
        {-500, 500, {-200, 0}}, {0, 0, {200, 0}},          {-1000, 5, {-200, 0}},
    };
    PremierHorizontal = true;
    for (const Cas& c : cas)
        EXPECT_EQ(PasSelonAxe(P0, Vers(c.dx, c.dy)), Vers(c.pas.X, c.pas.Y)) << c.dx << ", " << c.dy;
    EXPECT_TRUE(PremierHorizontal);
    EXPECT_FALSE(PremierHorizontalVertical);
}
