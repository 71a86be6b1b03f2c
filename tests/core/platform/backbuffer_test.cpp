#include "core/platform/backbuffer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

TEST(BackBuffer, LeDessinRestePretEntreDeuxAffichages)
{
    BackBuffer tampon(40, 30, clBlue);
    Canvas& canvas = tampon.Surface();
    canvas.SetPenColor(clRed);
    canvas.MoveTo(0, 5);
    canvas.LineTo(40, 5);

    // Showing the picture in between does not lose the canvas's settings.
    QImage ecran(40, 30, QImage::Format_RGB32);
    ecran.fill(Qt::black);
    {
        QPainter p(&ecran);
        tampon.PaintOn(p, QRect(0, 0, 20, 30));
    }
    EXPECT_EQ(TColorFromRgb(ecran.pixel(3, 5)), clRed);
    EXPECT_EQ(TColorFromRgb(ecran.pixel(3, 6)), clBlue);
    EXPECT_EQ(TColorFromRgb(ecran.pixel(25, 5)), clBlack); // outside the exposed part

    canvas.MoveTo(0, 7);
    canvas.LineTo(40, 7);
    EXPECT_EQ(TColorFromRgb(tampon.Image().pixel(10, 7)), clRed);
}

TEST(BackBuffer, RedimensionnerGardeLaPartieCommune)
{
    BackBuffer tampon(20, 20, clWhite);
    tampon.Surface().SetBrushColor(clRed);
    tampon.Surface().FillRect({0, 0, 20, 20});
    tampon.Resize(30, 10, clBlue);
    ASSERT_EQ(tampon.Width(), 30);
    ASSERT_EQ(tampon.Height(), 10);
    EXPECT_EQ(TColorFromRgb(tampon.Image().pixel(19, 9)), clRed);
    EXPECT_EQ(TColorFromRgb(tampon.Image().pixel(20, 0)), clBlue);
    tampon.Surface().SetPixel(25, 5, clLime);
    EXPECT_EQ(TColorFromRgb(tampon.Image().pixel(25, 5)), clLime);
    tampon.Resize(0, 0);
    tampon.Surface().LineTo(5, 5); // nothing to draw on: no effect, no failure
    EXPECT_TRUE(tampon.Image().isNull());
}

TEST(BackBuffer, LeRetourInverseEffaceExactement)
{
    BackBuffer tampon(50, 50, 0x808000);
    Canvas& canvas = tampon.Surface();
    canvas.SetBrushColor(clRed);
    canvas.Ellipse(5, 5, 30, 30);
    const QImage avant = tampon.Image().copy();
    canvas.SetPenMode(pmNot);
    canvas.SetBrushStyle(bsClear);
    for (int pas = 0; pas < 2; ++pas) {
        // A rubber band moving: erase the previous one, draw the next one.
        canvas.Rectangle(10, 10, 20 + pas * 10, 20 + pas * 10);
        canvas.Rectangle(10, 10, 20 + pas * 10, 20 + pas * 10);
    }
    EXPECT_EQ(tampon.Image(), avant);
    tampon.Fill(clWhite);
    EXPECT_EQ(TColorFromRgb(tampon.Image().pixel(10, 10)), clWhite);
}

// On a screen of device pixel ratio 2 the picture holds twice the pixels each
// way while the canvas still draws in the window's units: a one-pixel line is
// two device pixels thick with clean edges (not one pixel stretched into a
// blur or a block half a pixel off), the inverting pen still erases exactly,
// and the picture reaches a window of the same ratio pixel for pixel.
TEST(BackBuffer, AuRatioDeuxLeDessinALaFinesseDeLEcran)
{
    BackBuffer tampon(40, 30, clWhite);
    tampon.Resize(40, 30, clWhite, 2.0);
    ASSERT_EQ(tampon.Width(), 40);
    ASSERT_EQ(tampon.Height(), 30);
    EXPECT_EQ(tampon.Image().width(), 80);
    EXPECT_EQ(tampon.Image().height(), 60);
    EXPECT_EQ(tampon.Image().devicePixelRatio(), 2.0);
    Canvas& canvas = tampon.Surface();
    EXPECT_EQ(canvas.Width(), 40);
    EXPECT_EQ(canvas.Height(), 30);

    canvas.SetPenColor(clBlack);
    canvas.MoveTo(0, 5);
    canvas.LineTo(40, 5);
    canvas.MoveTo(7, 0);
    canvas.LineTo(7, 30);
    const QImage& image = tampon.Image();
    for (int x = 0; x < 80; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(TColorFromRgb(image.pixel(x, 9)), x == 14 || x == 15 ? clBlack : clWhite);
        EXPECT_EQ(TColorFromRgb(image.pixel(x, 10)), clBlack);
        EXPECT_EQ(TColorFromRgb(image.pixel(x, 11)), clBlack);
        EXPECT_EQ(TColorFromRgb(image.pixel(x, 12)), x == 14 || x == 15 ? clBlack : clWhite);
    }
    for (int y = 0; y < 60; ++y) {
        SCOPED_TRACE(y);
        const TColor croisement = y == 10 || y == 11 ? clBlack : clWhite;
        EXPECT_EQ(TColorFromRgb(image.pixel(13, y)), croisement);
        EXPECT_EQ(TColorFromRgb(image.pixel(14, y)), clBlack);
        EXPECT_EQ(TColorFromRgb(image.pixel(15, y)), clBlack);
        EXPECT_EQ(TColorFromRgb(image.pixel(16, y)), croisement);
    }
    // Read back in the window's units.
    EXPECT_EQ(canvas.Pixel(7, 20), clBlack);
    EXPECT_EQ(canvas.Pixel(8, 20), clWhite);

    // Wide pens and fills keep clean edges too: only the two colours, nothing between.
    canvas.SetPenWidth(3);
    canvas.SetBrushColor(clRed);
    canvas.Rectangle(20, 12, 35, 25);
    const QImage& apres = tampon.Image();
    for (int y = 0; y < apres.height(); ++y)
        for (int x = 0; x < apres.width(); ++x) {
            const TColor c = TColorFromRgb(apres.pixel(x, y));
            ASSERT_TRUE(c == clBlack || c == clWhite || c == clRed) << x << "," << y;
        }

    const QImage avant = tampon.Image().copy();
    canvas.SetPenWidth(1);
    canvas.SetPenMode(pmNot);
    canvas.SetBrushStyle(bsClear);
    canvas.Rectangle(3, 3, 25, 18);
    EXPECT_NE(tampon.Image(), avant);
    canvas.Rectangle(3, 3, 25, 18);
    EXPECT_EQ(tampon.Image(), avant);

    QImage ecran(80, 60, QImage::Format_RGB32);
    ecran.setDevicePixelRatio(2.0);
    ecran.fill(Qt::blue);
    {
        QPainter p(&ecran);
        tampon.PaintOn(p, QRect(0, 0, 10, 30));
    }
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(ecran.pixel(x, y), x < 20 ? avant.pixel(x, y) : QColor(Qt::blue).rgb()) << x << "," << y;
}
