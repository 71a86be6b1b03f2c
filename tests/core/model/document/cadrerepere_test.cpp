/*
 * Tests a sheet's reference frame: the border's one-line text form, and the lines and labels a
 * TFolio generates from its page size, model and border settings. Feuille builds a sheet in the
 * only order that works: format and orientation first, then AffecterDimPage derives the page size,
 * then CalculerCadreRepere lays the frame out from that size. The positions checked are worked
 * from the A4 numbers: 500-wide bands starting 900 from the edge, with 1300-wide cells.
 */
#include "core/model/document/cadrerepere.h"

#include "core/foundation/valuenames.h"
#include "core/model/document/folio.h"
#include "core/model/objects/texte.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The test lines use the non-ASCII "·" separator, so literals are decoded as UTF-8 rather than
// Latin-1.
QString L(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TTexte* Libelle(const TCadreRepere& c, int i)
{
    return c.LTex.Item<TTexte>(i);
}

TDessinDsT* Trait(const TCadreRepere& c, int i)
{
    return c.LDst.Item<TDessinDsT>(i);
}

// A new sheet of a format and model with its frame generated.
struct Feuille : TFolio {
    Feuille(TDimFormat format, TPrinterOrientation orientation, int modele) : TFolio(L("F"), L("01"), 0, modele)
    {
        DimFormat = format;
        Orientation = orientation;
        AffecterDimPage();
        CalculerCadreRepere();
    }
};

} // namespace

TEST(TCadreRepere, BorderLine)
{
    const TCadreRepere ch(tLettre);
    // A default letter border written out gives this line, and reading it back into a digit border
    // writes the same line again.
    const QString ligne = L("1·1·500·1300·0·1·Arial·300·0·0·0·0·5·0·0·1·16777215·0·0·");
    EXPECT_EQ(ch.EcrireFichier(), ligne);
    TCadreRepere lu(tChiffre);
    lu.Lire(ligne);
    EXPECT_EQ(lu.EcrireFichier(), ligne);
    EXPECT_EQ(lu.TexteInfo(), L("vis1=vrai, vis2=vrai, Larg=500, DimA=1300, Sens=Croissant, Rep.=Lettre, ") +
                                  TextePolice(lu.Police) + L(", ") + DescriptionTrait(lu.Style));
    EXPECT_EQ(lu.TexteInfo1(), L("Début=0, Fin=0"));

    // The cases trace the lenient fields. In rows two and three, a DimA of 0 or 3 is raised to
    // DimACadreMinimum. Row four ends after 16 fields, so the colour keeps its default 0xFFFFFF;
    // its out-of-range direction 7 becomes sCroissant, and the unknown kind 9 leaves the border's
    // tLettre.
    const struct {
        const char* ligne;
        int dimA;
        TColor fond;
        bool debuterA0;
        TTipeSensCadre sens;
        TTipeRepereCadre repere;
    } cas[] = {
        {"0·1·400·2000·1·0·Arial·250·90·0·0·0·5·0·0·1·255·1·0·", 2000, 255, true, sDecroissant, tChiffre},
        {"1·1·500·0·0·0·Arial·300·0·0·0·0·5·0·0·1·0·0·0·", DimACadreMinimum, 0, false, sCroissant, tChiffre},
        {"1·1·500·3·0·1·Arial·300·0·0·0·0·5·0·0·1·0·0·0·", DimACadreMinimum, 0, false, sCroissant, tLettre},
        {"1·1·500·1300·7·9·Arial·300·0·0·0·0·5·0·0·1·", 1300, 0xFFFFFF, false, sCroissant, tLettre},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        TCadreRepere b(tLettre);
        b.Lire(L(c.ligne));
        EXPECT_EQ(b.DimA, c.dimA);
        EXPECT_EQ(b.Style.ColorInt, c.fond);
        EXPECT_EQ(b.DebuterA0, c.debuterA0);
        EXPECT_EQ(b.Sens, c.sens);
        EXPECT_EQ(b.Repere, c.repere) << "an unknown kind keeps the border's";
    }
    // The first line has only 15 fields, one fewer than the shortest accepted line; the second has
    // a non-numeric flag. Both throw.
    for (const char* faux : {"1·1·500·1300·0·1·Arial·300·0·0·0·0·5·0·0·", "1·oui·500·1300·0·1·Arial·300·0·0·0·0·5·0·0·1·0·0·0·"}) {
        TCadreRepere b(tLettre);
        EXPECT_THROW(b.Lire(L(faux)), EConvertError) << faux;
    }
}

