/*
 * Google Tests for the queries and bulk edits of TSymbole: power-symbol detection, pin lookup,
 * sorting and snapping, checking pins against a TComposant's pads, recolouring, background fills,
 * glyph-to-text conversion, special kinds and font repair. Each test builds its symbols in place,
 * either from pins made by the helpers below or from RemplirSymbole. Most cases are tables that a
 * loop runs against a fresh symbol. The font test is the only one that touches shared state, the
 * global ListePoliceAbsente, and it empties that list both before and after using it.
 */
#include "core/model/symbols/symbolerequetes.h"

#include "core/model/libraries/composant.h"
#include "core/model/objects/policeabsente.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/symbole.h"
#include "symbolefixture.h"

#include <gtest/gtest.h>

namespace {

// Builds a pin whose three points all sit at pos and whose name is "B" followed by the number.
// Every pin is an input with no E, T or P type, so tests vary only the number, position, genre and
// direction.
TBroche* NouvelleBroche(const QString& num, TPoint pos, TGenreBroche genre = TGenreBroche::simpl,
                        TSens sens = TSens::haut)
{
    return new TBroche(num, pos, pos, pos, genre, sens, QStringLiteral("B") + num, 300, TTypeBrocheF::entree,
                       TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone);
}

// Reads the pin numbers in list order, casting each entry to TBroche, so it relies on LBr holding
// pins only.
QStringList Numeros(const TSymbole& s)
{
    QStringList r;
    for (TObjet* o : s.LBr)
        r << static_cast<TBroche*>(o)->Num();
    return r;
}

// Lays the pads 100 apart along the x axis, starting at 100 because x is incremented before use:
// {1, 2, 4} gives pads at x 100, 200 and 300.
void AjouterPastilles(TComposant& c, std::initializer_list<int> numeros)
{
    int x = 0;
    for (int n : numeros)
        c.LPa.Add(new TPastille({x += 100, 0}, n));
}

} // namespace

// Each row sets field 1 and the special kind, then lists pin genres. It expects IsAlim, whether
// IsAlim writes back the first pin's point, and the GND and DC answers. The rows show that only
// lowercase "gnd" and "GND" count as ground, not "GND1". Two power pins, or one plain pin, make no
// power symbol. The sAlim kinds are power symbols even with no pin, and they report no point.
TEST(SymboleRequetes, PowerSymbols)
{
    struct Cas {
        const char* nom;
        TSpecialQV special;
        std::initializer_list<TGenreBroche> broches;
        bool alim;
        bool pointDeBroche;
        bool gnd;
        bool continue_;
    };
    using G = TGenreBroche;
    const Cas cas[] = {
        {"gnd", sNone, {G::alim}, true, true, true, false},
        {"GND1", sNone, {G::alim}, true, true, false, false},
        {"vcc", sNone, {G::alim}, true, true, false, true},
        {"+5V", sNone, {G::alim}, true, true, false, false},
        {"VDD", sAlimCMOS, {}, true, false, false, true},
        {"GND", sAlimTTL, {G::alim}, true, false, true, false},
        {"GND", sNone, {G::alim, G::alim}, false, false, false, false},
        {"GND", sNone, {G::simpl}, false, false, false, false},
        {"", sNone, {G::alim}, true, true, false, false},
    };
    for (const Cas& c : cas) {
        TSymbole s;
        s.Champ[1].Text = c.nom;
        s.Divers.Special = c.special;
        // The first pin lands at (500, 700), the point that rows with pointDeBroche expect back.
        int x = 0;
        for (G g : c.broches)
            s.LBr.Add(NouvelleBroche("1", {x += 500, 700}, g));
        // Starts at (-1, -1) so the test can tell whether IsAlim wrote the point.
        TPoint p{-1, -1};
        EXPECT_EQ(s.IsAlim(p), c.alim) << c.nom << " " << int(c.special);
        EXPECT_EQ(p, c.pointDeBroche ? TPoint(500, 700) : TPoint(-1, -1)) << c.nom;
        EXPECT_EQ(s.IsAlimGND(), c.gnd) << c.nom;
        EXPECT_EQ(s.IsAlimContinue(), c.continue_) << c.nom;
    }
}

