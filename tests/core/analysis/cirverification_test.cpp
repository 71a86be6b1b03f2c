// The circuit written from the nets of a rule check run just before (as the
// netlist tool runs them) against the circuit of the writer's own search:
// the same file, the same journal and the same nodes on the pins, whether the
// check's nets serve or the writer has to search again because its nets are
// not the check's (a current probe, buses, a wire of no length, two names of
// the ground, a name that depends on the order of a search, another document).

#include "core/analysis/cir.h"
#include "core/analysis/vre.h"

#include "core/model/objects/texte.h"
#include "rechfixture.h"
#include "tests/support/tempdir.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Pins are numbered from 1 in list order, and each pin's three points lie at p. All pins are
// analogue and neutral.
TSymbole* PieceVerif(DocumentAnalyse& D, const QString& nom, const QString& valeur, std::initializer_list<TPoint> broches,
                     int folio = 0, TSpecialQV special = sNone)
{
    TSymbole* s = D.Symbole(nom, {}, folio, special);
    int n = 1;
    for (TPoint p : broches)
        s->LBr.Add(new TBroche(QString::number(n++), p, p, p, TGenreBroche::simpl, TSens::gauche, QString(), 500,
                               TTypeBrocheF::neutre, TTypeBrocheE::analogique, TTypeBrocheT::tNone,
                               TTypeBrocheP::prNone));
    s->Champ[2].Text = valeur;
    // Ordinary parts get the "<valeur>" string; special ones, such as probes and terminals, get
    // none.
    s->ChaineZendral = special == sNone ? QStringLiteral("<valeur>") : QString();
    return s;
}

// A part with one digital pin at p.
TSymbole* NumeriqueVerif(DocumentAnalyse& D, const QString& nom, TPoint p, TTypeBrocheF typeF, TTypeBrocheT typeT)
{
    TSymbole* s = D.Symbole(nom, {});
    // A single digital pin whose direction and logic family come from typeF and typeT.
    s->LBr.Add(new TBroche(QStringLiteral("1"), p, p, p, TGenreBroche::simpl, TSens::gauche, QString(), 500, typeF,
                           TTypeBrocheE::digital, typeT, TTypeBrocheP::prNone));
    s->Champ[2].Text = QStringLiteral("x");
    s->ChaineZendral = QStringLiteral("<valeur>");
    return s;
}

// A supply symbol whose value, 5 by default, goes in field 2.
TSymbole* AlimVerif(DocumentAnalyse& D, const QString& nom, TPoint p, const QString& valeur = QStringLiteral("5"))
{
    TSymbole* s = D.Alim(nom, p);
    s->Champ[2].Text = valeur;
    return s;
}

TParamCIR ParamVerif()
{
    TParamCIR p;
    p.Option.ForZendral = false;
    p.ForZendral = false;
    // A fixed moment, so the two writes of each case can be compared byte for byte.
    p.Moment = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    return p;
}

// Every pin's node, symbol after symbol.
QStringList NoeudsDesBroches(const TSchema& S)
{
    QStringList l;
    for (TObjet* o : S.ListS) {
        // Every object of ListS is taken to be a symbol.
        const auto* s = static_cast<const TSymbole*>(o);
        for (int i = 0; i < s->LBr.Count(); ++i)
            l << s->LBr.Broche(i)->Noeud.toString();
    }
    return l;
}

QStringList JournalComplet(const TResultatCIR& r)
{
    QStringList l;
    for (const TLigneJournalCIR& j : r.Journal)
        l << QString::number(static_cast<int>(j.Style)) + QLatin1Char(':') + j.Textes.join(QLatin1Char('|'));
    return l;
}

QByteArray OctetsVerif(const QString& chemin)
{
    QFile f(chemin);
    // A file that cannot be opened reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A plain circuit around R1 (pins at (2000, 1000) and (4000, 1000)): a
// supply "VIN" on its left, a net named "OUT" on its right, R2 from "OUT"
// down to a ground symbol.
void BaseVerif(DocumentAnalyse& D)
{
    AlimVerif(D, QStringLiteral("VIN"), {1000, 1000});
    D.Fil({1000, 1000}, {2000, 1000});
    PieceVerif(D, QStringLiteral("R1"), QStringLiteral("1k"), {{2000, 1000}, {4000, 1000}});
    D.Fil({4000, 1000}, {6000, 1000});
    D.Label({5000, 1000}, QStringLiteral("OUT"));
    PieceVerif(D, QStringLiteral("R2"), QStringLiteral("2k"), {{6000, 1000}, {6000, 3000}});
    D.Fil({6000, 3000}, {6000, 4000});
    // The ground is a supply symbol named GND, the name the writer turns into node 0.
    D.Alim(QStringLiteral("GND"), {6000, 4000});
}

// R9 between two wires of their own, at (10000, y) and (12000, y): what
// each case ties its ends to.
TSymbole* EntreDeuxFils(DocumentAnalyse& D, const QString& nom, int y)
{
    // The wires leave free ends at 9000 and 13000, where the cases put labels, supplies and parts.
    D.Fil({9000, y}, {10000, y});
    TSymbole* s = PieceVerif(D, nom, QStringLiteral("9k"), {{10000, y}, {12000, y}});
    D.Fil({12000, y}, {13000, y});
    return s;
}

struct CasVerif {
    const char* Nom;
    std::function<void(DocumentAnalyse&)> Construire;
    // The check's nets serve the circuit.
    bool Servent = true;
    // A line the circuit holds, which the check's nets taken as they are
    // would not give.
    const char* Ligne = nullptr;
    // The check's target: 1 for a simulation, 0 for the netlists (the
    // netlist tool writing them beside the circuit).
    int Cible = 1;
};

} // namespace

