/*
 * Tests the electrical rules check: the sheets a one-sheet check covers, how a finding splits and
 * prints its message, how the list of findings keeps one per sheet and point and orders them, and
 * full checks of small documents built with DocumentAnalyse that must give exact journal lines.
 * Other tests cover the HTML journal, how a passing target follows copies and the saved file, and
 * a large two-sheet document checked on one thread and on several, whose findings and nets must be
 * equal. Cible chooses the target, and Journal turns findings into lines for exact comparison.
 */
#include "core/analysis/vre.h"
#include "core/analysis/vrejournal.h"
#include "core/foundation/journal.h"

#include "core/foundation/partiesenordre.h"
#include "core/model/document/setfolio.h"
#include "core/platform/exceptions.h"
#include "core/platform/processeurslibres.h"
#include "rechfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <tuple>

namespace {

TOptionVRE Cible(int c)
{
    TOptionVRE o;
    // Options with only the target set; in these tests target 1 needs a ground
    // (GroundForSimulationOnly) and target 2 also checks voltage probes.
    o.Cible = static_cast<std::uint8_t>(c);
    return o;
}

QStringList Journal(const TResultatVRE& r)
{
    QStringList l;
    for (const TVRE& v : r.Constats)
        l << QString::number(v.Index) + QLatin1Char(' ') + (v.Tipe == TVREType::stop ? QLatin1String("stop ")
                                                                                       : QLatin1String("aver "))
                 + v.TexteJournal();
    return l;
}

// A resistor between two wires that end on its pins: nothing to say.
void ResistanceReliee(DocumentAnalyse& D, const QString& nom, int y)
{
    // The wires end on the pins at x 1000 and 2000. N<y> and M<y> are each placed twice, the
    // copies 100000 lower on short wires of their own, so no label is alone.
    D.Fil({0, y}, {1000, y});
    D.Fil({2000, y}, {3000, y});
    D.Symbole(nom, {{QStringLiteral("1"), {1000, y}}, {QStringLiteral("2"), {2000, y}}});
    D.Label({0, y}, QStringLiteral("N%1").arg(y));
    D.Label({3000, y}, QStringLiteral("M%1").arg(y));
    D.Label({0, y + 100000}, QStringLiteral("N%1").arg(y));
    D.Label({3000, y + 100000}, QStringLiteral("M%1").arg(y));
    D.Fil({0, y + 100000}, {0, y + 101000});
    D.Fil({3000, y + 100000}, {3000, y + 101000});
}

// The sheet of a one-sheet check, as any caller may have set it: one that no
// set can hold is a sheet the document has not, not an abort.
TEST(VRE, FoliosConcernesOfAnySheetNumber)
{
    // Pairs of sheet asked and sheet expected in the set, -1 meaning an empty set: 0 up to
    // FolioMaxSet is kept, while negative values and anything above FolioMaxSet give no sheet.
    const std::pair<int, int> cas[] = {{0, 0}, {5, 5}, {FolioMaxSet, FolioMaxSet}, {-1, -1},
                                       {FolioMaxSet + 1, -1}, {99999, -1}, {INT_MIN, -1}, {INT_MAX, -1}};
    for (const auto& [folio, seul] : cas) {
        SCOPED_TRACE(folio);
        TPTransfert p;
        p.FUnique = true;
        p.FActif = folio;
        TSetFolio s;
        // Must not throw, whatever FActif holds.
        ASSERT_NO_THROW(s = FoliosConcernes(p));
        EXPECT_EQ(NombreFolioDuSet(s), seul < 0 ? 0 : 1);
        if (seul >= 0) {
            EXPECT_TRUE(IsFolioDansSet(seul, s));
        }
    }
}

TEST(VRE, MessageSplitAndJournalText)
{
    // The "|" splits the message into Text1 and Text2, and Msg joins them with a space.
    // TexteJournal shows sheet index 2 as F3 and adds " : " and the info only when there is some,
    // as the second finding shows.
    const TVRE v(2, {10, 20}, TVREType::stop, QStringLiteral("Broches reliées|non correctement:1 de R1"),
                 QStringLiteral("R1"));
    EXPECT_EQ(v.Text1, QStringLiteral("Broches reliées"));
    EXPECT_EQ(v.Text2, QStringLiteral("non correctement:1 de R1"));
    EXPECT_EQ(v.Msg(), QStringLiteral("Broches reliées non correctement:1 de R1"));
    EXPECT_EQ(v.TexteJournal(), QStringLiteral("F3:  Broches reliées non correctement:1 de R1 : R1"));
    const TVRE w(0, {}, TVREType::aver, QStringLiteral("Label unique"), QString());
    EXPECT_EQ(w.Text2, QString());
    EXPECT_EQ(w.TexteJournal(), QStringLiteral("F1:  Label unique"));
}

TEST(VRE, OnePointOneFindingAStopWins)
{
    TListVRE L;
    // Findings on the same sheet and point merge: the first warning stays until a stop comes, the
    // first stop takes its place with its own info, and a later stop is dropped. Another sheet or
    // another point makes a new finding.
    L.AjouterVRE(0, {5, 5}, TVREType::aver, QStringLiteral("W1"));
    L.AjouterVRE(0, {5, 5}, TVREType::aver, QStringLiteral("W2"));
    L.AjouterVRE(1, {5, 5}, TVREType::aver, QStringLiteral("autre feuille"));
    L.AjouterVRE(0, {9, 9}, TVREType::aver, QStringLiteral("W3"));
    L.AjouterVRE(0, {5, 5}, TVREType::stop, QStringLiteral("S1"), QStringLiteral("info"));
    L.AjouterVRE(0, {5, 5}, TVREType::stop, QStringLiteral("S2"));
    ASSERT_EQ(L.Constats().size(), 3u);
    EXPECT_EQ(L.Constats()[0].Tipe, TVREType::stop);
    EXPECT_EQ(L.Constats()[0].Msg(), QStringLiteral("S1"));
    EXPECT_EQ(L.Constats()[0].InfoJournal, QStringLiteral("info"));
    EXPECT_EQ(L.Constats()[1].Msg(), QStringLiteral("autre feuille"));
    EXPECT_EQ(L.Constats()[2].Msg(), QStringLiteral("W3"));
}

// The points are told apart by sheet, odd sheets too, and still once ordered.
TEST(VRE, OnePointOneFindingOnAnySheetAndAfterOrdering)
{
    TListVRE L;
    // Sheets above 4095 and negative ones each keep their own finding, and the repeats are
    // dropped.
    const int feuilles[] = {0, 1, 4095, 4096, 5000, -1};
    for (const int f : feuilles)
        L.AjouterVRE(f, {7, -7}, TVREType::aver, QStringLiteral("W%1").arg(f));
    for (const int f : feuilles)
        L.AjouterVRE(f, {7, -7}, TVREType::aver, QStringLiteral("encore"));
    ASSERT_EQ(L.Constats().size(), std::size(feuilles));
    L.Ordonner();
    // After Ordonner a stop on sheet 5000 still replaces that sheet's warning in place, and a
    // point one unit away is a new finding at the end.
    L.AjouterVRE(5000, {7, -7}, TVREType::stop, QStringLiteral("S"));
    L.AjouterVRE(1, {7, -8}, TVREType::aver, QStringLiteral("nouveau"));
    QStringList vus;
    for (const TVRE& v : L.Constats())
        vus << QStringLiteral("%1 %2").arg(v.Folio).arg(v.Msg());
    EXPECT_EQ(vus, (QStringList{"0 W0", "1 W1", "4095 W4095", "4096 W4096", "5000 S", "-1 W-1", "1 nouveau"}));
}

TEST(VRE, WarningsFirstThenStopsReversed)
{
    struct Ajout {
        TVREType tipe;
        const char* msg;
    };
    TListVRE L;
    int x = 0;
    // The x coordinate grows with each call, so every finding is at a point of its own.
    for (const Ajout& a : {Ajout{TVREType::stop, "A"}, Ajout{TVREType::aver, "W1"}, Ajout{TVREType::stop, "B"},
                           Ajout{TVREType::aver, "W2"}, Ajout{TVREType::stop, "C"}})
        L.AjouterVRE(0, {++x, 0}, a.tipe, QString::fromLatin1(a.msg));
    L.Ordonner();
    QStringList ordre;
    for (const TVRE& v : L.Constats())
        ordre << QString::number(v.Index) + v.Msg();
    // After Ordonner the warnings come first in the order added, then the stops in reverse, and
    // Index is renumbered from 1 in the new order.
    EXPECT_EQ(ordre, (QStringList{"1W1", "2W2", "3C", "4B", "5A"}));
}

TEST(VRE, CleanDocumentPassesAndRemembersItsTarget)
{
    DocumentAnalyse D;
    ResistanceReliee(D, QStringLiteral("R1"), 0);
    // A clean document passes, and AppliquerVRE records the pass for the checked target only.
    const TResultatVRE r = LancerVRE(D.Doc, Cible(0));
    EXPECT_EQ(Journal(r), QStringList());
    EXPECT_TRUE(r.VerifOK);
    AppliquerVRE(D.Doc, r);
    EXPECT_TRUE(D.Doc.ParamT.VerifOKPour(0));
    EXPECT_FALSE(D.Doc.ParamT.VerifOKPour(1));
    EXPECT_EQ(r.Entete.first(), QStringLiteral("Vérification des Règles Electriques"));
    EXPECT_TRUE(r.Entete.contains(QStringLiteral("Rq: VRE pour création d'une netlist.")));
}

TEST(VRE, PinInsideAWire)
{
    DocumentAnalyse D;
    D.Fil({0, 0}, {4000, 0});
    D.Label({0, 0}, QStringLiteral("A"));
    D.Label({4000, 0}, QStringLiteral("A"));
    D.Symbole(QStringLiteral("R1"), {{QStringLiteral("1"), {2000, 0}}});
    const TResultatVRE r = LancerVRE(D.Doc, Cible(0));
    // Pin 1 of R1 lies in the middle of a wire (x 2000), not at an end, so one stop, and applying
    // the result clears VerifOK.
    EXPECT_EQ(Journal(r), QStringList{"1 stop F1:  Broche non reliée sur une extrémité du fil:1 de R1"});
    EXPECT_FALSE(r.VerifOK);
    AppliquerVRE(D.Doc, r);
    EXPECT_FALSE(D.Doc.ParamT.VerifOK);
}

TEST(VRE, NamesUsedTwice)
{
    DocumentAnalyse D;
    ResistanceReliee(D, QStringLiteral("R1"), 0);
    ResistanceReliee(D, QStringLiteral("R1"), 10000);
    // r1 is R1 for the programs the netlist goes to, which keep one of them:
    // a warning at each other spelling, naming the first, the nets kept apart.
    ResistanceReliee(D, QStringLiteral("r1"), 20000);
    ResistanceReliee(D, QStringLiteral("R2"), 30000);
    ResistanceReliee(D, QStringLiteral("\u00C9TAGE"), 40000);
    ResistanceReliee(D, QStringLiteral("\u00E9tage"), 50000);
    // The exact duplicate R1 is a stop and the case-only twins are warnings; stops come last in
    // the journal, so the stop found first is numbered 3.
    const TResultatVRE r = LancerVRE(D.Doc, Cible(0));
    EXPECT_EQ(Journal(r), (QStringList{"1 aver F1:  Nom de symbole double à la casse près: R1 et r1 : r1",
                                       "2 aver F1:  Nom de symbole double à la casse près: \u00C9TAGE et \u00E9tage : \u00E9tage",
                                       "3 stop F1:  Nom de symbole double: R1 : R1"}));
    ASSERT_EQ(r.Constats.size(), 3u);
    // In the order found: the stop at the second R1, the warnings at r1 and at étage.
    EXPECT_EQ(r.Constats[0].Pos, (TPoint{1000, 19300}));
    EXPECT_EQ(r.Constats[1].Pos, (TPoint{1000, 49300}));
    EXPECT_EQ(r.Constats[2].Pos, (TPoint{1000, 9300}));
    EXPECT_FALSE(r.VerifOK);
}

TEST(VRE, GatesOfOneComponent)
{
    DocumentAnalyse D;
    // Three symbols named U1, each with two gates: the first two both use gate 0 and the third
    // uses gate 1.
    for (int i = 0; i < 3; ++i) {
        ResistanceReliee(D, QStringLiteral("U1"), i * 10000);
        TSymbole* s = D.Doc.ListS.Symbole(i);
        s->Rares().LPo.Add(new TPorte);
        s->Rares().LPo.Add(new TPorte);
        s->Divers.PorteActive = i == 2 ? 1 : 0;
    }
    const TResultatVRE r = LancerVRE(D.Doc, Cible(0));
    // A single finding, at the second symbol (10000 - 700), names gate A as used twice.
    ASSERT_EQ(r.Constats.size(), 1u);
    EXPECT_TRUE(r.Constats[0].Msg().startsWith(QStringLiteral("Porte déja utilisée : U1 Porte A")));
    EXPECT_EQ(r.Constats[0].Pos, (TPoint{1000, 9300}));
    // A gate outside the 21 a component can have is refused, not read past.
    D.Doc.ListS.Symbole(2)->Divers.PorteActive = 21;
    EXPECT_THROW(LancerVRE(D.Doc, Cible(0)), ERangeError);
}

TEST(VRE, GroundForSimulationOnly)
{
    DocumentAnalyse D;
    ResistanceReliee(D, QStringLiteral("R1"), 0);
    D.Doc.ListS.Symbole(0)->LBr.Broche(0)->SetTypeE(TTypeBrocheE::analogique);
    D.Doc.ListS.Symbole(0)->LBr.Broche(1)->SetTypeE(TTypeBrocheE::analogique);
    // With analogue pins, target 1 stops on a missing ground at the fixed point 400, 400 and turns
    // on MasseObligatoire and IgnorerLabelUnique.
    const TResultatVRE r1 = LancerVRE(D.Doc, Cible(1));
    EXPECT_EQ(Journal(r1), QStringList{"1 stop F1:  Pas de label '0' ( Masse ) ou d'alimentation GND"});
    EXPECT_EQ(r1.Constats[0].Pos, (TPoint{400, 400}));
    EXPECT_TRUE(r1.Options.MasseObligatoire);
    EXPECT_TRUE(r1.Options.IgnorerLabelUnique);
    // Target 0 needs no ground, and a GND power symbol is enough for target 1.
    EXPECT_TRUE(LancerVRE(D.Doc, Cible(0)).VerifOK);
    D.Alim(QStringLiteral("GND"), {0, 0});
    EXPECT_TRUE(LancerVRE(D.Doc, Cible(1)).VerifOK);
}

TEST(VRE, NetAndGroundFindingsLieOnTheSheetsTheyConcern)
{
    DocumentAnalyse D;
    // Two outputs joined by the label OUT across sheets 1 and 2 (indexes).
    for (int folio : {1, 2}) {
        D.Fil({0, 0}, {1000, 0}, folio);
        D.Label({0, 0}, QStringLiteral("OUT"), folio);
        TSymbole* s = D.Symbole(QStringLiteral("U%1").arg(folio), {{QStringLiteral("1"), {1000, 0}}}, folio);
        s->LBr.Broche(0)->SetTypeF(TTypeBrocheF::sortie);
        s->LBr.Broche(0)->SetTypeE(TTypeBrocheE::analogique);
    }
    // Only sheets 1 and 2 stay in the set (0 is added then taken out), and FUnique off makes the
    // check use the set.
    for (int folio : {0, 1, 2})
        AjouterFolioAuSet(folio, D.Doc.ParamT.SetFolio);
    EnleverFolioDuSet(0, D.Doc.ParamT.SetFolio);
    D.Doc.ParamT.FUnique = false;
    const TResultatVRE r = LancerVRE(D.Doc, Cible(1));
    // The outputs' warning at the last output, on its sheet; the ground stop
    // on the first sheet checked.
    EXPECT_EQ(Journal(r), (QStringList{"1 aver F3:  2 sorties ne peuvent être reliées : \rBroche 1 de U1 ( Valeur )"
                                       "\rBroche 1 de U2 ( Valeur )\r",
                                       "2 stop F2:  Pas de label '0' ( Masse ) ou d'alimentation GND"}));
    // Folio holds the sheet index, while the text shows it plus one: F3 is index 2.
    EXPECT_EQ(r.Constats[0].Folio, 2);
    EXPECT_EQ(r.Constats[1].Folio, 1);
}

TEST(VRE, VoltageProbeIgnoredForANetlist)
{
    DocumentAnalyse D;
    ResistanceReliee(D, QStringLiteral("R1"), 0);
    // The probe's single pin at 7000, 7000 is on no wire.
    D.Symbole(QStringLiteral("V1"), {{QStringLiteral("1"), {7000, 7000}}}, 0, sSondeU);
    EXPECT_EQ(Journal(LancerVRE(D.Doc, Cible(0))), QStringList());
    const TResultatVRE r = LancerVRE(D.Doc, Cible(2));
    // For a circuit the probe is checked, after the pins of R1 without an
    // electrical type (stops come last first).
    ASSERT_EQ(r.Constats.size(), 3u);
    // The probe stop comes last; the first finding carries R1's pin 2 in its info.
    EXPECT_EQ(Journal(r)[2], QStringLiteral("3 stop F1:  Sonde U: Mauvaise connexion:1 de V1"));
    EXPECT_EQ(r.Constats[0].InfoJournal, QStringLiteral("\rBroche 2 de R1 ( Valeur )\r"));
}

TEST(VRE, LabelsAndBusEntries)
{
    DocumentAnalyse D;
    D.Fil({0, 0}, {1000, 0});
    D.Label({0, 0}, QStringLiteral("SEUL"));
    D.Label({1000, 0}, QStringLiteral("D0"));
    D.Label({5000, 5000}, QStringLiteral("HORS"));
    // HORS has a namesake on sheet index 1, so it is reported only as misplaced, not as unique.
    D.Label({5000, 5000}, QStringLiteral("HORS"), 1);
    // An entry that neither starts on a pin nor ends on a bus: one stop.
    D.Entree({9000, 0}, {9400, 400}, QStringLiteral("D0"));
    const TResultatVRE r = LancerVRE(D.Doc, Cible(0));
    EXPECT_EQ(Journal(r), (QStringList{"1 aver F1:  Label unique : SEUL", "2 aver F1:  Entrée de bus unique : D0",
                                       "3 stop F1:  Entrée de bus ne débutant pas sur une broche : D0",
                                       "4 stop F1:  Label mal placé : HORS"}));
}

TEST(VRE, Wires)
{
    DocumentAnalyse D;
    // One oblique wire, a wire ending in the middle of another without a junction (a T), and two
    // wires on one line overlapping from 1000 to 2000.
    D.Fil({0, 0}, {1000, 1000});
    D.Fil({0, 5000}, {2000, 5000});
    D.Fil({1000, 5000}, {1000, 6000});
    D.Fil({0, 9000}, {2000, 9000});
    D.Fil({1000, 9000}, {3000, 9000});
    const TResultatVRE r = LancerVRE(D.Doc, Cible(0));
    // Each of the two overlapping wires tells where it meets the other.
    EXPECT_EQ(Journal(r), (QStringList{"1 stop F1:  Fil se chevauchant sans connexion",
                                       "2 stop F1:  Fil se chevauchant sans connexion",
                                       "3 stop F1:  Mauvaise connexion en T", "4 stop F1:  Fil oblique"}));
}

} // namespace

