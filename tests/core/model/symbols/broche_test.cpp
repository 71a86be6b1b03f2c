/*
 * Tests the pin type TBroche, the pin list TListBro and the glyph TMiniDessin through their public
 * calls. Broche builds a pin by value at (1000, 500), with length 300 and input kind, whose
 * direction, place, length, number and name can be chosen. NouvelleBroche builds a pin on the heap
 * for lists, with the three types chosen. Liste frees those pins when a test ends. Pins are
 * checked by geometry, label anchors, numbers and texts, file line, hit tests, repetition,
 * exchange of one attribute and duplication. Lists are checked by counts, orders and searches, and
 * the glyph by geometry and file line.
 */
#include "core/model/symbols/broche.h"

#include "core/foundation/geometry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TBroche Broche(TSens sens, TPoint pos = {1000, 500}, int longueur = 300, const QString& num = "1",
               const QString& nom = QString())
{
    return TBroche(num, pos, {}, {}, TGenreBroche::simpl, sens, nom, longueur, TTypeBrocheF::entree,
                   TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone);
}

TBroche* NouvelleBroche(TTypeBrocheF f, TTypeBrocheE e, TTypeBrocheT t, TPoint pos = {})
{
    return new TBroche("1", pos, {}, {}, TGenreBroche::simpl, TSens::haut, "", 300, f, e, t, TTypeBrocheP::prNone);
}

// Frees the pins of a list on leaving a test.
struct Liste : TListBro {
    // A Liste must be declared in the test, so its pins are released even when an assertion
    // returns early.
    ~Liste() override { FreeObjetPointe(); }
};

} // namespace

TEST(TBroche, InnerEndAndLengthChange)
{
    struct Cas {
        TSens sens;
        TPoint extremite;
        TPoint apresLongueur200;
    };
    // The inner end lies one length from Pos, away from where the pin points. haut gives (1000,
    // 800), 300 up. droite gives (700, 500), 300 left. centre stays on Pos. After the length
    // becomes 200, Pos moves so the inner end stays put: haut gives (1000, 800 - 200) = (1000,
    // 600).
    const Cas cas[] = {
        {TSens::haut, {1000, 800}, {1000, 600}},
        {TSens::bas, {1000, 200}, {1000, 400}},
        {TSens::droite, {700, 500}, {900, 500}},
        {TSens::gauche, {1300, 500}, {1100, 500}},
        {TSens::centre, {1000, 500}, {1000, 500}},
    };
    for (const Cas& c : cas) {
        TBroche b = Broche(c.sens);
        EXPECT_EQ(b.Extremite(), c.extremite) << int(c.sens);
        TTaille t;
        b.CalculerTaille(t);
        // The size is the box from Pos to the inner end.
        EXPECT_EQ(t, TailleDepuisPoints(b.Pos, c.extremite));
        b.SetPosNom({5, 5});
        b.ChangerLongueur(200);
        EXPECT_EQ(b.Pos, c.apresLongueur200) << int(c.sens);
        EXPECT_EQ(b.Extremite(), c.extremite) << "the inner end stays";
        EXPECT_EQ(b.PosNom(), TPoint(5, 5));
    }
}

