/*
 * Google Tests for the strings TSymbole builds: transfer lines for netlist tools, descriptions
 * chosen by a numeric code, pin-number ranges, drawing size, special-kind names, record summaries,
 * quantity values and composed designators. Most tests run a table of inputs against a fresh
 * symbol or one filled by RemplirSymbole. U turns UTF-8 literals into QString because the expected
 * texts hold accents and '·' separators.
 */
#include "core/model/symbols/symboletexte.h"

#include "core/foundation/valuenames.h"
#include "core/model/symbols/symbole.h"
#include "symbolefixture.h"

#include <gtest/gtest.h>

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// All pins are clock inputs at the origin, so only the number and the name vary.
TBroche* NouvelleBroche(const QString& num, const QString& nom = QString())
{
    return new TBroche(num, {}, {}, {}, TGenreBroche::clock, TSens::haut, nom, 300, TTypeBrocheF::entree,
                       TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone);
}

} // namespace

TEST(SymboleTexte, TransferAndNetlistLines)
{
    TSymbole s;
    EXPECT_EQ(s.TexteTransfertPN(), U("Nom·Valeur···800·400·1·1·0·0·"));
    auto* b = NouvelleBroche("7", "CLK");
    s.LBr.Add(b);
    EXPECT_EQ(s.TexteBrocheTransfertPN(*b), U("Nom·7·2·CLK·"));

    s.Champ[3].Text = "DIP8";
    // With true the footprint comes from field 4, empty at first and later "SO8". With false it
    // comes from field 3, "DIP8".
    EXPECT_EQ(s.TexteTransfertCalay(true), "Valeur\tNom\t");
    EXPECT_EQ(s.TexteTransfertCalay(false), "Valeur\tNom\tDIP8");
    s.Champ[4].Text = "SO8";
    EXPECT_EQ(s.TexteTransfertCalay(true), "Valeur\tNom\tSO8");
}

TEST(SymboleTexte, DescriptionsByCode)
{
    TSymbole s;
    s.Champ[1].Text = "K1";
    s.Champ[2].Text = "24V";
    s.Divers.Fichier.Fichier = "Bobine";
    // Folio 2 is shown as "Folio 3" in codes 1, 8 and 9.
    s.SetFolio(2);
    const QString attendus[] = {
        "K1, 24V",
        "K1, 24V (Folio 3)",
        "K1, 24V",
        "K1, 24V",
        "K1",
        "K1 - Bobine",
        "K1, 24V ( Bobine )",
        "Symbole K1 ( Bobine )",
        "Folio 3: K1, Bobine",
        "Folio 3: K1, Bobine",
        "",
    };
    // Codes 0 to 10 each pick a layout; code 10 gives an empty text.
    for (int code = 0; code <= 10; ++code)
        EXPECT_EQ(s.TexteInfo_sansGNF(code), attendus[code]) << code;

    s.RefCroiseModifiable().Nature = nMaitre;
    s.Rares().LRe.Add(new TRefCroise);
    s.Rares().LRe.Add(new TRefCroise);
    // A master's code 2 adds the count of linked symbols, 2 from the two LRe entries. Code 8 adds
    // [maître] or [esclave], and code 9 never does.
    EXPECT_EQ(s.TexteInfo_sansGNF(2), U("K1, 24V   [ Symbole lié:2  ]"));
    EXPECT_EQ(s.TexteInfo_sansGNF(8), U("Folio 3: K1, Bobine [maître]"));
    EXPECT_EQ(s.TexteInfo_sansGNF(9), "Folio 3: K1, Bobine");
    s.RefCroiseModifiable().Nature = nEsclave;
    EXPECT_EQ(s.TexteInfo_sansGNF(8), "Folio 3: K1, Bobine [esclave]");

    s.Rares().LPo.Add(new TPorte);
    s.Rares().LWi.Add(new TZendral);
    s.Rares().LWi.Add(new TZendral);
    // Code 3 counts gates (1) and the Zendral parameter entries (2).
    EXPECT_EQ(s.TexteInfo_sansGNF(3), "K1, 24V   [ Porte:1 Param. Zendral:2 ]");
}

TEST(SymboleTexte, PinNumberRange)
{
    struct Cas {
        QStringList numeros;
        const char* attendu;
    };
    // Numbers give their lower and upper ends in numeric order, so "9-10", not "10-9". With "10",
    // "9", "1" the result is still "9-10", so pin "1" does not enter. Letters order as text, and
    // fewer than two pins give an empty string.
    const Cas cas[] = {
        {{"14", "13"}, "13-14"},
        {{"9", "10"}, "9-10"},
        {{"10", "9", "1"}, "9-10"},
        {{"B", "A"}, "A-B"},
        {{"10", "A"}, "10-A"},
        {{"21"}, ""},
        {{}, ""},
    };
    for (const Cas& c : cas) {
        TSymbole s;
        for (const QString& n : c.numeros)
            s.LBr.Add(NouvelleBroche(n));
        EXPECT_EQ(s.TexteNumBroche(), c.attendu) << c.numeros.join(',').toStdString();
    }
}

