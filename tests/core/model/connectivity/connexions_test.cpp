/*
 * Tests the connectivity queries on a schema's lists of wires and buses, junctions, bus entries
 * and symbols. They cover when a junction is needed, splitting and counting wires at a point,
 * cutting wires at symbol pins, following nets and looking symbols up. Doc builds on SchemaEssai
 * and adds symbols to ListS, and Broche hangs pins on a symbol. Queries that create objects for
 * the caller fill a Resultats list, which frees those objects at the end of its scope. Two
 * randomized tests with fixed seeds check the grid-based junction search and the net search
 * against plain walks over every pair of wires or pass after pass.
 */
#include "core/model/connectivity/connexions.h"

#include "core/foundation/journal.h"
#include "core/model/document/schema.h"
#include "support/objetsessai.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// A document owns whatever a test puts in its lists.
struct Doc : SchemaEssai {
    TSymbole* Symbole(const QString& nom, int folio = 0)
    {
        // The name goes into Champ[1], the field the symbol queries below read as the symbol's
        // name. The symbol is placed on the given sheet.
        auto* s = new TSymbole;
        s->Champ[1].Text = nom;
        s->SetFolio(folio);
        ListS.Add(s);
        return s;
    }
};

TBroche* Broche(TSymbole& s, TPoint pos, TSens sens, const QString& num = QStringLiteral("1"),
                TGenreBroche genre = TGenreBroche::simpl)
{
    // The one position is passed for all three points of the pin, and the pin is added to the
    // symbol's pin list.
    auto* b = new TBroche(num, pos, pos, pos, genre, sens, QString(), 300, TTypeBrocheF::entree,
                          TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone);
    s.LBr.Add(b);
    return b;
}

// Frees the objects a query created for the caller.
struct Resultats : TListObjet {
    // FreeObjetPointe frees every object the list points to, so the list must hold only objects
    // that nothing else frees.
    ~Resultats() override { FreeObjetPointe(); }
};

struct Segment {
    TPoint a, b;
};

// --- When a junction is needed --------------------------------------------------

struct CasJonction {
    // Each case draws its wires on sheet 0 with one type and states whether a junction at P is
    // useful.
    const char* nom;
    std::vector<Segment> fils;
    TTipeBusFil tipe;
    bool utile;
};

TEST(JonctionUtile, TableDesCas)
{
    const TPoint P{1000, 1000};
    // A junction is useful where three wire ends meet, where a wire ends on the inside of another,
    // or where two wires cross. One or two ends, a wire passing alone, and buses never call for
    // one.
    const std::vector<CasJonction> cas = {
        {"un bout seul", {{P, {2000, 1000}}}, TTipeBusFil::fil, false},
        {"deux fils bout à bout", {{{0, 1000}, P}, {P, {2000, 1000}}}, TTipeBusFil::fil, false},
        {"trois fils qui finissent au point", {{{0, 1000}, P}, {P, {2000, 1000}}, {P, {1000, 0}}}, TTipeBusFil::fil, true},
        {"un fil qui finit sur l'intérieur d'un autre (T)", {{{0, 1000}, {2000, 1000}}, {P, {1000, 0}}},
         TTipeBusFil::fil, true},
        {"deux fils qui se croisent", {{{0, 1000}, {2000, 1000}}, {{1000, 0}, {1000, 2000}}}, TTipeBusFil::fil, true},
        {"un fil qui passe seul", {{{0, 1000}, {2000, 1000}}}, TTipeBusFil::fil, false},
        {"trois bus ne comptent pas", {{{0, 1000}, P}, {P, {2000, 1000}}, {P, {1000, 0}}}, TTipeBusFil::bus, false},
    };
    for (const CasJonction& c : cas) {
        Doc d;
        for (const Segment& s : c.fils)
            d.Fil(s.a, s.b, 0, c.tipe);
        EXPECT_EQ(d.ListF.JonctionUtile(P, 0), c.utile) << c.nom;
        // The same wires on another sheet say nothing about this one.
        EXPECT_FALSE(d.ListF.JonctionUtile(P, 1)) << c.nom;
    }
}

TEST(JonctionUtile, FormeJonctionPrendSaPositionEtSaFeuille)
{
    Doc d;
    d.Fil({0, 0}, {2000, 0}, 2);
    d.Fil({1000, 0}, {1000, 1000}, 2);
    // The overload that takes a junction uses the junction's own position and sheet. Once it is
    // moved to sheet 0, where no wire lies, it is no longer useful.
    TJonction* j = d.Jonction({1000, 0}, 2);
    EXPECT_TRUE(d.ListF.JonctionUtile(*j));
    j->SetFolio(0);
    EXPECT_FALSE(d.ListF.JonctionUtile(*j));
}