TEST(TBroche, TurningAndMirroring)
{
    TBroche b = Broche(TSens::haut);
    b.SetPosNom({1000, 900});
    // Turning a haut pin by 90 about Pos maps the offset (0, 300) to (-300, 0): the inner end
    // moves from (1000, 800) to (700, 500). The name moves from offset (0, 400) to (-400, 0),
    // which gives (600, 500).
    b.Tourner(b.Pos, 90);
    EXPECT_EQ(b.Sens(), TSens::droite);
    EXPECT_EQ(b.Extremite(), TPoint(700, 500)) << "the body is still at the inner end";
    EXPECT_EQ(b.PosNom(), TPoint(600, 500));

    TBroche c = Broche(TSens::haut);
    c.Tourner({0, 0}, 45);
    EXPECT_EQ(c.Sens(), TSens::haut) << "45 turns the points but not the direction";
    EXPECT_NE(c.Pos, TPoint(1000, 500));

    // TournerSurPlace(n) steps n quarter turns along this cycle, and a negative n goes back.
    // ((depart + n) % 4 + 4) % 4 keeps the index within 0..3. For example, depart 0 and n -3 give
    // (-3 + 4) % 4 = 1, which is droite.
    const TSens cycle[] = {TSens::haut, TSens::droite, TSens::bas, TSens::gauche};
    for (int depart = 0; depart < 4; ++depart) {
        for (int n : {1, 2, 3, 4, 5, -1, -2, -3}) {
            TBroche t = Broche(cycle[depart]);
            t.TournerSurPlace(n);
            EXPECT_EQ(t.Sens(), cycle[((depart + n) % 4 + 4) % 4]) << depart << " " << n;
        }
    }
    TBroche centre = Broche(TSens::centre);
    centre.TournerSurPlace(1);
    EXPECT_EQ(centre.Sens(), TSens::centre);

    // true mirrors across the vertical axis: X changes sign, haut stays and droite becomes gauche.
    // false mirrors across the horizontal axis, so haut becomes bas.
    TBroche m = Broche(TSens::haut);
    m.Miroir2D({0, 0}, true);
    EXPECT_EQ(m.Sens(), TSens::haut);
    EXPECT_EQ(m.Pos, TPoint(-1000, 500));
    m.Miroir2D({0, 0}, false);
    EXPECT_EQ(m.Sens(), TSens::bas);
    TBroche d = Broche(TSens::droite);
    d.Miroir2D({0, 0}, true);
    EXPECT_EQ(d.Sens(), TSens::gauche);
}

TEST(TBroche, DefaultLabelAnchors)
{
    struct Cas {
        TSens sens;
        int angle;
        TPoint nom;
        TPoint num;
    };
    // Pin at (1000, 500), length 300, name font 300 high, number font 200 high.
    const Cas cas[] = {
        {TSens::haut, 0, {1000, 800}, {1050, 550}},   {TSens::haut, 90, {850, 900}, {800, 700}},
        {TSens::bas, 0, {1000, -100}, {1050, 250}},   {TSens::bas, 90, {850, 100}, {800, 400}},
        {TSens::droite, 0, {600, 350}, {800, 300}},   {TSens::droite, 90, {400, 500}, {700, 500}},
        {TSens::gauche, 0, {1400, 350}, {1100, 300}}, {TSens::gauche, 90, {1300, 500}, {1100, 500}},
    };
    for (const Cas& c : cas) {
        TBroche b = Broche(c.sens);
        // Each Modifier call changes one font field through TDonneesBroche. The pin is then placed
        // again with ReplacerNom and ReplacerNum.
        b.Modifier([&](TDonneesBroche& d) { d.PoliceNom.Haut = 300; });
        b.Modifier([&](TDonneesBroche& d) { d.PoliceNum.Haut = 200; });
        b.Modifier([&](TDonneesBroche& d) { d.PoliceNom.Angle = c.angle; });
        b.Modifier([&](TDonneesBroche& d) { d.PoliceNum.Angle = c.angle; });
        b.ReplacerNom();
        b.ReplacerNum();
        // For example, haut at angle 0 puts the name on the inner end (1000, 800) and the number
        // at Pos plus (50, 50). bas at angle 0 puts the name at (1000, -100), 300 below its inner
        // end (1000, 200).
        EXPECT_EQ(b.PosNom(), c.nom) << int(c.sens) << " " << c.angle;
        EXPECT_EQ(b.PosNum(), c.num) << int(c.sens) << " " << c.angle;
    }
    TBroche centre = Broche(TSens::centre);
    centre.SetPosNom({1, 2});
    // A centre pin keeps whatever name position it had.
    centre.ReplacerNom();
    EXPECT_EQ(centre.PosNom(), TPoint(1, 2));

    TBroche v = Broche(TSens::bas);
    v.Modifier([&](TDonneesBroche& d) { d.PoliceNum.Angle = 45; });
    // ForcerOrientationPolice sets both fonts of this bas pin to 90. This overrides the number
    // font's 45 and the name font's default.
    v.ForcerOrientationPolice();
    EXPECT_EQ(v.PoliceNom().Angle, 90);
    EXPECT_EQ(v.PoliceNum().Angle, 90);
}

