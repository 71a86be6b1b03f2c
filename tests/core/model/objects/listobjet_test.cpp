/*
 * Tests the base object list and its owning wrapper TListPossedee. It covers index wrapping,
 * appends and removals that share objects and never free them, freeing through the list, and
 * duplication into another list, into the list itself or across several lists as one step. It also
 * checks owners' copies of a sheet, a cross reference and a zone, the errors raised on bad indexes
 * and abstract calls, and that the entries stay in order through long random edits.
 * TJeton::Vivants counts live tokens, and tests compare it before and after to detect leaks or
 * early frees. TJetonFragile::CopiesAvantEchec is set to make a copy throw std::runtime_error,
 * then set back to -1 so later copies succeed.
 */
#include "core/model/objects/listobjet.h"

#include "core/model/document/folio.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbolereference.h"
#include "jeton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

// Frees the objects it was given at the end of a test, whatever the lists did.
class Proprietaire {
public:
    // Keeps each token in m_objets until the owner is destroyed, so lists that only share entries
    // can add, remove and clear them freely.
    TJeton* Nouveau(int folio = 0, TPoint p = {})
    {
        m_objets.push_back(std::make_unique<TJeton>(folio, p));
        return m_objets.back().get();
    }

private:
    std::vector<std::unique_ptr<TJeton>> m_objets;
};

// Snapshots the entries in order so a list can be compared with an expected QList of pointers.
QList<TObjet*> Entrees(const TListObjet& l)
{
    return QList<TObjet*>(l.begin(), l.end());
}

// A drawable object without any geometry of its own.
class TSansGeometrie : public TVisible {};

// An object that lists may hold but that cannot be duplicated.
class TSansCopie : public TObjet {};

} // namespace

TEST(TListObjet, NextAndPreviousIndexesWrap)
{
    Proprietaire p;
    TListObjet l;
    for (int i = 0; i < 4; ++i)
        l.Add(p.Nouveau());
    // With 4 entries, the index after 3 is 0 and the one before 0 is 3; index 4 behaves like 0,
    // giving 1 and 3.
    const struct { int index, suivant, precedent; } cas[] = {
        {0, 1, 3}, {2, 3, 1}, {3, 0, 2}, {4, 1, 3},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(l.IndexSuivant(c.index), c.suivant) << c.index;
        EXPECT_EQ(l.IndexPrecedent(c.index), c.precedent) << c.index;
    }
    EXPECT_TRUE(l.IndexValide(3));
    EXPECT_FALSE(l.IndexValide(4));
    EXPECT_FALSE(l.IndexValide(-1));
}

TEST(TListObjet, SharedAppendsAndRemovalsNeverFree)
{
    Proprietaire p;
    TJeton* a = p.Nouveau();
    TJeton* b = p.Nouveau();
    TJeton* c = p.Nouveau();
    // None of the calls below may free a token: the count must be unchanged when the test ends.
    const int vivants = TJeton::Vivants;

    TListObjet source;
    source.Add(a);
    source.Add(b);
    source.Add(a);
    TListObjet l;
    l.Add(c);
    // AjouterSiNouveau appends only entries not already present, and a repeat in the source is
    // taken once: c then a, b.
    l.AjouterSiNouveau(source);
    EXPECT_EQ(Entrees(l), (QList<TObjet*>{c, a, b}));

    // Ajouter appends every entry, repeats included.
    l.Ajouter(source);
    EXPECT_EQ(Entrees(l), (QList<TObjet*>{c, a, b, a, b, a}));

    TListObjet aEnlever;
    aEnlever.Add(a);
    aEnlever.Add(c);
    // Enlever removes one occurrence of each listed object, the first one: taking c and the first
    // a from c,a,b,a,b,a leaves b,a,b,a.
    l.Enlever(aEnlever);
    EXPECT_EQ(Entrees(l), (QList<TObjet*>{b, a, b, a}));

    TListObjet garder;
    garder.Add(a);
    // Nettoyer keeps only entries that are in the given list, with all their repeats; an empty
    // list removes everything.
    l.Nettoyer(garder);
    EXPECT_EQ(Entrees(l), (QList<TObjet*>{a, a}));
    l.Nettoyer(TListObjet());
    EXPECT_TRUE(l.IsVide());

    // Null is skipped, b goes in once, and DeleteObjet on a, which is absent, changes nothing;
    // reversing b,c gives c,b.
    l.AddSiNonNil(nullptr);
    l.AddSiNouveau(b);
    l.AddSiNouveau(b);
    l.Add(c);
    l.DeleteObjet(a);
    l.InverserOrdre();
    EXPECT_EQ(Entrees(l), (QList<TObjet*>{c, b}));
    l.Clear();
    EXPECT_EQ(TJeton::Vivants, vivants);
}