TEST(PlacerJonctionSiFilEnT, UneSeuleJonctionAuTMemeVuDesDeuxFils)
{
    Doc d;
    d.Fil({0, 0}, {2000, 0});
    d.Fil({1000, 0}, {1000, 1000});
    d.Fil({0, 5000}, {3000, 5000}, 1);
    d.Fil({1000, 5000}, {1000, 6000}, 1);
    Resultats nouvelles;
    // Both wires of the T touch (1000,0), yet only one junction is made. The T on sheet 1 is left
    // out because only sheet 0 is asked for.
    d.ListF.PlacerJonctionSiFilEnT(0, d.ListJ, nouvelles);
    ASSERT_EQ(nouvelles.Count(), 1);
    const auto* j = nouvelles.Item<TJonction>(0);
    EXPECT_EQ(j->Pos(), TPoint(1000, 0));
    EXPECT_EQ(j->Folio(), 0);
    EXPECT_EQ(d.ListJ.Count(), 0) << "the caller adds the junctions itself";
}

TEST(PlacerJonctionSiFilEnT, RienQuandLaJonctionExisteDeja)
{
    Doc d;
    d.Fil({0, 0}, {2000, 0});
    d.Fil({1000, 0}, {1000, 1000});
    // A junction already standing at the T keeps a new one from being made.
    d.Jonction({1000, 0});
    Resultats nouvelles;
    d.ListF.PlacerJonctionSiFilEnT(0, d.ListJ, nouvelles);
    EXPECT_EQ(nouvelles.Count(), 0);
}

// The junctions found through the grid are those a walk over every pair of
// wires finds, in the same order: on random sheets with long, short, far,
// negative and overlapping wires, buses and junctions already placed.
TEST(PlacerJonctionSiFilEnT, LesMemesJonctionsQuEnEssayantChaquePaire)
{
    // The fixed seed keeps every run on the same sheets, so a failure can be replayed from its
    // trial number.
    std::mt19937 alea(20261213);
    std::size_t total = 0;
    const auto uniforme = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
    for (int essai = 0; essai < 60; ++essai) {
        Doc d;
        // Some sheets on a small grid (many T's), some spread far (few), one
        // with wires longer than the grid files one by one.
        const int pas = essai % 3 == 0 ? 100 : 400;
        // One trial in three spreads points over ±2000000 steps, where T's are rare; the other
        // trials stay within ±40 steps.
        const int etendue = essai % 3 == 1 ? 2000000 : 40;
        for (int i = 0; i < 150; ++i) {
            const TPoint a{uniforme(-etendue, etendue) * pas, uniforme(-etendue, etendue) * pas};
            // Every 25th wire gets a length of up to ±2000000 steps, longer than the grid; the
            // rest stay within 12 steps. Ends lie on multiples of the step, so wires often meet
            // exactly.
            const int longueur = (i % 25 == 0 ? uniforme(-2000000, 2000000) : uniforme(-12, 12)) * pas;
            const TPoint b = uniforme(0, 1) ? TPoint{a.X + longueur, a.Y} : TPoint{a.X, a.Y + longueur};
            // About one wire in six goes to sheet 1, one in eleven becomes a bus, and one in nine
            // gets a junction at its second end.
            TFilBus* f = d.Fil(a, b, uniforme(0, 5) == 0 ? 1 : 0);
            if (uniforme(0, 10) == 0)
                f->Tipe = TTipeBusFil::bus;
            if (uniforme(0, 8) == 0)
                d.Jonction(b);
        }
        // What every pair gives: the first wire of the list making a T
        // without junction, the junctions made so far counted.
        TSetFolio set;
        // The reference works on separate lists holding only the sheet-0 wires and junctions.
        InitSetFolioUn(0, set);
        TListFBu fils;
        d.ListF.GarderSelonFolio(fils, set);
        TListJon jonctions;
        d.ListJ.GarderSelonFolio(jonctions, set);
        std::vector<TPoint> attendus;
        std::vector<std::unique_ptr<TJonction>> faites;
        // Each wire in list order adds at most one point. The junction made there joins the
        // reference list at once, so the other wire of the same T does not report it again.
        for (TObjet* o : fils) {
            const auto* f = static_cast<const TFilBus*>(o);
            TPoint p;
            if (!f->IsFil() || !fils.FilEnTSansJonction(*f, jonctions, p))
                continue;
            attendus.push_back(p);
            // The vector frees these reference junctions at the end of the trial.
            faites.push_back(std::make_unique<TJonction>(0));
            faites.back()->SetPos(p);
            jonctions.Add(faites.back().get());
        }
        Resultats nouvelles;
        d.ListF.PlacerJonctionSiFilEnT(0, d.ListJ, nouvelles);
        std::vector<TPoint> trouves;
        for (int i = 0; i < nouvelles.Count(); ++i)
            trouves.push_back(nouvelles.Item<TJonction>(i)->Pos());
        // The points must match in the same order, and that order comes from the list order of the
        // wires.
        EXPECT_EQ(trouves, attendus) << "essai " << essai;
        total += attendus.size();
    }
    EXPECT_GT(total, 100u) << "the sheets must hold T's to compare";
}

TEST(CroisementFilAuPoint, VraiJusquaCeQuUneJonctionSoitPosee)
{
    Doc d;
    d.Fil({0, 1000}, {2000, 1000});
    d.Fil({1000, 0}, {1000, 2000});
    // The crossing counts on sheet 0 only, and no longer counts once a junction stands at the
    // point.
    EXPECT_TRUE(d.ListF.CroisementFilAuPoint({1000, 1000}, d.ListJ, 0));
    EXPECT_FALSE(d.ListF.CroisementFilAuPoint({1000, 1000}, d.ListJ, 1));
    d.Jonction({1000, 1000});
    EXPECT_FALSE(d.ListF.CroisementFilAuPoint({1000, 1000}, d.ListJ, 0));
}

