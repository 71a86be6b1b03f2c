/*
 * Runs the hand-drawn line helpers on a RecordingSurface and compares the recorded strokes, in
 * order, with their expected ends and colours. Dash sizes and colours live in process-wide
 * settings, so the fixture resets them around each test. Every recorded stroke must be solid, so
 * dashes come out as separate solid segments whatever pen style the surface had.
 */
#include "core/foundation/handdrawn.h"

#include "support/recordingsurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Segment {
    TPoint de, a;
    TColor couleur = clBlack;
};

std::vector<Segment> Traits(const RecordingSurface& s)
{
    std::vector<Segment> r;
    for (const TraitEnregistre& t : s.traits)
        r.push_back({t.de, t.a, t.couleur});
    return r;
}

void ComparerTraits(const std::vector<Segment>& attendus, const RecordingSurface& surface)
{
    const std::vector<Segment> obtenus = Traits(surface);
    // ASSERT leaves the helper on a count mismatch, so the loop below never indexes past the end
    // of obtenus.
    ASSERT_EQ(obtenus.size(), attendus.size());
    for (size_t i = 0; i < attendus.size(); ++i) {
        EXPECT_EQ(obtenus[i].de, attendus[i].de) << "stroke " << i << " start";
        EXPECT_EQ(obtenus[i].a, attendus[i].a) << "stroke " << i << " end";
        EXPECT_EQ(obtenus[i].couleur, attendus[i].couleur) << "stroke " << i << " colour";
    }
    for (const TraitEnregistre& t : surface.traits)
        EXPECT_EQ(t.style, psSolid);
}

// The custom pattern is process-wide: every test starts from the start values.
class HandDrawn : public ::testing::Test {
protected:
    void SetUp() override { Remettre(); }
    void TearDown() override { Remettre(); }
    static void Remettre()
    {
        PointilleEspace = 200;
        PointilleTrait = 200;
        PointilleCouleur1 = clBlack;
        PointilleCouleur2 = clRed;
    }
};

} // namespace

