/*
 * Checks how TRenumeroteur::Numeroter gives designators their numbers and multi-gate circuits
 * their gates. Circuit builds a symbol of four gates whose pin 1 takes the gate's number, and
 * Simple builds a plain symbol named "old". Option fills the set of sheets to cover, and Verifier
 * compares each symbol's name and active gate. Symbols of one value are packed into the gates of
 * one circuit before a new number is opened, and symbols outside the options keep their name.
 */
#include "core/model/editing/renumerotation.h"

#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"

#include <gtest/gtest.h>

namespace {

// A circuit of four gates whose single drawn pin takes number 1, 4, 7 or 10.
TSymbole* Circuit(TSchema& Sch, const QString& ADesign, const QString& AValeur, int AFolio = 0)
{
    auto* s = new TSymbole;
    s->Divers.Designator = ADesign;
    s->Champ[1].Text = QStringLiteral("?");
    s->Champ[2].Text = AValeur;
    s->LBr.Add(new TBroche(QStringLiteral("1"), {0, 0}, {0, 50}, {0, 80}, TGenreBroche::simpl, TSens::droite,
                           QStringLiteral("A"), 300, TTypeBrocheF::entree, TTypeBrocheE::digital, TTypeBrocheT::ttl,
                           TTypeBrocheP::prNone));
    s->LBr.Add(new TBroche(QStringLiteral("2"), {0, 100}, {0, 150}, {0, 180}, TGenreBroche::simpl, TSens::droite,
                           QStringLiteral("B"), 300, TTypeBrocheF::entree, TTypeBrocheE::digital, TTypeBrocheT::ttl,
                           TTypeBrocheP::prNone));
    for (int g = 0; g < 4; ++g) {
        auto* p = new TPorte;
        // Gate g draws its pin as number 1 + 3g, giving 1, 4, 7 or 10, so gate 2 shows pin "7".
        p->Table[0] = 1 + 3 * g;
        s->Rares().LPo.Add(p);
    }
    s->SetFolio(AFolio);
    Sch.ListS.Add(s);
    return s;
}

TSymbole* Simple(TSchema& Sch, const QString& ADesign, int AFolio = 0)
{
    auto* s = new TSymbole;
    s->Divers.Designator = ADesign;
    s->Champ[1].Text = QStringLiteral("old");
    s->SetFolio(AFolio);
    Sch.ListS.Add(s);
    return s;
}

struct Attendu {
    const char* nom;
    int porte;
};

void Verifier(const std::vector<TSymbole*>& ASymboles, const std::vector<Attendu>& AAttendus)
{
    // An ASSERT in a void helper only returns from the helper; the calling test goes on.
    ASSERT_EQ(ASymboles.size(), AAttendus.size());
    for (std::size_t i = 0; i < ASymboles.size(); ++i) {
        EXPECT_EQ(ASymboles[i]->Nom(), QString::fromUtf8(AAttendus[i].nom)) << i;
        EXPECT_EQ(ASymboles[i]->Divers.PorteActive, AAttendus[i].porte) << i;
    }
}

TOptionRenumeroter Option(int ANbFolio = 1)
{
    TOptionRenumeroter o;
    RemplirSetFolio(ANbFolio, o.SetFolio);
    return o;
}

} // namespace