// --- Splitting and the wires at a point -----------------------------------------------

TEST(Scinder, AuBoutRienAuMilieuDeuxFils)
{
    Doc d;
    TFilBus* f = d.Fil({0, 0}, {1000, 0}, 3);
    // Splitting at either end changes nothing.
    d.ListF.Scinder(*f, {1000, 0});
    d.ListF.Scinder(*f, {0, 0});
    ASSERT_EQ(d.ListF.Count(), 1);
    EXPECT_EQ(f->A1, TPoint(0, 0));
    EXPECT_EQ(f->A2, TPoint(1000, 0));

    // At an inner point the wire keeps its first part. A new wire with the second part, the same
    // sheet and the same type is appended to the list.
    d.ListF.Scinder(*f, {500, 0});
    ASSERT_EQ(d.ListF.Count(), 2);
    EXPECT_EQ(f->A1, TPoint(0, 0));
    EXPECT_EQ(f->A2, TPoint(500, 0));
    const TFilBus* n = d.ListF.FilBus(1);
    EXPECT_EQ(n->A1, TPoint(500, 0));
    EXPECT_EQ(n->A2, TPoint(1000, 0));
    EXPECT_EQ(n->Folio(), 3);
    EXPECT_TRUE(n->IsFil());
}

TEST(ChercherFilSur1Point, LeFilTrouveEstTourneVersLePoint)
{
    Doc d;
    TFilBus* f = d.Fil({0, 0}, {1000, 0});
    TFilBus* autre = d.Fil({1000, 0}, {1000, 800});
    d.Fil({1000, 0}, {2000, 0}, 1);
    d.Fil({1000, 0}, {1000, -500}, 0, TTipeBusFil::bus);

    // Looks on sheet 0 for another wire with an end at the point. The given wire, the sheet-1 wire
    // and the bus are skipped.
    EXPECT_EQ(d.ListF.ChercherFilSur1Point({1000, 0}, f, 0), autre);
    EXPECT_EQ(autre->A2, TPoint(1000, 0)) << "ends swapped so that the end at the point is A2";
    EXPECT_EQ(autre->A1, TPoint(1000, 800));
    EXPECT_EQ(d.ListF.ChercherFilSur1Point({5000, 5000}, nullptr, 0), nullptr);

    TListObjet l;
    // Collects the wires touching either end of f; the bus and the sheet-1 wire are not taken.
    d.ListF.ChercherFilSur2Bout(*f, l);
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Items(0), autre);
    // The bus search refills the same list, so only the bus remains, with its ends swapped like
    // the wire's.
    d.ListF.ChercherBusSur2Bout(*f, l);
    ASSERT_EQ(l.Count(), 1);
    EXPECT_TRUE(l.Item<TFilBus>(0)->IsBus());
    EXPECT_EQ(l.Item<TFilBus>(0)->A2, TPoint(1000, 0));
}

TEST(ComptesAuPoint, BoutsEtTraverseesSurLaFeuille)
{
    Doc d;
    d.Fil({0, 0}, {1000, 0});
    d.Fil({1000, 0}, {1000, 1000});
    d.Fil({500, -500}, {500, 500});
    d.Fil({0, 0}, {1000, 1000}); // oblique: never passes "through" a point
    // At (1000,0) two ends meet: the first wire's second end and the second wire's first end. At
    // (0,0) the oblique wire's end counts as well.
    EXPECT_EQ(d.ListF.NombreDeFil_Bout({1000, 0}, 0), 2);
    EXPECT_EQ(d.ListF.NombreDeFil_Bout({0, 0}, 0), 2);
    // Only points strictly inside horizontal or vertical wires count. The horizontal and the
    // vertical wire both pass through (500,0). (500,500) is an end of the vertical wire and lies
    // on the oblique one, so it counts 0.
    EXPECT_EQ(d.ListF.NombreDeFil_Entre({500, 0}, 0), 2);
    EXPECT_EQ(d.ListF.NombreDeFil_Entre({500, 500}, 0), 0);
    TPositionSD pos = pNul;
    // An end point is reported as pBout1 here and an inner point as pEntre. A point that lies only
    // on the oblique wire is not found.
    EXPECT_TRUE(d.ListF.PointSurFilHV({1000, 0}, 0, pos));
    EXPECT_EQ(pos, pBout1);
    EXPECT_TRUE(d.ListF.PointSurFilHV({1000, 400}, 0, pos));
    EXPECT_EQ(pos, pEntre);
    EXPECT_FALSE(d.ListF.PointSurFilHV({200, 200}, 0, pos));
}

