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
