/*
 * Checks the net search of TListRech against a pairwise reference search and against its own bulk
 * forms, on small drawings built with the DocumentAnalyse fixture. Recherche initialises a
 * TListRech from a document's symbol, wire, junction, label and bus-entry lists, and every search
 * must come after that Init. ReseauxDeReference recomputes the nets by testing every remaining
 * pair with RelieA, and BrochesDeReference relists each net's pins symbol by symbol. The consuming
 * loop (Premier, ChercherReseau, Enlever) must give the same nets, items, order and pins as
 * EnleverTousLesReseaux and TousLesReseaux. Enlever must follow each net so that Premier moves on
 * to the next one.
 */
#include "core/analysis/rech.h"

#include "core/platform/processeurslibres.h"

#include "rechfixture.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <algorithm>
#include <random>

namespace {

// A search over every object of a document.
class Recherche {
public:
    // The search under test, filled by the constructor; the tests call its members directly as
    // well as through the helpers below.
    TListRech L;

    // cible is passed as Init's last argument: with 0 a current probe joins its two wires, while
    // with 2 it does not (see CurrentProbeInSimulationDoesNotConnectThrough).
    explicit Recherche(const DocumentAnalyse& D, int cible = 0)
    {
        L.Init(D.Doc.ListS, D.Doc.ListF, D.Doc.ListJ, D.Doc.ListLa, D.Doc.ListE, cible);
    }