TEST(TListObjet, OwnerFreesThroughTheList)
{
    const int avant = TJeton::Vivants;
    TJeton* etranger = new TJeton;
    {
        TListObjet l;
        TJeton* a = new TJeton;
        l.Add(a);
        l.Add(nullptr);
        l.Add(new TJeton);
        l.Add(new TJeton);

        // FreeDelete on an object the list does not hold neither frees it nor changes the count.
        l.FreeDelete(etranger);
        EXPECT_EQ(TJeton::Vivants, avant + 4) << "an object outside the list stays alive";
        EXPECT_EQ(l.Count(), 4);

        l.FreeDelete(a);
        EXPECT_EQ(l.Count(), 3);
        // Traced: after a is removed the list is [null, t2, t3]; FreeDeleteLast frees t3 and
        // FreeDelete(1) frees t2, leaving only etranger alive besides earlier tokens.
        l.FreeDeleteLast();
        l.FreeDelete(1);
        EXPECT_EQ(TJeton::Vivants, avant + 1);
        EXPECT_THROW(l.FreeDelete(5), ERangeError);
        l.Add(new TJeton);
        // FreeObjetPointe frees every entry, including the one just added, and empties the list.
        l.FreeObjetPointe();
        EXPECT_TRUE(l.IsVide());
        EXPECT_EQ(TJeton::Vivants, avant + 1);
        // The list's destructor frees nothing, so etranger survives the scope and is deleted by
        // hand.
        l.Add(etranger); // the list's end frees nothing
    }
    EXPECT_EQ(TJeton::Vivants, avant + 1);
    delete etranger;
    // FreeDeleteLast on an empty list raises ERangeError rather than doing nothing.
    EXPECT_THROW(TListObjet().FreeDeleteLast(), ERangeError);
}

TEST(TListObjet, DuplicatesBelongToTheTarget)
{
    TListObjet source;
    source.Add(new TJeton(3, {1, 2}));
    source.Add(new TJeton(4, {5, 6}));
    TListObjet cible;
    cible.Add(new TJeton);
    // Dupliquer appends new copies after what the target already holds: 1 + 2 entries, each copy a
    // distinct object with the same sheet and position.
    source.Dupliquer(cible);
    ASSERT_EQ(cible.Count(), 3);
    for (int i = 0; i < 2; ++i) {
        auto* o = source.Item<TJeton>(i);
        auto* c = cible.Item<TJeton>(i + 1);
        EXPECT_NE(o, c);
        EXPECT_EQ(c->Folio(), o->Folio());
        EXPECT_EQ(c->Pos, o->Pos);
    }
    // Both lists hold objects made with new here, so both must free them.
    source.FreeObjetPointe();
    cible.FreeObjetPointe();
}

