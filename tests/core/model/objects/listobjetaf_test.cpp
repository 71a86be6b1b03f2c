/*
 * Tests a list whose entries each carry a sheet number. It covers isolating a sheet into another
 * list, erasing sheets (which frees their objects), keeping entries by sheet into a view or in
 * place, renumbering sheets, and dropping entries whose sheet is out of range. It also checks that
 * entries with no sheet, or null entries, are refused. ListeJetons frees what it holds at its end,
 * so lists used only as views are cleared before they go out of scope.
 */
#include "core/model/objects/listobjetaf.h"

#include "jeton.h"
#include "setfixture.h"

#include "core/model/connectivity/connexions.h"
#include "core/platform/exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A list of tokens that frees them at the end of the test.
class ListeJetons : public TListObjetAF {
public:
    ~ListeJetons() override { FreeObjetPointe(); }
    TJeton* Jeton(int folio)
    {
        auto* j = new TJeton(folio);
        Add(j);
        return j;
    }
};

// Reads each entry's sheet; every entry must be a TAvecFolio for the cast to hold.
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
    // IsolerFolio takes sheet-1 entries out of l and puts them in resultat in reverse order, c, b,
    // a; resultat then holds them and frees them itself.
    l.IsolerFolio(resultat, 1);
    EXPECT_EQ(QList<TObjet*>(resultat.begin(), resultat.end()), (QList<TObjet*>{c, b, a}));
    EXPECT_EQ(Folios(l), QList<int>{0});
    resultat.FreeObjetPointe();
}

TEST(TListObjetAF, ErasingSheetsFreesTheirObjects)
{
    const int avant = TJeton::Vivants;
    ListeJetons l;
    for (int f : {0, 3, 1, 3, 2, 5})
        l.Jeton(f);
    // EffacerFolio returns how many objects it freed: 0 for a sheet with none, 2 for sheet 3.
    EXPECT_EQ(l.EffacerFolio(4), 0);
    EXPECT_EQ(TJeton::Vivants, avant + 6);
    EXPECT_EQ(l.NombreObjet(3), 2);
    EXPECT_EQ(l.EffacerFolio(3), 2);
    EXPECT_EQ(Folios(l), (QList<int>{0, 1, 2, 5}));
    // The set form erases several sheets in one call: sheets 0 and 2 hold one object each.
    EXPECT_EQ(l.EffacerFolio(Set({0, 2})), 2);
    EXPECT_EQ(Folios(l), (QList<int>{1, 5}));
    EXPECT_EQ(TJeton::Vivants, avant + 2);
}

TEST(TListObjetAF, InvalidSheetIndexesAreDroppedNotFiltered)
{
    ListeJetons l;
    for (int f : {-1, 0, 2, 3, 9000, 1})
        l.Jeton(f);
    TListObjet vue;
    // Only entries on sheets 0 and 3 are appended, in list order; -1 and 9000 match nothing in the
    // set.
    l.GarderSelonFolio(vue, Set({0, 3}));
    EXPECT_EQ(Folios(vue), (QList<int>{0, 3}));
    // FolioMinimum includes the -1 entry.
    EXPECT_EQ(l.FolioMinimum(), -1);

    // With 2 as the limit, entries on sheets -1, 3 and 9000 are dropped and freed, leaving 0, 2,
    // 1; an empty list reports EntierMax as its minimum.
    l.VerifierSiFolioValide(2);
    EXPECT_EQ(Folios(l), (QList<int>{0, 2, 1}));
    EXPECT_EQ(l.FolioMinimum(), 0);
    EXPECT_EQ(ListeJetons().FolioMinimum(), EntierMax);
    // vue still names freed objects: it is a view and is only cleared
    vue.Clear();
}

TEST(TListObjetAF, KeepingAndRenumberingSheets)
{
    ListeJetons l;
    for (int f : {0, 1, 2, 1})
        l.Jeton(f);
    // Every entry on sheet 1 moves to sheet 7; the others keep their sheets.
    l.ChangerDeFolio(1, 7);
    EXPECT_EQ(Folios(l), (QList<int>{0, 7, 2, 7}));

    ListeJetons vue;
    vue.Ajouter(l);
    // The one-argument form filters in place, dropping the sheet-0 entry.
    vue.GarderSelonFolio(Set({7, 2}));
    EXPECT_EQ(Folios(vue), (QList<int>{7, 2, 7}));
    vue.Clear(); // a view: the objects stay with l

    // Every entry moves to sheet 4.
    l.ChangerTousDeFolio(4);
    EXPECT_EQ(Folios(l), (QList<int>{4, 4, 4, 4}));
}

// Objects of several kinds in a row, as a document's lists never hold but a
// working list may: each keeps its own sheet; an entry that is on no sheet
// is refused, wherever it comes.
TEST(TListObjetAF, KeepingBySheetAcrossKindsOfObjects)
{
    ListeJetons l;
    std::vector<std::unique_ptr<TAvecFolio>> autres;
    QList<TObjet*> attendus;
    for (int i = 0; i < 40; ++i) {
        const int folio = i % 5;
        TAvecFolio* o = nullptr;
        // (i*7)%4 cycles through kinds 0, 3, 2, 1 while sheets cycle by 5, so each kind meets each
        // sheet twice in 40 steps.
        switch ((i * 7) % 4) {
        case 0: o = l.Jeton(folio); break;
        case 1: autres.push_back(std::make_unique<TFilBus>(TPoint{i, 0}, TPoint{i, 10}, TTipeBusFil::fil, folio)); break;
        case 2: autres.push_back(std::make_unique<TJonction>(folio)); break;
        default: autres.push_back(std::make_unique<TLabele>(TPoint{i, i}, QStringLiteral("L"), la_sim, 250)); break;
        }
        // Non-token objects are held by autres, put on their sheet and added; they are removed
        // from l before its destructor frees its entries.
        if (!o) {
            o = autres.back().get();
            o->SetFolio(folio);
            l.Add(o);
        }
        if (folio == 1 || folio == 3)
            attendus.append(o);
    }
    TListObjet vue;
    l.GarderSelonFolio(vue, Set({1, 3}));
    EXPECT_EQ(QList<TObjet*>(vue.begin(), vue.end()), attendus);
    vue.Clear();
    for (auto& o : autres)
        l.Remove(o.get());

    TBroche etrangere(QStringLiteral("1"), {}, {}, {}, TGenreBroche::simpl, TSens::gauche, QString(), 300,
                      TTypeBrocheF::neutre, TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone);
    l.Add(&etrangere);
    // A pin has no sheet, so keeping by sheet raises EInvalidCast; it lives on the stack and is
    // removed before l frees its entries.
    EXPECT_THROW(l.GarderSelonFolio(vue, Set({0, 1, 2, 3, 4})), EInvalidCast);
    l.Remove(&etrangere);
    // Nor is an empty entry, in either way of keeping.
    l.Insert(1, nullptr);
    // A null entry raises EInvalidCast in both forms of keeping, and is deleted afterwards so l
    // frees only tokens.
    vue.Clear();
    EXPECT_THROW(l.GarderSelonFolio(vue, Set({0, 1, 2, 3, 4})), EInvalidCast);
    vue.Clear();
    EXPECT_THROW(l.GarderSelonFolio(Set({0, 1, 2, 3, 4})), EInvalidCast);
    l.Delete(1);
}