    // Finds the item of wire f and grows its net. EXPECT_NE records a failure without stopping, so
    // a wire the search does not hold yields an empty net rather than a dereference.
    TReseauRech ReseauDuFil(const TFilBus* f)
    {
        TReseauRech r;
        TRech* x = L.RechDuFil(f);
        EXPECT_NE(x, nullptr);
        if (x)
            L.ChercherReseau(*x, r);
        return r;
    }
    // Grows the net from a, then looks for b's item in it; false when b has no item. JoiningTable
    // calls it both ways round to check the relation is symmetric.
    bool MemeReseau(const TFilBus* a, const TFilBus* b)
    {
        const TReseauRech r = ReseauDuFil(a);
        TRech* y = L.RechDuFil(b);
        return y && r.IsDansReseau(y);
    }
};

// Reduces items to their ranks, so nets compare as int vectors and a gtest failure prints readable
// numbers.
std::vector<int> Rangs(const std::vector<TRech*>& items)
{
    std::vector<int> r;
    for (const TRech* x : items)
        r.push_back(x->Rang());
    return r;
}

// The search as the rule states it: passes over the whole remaining list,
// testing every pair.
std::vector<std::vector<int>> ReseauxDeReference(const TListRech& L, const TListJon& LJ)
{
    // A copy of the items still in the list: the reference only reads L and never removes
    // anything, so it can run before the consuming loop.
    std::vector<TRech*> restants = L.Restants();
    std::vector<std::vector<int>> reseaux;
    while (!restants.empty()) {
        // Each net is seeded by the first remaining item, as Premier seeds the consuming loop, so
        // the nets come out in the same order.
        std::vector<TRech*> resultat{restants.front()};
        // [debut, fin) is what the previous pass added. Each pass tests only those items against
        // every remaining one, giving seed, then pass-1 finds in list order, then pass 2. In
        // NetOrderFollowsPassesAndListOrder the seed w1 (rank 1) finds w2 and w3 in pass 1 and w0
        // through w2 in pass 2, giving 1, 2, 3, 0.
        std::size_t debut = 0;
        while (true) {
            const std::size_t fin = resultat.size();
            for (std::size_t v = debut; v < fin; ++v) {
                const TRech* r = resultat[v];
                // The find keeps an item from entering twice. RelieA takes the junction list
                // because T and crossing joins depend on a junction.
                for (TRech* x : restants)
                    if (x != r && std::find(resultat.begin(), resultat.end(), x) == resultat.end()
                        && x->RelieA(*r, LJ))
                        resultat.push_back(x);
            }
            // A pass that adds nothing closes the net.
            if (resultat.size() == fin)
                break;
            debut = fin;
        }
        reseaux.push_back(Rangs(resultat));
        // Drops the net's members, so the next seed is the first item outside every net found so
        // far.
        std::erase_if(restants, [&](TRech* x) {
            return std::find(resultat.begin(), resultat.end(), x) != resultat.end();
        });
    }
    return reseaux;
}

// Pins as the writers list them: each symbol that is no power symbol, each
// of its pins, when the net reaches it.
std::vector<TBrocheReseau> BrochesDeReference(const TReseauRech& R, const TListSym& LS)
{
    // Pins in the order the net writers must give them: symbols in list order, pins in each
    // symbol's order. Power symbols are skipped, so their pins never appear.
    std::vector<TBrocheReseau> r;
    for (int i = 0; i < LS.Count(); ++i) {
        TSymbole* s = LS.Symbole(i);
        if (s->IsAlim())
            continue;
        for (int b = 0; b < s->LBr.Count(); ++b)
            if (R.BrocheRelieAuReseau(*s, *s->LBr.Broche(b)))
                r.push_back({s, s->LBr.Broche(b)});
    }
    return r;
}

// A wire labelled "A", "B" and "C" in that order, and a wire elsewhere
// labelled `autre`.
void TroisLabels(DocumentAnalyse& D, TFilBus*& a, TFilBus*& b, const QString& autre)
{
    // The labels sit at 0, 1000 and 2000 along a. With autre "B", b joins a; with "C" it does not,
    // so only a wire's first two labels name it.
    a = D.Fil({0, 0}, {3000, 0});
    D.Label({0, 0}, QStringLiteral("A"));
    D.Label({1000, 0}, QStringLiteral("B"));
    D.Label({2000, 0}, QStringLiteral("C"));
    b = D.Fil({0, 5000}, {1000, 5000});
    D.Label({0, 5000}, autre);
}

// Two wires, one at each pin of a two-pin symbol of the given kind.
void DeuxFilsDeSymbole(DocumentAnalyse& D, TFilBus*& a, TFilBus*& b, TSpecialQV special)
{
    // The pins sit on the inner ends of a and b, which do not touch each other, so only the
    // symbol's kind can put them in one net.
    a = D.Fil({0, 0}, {1000, 0});
    b = D.Fil({2000, 0}, {3000, 0});
    D.Symbole(QStringLiteral("X1"), {{QStringLiteral("1"), {1000, 0}}, {QStringLiteral("2"), {2000, 0}}}, 0, special);
}

// Which two wires end up in one net: each row one small drawing.
struct CasJonction {
    // Shown through SCOPED_TRACE so a failure names its row.
    const char* nom;
    // Draws the case and hands back the two wires to compare.
    void (*construire)(DocumentAnalyse& D, TFilBus*& a, TFilBus*& b);
    // The expected answer, for the search and for the pairwise reference alike.
    bool relies;
};

// Each row draws one small case on a fresh document; the optional last argument of the fixture
// calls is the sheet.
const CasJonction casJonction[] = {
    {"unlabelled wires on two sheets stay apart",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) {
         // The same coordinates on sheets 0 and 1: a position alone never joins across sheets.
         a = D.Fil({0, 0}, {1000, 0}, 0);
         b = D.Fil({0, 0}, {1000, 0}, 1);
     },
     false},
    {"a shared end joins",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) {
         a = D.Fil({0, 0}, {1000, 0});
         b = D.Fil({1000, 0}, {1000, 1000});
     },
     true},
    {"the same label joins across sheets",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) {
         a = D.Fil({0, 0}, {1000, 0}, 0);
         b = D.Fil({5000, 5000}, {5000, 7000}, 1);
         // The labels sit mid-wire, not at an end, and still name their wires.
         D.Label({500, 0}, QStringLiteral("VCC"), 0);
         D.Label({5000, 6000}, QStringLiteral("VCC"), 1);
     },
     true},
    {"VCC and vcc stay apart",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) {
         a = D.Fil({0, 0}, {1000, 0});
         b = D.Fil({0, 2000}, {1000, 2000});
         // Names compare case-sensitively.
         D.Label({500, 0}, QStringLiteral("VCC"));
         D.Label({500, 2000}, QStringLiteral("vcc"));
     },
     false},
    {"a power symbol joins a label of its name on another sheet",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) {
         a = D.Fil({0, 0}, {1000, 0}, 0);
         // The power symbol sits on a's end on sheet 0, and its name reaches the label on sheet 1.
         D.Alim(QStringLiteral("VCC"), {1000, 0}, 0);
         b = D.Fil({0, 0}, {0, 3000}, 1);
         D.Label({0, 0}, QStringLiteral("VCC"), 1);
     },
     true},
    {"two power symbols of one name join",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) {
         a = D.Fil({0, 0}, {1000, 0}, 0);
         D.Alim(QStringLiteral("GND"), {0, 0}, 0);
         // Sheets 0 and 2, each wire under a GND symbol: the shared name alone joins them.
         b = D.Fil({0, 0}, {1000, 0}, 2);
         D.Alim(QStringLiteral("GND"), {1000, 0}, 2);
     },
     true},
    {"a bus entry joins a label of its name",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) {
         a = D.Fil({0, 0}, {1000, 0}, 0);
         // The entry starts on a's end; the label at (0, 1000) lies inside b, on another sheet.
         D.Entree({1000, 0}, {1400, 400}, QStringLiteral("D0"), 0);
         b = D.Fil({0, 0}, {0, 3000}, 1);
         D.Label({0, 1000}, QStringLiteral("D0"), 1);
     },
     true},
    {"a T without a junction stays apart",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) {
         a = D.Fil({0, 0}, {2000, 0});
         // b's end lies inside a, not on a's end, so without a junction the wires stay apart.
         b = D.Fil({1000, 0}, {1000, 1000});
     },
     false},
    {"a T with a junction joins",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) {
         a = D.Fil({0, 0}, {2000, 0});
         b = D.Fil({1000, 0}, {1000, 1000});
         D.Jonction({1000, 0});
     },
     true},
    {"a junction of another sheet does not join a T",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) {
         a = D.Fil({0, 0}, {2000, 0});
         b = D.Fil({1000, 0}, {1000, 1000});
         // The junction is placed on sheet 1, so the T it sits on stays unjoined.
         D.Jonction({1000, 0}, 1);
     },
     false},
    {"a crossing with a junction joins",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) {
         a = D.Fil({0, 0}, {2000, 0});
         // b passes through a's middle; neither wire ends there, and the junction alone makes the
         // join.
         b = D.Fil({1000, -1000}, {1000, 1000});
         D.Jonction({1000, 0});
     },
     true},
    {"a crossing without a junction stays apart",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) {
         a = D.Fil({0, 0}, {2000, 0});
         b = D.Fil({1000, -1000}, {1000, 1000});
     },
     false},
    {"overlapping wires in line stay apart, junction or not",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) {
         // Each wire has an end inside the other, in line; the junction on b's end does not join
         // them.
         a = D.Fil({0, 0}, {2000, 0});
         b = D.Fil({1000, 0}, {3000, 0});
         D.Jonction({1000, 0});
     },
     false},
    {"the third label of a wire gives it no name",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) { TroisLabels(D, a, b, QStringLiteral("C")); },
     false},
    {"the second label of a wire names it",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) { TroisLabels(D, a, b, QStringLiteral("B")); },
     true},
    {"a terminal joins the wires at its two pins",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) { DeuxFilsDeSymbole(D, a, b, sBorne); },
     true},
    {"a current probe outside simulation connects through",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) { DeuxFilsDeSymbole(D, a, b, sSondeI); },
     true},
    {"an ordinary symbol does not connect through",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) { DeuxFilsDeSymbole(D, a, b, sNone); },
     false},
    {"a power symbol without a supply pin joins nothing by its name",
     [](DocumentAnalyse& D, TFilBus*& a, TFilBus*& b) {
         a = D.Fil({0, 0}, {1000, 0});
         // Both symbols are named VDD, but pin "1" is not a supply pin, so neither one makes a
         // named item.
         D.Symbole(QStringLiteral("VDD"), {{QStringLiteral("1"), {0, 0}}}, 0, sAlimCMOS);
         b = D.Fil({0, 5000}, {1000, 5000});
         D.Symbole(QStringLiteral("VDD"), {{QStringLiteral("1"), {0, 5000}}}, 0, sAlimCMOS);
     },
     false},
};

