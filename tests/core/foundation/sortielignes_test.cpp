#include "core/foundation/sortielignes.h"

#include "core/foundation/lineencoding.h"
#include "core/platform/textfile.h"

#include <gtest/gtest.h>

#include <limits>

// A line built field by field is the line the field functions make.
TEST(LigneChamps, GivesTheFieldsOfTheFieldFunctions)
{
    for (long long v : {0LL, 7LL, -1LL, 10LL, -4500LL, 2147483647LL, -2147483648LL,
                        std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()})
        EXPECT_EQ(LigneChamps().Entier(v).Ligne(), ChampEntier(v)) << v;
    for (double v : {0.0, 1.0, -2.5, 0.0005, 0.0015, 123.4567})
        EXPECT_EQ(LigneChamps().Reel(v).Ligne(), ChampReel(v)) << v;

    const TPolice police{QStringLiteral("Arial orva-tek"), -300, 900, 0x00FF8040, TFontStyles(5)};
    const TTraitStyle trait{0x123456, 25, pDot, psDot, bsCross, 0x00ABCDEF};
    const QString texte = QStringLiteral("R = 10 \u03A9 \u20AC");
    const LigneChamps l = LigneChamps()
                              .Texte(texte)
                              .Texte(QString())
                              .Point({-35, 120})
                              .Booleen(true)
                              .Booleen(false)
                              .Police(police)
                              .Trait(trait)
                              .Brut(QStringLiteral("suite"));
    EXPECT_EQ(l.Ligne(), ChampTexte(texte) + ChampTexte(QString()) + TextePoint({-35, 120}) + ChampBooleen(true) +
                             ChampBooleen(false) + TexteDepuisPolice(police) + TexteDepuisTrait(trait) +
                             QStringLiteral("suite"));
}

// The encoded output holds the bytes that the line list gives once encoded,
// with the same lines told as lossy, whether the line came whole, in fields,
// as a marker or in a list.
TEST(SortieLignes, EncodesAsTheLineListEncodes)
{
    const auto remplir = [](SortieLignes& s) {
        s.Marqueur(u"#Texte");
        s.append(QStringLiteral("caf\u00E9 \u20AC \u0153"));
        s.append(LigneChamps().Texte(QStringLiteral("\u03A9 perdu")).Entier(-12));
        s.append(QString());
        s << QStringList{QStringLiteral("a\u00B7"), QStringLiteral("\U0001F600 deux")};
        s.append(LigneChamps().Entier(5));
    };
    SortieLignes lignes;
    remplir(lignes);
    SortieLignes octets(SortieLignes::Cible::Ansi);
    remplir(octets);

    EXPECT_EQ(lignes.Lignes().first(), LigneMarqueur(QStringLiteral("#Texte")));
    EXPECT_EQ(lignes.Count(), 7);
    EXPECT_EQ(octets.Count(), 7);
    QList<int> perdues;
    EXPECT_EQ(octets.Octets(), EncoderLignes(lignes.Lignes(), EncodageTexte::Ansi, &perdues));
    EXPECT_EQ(octets.LignesAvecPerte(), perdues);
    EXPECT_EQ(perdues, (QList<int>{2, 5}));
}