TEST(TBroche, NumbersAndDescriptions)
{
    struct Cas {
        const char* num;
        int numI;
        bool valide;
    };
    // NumI gives the number only for whole-number text, and -1 otherwise. NumValide also accepts
    // "1.5", while "1A", "A3" and the empty number fail.
    const Cas cas[] = {{"12", 12, true}, {"1A", -1, false}, {"", -1, false}, {"1.5", -1, true},
                       {"-3", -3, true}, {"A3", -1, false}};
    for (const Cas& c : cas) {
        TBroche b = Broche(TSens::haut, {0, 0}, 300, c.num);
        EXPECT_EQ(b.NumI(), c.numI) << c.num;
        EXPECT_EQ(b.NumValide(), c.valide) << c.num;
    }

    // With mode 3, the text is the number, the name, both joined by a comma, or "[ Vide ]" when
    // both are empty. Mode 2 notes a missing name. Mode 7 gives an empty string.
    EXPECT_EQ(Broche(TSens::haut, {}, 300, "3", "").TexteInfo(3), "3");
    EXPECT_EQ(Broche(TSens::haut, {}, 300, "", "CLK").TexteInfo(3), "CLK");
    EXPECT_EQ(Broche(TSens::haut, {}, 300, "", "").TexteInfo(3), "[ Vide ]");
    EXPECT_EQ(Broche(TSens::haut, {}, 300, "3", "CLK").TexteInfo(3), "3, CLK");
    EXPECT_EQ(Broche(TSens::haut, {}, 300, "3", "nom").TexteInfo(1), "3");
    EXPECT_EQ(Broche(TSens::haut, {}, 300, "3", "CLK").TexteInfo(1), "3 ( CLK )");
    EXPECT_EQ(Broche(TSens::haut, {}, 300, "3", "").TexteInfo(2), "Broche 3 ( Non nommée )");
    EXPECT_EQ(Broche(TSens::haut, {}, 300, "3", "").TexteInfo(7), "");

    TBroche b = Broche(TSens::droite, {10, 20}, 300, "4", "D");
    b.SetPosNom({1, 2});
    b.SetPosNum({3, 4});
    // false lists every attribute. true adds the three positions at the end.
    EXPECT_EQ(b.TexteInfo(false), QString::fromUtf8("N°=4, Nom=D, Long.=300, Genre=Simple, Orient=droite, "
                                                    "TypeF=entrée, TypeE=aucun, TypeT=Aucun, TypeP=Non prioritaire"));
    EXPECT_TRUE(b.TexteInfo(true).endsWith(QString::fromUtf8(", Pos.=[10,20], Pos. Nom=[1,2], Pos. N°=[3,4]")));
}

TEST(TBroche, FileLineRoundTrip)
{
    TBroche b("A3", {-300, 40}, {-250, -100}, {-200, 50}, TGenreBroche::neglc, TSens::gauche, "EN", 250,
              TTypeBrocheF::sortie, TTypeBrocheE::sondeD, TTypeBrocheT::ttl, TTypeBrocheP::prPrioritaire);
    b.Modifier([&](TDonneesBroche& d) { d.PoliceNom.Style = TFontStyles{fsUnderline}; });
    b.Noeud = "N1";
    // Each field is followed by the separator, the last one included. Noeud is not written, so the
    // pin read back has an empty net.
    const QString ligne = b.EcrireFichier();
    EXPECT_EQ(ligne, QString::fromUtf8(
                         "A3·-300·40·-250·-100·-200·50·Arial·300·0·0·4·Arial·300·0·0·0·3·3·EN·250·1·4·2·1·0·"));
    TBroche lu(ligne);
    EXPECT_EQ(lu.EcrireFichier(), ligne);
    EXPECT_EQ(lu.Noeud, "");
    // A line cut after three fields makes the reading constructor throw EConvertError.
    EXPECT_THROW(TBroche(QString::fromUtf8("A3·-300·40·")), EConvertError);
}