TEST(CircuitFromCheck, SameCircuitAsTheWritersOwnSearch)
{
    const std::vector<CasVerif> cas{
        {"names, supply, ground, generated nodes, a free pin and a wire without pins",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             // Alone far away: a net of its own, with a number of its own.
             D.Fil({20000, 20000}, {21000, 20000});
             PieceVerif(D, QStringLiteral("R8"), QStringLiteral("8k"), {{30000, 1000}, {32000, 1000}});
             D.Fil({32000, 1000}, {33000, 1000});
         },
         true, "R1 VIN OUT 1k"},
        {"the ground named GND by symbols on two nets",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             D.Alim(QStringLiteral("GND"), {9000, 8000});
             D.Alim(QStringLiteral("GND"), {13000, 8000});
         },
         true, "R9 0 0 9k"},
        {"the ground named by labels \"GND\" as by its symbol",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             D.Label({9500, 8000}, QStringLiteral("GND"));
             D.Label({12500, 8000}, QStringLiteral("GND"));
         },
         true, "R9 0 0 9k"},
        {"a ground symbol and labels \"Gnd\": one node for the circuit, two nets for the check",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             D.Label({9500, 8000}, QStringLiteral("Gnd"));
             D.Label({12500, 8000}, QStringLiteral("Gnd"));
         },
         false, "R9 0 0 9k"},
        {"a ground symbol and a label \"gnd\"",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             // Only the left end is labelled "gnd", so that end becomes 0 and the free right end
             // gets N0.
             D.Label({9500, 8000}, QStringLiteral("gnd"));
         },
         false, "R9 0 N0 9k"},
        {"a ground symbol and a label \"0\"",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             D.Label({12500, 8000}, QStringLiteral("0"));
         },
         false, "R9 N0 0 9k"},
        {"a current probe splits the check's net in two",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             // The probe is written as a zero-volt source between its two nodes, which the check
             // sees as one net.
             PieceVerif(D, QStringLiteral("IP1"), QString(), {{13000, 8000}, {14000, 8000}}, 0, sSondeI);
             D.Fil({14000, 8000}, {15000, 8000});
             PieceVerif(D, QStringLiteral("R7"), QStringLiteral("7k"), {{15000, 8000}, {15000, 9000}});
         },
         false, "VIP1 N1 N2 0"},
        {"a voltage probe, the check made for a simulation",
         [](DocumentAnalyse& D) { PieceVerif(D, QStringLiteral("U1"), QString(), {{4000, 1000}}, 0, sSondeU); },
         true, ".probe v(OUT)"},
        {"a voltage probe, the check made for the netlists, which leaves it out",
         [](DocumentAnalyse& D) { PieceVerif(D, QStringLiteral("U1"), QString(), {{4000, 1000}}, 0, sSondeU); },
         false, ".probe v(OUT)", 0},
        {"a bus that the check searches and the circuit leaves out",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             D.Fil({8000, 6000}, {14000, 6000}, 0, TTipeBusFil::bus);
             // The bus entries' names D0 and D1 name R9's ends. The check searches the bus, the
             // circuit leaves it out.
             D.Entree({8000, 6000}, {9000, 8000}, QStringLiteral("D0"));
             D.Entree({14000, 6000}, {13000, 8000}, QStringLiteral("D1"));
             D.Fil({8000, 6000}, {9000, 8000});
             D.Fil({14000, 6000}, {13000, 8000});
         },
         false, "R9 D0 D1 9k"},
        {"a bus between two wires without names",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             D.Fil({8000, 6000}, {14000, 6000}, 0, TTipeBusFil::bus);
             D.Fil({8000, 6000}, {9000, 8000});
             D.Fil({14000, 6000}, {13000, 8000});
         },
         false, "R9 N0 N1 9k"},
        {"a wire of no length at a pin, which only the check searches",
         [](DocumentAnalyse& D) {
             PieceVerif(D, QStringLiteral("R9"), QStringLiteral("9k"), {{10000, 8000}, {12000, 8000}});
             D.Fil({12000, 8000}, {12000, 8000});
             D.Fil({9000, 8000}, {10000, 8000});
         },
         false, "R9 N0 N1 9k"},
        {"two labels on one net: the first met by a search names it",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             D.Fil({12000, 8000}, {12000, 9000});
             D.Label({12500, 8000}, QStringLiteral("B"));
             // Label B lies on R9's wire, and A on the branch below it; B names the net.
             D.Label({12000, 8500}, QStringLiteral("A"));
         },
         false, "R9 N0 B 9k"},
        {"two supplies on one net",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             AlimVerif(D, QStringLiteral("VB"), {13000, 8000});
             D.Fil({12000, 8000}, {12000, 9000});
             // VB, on the wire's end, names the net ahead of VA, placed at the branch's end.
             AlimVerif(D, QStringLiteral("VA"), {12000, 9000});
         },
         false, "R9 N0 VB 9k"},
        {"a label on two sheets joins them",
         [](DocumentAnalyse& D) {
             D.Feuille(QStringLiteral("Deux"));
             D.Fil({1000, 2000}, {2000, 2000}, 1);
             D.Label({1000, 2000}, QStringLiteral("OUT"), 1);
             PieceVerif(D, QStringLiteral("C1"), QStringLiteral("1u"), {{2000, 2000}, {2000, 4000}}, 1);
             // The set of sheets must be widened beyond one, or sheet 1 would stay out of the
             // circuit.
             D.Doc.ParamT.FUnique = false;
             AjouterFolioAuSet(1, D.Doc.ParamT.SetFolio);
         },
         true, "C1 OUT N0 1u"},
        {"a terminal joins its wires",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             // A terminal's two pins join the wire above it to the wire below it.
             D.Symbole(QStringLiteral("X1"), {{QStringLiteral("1"), {13000, 8000}}, {QStringLiteral("2"), {13000, 9000}}},
                       0, sBorne);
             D.Fil({13000, 9000}, {13000, 10000});
             PieceVerif(D, QStringLiteral("R7"), QStringLiteral("7k"), {{13000, 10000}, {13000, 11000}});
         },
         true, "R7 #Symbole5 N1 7k"},
        {"names that differ only by case, and a name with a blank",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             D.Label({9500, 8000}, QStringLiteral("Out"));
             D.Label({12500, 8000}, QStringLiteral("MA SORTIE"));
         },
         true, "R9 Out_1 MA_SORTIE 9k"},
        {"nets of analogue and digital pins get their bridges, named after the nodes given before",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             NumeriqueVerif(D, QStringLiteral("U1"), {13000, 8000}, TTypeBrocheF::sortie, TTypeBrocheT::cmos);
             NumeriqueVerif(D, QStringLiteral("U2"), {9000, 8000}, TTypeBrocheF::entree, TTypeBrocheT::ttl);
             NumeriqueVerif(D, QStringLiteral("U3"), {4000, 1000}, TTypeBrocheF::entree, TTypeBrocheT::cmos);
             D.Label({12500, 8000}, QStringLiteral("NF0_OUT"));
             // A CMOS supply of 9 V on the digital side.
             D.Symbole(QStringLiteral("VDD"), {}, 0, sAlimCMOS)->Champ[2].Text = QStringLiteral("9");
         },
         true, "a_NF3_NF0_OUT_NF0_OUT [NF3_NF0_OUT] [NF0_OUT] dac_NF3_NF0_OUT_NF0_OUT"},
        {"two wires ending at one pin",
         [](DocumentAnalyse& D) {
             EntreDeuxFils(D, QStringLiteral("R9"), 8000);
             D.Fil({12000, 8000}, {12000, 9000});
             PieceVerif(D, QStringLiteral("R7"), QStringLiteral("7k"), {{12000, 9000}, {14000, 9000}});
         },
         true, "R7 N1 N2 7k"},
    };
    for (const CasVerif& c : cas) {
        SCOPED_TRACE(c.Nom);
        DocumentAnalyse D;
        D.Feuille(QStringLiteral("Un"));
        BaseVerif(D);
        c.Construire(D);
        // Every case gets ".op", so the no-analysis warning does not enter the comparison.
        D.Doc.ListT.Add(new TTexte(0, {1000, 100}, QStringLiteral("|.op"), QString(), 0, PoliceDefaut));
        TempDir t;
        const QString chemin = t.Chemin(QStringLiteral("v.cir"));
        // The reference: the writer searches its own nets, with none handed in.
        const TResultatCIR seul = CreerFichierCIR(D.Doc, chemin, ParamVerif());
        ASSERT_TRUE(seul.Ecrit) << JournalComplet(seul).join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(seul.ReseauxDeLaVerification);
        const QByteArray octets = OctetsVerif(chemin);
        const QStringList noeuds = NoeudsDesBroches(D.Doc);
        EXPECT_TRUE(seul.Lignes.contains(QLatin1String(c.Ligne))) << seul.Lignes.join(QLatin1Char('\n')).toStdString();

        TOptionVRE o;
        o.Cible = static_cast<std::uint8_t>(c.Cible);
        // The last argument asks the check to name its nets, which is what Nommes confirms.
        // Unnamed nets are never used.
        const TResultatVRE v = LancerVRE(D.Doc, o, nullptr, true);
        ASSERT_TRUE(v.Reseaux && v.Reseaux->Nommes);
        TParamCIR p = ParamVerif();
        // The check's nets are handed to the second write of the same path.
        p.Fiches = v.Reseaux->Fiches.get();
        p.Reseaux = v.Reseaux.get();
        const TResultatCIR apres = CreerFichierCIR(D.Doc, chemin, p);
        EXPECT_EQ(apres.ReseauxDeLaVerification, c.Servent);
        EXPECT_EQ(apres.Lignes, seul.Lignes);
        EXPECT_EQ(JournalComplet(apres), JournalComplet(seul));
        EXPECT_EQ(apres.Avertissements, seul.Avertissements);
        // Same bytes on disk and same nodes on the pins: taking the check's nets, or searching
        // again, must change nothing.
        EXPECT_EQ(OctetsVerif(chemin), octets);
        EXPECT_EQ(NoeudsDesBroches(D.Doc), noeuds);
    }
}

