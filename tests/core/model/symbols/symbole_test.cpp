/*
 * These tests check the symbol model one behaviour at a time: defaults and field index range,
 * record assignment over padding, extents, turns and mirrors, moves and scaling, field stacking
 * and visibility, search and replace, source path names, folio propagation, font copying, and gate
 * switching. Each test builds its symbols on the stack or through the helpers below, and uses
 * Corps and RemplirSymbole from the symbol fixture to compare whole symbols. The helpers make pins
 * and gates on the heap for a symbol's lists to own, and read back pin numbers and extents.
 */
#include "core/model/symbols/symbole.h"

#include "core/foundation/geometry.h"
#include "core/model/objects/zonedessin.h"
#include "symbolefixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace {

// All three points of the pin are set to pos. The caller hands the pin to a symbol's LBr, which
// then owns it.
TBroche* NouvelleBroche(const QString& num, TPoint pos, TSens sens = TSens::haut, TGenreBroche genre = TGenreBroche::simpl)
{
    auto* b = new TBroche(num, pos, pos, pos, genre, sens, QString(), 300, TTypeBrocheF::entree,
                          TTypeBrocheE::eNone, TTypeBrocheT::tNone, TTypeBrocheP::prNone);
    return b;
}

// The numbers fill Table from place 0 in the order given. The gate-switching test passes -1 for
// places a gate leaves unused.
TPorte* NouvellePorte(std::initializer_list<int> numeros)
{
    auto* p = new TPorte;
    int j = 0;
    for (int n : numeros)
        p->Table[j++] = n;
    return p;
}

// This reads the pin numbers in list order and assumes every object in LBr is a TBroche.
QStringList Numeros(const TSymbole& s)
{
    QStringList r;
    for (TObjet* o : s.LBr)
        r << static_cast<TBroche*>(o)->Num();
    return r;
}

// This wraps the out-parameter of CalculerTaille so that extents can be compared in one
// expression.
TTaille Etendue(const TSymbole& s, bool avecBroche)
{
    TTaille t;
    s.CalculerTaille(t, avecBroche);
    return t;
}

} // namespace

TEST(TSymbole, NewSymbolDefaults)
{
    TSymbole s;
    EXPECT_EQ(s.Origine, TPoint(800, 400));
    EXPECT_EQ(s.Nom(), "Nom");
    EXPECT_EQ(s.Champ[2].Text, "Valeur");
    EXPECT_TRUE(s.Champ[1].Visible && s.Champ[2].Visible);
    for (int i = 3; i <= 8; ++i) {
        EXPECT_FALSE(s.Champ[i].Visible);
        // Hidden fields 3 to 8 stand 300 apart at x 400, from y 1700 for field 3 to y 3200 for
        // field 8.
        EXPECT_EQ(s.Champ[i].Pos, TPoint(400, 800 + 300 * i));
    }
    EXPECT_EQ(s.Divers.Designator, "Abr.");
    EXPECT_EQ(s.Divers.Prix, 100);
    EXPECT_EQ(s.Divers.Taille, 4);
    EXPECT_EQ(s.RefCroise().Tableau.AffP, 13);
    EXPECT_EQ(s.RefCroise().Tableau.Pos, TPoint(1200, 400));
    EXPECT_EQ(s.Version.Lib_nom, QString::fromUtf8("[Non défini]"));
    EXPECT_EQ(s.Version.Lib_version, 1);
    EXPECT_EQ(s.VueArmoire().Localisation.Text, "A1");
    EXPECT_EQ(s.VueArmoire().Localisation.Police->Haut, 200);
    EXPECT_FALSE(s.VueArmoire().Localisation.Visible);
    EXPECT_TRUE(s.VueArmoire().APlacer && s.VueArmoire().FondVisible);
    EXPECT_EQ(s.VueArmoire().Rail.ID, -1);
    EXPECT_TRUE(s.IsVide());

    // Fields are numbered 1 to 8. Index 0 or 9 throws ERangeError, for the field itself and for
    // TailleChampX and TexteChamp.
    EXPECT_THROW(s.Champ[0], ERangeError);
    EXPECT_THROW(s.Champ[9], ERangeError);
    EXPECT_THROW(s.TailleChampX(9), ERangeError);
    EXPECT_THROW(s.TexteChamp(0), ERangeError);
    EXPECT_GT(s.TailleChampX(1), 0);
}