TEST(TBroche, HitsAndFacing)
{
    // The two-argument form hits only Pos itself: one unit off misses. With a reach of 100 and
    // false, only Pos counts, so a point on the pin 200 from Pos misses. With true, points near
    // the pin's line count: 40 off hits, and 60 off misses.
    const TBroche b = Broche(TSens::haut, {1000, 500}, 300);
    EXPECT_TRUE(b.PointSur({1000, 500}));
    EXPECT_FALSE(b.PointSur({1001, 500}));
    EXPECT_TRUE(b.PointSur({1030, 500}, 100, false));
    EXPECT_FALSE(b.PointSur({1000, 700}, 100, false));
    EXPECT_TRUE(b.PointSur({1040, 700}, 100, true)) << "near the pin line";
    EXPECT_FALSE(b.PointSur({1060, 700}, 100, true));

    const TBroche bas = Broche(TSens::bas, {1000, 1500});
    const TBroche decale = Broche(TSens::bas, {1001, 1500});
    const TBroche gauche = Broche(TSens::gauche, {0, 500});
    const TBroche droite = Broche(TSens::droite, {2000, 500});
    // Facing needs opposite directions on the same line: the haut pin at (1000, 500) and the bas
    // pin at (1000, 1500). One unit off in X breaks it. The check gives the same answer both ways,
    // and a pin never faces itself.
    EXPECT_TRUE(b.FaceAFace(bas));
    EXPECT_TRUE(bas.FaceAFace(b));
    EXPECT_FALSE(b.FaceAFace(decale));
    EXPECT_TRUE(gauche.FaceAFace(droite));
    EXPECT_FALSE(b.FaceAFace(b));
}

TEST(TBroche, RepetitionStep)
{
    TBroche a = Broche(TSens::droite, {1000, 500}, 300, "A1", "D0");
    TBroche b = Broche(TSens::droite, {1000, 700}, 300, "A3", "D2");
    TRepeatBr r;
    // From A1/D0 at (1000, 500) to A3/D2 at (1000, 700), the step is IncY 700 - 500 = 200 and IncX
    // 0. The number keeps the prefix "A", starts at 3 and grows by 2. The name keeps "D" and grows
    // by 2.
    ASSERT_TRUE(a.Repeter(b, r));
    EXPECT_EQ(r.Sens, TSens::droite);
    EXPECT_EQ(r.IncX, 0);
    EXPECT_EQ(r.IncY, 200);
    EXPECT_EQ(r.Num.Fixe, "A");
    EXPECT_EQ(r.Num.Ini, 3);
    EXPECT_EQ(r.Num.Inc, 2);
    EXPECT_EQ(r.Nom.Fixe, "D");
    EXPECT_EQ(r.Nom.Inc, 2);
    EXPECT_EQ(r.Nom.Ctr, 0);

    TBroche sansNom = Broche(TSens::droite, {1000, 900}, 300, "A5", "OE");
    // The name "OE" ends in no digits: all of it becomes Fixe and Ctr is -1.
    ASSERT_TRUE(b.Repeter(sansNom, r));
    EXPECT_EQ(r.Nom.Fixe, "OE");
    EXPECT_EQ(r.Nom.Ctr, -1);

    // Repeating fails when the pins differ in column, length, direction or number prefix, or when
    // the number holds no digits.
    EXPECT_FALSE(a.Repeter(Broche(TSens::droite, {1100, 700}, 300, "A3"), r)) << "not aligned";
    EXPECT_FALSE(a.Repeter(Broche(TSens::droite, {1000, 700}, 200, "A3"), r)) << "other length";
    EXPECT_FALSE(a.Repeter(Broche(TSens::gauche, {1000, 700}, 300, "A3"), r)) << "other direction";
    EXPECT_FALSE(a.Repeter(Broche(TSens::droite, {1000, 700}, 300, "B3"), r)) << "other prefix";
    EXPECT_FALSE(a.Repeter(Broche(TSens::droite, {1000, 700}, 300, "CLK"), r)) << "no number";
}