TEST(VerifierValidite, EnleveLesFilsDeLongueurNulleSansLesLiberer)
{
    Doc d;
    d.Fil({0, 0}, {100, 0});
    // The unique_ptr owns the zero-length bus and frees it when the test ends, so VerifierValidite
    // may only take it out of the list.
    auto nul = std::make_unique<TFilBus>(TPoint{5, 5}, TPoint{5, 5}, TTipeBusFil::bus, 0);
    d.ListF.Add(nul.get());
    d.ListF.VerifierValidite();
    EXPECT_EQ(d.ListF.Count(), 1);
    EXPECT_FALSE(d.ListF.IsDansListe(nul.get()));
}

// --- Wires and symbols ------------------------------------------------------------------

TEST(CouperFilSiSymbole, FilHorizontalATraversUnSymbole)
{
    Doc d;
    TSymbole* s = d.Symbole(QStringLiteral("R1"));
    Broche(*s, {2000, 500}, TSens::gauche, QStringLiteral("1"));
    Broche(*s, {4000, 500}, TSens::droite, QStringLiteral("2"));
    Broche(*s, {3000, 500}, TSens::haut, QStringLiteral("3")); // wrong axis: ignored
    // R2 lies on sheet 1 and R3 has no pins, so the wire is cut against neither.
    TSymbole* ailleurs = d.Symbole(QStringLiteral("R2"), 1);
    Broche(*ailleurs, {6000, 500}, TSens::gauche);
    d.Symbole(QStringLiteral("R3"));

    const TFilBus f({0, 500}, {10000, 500}, TTipeBusFil::fil, 0);
    Resultats morceaux;
    TListObjet symboles;
    // The wire is cut at the pins facing along its axis. The parts outside R1 are returned, each
    // turned so that A2 lies on a pin, and only R1 is listed as touched.
    d.ListS.CouperFilSiSymbole(f, &d.ListF, morceaux, symboles);
    ASSERT_EQ(morceaux.Count(), 2);
    EXPECT_EQ(morceaux.Item<TFilBus>(0)->A1, TPoint(0, 500));
    EXPECT_EQ(morceaux.Item<TFilBus>(0)->A2, TPoint(2000, 500));
    EXPECT_EQ(morceaux.Item<TFilBus>(1)->A1, TPoint(10000, 500));
    EXPECT_EQ(morceaux.Item<TFilBus>(1)->A2, TPoint(4000, 500));
    ASSERT_EQ(symboles.Count(), 1);
    EXPECT_EQ(symboles.Items(0), s);
}

TEST(CouperFilSiSymbole, FilVerticalEntreDeuxSymbolesFaceAFace)
{
    Doc d;
    TSymbole* haut = d.Symbole(QStringLiteral("U1"));
    Broche(*haut, {0, 1000}, TSens::bas);
    TSymbole* bas = d.Symbole(QStringLiteral("U2"));
    Broche(*bas, {0, 3000}, TSens::haut);
    const TFilBus f({0, 0}, {0, 4000}, TTipeBusFil::fil, 0);
    Resultats morceaux;
    TListObjet symboles;
    // Null is accepted for the wire list. The two pins face each other across the gap, so the one
    // piece returned runs between them, from 1000 to 3000.
    d.ListS.CouperFilSiSymbole(f, nullptr, morceaux, symboles);
    ASSERT_EQ(morceaux.Count(), 1);
    EXPECT_EQ(morceaux.Item<TFilBus>(0)->A1, TPoint(0, 1000));
    EXPECT_EQ(morceaux.Item<TFilBus>(0)->A2, TPoint(0, 3000));
    EXPECT_EQ(symboles.Count(), 2);
}

TEST(CouperFilSiSymbole, AucunMorceauAvecUneBrocheOuDesBrochesDeMemeSens)
{
    for (int nb : {1, 2}) {
        Doc d;
        TSymbole* s = d.Symbole(QStringLiteral("J1"));
        for (int i = 0; i < nb; ++i)
            Broche(*s, {1000 + 1000 * i, 0}, TSens::droite);
        const TFilBus f({0, 0}, {5000, 0}, TTipeBusFil::fil, 0);
        Resultats morceaux;
        TListObjet symboles;
        // With one pin, or two pins facing the same way, no piece is made, yet the symbol is still
        // listed.
        d.ListS.CouperFilSiSymbole(f, nullptr, morceaux, symboles);
        EXPECT_EQ(morceaux.Count(), 0) << nb;
        EXPECT_EQ(symboles.Count(), 1) << nb;
    }
}

TEST(CouperFilSousSymbole, LeFilPerdSaPartieEntreLesBrochesFaceAFace)
{
    Doc d;
    TSymbole* s = d.Symbole(QStringLiteral("R1"));
    Broche(*s, {2000, 0}, TSens::gauche);
    Broche(*s, {4000, 0}, TSens::droite);
    TFilBus* f = d.Fil({0, 0}, {6000, 0});
    d.Fil({0, 0}, {6000, 0}, 1);
    TListObjet sous;
    // Only the sheet-0 wire under R1 is found.
    EXPECT_TRUE(d.ListF.ChercherFilSousSymbole(*s, sous));
    EXPECT_EQ(sous.Count(), 1);

    // The part between the pins is removed: f keeps 0 to 2000, and the rest, 4000 to 6000, is
    // appended after the sheet-1 wire at index 2.
    d.ListF.CouperFilSousSymbole(*s);
    ASSERT_EQ(d.ListF.Count(), 3);
    EXPECT_EQ(f->A1, TPoint(0, 0));
    EXPECT_EQ(f->A2, TPoint(2000, 0));
    EXPECT_EQ(d.ListF.FilBus(2)->A1, TPoint(4000, 0));
    EXPECT_EQ(d.ListF.FilBus(2)->A2, TPoint(6000, 0));
    TListObjet apres;
    EXPECT_FALSE(d.ListF.ChercherFilSousSymbole(*s, apres)) << "nothing left under the symbol";
}