TEST(TFolio, FrameByFormatAndModel)
{
    const struct {
        const char* quoi;
        TDimFormat format;
        TPrinterOrientation orientation;
        int modele;
        int traitsCH, libellesCH, traitsCG, libellesCG;
        const char* dernierCH;
        const char* dernierCG;
    } cas[] = {
        {"A4 model 2", ftA4, poPortrait, 2, 32, 28, 46, 42, "N", "21"},
        {"A4 model 0", ftA4, poPortrait, 0, 0, 0, 0, 0, "", ""},
        {"A4 model 1", ftA4, poPortrait, 1, 2, 0, 2, 0, "", ""},
        {"A4 model 3", ftA4, poPortrait, 3, 19, 15, 25, 21, "O", "21"},
        {"A4 model 4", ftA4, poPortrait, 4, 19, 15, 23, 19, "O", "19"},
        {"A4 unknown model", ftA4, poPortrait, 9, 32, 28, 46, 42, "N", "21"},
        {"A3 landscape model 2", ftA3, poLandscape, 2, 64, 60, 46, 42, "AD", "21"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        const Feuille f(c.format, c.orientation, c.modele);
        EXPECT_EQ(f.CH.LDst.Count(), c.traitsCH);
        EXPECT_EQ(f.CH.LTex.Count(), c.libellesCH);
        EXPECT_EQ(f.CG.LDst.Count(), c.traitsCG);
        EXPECT_EQ(f.CG.LTex.Count(), c.libellesCG);
        if (c.libellesCH > 0) {
            EXPECT_EQ(Libelle(f.CH, f.CH.LTex.Count() - 1)->Text[0], L(c.dernierCH));
        }
        if (c.libellesCG > 0) {
            EXPECT_EQ(Libelle(f.CG, f.CG.LTex.Count() - 1)->Text[0], L(c.dernierCG));
        }
    }
}

TEST(TFolio, FramePlacesOnA4)
{
    // Labels sit at cell middles. 1400 + 1300/2 = 2050 across, and the anchor is half a 300 height
    // above the band's middle 1150, giving 1000. The left band's 1900 is 2050 - 150 in the same
    // way.
    Feuille f(ftA4, poPortrait, 2);
    EXPECT_EQ(f.CH.Debut, 1400);
    EXPECT_EQ(f.CH.Fin, 20400);
    EXPECT_EQ(f.CG.Debut, 1400);
    EXPECT_EQ(f.CG.Fin, 29100);
    // Top band: outer edge, inner line, then the ticks.
    EXPECT_EQ(Trait(f.CH, 0)->A1, TPoint(900, 900));
    EXPECT_EQ(Trait(f.CH, 0)->A2, TPoint(20900, 900));
    EXPECT_EQ(Trait(f.CH, 1)->A1, TPoint(1400, 1400));
    EXPECT_EQ(Trait(f.CH, 2)->A1, TPoint(2700, 900));
    EXPECT_EQ(Trait(f.CH, 2)->A2, TPoint(2700, 1400));
    EXPECT_EQ(Trait(f.CH, 2)->Tipe, dst_lign);
    EXPECT_EQ(Trait(f.CH, 2)->Style, f.CH.Style);
    EXPECT_EQ(Libelle(f.CH, 0)->Text[0], L("A"));
    EXPECT_EQ(Libelle(f.CH, 0)->Pos, TPoint(2050, 1000));
    EXPECT_EQ(Libelle(f.CH, 0)->AlignH, TA_CENTER);
    // Label 14 is the first of the bottom band, since each band has 14.
    EXPECT_EQ(Libelle(f.CH, 14)->Pos, TPoint(2050, 29200)) << "the bottom band";
    EXPECT_EQ(Libelle(f.CG, 0)->Text[0], L("1"));
    EXPECT_EQ(Libelle(f.CG, 0)->Pos, TPoint(1150, 1900));
    EXPECT_EQ(f.PosOrigineCadreHG(), TPoint(1400, 1400));
    EXPECT_EQ(f.PosOrigineCadreBD(), TPoint(20400, 29100));
    EXPECT_EQ(f.PositionH({2050, 5000}), L("A"));
    // A tick's own coordinate, 2700, already belongs to the next cell.
    EXPECT_EQ(f.PositionH({2700, 5000}), L("B"));
    EXPECT_EQ(f.PositionV({5000, 1500}), L("1"));

    // Renumbering the sheet carries the new number into every generated line and label.
    f.SetOrdre(4);
    EXPECT_EQ(Trait(f.CG, 3)->Folio(), 4);
    EXPECT_EQ(Libelle(f.CH, 3)->Folio(), 4);
}

TEST(TFolio, ADamagedPageSizeCannotFloodTheSheet)
{
    TFolio f;
    // A corrupt width would ask for millions of cells. The count is capped at CellulesCadreMax per
    // band, and a height of 1000 fits no cell at all.
    f.DimPage = {2000000000, 1000};
    f.Modele = 2;
    f.CalculerCadreRepere();
    EXPECT_EQ(f.CH.LTex.Count(), 2 * CellulesCadreMax);
    EXPECT_EQ(f.CG.LTex.Count(), 0) << "a page too low for one cell";
}

TEST(TFolio, DescendingLabelsDigitsFromZeroAndHandMadeSettings)
{
    Feuille f(ftA4, poPortrait, 2);
    f.ModelePerso = true;
    f.CH.Sens = sDecroissant;
    f.CG.DebuterA0 = true;
    f.CG.Largeur = 800;
    f.CalculerCadreRepere();
    // Descending cells run from the right edge: 20400 - 300 = 20100, and the first label is
    // centred 650 left of it.
    EXPECT_EQ(f.CH.Debut, 20400 - 300);
    EXPECT_EQ(Libelle(f.CH, 0)->Text[0], L("A"));
    EXPECT_EQ(Libelle(f.CH, 0)->Pos.X, 20100 - 650);
    EXPECT_EQ(f.PositionH({20000, 0}), L("A"));
    EXPECT_EQ(Libelle(f.CG, 0)->Text[0], L("0"));
    EXPECT_EQ(f.PositionV({0, 1500}), L("0"));
    EXPECT_EQ(f.CG.Largeur, 800) << "kept on a sheet marked as set by hand";

    f.ModelePerso = false;
    // Once the sheet is no longer marked as set by hand, recomputing restores the model's width,
    // direction and start.
    f.CalculerCadreRepere();
    EXPECT_EQ(f.CG.Largeur, 500) << "the model's value again";
    EXPECT_EQ(f.CH.Sens, sCroissant);
    EXPECT_FALSE(f.CG.DebuterA0);
}

TEST(TFolio, CopyingAFrameTakesItsModelAndSpaces)
{
    Feuille source(ftA4, poPortrait, 3);
    source.AutourGauche = 1500;
    source.ModelePerso = true;
    source.CH.DimA = 2000;
    source.CalculerCadreRepere();
    Feuille cible(ftA4, poPortrait, 2);
    // The copy takes the model, the hand-made flag, the margins and the border settings, then
    // regenerates so the labels land where the source's do.
    cible.CopierCadreRepere(source);
    EXPECT_EQ(cible.Modele, 3);
    EXPECT_TRUE(cible.ModelePerso);
    EXPECT_EQ(cible.AutourGauche, 1500);
    EXPECT_EQ(cible.CH.DimA, 2000);
    EXPECT_EQ(cible.CH.LTex.Count(), source.CH.LTex.Count());
    EXPECT_EQ(cible.CG.LDst.Count(), source.CG.LDst.Count());
    EXPECT_EQ(Libelle(cible.CH, 0)->Pos, Libelle(source.CH, 0)->Pos);
}

TEST(TFolio, LabelsStayInTheirCellsAtEveryAngle)
{
    // The list includes angles below zero and above 360.
    for (int angle : {0, 90, 270, 180, 45, 30, 135, 300, -90, 450}) {
        SCOPED_TRACE(angle);
        Feuille f(ftA4, poPortrait, 2);
        f.ModelePerso = true;
        f.CH.Police.Angle = angle;
        f.CG.Police.Angle = angle;
        f.CalculerCadreRepere();
        ASSERT_EQ(f.CH.LTex.Count(), 28);
        const double h = f.CH.Police.Haut;
        const double a = angle * M_PI / 180.0;
        // The middle of an upright centred text hangs half a height below its anchor, turned with it.
        const auto milieu = [&](const TTexte* t) {
            // At 90°, sin is 1, so the middle lies 150 to the right of the anchor instead of below
            // it.
            return std::pair(t->Pos.X + h / 2 * std::sin(a), t->Pos.Y + h / 2 * std::cos(a));
        };
        for (int i = 0; i < 14; ++i) {
            const auto [x, y] = milieu(Libelle(f.CH, i));
            EXPECT_NEAR(x, 1400 + 650 + 1300 * i, 1.5) << i;
            EXPECT_NEAR(y, 1150, 1.5) << i;
        }
        const auto [x, y] = milieu(Libelle(f.CG, 20));
        EXPECT_NEAR(x, 1150, 1.5);
        EXPECT_NEAR(y, 1400 + 650 + 1300 * 20, 1.5);
    }
}
