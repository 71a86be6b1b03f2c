/*
 * Pins values that files and drawing depend on: enumeration ordinals, the fallback used when a
 * stored ordinal is out of range, shared constants, the one-byte font style set and a box read as
 * two points. Each test only compares against literals, so a failing check means stored or shown
 * data would change.
 */
#include "core/foundation/records.h"

#include <gtest/gtest.h>

// Files store these ordinals: a reordered value list would change existing documents.
TEST(Records, EnumerationOrdinalsArePinned)
{
    EXPECT_EQ(pPointBiColor, 7);
    EXPECT_EQ(asCross, 8);
    EXPECT_EQ(Ord(TSens::centre), 5);
    EXPECT_EQ(Ord(TSens::sensNonValide), 4);
    EXPECT_EQ(uInch, 5);
    EXPECT_EQ(Ord(TGenreBroche::alim), 4);
    EXPECT_EQ(Ord(TTypeBrocheF::neutre), 2);
    EXPECT_EQ(Ord(TTypeBrocheE::eHorsSim), 5);
    EXPECT_EQ(Ord(TTypeBrocheT::ttl), 2);
    EXPECT_EQ(Ord(TTypeBrocheP::prPrioritaire), 1);
    EXPECT_EQ(pEntre, 3);
    EXPECT_EQ(cote1, 5);
    EXPECT_EQ(angle4, 12);
    EXPECT_EQ(ptext, 13);
    EXPECT_EQ(BzCbe, 18);
    EXPECT_EQ(pLiAt2, 21);
    EXPECT_EQ(pNul, 22);
    EXPECT_EQ(mLigneP, 2);
    EXPECT_EQ(noCQ_DimensionGoulotte, 10);
    EXPECT_EQ(aAutre, 6);
    EXPECT_EQ(idDOS, 1);
    EXPECT_EQ(tiDec, 2);
    EXPECT_EQ(pSU, 1);
    EXPECT_EQ(ngColor, 2);
    EXPECT_EQ(psAlternate, 8);
    EXPECT_EQ(bsDiagCross, 7);
}

TEST(Records, OrdinalsOutOfRangeFallBack)
{
    // Ordinal 3 is in range and maps to gauche; 6 lies past centre, the highest at 5, so the given
    // default comes back, and so does it for -1.
    EXPECT_EQ(EnumDepuisOrdinal<TSens>(3, TSens::haut), TSens::gauche);
    EXPECT_EQ(EnumDepuisOrdinal<TSens>(6, TSens::haut), TSens::haut);
    EXPECT_EQ(EnumDepuisOrdinal<TSens>(-1, TSens::bas), TSens::bas);
    // pNul is 22, the last position, so 22 still converts while 23 returns the fallback pBoutQ.
    EXPECT_EQ(EnumDepuisOrdinal<TPositionSD>(22, pBoutQ), pNul);
    EXPECT_EQ(EnumDepuisOrdinal<TPositionSD>(23, pBoutQ), pBoutQ);
    EXPECT_TRUE(OrdinalValide<TStyloStyle>(7));
    EXPECT_FALSE(OrdinalValide<TStyloStyle>(8));
}

TEST(Records, Constants)
{
    EXPECT_EQ(FacteursZoom.size(), 9u);
    EXPECT_DOUBLE_EQ(FacteursZoom[0], 0.2);
    EXPECT_DOUBLE_EQ(FacteursZoom[3], 1.0);
    EXPECT_DOUBLE_EQ(FacteursZoom[8], 8.0);
    EXPECT_EQ(PasAccrochage, (std::array<int, 4>{400, 200, 100, 50}));
    // The starting box holds the largest int in Xmin and the smallest in Ymax, so it starts
    // inverted.
    EXPECT_EQ(TailleInitiale.Xmin, 2147483647);
    EXPECT_EQ(TailleInitiale.Ymax, -2147483647 - 1);
    EXPECT_EQ(MoinsEntierMax, -2147483647);
    EXPECT_EQ(PoliceDefaut.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(PoliceDefaut.Haut, 300);
    EXPECT_TRUE(PoliceDefaut.Style.Vide());
    EXPECT_EQ(PoliceParDefaut, PoliceDefaut);
    EXPECT_EQ(JoursSemaine[1], QStringLiteral("Lundi"));
    EXPECT_EQ(JoursSemaine[7], QStringLiteral("Dimanche"));
    EXPECT_EQ(MotifAxe, (std::array<int, 4>{6, 2, 1, 2}));
    // The accepted range is 0 to 32 inclusive: 33 and -1 both fall outside.
    EXPECT_TRUE(DansErreursShell(0));
    EXPECT_TRUE(DansErreursShell(32));
    EXPECT_FALSE(DansErreursShell(33));
    EXPECT_FALSE(DansErreursShell(-1));
    EXPECT_EQ(CaracteresInterditsFichier.size(), 9);
    EXPECT_EQ(CouleurAvertissement, 0x000042C7);
    EXPECT_EQ(CouleurPanneauInfo, 0x0000AAFF);
    EXPECT_TRUE(AccueilActif);
}

TEST(Records, FontStylesAreOneByte)
{
    TFontStyles s{fsBold, fsItalic};
    // Bold and italic give 3; adding strikeout gives 11, so strikeout is worth 8. Built from 0xFF,
    // only the four style bits survive, giving 15.
    EXPECT_EQ(s.Valeur(), 3);
    s.Ajouter(fsStrikeOut);
    EXPECT_EQ(s.Valeur(), 11);
    s.Retirer(fsBold);
    EXPECT_FALSE(s.Contient(fsBold));
    EXPECT_TRUE(s.Contient(fsItalic));
    EXPECT_EQ(TFontStyles(0xFF).Valeur(), 15);
}

TEST(Records, BoxAddressedAsTwoPoints)
{
    TTaille t{1, 2, 3, 4};
    // Min reads Xmin and Ymin, Max reads Xmax and Ymax, and SetMax writes back both max fields.
    EXPECT_EQ(t.Min(), TPoint(1, 2));
    EXPECT_EQ(t.Max(), TPoint(3, 4));
    t.SetMax({7, 8});
    EXPECT_EQ(t.Xmax, 7);
    EXPECT_EQ(t.Ymax, 8);
}