TEST(ChercherFilSurSymbole, FilQuiPendAUneBroche)
{
    Doc d;
    TSymbole* s = d.Symbole(QStringLiteral("R1"));
    Broche(*s, {0, 0}, TSens::gauche);
    Broche(*s, {0, 1000}, TSens::gauche, QStringLiteral("2"));
    TFilBus* pendu = d.Fil({0, 0}, {-1000, 0});
    TFilBus* entier = d.Fil({0, 0}, {0, 1000});
    d.Fil({5000, 0}, {6000, 0});
    Resultats l;
    // Each wire with an end on a pin gets a TDeleteF record, which Resultats frees. AutoConnect is
    // false for a wire with one end on a pin and true for one running between two pins. The wire
    // at 5000 touches no pin and is not listed.
    d.ListF.ChercherFilSurSymbole(*s, l);
    ASSERT_EQ(l.Count(), 2);
    const auto* r1 = l.Item<TDeleteF>(0);
    EXPECT_EQ(r1->F, pendu);
    EXPECT_FALSE(r1->AutoConnect);
    EXPECT_EQ(pendu->A2, TPoint(0, 0)) << "the end on the symbol becomes A2";
    const auto* r2 = l.Item<TDeleteF>(1);
    EXPECT_EQ(r2->F, entier);
    EXPECT_TRUE(r2->AutoConnect);
}

TEST(ChercherFilSurSymbole, LeVoisinDansLeMemeSensEstFusionneSansJonction)
{
    Doc d;
    TSymbole* s = d.Symbole(QStringLiteral("R1"));
    Broche(*s, {0, 0}, TSens::droite);
    TFilBus* f1 = d.Fil({0, 0}, {1000, 0});
    TFilBus* f2 = d.Fil({2000, 0}, {1000, 0});
    Resultats l;
    // With the junction list, a wire leaving a pin is paired with the wire that continues it in
    // the same direction at its free end.
    d.ListF.ChercherFilSurSymbole(*s, d.ListJ, l);
    ASSERT_EQ(l.Count(), 1);
    const auto* lien = l.Item<TLiaisonFS>(0);
    EXPECT_EQ(lien->F1, f1);
    EXPECT_EQ(lien->F2, f2);
    EXPECT_TRUE(lien->F1H);
    // f1 is stretched over f2 and turned so that A2 lies on the pin, while f2 is left with no
    // length.
    EXPECT_EQ(f1->A1, TPoint(2000, 0));
    EXPECT_EQ(f1->A2, TPoint(0, 0));
    EXPECT_EQ(f2->A1, f2->A2) << "the neighbour shrinks to nothing, for VerifierValidite";
}

TEST(ChercherFilSurSymbole, AvecUneJonctionLeVoisinNestPasFusionne)
{
    Doc d;
    TSymbole* s = d.Symbole(QStringLiteral("R1"));
    Broche(*s, {0, 0}, TSens::droite);
    TFilBus* f1 = d.Fil({0, 0}, {1000, 0});
    TFilBus* f2 = d.Fil({1000, 0}, {2000, 0});
    d.Fil({1000, -500}, {1000, 500}); // passes through the free end
    d.Jonction({1000, 0});
    Resultats l;
    d.ListF.ChercherFilSurSymbole(*s, d.ListJ, l);
    ASSERT_EQ(l.Count(), 1);
    const auto* lien = l.Item<TLiaisonFS>(0);
    // The junction at the free end keeps the neighbour apart, so no neighbour and no junction are
    // recorded. f1 keeps its length and is turned so that A1 is the free end.
    EXPECT_EQ(lien->F2, nullptr);
    EXPECT_EQ(lien->J1, nullptr);
    EXPECT_EQ(f1->A1, TPoint(1000, 0));
    EXPECT_EQ(f2->A1, TPoint(2000, 0)) << "turned towards the free end, not shortened";
    EXPECT_EQ(f2->A2, TPoint(1000, 0));
}

