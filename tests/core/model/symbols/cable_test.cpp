/*
 * Tests how TSymbole reads and renames terminal names, picks abbreviations and filters, and builds
 * cable symbols from TOptionSymboleCable. The table-driven tests build a fresh symbol for each
 * row, owned by a unique_ptr, with the name in field 1 and the terminal mark set or cleared. Pin
 * tests add pins made by NouvelleBroche and look at where they lie. The cable tests fill one
 * option record, generate a symbol from it, then change a few options and generate a second
 * symbol.
 */
#include "core/model/symbols/cable.h"

#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbole.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Returns a new symbol that the caller must own. The name goes in Champ[1], which the tests read
// back through Nom(). Special = sBorne is what makes the symbol count as a terminal: rows built
// with borne false fail every terminal reading.
TSymbole* Borne(const QString& nom, bool borne = true)
{
    auto* s = new TSymbole;
    s->Champ[1].Text = nom;
    if (borne)
        s->Divers.Special = sBorne;
    return s;
}

// Puts the connection point, the name position and the number position all at APos, so only the
// pin's place matters to the tests that use it.
TBroche* NouvelleBroche(TPoint pos)
{
    return new TBroche("1", pos, pos, pos, TGenreBroche::simpl, TSens::haut, QString(), 300, TTypeBrocheF::neutre,
                       TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone);
}

} // namespace

// Each row gives the expected error and the parts left in d. For example, "X1.5.2" with "." gives
// bornier "X1", borne "5", stage 2 and enb_AvecEtage. With "#", a letter run and a digit run are
// split without any separator: "XA12" gives "XA" and "12", while "X1.2" fails with
// ebFR_ErreurAnalyse.
TEST(NomBorne, ReadingWithASeparator)
{
    struct Cas {
        const char* nom;
        const char* separateur;
        TErreurBorne erreur;
        const char* bornier;
        const char* borne;
        int etage;
        TEcritureNomBorne ecriture;
    };
    const Cas cas[] = {
        {"X1.5", ".", ebFR_OK, "X1", "5", 1, enb_Simple},
        {"X1.5.2", ".", ebFR_OK, "X1", "5", 2, enb_AvecEtage},
        {"X1:05", ":", ebFR_OK, "X1", "05", 1, enb_Simple},
        {"X1.5.7", ".", ebFR_EtageNonValide, "X1", "5", 1, enb_AvecEtage},
        {"X1.5.a", ".", ebFR_EtageNonValide, "X1", "5", 1, enb_AvecEtage},
        {"X1.5.", ".", ebFR_PasNumEtage, "X1", "5", 1, enb_AvecEtage},
        {"X1..2", ".", ebFR_PasNumBorne, "X1", "", 1, enb_Simple},
        {".5", ".", ebFR_PasNom, "", "5", 1, enb_Simple},
        {"X1.", ".", ebFR_PasNumBorne, "X1", "", 1, enb_Simple},
        {"X1.-3", ".", ebFR_NumBorneNegatif, "X1", "-3", 1, enb_Simple},
        {"X15", ".", ebFR_PasSepara, "", "", 1, enb_Simple},
        {"X1.5.2.1", ".", ebFR_TropSeparaIden, "", "", 1, enb_Simple},
        {"X1-5:2;1", "-", ebFR_TropSeparaDiff, "", "", 1, enb_Simple},
        {"XA12", "#", ebFR_OK, "XA", "12", 1, enb_Simple},
        {"XA007", "#", ebFR_OK, "XA", "007", 1, enb_Simple},
        {"XA", "#", ebFR_PasNumBorne, "", "", 1, enb_Simple},
        {"12", "#", ebFR_PasNom, "", "", 1, enb_Simple},
        {"X1.2", "#", ebFR_ErreurAnalyse, "", "", 1, enb_Simple},
        {"X1.2-3;4", "#", ebFR_TropSeparaDiff, "", "", 1, enb_Simple},
        {"XA1B", "#", ebFR_ErreurAnalyse, "", "", 1, enb_Simple},
    };
    for (const Cas& c : cas) {
        std::unique_ptr<TSymbole> s(Borne(c.nom));
        TDesignBorne d;
        EXPECT_EQ(s->IsBorneFR(c.separateur, d), c.erreur) << c.nom;
        // Bornier and Borne are only compared for a success or for a row that names a part. Stage
        // and writing are checked on every row, so a failure such as "X1.5.7" must still leave
        // stage 1 next to enb_AvecEtage.
        if (c.erreur == ebFR_OK || *c.bornier || *c.borne) {
            EXPECT_EQ(d.Bornier, c.bornier) << c.nom;
            EXPECT_EQ(d.Borne, c.borne) << c.nom;
        }
        EXPECT_EQ(d.Etage, c.etage) << c.nom;
        EXPECT_EQ(d.Ecriture, c.ecriture) << c.nom;
    }
}

