/*
 * Draws arrows, curves, texts and text zones onto a 200 by 200 white image, then checks the result
 * by counting pixels of a rough colour class inside windows. Each test draws through the shared
 * canvas and etat, then reads the image back with Fini. The object routines take model coordinates
 * at ten per pixel, so 1000 lands on pixel 100. DessinerFlecheCourbe takes pixel points directly.
 */
#include "core/render/dessincourbe.h"
#include "core/render/dessintexte.h"

#include "core/model/objects/courbe.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonetexte.h"
#include "core/platform/canvas.h"
#include "core/render/etatdessin.h"

#include "imagefixture.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

enum class Teinte { Rouge, Bleu, Vert, Noir };

// Sorts a pixel into a colour class by loose channel thresholds, so anti-aliased edges still
// count. Green needs only more than 100 on its channel, and black is any pixel with all three
// channels below 90.
bool EstDeTeinte(QColor c, Teinte t)
{
    switch (t) {
    case Teinte::Rouge: return c.red() > 180 && c.green() < 90 && c.blue() < 90;
    case Teinte::Bleu: return c.blue() > 180 && c.red() < 90 && c.green() < 90;
    case Teinte::Vert: return c.green() > 100 && c.red() < 90 && c.blue() < 90;
    case Teinte::Noir: return c.red() < 90 && c.green() < 90 && c.blue() < 90;
    }
    return false;
}

// The pixels of a colour inside [x1, x2) x [y1, y2).
int Compter(const QImage& image, Teinte t, int x1, int y1, int x2, int y2)
{
    int n = 0;
    // Both ranges are clamped to the image, so a window that runs past an edge counts only the
    // pixels that exist; a window entirely outside gives 0.
    for (int x = std::max(x1, 0); x < std::min(x2, image.width()); ++x)
        for (int y = std::max(y1, 0); y < std::min(y2, image.height()); ++y)
            n += EstDeTeinte(image.pixelColor(x, y), t);
    return n;
}

// A white image, a canvas on it, and a drawing state of ten pixels per millimetre.
class Dessin : public ImageDessin {
protected:
    Dessin() : ImageDessin(200, 200) { etat.ModeTexte = ModeTexteApercu; }
};

} // namespace

TEST_F(Dessin, ArrowHeadsPointAtTheirTip)
{
    // The red tip is at (100,100) with size 20. The checks expect the head between about x 60 and
    // 100, and red at (62,115) shows that it widens towards its base.
    DessinerFlecheCourbe(canvas, {0, 100}, {100, 100}, clRed, bsSolid, 20, etat);
    DessinerFlecheCourbe(canvas, {0, 0}, {100, 60}, clBlue, bsClear, 10, etat);
    DessinerFlecheCourbe(canvas, {150, 150}, {150, 150}, clRed, bsSolid, 20, etat);
    DessinerFlecheCourbe(canvas, {150, 0}, {190, 40}, clRed, bsSolid, 20, etat);
    const QImage& i = Fini();
    EXPECT_TRUE(EstDeTeinte(i.pixelColor(80, 100), Teinte::Rouge));
    EXPECT_TRUE(EstDeTeinte(i.pixelColor(62, 115), Teinte::Rouge));
    EXPECT_EQ(Compter(i, Teinte::Rouge, 101, 70, 140, 130), 0) << "nothing beyond the tip";
    EXPECT_EQ(Compter(i, Teinte::Rouge, 0, 70, 59, 130), 0) << "nothing behind the base";
    EXPECT_EQ(Compter(i, Teinte::Bleu, 0, 0, 200, 200), 0) << "a clear arrow fills nothing";
    EXPECT_EQ(Compter(i, Teinte::Rouge, 130, 130, 170, 170), 0) << "no arrow between equal points";
    EXPECT_TRUE(EstDeTeinte(i.pixelColor(171, 21), Teinte::Rouge)) << "a 45-degree arrow";
    EXPECT_EQ(Compter(i, Teinte::Rouge, 150, 0, 200, 200) > 0, true);
    EXPECT_FALSE(EstDeTeinte(i.pixelColor(195, 45), Teinte::Rouge));
}