TEST(ChercherReseau, SuitLesFilsReliesEtRamasseLeursJonctions)
{
    Doc d;
    TFilBus* a = d.Fil({0, 0}, {1000, 0});
    TFilBus* b = d.Fil({1000, 0}, {1000, 1000});
    TFilBus* c = d.Fil({500, 0}, {500, -1000}); // a T on a, with its junction
    TFilBus* seul = d.Fil({3000, 0}, {4000, 0});
    // This sheet-1 wire touches b's end but lies on another sheet.
    d.Fil({1000, 1000}, {2000, 1000}, 1);
    TJonction* j = d.Jonction({500, 0});
    d.Jonction({3500, 0});
    TListObjet jonctions;
    TListObjet fils;
    // From a, the search follows wires of the given type on sheet 0. b meets a end to end, and c
    // meets the inside of a at junction j. seul is not linked, so its junction is not collected
    // either.
    d.ListF.ChercherReseau(a, TTipeBusFil::fil, 0, d.ListJ, jonctions, fils);
    EXPECT_EQ(fils.Count(), 3);
    EXPECT_TRUE(fils.IsDansListe(b));
    EXPECT_TRUE(fils.IsDansListe(c));
    EXPECT_FALSE(fils.IsDansListe(seul));
    ASSERT_EQ(jonctions.Count(), 1);
    EXPECT_EQ(jonctions.Items(0), j);
}

// The search as a plain rescan, pass after pass, for the comparison below.
void ReseauParPasses(const TListFBu& LF, TFilBus* Fx, TTipeBusFil Tipe, int Feuille, const TListJon& LJ,
                     TListObjet& LResultJ, TListObjet& LResultF)
{
    TSetFolio set;
    // Only the junctions on the sheet are kept.
    InitSetFolioUn(Feuille, set);
    TListJon jonctions;
    LJ.GarderSelonFolio(jonctions, set);
    LResultF.Add(Fx);
    // Passes repeat until one adds nothing. Within a pass, a wire joins the net the first time it
    // links to any wire found so far; the order found this way is the order the real search must
    // reproduce.
    for (bool ajout = true; ajout;) {
        ajout = false;
        for (int i = 0; i < LF.Count(); ++i) {
            TFilBus* f = LF.FilBus(i);
            if (f->Tipe != Tipe || f->Folio() != Feuille || LResultF.IsDansListe(f))
                continue;
            for (int k = 0; k < LResultF.Count(); ++k) {
                const TFilBus& r = *LResultF.Item<TFilBus>(k);
                // The comparison uses fresh wires built from the ends, type and sheet, not the
                // list's own objects.
                TFilBus a(f->A1, f->A2, f->Tipe, f->Folio());
                TFilBus b(r.A1, r.A2, r.Tipe, r.Folio());
                if (a.BienRelieA(b, jonctions)) {
                    LResultF.Add(f);
                    ajout = true;
                    break;
                }
            }
        }
    }
    // Then each sheet junction lying on any wire of the net is collected once, in junction-list
    // order.
    for (int i = 0; i < jonctions.Count(); ++i)
        for (int k = 0; k < LResultF.Count(); ++k)
            if (jonctions.Jonction(i)->IsSurFil(*LResultF.Item<TFilBus>(k))) {
                LResultJ.AddSiNouveau(jonctions.Jonction(i));
                break;
            }
}

TEST(ChercherReseau, MemesFilsDansLeMemeOrdreQuUneRechercheParPasses)
{
    int grands = 0;
    for (unsigned graine = 1; graine <= 30; ++graine) {
        std::mt19937 g(graine);
        // Coordinates come from a 7×7 grid with a step of 100, so ends and crossings coincide
        // often.
        const auto coord = [&]() { return static_cast<int>(g() % 7) * 100; };
        Doc d;
        for (int i = 0; i < 45; ++i) {
            const TPoint a{coord(), coord()};
            TPoint b = a;
            // The wire is horizontal, vertical, oblique, or left with zero length.
            switch (g() % 4) {
            case 0: b.X = coord(); break;
            case 1: b.Y = coord(); break;
            case 2: b = {coord(), coord()}; break;
            default: break;
            }
            // One draw a statement: a call's arguments go in the compiler's order.
            const int folio = static_cast<int>(g() % 2);
            d.Fil(a, b, folio, g() % 5 == 0 ? TTipeBusFil::bus : TTipeBusFil::fil);
        }
        for (int i = 0; i < 12; ++i)
            d.Jonction({coord(), coord()}, static_cast<int>(g() % 2));
        for (int i = 0; i < d.ListF.Count(); ++i) {
            TFilBus* fx = d.ListF.FilBus(i);
            // Both types are tried from every wire, including the type the wire does not have.
            for (TTipeBusFil tipe : {TTipeBusFil::fil, TTipeBusFil::bus}) {
                TListObjet jAttendues;
                TListObjet fAttendus;
                ReseauParPasses(d.ListF, fx, tipe, fx->Folio(), d.ListJ, jAttendues, fAttendus);
                TListObjet jonctions;
                TListObjet fils;
                d.ListF.ChercherReseau(fx, tipe, fx->Folio(), d.ListJ, jonctions, fils);
                ASSERT_EQ(fils.Count(), fAttendus.Count()) << graine << " " << i;
                for (int k = 0; k < fils.Count(); ++k)
                    ASSERT_EQ(fils.Items(k), fAttendus.Items(k)) << graine << " " << i << " " << k;
                ASSERT_EQ(jonctions.Count(), jAttendues.Count()) << graine << " " << i;
                for (int k = 0; k < jonctions.Count(); ++k)
                    ASSERT_EQ(jonctions.Items(k), jAttendues.Items(k));
                // Counts the nets of more than five wires.
                grands += fils.Count() > 5;
            }
        }
    }
    // Nets of some size, where the order of the passes shows.
    EXPECT_GT(grands, 100);
}