// Every row is checked three ways: from a, from b, and by the pairwise reference.
TEST(Rech, JoiningTable)
{
    for (const CasJonction& c : casJonction) {
        SCOPED_TRACE(c.nom);
        DocumentAnalyse D;
        TFilBus* a = nullptr;
        TFilBus* b = nullptr;
        c.construire(D, a, b);
        Recherche R(D);
        EXPECT_EQ(R.MemeReseau(a, b), c.relies);
        EXPECT_EQ(R.MemeReseau(b, a), c.relies);
        // The pairwise rule agrees.
        const int ra = R.L.RechDuFil(a)->Rang();
        const int rb = R.L.RechDuFil(b)->Rang();
        bool ensemble = false;
        // True once any reference net holds both ranks, each exactly once.
        for (const std::vector<int>& reseau : ReseauxDeReference(R.L, D.Doc.ListJ))
            ensemble = ensemble || (std::ranges::count(reseau, ra) == 1 && std::ranges::count(reseau, rb) == 1);
        EXPECT_EQ(ensemble, c.relies);
    }
}

// Target 2 turns the probe into a break, against the table's row with target 0.
TEST(Rech, CurrentProbeInSimulationDoesNotConnectThrough)
{
    DocumentAnalyse D;
    TFilBus* a = nullptr;
    TFilBus* b = nullptr;
    DeuxFilsDeSymbole(D, a, b, sSondeI);
    Recherche R(D, 2);
    EXPECT_FALSE(R.MemeReseau(a, b));
}

// Init makes one item per wire in wire-list order, then the symbol items, then the entry items. A
// terminal reuses the wire at its pin, an entry gets a wire made from its first point, and a power
// symbol gets a zero-length wire made at its point.
TEST(Rech, ItemsInOrderOfCreation)
{
    DocumentAnalyse D;
    TFilBus* f0 = D.Fil({0, 0}, {1000, 0});
    TFilBus* f1 = D.Fil({5000, 0}, {6000, 0});
    D.Label({5000, 0}, QStringLiteral("N"));
    TSymbole* borne = D.Symbole(QStringLiteral("X1"), {{QStringLiteral("1"), {1000, 0}}}, 0, sBorne);
    TSymbole* alim = D.Alim(QStringLiteral("GND"), {0, 0});
    TEntreBus* e = D.Entree({6000, 0}, {6400, 400}, QStringLiteral("D0"));
    Recherche R(D);
    const std::vector<TRech*> items = R.L.Restants();
    // ASSERT stops before the indexing below could go out of range.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0]->Fil, f0);
    // An unlabelled wire has no name.
    EXPECT_TRUE(items[0]->Label1.isEmpty());
    EXPECT_EQ(items[1]->Fil, f1);
    EXPECT_EQ(items[1]->Label1, QStringLiteral("N"));
    // A single label fills both name slots.
    EXPECT_EQ(items[1]->Label2, QStringLiteral("N"));
    EXPECT_EQ(items[2]->Fil, f0);
    EXPECT_EQ(items[2]->ObjetQV, borne);
    // The terminal's name follows its place in the symbol list (compare "#Symbole1" for the second
    // symbol in NameOfANetOfATerminalOnly).
    EXPECT_EQ(items[2]->Label1, QStringLiteral("#Symbole0"));
    // The terminal sits on the existing wire f0, so no wire was made for it.
    EXPECT_FALSE(items[2]->FilCree);
    EXPECT_TRUE(items[3]->FilCree);
    EXPECT_EQ(items[3]->ObjetQV, alim);
    EXPECT_EQ(items[3]->Fil->A1, (TPoint{0, 0}));
    EXPECT_EQ(items[3]->Fil->A2, (TPoint{0, 0}));
    EXPECT_EQ(items[4]->ObjetQV, e);
    EXPECT_EQ(items[4]->Fil->A1, (TPoint{6000, 0}));
    EXPECT_EQ(items[4]->Label1, QStringLiteral("D0"));
}