// The separator is found from the name alone: "." is index 1, "-" is 2, ":" is 3, ";" is 4, and
// none is 0 with an empty string. IsBorne(sep) is false for mixed separators ("X1.5-2") and for
// too many of them ("X1:5:6:7"), yet the separator is still reported.
TEST(NomBorne, SeparatorOfATerminal)
{
    struct Cas {
        const char* nom;
        bool borne;
        const char* separateur;
        int index;
        TErreurBorne lecture;
    };
    const Cas cas[] = {
        {"X1.5", true, ".", 1, ebFR_OK},      {"X1-5-3", true, "-", 2, ebFR_OK},
        {"X1;5", true, ";", 4, ebFR_OK},      {"X1.5-2", false, ".", 1, ebFR_ErreurAnalyse},
        {"X15", false, "", 0, ebFR_ErreurAnalyse}, {"X1:5:6:7", false, ":", 3, ebFR_ErreurAnalyse},
    };
    for (const Cas& c : cas) {
        std::unique_ptr<TSymbole> s(Borne(c.nom));
        // The "?" preset shows whether IsBorne wrote into sep; it is compared only when the name
        // counts as a terminal.
        QString sep = "?";
        EXPECT_EQ(s->IsBorne(sep), c.borne) << c.nom;
        if (c.borne) {
            EXPECT_EQ(sep, c.separateur);
        }
        EXPECT_EQ(s->SeparateurBorne_String(), c.separateur) << c.nom;
        EXPECT_EQ(s->SeparateurBorne_Index(), c.index) << c.nom;
        TDesignBorne d;
        EXPECT_EQ(s->IsBorneFR(d), c.lecture) << c.nom;
        EXPECT_EQ(s->IsBorne(d, pFR), c.lecture) << c.nom;
        // Reading with pSU is refused for every row here, including the ones that read with pFR.
        EXPECT_EQ(s->IsBorne(d, pSU), ebFR_ErreurAnalyse);
    }
    // With a well-formed name but no sBorne mark, the reading still fails.
    std::unique_ptr<TSymbole> pasBorne(Borne("X1.5", false));
    TDesignBorne d;
    EXPECT_EQ(pasBorne->IsBorneFR(d), ebFR_ErreurAnalyse);
    EXPECT_EQ(std::unique_ptr<TSymbole>(Borne("X1-5-3"))->NbEtage("-"), 2);
}

// Two pins at the same Y make a horizontal terminal, and two at the same X make a vertical one.
// IsBorne with four points puts the second pin's place in a2 and leaves a3 at its (7,7) preset.
// Once there are five pins, neither test holds.
TEST(NomBorne, TerminalPins)
{
    std::unique_ptr<TSymbole> h(Borne("X1.1"));
    h->LBr.Add(NouvelleBroche({0, 100}));
    h->LBr.Add(NouvelleBroche({500, 100}));
    EXPECT_TRUE(h->IsBorneH());
    EXPECT_FALSE(h->IsBorneV());
    TPoint a1, a2, a3{7, 7}, a4{7, 7};
    ASSERT_TRUE(h->IsBorne(a1, a2, a3, a4));
    EXPECT_EQ(a2, TPoint(500, 100));
    EXPECT_EQ(a3, TPoint(7, 7));
    for (int i = 0; i < 3; ++i)
        h->LBr.Add(NouvelleBroche({0, i}));
    EXPECT_FALSE(h->IsBorne(a1, a2, a3, a4)) << "five pins";
    EXPECT_FALSE(h->IsBorneH());

    std::unique_ptr<TSymbole> v(Borne("X1.1"));
    v->LBr.Add(NouvelleBroche({0, 0}));
    v->LBr.Add(NouvelleBroche({0, 500}));
    EXPECT_TRUE(v->IsBorneV());
    // Clearing the mark alone turns the vertical terminal into a plain symbol.
    v->Divers.Special = sNone;
    EXPECT_FALSE(v->IsBorneV());
}