// A copy that fails on the n-th object frees the copies already made and
// leaves the target as it was, whether the target is another list, the source
// itself, or one of several lists copied as one step.
TEST(TListObjet, ACopyThatFailsHalfwayLeavesNothingBehind)
{
    // The copy fails on the first, third or fifth token, or after 3 copies when a list is copied
    // into itself.
    const struct {
        const char* cas;
        int copiesAvantEchec;
        bool versSoiMeme;
    } cas[] = {{"first", 0, false}, {"middle", 2, false}, {"last", 4, false}, {"into itself", 3, true}};
    for (const auto& c : cas) {
        // Owning lists free their tokens at the end of each pass, so a pass that leaked would show
        // in Vivants.
        TListPossedee<TListObjet> source;
        for (int i = 0; i < 5; ++i)
            source.AddPossede(std::make_unique<TJetonFragile>(0, TPoint{i, 0}));
        TListPossedee<TListObjet> autre;
        autre.AddPossede(std::make_unique<TJeton>(0, TPoint{-1, 0}));
        // Copying into itself must also take out the copies already appended during the failed
        // pass, so the source ends as it began.
        TListObjet& cible = c.versSoiMeme ? source : autre;
        const QList<TObjet*> avant = Entrees(cible);
        const int vivants = TJeton::Vivants;

        TJetonFragile::CopiesAvantEchec = c.copiesAvantEchec;
        EXPECT_THROW(source.Dupliquer(cible), std::runtime_error) << c.cas;
        TJetonFragile::CopiesAvantEchec = -1;
        EXPECT_EQ(TJeton::Vivants, vivants) << c.cas;
        EXPECT_EQ(Entrees(cible), avant) << c.cas;
    }

    // Several lists as one step: the second list fails, the first target gets nothing.
    TListPossedee<TListObjet> a, b, cibleA, cibleB;
    // With a limit of 3, a's two copies and b's first copy succeed and b's second throws; neither
    // target keeps anything.
    a.AddPossede(std::make_unique<TJetonFragile>());
    a.AddPossede(std::make_unique<TJetonFragile>());
    b.AddPossede(std::make_unique<TJetonFragile>());
    b.AddPossede(std::make_unique<TJetonFragile>());
    const int vivants = TJeton::Vivants;
    TJetonFragile::CopiesAvantEchec = 3;
    EXPECT_THROW(TListObjet::DupliquerListes({{a, cibleA}, {b, cibleB}}), std::runtime_error);
    TJetonFragile::CopiesAvantEchec = -1;
    EXPECT_EQ(TJeton::Vivants, vivants);
    EXPECT_TRUE(cibleA.IsVide());
    EXPECT_TRUE(cibleB.IsVide());
    // The third pair copies a into itself, so a grows from 2 to 4; the three pairs make 6 new
    // tokens in all.
    TListObjet::DupliquerListes({{a, cibleA}, {b, cibleB}, {a, a}});
    EXPECT_EQ(cibleA.Count(), 2);
    EXPECT_EQ(cibleB.Count(), 2);
    EXPECT_EQ(a.Count(), 4);
    EXPECT_EQ(TJeton::Vivants, vivants + 6);
}

TEST(TListObjet, AnEntryThatCannotBeCopiedFreesTheCopiesMade)
{
    TListPossedee<TListObjet> source;
    source.AddPossede(std::make_unique<TJeton>());
    source.Add(nullptr);
    // One of the entries after the token raises EInvalidCast, and the token copy already made is
    // freed, leaving the target empty.
    source.AddPossede(std::make_unique<TSansCopie>());
    TListObjet cible;
    const int vivants = TJeton::Vivants;
    EXPECT_THROW(source.Dupliquer(cible), EInvalidCast);
    EXPECT_EQ(TJeton::Vivants, vivants);
    EXPECT_TRUE(cible.IsVide());
}