// --- Bus entries --------------------------------------------------------------------------

TEST(EntreBus, NomsComparesAvecLaCasse)
{
    Doc d;
    for (const char* nom : {"D0", "d0", "D0", "D1"})
        d.ListE.Add(new TEntreBus({0, 0}, {100, 100}, QString::fromUtf8(nom), 2));
    // Names compare with case, so "D0" is counted twice and "d0" once. NombreEntreBusDeMemeNom
    // counts the entry itself, giving 1 for "d0".
    EXPECT_EQ(d.ListE.NombreEntreBusDeNom(QStringLiteral("D0")), 2);
    EXPECT_EQ(d.ListE.NombreEntreBusDeMemeNom(*d.ListE.EntreBus(1)), 1);
    // The entry of that name is returned, or nullptr when there is none.
    EXPECT_EQ(d.ListE.EntreBusExiste(QStringLiteral("D1")), d.ListE.EntreBus(3));
    EXPECT_EQ(d.ListE.EntreBusExiste(QStringLiteral("D2")), nullptr);
    TListObjet l;
    // The list overload collects every entry of the name and leaves the list empty when none is
    // found.
    EXPECT_TRUE(d.ListE.EntreBusExiste(QStringLiteral("D0"), l));
    EXPECT_EQ(l.Count(), 2);
    EXPECT_FALSE(d.ListE.EntreBusExiste(QStringLiteral("X"), l));
    EXPECT_EQ(l.Count(), 0);
}

TEST(EntreBus, ConnexionAuxBrochesParA1)
{
    Doc d;
    TSymbole* s = d.Symbole(QStringLiteral("U1"), 2);
    TBroche* b = Broche(*s, {100, 100}, TSens::gauche);
    auto* e = new TEntreBus({100, 100}, {300, 300}, QStringLiteral("D0"), 2);
    e->SetFolio(2);
    d.ListE.Add(e);
    auto* autre = new TEntreBus({300, 300}, {100, 100}, QStringLiteral("D1"), 2);
    autre->SetFolio(2);
    d.ListE.Add(autre);
    // An entry is linked to a pin through its A1 end only: autre touches the pin with A2 and is
    // not found. The search on sheet 0 finds nothing.
    EXPECT_EQ(d.ListE.BrocheToEntreBus(*b, 2), e);
    EXPECT_EQ(d.ListE.BrocheToEntreBus(*b, 0), nullptr);
    TListObjet l;
    d.ListE.ChercherEntreBusSurSymbole(*s, l);
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Items(0), e);
}

// --- Symbol list queries --------------------------------------------------------------------

TEST(SupprimerNomDuplique, GardeLeDernierEtLeDitAuJournal)
{
    Doc d;
    d.Symbole(QStringLiteral("R1"));
    TSymbole* r1 = d.Symbole(QStringLiteral("r1"));
    TSymbole* r2 = d.Symbole(QStringLiteral("R2"));
    TListSym vue;
    // Ajouter fills a view that is separate from the document's list. The journal is cleared so
    // that the page holds only this call's output.
    vue.Ajouter(d.ListS);
    HTMLJournal().EffacerTout();
    // Names compare without regard to case, so R1 and r1 clash. The later one is kept, and the
    // dropped name is logged.
    vue.SupprimerNomDuplique();
    ASSERT_EQ(vue.Count(), 2);
    EXPECT_EQ(vue.Symbole(0), r1);
    EXPECT_EQ(vue.Symbole(1), r2);
    const QString page = HTMLJournal().HTML.join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("( Doublon: R1 )"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("Doublon: r1")));
    EXPECT_EQ(d.ListS.Count(), 3) << "the document's own list is untouched";
}

TEST(TensionAlimCMOS, LitLaValeurNumerique)
{
    Doc d;
    TSymbole* a = d.Symbole(QStringLiteral("V1"));
    a->Divers.Special = sAlimCMOS;
    a->Champ[2].Text = QStringLiteral("5V");
    d.Symbole(QStringLiteral("R1"))->Champ[2].Text = QStringLiteral("12V");
    double tension = 0;
    // Only symbols marked sAlimCMOS are read, so R1's 12V is ignored. When every marked symbol
    // reads as a number, nullptr comes back and the voltage is set; 5V gives 5.0.
    EXPECT_EQ(d.ListS.TensionAlimCMOS(tension), nullptr);
    EXPECT_DOUBLE_EQ(tension, 5.0);

    TSymbole* b = d.Symbole(QStringLiteral("V2"));
    b->Divers.Special = sAlimCMOS;
    b->Champ[2].Text = QStringLiteral("VDD");
    // "VDD" holds no number, so that symbol is returned as the one in error.
    EXPECT_EQ(d.ListS.TensionAlimCMOS(tension), b);
    EXPECT_TRUE(d.ListS.HasAlimCMOS());
    EXPECT_FALSE(d.ListS.HasMasse());
}