// Hiding power pins affects only the pin of genre alim. The clock pin stays visible, and both
// counts still give 1 after the flag changes.
TEST(SymboleRequetes, PowerPinsVisibleOnlyWhenShown)
{
    TSymbole s;
    s.LBr.Add(NouvelleBroche("1", {0, 0}, TGenreBroche::alim));
    s.LBr.Add(NouvelleBroche("2", {100, 0}, TGenreBroche::clock));
    EXPECT_TRUE(s.BrocheVisible(*s.LBr.Broche(0)));
    s.Divers.AfficherBrocheAlim = false;
    EXPECT_FALSE(s.BrocheVisible(*s.LBr.Broche(0)));
    EXPECT_TRUE(s.BrocheVisible(*s.LBr.Broche(1)));
    EXPECT_EQ(s.NombreBrocheAlim(), 1);
    EXPECT_EQ(s.NombreBrocheNomAlim(), 1);
}

TEST(SymboleRequetes, PinQueries)
{
    TSymbole s;
    // Pins are numbered "A", "12", "3", "", "", "3", "-4" at x = 0, 100 … 600, so the index times
    // 100 is the x. A point at x 650 falls between pins.
    for (const char* n : {"A", "12", "3", "", "", "3", "-4"})
        s.LBr.Add(NouvelleBroche(n, {static_cast<int>(s.LBr.Count()) * 100, 0}));
    EXPECT_EQ(s.PointSurBroche({200, 0}), s.LBr.Broche(2));
    EXPECT_TRUE(s.PointSur({600, 0}));
    EXPECT_FALSE(s.PointSur({650, 0}));
    // Number "3" appears at indexes 2 and 5, and the lookup returns the first.
    EXPECT_EQ(s.BrocheExiste("3"), s.LBr.Broche(2));
    EXPECT_EQ(s.BrocheExiste("a"), nullptr) << "case counts";
    EXPECT_TRUE(s.BrocheExiste(s.LBr.Broche(4)));
    QString double_;
    ASSERT_TRUE(s.NumeroBrocheEnDouble(double_));
    EXPECT_EQ(double_, "3") << "empty numbers are not doubles";
    // The smallest number, -4, belongs to the pin at index 6. The result is an index: -1 for no
    // pins, and 0 when the only pin's number "X" is no integer.
    EXPECT_EQ(s.BrocheNumeroMin(), 6);

    TSymbole aucun;
    EXPECT_EQ(aucun.BrocheNumeroMin(), -1);
    aucun.LBr.Add(NouvelleBroche("X", {}));
    EXPECT_EQ(aucun.BrocheNumeroMin(), 0);
    EXPECT_FALSE(aucun.NumeroBrocheEnDouble(double_));
}