TEST(SymboleTexte, DrawingSize)
{
    TSymbole s;
    s.LBr.Add(NouvelleBroche("1"));
    TPoint dim{5, 5};
    // With no outline the text is empty and dim is set to (-1, -1).
    EXPECT_EQ(s.TexteTaille(dim), "");
    EXPECT_EQ(dim, TPoint(-1, -1));
    s.AjouterContour(TContour({100, 0}, {1334, 500}));
    // The outline spans 1334 - 100 = 1234 by 500. The text shows these as 12.34 and 5 mm, dropping
    // the trailing zeros.
    EXPECT_EQ(s.TexteTaille(dim), "12.34 x 5 mm");
    EXPECT_EQ(dim, TPoint(1234, 500));
}

TEST(SymboleTexte, SpecialKindNames)
{
    struct Cas {
        TSpecialQV special;
        const char* texte;
    };
    const Cas cas[] = {
        {sNone, "Néant"},
        {sBorne, "Borne (=court circuit)"},
        {sStimuliI, "Stimuli - Courant"},
        {sVI_00, "IV00 - Enregistreur de régime transitoire"},
        {sVI_06, "IV06 - Ampèremètre analogique"},
        {sVI_31, "IV31 - Mesureur de gain en dB"},
        {sVi_49, "IV49 - Traceur de caractèristique de MOS"},
        {sVi_50, "IV50 - Instrument à définir"},
        {sVi_70, "IV70 - Instrument à définir"},
        {sCI_QV, "CI et/ou portes logiques"},
        {sCable, "Câble"},
        {sEntreeSortie, "Entrée/Sortie"},
    };
    // sVi_50 and sVi_70 share one text, "IV50 - Instrument à définir".
    for (const Cas& c : cas)
        EXPECT_EQ(TexteSpecialQV(c.special), U(c.texte)) << int(c.special);
    TSymbole s;
    s.Divers.Special = sSondeD;
    EXPECT_EQ(s.TexteSpecial(), U("Spécial: Sonde digitale"));
}

TEST(SymboleTexte, RecordDescriptions)
{
    TSymbole s;
    RemplirSymbole(s);
    EXPECT_EQ(s.TexteDivers(), U("--- M bobines\\Bobine 24V, Prix=12, relais de puissance, K, Aff. n° Br.=non, "
                                 "Aff. nom Br.=oui, Aff. Alim.=non, Taille=8, Orient.=-90"));
    EXPECT_EQ(s.TexteChamp(2), U("champ 2, Pos.=[200,-100], Vis.=faux, ") + TextePolice(s.Champ[2].Police));
    EXPECT_EQ(s.TexteVersion(), "GV 8.3, Relais: 12");
    EXPECT_TRUE(s.TexteInfo_MEF().startsWith("Police des 8 champs: \r\rChamp 1: Police: "));
    EXPECT_EQ(s.TexteInfo_MEF().count('\r'), 9);
    EXPECT_EQ(s.TexteVueArmoire(), "B7 / Armoire / Relais 4P");
    EXPECT_EQ(s.TexteBrochePrioritaire(), "Broche prioritaire: 1, CLK");
    EXPECT_EQ(TexteImageSVG(s.ImageSVG()), U("Présent: oui, Visible: non, Pos.: [-500,-600], Taille: 12 x 8 mm, "
                                           "Garder Prop.: non, Prop. ori: 1.5"));

    // Adds a product to the fixture's, and each index reads one product. Index 3 and index -1 are
    // out of range and give an empty text.
    s.AjouterUnProduit();
    EXPECT_EQ(s.TexteProduitData(0), "Produit 1: Relais, RL-24V");
    EXPECT_EQ(s.TexteProduitData(1), "Produit 2: Non complet");
    EXPECT_EQ(s.TexteProduitData(2), U("Produit 3: Non utilisé"));
    EXPECT_EQ(s.TexteProduitData(3), "");
    EXPECT_EQ(s.TexteProduitData(-1), "");

    TSymbole sans;
    EXPECT_EQ(sans.TexteBrochePrioritaire(), "Aucune broche prioritaire");
}

TEST(SymboleTexte, QuantityValues)
{
    TSymbole s;
    RemplirSymbole(s);
    const struct {
        int index;
        TModeGroupement mode;
        const char* attendu;
    } cas[] = {
        {0, mgSymbole, "K12"},   {7, mgSymbole, "champ 8"},          {8, mgSymbole, "Fabricant"},
        {10, mgProduit, "REF-2"}, {11, mgSymbole, "RelaisRL-24VSocle"}, {11, mgProduit, "RelaisRL-24V"},
        {12, mgSymbole, ""},     {-1, mgSymbole, ""},
    };
    // For index 11, grouping by symbol appends "Socle" to the product text. Indexes 12 and -1 give
    // nothing, and so does index 11 on a symbol with no product.
    for (const auto& c : cas)
        EXPECT_EQ(s.Quantite(c.index, c.mode), c.attendu) << c.index;
    TSymbole sans;
    EXPECT_EQ(sans.Quantite(11, mgProduit), "");
}

TEST(SymboleTexte, ComposedNames)
{
    TSymbole s;
    s.Divers.Designator = "R";
    TOptionCNom o;
    EXPECT_EQ(s.ComposerNom(7, o), "R7");
    o.NbChiffre = {true, 3};
    // NbChiffre pads the number with zeros to 3 digits but never cuts a longer one: 1234 stays
    // whole. Inverse puts the number before the designator.
    EXPECT_EQ(s.ComposerNom(7, o), "R007");
    EXPECT_EQ(s.ComposerNom(1234, o), "R1234");
    o.Inverse = true;
    EXPECT_EQ(s.ComposerNom(7, o), "007R");
}
