/*
 * Tests labels and label lists. For a single label it checks the text line form and reading it
 * back, the info text, shape codes and their names, and the handling of unknown shapes and bad
 * lines. It also checks the size box, the scaling of position and font height, and copying. The
 * list tests cover lookup by name with case counted, lookup by point and sheet, and sorting by
 * name under different comparison modes.
 */
#include "core/model/objects/labele.h"
#include "support/objetsessai.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

QString L(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(TLabele, FileLineAndShapes)
{
    TLabele l({100, 200}, L("CLK"), la_E_D, 250);
    l.SetFolio(2);
    l.Police.Style = TFontStyles{fsBold};
    // Here the shape la_E_D is written as 3 and the sheet as 2, then come the font name and the
    // height 250; bold sets one of the later fields to 1.
    const QString ligne = L("100·200·CLK·3·2·Arial·250·0·0·1·0·");
    EXPECT_EQ(l.EcrireFichier(), ligne);
    const TLabele lu(ligne);
    EXPECT_EQ(lu.EcrireFichier(), ligne);
    // The info text shows sheet 2 as "Folio: 3", height 250 as 2.5 mm and shape 3 as "entrée D".
    EXPECT_EQ(lu.TexteInfo(), L("Folio: 3, Pos=[100,200], Type=entrée D, Text=CLK, Arial, 2.5 mm, 0°, Noir, gras"));

    const char* noms[] = {"simple", "droite", "gauche", "entrée D", "sortie G", "E/S G", "entrée G", "sortie D",
                          "E/S D"};
    // Shape codes 0 to 8 read back unchanged, and TexteTypeLabel names them in the order given in
    // noms.
    for (int t = 0; t < 9; ++t) {
        const TLabele forme(L("0·0·N·") + QString::number(t) + L("·0·Arial·300·0·0·0·0·"));
        EXPECT_EQ(forme.Tipe, t);
        EXPECT_EQ(TexteTypeLabel(forme.Tipe), L(noms[t]));
    }
    // An unknown shape does not throw: codes 9 and -1 both read as la_sim.
    EXPECT_EQ(TLabele(L("0·0·N·9·0·Arial·300·0·0·0·0·")).Tipe, la_sim) << "an unknown shape is simple";
    EXPECT_EQ(TLabele(L("0·0·N·-1·0·Arial·300·0·0·0·0·")).Tipe, la_sim);
    // A line two fields short, or one whose height is not a number, throws EConvertError.
    for (const char* faux : {"0·0·N·1·0·Arial·300·0·0·", "0·0·N·1·0·Arial·grand·0·0·0·0·"})
        EXPECT_THROW(TLabele(L(faux)), EConvertError) << faux;

    TTaille t;
    l.CalculerTaille(t);
    // With height 250 at (100,200), the box reaches 500 further on both axes: (100,200)–(600,700).
    EXPECT_EQ(t, (TTaille{100, 200, 600, 700}));
}

TEST(TLabele, ScalingAndCopy)
{
    TLabele l({100, 200}, L("A"), la_ESD, 300);
    // Agrandir with true multiplies both the position and the font height (300 to 600); with false
    // it divides, so 4 takes 600 down to 150.
    l.Agrandir(2, true, dirHV);
    EXPECT_EQ(l.Pos(), TPoint(200, 400));
    EXPECT_EQ(l.Police.Haut, 600);
    l.Agrandir(4, false, dirHV);
    EXPECT_EQ(l.Police.Haut, 150);
    std::unique_ptr<TLabele> copie(l.Dupliquer());
    EXPECT_EQ(copie->EcrireFichier(), l.EcrireFichier());
}

TEST(TListLab, NamesAndPlaces)
{
    Labels ll;
    TLabele* a = ll.En({0, 0}, "N1");
    TLabele* b = ll.En({0, 500}, "N1", 1);
    ll.En({0, 900}, "n1");
    EXPECT_TRUE(ll.LabelPresent(L("N1")));
    EXPECT_FALSE(ll.LabelPresent(L("N")));
    EXPECT_EQ(ll.LabelExiste(L("N1")), a);
    // Names compare with case: "n1" is not counted with the two "N1" labels.
    EXPECT_EQ(ll.NombreLabelDeNom(L("N1")), 2) << "names compare with case";
    TListObjet trouves;
    trouves.Add(a);
    // The matches end up as exactly a and b even though a was already in the list; on no match the
    // list is left empty.
    EXPECT_TRUE(ll.LabelExiste(L("N1"), trouves));
    ASSERT_EQ(trouves.Count(), 2);
    EXPECT_EQ(trouves.Items(1), b);
    EXPECT_FALSE(ll.LabelExiste(L("X"), trouves));
    EXPECT_TRUE(trouves.IsVide());
    // PointSurLabel matches on both point and sheet: b is found on sheet 1 but not on sheet 0.
    EXPECT_EQ(ll.PointSurLabel({0, 500}, 1), b);
    EXPECT_EQ(ll.PointSurLabel({0, 500}, 0), nullptr);
}

TEST(TListLab, SortingByName)
{
    // With taAlphaN and code 1, numbers inside names compare by value and case is ignored, so N2 <
    // n5 < N10; taAlphaB compares plain characters, putting N10 before N2 and lowercase n5 last;
    // code 2 leaves the order in which the labels were added.
    const struct {
        TTriAlpha tri;
        int code;
        QStringList attendu;
    } cas[] = {
        {taAlphaN, 1, {"A1", "N2", "n5", "N10"}},
        {taAlphaB, 1, {"A1", "N10", "N2", "n5"}},
        {taAlphaN, 2, {"N10", "N2", "A1", "n5"}},
    };
    for (const auto& c : cas) {
        Labels ll;
        for (const char* n : {"N10", "N2", "A1", "n5"})
            ll.En({0, 0}, n);
        ll.TrierSelonOrdre(c.code, c.tri);
        EXPECT_EQ(ll.Textes(), c.attendu);
    }
}