// Numbers sort as integers, so 10 comes after 9. A number that is no integer ("A") goes ahead of
// the numeric ones, and one pin is left as it is.
TEST(SymboleRequetes, SortingPinsByNumber)
{
    struct Cas {
        QStringList avant;
        QStringList apres;
    };
    const Cas cas[] = {
        {{"2", "1"}, {"1", "2"}},
        {{"2", "A", "1"}, {"A", "1", "2"}},
        {{"10", "3", "7", "1", "2", "9", "4", "8", "6", "5"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {{"5"}, {"5"}},
    };
    for (const Cas& c : cas) {
        TSymbole s;
        for (const QString& n : c.avant)
            s.LBr.Add(NouvelleBroche(n, {}));
        s.TrierBrocheParNumero();
        EXPECT_EQ(Numeros(s), c.apres) << c.avant.join(' ').toStdString();
    }
}

TEST(SymboleRequetes, FootprintCheck)
{
    TSymbole s;
    for (const char* n : {"1", "2", "3"})
        s.LBr.Add(NouvelleBroche(n, {}));
    TComposant c;
    AjouterPastilles(c, {1, 2, 4});
    // Seeded with "ancien" to show that EmpreinteValide replaces the list rather than appending to
    // it.
    QStringList resultat{"ancien"};
    // Pins 1 to 3 against pads 1, 2 and 4: pin 3 has no pad and gives a warning, and pad 4 has no
    // pin and gives an information line.
    EXPECT_FALSE(s.EmpreinteValide(c, resultat));
    EXPECT_EQ(resultat, (QStringList{QString::fromUtf8("Avertissement: Broche n° 3.Cette broche n'a pas de pastille de "
                                                       "même numéro"),
                                     QString::fromUtf8("Information: Pastille 4.Cette pastille n'a pas de broche de "
                                                       "même numéro")}));

    TComposant juste;
    // The pad order plays no part: {3, 1, 2} matches every pin and leaves the message list empty.
    AjouterPastilles(juste, {3, 1, 2});
    EXPECT_TRUE(s.EmpreinteValide(juste, resultat));
    EXPECT_TRUE(resultat.isEmpty());

    TSymbole texte;
    texte.LBr.Add(NouvelleBroche("A1", {}));
    TComposant moinsUn;
    AjouterPastilles(moinsUn, {-1});
    EXPECT_FALSE(texte.EmpreinteValide(moinsUn, resultat)) << "pad -1 is no pin number";
    EXPECT_EQ(resultat.size(), 1) << "a pin number that is no integer looks for pad -1";

    TComposant doubles;
    AjouterPastilles(doubles, {5, 7, 5});
    // With pad 5 twice, the lookup returns the first pad, the one at index 0.
    EXPECT_EQ(doubles.PastilleExiste(5), doubles.LPa.GetPastille(0));
    EXPECT_EQ(doubles.PastilleExiste(6), nullptr);
    TComposant vide;
    EXPECT_EQ(vide.PastilleExiste(0), nullptr);
}

// Each row gives the pin points and the unit zone, then the step and index AccrochageBroche must
// return. Take {400, 200}, {800, -600}: every coordinate is a multiple of 200 but not of 400,
// giving 200. In {400, 800}, {-1200, 0} the negative coordinate still counts as a multiple of 400.
// A 25 step finds nothing, so the result is -1 and the index keeps its 99. With no pins the
// English zone gives 254 and index 4.
TEST(SymboleRequetes, SnapStepOfThePins)
{
    struct Cas {
        std::initializer_list<TPoint> points;
        TZoneUnite zone;
        double pas;
        int index;
    };
    const Cas cas[] = {
        {{{400, 200}, {800, -600}}, zuMetrique, 200, 1},
        {{{400, 800}, {-1200, 0}}, zuMetrique, 400, 0},
        {{{50, 0}}, zuMetrique, 50, 3},
        {{{25, 0}}, zuMetrique, -1, 99},
        {{{254, 508}}, zuAngloSax, 254, 4},
        {{{127, 0}, {0, 381}}, zuAngloSax, 127, 5},
        {{}, zuAngloSax, 254, 4},
    };
    for (const Cas& c : cas) {
        TSymbole s;
        for (TPoint p : c.points)
            s.LBr.Add(NouvelleBroche("1", p));
        // Starts at 99 so the no-step row can show that the index is left untouched.
        int index = 99;
        EXPECT_EQ(s.AccrochageBroche(c.zone, index), c.pas);
        EXPECT_EQ(index, c.index);
    }
    TSymbole s;
    s.LBr.Add(NouvelleBroche("1", {400, 0}));
    s.LBr.Add(NouvelleBroche("2", {150, 0}));
    // At step 400 the pin at x 150 is off the grid, giving 1. At step 50 both 400 and 150 are
    // multiples, giving 0.
    EXPECT_EQ(s.NbBrocheNonAuPas(400), 1);
    EXPECT_EQ(s.NbBrocheNonAuPas(50), 0);
}

TEST(SymboleRequetes, ColouringLeavesFillsAndLabels)
{
    TSymbole s;
    RemplirSymbole(s);
    const TColor c = 0x0F0F0F;
    const TColor fond = s.LFs().Item<TZoneDessin>(0)->Trait.Color;
    const TPolice champ = s.Champ[3].Police;
    const TPolice etiquette = s.LBr.Broche(0)->PoliceNom();
    const TPolice table = s.RefCroise().Tableau.Police;
    // With false, the outlines, arcs (line and inside), curves, zone insides, table line and
    // free-text fonts take the colour. The background fills, field fonts, pin label fonts and
    // table font keep theirs.
    s.ModifierColor(c, false);
    EXPECT_EQ(s.Contours()[1].Color, c);
    EXPECT_EQ(s.LAr().Arc(0)->Trait.Color, c);
    EXPECT_EQ(s.LAr().Arc(0)->Interieur.Color, c);
    EXPECT_EQ(s.LCb().Item<TCourbe>(0)->Color, c);
    EXPECT_EQ(s.LZo().Item<TZoneDessin>(0)->Interieur.Color, c);
    EXPECT_EQ(s.RefCroise().Tableau.Trait.ColorT, c);
    EXPECT_EQ(s.LTe().Texte(0)->Police.Color, c);
    EXPECT_EQ(s.LFs().Item<TZoneDessin>(0)->Trait.Color, fond);
    EXPECT_EQ(s.Champ[3].Police, champ);
    EXPECT_EQ(s.LBr.Broche(0)->PoliceNom(), etiquette);
    EXPECT_EQ(s.RefCroise().Tableau.Police, table);
    EXPECT_EQ(s.Couleur(), c);

    // With true, the fonts change too: field, cabinet location, pin number and table. The
    // background fill still keeps its colour.
    s.ModifierColor(clRed, true);
    EXPECT_EQ(s.Champ[3].Police->Color, clRed);
    EXPECT_EQ(s.VueArmoire().Localisation.Police->Color, clRed);
    EXPECT_EQ(s.LBr.Broche(2)->PoliceNum().Color, clRed);
    EXPECT_EQ(s.RefCroise().Tableau.Police.Color, clRed);
    EXPECT_EQ(s.LFs().Item<TZoneDessin>(0)->Trait.Color, fond);

    // With these flags the arcs take width 33 while the first outline keeps its width.
    s.ModifierWidth(33, false, true, false, false);
    EXPECT_EQ(s.LAr().Arc(0)->Trait.Width, 33);
    EXPECT_NE(s.Contours()[0].Width, 33);

    TSymbole vide;
    // A symbol with nothing drawn gives colour 0 and no background colour.
    EXPECT_EQ(vide.Couleur(), 0);
    EXPECT_EQ(vide.CouleurFond(), clNone);
}

TEST(SymboleRequetes, BackgroundFills)
{
    TSymbole s;
    s.AjouterContour(TContour({0, 0}, {1000, 500}));
    auto* z1 = new TZoneDessin;
    z1->FormeTaille({0, 0, 100, 100});
    z1->Trait.Color = clRed;
    auto* z2 = new TZoneDessin;
    z2->FormeTaille({200, 0, 300, 100});
    z2->Trait.Color = clBlue;
    s.Rares().LZo.Add(z1);
    s.Rares().LZo.Add(z2);

    // The new fill takes the bounds of the outlines, here 0, 0 to 1000, 500, and the given colour.
    s.AjouterFondSymbole(clSilver);
    ASSERT_EQ(s.LFs().Count(), 1);
    TTaille t;
    s.LFs().Item<TZoneDessin>(0)->CalculerTaille(t);
    EXPECT_EQ(t, (TTaille{0, 0, 1000, 500}));
    EXPECT_EQ(s.CouleurFond(), clSilver);

    // Cleared first so the transfer can be seen switching the cabinet view's fill back on.
    s.VueArmoireModifiable().FondVisible = false;
    // Moves every drawing zone into the fills, after the existing one, for three in all. The last
    // zone is moved first, so z2 lands at index 1. Each moved zone is filled solid in its own line
    // colour.
    s.TransfererFondSymbole(nullptr, true);
    EXPECT_TRUE(s.LZo().IsVide());
    ASSERT_EQ(s.LFs().Count(), 3);
    EXPECT_EQ(s.LFs().Item<TZoneDessin>(1), z2) << "moved from the last zone";
    EXPECT_EQ(z2->Interieur.Color, clBlue) << "a fill of its own line colour";
    EXPECT_EQ(z2->Interieur.Style, bsSolid);
    EXPECT_TRUE(s.VueArmoire().FondVisible);
    EXPECT_TRUE(s.ZoneDuFond(z1));

    // Moving one zone back leaves the view's flag on while other fills remain.
    s.RetirerFondSymbole(z1);
    EXPECT_EQ(s.LZo().Item<TZoneDessin>(0), z1);
    EXPECT_TRUE(s.VueArmoire().FondVisible);
    // The background colour is carried by each fill's line colour.
    s.ModifierCouleurFond(clGreen);
    EXPECT_EQ(z2->Trait.Color, clGreen);
    s.SupprimerTousFondSymbole();
    EXPECT_FALSE(s.HasFond());
    // z1 becomes the only fill, and removing it turns the cabinet view's fill off.
    s.TransfererFondSymbole(z1, false);
    s.RetirerFondSymbole(z1);
    EXPECT_FALSE(s.VueArmoire().FondVisible) << "the last fill went back";
    EXPECT_EQ(s.Couleur(), s.Contours()[0].Color);
}

TEST(SymboleRequetes, TextGlyphsBecomeTexts)
{
    TSymbole s;
    // Folio 5 is set to show that the converted texts do not take it: they get folio 0.
    s.SetFolio(5);
    s.Rares().LMd.Add(new TMiniDessin(mdTexte, {10, 20}, {0, 180}, "&"));
    s.Rares().LMd.Add(new TMiniDessin(mdOu, {30, 40}, {80, 80}, QString()));
    s.Rares().LMd.Add(new TMiniDessin(mdTexte, {50, 60}, {0, 120}, ">=1"));
    EXPECT_EQ(s.NbMiniDessinTexte(), 2);
    // Only the two mdTexte glyphs become texts, and the mdOu glyph stays. Each text takes the
    // glyph's position and its size's y as font height, here 120. It also gets the given colour,
    // left alignment and no field index.
    s.ConvertirMdEnTexte_Tous(clBlue);
    ASSERT_EQ(s.LMd().Count(), 1);
    EXPECT_EQ(s.LMd().Item<TMiniDessin>(0)->Dessin, mdOu);
    ASSERT_EQ(s.LTe().Count(), 2);
    const TTexte* t = s.LTe().Texte(0);
    EXPECT_EQ(t->Text[0], ">=1") << "converted from the last glyph to the first";
    EXPECT_EQ(t->Pos, TPoint(50, 60));
    EXPECT_EQ(t->Police.Nom, "Arial orva-tek");
    EXPECT_EQ(t->Police.Haut, 120);
    EXPECT_EQ(t->Police.Color, clBlue);
    EXPECT_EQ(t->AlignH, TA_LEFT);
    EXPECT_EQ(t->IndexChamp, -1);
    EXPECT_EQ(t->Folio(), 0);

    TMiniDessin etranger(mdTexte, {}, {0, 100}, "x");
    // The glyph is no member of s, so nothing is converted.
    s.ConvertirMdEnTexte_Un(&etranger, clBlue);
    EXPECT_EQ(s.LTe().Count(), 2) << "a glyph of another symbol is left alone";
}

TEST(SymboleRequetes, FacingPinsAndBulkPinChanges)
{
    TSymbole s;
    // Pins 1 (up) and 2 (down) share x = 0 and face each other. Pins 3 and 4 face each other but
    // lie at y 500 and 400.
    s.LBr.Add(NouvelleBroche("1", {0, 0}, TGenreBroche::simpl, TSens::haut));
    s.LBr.Add(NouvelleBroche("2", {0, 1000}, TGenreBroche::simpl, TSens::bas));
    s.LBr.Add(NouvelleBroche("3", {-500, 500}, TGenreBroche::simpl, TSens::droite));
    s.LBr.Add(NouvelleBroche("4", {500, 400}, TGenreBroche::simpl, TSens::gauche));
    TListObjet paires;
    // The one facing pair is listed in both orders: (pin 2, pin 1), then (pin 1, …).
    s.Chercher2BrFaceAFace(paires);
    ASSERT_EQ(paires.Count(), 2) << "pins 3 and 4 are not on one line";
    EXPECT_EQ(paires.Item<T2Broche>(0)->B1, s.LBr.Broche(1));
    EXPECT_EQ(paires.Item<T2Broche>(0)->B2, s.LBr.Broche(0));
    EXPECT_EQ(paires.Item<T2Broche>(1)->B1, s.LBr.Broche(0));
    // The pairs are freed here, through FreeObjetPointe.
    paires.FreeObjetPointe();

    const TPoint interieur = s.LBr.Broche(0)->Extremite();
    // The inner end stays where it was and the pin's length becomes 100.
    s.ChangerBrocheLongueur(100);
    EXPECT_EQ(s.LBr.Broche(0)->Extremite(), interieur);
    EXPECT_EQ(s.LBr.Broche(0)->Long(), 100);

    TBroche modele(*s.LBr.Broche(0));
    modele.SetPoliceNom(PoliceFixture("Courier New", 222));
    // Copies the model's name font to every pin. With false, pin 4, facing left, gets angle 0, and
    // with true the same call gives it 90.
    s.ModifierPoliceBrocheNom(modele, false);
    EXPECT_EQ(s.LBr.Broche(3)->PoliceNom().Nom, "Courier New");
    EXPECT_EQ(s.LBr.Broche(3)->PoliceNom().Haut, 222);
    EXPECT_EQ(s.LBr.Broche(3)->PoliceNom().Angle, 0);
    s.ModifierPoliceBrocheNom(modele, true);
    EXPECT_EQ(s.LBr.Broche(3)->PoliceNom().Angle, 90);

    s.ChangerBrocheTypeT(TTypeBrocheT::ttl);
    // The technology and analogue queries read back what the bulk pin changes set.
    EXPECT_EQ(s.Technologie(), TTypeBrocheT::ttl);
    EXPECT_FALSE(s.IsAnalogique());
    s.ChangerBrocheTypeE(TTypeBrocheE::analogique);
    EXPECT_TRUE(s.IsAnalogique());
    s.LBr.Broche(2)->SetTypeP(TTypeBrocheP::prPrioritaire);
    // Counts the pins whose P type is prPrioritaire; only pin 2's was set here.
    EXPECT_EQ(s.NbBrochePrioritaire(), 1);
}

TEST(SymboleRequetes, SpecialKinds)
{
    TSymbole s;
    // ChangerSpecialCQ steps None → Borne → Cable → VueArmoire → None. A kind outside that cycle,
    // such as sSondeU, is left unchanged.
    const TSpecialQV cycle[] = {sBorne, sCable, sVueArmoire, sNone};
    for (TSpecialQV attendu : cycle) {
        s.ChangerSpecialCQ();
        EXPECT_EQ(s.Divers.Special, attendu);
    }
    s.Divers.Special = sSondeU;
    s.ChangerSpecialCQ();
    EXPECT_EQ(s.Divers.Special, sSondeU);
    EXPECT_TRUE(s.IsSpecial());

    // The designator must be exactly "CI"; lowercase fails, but the sCI_QV kind makes the symbol a
    // CI whatever its designator.
    s.Divers.Designator = "CI";
    EXPECT_TRUE(s.IsCI());
    s.Divers.Designator = "ci";
    EXPECT_FALSE(s.IsCI());
    s.Divers.Special = sCI_QV;
    EXPECT_TRUE(s.IsCI());

    s.Divers.Fichier.Dossier = "_Perso";
    EXPECT_TRUE(s.IsDossierSouligne());
    // 1001 outlines are enough for the drawing to count as complex.
    for (int i = 0; i < 1001; ++i)
        s.AjouterContour(TContour({i, 0}, {i, 10}));
    EXPECT_TRUE(s.IsDessinComplexe());
}

TEST(SymboleRequetes, MissingFontsAndHeights)
{
    TSymbole s;
    s.LBr.Add(NouvelleBroche("1", {100, 200}));
    s.LBr.Broche(0)->SetNom("CLK");
    s.LBr.Broche(0)->Modifier([&](TDonneesBroche& d) { d.PoliceNum.Nom = "Police Inexistante Zq"; });
    s.Champ[2].Police.Modifier([&](TPolice& p) { p.Nom = "Police Inexistante Zq"; });
    s.Champ[2].Text = "10k";
    s.Rares().LTe.Add(new TTexte(0, {5, 6}, "libre", "", TA_LEFT, PoliceDefaut));
    s.LTe().Texte(0)->Police.Nom = "Autre Police Absente Zq";

    QStringList polices;
    // Collects each font name once: "Arial" is used by several items but appears a single time.
    s.AddPolice(polices);
    EXPECT_TRUE(polices.contains("Police Inexistante Zq"));
    EXPECT_TRUE(polices.contains("Arial"));
    EXPECT_EQ(polices.count("Arial"), 1);

    // The global list is emptied so the count below holds only this symbol's entries.
    ListePoliceAbsente.FreeObjetPointe();
    s.VerifierPoliceAbs();
    // The three entries are field 2, then pin 1's number font (at the pin's position), then the
    // free text. Each one notes its owner and a hint.
    ASSERT_EQ(ListePoliceAbsente.Count(), 3);
    const TPoliceAbsente* champ = ListePoliceAbsente.PoliceAbsente(0);
    EXPECT_EQ(champ->NatureObjet, "Symbole Nom: Champ 2");
    EXPECT_EQ(champ->InfoSup, "10k");
    EXPECT_EQ(ListePoliceAbsente.PoliceAbsente(1)->InfoSup, QString::fromUtf8("Broche 1, Numéro"));
    EXPECT_EQ(ListePoliceAbsente.PoliceAbsente(1)->Position, TPoint(100, 200));
    EXPECT_EQ(ListePoliceAbsente.PoliceAbsente(2)->InfoSup, "Texte libre");
    ListePoliceAbsente.FreeObjetPointe();

    QString info;
    // Replaces the missing fonts and lists the changed field by number and the pin by name. A
    // second call finds nothing left to do: it returns false and empties the info.
    EXPECT_TRUE(s.RemplacerPoliceAbs("Arial", info));
    EXPECT_EQ(info, "+Ch: 2+Br: CLK");
    EXPECT_EQ(s.Champ[2].Police->Nom, "Arial");
    EXPECT_FALSE(s.RemplacerPoliceAbs("Arial", info));
    EXPECT_TRUE(info.isEmpty());

    s.Champ[4].Police.Modifier([&](TPolice& p) { p.Haut = 0; });
    s.LBr.Broche(0)->Modifier([&](TDonneesBroche& d) { d.PoliceNom.Haut = 0; });
    s.RefCroiseModifiable().Tableau.Police.Haut = 0;
    // Zero heights on a field font and a pin name font become 300. The table font stays at 0
    // because the symbol's cross-reference is no master.
    s.VerifierTaillePolice();
    EXPECT_EQ(s.Champ[4].Police->Haut, 300);
    EXPECT_EQ(s.LBr.Broche(0)->PoliceNom().Haut, 300);
    EXPECT_EQ(s.RefCroise().Tableau.Police.Haut, 0) << "only a master's table font";

    s.Champ[6].Police.Modifier([&](TPolice& p) { p.Nom = "Tardumex Symboles"; });
    // The old symbol font name is renamed to "Arial orva-tek".
    s.ModifierPoliceAncienNomTardumex();
    EXPECT_EQ(s.Champ[6].Police->Nom, "Arial orva-tek");
}
