// Findings of the rule check after sheets were deleted.

#include "core/analysis/vrefolios.h"

#include <gtest/gtest.h>

namespace {

TEST(VREFolios, LesConstatsSuiventLesFeuillesSupprimees)
{
    std::vector<TVRE> l;
    for (int f : {0, 1, 2, 3, 4, 5})
        l.emplace_back(f, TPoint{100 * f, 0}, TVREType::aver, QStringLiteral("m%1").arg(f), QString());
    TSetFolio supprimes;
    AjouterFolioAuSet(2, supprimes);
    AjouterFolioAuSet(4, supprimes);
    SuivreSuppressionFolios(l, supprimes);
    ASSERT_EQ(l.size(), 4u);
    // Deleting sheets 2 and 4 drops their findings and shifts later ones down: m3 moves from sheet
    // 3 to sheet 2, with one deleted sheet before it, and m5 moves from sheet 5 to sheet 3, with
    // two before it.
    const std::vector<std::pair<int, QString>> attendu{{0, "m0"}, {1, "m1"}, {2, "m3"}, {3, "m5"}};
    for (size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].Folio, attendu[i].first);
        EXPECT_EQ(l[i].Text1, attendu[i].second);
    }
}

} // namespace
