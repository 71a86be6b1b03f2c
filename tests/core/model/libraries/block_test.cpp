/*
 * Tests TBlock, a selection of a schematic's objects taken from a rectangle on the active sheet.
 * Creer collects junctions, texts, logos, symbols, bus entries, title-block items and wires. Each
 * wire and bus entry is kept in a record whose AutoConnect flag says whether it moves whole or by
 * one stretched end. A block first holds references into the document. Dupliquer, DupliquerDans
 * and Supprimer make it the owner of the objects it holds, and Clear frees them. Ajouter appends
 * copies back into the document, while Deplacer, Tourner, ChangerDeFolio, Centrer and Positionner
 * act on whatever the block holds.
 */
#include "core/model/libraries/block.h"

#include "core/foundation/geometry.h"
#include "core/model/document/schema.h"
#include "support/objetsessai.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A document of two sheets, the first active; it owns what the tests put in it.
struct Doc : SchemaEssai {
    // Sheet 0 is the active sheet for every test unless Dive.FActif is changed. Sheet 1 serves as
    // "another sheet".
    Doc()
    {
        ListFo.Add(new TFolio);
        ListFo.Add(new TFolio);
        ListFo.Folio(1)->SetOrdre(1);
    }
    TEntreBus* EntreBus(TPoint a1, TPoint a2)
    {
        // The bus entry carries the text "D0" and size 4, and belongs to the document's ListE.
        auto* e = new TEntreBus(a1, a2, QStringLiteral("D0"), 4);
        ListE.Add(e);
        return e;
    }
    // A symbol whose body (one stroke) lies around `corps` and whose pins end at the given points.
    TSymbole* Symbole(TPoint corps, std::initializer_list<TPoint> broches, int folio = 0)
    {
        auto* s = new TSymbole;
        // The body is a single stroke 100 units long from `corps`. Only this body decides whether
        // the symbol lies in the rectangle, so its pins can sit far outside it.
        s->AjouterContour(TContour(corps, {corps.X + 100, corps.Y}));
        for (TPoint p : broches)
            s->LBr.Add(new TBroche(QStringLiteral("1"), p, p, p, TGenreBroche::simpl, TSens::gauche, QString(), 300,
                                   TTypeBrocheF::entree, TTypeBrocheE::eNone, TTypeBrocheT::tNone,
                                   TTypeBrocheP::prNone));
        s->SetFolio(folio);
        ListS.Add(s);
        return s;
    }
    TTexte* Texte(TPoint p, int folio = 0)
    {
        // The text "R1" is placed at p on the given sheet.
        auto* t = new TTexte(folio, p, QStringLiteral("R1"), QString(), TA_LEFT, PoliceDefaut);
        ListT.Add(t);
        return t;
    }
};

// --- Making a block ------------------------------------------------------------------

TEST(Block, LeMilieuEstLeCentreDuRectangleSurLaGrilleDe400)
{
    // The centre is truncated to a multiple of 400, toward zero. For example, (1234+4321)/2 = 2777
    // gives 2400, and (5678+8765)/2 = 7221 gives 7200. On the negative side, (-1000+100)/2 = -450
    // gives -400, and (-300-900)/2 = -600 gives -400.
    const struct {
        TPoint a, b, milieu;
    } cas[] = {
        {{1234, 5678}, {4321, 8765}, {2400, 7200}},
        {{4321, 8765}, {1234, 5678}, {2400, 7200}},
        {{-1000, -300}, {100, -900}, {-400, -400}}, // toward zero on the negative side
        {{0, 0}, {800, 800}, {400, 400}},
    };
    for (const auto& c : cas) {
        Doc doc;
        // A junction at (0, 0) lies outside the first three rectangles, so PMilieu and Initial are
        // set even when nothing is taken.
        doc.Jonction({0, 0});
        TBlock b;
        b.Creer(doc, c.a, c.b, false);
        EXPECT_EQ(b.PMilieu, c.milieu) << c.a.X << "," << c.a.Y;
        EXPECT_EQ(b.Initial, c.milieu);
    }
}

