/*
 * Tests for a list that files objects by sheet number. The helper list creates numbered tokens and
 * frees them when it is destroyed. Folios reads back the sheet numbers in list order, so each
 * check covers order as well as content. Lists that only view objects owned elsewhere are cleared,
 * not freed.
 */
#include "core/model/listobjetaf.h"

#include "jeton.h"
#include "setfixture.h"

#include <gtest/gtest.h>

namespace {

// A list of tokens that frees them at the end of the test.
class ListeJetons : public TListObjetAF {
public:
    ~ListeJetons() override { FreeObjetPointe(); }
    TJeton* Jeton(int folio)
    {
        // Tokens are appended, so list order follows call order.
        auto* j = new TJeton(folio);
        Add(j);
        return j;
    }
};

// Each entry is cast to TAvecFolio, so the list must hold only objects that carry a sheet.
QList<int> Folios(const TListObjet& l)
{
    QList<int> f;
    for (TObjet* o : l)
        f.append(static_cast<TAvecFolio*>(o)->Folio());
    return f;
}

} // namespace

TEST(TListObjetAF, IsolatingASheetMovesItsObjectsInReverseOrder)
{
    ListeJetons l;
    TJeton* a = l.Jeton(1);
    l.Jeton(0);
    TJeton* b = l.Jeton(1);
    TJeton* c = l.Jeton(1);
    TListObjet resultat;
    l.IsolerFolio(resultat, 1);
    // The three sheet-1 tokens come out in the reverse of their insertion order.
    EXPECT_EQ(QList<TObjet*>(resultat.begin(), resultat.end()), (QList<TObjet*>{c, b, a}));
    EXPECT_EQ(Folios(l), QList<int>{0});
    // The moved tokens now belong to resultat, which frees them.
    resultat.FreeObjetPointe();
}

TEST(TListObjetAF, ErasingSheetsFreesTheirObjects)
{
    // TJeton::Vivants counts live tokens. The baseline discounts tokens still alive from
    // elsewhere.
    const int avant = TJeton::Vivants;
    ListeJetons l;
    for (int f : {0, 3, 1, 3, 2, 5})
        l.Jeton(f);
    EXPECT_EQ(l.EffacerFolio(4), 0);
    EXPECT_EQ(TJeton::Vivants, avant + 6);
    EXPECT_EQ(l.NombreObjet(3), 2);
    EXPECT_EQ(l.EffacerFolio(3), 2);
    EXPECT_EQ(Folios(l), (QList<int>{0, 1, 2, 5}));
    // The set form erases several sheets at once, here one token each on sheets 0 and 2.
    EXPECT_EQ(l.EffacerFolio(Set({0, 2})), 2);
    EXPECT_EQ(Folios(l), (QList<int>{1, 5}));
    // Six tokens were created and four erased, leaving two alive.
    EXPECT_EQ(TJeton::Vivants, avant + 2);
}

TEST(TListObjetAF, InvalidSheetIndexesAreDroppedNotFiltered)
{
    ListeJetons l;
    for (int f : {-1, 0, 2, 3, 9000, 1})
        l.Jeton(f);
    TListObjet vue;
    l.GarderSelonFolio(vue, Set({0, 3}));
    EXPECT_EQ(Folios(vue), (QList<int>{0, 3}));
    EXPECT_EQ(l.FolioMinimum(), -1);

    // With 2 as the limit, the tokens on -1, 3 and 9000 are freed and 0, 2 and 1 keep their order.
    l.VerifierSiFolioValide(2);
    EXPECT_EQ(Folios(l), (QList<int>{0, 2, 1}));
    EXPECT_EQ(l.FolioMinimum(), 0);
    // An empty list reports EntierMax as its minimum.
    EXPECT_EQ(ListeJetons().FolioMinimum(), EntierMax);
    // vue still names freed objects: it is a view and is only cleared
    vue.Clear();
}

TEST(TListObjetAF, KeepingAndRenumberingSheets)
{
    ListeJetons l;
    for (int f : {0, 1, 2, 1})
        l.Jeton(f);
    l.ChangerDeFolio(1, 7);
    EXPECT_EQ(Folios(l), (QList<int>{0, 7, 2, 7}));

    ListeJetons vue;
    vue.Ajouter(l);
    // Only objects on sheets 7 or 2 stay in the view, in their order. The sheet-0 token is
    // dropped.
    vue.GarderSelonFolio(Set({7, 2}));
    EXPECT_EQ(Folios(vue), (QList<int>{7, 2, 7}));
    vue.Clear(); // a view: the objects stay with l

    l.ChangerTousDeFolio(4);
    EXPECT_EQ(Folios(l), (QList<int>{4, 4, 4, 4}));
}
