// The fields of symbols that show the same font hold it once; an edit of one
// symbol's fonts never reaches another symbol that shared them, in memory or
// in the file, and the files stay byte for byte what they were.

#include "core/foundation/fonts.h"
#include "core/model/document/schema.h"
#include "core/model/editing/commandesfolio.h"
#include "core/model/editing/copiermef.h"
#include "core/model/editing/rechargersymbole.h"
#include "core/model/symbols/symbole.h"
#include "schemafixture.h"
#include "editionpartagee.h"
#include "support/tempdir.h"

#include "symbolefixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A resistor at AOrigine: a body, two pins, its name and value shown in a
// font of their own, the other fields in a third.
TSymbole* Resistance(TPoint AOrigine, const QString& ANom)
{
    // The caller owns the returned symbol. Every coordinate is an offset from AOrigine, so two
    // resistors made at different points differ only in position and name, and their eight field
    // fonts are equal.
    auto* s = new TSymbole;
    s->Origine = AOrigine;
    const int x = AOrigine.X;
    const int y = AOrigine.Y;
    s->AjouterContour(TContour({x - 300, y - 100}, {x + 300, y - 100}, 0));
    // Pin 1 sits 600 left of the origin and points left; pin 2 mirrors it on the right. Both are
    // analogue, neutral pins of length 300.
    s->LBr.Add(new TBroche(QStringLiteral("1"), {x - 600, y}, {x - 500, y - 200}, {x - 500, y + 100},
                           TGenreBroche::simpl, TSens::gauche, QString(), 300, TTypeBrocheF::neutre,
                           TTypeBrocheE::analogique, TTypeBrocheT::tNone, TTypeBrocheP::prNone));
    s->LBr.Add(new TBroche(QStringLiteral("2"), {x + 600, y}, {x + 500, y - 200}, {x + 500, y + 100},
                           TGenreBroche::simpl, TSens::droite, QString(), 300, TTypeBrocheF::neutre,
                           TTypeBrocheE::analogique, TTypeBrocheT::tNone, TTypeBrocheP::prNone));
    s->Champ[1].Text = ANom;
    // The name and the value each get a font of their own, so the reading test can check that
    // fields with unequal fonts are not made to share one.
    s->Champ[1].Police = PoliceFixture(QStringLiteral("Courier New"), 250);
    s->Champ[2].Text = QStringLiteral("10k");
    s->Champ[2].Police = PoliceFixture(QStringLiteral("Arial"), 220);
    // Fields 3 to 8 get one equal font, so reading should hold it once inside a symbol as well as
    // across symbols.
    for (int i = 3; i <= 8; ++i)
        s->Champ[i].Police = PoliceFixture(QStringLiteral("Times New Roman"), 180);
    s->Champ[3].Text = QStringLiteral("0805");
    s->Champ[3].Visible = true;
    // With true, the hidden fields are stacked under the name too, as the field stacking test
    // shows, so every field has a definite position before writing.
    s->PlacerChampSousChamp1(true);
    return s;
}

// Two equal resistors far apart.
QString EcrireDeuxResistances(const TempDir& dossier)
{
    // The document is destroyed on return and only the file remains. Callers read it back, which
    // is where equal fonts come to be shared.
    TSchema d;
    AjouterFolioFixture(d, QStringLiteral("Résistances"), ftA4, poLandscape);
    d.ListS.Add(Resistance({2000, 2000}, QStringLiteral("R1")));
    d.ListS.Add(Resistance({51000, 27000}, QStringLiteral("R2")));
    d.FileName = dossier.Chemin(QStringLiteral("resistances.qv5"));
    d.EcrireFichier();
    return d.FileName;
}

// Returns true only when every field 1 to 8 of both symbols reports the same Tenue, which is a
// stricter test than equal font values. It is both the expectation after reading and the sharing
// rule handed to EditerLePremierDeDeux.
bool PartagePolices(const TSymbole& a, const TSymbole& b)
{
    for (int i = 1; i <= 8; ++i)
        if (a.Champ[i].Police.Tenue() != b.Champ[i].Police.Tenue())
            return false;
    return true;
}

