#include "core/model/document/listefeuilles.h"

#include "jeton.h"

#include "core/model/document/schema.h"
#include "core/model/objects/empreintechaine.h"
#include "core/model/objects/listobjetaf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <vector>

namespace {

// A list of tokens that keeps them by sheet and frees them at the end.
class ListeParFeuille : public TListObjetAF {
public:
    ~ListeParFeuille() override { FreeObjetPointe(); }
};
using Liste = TListeParFeuille<ListeParFeuille, TJeton>;

constexpr int Feuilles = 4;

// What the list says of a sheet, and what its entries say.
std::vector<TObjet*> Dit(const Liste& l, int f)
{
    const auto run = l.DeLaFeuille(f);
    return {run.begin(), run.end()};
}
std::vector<TObjet*> Attendu(const TListObjet& l, int f)
{
    std::vector<TObjet*> r;
    for (TObjet* o : l)
        if (static_cast<const TJeton*>(o)->Folio() == f)
            r.push_back(o);
    return r;
}

void VerifierFeuilles(const Liste& l, const char* AOperation)
{
    for (int f = -1; f <= Feuilles; ++f)
        ASSERT_EQ(Dit(l, f), Attendu(l, f)) << AOperation << ", feuille " << f;
}

struct Operation {
    const char* Nom;
    std::function<void(Liste&, std::mt19937&)> Faire;
};

int Au(std::mt19937& g, int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(g);
}

// Every change a list can take.
std::vector<Operation> Operations()
{
    return {
        {"Add", [](Liste& l, std::mt19937& g) { l.Add(new TJeton(Au(g, Feuilles))); }},
        {"Insert au début", [](Liste& l, std::mt19937& g) { l.Insert(0, new TJeton(Au(g, Feuilles))); }},
        {"Insert au milieu",
         [](Liste& l, std::mt19937& g) { l.Insert(Au(g, l.Count() + 1), new TJeton(Au(g, Feuilles))); }},
        {"Insert loin", [](Liste& l, std::mt19937& g) { l.Insert(l.Count() / 2, new TJeton(Feuilles - 1)); }},
        {"FreeDelete",
         [](Liste& l, std::mt19937& g) {
             if (l.Count())
                 l.FreeDelete(Au(g, l.Count()));
         }},
        {"FreeDelete objet",
         [](Liste& l, std::mt19937& g) {
             if (l.Count())
                 l.FreeDelete(l[Au(g, l.Count())]);
         }},
        {"Delete puis Add",
         [](Liste& l, std::mt19937& g) {
             if (!l.Count())
                 return;
             const int i = Au(g, l.Count());
             TObjet* o = l[i];
             l.Delete(i);
             l.Add(o);
         }},
        {"Exchange",
         [](Liste& l, std::mt19937& g) {
             if (l.Count() > 1)
                 l.Exchange(Au(g, l.Count()), Au(g, l.Count()));
         }},
        {"Move",
         [](Liste& l, std::mt19937& g) {
             if (l.Count() > 1)
                 l.Move(Au(g, l.Count()), Au(g, l.Count()));
         }},
        {"InverserOrdre", [](Liste& l, std::mt19937&) { l.InverserOrdre(); }},
        {"Sort",
         [](Liste& l, std::mt19937&) {
             l.Sort([](const TObjet* a, const TObjet* b) {
                 return static_cast<const TJeton*>(a)->Folio() - static_cast<const TJeton*>(b)->Folio();
             });
         }},
        {"ChangerDeFolio", [](Liste& l, std::mt19937& g) { l.ChangerDeFolio(Au(g, Feuilles), Au(g, Feuilles)); }},
        {"EffacerFolio", [](Liste& l, std::mt19937& g) { l.EffacerFolio(Au(g, Feuilles)); }},
        {"SetItem",
         [](Liste& l, std::mt19937& g) {
             if (!l.Count())
                 return;
             const int i = Au(g, l.Count());
             TObjet* ancien = l[i];
             l.SetItem(i, new TJeton(Au(g, Feuilles)));
             delete ancien;
         }},
        {"Remplacer",
         [](Liste& l, std::mt19937& g) {
             if (!l.Count())
                 return;
             const int i = Au(g, l.Count());
             TObjet* ancien = l[i];
             l.Remplacer(i, new TJeton(Au(g, Feuilles)));
             delete ancien;
         }},
        {"Echanger",
         [](Liste& l, std::mt19937& g) {
             Liste autre;
             autre.Add(new TJeton(Au(g, Feuilles)));
             (void)autre.DeLaFeuille(0);
             l.Echanger(autre);
             // What l held goes with autre; l takes the new token.
         }},
        {"Dupliquer dans", [](Liste& l, std::mt19937&) {
             ListeParFeuille source;
             source.Add(new TJeton(1));
             source.Dupliquer(l);
         }},
        {"Changé en place", [](Liste& l, std::mt19937& g) {
             if (!l.Count())
                 return;
             static_cast<TJeton*>(l[Au(g, l.Count())])->SetFolio(Au(g, Feuilles));
             l.EntreesModifiees();
         }},
    };
}

} // namespace

