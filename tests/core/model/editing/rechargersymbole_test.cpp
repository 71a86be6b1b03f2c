/*
 * Checks how a placed symbol is refreshed from the symbol in its library file. RechargerSymbole
 * takes the file's drawing, scales it from the file's size to the placed size and sets it at the
 * placed origin. The placed symbol keeps its own size, sheet and price. Unless the options ask
 * otherwise, it also keeps its value field's text, place and font. TEditionExterneSymbole writes
 * the symbol to a file in a folder of its own, and Accepter later reads that file back into each
 * matching symbol of the document and removes it.
 */
#include "core/model/editing/rechargersymbole.h"

#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/model/objects/contour.h"
#include "core/model/symbols/symbole.h"
#include "support/recordingsink.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A symbol as a library file gives it: origin (0, 0), a line to (400, 0), one
// pin and a value field at (0, 300).
void SymboleFichier(TSymbole& S, int ATaille)
{
    S.Origine = {0, 0};
    S.Divers.Taille = ATaille;
    S.Divers.Fichier.Fichier = QStringLiteral("resistance");
    S.Divers.AfficherNomBroche = false;
    S.AjouterContour(TContour({0, 0}, {400, 0}, 0));
    S.Champ[2].Text = QStringLiteral("valeur du fichier");
    S.Champ[2].Pos = {0, 300};
    S.Champ[2].Police.Modifier([&](TPolice& p) { p.Haut = 200; });
    S.Champ[2].Police.Modifier([&](TPolice& p) { p.Angle = 90; });
}

} // namespace

TEST(RechargerSymbole, LargerFileIsScaledToThePlacedSizeAtTheOldOrigin)
{
    TSymbole place;
    SymboleFichier(place, 2);
    place.Positionner({5000, 3000});
    place.Champ[2].Text = QStringLiteral("10k");
    place.Champ[2].Police.Modifier([&](TPolice& p) { p.Haut = 150; });
    place.Champ[2].Police.Modifier([&](TPolice& p) { p.Angle = 0; });
    place.Champ[2].Pos = {6000, 3000};
    place.SetFolio(2);
    place.Divers.Prix = 1234;

    TSymbole fichier;
    SymboleFichier(fichier, 4);
    fichier.AjouterContour(TContour({0, 0}, {0, 800}, 0));

    // With empty options, the placed field keeps its text, place and font, as the checks below
    // expect.
    RechargerSymbole(place, fichier, {});
    EXPECT_EQ(place.Origine, (TPoint{5000, 3000}));
    ASSERT_EQ(place.Contours().Count(), 2);
    // Half of the file's drawing, from the old origin.
    EXPECT_EQ(place.Contours()[0].A2, (TPoint{5200, 3000}));
    // The added vertical line of 800 likewise becomes 400 high, ending at y 3000 + 400.
    EXPECT_EQ(place.Contours()[1].A2, (TPoint{5000, 3400}));
    EXPECT_EQ(place.Divers.Taille, 2);
    EXPECT_EQ(place.Folio(), 2);
    EXPECT_EQ(place.Divers.Prix, 1234);
    // The pin display flags come from the file.
    EXPECT_FALSE(place.Divers.AfficherNomBroche);
    EXPECT_EQ(place.Champ[2].Text, QStringLiteral("10k"));
    EXPECT_EQ(place.Champ[2].Pos, (TPoint{6000, 3000}));
    EXPECT_EQ(place.Champ[2].Police->Haut, 150);
    EXPECT_EQ(place.Champ[2].Police->Angle, 0);
}

TEST(RechargerSymbole, FieldsTakeTheFileFontOrientationAndPositionWhenAsked)
{
    TSymbole place;
    SymboleFichier(place, 4);
    place.Positionner({1000, 1000});
    place.Champ[2].Pos = {9000, 9000};
    place.Champ[2].Police.Modifier([&](TPolice& p) { p.Haut = 150; });
    place.Champ[2].Police.Modifier([&](TPolice& p) { p.Angle = 0; });
    TSymbole fichier;
    SymboleFichier(fichier, 4);
    // The three flags ask for the file's field place, font and orientation. Both sizes are 4, so
    // the file's (0, 300) is only shifted by the new origin (1000, 1000), giving (1000, 1300).
    RechargerSymbole(place, fichier, {true, true, true});
    EXPECT_EQ(place.Champ[2].Pos, (TPoint{1000, 1300}));
    EXPECT_EQ(place.Champ[2].Police->Haut, 200);
    EXPECT_EQ(place.Champ[2].Police->Angle, 90);
    // Both symbols were built with this text, so this check only shows that the text is not
    // cleared.
    EXPECT_EQ(place.Champ[2].Text, QStringLiteral("valeur du fichier"));
}

TEST(RechargerSymbole, RoundTripUsesAPrivateFolderAndReloadsIdenticalSymbols)
{
    RecordingSink sink;
    TSchema sch;
    auto* s = new TSymbole;
    SymboleFichier(*s, 4);
    auto* meme = new TSymbole;
    SymboleFichier(*meme, 4);
    meme->Positionner({2000, 0});
    auto* tourne = new TSymbole;
    SymboleFichier(*tourne, 4);
    tourne->Divers.Orientation = 90;
    auto* autre = new TSymbole;
    SymboleFichier(*autre, 4);
    autre->Divers.Fichier.Fichier = QStringLiteral("condensateur");
    for (TSymbole* x : {s, meme, tourne, autre})
        sch.ListS.Add(x);

    TEditionExterneSymbole edition;
    // Preparer must succeed before FileNameXSY names an existing file.
    ASSERT_TRUE(edition.Preparer(*s));
    const QFileInfo info(edition.FileNameXSY());
    ASSERT_TRUE(info.exists());
    EXPECT_EQ(info.fileName(), QStringLiteral("Qorvela.xsy"));
    // A folder of its own, readable by its owner only.
    EXPECT_TRUE(info.absolutePath().contains(QStringLiteral("qorvela-symbole-")));
    EXPECT_FALSE(QFile::permissions(info.absolutePath()) & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup));

    // The editor adds a line to the file's symbol.
    TSymbole edite;
    // Reads the prepared file back and writes it over itself with one more line, standing for an
    // outside edit.
    edite.LireFichier(edition.FileNameXSY());
    edite.AjouterContour(TContour({0, 0}, {0, 400}, 0));
    ASSERT_TRUE(edite.EcrireFichier(edition.FileNameXSY(), VersionLogiciel));

    // Two symbols are refreshed: s and meme, which come from the same file. tourne, turned 90, and
    // autre, from another file, keep their single line.
    EXPECT_EQ(edition.Accepter(sch, *s, true, true, false, {}), 2);
    EXPECT_EQ(s->Contours().Count(), 2);
    EXPECT_EQ(meme->Contours().Count(), 2);
    EXPECT_EQ(meme->Origine, (TPoint{2000, 0}));
    EXPECT_EQ(tourne->Contours().Count(), 1);
    EXPECT_EQ(autre->Contours().Count(), 1);
    // After acceptance the prepared file is deleted and its name cleared.
    EXPECT_FALSE(QFileInfo::exists(info.absoluteFilePath()));
    EXPECT_TRUE(edition.FileNameXSY().isEmpty());
}