namespace {

TEST(VREJournal, EntriesLinksAndCounts)
{
    DocumentAnalyse D;
    D.Fil({0, 0}, {1000, 0});
    D.Label({0, 0}, QStringLiteral("SEUL"));
    D.Label({5000, 5000}, QStringLiteral("HORS"));
    D.Label({5000, 5000}, QStringLiteral("HORS"), 1);
    // Two findings: a lone label (a warning) and a misplaced one (a stop).
    const TResultatVRE r = LancerVRE(D.Doc, Cible(0));
    ASSERT_EQ(r.Constats.size(), 2u);
    TJournal J;
    EcrireJournalVRE(J, r);
    // The counts are read from the global ErreurJournal after EcrireJournalVRE has written the
    // journal.
    EXPECT_EQ(ErreurJournal.Nombre.Fatale, 1);
    EXPECT_EQ(ErreurJournal.Nombre.Avertissement, 1);
    const QString html = J.HTML.join(QLatin1Char('\n'));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>V&eacute;rification des R&egrave;gles Electriques")));
    EXPECT_TRUE(html.contains(QStringLiteral("Rq: VRE pour cr&eacute;ation d'une netlist.")));
    // Each finding gets a numbered MV_VRED…MV_VREF marker, here 1 and 2 but no 3, and the warning
    // is printed before the stop.
    EXPECT_TRUE(html.contains(QStringLiteral("MV_VRED1MV_VREF")));
    EXPECT_TRUE(html.contains(QStringLiteral("MV_VRED2MV_VREF")));
    EXPECT_FALSE(html.contains(QStringLiteral("MV_VRED3MV_VREF")));
    EXPECT_TRUE(html.contains(QStringLiteral("Label unique")));
    EXPECT_LT(html.indexOf(QStringLiteral("Label unique")), html.indexOf(QStringLiteral("Label mal plac")));
}

} // namespace