TEST(TListBro, EmptyListAndCounts)
{
    Liste vide;
    EXPECT_TRUE(vide.TouteMemeSens());
    EXPECT_EQ(vide.LaPlusAGauche(), nullptr);
    EXPECT_EQ(vide.LaPlusBasse(), nullptr);
    // Every slot starts at 99, so zeros afterwards show that CompterSortie writes each count even
    // for an empty list.
    int n[11];
    for (int& x : n)
        x = 99;
    vide.CompterSortie(n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9], n[10]);
    for (int x : n)
        EXPECT_EQ(x, 0);
    EXPECT_EQ(vide.NbSortie() + vide.NbSortieD() + vide.NbESSansTechnologie() + vide.NbSansTypeE() +
                  vide.NbAnalogique() + vide.NbSondeD(),
              0);

    Liste l;
    using F = TTypeBrocheF;
    using E = TTypeBrocheE;
    using T = TTypeBrocheT;
    l.Add(NouvelleBroche(F::sortie, E::digital, T::cmos));
    l.Add(NouvelleBroche(F::sortie, E::digitalCO, T::ttl));
    l.Add(NouvelleBroche(F::entree, E::digital, T::tNone));
    l.Add(NouvelleBroche(F::entree, E::analogique, T::tNone));
    l.Add(NouvelleBroche(F::neutre, E::sondeD, T::cmos));
    l.Add(NouvelleBroche(F::sortie, E::eNone, T::tNone));
    int A, SDCO, SD, ED, SDCO_cmos, SD_cmos, ED_cmos, SDCO_ttl, SD_ttl, ED_ttl, SondeD;
    // The six pins give one count each to A (the analogue input), SDCO and SDCO_ttl (pin 1), SD
    // and SD_cmos (pin 0), ED (pin 2) and SondeD (pin 4). The output with no electrical type
    // counts only in NbSortie and NbSansTypeE.
    l.CompterSortie(A, SDCO, SD, ED, SDCO_cmos, SD_cmos, ED_cmos, SDCO_ttl, SD_ttl, ED_ttl, SondeD);
    EXPECT_EQ(A, 1);
    EXPECT_EQ(SDCO, 1);
    EXPECT_EQ(SD, 1);
    EXPECT_EQ(ED, 1);
    EXPECT_EQ(SD_cmos, 1) << "a CMOS digital output counts in both";
    EXPECT_EQ(SDCO_cmos, 0);
    EXPECT_EQ(ED_cmos, 0);
    EXPECT_EQ(SDCO_ttl, 1);
    EXPECT_EQ(SD_ttl, 0);
    EXPECT_EQ(ED_ttl, 0);
    EXPECT_EQ(SondeD, 1);
    EXPECT_EQ(l.NbSortie(), 3);
    EXPECT_EQ(l.NbSortieD(), 1);
    EXPECT_EQ(l.NbESSansTechnologie(), 1);
    EXPECT_EQ(l.NbSansTypeE(), 1);

    // Only pin 0, the CMOS digital output, takes "N5": pin 2, a digital input without technology,
    // keeps its empty net.
    l.ModifierNoeud(tb_SD_cmos, "N5");
    EXPECT_EQ(l.Broche(0)->Noeud, "N5");
    EXPECT_EQ(l.Broche(2)->Noeud, "");
    // AffecterNoeud gives "N0" to pin 5, the output with no electrical type.
    l.AffecterNoeud("N0");
    EXPECT_EQ(l.Broche(5)->Noeud, "N0");
}

