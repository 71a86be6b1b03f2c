/*
 * Tests TEntreBus, a bus entry from A1 to A2 with a direction Sens, a text, a size Taille and a
 * font. The direction is derived from the ends and kept in step when turning. Ajuster, PointCoude
 * and the stretching moves depend on it, and Repeter compares two entries to find a numbered
 * series.
 */
#include "core/model/objects/entrebus.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

QString L(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TEntreBus Entree(TPoint a1, TPoint a2, const char* nom = "D0", int taille = 2)
{
    return TEntreBus(a1, a2, QString::fromUtf8(nom), taille);
}

} // namespace

TEST(TEntreBus, FileLineAndText)
{
    TEntreBus e = Entree({1000, 1000}, {1000, 1500}, "D3", 4);
    e.SetFolio(1);
    const QString ligne = L("1000·1000·1000·1500·D3·1·1·4·Arial·300·0·0·0·0·");
    EXPECT_EQ(e.EcrireFichier(), ligne);
    const TEntreBus lue(ligne);
    EXPECT_EQ(lue.EcrireFichier(), ligne);
    // SetFolio(1) is shown as Folio: 2, so TexteInfo counts sheets from one.
    EXPECT_EQ(lue.TexteInfo(), L("Folio: 2, Pos=[1000,1000][1000,1500], Text=D3, Taille=4, Sens=1, Arial, 3 mm, 0°, Noir, "));

    // A direction outside the four is taken from the ends.
    EXPECT_EQ(TEntreBus(L("0·0·-700·0·A·5·0·2·Arial·300·0·0·0·0·")).Sens, TSens::gauche);
    // 5 and 200 are not among the four directions, so the ends going left or up decide.
    EXPECT_EQ(TEntreBus(L("0·0·0·-700·A·200·0·2·Arial·300·0·0·0·0·")).Sens, TSens::haut);
    // Too few fields, or a word where the direction number goes, throws EConvertError.
    for (const char* faux : {"0·0·0·700·A·1·0·2·Arial·300·0·0·", "0·0·0·700·A·bas·0·2·Arial·300·0·0·0·0·"})
        EXPECT_THROW(TEntreBus(L(faux)), EConvertError) << faux;
}

TEST(TEntreBus, DirectionElbowAndAdjust)
{
    // Taille 2: the slanted piece spans 100.
    const struct {
        TPoint a1, a2;
        TSens sens;
        TPoint ajuste, coude;
        int angle;
    } cas[] = {
        {{1000, 1000}, {1000, 1500}, TSens::bas, {900, 1500}, {1000, 1400}, 90},
        {{1000, 1500}, {1000, 1000}, TSens::haut, {1100, 1000}, {1000, 1100}, 90},
        {{1000, 1000}, {1500, 1000}, TSens::droite, {1500, 1100}, {1400, 1000}, 0},
        {{1500, 1000}, {1000, 1000}, TSens::gauche, {1000, 900}, {1100, 1000}, 0},
    };
    for (const auto& c : cas) {
        TEntreBus e = Entree(c.a1, c.a2);
        EXPECT_EQ(e.Sens, c.sens);
        // Ajuster shifts A2 by 100 across the axis: -X for bas, +X for haut, +Y for droite and -Y
        // for gauche. PointCoude lies 100 back from the first A2 along the axis, and the font
        // angle snaps to 90 on vertical entries and 0 on horizontal ones.
        e.Ajuster();
        EXPECT_EQ(e.A2, c.ajuste) << Ord(c.sens);
        EXPECT_EQ(e.PointCoude(), c.coude) << Ord(c.sens);
        e.Police.Angle = 45;
        e.AjusterOrientationPolice();
        EXPECT_EQ(e.Police.Angle, c.angle);
    }
}

TEST(TEntreBus, TurningCyclesTheDirection)
{
    TEntreBus e = Entree({1000, 1000}, {1000, 1500});
    ASSERT_EQ(e.Sens, TSens::bas);
    const TSens attendu[] = {TSens::gauche, TSens::haut, TSens::droite, TSens::bas};
    for (TSens s : attendu) {
        // Each quarter turn cycles bas, gauche, haut, droite, matching DeterminerSens on the
        // turned ends; after four turns A1 is back at (1000,1000).
        e.Tourner({0, 0}, 90);
        EXPECT_EQ(e.Sens, s);
        TEntreBus recalcule = e;
        recalcule.DeterminerSens();
        EXPECT_EQ(recalcule.Sens, s) << "the direction follows the turned ends";
    }
    EXPECT_EQ(e.A1, TPoint(1000, 1000));
    // -90 turns the other way, and 180 takes two steps.
    e.Tourner({0, 0}, -90);
    EXPECT_EQ(e.Sens, TSens::droite);
    e.Tourner({0, 0}, 180);
    EXPECT_EQ(e.Sens, TSens::gauche);
    e.Miroir2D({0, 0}, true);
    EXPECT_EQ(e.Sens, TSens::gauche);
    EXPECT_FALSE(e.DansRectangle({-9999, -9999}, {9999, 9999}));
}