namespace {

// The target of a passing check goes with the document's copies, and a
// document read back counts its check as one for the layout program.
TEST(VRE, TargetOfThePassingCheckFollowsCopiesNotTheFile)
{
    DocumentAnalyse D;
    ResistanceReliee(D, QStringLiteral("R1"), 0);
    for (int b = 0; b < 2; ++b)
        D.Doc.ListS.Symbole(0)->LBr.Broche(b)->SetTypeE(TTypeBrocheE::analogique);
    // Target 2 passes once R1's pins are analogue, and the pass is stored.
    AppliquerVRE(D.Doc, LancerVRE(D.Doc, Cible(2)));
    EXPECT_TRUE(D.Doc.ParamT.VerifOKPour(2));
    TPTransfert copie;
    // A duplicate keeps the pass for target 2 and no other.
    D.Doc.ParamT.DupliquerDans(copie);
    EXPECT_TRUE(copie.VerifOKPour(2));
    EXPECT_FALSE(copie.VerifOKPour(0));
    // Through EcrireFichier and LireFichier the pass comes back as one for target 0 instead.
    copie.LireFichier(D.Doc.ParamT.EcrireFichier());
    EXPECT_TRUE(copie.VerifOKPour(0));
    EXPECT_FALSE(copie.VerifOKPour(2));
}

} // namespace