// Seed, then pass 1 in list order, then pass 2: the order names come from.
TEST(Rech, NetOrderFollowsPassesAndListOrder)
{
    DocumentAnalyse D;
    TFilBus* w0 = D.Fil({3000, 0}, {4000, 0});     // touches w2
    TFilBus* w1 = D.Fil({0, 0}, {1000, 0});        // the seed
    TFilBus* w2 = D.Fil({1000, 0}, {3000, 0});     // touches w1 and w0
    TFilBus* w3 = D.Fil({0, 0}, {0, 1000});        // touches w1
    D.Label({4000, 0}, QStringLiteral("LOIN"));
    D.Label({0, 1000}, QStringLiteral("PRES"));
    Recherche R(D);
    TReseauRech r;
    // Seeded from w1, not from the first item.
    R.L.ChercherReseau(*R.L.RechDuFil(w1), r);
    ASSERT_EQ(r.Count(), 4);
    EXPECT_EQ(r[0]->Fil, w1);
    EXPECT_EQ(r[1]->Fil, w2);
    EXPECT_EQ(r[2]->Fil, w3);
    EXPECT_EQ(r[3]->Fil, w0);
    // w3's label comes in pass 1, w0's in pass 2.
    EXPECT_EQ(r.LabelDuReseau(), QStringLiteral("PRES"));
    // From the first item (w0) the order is w0, w2, w1, w3, as the pairwise rule gives.
    TReseauRech depuisPremier;
    // Premier is w0, rank 0. Pass 1 adds w2, pass 2 adds w1 through w2, and pass 3 adds w3 through
    // w1, so the order is 0, 2, 1, 3. LabelDuReseau then takes the first named item in search
    // order: from w1 that is w3's PRES, from w0 it is w0's LOIN.
    R.L.ChercherReseau(*R.L.Premier(), depuisPremier);
    EXPECT_EQ(Rangs(depuisPremier.Items()), (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(ReseauxDeReference(R.L, D.Doc.ListJ).front(), (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(depuisPremier.LabelDuReseau(), QStringLiteral("LOIN"));
}

// R1 takes symbol place 0 and connects nothing, so the terminal X1 is symbol 1 and lends its
// item's name to a net that has no label.
TEST(Rech, NameOfANetOfATerminalOnly)
{
    DocumentAnalyse D;
    D.Symbole(QStringLiteral("R1"), {{QStringLiteral("1"), {9000, 9000}}});
    TFilBus* a = D.Fil({0, 0}, {1000, 0});
    D.Symbole(QStringLiteral("X1"), {{QStringLiteral("1"), {1000, 0}}}, 0, sBorne);
    Recherche R(D);
    EXPECT_EQ(R.ReseauDuFil(a).LabelDuReseau(), QStringLiteral("#Symbole1"));
    // A lone wire with no name of any kind gives an empty name.
    DocumentAnalyse vide;
    TFilBus* seul = vide.Fil({0, 0}, {1000, 0});
    Recherche R2(vide);
    EXPECT_EQ(R2.ReseauDuFil(seul).LabelDuReseau(), QString());
}

// Only pins on a wire's end join it: a pin inside the wire does not, nor does a pin at the same
// point on sheet 1.
TEST(Rech, PinsOnlyAtWireEnds)
{
    DocumentAnalyse D;
    TFilBus* f = D.Fil({0, 0}, {4000, 0});
    TSymbole* dedans = D.Symbole(QStringLiteral("R1"), {{QStringLiteral("1"), {2000, 0}}});
    TSymbole* bout = D.Symbole(QStringLiteral("R2"), {{QStringLiteral("1"), {4000, 0}}, {QStringLiteral("2"), {0, 0}}});
    TSymbole* autreFolio = D.Symbole(QStringLiteral("R3"), {{QStringLiteral("1"), {0, 0}}}, 1);
    Recherche R(D);
    const TReseauRech r = R.ReseauDuFil(f);
    const std::vector<TBrocheReseau> broches = r.BrochesDuReseau();
    // Both of R2's pins, in pin order, one on each end of f.
    ASSERT_EQ(broches.size(), 2u);
    EXPECT_EQ(broches[0], (TBrocheReseau{bout, bout->LBr.Broche(0)}));
    EXPECT_EQ(broches[1], (TBrocheReseau{bout, bout->LBr.Broche(1)}));
    EXPECT_EQ(r.BrocheRelieAuReseau(*dedans, *dedans->LBr.Broche(0)), nullptr);
    EXPECT_EQ(r.BrocheRelieAuReseau(*autreFolio, *autreFolio->LBr.Broche(0)), nullptr);
    EXPECT_EQ(broches, BrochesDeReference(r, D.Doc.ListS));
}

// A hidden supply pin is left out of the net, and the GND power symbol adds no pin of its own.
TEST(Rech, HiddenPinAndPowerPinsExcluded)
{
    DocumentAnalyse D;
    TFilBus* f = D.Fil({0, 0}, {1000, 0});
    TSymbole* ci = D.Symbole(QStringLiteral("U1"), {{QStringLiteral("7"), {0, 0}, TGenreBroche::alim},
                                                     {QStringLiteral("1"), {1000, 0}}});
    ci->Divers.AfficherBrocheAlim = false;
    D.Alim(QStringLiteral("GND"), {0, 0});
    Recherche R(D);
    TListBro broches;
    // BrocheUnReseau consumes the net, so afterwards the list is empty (IsVide).
    R.L.BrocheUnReseau(*R.L.RechDuFil(f), broches);
    ASSERT_EQ(broches.Count(), 1);
    EXPECT_EQ(broches.Broche(0), ci->LBr.Broche(1));
    EXPECT_TRUE(R.L.IsVide());
    // Shown again, the supply pin belongs to the net.
    ci->Divers.AfficherBrocheAlim = true;
    // R has been consumed, so a fresh search is built. broches is reused, and a count of 2 rather
    // than 3 shows the call replaces its contents.
    Recherche R2(D);
    R2.L.BrocheUnReseau(*R2.L.RechDuFil(f), broches);
    EXPECT_EQ(broches.Count(), 2);
}

// The power item's wire sits on the supply pin, not on the symbol's first pin, and on the symbol's
// sheet.
TEST(Rech, PowerSymbolSitsOnItsSupplyPin)
{
    DocumentAnalyse D;
    // A CMOS supply whose supply pin is its second pin.
    TSymbole* s = D.Symbole(QStringLiteral("VDD"), {{QStringLiteral("1"), {0, 0}},
                                                     {QStringLiteral("2"), {500, 500}, TGenreBroche::alim}},
                            3, sAlimCMOS);
    Recherche R(D);
    const std::vector<TRech*> items = R.L.Restants();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->ObjetQV, s);
    EXPECT_EQ(items[0]->Fil->A1, (TPoint{500, 500}));
    EXPECT_EQ(items[0]->Fil->Folio(), 3);
}

// Two entries named D1, one at f's end and one on U1's pin: the net is f plus the two entries'
// wires, and U1's pin is reached through the entry's point wire.
TEST(Rech, BusEntryJoinsThroughItsPointWire)
{
    DocumentAnalyse D;
    TFilBus* f = D.Fil({0, 0}, {1000, 0});
    TSymbole* u = D.Symbole(QStringLiteral("U1"), {{QStringLiteral("3"), {2000, 0}}});
    D.Entree({2000, 0}, {2400, 400}, QStringLiteral("D1"));
    D.Entree({1000, 0}, {1400, 400}, QStringLiteral("D1"));
    Recherche R(D);
    const TReseauRech r = R.ReseauDuFil(f);
    EXPECT_EQ(r.Count(), 3);
    EXPECT_EQ(r.BrochesDuReseau(), (std::vector<TBrocheReseau>{{u, u->LBr.Broche(0)}}));
}

// ChercherReseauFil lists only the document's wires: a, b and the bus, starting with the wire
// asked for. The point wires made for GND and the entry are left out.
TEST(Rech, WireQueries)
{
    DocumentAnalyse D;
    TFilBus* a = D.Fil({0, 0}, {1000, 0});
    TFilBus* b = D.Fil({1000, 0}, {1000, 3000});
    TFilBus* bus = D.Fil({1000, 3000}, {5000, 3000}, 0, TTipeBusFil::bus);
    TFilBus* loin = D.Fil({9000, 0}, {9500, 0});
    TSymbole* gnd = D.Alim(QStringLiteral("GND"), {0, 0});
    TEntreBus* e = D.Entree({5000, 3000}, {5400, 3400}, QStringLiteral("D2"));
    Recherche R(D);
    TListFBu fils;
    R.L.ChercherReseauFil(b, fils);
    ASSERT_EQ(fils.Count(), 3);
    EXPECT_EQ(fils.FilBus(0), b);
    EXPECT_TRUE(fils.IsDansListe(a));
    EXPECT_TRUE(fils.IsDansListe(bus));
    // Each once, the list kept.
    R.L.ChercherReseauFil(a, fils);
    EXPECT_EQ(fils.Count(), 3);
    TListSym s;
    TListFBu f;
    TListEntB en;
    R.L.ChercherReseauFil(a, s, f, en);
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Symbole(0), gnd);
    EXPECT_EQ(f.Count(), 3);
    EXPECT_EQ(en.Count(), 1);
    EXPECT_EQ(en.EntreBus(0), e);
    // Wire lengths are 1000 (a), 3000 (b) and 4000 (bus): above 1000 only b and the bus count,
    // above 999 all three do, so the test is strictly greater.
    EXPECT_EQ(R.ReseauDuFil(a).NbFilSupLongueur(1000), 2);
    EXPECT_EQ(R.ReseauDuFil(a).NbFilSupLongueur(999), 3);
    // A wire the search does not hold.
    TFilBus horsListe({0, 0}, {1000, 0}, TTipeBusFil::fil, 0);
    TListFBu vide;
    R.L.ChercherReseauFil(&horsListe, vide);
    EXPECT_EQ(vide.Count(), 0);
    EXPECT_EQ(R.L.RechDuFil(&horsListe), nullptr);
    EXPECT_EQ(R.ReseauDuFil(loin).Count(), 1);
}

// The first two wires share an end and form one net of 2. The labelled wire and the sheet-1 wire
// stand alone, so the sizes are 2, 1, 1, and the list ends empty.
TEST(Rech, ConsumingVisitsEveryNetOnce)
{
    DocumentAnalyse D;
    D.Fil({0, 0}, {1000, 0});
    D.Fil({1000, 0}, {2000, 0});
    D.Fil({0, 5000}, {1000, 5000});
    D.Label({0, 5000}, QStringLiteral("SEUL"));
    D.Fil({0, 9000}, {1000, 9000}, 1);
    Recherche R(D);
    std::vector<int> tailles;
    while (TRech* premier = R.L.Premier()) {
        TReseauRech r;
        R.L.ChercherReseau(*premier, r);
        tailles.push_back(r.Count());
        R.L.Enlever(r);
    }
    EXPECT_EQ(tailles, (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(R.L.Count(), 0);
}

// Random drawings on a coarse grid, so that ends, crossings, junctions,
// labels, pins and names meet often: the indexed search gives the nets of the
// pairwise rule, item for item and in the same order, and the same pins.
TEST(Rech, SameNetsAsThePairwiseRule)
{
    // "A" and "a" check case-sensitivity; "GND" also names power symbols.
    const QString noms[] = {QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("GND")};
    // mt19937 with a fixed seed repeats each drawing, and SCOPED_TRACE reports which seed failed.
    for (unsigned graine = 1; graine <= 150; ++graine) {
        SCOPED_TRACE(graine);
        std::mt19937 gen(graine);
        // A value in [0, n).
        const auto de = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
        // A 5 x 5 grid at 1000 spacing, so that points coincide often.
        const auto point = [&]() { return TPoint{de(5) * 1000, de(5) * 1000}; };
        DocumentAnalyse D;
        const int nbFils = 4 + de(20);
        for (int i = 0; i < nbFils; ++i) {
            const TPoint a = point();
            TPoint b = a;
            // Horizontal, vertical, any, zero length, or (twice as likely) one to three steps
            // along one axis, which may leave the grid.
            switch (de(6)) {
            case 0: b.X = de(5) * 1000; break;
            case 1: b.Y = de(5) * 1000; break;
            case 2: b = point(); break; // oblique or anything
            case 3: break;              // zero length
            default: (de(2) ? b.X : b.Y) += (1 + de(3)) * 1000;
            }
            // Sheet 0 or 1; one wire in five is a bus.
            D.Fil(a, b, de(2), de(5) == 0 ? TTipeBusFil::bus : TTipeBusFil::fil);
        }
        for (int i = de(6); i > 0; --i)
            D.Jonction(point(), de(2));
        for (int i = de(6); i > 0; --i)
            D.Label(point(), noms[de(4)], de(2));
        for (int i = de(3); i > 0; --i)
            D.Alim(noms[de(4)], point(), de(2));
        for (int i = de(3); i > 0; --i)
            D.Entree(point(), point(), noms[de(4)], de(2));
        for (int i = de(3); i > 0; --i)
            D.Symbole(QStringLiteral("R%1").arg(i), {{QStringLiteral("1"), point()}, {QStringLiteral("2"), point()}},
                      de(2), de(3) == 0 ? sBorne : sNone);

        Recherche R(D);
        // Computed before the loop below removes the nets.
        const std::vector<std::vector<int>> attendus = ReseauxDeReference(R.L, D.Doc.ListJ);
        std::vector<std::vector<int>> trouves;
        std::vector<std::vector<TBrocheReseau>> broches;
        while (TRech* premier = R.L.Premier()) {
            TReseauRech r;
            R.L.ChercherReseau(*premier, r);
            trouves.push_back(Rangs(r.Items()));
            broches.push_back(r.BrochesDuReseau());
            // Pins are compared net by net while the net is still held.
            EXPECT_EQ(broches.back(), BrochesDeReference(r, D.Doc.ListS));
            R.L.Enlever(r);
        }
        EXPECT_EQ(trouves, attendus);

        // All the nets at once: the same nets' pins in the same order.
        Recherche tout(D);
        TBrochesDesReseaux t;
        tout.L.EnleverTousLesReseaux(t);
        EXPECT_EQ(tout.L.Count(), 0);
        EXPECT_EQ(tout.L.Premier(), nullptr);
        // Net k's pins lie between Debut[k] and Debut[k+1].
        ASSERT_EQ(t.Count(), static_cast<int>(broches.size()));
        for (int k = 0; k < t.Count(); ++k)
            EXPECT_EQ(std::vector<TBrocheReseau>(t.Broches.begin() + t.Debut[k], t.Broches.begin() + t.Debut[k + 1]),
                      broches[static_cast<std::size_t>(k)]);
        // Without symbol records, every pin's place is -1.
        EXPECT_EQ(t.Places, std::vector<int>(t.Broches.size(), -1));
        // All the nets at once, left in the list: the same pins, each net's
        // items in the order they were made, and a search from a net's first
        // item still gives them in search order.
        Recherche laisse(D);
        const int avant = laisse.L.Count();
        TItemsDesReseaux items;
        laisse.L.TousLesReseaux(t, items);
        EXPECT_EQ(laisse.L.Count(), avant);
        ASSERT_EQ(t.Count(), static_cast<int>(broches.size()));
        ASSERT_EQ(items.Debut.size(), broches.size() + 1);
        for (int k = 0; k < t.Count(); ++k) {
            EXPECT_EQ(std::vector<TBrocheReseau>(t.Broches.begin() + t.Debut[k], t.Broches.begin() + t.Debut[k + 1]),
                      broches[static_cast<std::size_t>(k)]);
            const std::vector<TRech*> dansReseau(items.Items.begin() + items.Debut[k],
                                                 items.Items.begin() + items.Debut[k + 1]);
            std::vector<int> rangs = trouves[static_cast<std::size_t>(k)];
            std::sort(rangs.begin(), rangs.end());
            EXPECT_EQ(Rangs(dansReseau), rangs);
            TReseauRech depuisPremier;
            // A net's lowest-rank item is the one Premier gave as seed in the consuming loop, so a
            // search from it repeats that loop's order.
            laisse.L.ChercherReseau(*dansReseau.front(), depuisPremier);
            EXPECT_EQ(Rangs(depuisPremier.Items()), trouves[static_cast<std::size_t>(k)]);
        }
        // And the rest once the first net is out.
        Recherche reste(D);
        TReseauRech premier;
        reste.L.ChercherReseau(*reste.L.Premier(), premier);
        reste.L.Enlever(premier);
        reste.L.EnleverTousLesReseaux(t);
        ASSERT_EQ(t.Count() + 1, static_cast<int>(broches.size()));
        for (int k = 0; k < t.Count(); ++k)
            EXPECT_EQ(std::vector<TBrocheReseau>(t.Broches.begin() + t.Debut[k], t.Broches.begin() + t.Debut[k + 1]),
                      broches[static_cast<std::size_t>(k) + 1]);
    }
}

// The nets and pins as a net-by-net loop over a search given the symbols'
// records lists them, each pin with its place in the records.
TBrochesDesReseaux ReseauxUnParUn(const DocumentAnalyse& D, const TFichesSymboles& fiches)
{
    TListRech L;
    L.Init(D.Doc.ListS, D.Doc.ListF, D.Doc.ListJ, D.Doc.ListLa, D.Doc.ListE, 0, &fiches);
    TBrochesDesReseaux r;
    std::vector<TBrocheReseau> broches;
    std::vector<int> places;
    while (TRech* premier = L.Premier()) {
        TReseauRech reseau;
        L.ChercherReseau(*premier, reseau);
        reseau.BrochesDuReseau(broches, &places);
        r.Broches.insert(r.Broches.end(), broches.begin(), broches.end());
        r.Places.insert(r.Places.end(), places.begin(), places.end());
        r.Debut.push_back(static_cast<int>(r.Broches.size()));
        L.Enlever(reseau);
    }
    return r;
}

// All the nets at once from a search given the symbols' records, on drawings
// of three sheets whose wires and symbols come sheet after sheet (the pins are
// then taken a sheet at a time) or mixed, with labels and junctions, and with
// or without power symbols, bus entries and terminals (items that come after
// the wires): the same nets and pins as the net-by-net loop.
TEST(Rech, AllNetsAtOnceFromTheRecordsAsNetByNet)
{
    const QString noms[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // A comparator giving the sheet difference, used to sort wires and symbols sheet after sheet.
    const auto parFolio = [](const TObjet* a, const TObjet* b) {
        return static_cast<const TAvecFolio*>(a)->Folio() - static_cast<const TAvecFolio*>(b)->Folio();
    };
    int avecBroches = 0;
    for (unsigned graine = 1; graine <= 60; ++graine) {
        SCOPED_TRACE(graine);
        std::mt19937 gen(graine);
        const auto de = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
        const auto point = [&]() { return TPoint{de(5) * 1000, de(5) * 1000}; };
        DocumentAnalyse D;
        for (int i = 12 + de(20); i > 0; --i) {
            const TPoint a = point();
            TPoint b = a;
            (de(2) ? b.X : b.Y) += (de(3) - 1) * 1000;
            D.Fil(a, b, de(3));
        }
        for (int i = de(6); i > 0; --i)
            D.Jonction(point(), de(3));
        for (int i = de(6); i > 0; --i)
            D.Label(point(), noms[de(3)], de(3));
        for (int i = 2 + de(6); i > 0; --i)
            D.Symbole(QStringLiteral("R%1").arg(i), {{QStringLiteral("1"), point()}, {QStringLiteral("2"), point()}},
                      de(3));
        // Every third seed adds items that come after the wires: a power symbol, a bus entry and a
        // terminal.
        if (graine % 3 == 0) {
            D.Alim(noms[de(3)], point(), de(3));
            D.Entree(point(), point(), noms[de(3)], de(3));
            D.Symbole(QStringLiteral("T"), {{QStringLiteral("1"), point()}}, de(3), sBorne);
        }
        // Even seeds sort wires and symbols by sheet; odd seeds leave them mixed.
        if (graine % 2 == 0) {
            D.Doc.ListF.Sort(parFolio);
            D.Doc.ListS.Sort(parFolio);
        }
        // Built after the sort, so the places follow the final symbol order.
        const TFichesSymboles fiches(D.Doc.ListS);
        const TBrochesDesReseaux attendu = ReseauxUnParUn(D, fiches);
        TListRech L;
        L.Init(D.Doc.ListS, D.Doc.ListF, D.Doc.ListJ, D.Doc.ListLa, D.Doc.ListE, 0, &fiches);
        TBrochesDesReseaux t;
        L.EnleverTousLesReseaux(t);
        EXPECT_EQ(t.Debut, attendu.Debut);
        EXPECT_EQ(t.Broches, attendu.Broches);
        EXPECT_EQ(t.Places, attendu.Places);
        avecBroches += !t.Broches.empty();
    }
    // More than 40 of the 60 seeds must give pins, so the comparisons are not empty.
    EXPECT_GT(avecBroches, 40);
}

// A document large enough for its sheets to be grouped in several parts, on
// every permitted processor: rows of wires broken here and there, columns
// crossing them with and without junctions, names shared across sheets,
// two-pin symbols and power symbols. Wires sheet after sheet, and the same
// wires dealt over the sheets in turn: the same nets and pins as the
// net-by-net loop.
TEST(Rech, AllNetsAtOnceOfManySheetsAsNetByNet)
{
    // Turned off for this test and turned back on by the guard when the test leaves, even through
    // a failed ASSERT.
    CompterLaCharge(false);
    const auto retablir = qScopeGuard([] { CompterLaCharge(true); });
    for (const bool melanges : {false, true}) {
        SCOPED_TRACE(melanges);
        // Fixed seeds, a different one for each layout.
        std::mt19937 gen(melanges ? 7 : 3);
        const auto de = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
        const QString noms[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
        constexpr int Folios = 24;
        constexpr int Lignes = 16;
        constexpr int Colonnes = 100;
        DocumentAnalyse D;
        const auto fil = [&](int folio, int x, int y) {
            // Mixed: wires are dealt over the sheets, for example folio 1, x 5 goes to sheet (7 +
            // 5) % 24 = 12.
            const int f = melanges ? (folio * 7 + x) % Folios : folio;
            // One cell in nine is left empty, breaking the row.
            if (de(9) == 0)
                return;
            D.Fil({x * 1000, y * 1000}, {x * 1000 + 1000, y * 1000}, f);
            if (de(25) == 0)
                D.Label({x * 1000 + 500, y * 1000}, noms[de(4)], f);
            // One in 30 adds a vertical wire from the row above's middle to this wire's middle,
            // ending as a T on both, and with a junction half the time on the lower one.
            if (y > 0 && de(30) == 0) {
                D.Fil({x * 1000 + 500, y * 1000 - 1000}, {x * 1000 + 500, y * 1000}, f);
                if (de(2))
                    D.Jonction({x * 1000 + 500, y * 1000}, f);
            }
            // The pins sit on the wire's left end and on the point one row below.
            if (de(40) == 0)
                D.Symbole(QStringLiteral("R%1").arg(D.Doc.ListS.Count()),
                          {{QStringLiteral("1"), {x * 1000, y * 1000}}, {QStringLiteral("2"), {x * 1000, y * 1000 + 1000}}},
                          f);
        };
        for (int folio = 0; folio < Folios; ++folio)
            for (int y = 0; y < Lignes; ++y)
                for (int x = 0; x < Colonnes; ++x)
                    fil(folio, x, y);
        for (int i = 0; i < 12; ++i)
            D.Alim(noms[de(4)], {de(Colonnes) * 1000, de(Lignes) * 1000}, de(Folios));
        // 24 x 16 x 100 = 38400 cells, about eight in nine of them drawn, plus the verticals.
        ASSERT_GT(D.Doc.ListF.Count(), 33000);
        const TFichesSymboles fiches(D.Doc.ListS);
        const TBrochesDesReseaux attendu = ReseauxUnParUn(D, fiches);
        TListRech L;
        L.Init(D.Doc.ListS, D.Doc.ListF, D.Doc.ListJ, D.Doc.ListLa, D.Doc.ListE, 0, &fiches);
        TBrochesDesReseaux t;
        L.EnleverTousLesReseaux(t);
        // Over 1000 nets, so the comparison covers many of them.
        EXPECT_GT(t.Count(), 1000);
        EXPECT_EQ(t.Debut, attendu.Debut);
        EXPECT_EQ(t.Broches, attendu.Broches);
        EXPECT_EQ(t.Places, attendu.Places);
        EXPECT_EQ(L.Count(), 0);
        EXPECT_EQ(L.Premier(), nullptr);
    }
}

// Names given to items after they were handed out join their nets like the
// names Init gave.
TEST(Rech, NamesGivenAfterInitJoinNets)
{
    DocumentAnalyse D;
    D.Fil({0, 0}, {1000, 0});
    D.Fil({0, 5000}, {1000, 5000});
    D.Fil({0, 9000}, {1000, 9000}, 1);
    D.Symbole(QStringLiteral("R1"), {{QStringLiteral("1"), {0, 0}}, {QStringLiteral("2"), {0, 9000}}}, 0);
    D.Symbole(QStringLiteral("R2"), {{QStringLiteral("1"), {1000, 9000}}}, 1);
    const TFichesSymboles fiches(D.Doc.ListS);
    TListRech L;
    L.Init(D.Doc.ListS, D.Doc.ListF, D.Doc.ListJ, D.Doc.ListLa, D.Doc.ListE, 0, &fiches);
    const std::vector<TRech*> items = L.Restants();
    ASSERT_EQ(items.size(), 3u);
    // Naming items 0 and 2 after Init must join the sheet-0 wire and the sheet-1 wire.
    for (TRech* r : {items[0], items[2]})
        r->Label1 = r->Label2 = QStringLiteral("X");
    TBrochesDesReseaux t;
    L.EnleverTousLesReseaux(t);
    ASSERT_EQ(t.Count(), 2);
    // The first net holds the first and last wires, with R1's pin 1 and R2's pin.
    EXPECT_EQ(t.Debut, (std::vector<int>{0, 2, 2}));
    // Places count pins over the records in symbol order: R1 pin 1 is 0, R1 pin 2 is 1, R2's pin
    // is 2. The second net, wire 1, has no pins.
    EXPECT_EQ(t.Places, (std::vector<int>{0, 2}));
}

// The document's wires keep their ends as drawn, whatever the tests ordered.
TEST(Rech, DocumentWiresUnchanged)
{
    DocumentAnalyse D;
    // Drawn right to left; the search and RelieA must leave A1 as drawn.
    TFilBus* a = D.Fil({2000, 0}, {0, 0});
    TFilBus* b = D.Fil({1000, -1000}, {1000, 1000});
    D.Jonction({1000, 0});
    Recherche R(D);
    EXPECT_TRUE(R.MemeReseau(a, b));
    EXPECT_TRUE(R.L.Restants()[0]->RelieA(*R.L.Restants()[1], D.Doc.ListJ));
    EXPECT_EQ(a->A1, (TPoint{2000, 0}));
    EXPECT_EQ(b->A1, (TPoint{1000, -1000}));
}

// Wires nested on each other along one row or one column, junctions and
// labels on their ends: the nets of a small table of placements, and the
// order the pairwise rule gives them.
TEST(Rech, NestedWiresTable)
{
    // One placement, drawn along a row or a column.
    struct Cas {
        const char* nom;
        void (*construire)(DocumentAnalyse& D, bool colonne);
        // The ranks (the wires' places) of each net, in the order of the search.
        std::vector<std::vector<int>> reseaux;
    };
    // Along the line, and across it.
    const auto sur = [](bool colonne, int u) { return colonne ? TPoint{0, u} : TPoint{u, 0}; };
    // A static copy, so the captureless lambdas of the table can call it.
    static const auto P = sur;
    const Cas cas[] = {
        {"nested from one point are one net by that point",
         [](DocumentAnalyse& D, bool c) {
             // Every wire starts at 0, so the shared end joins them all.
             for (int k = 1; k <= 4; ++k) {
                 D.Fil(P(c, 0), P(c, 1000 * k));
                 D.Jonction(P(c, 1000 * k));
             }
         },
         {{0, 1, 2, 3}}},
        {"around one centre stay apart, junctions on every end",
         [](DocumentAnalyse& D, bool c) {
             // The ends never coincide, and in-line overlap does not join even with junctions.
             for (int k = 1; k <= 4; ++k) {
                 D.Fil(P(c, -1000 * k), P(c, 1000 * k));
                 D.Jonction(P(c, -1000 * k));
                 D.Jonction(P(c, 1000 * k));
             }
         },
         {{0}, {1}, {2}, {3}}},
        {"a wire across from a junction joins every wire holding it",
         [](DocumentAnalyse& D, bool c) {
             // The junction at 2000 is the second wire's end and lies inside the third and fourth.
             // The wire across joins rank 1 by its end (pass 1), then ranks 2 and 3 by the
             // junction's T (pass 2), hence 1, 4, 2, 3.
             for (int k = 1; k <= 4; ++k) {
                 D.Fil(P(c, -1000 * k), P(c, 1000 * k));
                 D.Jonction(P(c, 1000 * k));
             }
             // Across the line from the second wire's end.
             D.Fil(c ? TPoint{0, 2000} : TPoint{2000, 0}, c ? TPoint{1000, 2000} : TPoint{2000, 1000});
         },
         {{0}, {1, 4, 2, 3}}},
        {"a wire across without a junction joins only the wire ending there",
         [](DocumentAnalyse& D, bool c) {
             // With no junction, the across wire meets only the wire whose end is at 2000.
             for (int k = 1; k <= 4; ++k)
                 D.Fil(P(c, -1000 * k), P(c, 1000 * k));
             D.Fil(c ? TPoint{0, 2000} : TPoint{2000, 0}, c ? TPoint{1000, 2000} : TPoint{2000, 1000});
         },
         {{0}, {1, 4}, {2}, {3}}},
        {"only the first two labels of a nested wire name it",
         [](DocumentAnalyse& D, bool c) {
             // A and B fall inside rank 3 alone and take its two slots, so C names ranks 0, 1 and
             // 2 but not 3. Rank 4 carries C and rank 5 carries A, giving nets {0, 1, 2, 4} and
             // {3, 5}.
             for (int k = 1; k <= 4; ++k)
                 D.Fil(P(c, -1000 * k), P(c, 1000 * k));
             // Inside the outer wire only, twice; then inside all four.
             D.Label(P(c, 3500), QStringLiteral("A"));
             D.Label(P(c, -3500), QStringLiteral("B"));
             D.Label(P(c, 500), QStringLiteral("C"));
             D.Fil(P(c, 10000), P(c, 11000));
             D.Label(P(c, 10000), QStringLiteral("C"));
             D.Fil(P(c, 20000), P(c, 21000));
             D.Label(P(c, 21000), QStringLiteral("A"));
         },
         {{0, 1, 2, 4}, {3, 5}}},
    };
    for (const Cas& c : cas) {
        for (const bool colonne : {false, true}) {
            // Each case runs on a row and on a column.
            SCOPED_TRACE(testing::Message() << c.nom << (colonne ? ", on a column" : ", on a row"));
            DocumentAnalyse D;
            c.construire(D, colonne);
            Recherche R(D);
            const std::vector<std::vector<int>> attendus = ReseauxDeReference(R.L, D.Doc.ListJ);
            std::vector<std::vector<int>> trouves;
            while (TRech* premier = R.L.Premier()) {
                TReseauRech r;
                R.L.ChercherReseau(*premier, r);
                trouves.push_back(Rangs(r.Items()));
                R.L.Enlever(r);
            }
            EXPECT_EQ(trouves, attendus);
            EXPECT_EQ(trouves, c.reseaux);
            // All the nets at once: as many.
            Recherche tout(D);
            TBrochesDesReseaux t;
            tout.L.EnleverTousLesReseaux(t);
            // The bulk call must find as many nets as the table lists.
            EXPECT_EQ(t.Count(), static_cast<int>(c.reseaux.size()));
        }
    }
}

} // namespace