// A symbol must stay a small heap request (a chunk under 1,024 bytes):
// larger ones make the allocator sort its freed small blocks on every symbol
// made, which slowed reading by several percent.
static_assert(sizeof(TSymbole) <= 1000, "a symbol has grown past the heap's small requests");

// The table of cross references and the cabinet rail leave their last bytes
// of padding to the members after them. Assigning either must write only the
// record's own bytes: the members placed in its padding keep their values.
TEST(TSymbole, RecordsOverlappingTheirNeighboursKeepThem)
{
    // Sources made over zero bytes: a copy of the whole record, padding
    // included, would show as neighbours turned to 0.
    alignas(TTabSymbole) unsigned char brutTableau[sizeof(TTabSymbole)] = {};
    auto* tableau = new (brutTableau) TTabSymbole;
    tableau->Pos = {70, 80};
    tableau->NO = QStringLiteral("F");
    // This uses a value unlike the default 13 of a new symbol, so a copy that skips this member
    // would show.
    tableau->AffP = 0x55;
    tableau->nbY = 9;

    TParamRefCroise rc;
    rc.Nature = nEsclave;
    rc.Affichage = aListe;
    rc.TypNoNc = pNC;
    rc.Contact = {true, true};
    rc.ID = 12;
    // This checks every member of rc the test set, other than the table itself, after each kind of
    // assignment.
    const auto voisinsIntacts = [](const TParamRefCroise& r) {
        return r.Nature == nEsclave && r.Affichage == aListe && r.TypNoNc == pNC && r.Contact.Afficher &&
               r.Contact.Plusieur && r.ID == 12;
    };
    // Copy, move and assignment of a default record are each checked against the neighbours.
    rc.Tableau = *tableau;
    EXPECT_TRUE(voisinsIntacts(rc));
    EXPECT_EQ(rc.Tableau, *tableau);
    rc.Tableau = std::move(*tableau);
    EXPECT_TRUE(voisinsIntacts(rc));
    rc.Tableau = TTabSymbole();
    EXPECT_TRUE(voisinsIntacts(rc));
    EXPECT_EQ(rc.Tableau.AffP, 0);
    // The record was built by placement new in a stack buffer, so it is destroyed by hand and the
    // buffer is not freed.
    tableau->~TTabSymbole();

    alignas(TRailArmoire) unsigned char brutRail[sizeof(TRailArmoire)] = {};
    auto* rail = new (brutRail) TRailArmoire;
    rail->ID = 31;
    rail->DejaPlace = true;
    TVueArmoire va;
    va.APlacer = true;
    va.FondVisible = true;
    va.Rail = *rail;
    EXPECT_TRUE(va.APlacer && va.FondVisible);
    EXPECT_EQ(va.Rail, *rail);
    va.Rail = TRailArmoire();
    EXPECT_TRUE(va.APlacer && va.FondVisible);
    EXPECT_FALSE(va.Rail.DejaPlace);

    // Whole records and symbols copy every member.
    TSymbole s;
    s.SetRefCroise(rc);
    s.VueArmoireModifiable().Rail = *rail;
    s.VueArmoireModifiable().FondVisible = false;
    // Dupliquer returns a new symbol, which the unique_ptr owns.
    std::unique_ptr<TSymbole> copie(s.Dupliquer());
    EXPECT_EQ(copie->RefCroise(), rc);
    EXPECT_EQ(copie->VueArmoire().Rail, *rail);
    EXPECT_TRUE(copie->VueArmoire().APlacer);
    EXPECT_FALSE(copie->VueArmoire().FondVisible);
}