TEST(SymboleBroche, TexteDInformation)
{
    Doc d;
    TSymbole* s = d.Symbole(QStringLiteral("C3"));
    s->Champ[2].Text = QStringLiteral("10nF");
    s->Champ[2].Visible = false;
    TBroche* b = Broche(*s, {0, 0}, TSens::haut, QStringLiteral("2"));
    QString info;
    // The text names the pin and the symbol, and adds the value in brackets only while Champ[2] is
    // visible.
    EXPECT_EQ(d.ListS.SymboleBroche(b, info), s);
    EXPECT_EQ(info, QStringLiteral("Broche 2 de C3"));
    s->Champ[2].Visible = true;
    d.ListS.SymboleBroche(b, info);
    EXPECT_EQ(info, QStringLiteral("Broche 2 de C3 ( 10nF )"));
    TBroche etrangere;
    // A pin that belongs to no listed symbol gives nullptr and an error text.
    EXPECT_EQ(d.ListS.SymboleBroche(&etrangere, info), nullptr);
    EXPECT_EQ(info, QStringLiteral("Erreur: Symbole [Non défini]"));
}

TEST(BrochesAuPoint, SeulesLesBrochesVisiblesDeLaFeuille)
{
    Doc d;
    TSymbole* s = d.Symbole(QStringLiteral("U1"));
    Broche(*s, {0, 0}, TSens::gauche);
    Broche(*s, {0, 0}, TSens::gauche, QStringLiteral("7"), TGenreBroche::alim);
    s->Divers.AfficherBrocheAlim = false;
    TSymbole* t = d.Symbole(QStringLiteral("U2"));
    Broche(*t, {1000, 0}, TSens::droite);
    TSymbole* ailleurs = d.Symbole(QStringLiteral("U3"), 1);
    Broche(*ailleurs, {0, 0}, TSens::gauche);
    // Supply pins are hidden on U1, so at (0,0) on sheet 0 only U1's pin 1 counts; U3's pin lies
    // on sheet 1.
    EXPECT_EQ(d.ListS.NombreDeBrocheAuPoint({0, 0}, 0), 1);
    const TFilBus f({0, 0}, {1000, 0}, TTipeBusFil::fil, 0);
    // The pins at both ends of the wire count: U1's at (0,0) and U2's at (1000,0).
    EXPECT_EQ(d.ListS.NbBrocheRelierAuFil(f), 2);
    EXPECT_EQ(d.ListS.NbSymbole(0), 2);
    EXPECT_TRUE(d.ListS.PointSurBroche({1000, 0}));
    EXPECT_FALSE(d.ListS.JuxtaSymbole(*s));
    Broche(*t, {0, 0}, TSens::droite, QStringLiteral("3"));
    // JuxtaSymbole becomes true once another symbol's pin lies on one of s's pins.
    EXPECT_TRUE(d.ListS.JuxtaSymbole(*s));
}

TEST(ListeSymboles, FiltrerTrierEtChercherParChamp)
{
    Doc d;
    TSymbole* r10 = d.Symbole(QStringLiteral("R10"));
    TSymbole* r2 = d.Symbole(QStringLiteral("R2"), 1);
    TSymbole* c1 = d.Symbole(QStringLiteral("C1"));
    for (TSymbole* s : {r10, r2, c1})
        s->Champ[1].Visible = true;
    r2->Champ[1].Visible = false;
    // Name lookups match case.
    EXPECT_TRUE(d.ListS.NomExiste(QStringLiteral("R2")));
    EXPECT_FALSE(d.ListS.NomExiste(QStringLiteral("r2")));
    TListObjet l;
    d.ListS.CreerListeNom(QStringLiteral("C1"), l);
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Items(0), c1);

    TListSym vue;
    vue.Ajouter(d.ListS);
    // The alphanumeric order compares the number in a name by value, so R2 comes before R10.
    vue.TrierSelonOrdre(1, taAlphaN);
    EXPECT_EQ(vue.Symbole(0), c1);
    EXPECT_EQ(vue.Symbole(1), r2);
    EXPECT_EQ(vue.Symbole(2), r10);
    vue.TrierSelonOrdre(2, taIgnore);
    // With field 2 and taIgnore, R2 ends up last here.
    EXPECT_EQ(vue.Symbole(2), r2);

    vue.Filtrer(QStringLiteral("r"), true, false);
    // C1 does not match the filter text.
    ASSERT_EQ(vue.Count(), 1) << "R2's name is hidden";
    EXPECT_EQ(vue.Symbole(0), r10);
}

TEST(ListeSymboles, LeTriSelonOrdreDeLaListeDeBaseTrieLesSymboles)
{
    Doc d;
    TSymbole* r10 = d.Symbole(QStringLiteral("R10"));
    TSymbole* r2 = d.Symbole(QStringLiteral("R2"));
    TListSym vue;
    vue.Ajouter(d.ListS);
    TListObjet& base = vue;
    // Sorting through a TListObjet reference must still order the symbols by name, without
    // throwing.
    EXPECT_NO_THROW(base.TrierSelonOrdre(1, taAlphaN));
    EXPECT_EQ(vue.Symbole(0), r2);
    EXPECT_EQ(vue.Symbole(1), r10);
}

} // namespace
