#include "core/platform/iconesprogramme.h"
#include "support/pixels.h"

#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The PNG files shipped are the SVG drawings rendered at their size: a drawing
// changed without running qvicones again fails here.
TEST(IconesProgramme, ThePngFilesAreTheSvgDrawingsAtEverySize)
{
    for (TGenreIcone genre : {TGenreIcone::Application, TGenreIcone::Document}) {
        const QString svg = CheminIcone(genre, 0);
        ASSERT_TRUE(QFileInfo(svg).isFile()) << qPrintable(svg);
        for (int taille : TaillesIcones) {
            SCOPED_TRACE(taille);
            const QImage png(CheminIcone(genre, taille));
            ASSERT_FALSE(png.isNull()) << qPrintable(CheminIcone(genre, taille));
            EXPECT_EQ(png.size(), QSize(taille, taille));
            const QImage rendu = RendreIcone(svg, taille);
            ASSERT_EQ(rendu.size(), png.size());
            EXPECT_LE(EcartMax(png.convertToFormat(QImage::Format_ARGB32), rendu), 1)
                << "run qvicones resources/icones";
            // Drawn in the middle, the corners left transparent for the desktop's ground.
            EXPECT_EQ(qAlpha(png.pixel(taille / 2, taille / 2)), 255);
            EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
        }
    }
    EXPECT_TRUE(RendreIcone(QStringLiteral(":/absent.svg"), 16).isNull());
    EXPECT_TRUE(RendreIcone(CheminIcone(TGenreIcone::Application, 0), 0).isNull());
}

TEST(IconesProgramme, TheWindowIconHasEverySize)
{
    for (TGenreIcone genre : {TGenreIcone::Application, TGenreIcone::Document}) {
        const QIcon icone = IconeProgramme(genre);
        ASSERT_FALSE(icone.isNull());
        const QList<QSize> tailles = icone.availableSizes();
        for (int taille : TaillesIcones)
            EXPECT_TRUE(tailles.contains(QSize(taille, taille))) << taille;
    }
}

} // namespace