// Every change a list can take, in a random order, the runs asked for
// between them (so that they are followed, not only gathered again): each
// sheet's run is always the list's objects of that sheet in the list's order.
TEST(TListeParFeuille, EverySheetRunFollowsTheListThroughEveryChange)
{
    const std::vector<Operation> operations = Operations();
    std::mt19937 g(20261214);
    Liste l;
    for (int i = 0; i < 200; ++i)
        l.Add(new TJeton(i / 50));
    VerifierFeuilles(l, "départ");
    for (int pas = 0; pas < 3000; ++pas) {
        const Operation& op = operations[static_cast<std::size_t>(Au(g, static_cast<int>(operations.size())))];
        op.Faire(l, g);
        VerifierFeuilles(l, op.Nom);
        if (l.Count() < 20)
            for (int i = 0; i < 50; ++i)
                l.Add(new TJeton(Au(g, Feuilles)));
    }
}

// The undo trusts a list that bears the mark it bore at the last look to
// hold the very entries it held then: every change of the entries gives a
// mark never borne before, whether the runs are followed or not, and a
// trade between two such lists moves the marks with the entries.
TEST(TListeParFeuille, EveryChangeOfTheEntriesGivesANewMark)
{
    const std::vector<Operation> operations = Operations();
    for (const bool suivies : {true, false}) {
        std::mt19937 g(20261215);
        Liste l;
        for (int i = 0; i < 200; ++i)
            l.Add(new TJeton(i / 50));
        std::vector<std::uint64_t> vues{l.MarqueEntrees()};
        for (int pas = 0; pas < 3000; ++pas) {
            const Operation& op = operations[static_cast<std::size_t>(Au(g, static_cast<int>(operations.size())))];
            if (suivies)
                (void)l.DeLaFeuille(Au(g, Feuilles));
            const std::vector<TObjet*> avant(l.begin(), l.end());
            const std::uint64_t marque = l.MarqueEntrees();
            op.Faire(l, g);
            if (std::vector<TObjet*>(l.begin(), l.end()) != avant) {
                ASSERT_NE(l.MarqueEntrees(), marque) << op.Nom << (suivies ? ", suivies" : "");
                ASSERT_EQ(std::count(vues.begin(), vues.end(), l.MarqueEntrees()), 0) << op.Nom;
            }
            vues.push_back(l.MarqueEntrees());
            if (l.Count() < 20)
                for (int i = 0; i < 50; ++i)
                    l.Add(new TJeton(Au(g, Feuilles)));
        }
    }
    Liste a;
    Liste b;
    a.Add(new TJeton(0));
    b.Add(new TJeton(1));
    const std::uint64_t ma = a.MarqueEntrees();
    const std::uint64_t mb = b.MarqueEntrees();
    EXPECT_NE(ma, mb);
    a.Echanger(b);
    EXPECT_EQ(a.MarqueEntrees(), mb);
    EXPECT_EQ(b.MarqueEntrees(), ma);
    ListeParFeuille simple;
    EXPECT_EQ(simple.MarqueEntrees(), 0U);
    a.Echanger(simple);
    EXPECT_NE(a.MarqueEntrees(), mb);
    EXPECT_NE(a.MarqueEntrees(), ma);
}

// The document's own work on its sheets (copying a sheet, renumbering,
// moving objects from one sheet to another through its lists) leaves each
// drawn list's runs right.
TEST(TListeParFeuille, TheDocumentsSheetWorkKeepsTheRunsRight)
{
    TSchema d;
    d.ListFo.Add(new TFolio);
    d.ListFo.Add(new TFolio);
    d.ListFo.Add(new TFolio);
    for (int i = 0; i < 6; ++i)
        d.ListJ.Add(new TJonction(i % 2));
    ASSERT_EQ(d.ListJ.DeLaFeuille(0).size(), 3U);
    d.DupliquerUnFolio(0, 2);
    const auto attendu = [&d](int f) {
        std::vector<TObjet*> r;
        for (TObjet* o : d.ListJ)
            if (static_cast<const TJonction*>(o)->Folio() == f)
                r.push_back(o);
        return r;
    };
    for (int f = 0; f < 3; ++f) {
        const auto run = d.ListJ.DeLaFeuille(f);
        EXPECT_EQ(std::vector<TObjet*>(run.begin(), run.end()), attendu(f)) << "copie, feuille " << f;
    }
    d.ListJ.ChangerDeFolio(1, 2);
    for (int f = 0; f < 3; ++f) {
        const auto run = d.ListJ.DeLaFeuille(f);
        EXPECT_EQ(std::vector<TObjet*>(run.begin(), run.end()), attendu(f)) << "déplacement, feuille " << f;
    }
    EXPECT_TRUE(d.ListJ.DeLaFeuille(1).empty());
}