TEST(PoliceChamps, ReadingSharesEqualFontsAndWritesTheSameBytes)
{
    TempDir dossier;
    const QString chemin = EcrireDeuxResistances(dossier);
    TSchema d;
    d.FileName = chemin;
    d.LireFichier();
    ASSERT_EQ(d.ListS.Count(), 2);
    const TSymbole& r1 = *d.ListS.Symbole(0);
    const TSymbole& r2 = *d.ListS.Symbole(1);
    EXPECT_TRUE(PartagePolices(r1, r2)) << "the same fonts in two symbols are held once";
    EXPECT_EQ(r1.Champ[4].Police.Tenue(), r1.Champ[8].Police.Tenue());
    EXPECT_NE(r1.Champ[1].Police.Tenue(), r1.Champ[2].Police.Tenue());
    EXPECT_EQ(r2.Champ[1].Police->Nom, QStringLiteral("Courier New"));
    EXPECT_EQ(r2.Champ[2].Police->Haut, 220);
    // PoliceFixture gives bold italic, as the AssignCarac test also expects.
    EXPECT_EQ(r2.Champ[5].Police->Style, (TFontStyles{fsBold, fsItalic}));

    // Writing the shared fonts under a new name must give the very bytes first written, so sharing
    // leaves the file format untouched.
    d.FileName = dossier.Chemin(QStringLiteral("relu.qv5"));
    d.EcrireFichier();
    EXPECT_EQ(LireOctets(d.FileName), LireOctets(chemin));
}

TEST(PoliceChamps, AnEditOfOneSymbolsFontsLeavesTheOtherAsItWas)
{
    struct Edition {
        const char* nom;
        std::function<void(TSymbole&)> faire;
    };
    // Each entry is a separate path by which a symbol's fonts get written. Each path has to leave
    // the second resistor, which shared them after reading, as it was.
    const std::vector<Edition> editions{
        // What the symbol dialog writes: the eight fonts as the dialog holds them.
        {"font dialog", [](TSymbole& s) {
             // This copies the handle, changes the copy and assigns it back, so field 2 alone gets
             // height 400 and underline.
             TPolice p = s.Champ[2].Police;
             p.Haut = 400;
             p.Style = TFontStyles{fsUnderline};
             s.Champ[2].Police = p;
         }},
        {"one member of a font", [](TSymbole& s) { s.Champ[1].Police.Modifier([](TPolice& p) { p.Angle = 0; }); }},
        {"copy of the format of another symbol", [](TSymbole& s) {
             // The model's name font is Arial 500, so the copy brings a font that neither read
             // symbol held.
             std::unique_ptr<TSymbole> modele(Resistance({0, 0}, QStringLiteral("R9")));
             modele->Champ[1].Police = PoliceFixture(QStringLiteral("Arial"), 500);
             CopierMiseEnForme(toSymbole, *modele, s);
         }},
        {"colour of the texts", [](TSymbole& s) { s.ModifierColor(clRed, true); }},
        {"scaling", [](TSymbole& s) { s.Agrandir(2, true, dirHV); }},
        {"height out of range corrected", [](TSymbole& s) {
             // Height 1 is set first so that VerifierTaillePolice has a height out of range to
             // correct.
             s.Champ[3].Police.Modifier([](TPolice& p) { p.Haut = 1; });
             s.VerifierTaillePolice();
         }},
        {"missing font replaced", [](TSymbole& s) {
             // An unknown font name gives RemplacerPoliceAbs something to replace with Arial.
             s.Champ[6].Police.Modifier([](TPolice& p) { p.Nom = QStringLiteral("Police Introuvable 77"); });
             QString info;
             s.RemplacerPoliceAbs(QStringLiteral("Arial"), info);
         }},
        {"old special font renamed", [](TSymbole& s) {
             s.Champ[7].Police.Modifier([](TPolice& p) { p.Nom = QStringLiteral("Tardumex"); });
             s.ModifierPoliceAncienNomTardumex();
         }},
        {"fields placed anew", [](TSymbole& s) { s.InitChamps(); }},
        {"cabinet view location", [](TSymbole& s) {
             s.ModifierVueArmoire([](TVueArmoire& va) {
                 va.Localisation.Visible = true;
                 va.Localisation.Police.Modifier([](TPolice& p) { p.Haut = 350; });
             });
         }},
        {"reloaded from the library with its fonts", [](TSymbole& s) {
             std::unique_ptr<TSymbole> source(Resistance({0, 0}, QStringLiteral("R")));
             for (int i = 1; i <= 8; ++i)
                 source->Champ[i].Police = PoliceFixture(QStringLiteral("Verdana"), 300 + i);
             TOptionRecharger o;
             // The option makes the reload take the source's fonts, so all eight fields of the
             // edited symbol change.
             o.PoliceDuFichier = true;
             RechargerSymbole(s, *source, o);
         }},
    };
    TempDir dossier;
    const QString chemin = EcrireDeuxResistances(dossier);
    for (const Edition& e : editions) {
        SCOPED_TRACE(e.nom);
        // The same written file serves every edition. The trace names the edition in any failure.
        EditerLePremierDeDeux(dossier, chemin, PartagePolices, e.faire);
    }
}