TEST(TSymbole, Extents)
{
    TSymbole vide;
    // The empty symbol's box is 2000 by 2000 centred on the default origin (800, 400): (-200 +
    // 1800) / 2 = 800 and (-600 + 1400) / 2 = 400.
    const TTaille autourOrigine{-200, -600, 1800, 1400};
    EXPECT_EQ(Etendue(vide, true), autourOrigine);
    vide.Rares().LMd.Add(new TMiniDessin(mdTrigger, {5000, 5000}, {100, 100}, QString()));
    EXPECT_EQ(Etendue(vide, true), autourOrigine) << "glyphs do not count";

    TSymbole broches;
    broches.LBr.Add(NouvelleBroche("1", {0, 0}, TSens::haut));
    broches.LBr.Add(NouvelleBroche("2", {3000, 1000}, TSens::gauche));
    broches.LBr.Broche(1)->SetPosNum({3500, 900});
    // Without pins counted and with no outline, the default box around the origin remains.
    EXPECT_EQ(Etendue(broches, false), autourOrigine);
    // The box spans pin 1 at (0, 0) to pin 2 at (3000, 1000) and its number at (3500, 900), giving
    // {0, 0, 3500, 1000} with centre (1750, 500).
    EXPECT_EQ(Etendue(broches, true), (TTaille{0, 0, 3500, 1000}));
    EXPECT_EQ(broches.TailleBroche(), (TTaille{0, 0, 3500, 1000}));
    EXPECT_EQ(broches.CentreBroche(), TPoint(1750, 500));

    TSymbole dessin;
    dessin.AjouterContour(TContour({100, 100}, {500, 300}));
    dessin.Rares().ImageSVG.Present = true;
    dessin.Rares().ImageSVG.Visible = false;
    dessin.Rares().ImageSVG.Pos = {-1000, 0};
    dessin.Rares().ImageSVG.L = 200;
    dessin.Rares().ImageSVG.H = 200;
    dessin.CreerImageSVG();
    // The image's corner (-1000, 0) lowers both minima, and the outline's (500, 300) gives both
    // maxima.
    EXPECT_EQ(Etendue(dessin, true), (TTaille{-1000, 0, 500, 300})) << "a hidden image still counts";
    EXPECT_FALSE(dessin.DansRectangle({-1100, -100}, {-900, 100})) << "but cannot be picked";
    dessin.Tourner({0, 0}, 90);
    EXPECT_EQ(dessin.ImageSVG().Pos, TPoint(-1000, 0)) << "nor turned";
    dessin.Rares().ImageSVG.Visible = true;
    EXPECT_TRUE(dessin.DansRectangle({-1100, -100}, {-900, 100}));

    TTaille contour;
    // This returns false when the symbol has no outline, even when it has pins.
    EXPECT_FALSE(broches.CalculerTaille_Contour(contour));
    TSymbole c;
    c.AjouterContour(TContour({100, 100}, {500, 300}));
    c.LBr.Add(NouvelleBroche("1", {0, 0}));
    ASSERT_TRUE(c.CalculerTaille_Contour(contour));
    EXPECT_EQ(contour, (TTaille{100, 100, 500, 300}));
    // The width is 500 - 100 = 400. The offset is the origin (800, 400) less the outline's corner
    // (100, 100).
    EXPECT_EQ(c.Largeur(false), 400);
    EXPECT_EQ(c.DecalageOrigine(false), TPoint(700, 300));
}

TEST(TSymbole, OrientationKeepsTheSignOfTheSum)
{
    struct Cas {
        int depart;
        std::initializer_list<int> angles;
        int attendu;
    };
    // The sum of the angles is reduced to one turn, keeping its sign: 0 + 270 + 180 = 450 gives
    // 90, and -90 - 360 = -450 gives -90.
    const Cas cas[] = {{0, {-90}, -90}, {0, {270, 180}, 90}, {90, {270}, 0}, {0, {90, 90, 90, 90}, 0}, {-90, {-180, -180}, -90}};
    for (const Cas& c : cas) {
        TSymbole s;
        s.Divers.Orientation = c.depart;
        for (int a : c.angles)
            s.Tourner({0, 0}, a);
        EXPECT_EQ(s.Divers.Orientation, c.attendu) << c.depart;
    }
}

TEST(TSymbole, FourQuarterTurnsAndTwoMirrorsGiveTheSameSymbol)
{
    TSymbole s;
    RemplirSymbole(s);
    s.Divers.Orientation = 0;
    s.Rares().ImageSVG.Visible = true;
    const QStringList avant = Corps(s);
    // Four quarter turns about any point, and two mirrors along either axis, must restore the
    // symbol exactly as Corps describes it.
    for (int i = 0; i < 4; ++i)
        s.Tourner({123, -456}, 90);
    EXPECT_EQ(Corps(s), avant);
    for (bool hori : {true, false}) {
        s.Miroir2D({77, 88}, hori);
        s.Miroir2D({77, 88}, hori);
        EXPECT_EQ(Corps(s), avant);
    }

    s.Tourner(s.Origine, 90);
    EXPECT_EQ(s.LBr.Broche(0)->Sens(), TSens::bas) << "a right-pointing pin turned a quarter points down";
    EXPECT_EQ(s.Champ[1].Police->Angle, 90) << "field fonts keep their angle";
    EXPECT_EQ(s.RefCroise().Tableau.Pos, TPoint(1500, 2600)) << "the table does not turn";
}