TEST_F(HandDrawn, DashedLine)
{
    struct Cas {
        const char* nom;
        TPoint a, b;
        int largeur, facteur;
        std::vector<Segment> traits;
    };
    // In these rows the dash and the gap both equal pen width × factor: 4 for width 1 and 8 for
    // width 2. Width 0 gives one-pixel dashes, and a line shorter than a dash is a single stroke.
    const std::vector<Cas> cas = {
        {"horizontal", {0, 0}, {20, 0}, 1, 4, {{{0, 0}, {4, 0}}, {{8, 0}, {12, 0}}, {{18, 0}, {20, 0}}}},
        {"shorter than a dash", {0, 0}, {3, 0}, 1, 4, {{{0, 0}, {3, 0}}}},
        {"upwards, pen width 2", {5, 0}, {5, -24}, 2, 4,
         {{{5, 0}, {5, -8}}, {{5, -16}, {5, -24}}, {{5, -20}, {5, -24}}}},
        {"zero pen width draws unit dashes", {0, 0}, {4, 0}, 0, 4,
         {{{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}, {{4, 0}, {4, 0}}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        RecordingSurface surface;
        surface.SetPenWidth(c.largeur);
        surface.SetPenStyle(psDash);
        TracerTraitPointille(surface, c.a, c.b, c.facteur);
        ComparerTraits(c.traits, surface);
    }
}

TEST_F(HandDrawn, AxisLine)
{
    struct Cas {
        const char* nom;
        TPoint b;
        std::vector<Segment> traits;
    };
    // Period 11 pixels: dash 0..6, dot 8..9.
    const std::vector<Cas> cas = {
        {"last dot whole", {31, 0},
         {{{0, 0}, {6, 0}}, {{8, 0}, {9, 0}}, {{11, 0}, {17, 0}}, {{19, 0}, {20, 0}}, {{22, 0}, {28, 0}},
          {{30, 0}, {31, 0}}}},
        {"last dash cut", {25, 0},
         {{{0, 0}, {6, 0}}, {{8, 0}, {9, 0}}, {{11, 0}, {17, 0}}, {{19, 0}, {20, 0}}, {{22, 0}, {25, 0}}}},
        {"no room for the last dot", {29, 0},
         {{{0, 0}, {6, 0}}, {{8, 0}, {9, 0}}, {{11, 0}, {17, 0}}, {{19, 0}, {20, 0}}, {{22, 0}, {28, 0}}}},
        {"shorter than a period", {4, 0}, {{{0, 0}, {4, 0}}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        RecordingSurface surface;
        // Ending at 25 cuts the third dash to 22..25. Ending at 29 drops the dot at 30..31, which
        // would not fit whole. A line of 4 is one cut dash.
        TracerTraitAxe(surface, {0, 0}, c.b, 11);
        ComparerTraits(c.traits, surface);
    }
}

TEST_F(HandDrawn, CustomPattern)
{
    // The first argument is the gap and the second the dash, which gives dashes of 20 every 30:
    // 0..20, 30..50, and a last one cut at 70.
    DefinirPointille(10, 20);
    PointilleCouleur1 = clBlue;
    RecordingSurface surface;
    TracerPointille(surface, {0, 0}, {70, 0});
    ComparerTraits({{{0, 0}, {20, 0}, clBlue}, {{30, 0}, {50, 0}, clBlue}, {{60, 0}, {70, 0}, clBlue}}, surface);

    // A slanted line: each dash offset is rounded component by component.
    DefinirPointille(5, 10);
    RecordingSurface oblique;
    // Along (30, 40) each unit moves 3/5 in X and 4/5 in Y, so a dash of 10 is (6, 8) and a period
    // of 15 is (9, 12). The last dash is cut at B.
    TracerPointille(oblique, {0, 0}, {30, 40});
    ComparerTraits({{{0, 0}, {6, 8}, clBlue},
                    {{9, 12}, {15, 20}, clBlue},
                    {{18, 24}, {24, 32}, clBlue},
                    {{27, 36}, {30, 40}, clBlue}},
                   oblique);
}

TEST_F(HandDrawn, TwoColourPattern)
{
    DefinirPointille(10, 20);
    // Dashes take colour 1, and the gaps are drawn too, in colour 2, so the strokes join end to
    // end: 20 blue, then 10 green, with the last blue cut at 75.
    DefinirCouleursPointille(clBlue, clGreen, ngColor);
    RecordingSurface surface;
    TracerPointilleBicolore(surface, {0, 0}, {0, 75});
    ComparerTraits({{{0, 0}, {0, 20}, clBlue},
                    {{0, 20}, {0, 30}, clGreen},
                    {{0, 30}, {0, 50}, clBlue},
                    {{0, 50}, {0, 60}, clGreen},
                    {{0, 60}, {0, 75}, clBlue}},
                   surface);

    // Less than a period left after a full dash: the gap runs to B.
    RecordingSurface court;
    TracerPointilleBicolore(court, {0, 0}, {25, 0});
    ComparerTraits({{{0, 0}, {20, 0}, clBlue}, {{20, 0}, {25, 0}, clGreen}}, court);
}

TEST_F(HandDrawn, PatternSettings)
{
    // Both 2 and -7 come out as 5, while 30 and 40 are kept as given.
    DefinirPointille(2, -7);
    EXPECT_EQ(PointilleEspace, 5);
    EXPECT_EQ(PointilleTrait, 5);
    DefinirPointille(30, 40);
    EXPECT_EQ(PointilleEspace, 30);
    EXPECT_EQ(PointilleTrait, 40);

    // ngNB makes both colours black, and ngColor keeps them as given. ngNG turns each into a grey:
    // red becomes 0x555555 and 0x102030 becomes 0x202020.
    DefinirCouleursPointille(clRed, clBlue, ngNB);
    EXPECT_EQ(PointilleCouleur1, clBlack);
    EXPECT_EQ(PointilleCouleur2, clBlack);
    DefinirCouleursPointille(clRed, 0x102030, ngNG);
    EXPECT_EQ(PointilleCouleur1, 0x555555);
    EXPECT_EQ(PointilleCouleur2, 0x202020);
    DefinirCouleursPointille(clRed, clBlue, ngColor);
    EXPECT_EQ(PointilleCouleur1, clRed);
    EXPECT_EQ(PointilleCouleur2, clBlue);

    EXPECT_EQ(CouleurEnGris(clWhite), clWhite);
    EXPECT_EQ(CouleurEnGris(static_cast<TColor>(0x80000005)), clBlack);
}

TEST_F(HandDrawn, EmptyPatternStillDrawsTheLine)
{
    PointilleEspace = 0;
    PointilleTrait = 0;
    RecordingSurface surface;
    TracerPointille(surface, {0, 0}, {10, 0});
    // A zero gap and a zero dash still give the whole line as one stroke.
    ComparerTraits({{{0, 0}, {10, 0}}}, surface);
}
