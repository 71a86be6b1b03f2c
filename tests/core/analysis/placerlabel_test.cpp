/*
 * Tests automatic net labelling. Each case draws wires and symbols on a DocumentAnalyse, adjusts
 * the options from OptionsNum, then runs PlacerLabel. It compares only the labels appended after
 * the count taken before the run, by text, position and sheet, so labels the case drew itself
 * never enter the comparison. The result's NbLabels and AvecLiaison are checked alongside.
 */
#include "core/analysis/placerlabel.h"

#include "rechfixture.h"
#include "tests/support/recordingsink.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The defaulted == compares text, position and sheet. An expectation written with two values means
// sheet 0.
struct LabelPose {
    QString Texte;
    TPoint Pos;
    int Folio = 0;
    friend bool operator==(const LabelPose&, const LabelPose&) = default;
};

// Lets gtest print a mismatching label as "text (x, y) Fsheet" instead of raw bytes.
void PrintTo(const LabelPose& l, std::ostream* os)
{
    *os << l.Texte.toStdString() << " (" << l.Pos.X << ", " << l.Pos.Y << ") F" << l.Folio;
}

// The labels a run added, after the NDeja that were there.
std::vector<LabelPose> NouveauxLabels(const TSchema& d, int NDeja)
{
    std::vector<LabelPose> l;
    // Starting at NDeja relies on PlacerLabel appending its labels at the end of ListLa, in the
    // order checked.
    for (int i = NDeja; i < d.ListLa.Count(); ++i) {
        const auto* x = static_cast<const TLabele*>(d.ListLa.Items(i));
        l.push_back({x->Text, x->Pos(), x->Folio()});
    }
    return l;
}

// Base options: numbering starts at 1 and the sheet set starts from sheet 0, so sheet 1 is
// labelled only once it is added.
TOptionNum OptionsNum()
{
    TOptionNum o;
    o.NbInitial = 1;
    InitSetFolioUn(0, o.SetFolio);
    o.Police = PoliceDefaut;
    return o;
}

struct CasPlacement {
    const char* Nom;
    std::function<void(DocumentAnalyse&)> Construire;
    std::function<void(TOptionNum&)> Options;
    std::vector<LabelPose> Attendus;
};

// An L of two wires from (0, 0) to (2000, 0) to (2000, 1000), and a lone
// horizontal wire of 3000 lower down.
void DeuxReseaux(DocumentAnalyse& D)
{
    D.Fil({0, 0}, {2000, 0});
    D.Fil({2000, 0}, {2000, 1000});
    D.Fil({0, 5000}, {3000, 5000});
}

