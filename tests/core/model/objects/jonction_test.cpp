/*
 * Tests a junction point and a list of junctions. The single-junction tests check its text line
 * form, reading that line back, its info text, its size box, copying and creation by sheet number.
 * They also check that each geometric change moves the position. The list tests cover finding a
 * junction at a point on a sheet, finding junctions on a wire, picking the nearest one and
 * refusing duplicates. Each test builds its own objects, and the helper list frees the junctions
 * it holds when it is destroyed.
 */
#include "core/model/objects/jonction.h"

#include "core/model/objects/filbus.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

QString L(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A junction list that owns what it holds: FreeObjetPointe in the destructor frees every junction
// the list points to, so each test ends with none left alive.
struct Jonctions : TListJon {
    ~Jonctions() override { FreeObjetPointe(); }
    // Creates a junction at p on the given sheet and appends it, returning the raw pointer so
    // tests can compare entries by identity.
    TJonction* En(TPoint p, int folio = 0)
    {
        auto* j = new TJonction(p);
        j->SetFolio(folio);
        Add(j);
        return j;
    }
};

} // namespace

TEST(TJonction, FileLineAndText)
{
    const TJonction j(TPoint(1200, 800));
    EXPECT_EQ(j.Folio(), 0);
    // The written line holds x, y, the sheet and a fourth field, each followed by the "·"
    // separator; a new junction is on sheet 0.
    EXPECT_EQ(j.EcrireFichier(), L("1200·800·0·0·"));
    const TJonction lue(L("-5·7·3·0·"));
    EXPECT_EQ(lue.Pos(), TPoint(-5, 7));
    EXPECT_EQ(lue.Folio(), 3);
    // The info text shows the sheet one higher than it is stored, so sheet 3 reads as "Folio: 4".
    EXPECT_EQ(lue.TexteInfo(), L("Folio: 4, [-5,7]"));
    // A line with too few fields, or with a field that is not a number, throws EConvertError
    // instead of giving a junction.
    for (const char* faux : {"1·2·", "1·a·0·0·"})
        EXPECT_THROW(TJonction(L(faux)), EConvertError) << faux;

    TTaille t;
    j.CalculerTaille(t);
    // The size box runs from the position to 10 further on each axis: (1200,800) gives
    // (1200,800)–(1210,810).
    EXPECT_EQ(t, (TTaille{1200, 800, 1210, 810}));

    std::unique_ptr<TJonction> copie(lue.Dupliquer());
    EXPECT_EQ(copie->EcrireFichier(), lue.EcrireFichier());
    std::unique_ptr<TAvecFolio> cree(CreerAvecFolio<TJonction>(6));
    EXPECT_EQ(cree->Folio(), 6);
}

TEST(TJonction, GeometryGoesThroughThePosition)
{
    TJonction j(TPoint(100, 0));
    // Traced: turning (100,0) by 90 about the origin gives (0,100), moving by (5,5) gives (5,105),
    // and the mirror with false flips y about 0 to give (5,-105).
    j.Tourner({0, 0}, 90);
    EXPECT_EQ(j.Pos(), TPoint(0, 100));
    j.Deplacer({5, 5});
    j.Miroir2D({0, 0}, false);
    EXPECT_EQ(j.Pos(), TPoint(5, -105));
    // Agrandir(2, true, dirHV) multiplies both coordinates by 2: (5,-105) becomes (10,-210).
    j.Agrandir(2, true, dirHV);
    EXPECT_EQ(j.Pos(), TPoint(10, -210));
    // A point lying exactly on a corner counts as inside; the second rectangle stops at x=9, short
    // of x=10.
    EXPECT_TRUE(j.DansRectangle({0, 0}, {10, -210}));
    EXPECT_FALSE(j.DansRectangle({0, 0}, {9, -300}));
}

TEST(TListJon, Queries)
{
    Jonctions lj;
    lj.En({500, 0}, 1);
    TJonction* a = lj.En({500, 0});
    TJonction* b = lj.En({1500, 0});
    lj.En({1000, 10});
    TJonction* c = lj.En({2500, 0});

    int ind = -1;
    // The search matches only on the given sheet and only at the exact point: on sheet 0 it finds
    // index 1, on sheet 1 it finds index 0, and (501,0) matches nothing.
    EXPECT_TRUE(lj.PointSurJonction({500, 0}, ind, 0));
    EXPECT_EQ(ind, 1);
    EXPECT_TRUE(lj.PointSurJonction({500, 0}, ind, 1));
    EXPECT_EQ(ind, 0);
    EXPECT_FALSE(lj.PointSurJonction({501, 0}, ind, 0));

    const TFilBus fil({0, 0}, {2000, 0}, TTipeBusFil::fil, 0);
    EXPECT_TRUE(a->IsSurFil(fil));
    EXPECT_FALSE(c->IsSurFil(fil));
    EXPECT_EQ(lj.LaPlusProcheSurFil({0, 0}, fil), a);
    // From (1000,0), a at 500 and b at 1500 are both 500 away, so the earlier entry wins; one step
    // to the right, b is closer.
    EXPECT_EQ(lj.LaPlusProcheSurFil({1000, 0}, fil), a) << "the first of equals stays";
    EXPECT_EQ(lj.LaPlusProcheSurFil({1001, 0}, fil), b);
    // A wire at y=50 has no junction on it, so nothing is returned.
    EXPECT_EQ(lj.LaPlusProcheSurFil({0, 0}, TFilBus({0, 50}, {10, 50}, TTipeBusFil::fil, 0)), nullptr);

    TListObjet sur;
    // Only a and b are found, in list order: c lies past the wire's end, (1000,10) lies off its
    // line, and the sheet-1 junction at (500,0) is also left out.
    lj.ChercherJonctionSurFil(fil, sur);
    ASSERT_EQ(sur.Count(), 2);
    EXPECT_EQ(sur.Items(0), a);
    EXPECT_EQ(sur.Items(1), b);

    auto* doublon = new TJonction(TPoint(1500, 0));
    // AddNew refuses a junction at the same point on the same sheet and does not keep it, so the
    // caller still owns it and must delete it.
    EXPECT_FALSE(lj.AddNew(doublon));
    EXPECT_FALSE(lj.IsDansListe(doublon));
    delete doublon;
    auto* ailleurs = new TJonction(TPoint(1500, 0));
    ailleurs->SetFolio(2);
    // The same point on another sheet is accepted and appended at the end.
    EXPECT_TRUE(lj.AddNew(ailleurs));
    EXPECT_EQ(lj.Last(), ailleurs);
}