TEST(TEntreBus, StretchingAndCentring)
{
    TEntreBus v = Entree({1000, 1000}, {1100, 1500});
    v.Sens = TSens::bas;
    // On a vertical entry, DeplacerA1 moves A1 fully but A2 only in X, and DeplacerA2 moves A2
    // only in Y. A horizontal entry swaps the axes.
    v.DeplacerA1({30, 40});
    EXPECT_EQ(v.A1, TPoint(1030, 1040));
    EXPECT_EQ(v.A2, TPoint(1130, 1500));
    v.DeplacerA2({7, 9});
    EXPECT_EQ(v.A2, TPoint(1130, 1509));

    TEntreBus h = Entree({1000, 1000}, {1500, 1100});
    h.Sens = TSens::droite;
    h.DeplacerA1({30, 40});
    EXPECT_EQ(h.A1, TPoint(1030, 1040));
    EXPECT_EQ(h.A2, TPoint(1500, 1140));
    h.DeplacerA2({7, 9});
    EXPECT_EQ(h.A2, TPoint(1507, 1140));

    TEntreBus c = Entree({0, 0}, {500, 101});
    // Half of 899 is rounded down, and the 500 by 101 size is kept.
    c.Centrer(0, 0, 1000, 1000);
    EXPECT_EQ(c.A1, TPoint(250, 449));
    EXPECT_EQ(c.A2, TPoint(750, 550));
}

TEST(TEntreBus, RepeatingASeries)
{
    const struct {
        const char* avant;
        TPoint a1;
        const char* apres;
        TPoint b1;
        bool repete;
        int incV, incX, incY;
    } cas[] = {
        {"D3", {1000, 0}, "D4", {1000, 200}, true, 1, 0, 200},
        {"D3", {1000, 0}, "D5", {1000, -400}, true, 2, 0, -400},
        {"BUS-1", {1000, 0}, "BUS-3", {1000, 100}, true, -2, 0, 100},
        {"D3", {1000, 0}, "d4", {1000, 200}, false, 0, 0, 0},
        {"D3", {1000, 0}, "D4", {1100, 200}, false, 0, 0, 0},
        {"D", {1000, 0}, "D4", {1000, 200}, false, 0, 0, 0},
    };
    // Repeter needs the same direction and size, entries in line across the direction, and texts
    // with the same prefix, case included, followed by a number. IncV is the number step and IncY
    // the position step. A minus sign belongs to the number, so BUS-1 to BUS-3 gives -2.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.apres);
        TEntreBus avant = Entree(c.a1, {c.a1.X + 500, c.a1.Y}, c.avant);
        TEntreBus apres = Entree(c.b1, {c.b1.X + 500, c.b1.Y}, c.apres);
        TRepeatEn reb;
        ASSERT_EQ(avant.Repeter(apres, reb), c.repete);
        if (!c.repete)
            continue;
        EXPECT_EQ(reb.Sens, TSens::droite);
        EXPECT_EQ(reb.Taille, 2);
        EXPECT_EQ(reb.IncV, c.incV);
        EXPECT_EQ(reb.IncX, c.incX);
        EXPECT_EQ(reb.IncY, c.incY);
        EXPECT_EQ(reb.Ctr, 0);
    }

    TEntreBus v1 = Entree({0, 1000}, {0, 1500}, "A7");
    TEntreBus v2 = Entree({300, 1000}, {300, 1500}, "A8");
    TRepeatEn reb;
    ASSERT_TRUE(v1.Repeter(v2, reb));
    // For the vertical A7 and A8 the step is along X. Fixe keeps the prefix, and Ini the second
    // number, 8.
    EXPECT_EQ(reb.Fixe, L("A"));
    EXPECT_EQ(reb.Ini, 8);
    EXPECT_EQ(reb.IncX, 300);
    EXPECT_EQ(reb.IncY, 0);
    v2.Taille = 3;
    EXPECT_FALSE(v1.Repeter(v2, reb)) << "sizes differ";
}

TEST(TEntreBus, CopiesAndRecords)
{
    TEntreBus e = Entree({0, 0}, {0, 500}, "X1", 3);
    e.Police.Haut = 400;
    TEntreBus f = Entree({0, 0}, {0, 500}, "Y", 1);
    // AssignCarac copies the size and font but keeps the text.
    f.AssignCarac(e);
    EXPECT_EQ(f.Taille, 3);
    EXPECT_EQ(f.Police.Haut, 400);
    EXPECT_EQ(f.Text, L("Y"));
    e.Agrandir(2, true, dirV);
    EXPECT_EQ(e.A2, TPoint(0, 1000));
    EXPECT_EQ(e.Police.Haut, 800);

    TDeleteE d(true, &e);
    TDeleteE cible;
    // The target gets a new copy of the entry, and AutoConnect; the test owns that copy.
    d.DupliquerDans(cible);
    std::unique_ptr<TEntreBus> copie(cible.E);
    EXPECT_NE(copie.get(), &e);
    EXPECT_EQ(copie->EcrireFichier(), e.EcrireFichier());
    EXPECT_TRUE(cible.AutoConnect);
}