TEST(TSymbole, MovesScalesAndCentres)
{
    TSymbole s;
    RemplirSymbole(s);
    s.Positionner({0, 0});
    EXPECT_EQ(s.Origine, TPoint(0, 0));
    EXPECT_EQ(s.Champ[1].Pos, TPoint(100 - 1000, -50 - 2000));
    EXPECT_EQ(s.RefCroise().Tableau.Pos, TPoint(500, 600));
    EXPECT_EQ(s.ImageSVG().Pos, TPoint(-1500, -2600));
    EXPECT_EQ(s.LBr.Broche(0)->Pos, TPoint(-1300, -2000));
    EXPECT_EQ(s.LTe().Texte(0)->Pos, TPoint(-990, -1980));

    // Centring puts the extents in the middle of the 10000 by 10000 area, within 1 for rounding.
    s.Centrer(0, 0, 10000, 10000);
    const TTaille t = Etendue(s, true);
    EXPECT_LE(std::abs((t.Xmin - 0) - (10000 - t.Xmax)), 1);
    EXPECT_LE(std::abs((t.Ymin - 0) - (10000 - t.Ymax)), 1);

    TSymbole g;
    g.Champ[1].Pos = {100, 200};
    g.Divers.Taille = 4;
    // Scaling by 2 is about (0, 0): the origin (800, 400) becomes (1600, 800) and Taille 4 becomes
    // 8. With false the factor divides instead.
    g.Agrandir(2, true, dirHV);
    EXPECT_EQ(g.Divers.Taille, 8);
    EXPECT_EQ(g.Champ[1].Pos, TPoint(200, 400));
    EXPECT_EQ(g.Champ[1].Police->Haut, 600);
    EXPECT_EQ(g.Origine, TPoint(1600, 800));
    g.Divers.Taille = 3;
    g.Agrandir(2, false, dirHV);
    EXPECT_EQ(g.Divers.Taille, 2) << "1.5 rounds half to even";
}

TEST(TSymbole, FieldStacking)
{
    TSymbole s;
    s.Champ[1].Pos = {0, 0};
    s.Champ[1].Police.Modifier([&](TPolice& p) { p.Haut = 300; });
    // Only field 3 is visible below the name, so placement can be checked for hidden and shown
    // fields apart.
    for (int i = 2; i <= 8; ++i)
        s.Champ[i].Visible = false;
    s.Champ[3].Visible = true;
    s.Champ[3].Police.Modifier([&](TPolice& p) { p.Haut = 250; });
    const TPoint cache = s.Champ[2].Pos;
    s.PlacerChampSousChamp1(false);
    // With false, field 3 goes 300 under the name and the hidden field 2 keeps its position.
    EXPECT_EQ(s.Champ[3].Pos, TPoint(0, 300));
    EXPECT_EQ(s.Champ[2].Pos, cache);
    EXPECT_EQ(s.DernierChampVisible(), 3);

    s.PlacerChampSousChamp1(true);
    // With true, the hidden field 2 is stacked too, pushing field 3 down to 600.
    EXPECT_EQ(s.Champ[2].Pos, TPoint(0, 300));
    EXPECT_EQ(s.Champ[3].Pos, TPoint(0, 600));

    s.LBr.Add(NouvelleBroche("1", {-500, 100}));
    s.PlacerChampDessous();
    // The name moves to the pin's x and 300 below its y.
    EXPECT_EQ(s.Champ[1].Pos, TPoint(-500, 400));

    s.MasquerChamp();
    EXPECT_EQ(s.DernierChampVisible(), 0);
}

