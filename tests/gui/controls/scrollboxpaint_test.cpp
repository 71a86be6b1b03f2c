/*
 * Tests TScrollBoxPaint: the owner's OnPaint fills a backing image sized to the client area on
 * each paint request, and drawing on the canvas outside a request is shown without calling the
 * owner again. Clicks on a scroll bar reach the left and right non-client button callbacks, while
 * clicks in the viewport do not. Grid drawing and fitted zoom are checked on the same surface.
 */
#include "gui/controls/scrollboxpaint.h"

#include "core/platform/canvas.h"
#include "core/render/etatdessin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

TColor Pixel(TScrollBoxPaint& paint, int x, int y)
{
    return TColorFromRgb(paint.Image().pixel(x, y));
}

} // namespace

TEST(ScrollBoxPaint, LeProprietaireDessineALaDemandeEtEnDehors)
{
    TScrollBoxPaint paint;
    paint.resize(200, 150);
    int peintures = 0;
    paint.OnPaint = [&](QObject* sender) {
        EXPECT_EQ(sender, &paint);
        ++peintures;
        paint.Effacer(clYellow);
    };
    paint.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&paint));
    QApplication::processEvents();
    EXPECT_EQ(peintures, 1);
    EXPECT_EQ(paint.Image().size(), QSize(paint.ClientWidth(), paint.ClientHeight()));
    EXPECT_EQ(Pixel(paint, 5, 5), clYellow);

    // Drawing outside a paint request shows without asking the owner again,
    // so inverted feedback stays as drawn.
    Canvas& canvas = paint.Canvas();
    // pmNot inverts each covered pixel, so drawing the same rectangle a second time below restores
    // yellow.
    canvas.SetPenMode(pmNot);
    canvas.SetBrushStyle(bsClear);
    canvas.Rectangle(10, 10, 50, 40);
    paint.viewport()->repaint();
    EXPECT_EQ(peintures, 1);
    EXPECT_EQ(Pixel(paint, 10, 10), 0xFF0000); // yellow inverted
    const QImage ecran = paint.viewport()->grab().toImage();
    EXPECT_EQ(TColorFromRgb(ecran.pixel(10, 10)), 0xFF0000);
    canvas.Rectangle(10, 10, 50, 40);
    EXPECT_EQ(Pixel(paint, 10, 10), clYellow);

    paint.Repaint();
    EXPECT_EQ(peintures, 2);
    // A resize followed by a repaint asks the owner again, and the image grows to the new client
    // width, so its new right column is painted yellow too.
    paint.resize(260, 150);
    paint.viewport()->repaint();
    EXPECT_EQ(peintures, 3);
    EXPECT_EQ(paint.Image().width(), paint.ClientWidth());
    EXPECT_EQ(Pixel(paint, paint.ClientWidth() - 1, 5), clYellow);
}

TEST(ScrollBoxPaint, BoutonsSurLesBarres)
{
    TScrollBoxPaint paint;
    paint.resize(200, 150);
    paint.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    paint.horizontalScrollBar()->setRange(0, 1000);
    int gauche = 0, droite = 0;
    paint.OnNCLButtonDown = [&](QObject*) { ++gauche; };
    paint.OnNCRButtonDown = [&](QObject*) { ++droite; };
    paint.show();
    QTest::mouseClick(paint.horizontalScrollBar(), Qt::LeftButton, {}, QPoint(40, 5));
    QTest::mouseClick(paint.horizontalScrollBar(), Qt::RightButton, {}, QPoint(40, 5));
    QTest::mouseClick(paint.viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(gauche, 1);
    EXPECT_EQ(droite, 1);
}

TEST(ScrollBoxPaint, GrilleEtZoomSurLaSurface)
{
    TScrollBoxPaint paint;
    paint.resize(202, 152);
    TEtatDessin etat;
    etat.Zoom = 5;
    paint.Effacer(clWhite);
    // A step of 400 units at zoom 5 gives lines every 400 * 5 / 100 = 20 pixels, so x 20, 140 and
    // 180 lie on lines and x 21 does not.
    DessinerGrille(paint, clBlue, 0, {0, 0}, 400, 5, etat);
    EXPECT_EQ(Pixel(paint, 20, 20), clBlue);
    EXPECT_EQ(Pixel(paint, 21, 20), clWhite);
    EXPECT_EQ(Pixel(paint, paint.ClientWidth() > 180 ? 180 : 0, 140), clBlue);
    const double zoom = CalculerZoomAjuste(paint, TTaille{0, 0, 1000, 1000}, 1.0);
    // The fitted zoom is a percentage of the smaller client side: a 200 by 150 client gives 150 *
    // 100 / 1000 = 15.
    EXPECT_DOUBLE_EQ(zoom, std::min(paint.ClientWidth(), paint.ClientHeight()) * 100.0 / 1000);
}
