/*
 * Tests hatching and outlined fills of shapes on a 120-by-120 white picture. HachurerForme takes
 * pixel corners, while the TDessin objects take hundredths of a millimetre at ten pixels per
 * millimetre. Each test draws on the fixture's canvas, takes the finished picture from Fini, and
 * then probes single pixels or counts dark ones in a box. A test that draws more than once refills
 * the picture with white before each later drawing.
 */
#include "core/model/objects/dessin.h"
#include "core/render/dessinformes.h"

#include "core/platform/canvas.h"
#include "core/render/etatdessin.h"

#include "imagefixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <array>

namespace {

// A pixel counts as dark when every channel is below 60, so slightly blended pen pixels still
// count.
bool Noir(const QImage& i, int x, int y)
{
    const QColor c = i.pixelColor(x, y);
    return c.red() < 60 && c.green() < 60 && c.blue() < 60;
}

bool Blanc(const QImage& i, int x, int y)
{
    return i.pixelColor(x, y) == QColor(Qt::white);
}

// Each channel has loose bounds, so a blended edge of a red fill still counts as red.
bool Rouge(const QImage& i, int x, int y)
{
    const QColor c = i.pixelColor(x, y);
    return c.red() > 180 && c.green() < 80 && c.blue() < 80;
}

// Counts dark pixels in the half-open box from (x1, y1) up to, but not including, (x2, y2).
int CompterNoirs(const QImage& i, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int x = x1; x < x2; ++x)
        for (int y = y1; y < y2; ++y)
            n += Noir(i, x, y);
    return n;
}

// A white picture, a canvas on it, ten pixels per millimetre and a thin black pen.
class Hachure : public ImageDessin {
protected:
    Hachure() : ImageDessin(120, 120)
    {
        canvas.SetPenColor(clBlack);
        canvas.SetPenWidth(1);
        canvas.SetPenStyle(psSolid);
    }
};

} // namespace

TEST_F(Hachure, HorizontalLinesStayInsideTheRectangleAndTheClipIsRemoved)
{
    // With spacing 10 from the top at 10, lines fall at y 10, 20, 30, 40 and 50, and the bottom
    // edge at 60 gets none.
    HachurerForme(canvas, 1, {10, 10}, {60, 60}, {}, 0, 10, bsHorizontal);
    // This line is drawn after the hatch, below the shape, so it only shows if the hatch's clip
    // was lifted. The count boxes stop at y 95 to leave it out.
    canvas.MoveTo(0, 100);
    canvas.LineTo(120, 100);
    const QImage& i = Fini();
    for (int y : {10, 20, 30, 40, 50})
        EXPECT_TRUE(Noir(i, 30, y)) << y;
    EXPECT_TRUE(Blanc(i, 30, 15));
    EXPECT_TRUE(Blanc(i, 30, 60)) << "the last line lies before the bottom";
    EXPECT_EQ(CompterNoirs(i, 61, 0, 120, 95), 0) << "nothing right of the shape";
    EXPECT_EQ(CompterNoirs(i, 0, 0, 10, 95), 0) << "nothing left of the shape";
    EXPECT_TRUE(Noir(i, 110, 100)) << "the clipping is gone afterwards";
}

TEST_F(Hachure, EachKindOfLines)
{
    const struct {
        TBrushStyle brosse;
        TPoint noir, blanc;
    } cas[] = {
        {bsVertical, {20, 35}, {25, 35}},   {bsCross, {25, 20}, {25, 25}},
        {bsFDiagonal, {15, 15}, {15, 20}},  {bsBDiagonal, {15, 55}, {15, 50}},
        {bsDiagCross, {15, 55}, {18, 50}},  {bsDiagCross, {15, 15}, {18, 20}},
    };
    for (const auto& c : cas) {
        // Every case draws into the same picture, so without this refill a previous brush's lines
        // could satisfy this case's checks.
        image.fill(Qt::white);
        HachurerForme(canvas, 1, {10, 10}, {60, 60}, {}, 0, 10, c.brosse);
        const QImage& i = Fini();
        EXPECT_TRUE(Noir(i, c.noir.X, c.noir.Y)) << int(c.brosse);
        EXPECT_TRUE(Blanc(i, c.blanc.X, c.blanc.Y)) << int(c.brosse);
        EXPECT_EQ(CompterNoirs(i, 61, 0, 120, 120), 0) << int(c.brosse);
    }
    image.fill(Qt::white);
    HachurerForme(canvas, 1, {10, 10}, {60, 60}, {}, 0, 10, bsSolid);
    EXPECT_EQ(CompterNoirs(Fini(), 0, 0, 120, 120), 0) << "a solid brush is no hatch";
}

