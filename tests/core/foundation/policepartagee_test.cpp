// Equal fonts are held once, a change gives a font of its own, and the fonts
// are taken and let go of on several threads at once without a race.

#include "core/foundation/policepartagee.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TPolice Police(const QString& ANom, int AHaut, int AAngle = 0)
{
    TPolice p;
    p.Nom = ANom;
    p.Haut = AHaut;
    p.Angle = AAngle;
    p.Color = 0x204060;
    p.Style = TFontStyles{fsBold};
    return p;
}

TEST(PolicePartagee, EqualFontsAreHeldOnceAndAChangeLeavesTheOthers)
{
    const PPolice a(Police(QStringLiteral("Courier New"), 250));
    PPolice b(Police(QStringLiteral("Courier New"), 250));
    const PPolice autre(Police(QStringLiteral("Courier New"), 260));
    EXPECT_EQ(a.Tenue(), b.Tenue());
    EXPECT_NE(a.Tenue(), autre.Tenue());
    EXPECT_EQ(a->Haut, 250);

    b.Modifier([](TPolice& p) { p.Angle = 90; });
    EXPECT_EQ(b->Angle, 90);
    EXPECT_EQ(a->Angle, 0) << "the font shared before the change is unchanged";
    EXPECT_NE(a.Tenue(), b.Tenue());
    EXPECT_FALSE(a == b);
    b.Modifier([](TPolice& p) { p.Angle = 0; });
    EXPECT_EQ(a.Tenue(), b.Tenue()) << "changed back, it is the same held font again";

    // Compared by value, with a held font and with a plain one.
    EXPECT_TRUE(a == Police(QStringLiteral("Courier New"), 250));
    EXPECT_FALSE(autre == Police(QStringLiteral("Courier New"), 250));
}

TEST(PolicePartagee, TheStartingFontsAreMadeOnceAndNeverCounted)
{
    const PPolice vide;
    EXPECT_EQ(*vide, TPolice{});
    EXPECT_EQ(vide.Tenue(), PPolice(TPolice{}).Tenue());
    EXPECT_EQ(vide.Tenants(), 0);
    const TPolice arial = Police(QStringLiteral("Arial"), 300, 0);
    TPolice defaut = arial;
    defaut.Color = 0;
    defaut.Style = TFontStyles();
    EXPECT_EQ(*PPolice::Defaut(), defaut);
    EXPECT_EQ(PPolice(defaut).Tenue(), PPolice::Defaut().Tenue());
    EXPECT_EQ(PPolice::Defaut().Tenants(), 0);

    // A font moved from holds the empty one, never nothing.
    PPolice source(arial);
    PPolice cible(std::move(source));
    EXPECT_EQ(*cible, arial);
    EXPECT_EQ(*source, TPolice{}); // NOLINT(bugprone-use-after-move): the state after a move is the point
}

TEST(PolicePartagee, FontsMadeAndFreedOnSeveralThreadsAreShared)
{
    // The readers make fields on several threads at once, and the table drops
    // the fonts no field holds any more while others are taken.
    const PPolice tenue(Police(QStringLiteral("Times New Roman"), 180));
    std::vector<std::thread> fils;
    std::vector<int> erreurs(8, 0);
    for (int f = 0; f < 8; ++f)
        fils.emplace_back([f, &erreurs, &tenue] {
            for (int tour = 0; tour < 300; ++tour) {
                std::vector<PPolice> polices;
                for (int i = 0; i < 24; ++i)
                    polices.emplace_back(Police(QStringLiteral("Times New Roman"), 180 + i % 6 * (tour % 3), f % 2));
                for (std::size_t i = 6; i < polices.size(); ++i)
                    if (polices[i].Tenue() != polices[i % 6].Tenue() || polices[i] != polices[i % 6])
                        ++erreurs[static_cast<std::size_t>(f)];
                if (f % 2 == 0 && tour % 3 == 0 && polices[0].Tenue() != tenue.Tenue())
                    ++erreurs[static_cast<std::size_t>(f)];
            }
        });
    for (std::thread& t : fils)
        t.join();
    for (int e : erreurs)
        EXPECT_EQ(e, 0);
    EXPECT_EQ(tenue->Haut, 180);
}

} // namespace