TEST(Renumerotation, PackingFillsTheGatesOfOneCircuitPerValue)
{
    {
        TSchema sch;
        std::vector<TSymbole*> s{Circuit(sch, "CI", "7400"), Circuit(sch, "CI", "7400"), Circuit(sch, "CI", "7402"),
                                 Circuit(sch, "CI", "7400")};
        // Four symbols are numbered. The three 7400 fill gates 0, 1 and 2 of CI1 in list order,
        // while the 7402 cannot share them and opens CI2.
        EXPECT_EQ(TRenumeroteur().Numeroter(sch, Option()), 4);
        Verifier(s, {{"CI1", 0}, {"CI1", 1}, {"CI2", 0}, {"CI1", 2}});
        // The pins carry the numbers of their gate.
        EXPECT_EQ(s[3]->LBr.Broche(0)->Num(), QStringLiteral("7"));
    }
    {
        TSchema sch;
        std::vector<TSymbole*> s;
        for (int i = 0; i < 5; ++i)
            s.push_back(Circuit(sch, "CI", "7400"));
        TRenumeroteur().Numeroter(sch, Option());
        // With five symbols of a four-gate value, the fifth overflows CI1 and takes gate 0 of CI2.
        Verifier(s, {{"CI1", 0}, {"CI1", 1}, {"CI1", 2}, {"CI1", 3}, {"CI2", 0}});
    }
}

TEST(Renumerotation, PackedCircuitsOfAnotherDesignatorUseTheirOwnCounter)
{
    TSchema sch;
    TSymbole* u1 = Simple(sch, "U");
    TSymbole* porteA = Circuit(sch, "U", "7400");
    porteA->Divers.Special = sCI_QV;
    TSymbole* porteB = Circuit(sch, "U", "7400");
    porteB->Divers.Special = sCI_QV;
    TSymbole* ci = Circuit(sch, "CI", "7400");
    TRenumeroteur().Numeroter(sch, Option());
    // Never a second "U1": the circuit takes the next U number, and "CI"
    // circuits of the same value are not packed with it.
    EXPECT_EQ(u1->Nom(), QStringLiteral("U1"));
    EXPECT_EQ(porteA->Nom(), QStringLiteral("U2"));
    EXPECT_EQ(porteB->Nom(), QStringLiteral("U2"));
    // The second symbol of this value packs into gate 1 of U2.
    EXPECT_EQ(porteB->Divers.PorteActive, 1);
    EXPECT_EQ(ci->Nom(), QStringLiteral("CI1"));
    EXPECT_EQ(ci->Divers.PorteActive, 0);
}

TEST(Renumerotation, WhatIsLeftAlone)
{
    TSchema sch;
    TSymbole* r1 = Simple(sch, "R");
    // This symbol is on sheet 1, which this test expects to stay outside the sheets of Option(1).
    TSymbole* autre = Simple(sch, "R", 1);
    TSymbole* sans = Simple(sch, "");
    TSymbole* alim = Simple(sch, "V");
    alim->Divers.Special = sAlimCMOS;
    TSymbole* r2 = Simple(sch, "R");
    TSymbole* ci = Circuit(sch, "CI", "7400");
    // This gate is already chosen by hand; with AvecCI off, the circuit keeps its "?" name.
    ci->Divers.PorteActive = 2;
    TOptionRenumeroter o = Option(1);
    o.AvecCI = false;
    TRenumeroteur().Numeroter(sch, o);
    EXPECT_EQ(r1->Nom(), QStringLiteral("R1"));
    EXPECT_EQ(r2->Nom(), QStringLiteral("R2"));
    EXPECT_EQ(autre->Nom(), QStringLiteral("old"));
    EXPECT_EQ(sans->Nom(), QStringLiteral("old"));
    EXPECT_EQ(alim->Nom(), QStringLiteral("old"));
    EXPECT_EQ(ci->Nom(), QStringLiteral("?"));

    // One symbol, one circuit: the gate stays, the "CI" counter runs on.
    o.AvecCI = true;
    // With gate packing off, each circuit symbol gets its own number: ci keeps gate 2 as CI1, and
    // the new 7400 becomes CI2 instead of sharing CI1.
    o.OptimiserPortes = false;
    Circuit(sch, "CI", "7400");
    TRenumeroteur().Numeroter(sch, o);
    EXPECT_EQ(ci->Nom(), QStringLiteral("CI1"));
    EXPECT_EQ(ci->Divers.PorteActive, 2);
    EXPECT_EQ(sch.ListS.Symbole(sch.ListS.Count() - 1)->Nom(), QStringLiteral("CI2"));
}