// Each part is incremented, decremented or left as it is. Digits keep their width: "X1.09" goes to
// "X1.10" and "X1.010" to "X1.009". Letters keep their case: "Xb07" goes to "Xa08". "XZ12" does
// not pass Z, and "YA12" keeps its bornier letters while its number still rises. The unreadable
// "X1." and any unmarked symbol stay unchanged.
TEST(NomBorne, Renaming)
{
    struct Cas {
        const char* nom;
        TTypeIncrement bornier;
        TTypeIncrement borne;
        const char* attendu;
    };
    const Cas cas[] = {
        {"X1.5", tiInc, tiInc, "X2.6"},
        {"X1.09", tiRien, tiInc, "X1.10"},
        {"X1.010", tiRien, tiDec, "X1.009"},
        {"X3-1", tiDec, tiRien, "X2-1"},
        {"X1.5.2", tiRien, tiInc, "X1.6.2"},
        {"XA12", tiInc, tiRien, "XB12"},
        {"Xb07", tiDec, tiInc, "Xa08"},
        {"XZ12", tiInc, tiRien, "XZ12"},
        {"YA12", tiInc, tiInc, "YA13"},
        {"X1.", tiInc, tiInc, "X1."},
    };
    for (const Cas& c : cas) {
        std::unique_ptr<TSymbole> s(Borne(c.nom));
        s->RenommerBorne(c.bornier, c.borne);
        EXPECT_EQ(s->Nom(), c.attendu) << c.nom;
    }
    std::unique_ptr<TSymbole> pasBorne(Borne("X1.5", false));
    pasBorne->RenommerBorne(tiInc, tiInc);
    EXPECT_EQ(pasBorne->Nom(), "X1.5");
}

// AbrUserFR takes the leading prefix: "R12" gives "R", "-K3" gives "-K", "CI4A" gives "CI", and
// "GND" gives the whole name. "12" fails and empties abr. A terminal yields its bornier "X1", but
// AbrFiltreValide refuses it.
TEST(NomBorne, AbbreviationsAndFilters)
{
    struct Cas {
        const char* nom;
        bool borne;
        bool lu;
        const char* abr;
        bool filtre;
    };
    const Cas cas[] = {
        {"R12", false, true, "R", true},   {"-K3", false, true, "-K", true}, {"GND", false, true, "GND", true},
        {"R+", false, true, "R", true},    {"12", false, false, "", false},  {"CI4A", false, true, "CI", true},
        {"X1.5", true, true, "X1", false}, {"X15", true, false, "", false},
    };
    for (const Cas& c : cas) {
        std::unique_ptr<TSymbole> s(Borne(c.nom, c.borne));
        QString abr = "?";
        EXPECT_EQ(s->AbrUserFR(abr, false, QString()), c.lu) << c.nom;
        EXPECT_EQ(abr, c.abr) << c.nom;
        EXPECT_EQ(s->AbrFiltreValide(abr), c.filtre) << c.nom;
    }
    std::unique_ptr<TSymbole> b(Borne("X1:5"));
    QString abr;
    // When the separator is given, a terminal reads only with its own separator.
    EXPECT_FALSE(b->AbrUserFR(abr, true, "."));
    EXPECT_TRUE(b->AbrUserFR(abr, true, ":"));
    // The filter ignores case: "x1" matches the bornier "X1".
    EXPECT_TRUE(b->AbrUserFRDansFiltre({"x1", "K"}, ":"));
    EXPECT_FALSE(b->AbrUserFRDansFiltre({"K"}, ":"));
    // The last two arguments bound the terminal number: 5 lies in 1..5 but not in 6..9.
    EXPECT_TRUE(b->DansFiltre("x1", ":", 1, 5));
    EXPECT_FALSE(b->DansFiltre("x1", ":", 6, 9));
    EXPECT_FALSE(b->DansFiltre("X2", ":", 1, 5));

    std::unique_ptr<TSymbole> r(Borne("R12", false));
    // Expected results: the abbreviation list "r" matches R12 regardless of case; an empty first
    // list with names {"R13"} passes; {"R"} together with {"r12"} fails.
    EXPECT_TRUE(r->DansFiltre(QStringList{"r", "C"}, QStringList{}));
    EXPECT_TRUE(r->DansFiltre(QStringList{}, QStringList{"R13"}));
    EXPECT_FALSE(r->DansFiltre(QStringList{"C"}, QStringList{}));
    EXPECT_FALSE(r->DansFiltre(QStringList{"R"}, QStringList{"r12"}));
}

