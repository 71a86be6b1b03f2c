// Symbols drawing the same outline hold it once; an edit of one of them never
// reaches the others, and the files stay byte for byte what they were.

#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"
#include "schemafixture.h"
#include "editionpartagee.h"
#include "support/tempdir.h"

#include "symbolefixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// A resistor of the library at AOrigine: its body and its two pins.
TSymbole* Resistance(TPoint AOrigine, const QString& ANom)
{
    // Four strokes draw a 1000 by 400 body centred on the origin, in the order top, right, bottom,
    // left. Stroke 1 therefore starts at (x+500, y-200): (91500, 46800) for R2. The pin lies 1000
    // to the left, with its labels at its connection point.
    auto* s = new TSymbole;
    s->Origine = AOrigine;
    const int x = AOrigine.X;
    const int y = AOrigine.Y;
    s->AjouterContour(TContour({x - 500, y - 200}, {x + 500, y - 200}, 0));
    s->AjouterContour(TContour({x + 500, y - 200}, {x + 500, y + 200}, 0));
    s->AjouterContour(TContour({x + 500, y + 200}, {x - 500, y + 200}, 0));
    s->AjouterContour(TContour({x - 500, y + 200}, {x - 500, y - 200}, 0));
    s->LBr.Add(new TBroche(QStringLiteral("1"), {x - 1000, y}, {x - 1000, y}, {x - 1000, y}, TGenreBroche::simpl,
                           TSens::gauche, QString(), 500, TTypeBrocheF::neutre, TTypeBrocheE::eNone,
                           TTypeBrocheT::tNone, TTypeBrocheP::prNone));
    s->Champ[1].Text = ANom;
    s->Champ[1].Visible = true;
    s->Champ[1].Pos = {x - 300, y - 400};
    return s;
}

// Two resistors far apart and a capacitor, whose body differs.
QString EcrireEchelle(const TempDir& dossier)
{
    // R1 and R2 differ only in place and name. C1's two vertical strokes give a body that differs
    // from theirs.
    TSchema d;
    AjouterFolioFixture(d, QStringLiteral("Echelle"), ftA4, poLandscape);
    d.ListS.Add(Resistance({2000, 2000}, QStringLiteral("R1")));
    d.ListS.Add(Resistance({91000, 47000}, QStringLiteral("R2")));
    auto* c = new TSymbole;
    c->Origine = {5000, 9000};
    c->AjouterContour(TContour({4900, 8800}, {4900, 9200}, 0));
    c->AjouterContour(TContour({5100, 8800}, {5100, 9200}, 0));
    c->Champ[1].Text = QStringLiteral("C1");
    d.ListS.Add(c);
    d.FileName = dossier.Chemin(QStringLiteral("echelle.qv5"));
    d.EcrireFichier();
    return d.FileName;
}

TEST(FormeContours, ReadingSharesEqualBodiesAndWritesTheSameBytes)
{
    TempDir dossier;
    const QString chemin = EcrireEchelle(dossier);
    TSchema d;
    d.FileName = chemin;
    d.LireFichier();
    ASSERT_EQ(d.ListS.Count(), 3);
    const TSymbole& r1 = *d.ListS.Symbole(0);
    const TSymbole& r2 = *d.ListS.Symbole(1);
    const TSymbole& c1 = *d.ListS.Symbole(2);
    // Equal bodies must be shared even though the stored strokes lie 89000 and 45000 apart.
    EXPECT_TRUE(r1.PartageContoursAvec(r2)) << "the same body at two places is held once";
    EXPECT_FALSE(r1.PartageContoursAvec(c1));
    EXPECT_EQ(r2.Contours()[1].A1, TPoint(91500, 46800)) << "each at its own place";
    EXPECT_EQ(r1.Contours()[1].A1, TPoint(2500, 1800));

    d.FileName = dossier.Chemin(QStringLiteral("relu.qv5"));
    d.EcrireFichier();
    // Sharing must not show in the file: written again, it matches the original byte for byte.
    EXPECT_EQ(LireOctets(d.FileName), LireOctets(chemin));
}

