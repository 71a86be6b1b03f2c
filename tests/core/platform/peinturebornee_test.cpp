#include "core/platform/peinturebornee.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

// Shapes, paths, gradients, dashes, transforms, group opacity, texts and an
// inline picture: what pictures hold. (A dashed rounded rectangle would start
// its dashes elsewhere: the painter hands a device of ours the rectangle as a
// path of its own making.)
const QByteArray Varie =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200\" "
    "height=\"150\" viewBox=\"0 0 200 150\">"
    "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/>"
    "<stop offset=\"1\" stop-color=\"blue\" stop-opacity=\"0.5\"/></linearGradient>"
    "</defs>"
    "<rect x=\"10\" y=\"10\" width=\"180\" height=\"60\" fill=\"url(#g)\" stroke=\"black\" "
    "stroke-width=\"3\" stroke-dasharray=\"5,3\"/>"
    "<g transform=\"rotate(15 100 100) scale(1.1)\" opacity=\"0.6\"><circle cx=\"100\" cy=\"100\" r=\"40\" "
    "fill=\"green\" stroke=\"black\" stroke-dasharray=\"4\"/><ellipse cx=\"60\" cy=\"110\" rx=\"30\" ry=\"10\" fill=\"orange\"/></g>"
    "<text x=\"20\" y=\"140\" font-family=\"Arial\" font-size=\"20\" fill=\"purple\">Texte éèà 123</text>"
    "<text x=\"150\" y=\"30\" font-size=\"12\" transform=\"rotate(90 150 30)\">vertical</text>"
    "<polyline points=\"0,0 50,30 100,0\" fill=\"none\" stroke=\"red\" stroke-linejoin=\"round\"/>"
    "<polygon points=\"150,80 190,140 110,140 170,90\" fill=\"yellow\" fill-rule=\"evenodd\" fill-opacity=\"0.7\"/>"
    "<path d=\"M10 80 C 40 10, 65 10, 95 80 S 150 150, 180 80\" fill=\"none\" stroke=\"navy\" "
    "stroke-width=\"2\"/>"
    "<line x1=\"0\" y1=\"149\" x2=\"200\" y2=\"100\" stroke=\"cyan\" stroke-width=\"2\"/>"
    "<image x=\"170\" y=\"5\" width=\"20\" height=\"20\" xlink:href=\"data:image/png;base64,"
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFElEQVR4nGP4z8DAAMIM////ZwAAHu8E/KPItPcAAAAASUVORK5CYII=\"/>"
    "</svg>";

QImage Vide()
{
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool Arreter()
{
    return true;
}

} // namespace

// Drawn through the bounded device, a picture comes out exactly as drawn
// straight into the image, in both aspect modes.
TEST(DessinerSvgBorne, DessineCommeLeRenduDirect)
{
    QSvgRenderer rendu(Varie);
    ASSERT_TRUE(rendu.isValid());
    for (const Qt::AspectRatioMode mode : {Qt::IgnoreAspectRatio, Qt::KeepAspectRatio}) {
        rendu.setAspectRatioMode(mode);
        QImage direct = Vide();
        {
            QPainter p(&direct);
            p.setRenderHint(QPainter::Antialiasing);
            rendu.render(&p);
        }
        QImage borne = Vide();
        EXPECT_TRUE(DessinerSvgBorne(rendu, borne, 60000));
        EXPECT_EQ(borne, direct) << "mode " << mode;
    }
}

// Asked to stop, or past its time, the drawing skips the shapes left and
// says so: a picture of large overlapping discs stops at once rather than
// filling the image tens of thousands of times.
TEST(DessinerSvgBorne, SArreteQuandOnLeDemandeOuAuBoutDeSonTemps)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">";
    for (int i = 0; i < 20000; ++i)
        svg += "<circle cx=\"50\" cy=\"50\" r=\"70\" fill=\"#0000ff\" fill-opacity=\"0.5\" stroke=\"red\"/>";
    svg += "</svg>";
    QSvgRenderer rendu(svg);
    ASSERT_TRUE(rendu.isValid());
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    EXPECT_FALSE(DessinerSvgBorne(rendu, image, 60000, &Arreter));
    EXPECT_FALSE(DessinerSvgBorne(rendu, image, 50));
    // A null image draws nothing, and is not whole.
    QImage nulle;
    EXPECT_FALSE(DessinerSvgBorne(rendu, nulle, 60000));
}