// The body, comb and text options are set together; the comb's four strands come out as the four
// group-0 strokes, and the three colour names become three texts.
TEST(SymboleCable, GeneratedComb)
{
    TOptionSymboleCable o;
    o.Origine = {1000, 2000};
    o.Folio = 3;
    o.Sens = TSens::droite;
    o.Extrémité = exRondFlèche;
    o.TailleFlèche = tfGrande;
    o.Corps = {4000, 400, 300};
    o.Peigne = {500, 600, 400, 4};
    o.Texte.Police = PoliceDefaut;
    o.Texte.List = {"brun", "bleu", "vert"};
    o.Trait.Width = 25;

    TSymbole s;
    // This stroke must not survive generation: afterwards every stroke has width 25 and group 0 or
    // 1.
    s.AjouterContour(TContour({0, 0}, {1, 1}));
    s.DefinirSymboleCable(o);
    EXPECT_TRUE(s.IsCable());
    EXPECT_EQ(s.Folio(), 3);
    EXPECT_EQ(s.Origine, TPoint(1000, 2000));
    ASSERT_GE(s.LAr().Count(), 2);
    EXPECT_EQ(s.LAr().Arc(0)->Pos, s.Origine);
    EXPECT_EQ(s.LAr().Arc(0)->Rayon, 200);
    EXPECT_EQ(s.LAr().Arc(0)->Interieur.Color, clWhite);
    ASSERT_EQ(s.LZo().Count(), 1) << "the arrow";
    int brins = 0;
    for (const TContour& c : s.Contours()) {
        EXPECT_TRUE(c.Gr == 0 || c.Gr == 1);
        EXPECT_EQ(c.Width, 25);
        // Group 0 strokes are the strands; group 1 holds the rest of the drawing.
        brins += c.Gr == 0;
    }
    EXPECT_EQ(brins, 4);
    ASSERT_EQ(s.LTe().Count(), 3);
    EXPECT_EQ(s.LTe().Texte(0)->Text[0], "brun");
    EXPECT_EQ(s.LTe().Texte(0)->Police.Angle, 90) << "vertical along a horizontal run";
    EXPECT_EQ(s.LTe().Texte(0)->Folio(), 3);
    EXPECT_LT(s.LTe().Texte(0)->Pos.X, s.LTe().Texte(1)->Pos.X);
    EXPECT_EQ(s.Champ[1].Police->Angle, 0);
    TTaille t;
    s.CalculerTaille(t, false);
    EXPECT_GE(t.Xmax, 1000 + 4000);

    // The second symbol runs downward in red with field offsets switched on. Offset 0 of (-300,
    // 100) puts Champ[1] at the origin plus the offset: (1000-300, 2000+100) = (700, 2100).
    // LirePosChampSymboleCable returns the offsets unchanged.
    o.Sens = TSens::bas;
    o.Trait.Couleur = {true, clRed};
    o.DecalageChamps.Actif = true;
    o.DecalageChamps.Valeur[0] = {-300, 100};
    o.DecalageChamps.Valeur[7] = {50, 60};
    TSymbole v;
    v.DefinirSymboleCable(o);
    EXPECT_EQ(v.Origine, TPoint(1000, 2000));
    EXPECT_EQ(v.Champ[1].Pos, TPoint(700, 2100));
    EXPECT_EQ(v.Champ[1].Police->Angle, 90);
    EXPECT_EQ(v.Contours()[0].Color, clRed);
    EXPECT_EQ(v.LTe().Texte(0)->Police.Angle % 180, 0) << "horizontal along a vertical run";
    v.CalculerTaille(t, false);
    EXPECT_GE(t.Ymax, 2000 + 4000);
    T8ValeurDecalage decalages;
    v.LirePosChampSymboleCable(decalages);
    EXPECT_EQ(decalages[0], TPoint(-300, 100));
    EXPECT_EQ(decalages[7], TPoint(50, 60));
}

// In point-list mode each strand ends at a given point. The origin's X moves to the smallest
// strand X (1500), while its Y stays at 1000. Each strand starts at Y 1100, which is 1000 + 100.
TEST(SymboleCable, StrandsAtGivenPoints)
{
    TOptionSymboleCable o;
    o.ModeGeneration = mgListPt;
    o.Origine = {5000, 1000};
    o.Sens = TSens::droite;
    o.Extrémité = exCoupe;
    o.Corps = {3000, 200, 0};
    o.LPoint.AddPoint(2500, 1600);
    o.LPoint.AddPoint(1500, 1800);
    TSymbole s;
    s.DefinirSymboleCable(o);
    EXPECT_EQ(s.Origine, TPoint(1500, 1000)) << "the cable starts at the first strand";
    int brins = 0;
    for (const TContour& c : s.Contours()) {
        if (c.Gr == 0) {
            ++brins;
            EXPECT_TRUE(c.A2 == TPoint(2500, 1600) || c.A2 == TPoint(1500, 1800));
            EXPECT_EQ(c.A1.Y, 1100);
        }
    }
    EXPECT_EQ(brins, 2);
}