TEST(TListBro, OrdersAndSearches)
{
    Liste l;
    l.Add(new TBroche(Broche(TSens::haut, {300, 50}, 300, "10", "B")));
    l.Add(new TBroche(Broche(TSens::haut, {100, 70}, 300, "9", "a2")));
    l.Add(new TBroche(Broche(TSens::bas, {100, 20}, 300, "A2", "A10")));
    l.Add(new TBroche(Broche(TSens::haut, {200, 20}, 300, "9", "")));
    // Both extremes pick the earlier pin on a tie. "9" at x 100 comes before "A2" at x 100, and
    // "A2" at y 20 comes before the unnamed "9" at y 20.
    EXPECT_EQ(l.LaPlusAGauche()->Num(), "9");
    EXPECT_EQ(l.LaPlusBasse()->Num(), "A2");
    EXPECT_FALSE(l.TouteMemeSens());
    // "9" is used by two pins; "10" only by one.
    EXPECT_TRUE(l.NumeroEnDouble(l.Broche(1)));
    EXPECT_FALSE(l.NumeroEnDouble(l.Broche(0)));

    l.ClasserDeGaucheADroite();
    EXPECT_EQ(l.Broche(0)->Num(), "9");
    EXPECT_EQ(l.Broche(1)->Num(), "A2") << "equal X keep their order";
    // From the left-to-right order 9, A2, 9, 10, the stable bottom-up sort gives A2 (y 20), 9 at
    // (200, 20), 10 (y 50), 9 (y 70).
    l.ClasserDeBasEnHaut();
    EXPECT_EQ(l.Broche(0)->Num(), "A2");
    EXPECT_EQ(l.Broche(1)->Num(), "9");

    l.TrierSelonOrdre(1);
    QStringList nums;
    for (TObjet* o : l)
        nums << static_cast<TBroche*>(o)->Num();
    // Sorting by number puts 9 before 10, whereas text order would put "10" first.
    EXPECT_EQ(nums.mid(0, 2), (QStringList{"9", "9"}));
    EXPECT_EQ(nums[2], "10") << "integers compare as integers";

    // The renamed pin is returned, or nullptr when no pin has the old number.
    EXPECT_EQ(l.ChangerBrocheNumero("10", "11")->Num(), "11");
    EXPECT_EQ(l.ChangerBrocheNumero("absent", "1"), nullptr);

    TBroche* prioritaire = nullptr;
    EXPECT_FALSE(l.HasBrochePrioritaire(prioritaire));
    l.Broche(3)->SetTypeP(TTypeBrocheP::prPrioritaire);
    // The search fills the out pointer only once a pin has the priority type.
    ASSERT_TRUE(l.HasBrochePrioritaire(prioritaire));
    EXPECT_EQ(prioritaire, l.Broche(3));
}

TEST(TMiniDessin, GeometryAndLine)
{
    TMiniDessin m(mdTexte, {100, 200}, {80, 150}, "&");
    // Turning 180 about its own Pos moves the text glyph from X 100 to 20, left by its width of
    // 80.
    m.Tourner(m.Pos, 180);
    EXPECT_EQ(m.Pos, TPoint(20, 200)) << "a turn moves the glyph left by its width";

    TMiniDessin g(mdTrigger, {100, 200}, {80, 60}, QString());
    // A scale of 2 on both axes doubles both the position and the size.
    g.Agrandir(2, true, dirHV);
    EXPECT_EQ(g.Pos, TPoint(200, 400));
    EXPECT_EQ(g.Taille, TPoint(160, 120));
    TTaille t;
    g.CalculerTaille(t);
    // The box runs from Pos (200, 400) to Pos plus size (360, 520).
    EXPECT_EQ(t, (TTaille{200, 400, 360, 520}));
    g.Centrer(0, 0, 1000, 1000);
    // Centring in (0, 0)-(1000, 1000) puts the glyph's middle on (500, 500): 500 - 80 = 420 and
    // 500 - 60 = 440.
    EXPECT_EQ(g.Pos, TPoint(420, 440));

    TMiniDessin texte(mdTexte, {0, 0}, {0, 300}, "ABC");
    texte.CalculerTaille(t);
    // The width given is 0, yet the text glyph's box takes its width from the measured text.
    EXPECT_GT(t.Xmax, 0) << "a text glyph spans its measured text";
    EXPECT_EQ(t.Ymax, 300);

    g.Gr = 5;
    const QString ligne = g.EcrireFichier();
    EXPECT_EQ(ligne, QString::fromUtf8("1·420·440·160·120··5·0·0·"));
    TMiniDessin lu(ligne);
    EXPECT_EQ(lu.Gr, 0) << "the group is not read back";
    EXPECT_EQ(lu.Taille, g.Taille);
    EXPECT_EQ(lu.TexteInfo(), QString::fromUtf8("Trigger, Pos.=[420,440], Taille=[160,120]"));
    EXPECT_EQ(m.TexteInfo(), QString::fromUtf8("Texte, Pos.=[20,200], Taille=[80,150], &"));
}