TEST_F(Hachure, NoSpacingStillDrawsOnePixelApart)
{
    // A spacing of 0 still gives lines one pixel apart, so every row from 10 to 19 is dark.
    HachurerForme(canvas, 1, {10, 10}, {20, 20}, {}, 0, 0, bsHorizontal);
    const QImage& i = Fini();
    for (int y = 10; y < 20; ++y)
        EXPECT_TRUE(Noir(i, 15, y)) << y;
}

TEST_F(Hachure, EllipsesAndPolygonsClipTheirLines)
{
    HachurerForme(canvas, 3, {0, 0}, {100, 100}, {}, 0, 2, bsHorizontal);
    const QImage& i = Fini();
    EXPECT_TRUE(Noir(i, 50, 50));
    // The 12-pixel corner box lies outside the ellipse inscribed in the 100-pixel box, so the
    // lines must follow the curve and not the box.
    EXPECT_EQ(CompterNoirs(i, 0, 0, 12, 12), 0) << "the corner is outside the ellipse";

    image.fill(Qt::white);
    const std::array<TPoint, 3> triangle = {TPoint(0, 0), TPoint(100, 0), TPoint(0, 100)};
    HachurerForme(canvas, 4, {0, 0}, {100, 100}, triangle, 0, 2, bsHorizontal);
    const QImage& t = Fini();
    EXPECT_TRUE(Noir(t, 10, 10));
    EXPECT_EQ(CompterNoirs(t, 60, 60, 100, 100), 0) << "beyond the hypotenuse";
}

TEST_F(Hachure, RectanglesRoundedRectanglesAndArrows)
{
    // 5 mm × 5 mm filled red with a black outline.
    const TDessinDsT rect(0, dst_rect, {100, 100}, {600, 600}, TTraitStyle{clBlack, 10, pSolid, psSolid, bsSolid, clRed});
    // The corners 100 and 600 map to pixels 10 and 60, so x 35 is inside, x 10 is on the outline
    // and x 70 is outside.
    DessinerDessinSansTexte(canvas, rect, etat);
    const QImage& i = Fini();
    EXPECT_TRUE(Rouge(i, 35, 35));
    EXPECT_TRUE(Noir(i, 10, 35));
    EXPECT_TRUE(Blanc(i, 70, 35));

    // Too low for the corner radius: filled as an ellipse, so its corner stays white.
    image.fill(Qt::white);
    const TDessinDsT arrondi(0, dst_recA, {0, 0}, {1000, 300},
                             TTraitStyle{clRed, 10, pSolid, psSolid, bsSolid, clRed});
    DessinerDessinSansTexte(canvas, arrondi, etat);
    const QImage& a = Fini();
    EXPECT_TRUE(Rouge(a, 50, 15));
    EXPECT_TRUE(Blanc(a, 2, 2));

    image.fill(Qt::white);
    // In black-and-white mode the red fill comes out dark. Colour mode is restored before the
    // arrow is drawn.
    etat.ModeCouleur = mcNoirBlanc;
    DessinerDessinSansTexte(canvas, rect, etat);
    EXPECT_TRUE(Noir(Fini(), 35, 35)) << "black and white";

    image.fill(Qt::white);
    etat.ModeCouleur = mcCouleur;
    // A horizontal arrow at y 50 running from x 0 to 100. Its head reaches y 48 at x 95, and
    // nothing is drawn past the tip at x 105.
    const TDessinDaT fleche(0, dat_flV, {0, 500}, {1000, 500}, TTraitStyle{clRed, 10, pSolid, psSolid, bsClear, 0});
    DessinerDessinAvecTexte(canvas, fleche, pdGraphique, etat);
    const QImage& f = Fini();
    EXPECT_TRUE(Rouge(f, 50, 50));
    EXPECT_TRUE(Rouge(f, 95, 48)) << "the head is wider than the line";
    EXPECT_TRUE(Blanc(f, 105, 50));
    EXPECT_TRUE(Blanc(f, 50, 45));
}
