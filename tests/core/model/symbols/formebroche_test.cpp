// Pins that are the same but for where they lie hold their form once; an edit
// of one pin never reaches the others, and the files stay byte for byte what
// they were.

#include "core/foundation/geometry.h"
#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"
#include "schemafixture.h"
#include "editionpartagee.h"
#include "support/tempdir.h"

#include "symbolefixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <thread>

namespace {

TBroche* NouvelleBroche(const QString& ANum, const QString& ANom, TPoint APos, TSens ASens, TPoint APosNom,
                        TPoint APosNum)
{
    return new TBroche(ANum, APos, APosNom, APosNum, TGenreBroche::simpl, ASens, ANom, 500, TTypeBrocheF::entree,
                       TTypeBrocheE::analogique, TTypeBrocheT::tNone, TTypeBrocheP::prNone);
}

// A two-gate part at AOrigine: a body, two named pins whose labels lie apart
// from their connection points, and the gates A (pins 1, 2) and B (3, 4).
TSymbole* Porte(TPoint AOrigine, const QString& ANom)
{
    auto* s = new TSymbole;
    s->Origine = AOrigine;
    const int x = AOrigine.X;
    const int y = AOrigine.Y;
    s->AjouterContour(TContour({x - 500, y - 200}, {x + 500, y - 200}, 0));
    s->LBr.Add(NouvelleBroche(QStringLiteral("1"), QStringLiteral("IN"), {x - 1000, y}, TSens::gauche,
                              {x - 400, y - 150}, {x - 900, y - 300}));
    s->LBr.Add(NouvelleBroche(QStringLiteral("2"), QStringLiteral("OUT"), {x + 1000, y}, TSens::droite,
                              {x + 100, y - 150}, {x + 700, y - 300}));
    auto* a = new TPorte;
    a->Table[0] = 1;
    a->Table[1] = 2;
    auto* b = new TPorte;
    b->Table[0] = 3;
    b->Table[1] = 4;
    s->Rares().LPo.Add(a);
    s->Rares().LPo.Add(b);
    s->Champ[1].Text = ANom;
    s->Champ[1].Visible = true;
    s->Champ[1].Pos = {x - 300, y - 400};
    return s;
}

// Two equal parts far apart.
QString EcrireDeuxPortes(const TempDir& dossier)
{
    TSchema d;
    AjouterFolioFixture(d, QStringLiteral("Portes"), ftA4, poLandscape);
    d.ListS.Add(Porte({2000, 2000}, QStringLiteral("U1")));
    d.ListS.Add(Porte({91000, 47000}, QStringLiteral("U2")));
    d.FileName = dossier.Chemin(QStringLiteral("portes.qv5"));
    d.EcrireFichier();
    return d.FileName;
}

TEST(FormeBroche, ReadingSharesEqualPinsAndWritesTheSameBytes)
{
    TempDir dossier;
    const QString chemin = EcrireDeuxPortes(dossier);
    TSchema d;
    d.FileName = chemin;
    d.LireFichier();
    ASSERT_EQ(d.ListS.Count(), 2);
    const TSymbole& u1 = *d.ListS.Symbole(0);
    const TSymbole& u2 = *d.ListS.Symbole(1);
    ASSERT_EQ(u1.LBr.Count(), 2);
    EXPECT_TRUE(u1.LBr.Broche(0)->PartageFormeAvec(*u2.LBr.Broche(0))) << "the same pin at two places is held once";
    EXPECT_TRUE(u1.LBr.Broche(1)->PartageFormeAvec(*u2.LBr.Broche(1)));
    EXPECT_FALSE(u1.LBr.Broche(0)->PartageFormeAvec(*u1.LBr.Broche(1)));
    EXPECT_EQ(u2.LBr.Broche(0)->PosNom(), TPoint(90600, 46850)) << "each label where its pin lies";
    EXPECT_EQ(u1.LBr.Broche(0)->PosNum(), TPoint(1100, 1700));

    d.FileName = dossier.Chemin(QStringLiteral("relu.qv5"));
    d.EcrireFichier();
    EXPECT_EQ(LireOctets(d.FileName), LireOctets(chemin));
}

TEST(FormeBroche, AnEditOfOnePinLeavesTheOtherSymbolAsItWas)
{
    struct Edition {
        const char* nom;
        std::function<void(TSymbole&)> faire;
    };
    const std::vector<Edition> editions{
        // What the symbol dialog and the pin commands write.
        {"pin name and number", [](TSymbole& s) {
             s.LBr.Broche(0)->SetNom(QStringLiteral("CLK"));
             s.LBr.Broche(1)->SetNum(QStringLiteral("7"));
         }},
        {"pin font", [](TSymbole& s) {
             TPolice p = s.LBr.Broche(0)->PoliceNom();
             p.Haut = 450;
             s.LBr.Broche(0)->SetPoliceNom(p);
             s.ModifierPoliceBrocheNom(*s.LBr.Broche(0), false);
         }},
        {"pin kinds", [](TSymbole& s) {
             s.ChangerBrocheGenre(TGenreBroche::negat);
             s.ChangerBrocheTypeE(TTypeBrocheE::digital);
         }},
        {"pin length", [](TSymbole& s) { s.ChangerBrocheLongueur(300); }},
        {"labels placed again", [](TSymbole& s) {
             s.ForcerOrientationPolice();
             s.ReplacerNomBroche();
             s.ReplacerNumBroche();
         }},
        {"label moved", [](TSymbole& s) { s.LBr.Broche(1)->SetPosNom({0, 0}); }},
        {"exchange", [](TSymbole& s) { s.LBr.Broche(0)->Permuter(1, *s.LBr.Broche(1)); }},
        {"renumber", [](TSymbole& s) { s.LBr.ChangerBrocheNumero(QStringLiteral("2"), QStringLiteral("12")); }},
        {"gate swap", [](TSymbole& s) { s.ChangerPorte(1); }},
        {"colour", [](TSymbole& s) { s.ModifierColor(clRed, true); }},
        {"move", [](TSymbole& s) { s.Deplacer({700, -300}); }},
        {"turn", [](TSymbole& s) { s.Tourner(s.Origine, 90); }},
        {"mirror", [](TSymbole& s) { s.Miroir2D({0, 0}, true); }},
        {"scale", [](TSymbole& s) { s.Agrandir(2, true, dirHV); }},
    };
    TempDir dossier;
    const QString chemin = EcrireDeuxPortes(dossier);
    const auto partagent = [](const TSymbole& u1, const TSymbole& u2) {
        return u1.LBr.Broche(0)->PartageFormeAvec(*u2.LBr.Broche(0));
    };
    for (const Edition& e : editions) {
        SCOPED_TRACE(e.nom);
        EditerLePremierDeDeux(dossier, chemin, partagent, e.faire);
    }
}

TEST(FormeBroche, GeometryActsOnTheLabelsWhereTheyLie)
{
    std::unique_ptr<TSymbole> s(Porte({2000, 2000}, QStringLiteral("U1")));
    TBroche& b = *s->LBr.Broche(0);
    // Moving a pin moves its labels by as much.
    b.Deplacer({10, 20});
    EXPECT_EQ(b.Pos, TPoint(1010, 2020));
    EXPECT_EQ(b.PosNom(), TPoint(1610, 1870));
    // Turning turns each point about the centre, and the direction.
    b.Tourner({0, 0}, 90);
    TPoint nom{1610, 1870};
    TournerPoint(nom, {0, 0}, 90);
    TPoint pos{1010, 2020};
    TournerPoint(pos, {0, 0}, 90);
    EXPECT_EQ(b.Pos, pos);
    EXPECT_EQ(b.PosNom(), nom);
    EXPECT_EQ(b.Sens(), TSens::haut);
    // Its length and its connection point alone change; the labels stay.
    const TPoint posNum = b.PosNum();
    b.ChangerLongueur(200);
    EXPECT_EQ(b.Long(), 200);
    EXPECT_EQ(b.Pos, TPoint(pos.X, pos.Y + 300));
    EXPECT_EQ(b.PosNom(), nom);
    EXPECT_EQ(b.PosNum(), posNum);
    b.DeplacerConnexion({5, 5});
    EXPECT_EQ(b.Pos, TPoint(5, 5));
    EXPECT_EQ(b.PosNom(), nom);
}

TEST(FormeBroche, CopiesShareUntilOneIsEdited)
{
    TempDir dossier;
    TSchema d;
    d.FileName = EcrireDeuxPortes(dossier);
    d.LireFichier();
    // What an undo snapshot does: a copy of the whole document.
    TSchema copie;
    d.DupliquerDans(copie);
    TSymbole& vivant = *d.ListS.Symbole(0);
    const TSymbole& garde = *copie.ListS.Symbole(0);
    EXPECT_TRUE(vivant.LBr.Broche(1)->PartageFormeAvec(*garde.LBr.Broche(1)));
    const QStringList avant = Corps(garde);
    vivant.Tourner(vivant.Origine, -90);
    vivant.LBr.Broche(1)->SetNom(QStringLiteral("Q"));
    vivant.ChangerPorte(1);
    EXPECT_EQ(Corps(garde), avant) << "the snapshot keeps the pins it was taken with";
    // Undoing puts the snapshot's pins back: the edit is gone.
    TSchema restaure;
    copie.DupliquerDans(restaure);
    EXPECT_EQ(Corps(*restaure.ListS.Symbole(0)), avant);
}

TEST(FormeBroche, LabelsFarFromTheirPinAreKeptAndChecked)
{
    // Labels at the far ends of the coordinates from their pin.
    TBroche b(QStringLiteral("1"), {-2000000000, 0}, {2000000000, 5}, {-2000000000, -7}, TGenreBroche::simpl,
              TSens::gauche, QString(), 500, TTypeBrocheF::entree, TTypeBrocheE::eNone, TTypeBrocheT::tNone,
              TTypeBrocheP::prNone);
    EXPECT_EQ(b.PosNom(), TPoint(2000000000, 5));
    EXPECT_EQ(b.PosNum(), TPoint(-2000000000, -7));
    const QString ligne = b.EcrireFichier();
    // A move that would take a label beyond the coordinates is refused, though
    // the connection point would fit, and the pin is as it was.
    EXPECT_ANY_THROW(b.Deplacer({INT_MAX / 2, 0}));
    EXPECT_EQ(b.EcrireFichier(), ligne);
    EXPECT_EQ(b.Pos, TPoint(-2000000000, 0));
    b.Deplacer({-10, 0});
    EXPECT_EQ(b.PosNom(), TPoint(1999999990, 5));
    EXPECT_EQ(b.Pos, TPoint(-2000000010, 0));
}

TEST(FormeBroche, PinsMadeAndFreedOnSeveralThreadsShareTheirForms)
{
    // The readers make pins on several threads at once, and the table of
    // forms drops those no pin holds any more while others are taken.
    std::vector<std::thread> fils;
    std::vector<int> erreurs(8, 0);
    for (int f = 0; f < 8; ++f)
        fils.emplace_back([f, &erreurs] {
            for (int tour = 0; tour < 200; ++tour) {
                std::vector<std::unique_ptr<TBroche>> broches;
                for (int i = 0; i < 20; ++i)
                    broches.emplace_back(NouvelleBroche(QString::number(i % 3 + tour % 2), QStringLiteral("N"),
                                                        {i * 100 + f, tour}, TSens::haut, {i * 100 + f, tour + 50},
                                                        {i * 100 + f, tour - 50}));
                for (std::size_t i = 3; i < broches.size(); ++i)
                    if (!broches[i]->PartageFormeAvec(*broches[i % 3]))
                        ++erreurs[static_cast<std::size_t>(f)];
            }
        });
    for (std::thread& t : fils)
        t.join();
    for (int e : erreurs)
        EXPECT_EQ(e, 0);
}

} // namespace