TEST(TSymbole, FieldVisibilityFromTexts)
{
    TSymbole s;
    s.Champ[1].Text = "R1";
    s.Champ[2].Text = "   ";
    s.Champ[3].Text = "";
    s.Champ[3].Visible = true;
    s.Champ[4].Text = "x";
    s.Champ[4].Visible = false;

    TSymbole a;
    s.DupliquerDans(a);
    a.MasquerChampVide();
    // MasquerChampVide hides a field of blanks and also clears its text. The name keeps its text
    // and stays shown.
    EXPECT_TRUE(a.Champ[1].Visible);
    EXPECT_FALSE(a.Champ[2].Visible);
    EXPECT_EQ(a.Champ[2].Text, "");
    EXPECT_FALSE(a.Champ[3].Visible);
    EXPECT_FALSE(a.Champ[4].Visible) << "a hidden field stays hidden";

    TSymbole b;
    s.DupliquerDans(b);
    b.AfficherChampNonVide();
    // AfficherChampNonVide shows only fields with text, leaving blanks hidden and unchanged.
    EXPECT_FALSE(b.Champ[2].Visible);
    EXPECT_EQ(b.Champ[2].Text, "   ");
    EXPECT_TRUE(b.Champ[4].Visible);

    TSymbole c;
    s.DupliquerDans(c);
    c.VerifierChamp();
    EXPECT_TRUE(c.Champ[2].Visible) << "blanks are not empty";
    EXPECT_FALSE(c.Champ[3].Visible);

    // RenommerEx prefixes the name with "Ex - ", and empties and hides the value.
    s.RenommerEx();
    EXPECT_EQ(s.Nom(), "Ex - R1");
    EXPECT_FALSE(s.Champ[2].Visible);
    EXPECT_EQ(s.Champ[2].Text, "");
    EXPECT_TRUE(s.IsPrisEnCompte());
}

TEST(TSymbole, SearchAndReplace)
{
    struct Cas {
        int flags;
        const char* attendu;
    };
    // Without rfReplaceAll only the first match changes. rfIgnoreCase lets the last "AB" match as
    // well.
    const Cas cas[] = {{0, "xb ab AB"}, {rfReplaceAll, "xb xb AB"}, {rfReplaceAll | rfIgnoreCase, "xb xb xB"},
                       {rfIgnoreCase, "xb ab AB"}};
    for (const Cas& c : cas) {
        TSymbole s;
        s.Champ[5].Text = "ab ab AB";
        s.Rares().LTe.Add(new TTexte(0, {}, "ab ab AB", "ab", TA_LEFT, PoliceDefaut));
        s.LienExterne().Fichier2 = "ab ab AB";
        s.VueArmoireModifiable().SymboleArmoire.Fichier = "ab ab AB";
        // The replacement reaches field 5, the first line of each text, the external link and the
        // cabinet symbol file, but not a text's second line.
        s.ChercherRemplacer("a", "x", c.flags);
        EXPECT_EQ(s.Champ[5].Text, c.attendu) << c.flags;
        EXPECT_EQ(s.LTe().Texte(0)->Text[0], c.attendu);
        EXPECT_EQ(s.LTe().Texte(0)->Text[1], "ab") << "the second text is left";
        EXPECT_EQ(s.LienExterne().Fichier2, c.attendu);
        EXPECT_EQ(s.VueArmoire().SymboleArmoire.Fichier, c.attendu);
    }
}

TEST(TSymbole, SourceFileNames)
{
    struct Cas {
        const char* chemin;
        const char* dossier;
        const char* fichier;
    };
    // The folder is the last directory of the path, and the file name loses its extension. Both
    // separators are read.
    const Cas cas[] = {
        {"C:\\Lib\\Résistances\\R 1k.xsy", "Résistances", "R 1k"},
        {"/home/u/lib/Diodes/D.1.xsy", "Diodes", "D.1"},
        {"seul.xsy", "", "seul"},
        {"Dossier/sans extension", "Dossier", "sans extension"},
    };
    for (const Cas& c : cas) {
        TSymbole s;
        s.AffecterPathName(QString::fromUtf8(c.chemin));
        EXPECT_EQ(s.Divers.Fichier.Dossier, QString::fromUtf8(c.dossier)) << c.chemin;
        EXPECT_EQ(s.Divers.Fichier.Fichier, QString::fromUtf8(c.fichier)) << c.chemin;
    }
    TSymbole s;
    s.AffecterPathName("/a/Lib/R.xsy");
    // PathName joins the folder and file name with a backslash.
    EXPECT_EQ(s.PathName(), "Lib\\R");
}