// A check of a few thousand symbols and wires is made partly in parts on
// several threads: it finds what it finds on one thread, in the same order,
// with faults planted in every part (oblique wires, T meetings without a
// junction, pins left alone, three labels on a wire, labels of their own,
// names used twice).
TEST(VRE, LargeCheckOnSeveralThreadsFindsWhatOneThreadFinds)
{
    DocumentAnalyse D;
    D.Feuille(QStringLiteral("A"));
    D.Feuille(QStringLiteral("B"));
    constexpr int nombre = 5200;
    int obliques = 0;
    int enT = 0;
    int troisLabels = 0;
    int uniques = 0;
    // 5200 resistors, half per sheet, 3000 apart. Every 89th has no wire, so its pins are alone;
    // every 53rd gets an oblique wire and nothing more; every 71st gets a vertical wire meeting
    // the middle of its own (a T); every even one gets a label of its own; every 97th gets three
    // labels L<i>.
    for (int i = 0; i < nombre; ++i) {
        const int folio = i < nombre / 2 ? 0 : 1;
        const int x = 3000 * (i % (nombre / 2));
        // When i % 311 == 7 the name is R<i-5>, that of an earlier resistor, so names are used
        // twice.
        const QString nom = QStringLiteral("R") + QString::number(i % 311 == 7 ? i - 5 : i);
        D.Symbole(nom, {{QStringLiteral("1"), {x, 0}}, {QStringLiteral("2"), {x + 1000, 0}}}, folio);
        if (i % 89 == 0)
            continue;
        if (i % 53 == 0)
            D.Fil({x + 1000, 0}, {x + 3000, 500}, folio);
        else
            D.Fil({x + 1000, 0}, {x + 3000, 0}, folio);
        if (i % 53 == 0) {
            ++obliques;
            continue;
        }
        if (i % 71 == 0) {
            D.Fil({x + 2000, 0}, {x + 2000, 2000}, folio);
            ++enT;
        }
        if (i % 2 == 0) {
            D.Label({x + 1100, 0}, QStringLiteral("N") + QString::number(i), folio);
            ++uniques;
        }
        if (i % 97 == 0) {
            for (int l = 0; l < 3; ++l)
                D.Label({x + 1200 + 200 * l, 0}, QStringLiteral("L") + QString::number(i), folio);
            ++troisLabels;
        }
    }
    D.Doc.ParamT.FUnique = false;
    RemplirSetFolio(D.Doc.ListFo.Count(), D.Doc.ParamT.SetFolio);
    // Restores the processor limit and load counting when the test ends, even when an ASSERT stops
    // it early.
    struct Limite {
        ~Limite()
        {
            LimiterProcesseurs(0);
            CompterLaCharge(true);
        }
    } limite;
    // Several threads even on a busy machine, or both runs would be one.
    CompterLaCharge(false);
    // One processor for the reference run, then 0, the value the guard also restores.
    LimiterProcesseurs(1);
    const TResultatVRE seul = LancerVRE(D.Doc, TOptionVRE{});
    LimiterProcesseurs(0);
    const TResultatVRE plusieurs = LancerVRE(D.Doc, TOptionVRE{});
    ASSERT_GT(seul.Constats.size(), 200u);
    ASSERT_EQ(plusieurs.Constats.size(), seul.Constats.size());
    for (std::size_t k = 0; k < seul.Constats.size(); ++k) {
        const TVRE& a = seul.Constats[k];
        const TVRE& b = plusieurs.Constats[k];
        // Every finding must match in sheet, point, kind, index and text, at the same place in the
        // list.
        EXPECT_EQ(std::tuple(a.Folio, a.Pos.X, a.Pos.Y, a.Tipe, a.Index, a.TexteJournal()),
                  std::tuple(b.Folio, b.Pos.X, b.Pos.Y, b.Tipe, b.Index, b.TexteJournal()))
            << k;
    }
    // Each planted fault is found once, whichever part its wire fell in.
    const auto compter = [&](const QString& texte) {
        return std::count_if(seul.Constats.begin(), seul.Constats.end(), [&](const TVRE& v) { return v.Text1 == texte; });
    };
    EXPECT_EQ(compter(QStringLiteral("Fil oblique")), obliques);
    EXPECT_EQ(compter(QStringLiteral("Mauvaise connexion en T")), enT);
    // Text1 is the part before "|", hence the cut "Plus de 2 labels sur le".
    EXPECT_EQ(compter(QStringLiteral("Plus de 2 labels sur le")), troisLabels);
    EXPECT_EQ(compter(QStringLiteral("Label unique")), uniques);
    // The pins of the wireless resistors are left alone: more than 100 such findings.
    EXPECT_GT(std::count_if(seul.Constats.begin(), seul.Constats.end(),
                            [](const TVRE& v) { return v.Text1.startsWith(QStringLiteral("Broche non reliée:")); }),
              100);
    // The nets must match too, one by one, with the same pins and symbols in the same order.
    ASSERT_EQ(plusieurs.Reseaux->Reseaux.Count(), seul.Reseaux->Reseaux.Count());
    for (int k = 0; k < seul.Reseaux->Reseaux.Count(); ++k) {
        const auto a = seul.Reseaux->Reseaux.Reseau(k);
        const auto b = plusieurs.Reseaux->Reseaux.Reseau(k);
        ASSERT_EQ(a.size(), b.size()) << k;
        for (std::size_t p = 0; p < a.size(); ++p)
            EXPECT_TRUE(a[p].Broche == b[p].Broche && a[p].Symbole == b[p].Symbole) << k;
    }
}