TEST(PoliceChamps, AFontGivenToEveryFieldOfTheDocumentReachesEachAndIsHeldOnce)
{
    TempDir dossier;
    TSchema d;
    d.FileName = EcrireDeuxResistances(dossier);
    d.LireFichier();
    const TPolice nouvelle = PoliceFixture(QStringLiteral("Courier New"), 640);
    // This gives field 4 of every symbol in the document the new font.
    ModifierPoliceChampTous(d, 4, nouvelle);
    const TSymbole& r1 = *d.ListS.Symbole(0);
    const TSymbole& r2 = *d.ListS.Symbole(1);
    EXPECT_EQ(r1.Champ[4].Police, nouvelle);
    // Both symbols end up holding one font, not two equal copies.
    EXPECT_EQ(r1.Champ[4].Police.Tenue(), r2.Champ[4].Police.Tenue());
    // Field 5 keeps the Times New Roman 180 that Resistance gave it.
    EXPECT_EQ(r1.Champ[5].Police->Haut, 180) << "the other fields keep theirs";
}

TEST(PoliceChamps, ASnapshotKeepsTheFontsItWasTakenWith)
{
    TempDir dossier;
    TSchema d;
    d.FileName = EcrireDeuxResistances(dossier);
    d.LireFichier();
    // What an undo snapshot does: a copy of the whole document.
    TSchema copie;
    // Right after the copy, the live symbol and the kept one share their fonts. The edits below
    // must change only the live one.
    d.DupliquerDans(copie);
    TSymbole& vivant = *d.ListS.Symbole(0);
    const TSymbole& garde = *copie.ListS.Symbole(0);
    EXPECT_TRUE(PartagePolices(vivant, garde));
    const QStringList avant = Corps(garde);
    vivant.Champ[1].Police.Modifier([](TPolice& p) { p.Haut = 900; });
    vivant.ModifierColor(clBlue, true);
    EXPECT_EQ(Corps(garde), avant) << "the snapshot keeps its fonts";
    // Undoing puts the snapshot's fonts back: the edit is gone.
    TSchema restaure;
    copie.DupliquerDans(restaure);
    EXPECT_EQ(Corps(*restaure.ListS.Symbole(0)), avant);
    // 250 is the height Resistance gave the name's font.
    EXPECT_EQ(restaure.ListS.Symbole(0)->Champ[1].Police->Haut, 250);
}

TEST(PoliceChamps, TheSymbolStaysInTheSmallerClassOfTheObjectPool)
{
    // A document holds hundreds of thousands of symbols, each taken from the
    // pool's class of 448 bytes; the next class up is 512.
    EXPECT_LE(sizeof(TSymbole), 448u);
}

} // namespace