TEST(Block, UnRectangleSansObjetDonneUnBlocNonValide)
{
    Doc doc;
    doc.Jonction({5000, 5000});
    // This junction is inside the rectangle but on sheet 1, so it does not count. That leaves the
    // block empty and not valid.
    doc.Jonction({100, 100}, 1); // another sheet
    TBlock b;
    EXPECT_FALSE(b.Creer(doc, {0, 0}, {1000, 1000}, true));
    EXPECT_FALSE(b.Valide);
    EXPECT_TRUE(b.IsVide());
}

TEST(Block, SeulsLesObjetsDeLaFeuilleActiveDansLeRectangleSontPris)
{
    Doc doc;
    TJonction* dedans = doc.Jonction({500, 500});
    // The point (1000, 1001) is one unit past the edge and stays out, while the text at (1000,
    // 1000) on the edge is taken. Logos are judged by Pos and by their sheet.
    doc.Jonction({1000, 1001});
    doc.Jonction({500, 500}, 1);
    TTexte* texte = doc.Texte({1000, 1000}); // on the edge
    doc.Texte({200, 200}, 1);
    auto* logo = new TLogoQV(200, 200, QString(), 0);
    logo->Pos = {300, 300};
    doc.ListLo.Add(logo);
    auto* ailleurs = new TLogoQV(200, 200, QString(), 1);
    ailleurs->Pos = {300, 300};
    doc.ListLo.Add(ailleurs);

    TBlock b;
    EXPECT_TRUE(b.Creer(doc, {0, 0}, {1000, 1000}, false));
    ASSERT_EQ(b.ListJ.Count(), 1);
    EXPECT_EQ(b.ListJ[0], dedans);
    ASSERT_EQ(b.ListT.Count(), 1);
    EXPECT_EQ(b.ListT[0], texte);
    ASSERT_EQ(b.ListLo.Count(), 1);
    EXPECT_EQ(b.ListLo[0], logo);
    // Creer only gathers references, so the block does not own what it lists.
    EXPECT_FALSE(b.Proprietaire());
}

// Which wires a rectangle from (0, 0) to (1000, 1000) takes, and how they follow
// a move of (400, 0).
struct CasFil {
    const char* nom;
    TPoint a1, a2;
    // The stretch argument given to Creer.
    bool garderExt;
    bool pris;
    // The expected AutoConnect value: true when the wire is taken whole, false when only its
    // inside end follows the block.
    bool entier;
    TPoint a1Apres, a2Apres;
};

class FilsDuBloc : public ::testing::TestWithParam<CasFil> {};

TEST_P(FilsDuBloc, PrisEntiersOuEtirablesSelonLeursBouts)
{
    const CasFil& c = GetParam();
    Doc doc;
    TFilBus* f = doc.Fil(c.a1, c.a2);
    TBlock b;
    b.Creer(doc, {0, 0}, {1000, 1000}, c.garderExt);
    ASSERT_EQ(b.ListDF.Count(), c.pris ? 1 : 0);
    if (!c.pris)
        return;
    EXPECT_EQ(b.DeleteF(0)->F, f);
    // Each taken wire is reached through its DeleteF record, which pairs the wire with its mode.
    EXPECT_EQ(b.DeleteF(0)->AutoConnect, c.entier);
    b.Deplacer({400, 0});
    EXPECT_EQ(f->A1, c.a1Apres);
    EXPECT_EQ(f->A2, c.a2Apres);
    // The rectangle's centre (400, 400) moved by (400, 0) gives (800, 400).
    EXPECT_EQ(b.PMilieu, (TPoint{800, 400}));
}