// Nets handed on by a check of the document as it was, or by a check that
// was not asked for their names, are never taken for the circuit's.
TEST(CircuitFromCheck, OnlyTheChecksOfThisDocumentServe)
{
    const std::vector<std::pair<const char*, std::function<void(DocumentAnalyse&)>>> changements{
        {"a wire added", [](DocumentAnalyse& D) { D.Fil({4000, 1000}, {4000, 2000}); }},
        {"a label added", [](DocumentAnalyse& D) { D.Label({3000, 1000}, QStringLiteral("X")); }},
        {"a junction added", [](DocumentAnalyse& D) { D.Jonction({5000, 1000}); }},
        {"a part added", [](DocumentAnalyse& D) {
             PieceVerif(D, QStringLiteral("R5"), QStringLiteral("5k"), {{4000, 1000}, {4000, 2000}});
         }},
        {"a bus entry added", [](DocumentAnalyse& D) { D.Entree({5000, 1000}, {5000, 2000}, QStringLiteral("OUT")); }},
        {"another sheet chosen", [](DocumentAnalyse& D) {
             D.Feuille(QStringLiteral("Deux"));
             D.Fil({1000, 2000}, {2000, 2000}, 1);
             D.Doc.ParamT.FUnique = false;
             AjouterFolioAuSet(1, D.Doc.ParamT.SetFolio);
         }},
    };
    for (const auto& [nom, changer] : changements) {
        SCOPED_TRACE(nom);
        DocumentAnalyse D;
        D.Feuille(QStringLiteral("Un"));
        BaseVerif(D);
        D.Doc.ListT.Add(new TTexte(0, {1000, 100}, QStringLiteral("|.op"), QString(), 0, PoliceDefaut));
        TOptionVRE o;
        o.Cible = 1;
        // The check runs on the document before the change, so its nets describe a drawing that no
        // longer exists.
        const TResultatVRE v = LancerVRE(D.Doc, o, nullptr, true);
        ASSERT_TRUE(v.Reseaux && v.Reseaux->Nommes);
        changer(D);
        TempDir t;
        const TResultatCIR seul = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("a.cir")), ParamVerif());
        TParamCIR p = ParamVerif();
        p.Fiches = v.Reseaux->Fiches.get();
        p.Reseaux = v.Reseaux.get();
        const TResultatCIR apres = CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("a.cir")), p);
        // After any change the writer must search again and give what it gives alone.
        EXPECT_FALSE(apres.ReseauxDeLaVerification);
        EXPECT_EQ(apres.Lignes, seul.Lignes);
    }
    DocumentAnalyse D;
    D.Feuille(QStringLiteral("Un"));
    BaseVerif(D);
    TOptionVRE o;
    o.Cible = 1;
    // Without the naming argument, the check's nets come back unnamed.
    const TResultatVRE v = LancerVRE(D.Doc, o);
    ASSERT_TRUE(v.Reseaux);
    EXPECT_FALSE(v.Reseaux->Nommes);
    TParamCIR p = ParamVerif();
    p.Reseaux = v.Reseaux.get();
    TempDir t;
    // Unnamed nets must not be taken for the circuit's.
    EXPECT_FALSE(CreerFichierCIR(D.Doc, t.Chemin(QStringLiteral("b.cir")), p).ReseauxDeLaVerification);
}