// The owners' copies are all or nothing as well: a copy that fails on any
// of the owned objects frees the new owner with what it held, and a target
// sheet keeps exactly what it had.
TEST(TListObjet, OwnersFreeAHalfMadeCopy)
{
    TFolio folio;
    folio.LCartoucheTex.AddPossede(std::make_unique<TJetonFragile>());
    folio.LCartoucheLog.AddPossede(std::make_unique<TJetonFragile>());
    folio.CG.LDst.AddPossede(std::make_unique<TJetonFragile>());
    TRefCroise reference;
    TZoneDessin zone;
    for (int i = 0; i < 3; ++i) {
        reference.Contacts.LCt.AddPossede(std::make_unique<TJetonFragile>());
        zone.LPt.AddPossede(std::make_unique<TJetonFragile>());
    }
    TFolio cible;
    // present belongs to cible and must be the only entry left after every failed DupliquerDans.
    TJeton* present = cible.LCartoucheTex.AddPossede(std::make_unique<TJeton>());

    // Each case copies an owner that holds 3 fragile tokens in its lists; a finished copy would be
    // freed by the unique_ptr, but every call here throws. "bare zone" calls the TCustomZone
    // version directly rather than the zone's own.
    const struct {
        const char* cas;
        std::function<void()> copier;
    } cas[] = {
        {"sheet", [&] { const std::unique_ptr<TObjet> copie(folio.Dupliquer()); }},
        {"sheet into another", [&] { folio.DupliquerDans(cible); }},
        {"cross reference", [&] { const std::unique_ptr<TObjet> copie(reference.Dupliquer()); }},
        {"drawn zone", [&] { const std::unique_ptr<TObjet> copie(zone.Dupliquer()); }},
        {"bare zone", [&] { const std::unique_ptr<TObjet> copie(zone.TCustomZone::Dupliquer()); }},
    };
    for (const auto& c : cas) {
        // n from 0 to 2 makes the copy fail on the first, second or third token, each of which
        // every owner reaches.
        for (int n = 0; n < 3; ++n) {
            const int vivants = TJeton::Vivants;
            TJetonFragile::CopiesAvantEchec = n;
            EXPECT_THROW(c.copier(), std::runtime_error) << c.cas << " " << n;
            TJetonFragile::CopiesAvantEchec = -1;
            EXPECT_EQ(TJeton::Vivants, vivants) << c.cas << " " << n;
        }
    }
    // The target sheet's lists hold what they held before: present in one, nothing in the others.
    EXPECT_EQ(Entrees(cible.LCartoucheTex), QList<TObjet*>{present});
    EXPECT_TRUE(cible.LCartoucheLog.IsVide());
    EXPECT_TRUE(cible.CG.LDst.IsVide());
}

// An owning list frees what is left in it; an object given to it for an entry
// that cannot be made is freed at once.
TEST(TListObjet, AnOwningListFreesItsEntries)
{
    const int vivants = TJeton::Vivants;
    {
        TListPossedee<TListObjetV> l;
        // AddPossede takes ownership and returns the raw pointer, so the test can still follow j.
        TJeton* j = l.AddPossede(std::make_unique<TJeton>(0, TPoint{1, 1}));
        l.InsertPossede(0, std::make_unique<TJeton>());
        EXPECT_EQ(l.IndexOf(j), 1);
        // An insert at index 5 into a 2-entry list raises ERangeError, and the token passed in is
        // freed at once: only 2 tokens stay alive.
        EXPECT_THROW(l.InsertPossede(5, std::make_unique<TJeton>()), ERangeError);
        EXPECT_EQ(TJeton::Vivants, vivants + 2);
        // TListObjetV moves each entry: (1,1) becomes (2,1).
        l.Deplacer({1, 0});
        EXPECT_EQ(j->Pos, (TPoint{2, 1}));
    }
    EXPECT_EQ(TJeton::Vivants, vivants);
}

TEST(TListObjet, BadIndexesAndAbstractOperationsRaise)
{
    TListObjet l;
    // An index on an empty list raises ERangeError, and the base list's sort raises
    // EAbstractError.
    EXPECT_THROW(l.Items(0), ERangeError);
    EXPECT_THROW(l.Delete(0), ERangeError);
    EXPECT_THROW(l.TrierSelonOrdre(1, taIgnore), EAbstractError);

    TSansGeometrie v;
    // A TVisible that overrides nothing raises EAbstractError for geometry and duplication.
    EXPECT_THROW(v.Deplacer({1, 1}), EAbstractError);
    EXPECT_THROW(v.DansRectangle({}, {}), EAbstractError);
    EXPECT_THROW(v.Dupliquer(), EAbstractError);

    TJeton j;
    // Assign from an object of another kind raises EInvalidCast.
    EXPECT_THROW(j.Assign(v), EInvalidCast);
}