INSTANTIATE_TEST_SUITE_P(
    Block, FilsDuBloc,
    ::testing::Values(
        CasFil{"dedans", {100, 100}, {900, 100}, false, true, true, {500, 100}, {1300, 100}},
        CasFil{"sur le bord", {0, 1000}, {1000, 1000}, false, true, true, {400, 1000}, {1400, 1000}},
        CasFil{"un bout sans garder", {500, 500}, {5000, 500}, false, false, false, {}, {}},
        // The end inside becomes A2, the only one that moves.
        CasFil{"A1 dedans", {500, 500}, {5000, 500}, true, true, false, {5000, 500}, {900, 500}},
        CasFil{"A2 dedans", {5000, 500}, {500, 500}, true, true, false, {5000, 500}, {900, 500}},
        CasFil{"dehors", {2000, 0}, {3000, 0}, true, false, false, {}, {}}),
    [](const ::testing::TestParamInfo<CasFil>& i) {
        // The case name becomes the test name, with spaces turned into underscores.
        return QString::fromUtf8(i.param.nom).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

TEST(Block, UnFilTenuParLesBrochesDUnSymbolePrisVientEntier)
{
    Doc doc;
    // The body lies in the rectangle, both pins outside it.
    TSymbole* s = doc.Symbole({400, 400}, {{-2000, 400}, {3000, 400}});
    TFilBus* f = doc.Fil({-2000, 400}, {3000, 400});
    TFilBus* unBout = doc.Fil({3000, 400}, {6000, 400});
    TBlock b;
    EXPECT_TRUE(b.Creer(doc, {0, 0}, {1000, 1000}, false));
    ASSERT_EQ(b.ListS.Count(), 1);
    EXPECT_EQ(b.ListS[0], s);
    ASSERT_EQ(b.ListDF.Count(), 1);
    EXPECT_EQ(b.DeleteF(0)->F, f);
    EXPECT_TRUE(b.DeleteF(0)->AutoConnect);

    // With stretching, the wire with one end on a pin comes too, turned.
    b.Creer(doc, {0, 0}, {1000, 1000}, true);
    ASSERT_EQ(b.ListDF.Count(), 2);
    EXPECT_EQ(b.DeleteF(1)->F, unBout);
    EXPECT_FALSE(b.DeleteF(1)->AutoConnect);
    // The wire with one end on a pin is swapped so that A2 is its pin end, which is the end that
    // moves.
    EXPECT_EQ(unBout->A2, (TPoint{3000, 400}));
}

TEST(Block, UneEntreeDeBusEtirableNEstPasRetourneeEtSuitParSonA1)
{
    Doc doc;
    TEntreBus* e = doc.EntreBus({500, 500}, {700, 1700});
    TBlock b;
    b.Creer(doc, {0, 0}, {1000, 1000}, false);
    // With the A1 end inside and the A2 end outside, the bus entry is taken only when stretching
    // is asked for.
    EXPECT_EQ(b.ListDE.Count(), 0);

    b.Creer(doc, {0, 0}, {1000, 1000}, true);
    ASSERT_EQ(b.ListDE.Count(), 1);
    EXPECT_FALSE(b.DeleteE(0)->AutoConnect);
    EXPECT_EQ(e->A1, (TPoint{500, 500}));
    // The expected result is computed with DeplacerA1 on a copy: the block moves an entry by its
    // A1 end, leaving its ends in order.
    TEntreBus attendue(e->A1, e->A2, e->Text, e->Taille);
    attendue.DeplacerA1({400, 400});
    b.Deplacer({400, 400});
    EXPECT_EQ(e->A1, attendue.A1);
    EXPECT_EQ(e->A2, attendue.A2);
}

TEST(Block, LesObjetsDuCartoucheDeLaFeuilleActiveSontPris)
{
    Doc doc;
    TFolio* f0 = doc.ListFo.Folio(0);
    auto* dedans = new TTexte(0, {200, 200}, QStringLiteral("Titre"), QString(), TA_LEFT, PoliceDefaut);
    auto* dehors = new TTexte(0, {5000, 200}, QStringLiteral("Date"), QString(), TA_LEFT, PoliceDefaut);
    f0->LCartoucheTex.Add(dedans);
    f0->LCartoucheTex.Add(dehors);
    auto* trait = new TDessinDsT(0, dst_lign, {100, 100}, {900, 100}, TTraitStyle());
    f0->LCartoucheDst.Add(trait);
    // The sheet 1 title text lies in the same rectangle but must be ignored.
    doc.ListFo.Folio(1)->LCartoucheTex.Add(
        new TTexte(1, {200, 200}, QStringLiteral("Autre"), QString(), TA_LEFT, PoliceDefaut));

    TBlock b;
    EXPECT_TRUE(b.Creer(doc, {0, 0}, {1000, 1000}, false));
    ASSERT_EQ(b.LCartTex.Count(), 1);
    EXPECT_EQ(b.LCartTex[0], dedans);
    ASSERT_EQ(b.LCartDst.Count(), 1);
    EXPECT_EQ(b.LCartDst[0], trait);
}

// --- Copies, adding and removing -------------------------------------------------------

TEST(Block, DupliquerRemplaceChaqueObjetParUneCopieQueLeBlocPossede)
{
    Doc doc;
    TJonction* j = doc.Jonction({500, 500});
    TFilBus* f = doc.Fil({500, 500}, {5000, 500});
    doc.Symbole({400, 400}, {{600, 600}});
    TBlock b;
    b.Creer(doc, {0, 0}, {1000, 1000}, true);
    // The copies replace the references, but each wire record keeps the stretch mode it had.
    b.Dupliquer();
    EXPECT_TRUE(b.Proprietaire());
    ASSERT_EQ(b.ListJ.Count(), 1);
    EXPECT_NE(b.ListJ[0], j);
    EXPECT_NE(b.DeleteF(0)->F, f);
    EXPECT_FALSE(b.DeleteF(0)->AutoConnect) << "the record keeps its stretch mode";
    EXPECT_NE(b.ListS[0], doc.ListS[0]);

    b.Deplacer({400, 0});
    EXPECT_EQ(j->Pos(), (TPoint{500, 500})) << "the document's objects do not move with the copies";
    // A2 is (500, 500) because Creer swapped the wire's ends in the document's own wire. The move
    // of the copies leaves that wire alone.
    EXPECT_EQ(f->A2, (TPoint{500, 500}));
    // Duplicating an owning block again frees what it replaces (checked by the leak detector).
    b.Dupliquer();
    EXPECT_EQ(b.ListJ.Count(), 1);
}

TEST(Block, DupliquerDansDonneAUnAutreBlocSesPropresCopies)
{
    Doc doc;
    doc.Jonction({500, 500});
    doc.Fil({500, 500}, {5000, 500});
    TBlock b;
    b.Creer(doc, {0, 0}, {1000, 1000}, true);
    TBlock c;
    // Block c starts with references. DupliquerDans replaces them with copies made from b, while b
    // still holds references and the document gains nothing.
    c.Creer(doc, {0, 0}, {1000, 1000}, false); // references, replaced by the copies
    b.DupliquerDans(c);
    EXPECT_TRUE(c.Proprietaire());
    EXPECT_FALSE(b.Proprietaire());
    EXPECT_EQ(c.PMilieu, b.PMilieu);
    EXPECT_TRUE(c.Valide);
    ASSERT_EQ(c.ListDF.Count(), 1);
    EXPECT_NE(c.DeleteF(0)->F, b.DeleteF(0)->F);
    EXPECT_FALSE(c.DeleteF(0)->AutoConnect);
    EXPECT_EQ(c.DeleteF(0)->F->A2, b.DeleteF(0)->F->A2);
    EXPECT_EQ(doc.ListJ.Count(), 1);
}

// Counts calls to the palette refresh hook during Ajouter.
int RafraichissementsPalette = 0;

TEST(Block, AjouterAppendDesCopiesALaFeuilleQueLeBlocDit)
{
    Doc doc;
    doc.Jonction({500, 500});
    doc.Fil({100, 100}, {900, 100});
    doc.EntreBus({500, 500}, {700, 700});
    doc.Symbole({400, 400}, {{600, 600}});
    doc.ListFo.Folio(0)->LCartoucheTex.Add(
        new TTexte(0, {200, 200}, QStringLiteral("Titre"), QString(), TA_LEFT, PoliceDefaut));
    TBlock b;
    b.Creer(doc, {0, 0}, {1000, 1000}, false);
    b.Dupliquer();
    // After the move to sheet 1 and the shift of (2000, 0), the copies land there. The junction
    // goes from (500, 500) to (2500, 500), and the wire's A1 from (100, 100) to (2100, 100).
    b.ChangerDeFolio(1);
    b.Deplacer({2000, 0});
    doc.Dive.FActif = 1;

    RafraichissementsPalette = 0;
    RafraichirPaletteBloc = [](TSchema&) { ++RafraichissementsPalette; };
    b.Ajouter(doc, false);
    // The hook is cleared again so that no later test calls a lambda that points at this counter.
    RafraichirPaletteBloc = nullptr;

    EXPECT_EQ(RafraichissementsPalette, 1);
    EXPECT_EQ(doc.ListS.Count(), 1) << "symbols are left to the caller";
    ASSERT_EQ(doc.ListJ.Count(), 2);
    EXPECT_EQ(doc.ListJ.Jonction(1)->Folio(), 1);
    EXPECT_EQ(doc.ListJ.Jonction(1)->Pos(), (TPoint{2500, 500}));
    EXPECT_NE(doc.ListJ[1], b.ListJ[0]);
    ASSERT_EQ(doc.ListF.Count(), 2);
    EXPECT_EQ(doc.ListF.FilBus(1)->A1, (TPoint{2100, 100}));
    EXPECT_EQ(doc.ListE.Count(), 2);
    ASSERT_EQ(doc.ListFo.Folio(1)->LCartoucheTex.Count(), 1);
    EXPECT_EQ(doc.ListFo.Folio(1)->LCartoucheTex.Texte(0)->Folio(), 1);

    // Symbols are appended only when the second argument is true. The first call left them out.
    b.Ajouter(doc, true);
    EXPECT_EQ(doc.ListS.Count(), 2);
    EXPECT_EQ(doc.ListS.Symbole(1)->Folio(), 1);
}

TEST(Block, SupprimerRetireLesObjetsDuDocumentEtLeBlocLesGarde)
{
    Doc doc;
    TJonction* j = doc.Jonction({500, 500});
    TJonction* reste = doc.Jonction({5000, 500});
    TFilBus* f = doc.Fil({500, 500}, {5000, 500});
    auto* titre = new TTexte(0, {200, 200}, QStringLiteral("Titre"), QString(), TA_LEFT, PoliceDefaut);
    doc.ListFo.Folio(0)->LCartoucheTex.Add(titre);
    TBlock b;
    b.Creer(doc, {0, 0}, {1000, 1000}, true);
    // The objects leave the document's lists, including sheet 0's title texts. The block now owns
    // them unchanged, and the junction at (5000, 500) outside the rectangle stays.
    b.Supprimer(doc);
    EXPECT_TRUE(b.Proprietaire());
    ASSERT_EQ(doc.ListJ.Count(), 1);
    EXPECT_EQ(doc.ListJ[0], reste);
    EXPECT_TRUE(doc.ListF.IsVide());
    EXPECT_TRUE(doc.ListFo.Folio(0)->LCartoucheTex.IsVide());
    // Still whole in the block, which frees them at its end.
    EXPECT_EQ(b.ListJ[0], j);
    EXPECT_EQ(j->Pos(), (TPoint{500, 500}));
    EXPECT_EQ(b.DeleteF(0)->F, f);
    EXPECT_EQ(b.LCartTex[0], titre);
}

TEST(Block, ClearLaisseLesObjetsDuDocumentEtLibereLesCopies)
{
    Doc doc;
    doc.Jonction({500, 500});
    doc.Fil({500, 500}, {5000, 500});
    TBlock b;
    b.Creer(doc, {0, 0}, {1000, 1000}, true);
    // On a block of references, Clear empties the block and leaves the document's objects where
    // they were.
    b.Clear();
    EXPECT_TRUE(b.IsVide());
    EXPECT_EQ(doc.ListJ.Count(), 1);
    EXPECT_EQ(doc.ListJ.Jonction(0)->Pos(), (TPoint{500, 500}));

    b.Creer(doc, {0, 0}, {1000, 1000}, true);
    b.Dupliquer();
    // On an owning block, Clear frees the copies and gives up ownership, while the document keeps
    // its one junction.
    b.Clear();
    EXPECT_FALSE(b.Proprietaire());
    EXPECT_TRUE(b.IsVide());
    EXPECT_EQ(doc.ListJ.Count(), 1);
}

// --- Geometry --------------------------------------------------------------------------

TEST(Block, TournerFaitUnQuartDeTourEtNeTourneQueLeBoutEtirable)
{
    Doc doc;
    TJonction* j = doc.Jonction({800, 400});
    TFilBus* f = doc.Fil({400, 400}, {5000, 400});
    TBlock b;
    b.Creer(doc, {0, 0}, {800, 800}, true);
    ASSERT_EQ(b.PMilieu, (TPoint{400, 400}));
    // The junction turns a quarter turn about (400, 400). The wire's end at (5000, 400) is outside
    // the rectangle, so it keeps its place. The stretched A2 sits on the centre of the turn, so it
    // does not move either.
    b.Tourner({400, 400});
    TPoint attendu{800, 400};
    TournerPoint(attendu, {400, 400}, 90);
    EXPECT_EQ(j->Pos(), attendu);
    EXPECT_EQ(f->A1, (TPoint{5000, 400})) << "the outside end stays";
    EXPECT_EQ(f->A2, (TPoint{400, 400}));
    EXPECT_EQ(b.PMilieu, (TPoint{400, 400}));

    // Turning about (0, 0) moves the centre, and the stretched A2 follows it.
    b.Tourner({0, 0});
    TPoint milieu{400, 400};
    TournerPoint(milieu, {0, 0}, 90);
    EXPECT_EQ(b.PMilieu, milieu);
    EXPECT_EQ(f->A2, milieu);
}

TEST(Block, ChangerDeFolioMetToutSurLaFeuille)
{
    Doc doc;
    doc.Jonction({500, 500});
    doc.Fil({500, 500}, {5000, 500});
    doc.EntreBus({500, 500}, {700, 700});
    doc.Symbole({400, 400}, {{600, 600}});
    doc.Texte({600, 600});
    auto* logo = new TLogoQV(100, 100, QString(), 0);
    doc.ListLo.Add(logo);
    doc.ListFo.Folio(0)->LCartoucheTex.Add(
        new TTexte(0, {200, 200}, QStringLiteral("Titre"), QString(), TA_LEFT, PoliceDefaut));
    TBlock b;
    b.Creer(doc, {0, 0}, {1000, 1000}, true);
    // Each kind of taken object, title texts included, is moved onto sheet 1 in place.
    b.ChangerDeFolio(1);
    EXPECT_EQ(doc.ListJ.Jonction(0)->Folio(), 1);
    EXPECT_EQ(doc.ListF.FilBus(0)->Folio(), 1);
    EXPECT_EQ(doc.ListE.EntreBus(0)->Folio(), 1);
    EXPECT_EQ(doc.ListS.Symbole(0)->Folio(), 1);
    EXPECT_EQ(doc.ListT.Texte(0)->Folio(), 1);
    EXPECT_EQ(logo->Folio, 1);
    EXPECT_EQ(b.LCartTex.Texte(0)->Folio(), 1);
}

TEST(Block, TailleEtCentrage)
{
    Doc doc;
    doc.Jonction({500, 500});
    doc.Jonction({700, 900});
    TBlock b;
    b.Creer(doc, {0, 0}, {1000, 1000}, false);
    TTaille t;
    b.CalculerTaille(t);
    // The two junctions span 500..700 and 500..900, and the size comes out at 500, 500, 710, 910.
    EXPECT_EQ(t, (TTaille{500, 500, 710, 910}));

    // Centring a 210 by 410 box in 0..1000 puts its corner at ((1000-210)/2, (1000-410)/2) = (395,
    // 295), a shift of (-105, -205). PMilieu was (400, 400), the truncated centre, and the same
    // shift takes it to (295, 195).
    b.Centrer(0, 0, 1000, 1000);
    b.CalculerTaille(t);
    EXPECT_EQ(t, (TTaille{395, 295, 605, 705}));
    EXPECT_EQ(b.PMilieu, (TPoint{295, 195}));

    TBlock vide;
    vide.CalculerTaille(t);
    // An empty block reports TailleInitiale, and Centrer leaves its PMilieu at (0, 0).
    EXPECT_EQ(t, TailleInitiale);
    vide.Centrer(0, 0, 1000, 1000);
    EXPECT_EQ(vide.PMilieu, (TPoint{0, 0}));
}

TEST(Block, PositionnerAmeneLeMilieuAuPoint)
{
    Doc doc;
    TJonction* j = doc.Jonction({500, 500});
    TBlock b;
    b.Creer(doc, {0, 0}, {800, 800}, false);
    // PMilieu was (400, 400), so the whole block shifts by (3600, 3600). That takes the junction
    // from (500, 500) to (4100, 4100).
    b.Positionner({4000, 4000});
    EXPECT_EQ(b.PMilieu, (TPoint{4000, 4000}));
    EXPECT_EQ(j->Pos(), (TPoint{4100, 4100}));
}

} // namespace