TEST_F(Dessin, CurvesWithTheirOwnOrTheForcedColour)
{
    // With both control points on the ends, the curve is a straight line from pixel (0,100) to
    // (150,100).
    TDessinCourbe c(0, {0, 1000}, {1500, 1000});
    c.Pc1 = c.A1;
    c.Pc2 = c.A2;
    c.Width = 20;
    c.Color = clBlue;
    // Extrem2 puts the head at A2, so blue shows just left of pixel 150 and nothing from 152 on.
    c.Extrem2 = {beFleche02, 200};
    DessinerCourbe(canvas, c, etat);

    TDessinCourbe f(0, {0, 1600}, {1500, 1600});
    f.Pc1 = f.A1;
    f.Pc2 = f.A2;
    f.Width = 20;
    f.Color = clBlue;
    f.Extrem1 = {beFleche02, 200};
    // With CouleurPropre off, the line takes CouleurForcee (green), while the later check expects
    // the head at A1 in the curve's own blue.
    etat.CouleurPropre = false;
    etat.CouleurForcee = clGreen;
    DessinerCourbe(canvas, f, etat);

    const QImage& i = Fini();
    EXPECT_GT(Compter(i, Teinte::Bleu, 20, 98, 100, 103), 100) << "the line, two pixels wide";
    EXPECT_EQ(Compter(i, Teinte::Bleu, 20, 104, 100, 140), 0);
    EXPECT_GT(Compter(i, Teinte::Bleu, 120, 85, 140, 95), 20) << "the arrow head at A2";
    EXPECT_EQ(Compter(i, Teinte::Bleu, 152, 80, 200, 120), 0);
    EXPECT_GT(Compter(i, Teinte::Vert, 50, 158, 100, 163), 50) << "the forced line colour";
    EXPECT_GT(Compter(i, Teinte::Bleu, 10, 150, 30, 158), 20) << "the arrow keeps the curve's colour";
}

TEST_F(Dessin, TextsFollowTheColourModeAlignmentAndAngle)
{
    TPolice rouge{QStringLiteral("Arial"), 400, 0, clRed, TFontStyles{fsBold}};
    TTexte gauche(0, {100, 100}, QStringLiteral("MMM"), QString(), TA_LEFT, rouge);
    DessinerTexte(canvas, gauche, etat);
    TTexte droite(0, {1900, 600}, QStringLiteral("MMM"), QString(), TA_RIGHT, rouge);
    // Black and white mode draws this red text in black. TA_RIGHT makes the anchor (1900,600),
    // pixel 190, its right end.
    etat.ModeCouleur = mcNoirBlanc;
    DessinerTexte(canvas, droite, etat);
    TTexte vertical(0, {100, 1900}, QStringLiteral("MMM"), QString(), TA_LEFT, rouge);
    // At angle 90 the text rises from its anchor at pixel (10,190), so it fills x 10 to 50 above y
    // 190.
    vertical.Police.Angle = 90;
    etat.ModeCouleur = mcCouleur;
    DessinerTexte(canvas, vertical, etat);

    const QImage& i = Fini();
    EXPECT_GT(Compter(i, Teinte::Rouge, 10, 10, 120, 50), 200);
    EXPECT_EQ(Compter(i, Teinte::Rouge, 0, 0, 200, 9), 0) << "the anchor is the top-left corner";
    EXPECT_GT(Compter(i, Teinte::Noir, 80, 60, 190, 100), 200);
    EXPECT_EQ(Compter(i, Teinte::Noir, 191, 60, 200, 100), 0) << "right-aligned on the anchor";
    EXPECT_EQ(Compter(i, Teinte::Rouge, 80, 60, 190, 100), 0) << "black and white mode";
    EXPECT_GT(Compter(i, Teinte::Rouge, 10, 80, 50, 190), 200) << "a vertical text runs upwards";
    EXPECT_EQ(Compter(i, Teinte::Rouge, 0, 191, 200, 200), 0);
}

TEST_F(Dessin, ZoneLinesOneScaledHeightApart)
{
    TZoneTexte z(0);
    z.Pos = {200, 200};
    z.Police.Haut = 300;
    z.Police.Color = clRed;
    z.Police.Angle = 90;
    z.Line = {QStringLiteral("IIIIII"), QString(), QStringLiteral("MMMM")};
    etat.ModeCouleur = mcGris;
    DessinerZoneTexte(canvas, z, etat);
    const QImage& i = Fini();
    // Grey mode turns the red font grey, so every non-white pixel must have equal red and green.
    int gris = 0;
    for (int x = 0; x < i.width(); ++x)
        for (int y = 0; y < i.height(); ++y) {
            const QColor c = i.pixelColor(x, y);
            if (c != QColor(Qt::white)) {
                EXPECT_EQ(c.red(), c.green()) << "grey mode";
                ++gris;
            }
        }
    EXPECT_GT(gris, 100);
    EXPECT_GT(Compter(i, Teinte::Noir, 20, 20, 120, 50), 0) << "first line, drawn horizontally";
    EXPECT_EQ(Compter(i, Teinte::Noir, 0, 50, 200, 80), 0) << "an empty line";
    EXPECT_GT(Compter(i, Teinte::Noir, 20, 80, 120, 110), 0) << "third line";
}