TEST(TListObjetV, GeometryReachesEveryEntryAndAssignShares)
{
    Proprietaire p;
    TJeton* a = p.Nouveau(0, {1, 1});
    TJeton* b = p.Nouveau(0, {10, 20});
    TListObjetV l;
    l.Add(a);
    l.Add(b);
    l.Deplacer({5, -5});
    EXPECT_EQ(a->Pos, TPoint(6, -4));
    EXPECT_EQ(b->Pos, TPoint(15, 15));

    TListObjetV copie;
    copie.Add(b);
    // Assign replaces the target's entries with the source's and shares the same objects: b is
    // dropped and a, b are added in source order.
    copie.Assign(l);
    EXPECT_EQ(Entrees(copie), (QList<TObjet*>{a, b}));
}

// The entries keep the order a plain vector would give them through a long
// run of appends, inserts, moves, exchanges and deletions, growing and
// shrinking, and appending a list to itself.
TEST(TListObjet, EntriesFollowAPlainVectorThroughEveryChange)
{
    Proprietaire p;
    std::vector<TObjet*> objets;
    for (int i = 0; i < 16; ++i)
        objets.push_back(p.Nouveau(0, {i, 0}));
    TListObjet l;
    std::vector<TObjet*> modele;
    unsigned graine = 12345;
    // A linear congruential generator with a fixed seed, so a failing step happens again on each
    // run; it takes bits 16 and up, modulo n.
    const auto hasard = [&](unsigned n) {
        graine = graine * 1103515245u + 12345u;
        return (graine >> 16) % n;
    };
    for (int pas = 0; pas < 3000; ++pas) {
        TObjet* o = objets[hasard(16)];
        const int n = static_cast<int>(modele.size());
        // In the first 250 of every 500 steps only cases 0 to 5 are drawn, so the list grows; in
        // the other 250, cases 6 and 7 delete, so it shrinks.
        switch (hasard(pas % 500 < 250 ? 6 : 8)) {
        case 0:
        case 1:
            l.Add(o);
            modele.push_back(o);
            break;
        case 2: {
            // Drawing from n+1 values lets i equal n, which inserts at the end.
            const int i = static_cast<int>(hasard(n + 1));
            l.Insert(i, o);
            modele.insert(modele.begin() + i, o);
            break;
        }
        case 3:
            if (n > 1) {
                const int de = static_cast<int>(hasard(n)), vers = static_cast<int>(hasard(n));
                // Move takes the entry out at de and puts it at vers in the shortened list, as the
                // erase and insert below model.
                l.Move(de, vers);
                TObjet* m = modele[de];
                modele.erase(modele.begin() + de);
                modele.insert(modele.begin() + vers, m);
            }
            break;
        case 4:
            if (n > 1) {
                const int a = static_cast<int>(hasard(n)), b = static_cast<int>(hasard(n));
                l.Exchange(a, b);
                std::swap(modele[a], modele[b]);
            }
            break;
        case 5:
            // The cap of 40 bounds the doubling; the list must copy its n entries as they were
            // before it began to grow.
            if (n < 40) {
                l.Ajouter(l);
                const std::vector<TObjet*> copie = modele;
                modele.insert(modele.end(), copie.begin(), copie.end());
            }
            break;
        default:
            if (n > 0) {
                const int i = static_cast<int>(hasard(n));
                l.Delete(i);
                modele.erase(modele.begin() + i);
            }
            break;
        }
        // ASSERT stops at the first mismatch so the report names the step that broke the order.
        ASSERT_EQ(Entrees(l), QList<TObjet*>(modele.begin(), modele.end())) << "step " << pas;
    }
    l.Clear();
    EXPECT_TRUE(l.IsVide());
    l.Add(objets[0]);
    EXPECT_EQ(l.IndexOf(objets[0]), 0);
}