TEST(TBroche, ExchangingOneAttribute)
{
    const TBroche a0("1", {0, 0}, {}, {}, TGenreBroche::clock, TSens::haut, "A", 300, TTypeBrocheF::entree,
                     TTypeBrocheE::digital, TTypeBrocheT::cmos, TTypeBrocheP::prNone);
    TBroche b0("2", {100, 0}, {}, {}, TGenreBroche::alim, TSens::bas, "B", 200, TTypeBrocheF::sortie,
               TTypeBrocheE::analogique, TTypeBrocheT::ttl, TTypeBrocheP::prPrioritaire);
    // b0's fonts differ from a0's, so exchanges 2 and 4 show in the file line.
    b0.Modifier([&](TDonneesBroche& d) { d.PoliceNom.Haut = 111; });
    b0.Modifier([&](TDonneesBroche& d) { d.PoliceNum.Haut = 222; });
    // What the first pin should hold after each exchange: only that attribute is the second pin's.
    const auto attendu = [&](int index) {
        TBroche a = a0;
        switch (index) {
        case 1: a.SetNom(b0.Nom()); break;
        case 2: a.SetPoliceNom(b0.PoliceNom()); break;
        case 3: a.SetNum(b0.Num()); break;
        case 4: a.SetPoliceNum(b0.PoliceNum()); break;
        case 5: a.SetGenre(b0.Genre()); break;
        case 6: a.SetTypeF(b0.TypeF()); break;
        default: break;
        }
        return a.EcrireFichier();
    };
    for (int index = 0; index <= 7; ++index) {
        TBroche a = a0;
        TBroche b = b0;
        a.Permuter(index, b);
        EXPECT_EQ(a.EcrireFichier(), attendu(index)) << index;
        // A second exchange with the same index restores both pins, so it undoes the first.
        a.Permuter(index, b);
        EXPECT_EQ(a.EcrireFichier(), a0.EcrireFichier()) << index;
        EXPECT_EQ(b.EcrireFichier(), b0.EcrireFichier()) << index;
    }
}

TEST(TBroche, DuplicateCopiesEveryFieldButTheNet)
{
    TBroche b = Broche(TSens::gauche, {120, 340}, 250, "7", "CLK");
    b.SetPosNom({1, 2});
    b.SetPosNum({3, 4});
    b.Modifier([&](TDonneesBroche& d) { d.PoliceNom.Haut = 77; });
    b.SetTypeE(TTypeBrocheE::eNone);
    b.Noeud = QStringLiteral("N12");
    // Dupliquer returns a new pin that the caller owns, here through unique_ptr.
    std::unique_ptr<TBroche> c(b.Dupliquer());
    EXPECT_EQ(c->EcrireFichier(), b.EcrireFichier());
    EXPECT_EQ(c->Nom(), "CLK");
    EXPECT_EQ(c->PosNom(), TPoint(1, 2));
    EXPECT_EQ(c->PoliceNom().Haut, 77);
    // Everything written matches, but the copy's net is empty.
    EXPECT_TRUE(c->Noeud.isEmpty());
}