// Each edit changes r1 through EditerLePremierDeDeux, which checks that R2 and the written file
// keep their lines. A geometric edit also carries an expectation applied to a detached copy of the
// strokes. A null expectation leaves only those sharing checks.
TEST(FormeContours, AnEditOfOneSymbolLeavesTheOtherAsItWas)
{
    // An edit, and for a geometric one the same on contours held apart, as
    // the symbol's strokes must end.
    struct Edition {
        const char* nom;
        std::function<void(TSymbole&)> faire;
        std::function<void(TListContour&, TPoint)> attendu;
    };
    const std::vector<Edition> editions{
        {"colour", [](TSymbole& s) { s.ModifierColor(clRed, false); }, nullptr},
        {"width", [](TSymbole& s) { s.ModifierWidth(45); }, nullptr},
        {"style", [](TSymbole& s) { s.ModifierContourStyle(pDashDot); }, nullptr},
        {"move", [](TSymbole& s) { s.Deplacer({700, -300}); },
         [](TListContour& l, TPoint) { l.Deplacer({700, -300}); }},
        {"turn", [](TSymbole& s) { s.Tourner(s.Origine, 90); }, [](TListContour& l, TPoint o) { l.Tourner(o, 90); }},
        {"mirror", [](TSymbole& s) { s.Miroir2D({0, 0}, true); },
         [](TListContour& l, TPoint) { l.Miroir2D({0, 0}, true); }},
        {"scale", [](TSymbole& s) { s.Agrandir(2, true, dirHV); },
         [](TListContour& l, TPoint) { l.Agrandir(2, true, dirHV); }},
        {"stroke added", [](TSymbole& s) { s.AjouterContour(TContour({0, 0}, {10, 10}, 0)); }, nullptr},
        {"list edit", [](TSymbole& s) { s.ModifierContours([](TListContour& l) { l.FreeDelete(0); }); }, nullptr},
        {"cabinet rectangle", [](TSymbole& s) { s.Rectangle(3000, 1500, false); }, nullptr},
        {"emptied", [](TSymbole& s) { s.ClearFreeObjet(false); }, nullptr},
    };
    TempDir dossier;
    const QString chemin = EcrireEchelle(dossier);
    const auto partagent = [](const TSymbole& r1, const TSymbole& r2) { return r1.PartageContoursAvec(r2); };
    for (const Edition& e : editions) {
        SCOPED_TRACE(e.nom);
        EditerLePremierDeDeux(dossier, chemin, partagent, [&e](TSymbole& r1) {
            TListPossedee<TListContour> attendus;
            // The copy must be taken before the edit, so that the expectation starts from the same
            // strokes the edit does.
            r1.ContoursDans(attendus);
            if (e.attendu)
                e.attendu(attendus, r1.Origine);
            e.faire(r1);
            if (!e.attendu)
                return;
            // The counts must agree before indexing; the strokes are then compared through their
            // file text.
            ASSERT_EQ(r1.Contours().Count(), attendus.Count());
            for (int i = 0; i < attendus.Count(); ++i)
                EXPECT_EQ(r1.Contours()[i].EcrireFichier(), attendus.Contour(i)->EcrireFichier()) << i;
        });
    }
}

// DupliquerDans makes a copy that at first shares the body. After the live symbol is turned and
// recoloured, the copy keeps its lines and no longer shares.
TEST(FormeContours, CopiesShareUntilOneIsEdited)
{
    TempDir dossier;
    TSchema d;
    d.FileName = EcrireEchelle(dossier);
    d.LireFichier();
    // What an undo snapshot does: a copy of the whole document.
    TSchema copie;
    d.DupliquerDans(copie);
    TSymbole& vivant = *d.ListS.Symbole(0);
    const TSymbole& garde = *copie.ListS.Symbole(0);
    EXPECT_TRUE(vivant.PartageContoursAvec(garde));
    const QStringList avant = Corps(garde);
    vivant.Tourner(vivant.Origine, -90);
    vivant.ModifierColor(clBlue, true);
    EXPECT_EQ(Corps(garde), avant) << "the snapshot keeps the outline it was taken with";
    EXPECT_FALSE(vivant.PartageContoursAvec(garde));

    // A copy leaves the strokes' working groups behind, shared or not.
    TSymbole groupes;
    // A group number set while editing the list stays on the original, but Dupliquer drops it to 0
    // and keeps the geometry.
    groupes.ModifierContours([](TListContour& l) {
        auto c = std::make_unique<TContour>(TPoint{0, 0}, TPoint{100, 0});
        c->Gr = 3;
        l.AddPossede(std::move(c));
    });
    const std::unique_ptr<TSymbole> sansGroupe(groupes.Dupliquer());
    EXPECT_EQ(groupes.Contours()[0].Gr, 3);
    EXPECT_EQ(sansGroupe->Contours()[0].Gr, 0);
    EXPECT_EQ(sansGroupe->Contours()[0].A2, TPoint(100, 0));
}

TEST(FormeContours, MovingChecksEveryStrokeStillFits)
{
    TSymbole s;
    // A move of 50 would take INT_MAX - 10 past INT_MAX, so it throws and leaves the lines
    // unchanged. A move of 5 gives INT_MAX - 5, and Y becomes 0 + 7.
    s.AjouterContour(TContour({INT_MAX - 100, 0}, {INT_MAX - 10, 0}, 0));
    const QStringList avant = Corps(s);
    EXPECT_ANY_THROW(s.Deplacer({50, 0}));
    EXPECT_EQ(Corps(s), avant);
    s.Deplacer({5, 7});
    EXPECT_EQ(s.Contours()[0].A2, TPoint(INT_MAX - 5, 7));
    // Strokes too far from the origin to be kept relative to it.
    TSymbole loin;
    // Between -2e9 and 2e9 lie 4e9 units, beyond int, yet the stroke still reads back at its
    // absolute place and moves by -10 to 1999999990.
    loin.Origine = {-2000000000, 0};
    loin.AjouterContour(TContour({2000000000, 0}, {2000000000, 10}, 0));
    EXPECT_EQ(loin.Contours()[0].A1, TPoint(2000000000, 0));
    loin.Deplacer({-10, 0});
    EXPECT_EQ(loin.Contours()[0].A1, TPoint(1999999990, 0));
}

TEST(FormeContours, HitTestFollowsTheSymbolsPlace)
{
    std::unique_ptr<TSymbole> s(Resistance({2000, 2000}, QStringLiteral("R1")));
    // The top stroke is at Y 1800, so (2000, 1850) is 50 away and within the tolerance of 100. The
    // centre is 200 from the top and bottom strokes and 500 from the sides, so it misses.
    EXPECT_TRUE(s->PointSurDessin({2000, 1850}, 100)) << "within 1 mm of the top stroke";
    EXPECT_FALSE(s->PointSurDessin({2000, 2000}, 100)) << "inside the body, far from every stroke";
    // After a move of 10000, only the moved point hits.
    s->Deplacer({10000, 0});
    EXPECT_FALSE(s->PointSurDessin({2000, 1850}, 100));
    EXPECT_TRUE(s->PointSurDessin({12000, 1850}, 100));
}

} // namespace