// Entries inserted and taken out anywhere, in lists small and large (a
// large one moves its entries on the shorter side, into room kept before
// them), mixed with appends, reservations, trades and moves: the list holds
// the entries a plain vector given the same changes holds, in order.
TEST(TListObjet, InsertionsAndRemovalsAnywhereKeepTheOrder)
{
    Proprietaire p;
    // A fixed seed makes the run repeatable.
    std::mt19937 g(20261215);
    const auto au = [&g](int n) { return std::uniform_int_distribution<int>(0, n - 1)(g); };
    // Start sizes from empty to 5000 cover small lists and large ones that keep room before their
    // entries.
    for (const int depart : {0, 3, 1000, 1030, 5000}) {
        TListObjet l;
        std::vector<TObjet*> attendu;
        for (int i = 0; i < depart; ++i) {
            TObjet* o = p.Nouveau();
            l.Add(o);
            attendu.push_back(o);
        }
        for (int pas = 0; pas < 4000; ++pas) {
            const int n = l.Count();
            switch (au(8)) {
            // Half the inserts go in the first 9 positions (0 to min(n,8)), the rest anywhere from
            // 0 to n.
            case 0:
            case 1: {
                // Mostly near the front, where a large list keeps room.
                const int i = au(2) ? au(std::min(n, 8) + 1) : au(n + 1);
                TObjet* o = p.Nouveau();
                l.Insert(i, o);
                attendu.insert(attendu.begin() + i, o);
                break;
            }
            case 2:
            case 3:
                if (n) {
                    const int i = au(2) ? au(std::min(n, 8)) : au(n);
                    l.Delete(i);
                    attendu.erase(attendu.begin() + i);
                }
                break;
            case 4: {
                TObjet* o = p.Nouveau();
                l.Add(o);
                attendu.push_back(o);
                break;
            }
            case 5:
                if (au(2)) {
                    // Reserving room for up to 49 more entries must leave the entries unchanged.
                    l.Reserver(n + au(50));
                } else {
                    // Appended after removals at the front, as a list read
                    // whole is after a few edits.
                    TListObjet source;
                    // Between 0 and 39 new tokens, appended in order after the list's own entries.
                    for (int k = au(40); k > 0; --k) {
                        TObjet* o = p.Nouveau();
                        source.Add(o);
                        attendu.push_back(o);
                    }
                    l.Ajouter(source);
                }
                break;
            case 6:
                if (n > 1) {
                    const int de = au(n);
                    const int a = au(n);
                    // Move is modelled as erase at de, then insert at a in the shortened vector.
                    l.Move(de, a);
                    TObjet* o = attendu[static_cast<std::size_t>(de)];
                    attendu.erase(attendu.begin() + de);
                    attendu.insert(attendu.begin() + a, o);
                }
                break;
            default: {
                // Through another list and back, as the undo trades them.
                TListObjet autre;
                // Echanger swaps contents with the empty list, so l is empty in between; a second
                // swap brings every entry back in order.
                l.Echanger(autre);
                ASSERT_EQ(l.Count(), 0);
                l.Echanger(autre);
                break;
            }
            }
            ASSERT_EQ(l.Count(), static_cast<int>(attendu.size())) << "départ " << depart << ", pas " << pas;
            ASSERT_TRUE(std::equal(l.begin(), l.end(), attendu.begin(), attendu.end()))
                << "départ " << depart << ", pas " << pas;
            if (!attendu.empty()) {
                // The last entry's index must match its position, checking IndexOf after entries
                // have shifted.
                ASSERT_EQ(l.IndexOf(attendu.back()), static_cast<int>(attendu.size()) - 1);
            }
        }
    }
}