TEST(AutomaticLabels, Placement)
{
    // Leaves the base options unchanged.
    const auto aucun = [](TOptionNum&) {};
    const CasPlacement cas[] = {
        {"at wire ends, a shared end takes one label", DeuxReseaux, aucun,
         {{"N1", {0, 0}}, {"N1", {2000, 0}}, {"N1", {2000, 1000}}, {"N2", {0, 5000}}, {"N2", {3000, 5000}}}},
        {"bare numbers from NbInitial", DeuxReseaux,
         [](TOptionNum& o) {
             o.LabelN = false;
             o.NbInitial = 5;
             o.MilieuFil = true;
         },
         {{"5", {1000, 0}}, {"5", {2000, 500}}, {"6", {1500, 5000}}}},
        {"in the middle of horizontal wires only: the vertical net is named all the same",
         [](DocumentAnalyse& D) {
             D.Fil({0, 0}, {0, 2000});
             D.Fil({5000, 0}, {7000, 0});
         },
         [](TOptionNum& o) {
             o.MilieuFil = true;
             o.FilV = false;
         },
         {{"N2", {6000, 0}}}},
        {"short wires skipped when the net has a longer one", DeuxReseaux,
         [](TOptionNum& o) {
             o.FilCourt.Ignorer = true;
             o.FilCourt.Longueur = 2000;
         },
         {{"N1", {0, 0}}, {"N2", {0, 5000}}, {"N2", {3000, 5000}}}},
        {"a net with a label, a supply or a terminal's name keeps it",
         [](DocumentAnalyse& D) {
             D.Fil({0, 0}, {1000, 0});
             D.Label({500, 0}, QStringLiteral("A"));
             D.Fil({0, 2000}, {1000, 2000});
             D.Alim(QStringLiteral("VCC"), {0, 2000});
             D.Fil({0, 4000}, {1000, 4000});
             D.Symbole(QStringLiteral("X1"), {{QStringLiteral("1"), {1000, 4000}}}, 0, sBorne);
             D.Fil({0, 6000}, {1000, 6000});
         },
         aucun, {{"N1", {0, 6000}}, {"N1", {1000, 6000}}}},
        {"a name the document uses is skipped",
         [](DocumentAnalyse& D) {
             D.Fil({0, 0}, {1000, 0});
             D.Fil({0, 2000}, {1000, 2000});
             D.Label({0, 2000}, QStringLiteral("N1"));
             D.Entree({5000, 5000}, {5200, 5200}, QStringLiteral("N2"), 1);
         },
         aucun, {{"N3", {0, 0}}, {"N3", {1000, 0}}}},
        {"no label where wires cross without a junction",
         [](DocumentAnalyse& D) {
             D.Fil({0, 0}, {2000, 0});
             D.Fil({1000, -1000}, {1000, 1000});
             D.Fil({5000, 0}, {7000, 0});
         },
         [](TOptionNum& o) { o.MilieuFil = true; },
         {{"N3", {6000, 0}}}},
    };
    for (const CasPlacement& c : cas) {
        SCOPED_TRACE(c.Nom);
        DocumentAnalyse D;
        c.Construire(D);
        TOptionNum o = OptionsNum();
        c.Options(o);
        // Taken before the run so that labels drawn by Construire, such as "A" or "N1", are left
        // out of the comparison.
        const int avant = D.Doc.ListLa.Count();
        const TResultatPlacerLabel r = PlacerLabel(D.Doc, o);
        // Every case draws at least one plain wire, so a link is always found.
        EXPECT_TRUE(r.AvecLiaison);
        // In "bare numbers", NbInitial 5 without the N prefix gives the L net "5" at both wire
        // middles, (1000, 0) and (2000, 500). The next net takes "6" at (1500, 5000). In "a name
        // the document uses", N1 is a label and N2 a sheet-1 entry, so the free net gets N3.
        EXPECT_EQ(NouveauxLabels(D.Doc, avant), c.Attendus);
        EXPECT_EQ(r.NbLabels, static_cast<int>(c.Attendus.size()));
    }
}

TEST(AutomaticLabels, ShortWiresOnlyGiveOneLabelAtTheFirstEnd)
{
    DocumentAnalyse D;
    // With Longueur 2000, neither the 2000 wire nor the 1500 one is longer. The net still gets one
    // label, at the first end of the first wire.
    D.Fil({4000, 0}, {6000, 0});
    D.Fil({6000, 0}, {6000, 1500});
    TOptionNum o = OptionsNum();
    o.FilCourt.Ignorer = true;
    o.FilCourt.Longueur = 2000;
    PlacerLabel(D.Doc, o);
    EXPECT_EQ(NouveauxLabels(D.Doc, 0), (std::vector<LabelPose>{{"N1", {4000, 0}}}));
    const auto* l = static_cast<const TLabele*>(D.Doc.ListLa.Items(0));
    EXPECT_EQ(l->Tipe, la_sim);
    EXPECT_EQ(l->Police, o.Police);
}

TEST(AutomaticLabels, OnlyTheChosenSheetsAndAWarningWithoutWires)
{
    DocumentAnalyse D;
    D.Fil({0, 0}, {1000, 0}, 1);
    // A bus on sheet 0 and a wire on sheet 1, which lies outside the set, leave no link to label.
    D.Fil({0, 0}, {0, 4000}, 0, TTipeBusFil::bus);
    // Created before the run so that the warning emitted during it is recorded.
    RecordingSink sink;
    TOptionNum o = OptionsNum();
    const TResultatPlacerLabel r = PlacerLabel(D.Doc, o);
    EXPECT_FALSE(r.AvecLiaison);
    EXPECT_EQ(D.Doc.ListLa.Count(), 0);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].texte, QStringLiteral("Aucune liaison dans ce schéma"));
    EXPECT_EQ(sink.messages[0].type, mtWarning);
    // Adding sheet 1 brings its wire into scope: two labels, both with Folio 1.
    AjouterFolioAuSet(1, o.SetFolio);
    EXPECT_EQ(PlacerLabel(D.Doc, o).NbLabels, 2);
    EXPECT_EQ(NouveauxLabels(D.Doc, 0), (std::vector<LabelPose>{{"N1", {0, 0}, 1}, {"N1", {1000, 0}, 1}}));
}

} // namespace