TEST(TSymbole, SheetOfTheSymbolCarriesItsTexts)
{
    TSymbole* s = new TSymbole;
    s->Rares().LTe.Add(new TTexte(0, {}, "t", "", TA_LEFT, PoliceDefaut));
    // SetFolio also moves the symbol's texts to the folio.
    s->SetFolio(4);
    EXPECT_EQ(s->LTe().Texte(0)->Folio(), 4);

    TListSym liste;
    liste.Add(s);
    // Only symbols on folio 4 move to folio 2, and their texts go with them.
    liste.ChangerDeFolio(4, 2);
    EXPECT_EQ(s->Folio(), 2);
    EXPECT_EQ(s->LTe().Texte(0)->Folio(), 2);
    liste.ChangerTousDeFolio(7);
    EXPECT_EQ(s->LTe().Texte(0)->Folio(), 7);
    // The list owns s, and this frees it.
    liste.FreeObjetPointe();
}

TEST(TSymbole, FontsOfAnotherSymbolWithoutAngles)
{
    TSymbole source;
    source.Champ[2].Police = PoliceFixture("Courier New", 450);
    source.VueArmoireModifiable().Localisation.Police = PoliceFixture("Times New Roman", 120);
    TSymbole s;
    s.Champ[2].Police.Modifier([&](TPolice& p) { p.Angle = 0; });
    // AssignCarac takes the name, height and style of each font, but the angle stays 0.
    s.AssignCarac(source);
    EXPECT_EQ(s.Champ[2].Police->Nom, "Courier New");
    EXPECT_EQ(s.Champ[2].Police->Haut, 450);
    EXPECT_EQ(s.Champ[2].Police->Style, (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(s.Champ[2].Police->Angle, 0);
    EXPECT_EQ(s.VueArmoire().Localisation.Police->Nom, "Times New Roman");
    EXPECT_EQ(s.VueArmoire().Localisation.Police->Angle, 0);
}

TEST(TSymbole, GateSwitchingRenumbersEachPinOnce)
{
    TSymbole s;
    s.LBr.Add(NouvelleBroche("1", {0, 0}));
    s.LBr.Add(NouvelleBroche("2", {100, 0}));
    s.LBr.Add(NouvelleBroche("7", {200, 0}));
    // Gate A numbers its places 1, 2 and 7, gate B 2, 3 and 7, and gate C only its first place, 5.
    s.Rares().LPo.Add(NouvellePorte({1, 2, 7}));
    s.Rares().LPo.Add(NouvellePorte({2, 3, 7}));
    s.Rares().LPo.Add(NouvellePorte({5, -1, -1}));

    // Each pin is renumbered by its place in the gate: 1→2 and 2→3. The pin now numbered 2 is not
    // taken for the old 2 and moved again.
    s.ChangerPorte(1);
    EXPECT_EQ(Numeros(s), (QStringList{"2", "3", "7"})) << "pin 2 is not renumbered twice";
    EXPECT_EQ(s.Divers.PorteActive, 1);
    EXPECT_EQ(s.TextePorteActive(), "[B]");
    s.ChangerPorte(0);
    EXPECT_EQ(Numeros(s), (QStringList{"1", "2", "7"}));

    // Places the new gate leaves unused keep their numbers, so that going back restores them.
    s.ChangerPorte(2);
    // Places gate C marks -1 keep 2 and 7, so going back to gate A restores 1, 2, 7.
    EXPECT_EQ(Numeros(s), (QStringList{"5", "2", "7"}));
    s.ChangerPorte(0);
    EXPECT_EQ(Numeros(s), (QStringList{"1", "2", "7"}));

    // An index past the last gate throws and leaves every pin number unchanged.
    EXPECT_THROW(s.ChangerPorte(3), ERangeError);
    EXPECT_EQ(Numeros(s), (QStringList{"1", "2", "7"}));
    EXPECT_EQ(s.NbPorte(), 3);
    EXPECT_EQ(s.TextePorte(0), QString::fromUtf8("Porte A ( n° 1 )  Broches: 1 2 7 "));
    EXPECT_EQ(s.TextePorte(2), QString::fromUtf8("Porte C ( n° 3 )  Broches: 5 "));
    EXPECT_THROW(s.TextePorte(3), ERangeError);

    TSymbole sansPorte;
    sansPorte.LBr.Add(NouvelleBroche("1", {0, 0}));
    // A symbol with no gates ignores the switch, keeps gate 0 and counts as one gate.
    sansPorte.ChangerPorte(4);
    EXPECT_EQ(sansPorte.Divers.PorteActive, 0);
    EXPECT_EQ(sansPorte.NbPorte(), 1);
}