// The kinds share their bytes with the fonts' padding: every way of giving a
// pin another font leaves its kinds, and every way of giving it other kinds
// leaves its fonts.
TEST(TBroche, FontsAndKindsStayApart)
{
    // modele has a value other than the default for each kind. autre has default kinds but fonts
    // whose every field is set.
    const TBroche modele("9", {5, 5}, {}, {}, TGenreBroche::neglc, TSens::centre, "Q", 150, TTypeBrocheF::neutre,
                         TTypeBrocheE::sondeD, TTypeBrocheT::ttl, TTypeBrocheP::prPrioritaire);
    TBroche autre = Broche(TSens::haut);
    autre.SetPoliceNom({QStringLiteral("Courier"), 410, 900, 0x123456, TFontStyles{fsBold, fsUnderline}});
    autre.SetPoliceNum({QStringLiteral("Times"), 520, 2700, 0x654321, TFontStyles{fsItalic, fsStrikeOut}});
    const struct {
        const char* nom;
        void (*changer)(TBroche&, TBroche&);
    } cas[] = {
        {"assign name font", [](TBroche& b, TBroche& o) { b.SetPoliceNom(o.PoliceNom()); }},
        {"assign number font", [](TBroche& b, TBroche& o) { b.SetPoliceNum(o.PoliceNum()); }},
        {"move fonts", [](TBroche& b, TBroche& o) {
             b.SetPoliceNom(std::move(o.PoliceNom()));
             b.SetPoliceNum(std::move(o.PoliceNum()));
         }},
        {"fonts of another", [](TBroche& b, TBroche& o) { b.AssignCarac(o); }},
        {"swap name fonts", [](TBroche& b, TBroche& o) { b.Permuter(2, o); }},
        {"swap number fonts", [](TBroche& b, TBroche& o) { b.Permuter(4, o); }},
    };
    // Each case works on fresh copies, so one case's changes cannot reach the next.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TBroche b = modele;
        TBroche o = autre;
        c.changer(b, o);
        EXPECT_EQ(b.Genre(), TGenreBroche::neglc);
        EXPECT_EQ(b.Sens(), TSens::centre);
        EXPECT_EQ(b.TypeF(), TTypeBrocheF::neutre);
        EXPECT_EQ(b.TypeE(), TTypeBrocheE::sondeD);
        EXPECT_EQ(b.TypeT(), TTypeBrocheT::ttl);
        EXPECT_EQ(b.TypeP(), TTypeBrocheP::prPrioritaire);
        // Moves and swaps also change o, so its default kinds must survive too.
        EXPECT_EQ(o.Genre(), TGenreBroche::simpl);
        EXPECT_EQ(o.Sens(), TSens::haut);
        EXPECT_EQ(o.TypeF(), TTypeBrocheF::entree);
        EXPECT_EQ(o.TypeE(), TTypeBrocheE::eNone);
        EXPECT_EQ(o.TypeT(), TTypeBrocheT::tNone);
        EXPECT_EQ(o.TypeP(), TTypeBrocheP::prNone);
    }
    // The other way: kinds given over fonts that fill their bytes.
    TBroche b = autre;
    b.SetGenre(TGenreBroche::alim);
    b.SetSens(TSens::gauche);
    b.SetTypeF(TTypeBrocheF::sortie);
    b.SetTypeE(TTypeBrocheE::digitalCO);
    b.SetTypeT(TTypeBrocheT::cmos);
    b.SetTypeP(TTypeBrocheP::prPrioritaire);
    EXPECT_EQ(b.PoliceNom(), autre.PoliceNom());
    EXPECT_EQ(b.PoliceNum(), autre.PoliceNum());
    // Reading the line back and writing it again must give the same line once the kinds are set
    // over full fonts.
    const TBroche relue(b.EcrireFichier());
    EXPECT_EQ(relue.EcrireFichier(), b.EcrireFichier());
}