namespace {

// The fingerprint of a run of entries, walked.
std::uint64_t EmpreinteParcourue(const std::vector<TObjet*>& AEntrees)
{
    TChaineParcourue chaine;
    for (const TObjet* o : AEntrees)
        chaine.Ajouter(o);
    return chaine.Empreinte();
}

// AEntrees with the changes a list told applied to it, in order.
std::vector<TObjet*> Rejoue(std::vector<TObjet*> AEntrees, std::span<const TListObjet::TChangementEntree> AChangements)
{
    for (const TListObjet::TChangementEntree& c : AChangements) {
        if (c.Ajout) {
            EXPECT_LE(c.Index, static_cast<std::int32_t>(AEntrees.size()));
            AEntrees.insert(AEntrees.begin() + std::min<std::ptrdiff_t>(c.Index, std::ssize(AEntrees)),
                            const_cast<TObjet*>(c.Objet));
        } else {
            EXPECT_LT(c.Index, static_cast<std::int32_t>(AEntrees.size()));
            if (c.Index < std::ssize(AEntrees)) {
                EXPECT_EQ(AEntrees[static_cast<std::size_t>(c.Index)], c.Objet);
                AEntrees.erase(AEntrees.begin() + c.Index);
            }
        }
    }
    return AEntrees;
}

} // namespace

// What the undo's checks read from a list instead of walking it, through
// every change a list can take in a random order: the fingerprint kept up
// is the one a walk gives, also with some places taken out; an object is
// found at its index from its sheet's objects; and the changes a list tells
// since a mark, replayed on its entries of then, give its entries of now,
// whether the mark is one change old or many.
TEST(TListeParFeuille, WhatTheUndoReadsFromAListIsWhatAWalkWouldFind)
{
    const std::vector<Operation> operations = Operations();
    for (const bool suivies : {true, false}) {
        std::mt19937 g(20261216);
        Liste l;
        for (int i = 0; i < 200; ++i)
            l.Add(new TJeton(i / 50));
        // A mark taken a few changes back, with the entries then.
        std::uint64_t ancienne = l.MarqueEntrees();
        std::vector<TObjet*> entreesAncienne(l.begin(), l.end());
        int dites = 0;
        for (int pas = 0; pas < 3000; ++pas) {
            const Operation& op = operations[static_cast<std::size_t>(Au(g, static_cast<int>(operations.size())))];
            if (suivies) {
                (void)l.DeLaFeuille(Au(g, Feuilles));
                (void)l.EmpreinteEntrees();
            }
            const std::vector<TObjet*> avant(l.begin(), l.end());
            const std::uint64_t marque = l.MarqueEntrees();
            op.Faire(l, g);
            const std::vector<TObjet*> maintenant(l.begin(), l.end());

            ASSERT_EQ(l.EmpreinteEntrees(), EmpreinteParcourue(maintenant)) << op.Nom;
            std::vector<std::int32_t> places;
            std::vector<TObjet*> reste;
            for (std::int32_t i = 0; i < l.Count(); ++i) {
                if (Au(g, 4) == 0 || (i > 0 && !places.empty() && places.back() == i - 1 && Au(g, 2) == 0))
                    places.push_back(i);
                else
                    reste.push_back(l[i]);
            }
            ASSERT_EQ(l.EmpreinteHorsDe(places), EmpreinteParcourue(reste)) << op.Nom;
            ASSERT_EQ(l.EmpreinteHorsDe({}), l.EmpreinteEntrees()) << op.Nom;
            for (int essai = 0; essai < 3 && l.Count(); ++essai) {
                const int i = Au(g, l.Count());
                ASSERT_EQ(l.IndexObjet(*l[i]), i) << op.Nom;
            }
            TJeton absent(Au(g, Feuilles));
            ASSERT_EQ(l.IndexObjet(absent), -1) << op.Nom;

            std::span<const TListObjet::TChangementEntree> changements;
            if (l.ChangementsDepuis(marque, changements)) {
                ASSERT_EQ(Rejoue(avant, changements), maintenant) << op.Nom;
                ++dites;
            }
            if (l.ChangementsDepuis(ancienne, changements)) {
                ASSERT_EQ(Rejoue(entreesAncienne, changements), maintenant) << op.Nom;
            } else {
                ancienne = l.MarqueEntrees();
                entreesAncienne = maintenant;
            }
            if (l.Count() < 20)
                for (int i = 0; i < 50; ++i)
                    l.Add(new TJeton(Au(g, Feuilles)));
        }
        // Adds and removals are told, far more often than not.
        EXPECT_GT(dites, 1000);
    }
    // A token moved to another sheet behind the list's back is still found.
    Liste l;
    for (int i = 0; i < 40; ++i)
        l.Add(new TJeton(i / 10));
    (void)l.DeLaFeuille(0);
    static_cast<TJeton*>(l[25])->SetFolio(0);
    EXPECT_EQ(l.IndexObjet(*l[25]), 25);
    EXPECT_EQ(l.IndexObjet(*l[5]), 5);
}
