// The pictures of a page: read only in a format of the list, checked at the
// size they announce, decoded no larger than the page shows them, SVG ones
// by the program's own reader; what reading them costs is told, so that a
// page's pictures stay within their budget together.
#include "core/foundation/imagespage.h"

#include "support/chiendegarde.h"
#include "support/tempdir.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Encodes a filled picture of the given size with Qt's writer, so the rows feed real file bytes.
// One bit per pixel by default keeps 8192 × 2049 at about 2 MB. A failed save fails the test but
// still returns whatever bytes were written.
QByteArray Image(QSize ATaille, const char* AFormat, QImage::Format AProfondeur = QImage::Format_Mono)
{
    QImage image(ATaille, AProfondeur);
    image.fill(1);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&tampon, AFormat)) << AFormat;
    return octets;
}

// Declares both the SVG and xlink namespaces, so bodies may use either href or xlink:href.
QByteArray Svg(const QByteArray& ATaille, const QByteArray& ACorps)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' " + ATaille + ">" +
           ACorps + "</svg>";
}

} // namespace

TEST(ImagesPage, APictureIsReadAtTheLargestSizeItIsShown)
{
    const struct {
        QSize naturelle;
        TTailleImagePage montree;
        QSize lue;
    } cas[] = {
        {{400, 200}, {0, 0, true}, {400, 200}},
        {{4096, 4096}, {0, 0, true}, {1024, 1024}},
        {{4096, 1024}, {0, 0, true}, {1024, 256}},
        {{4096, 4096}, {100, 50, false}, {100, 100}},
        {{400, 200}, {100, 0, false}, {100, 50}},
        {{400, 200}, {0, 100, false}, {200, 100}},
        {{400, 200}, {100, 0, true}, {400, 200}},
        // Never larger than itself, nor thinner than a point.
        {{400, 200}, {1000, 1000, false}, {400, 200}},
        {{4096, 1}, {10, 10, false}, {1024, 1}},
        {{0, 0}, {0, 0, true}, {1, 1}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.naturelle.width() << "x" << c.naturelle.height() << " shown "
                                        << c.montree.Largeur << "x" << c.montree.Hauteur);
        // 1024 is the largest side allowed. {0, 0, true} means the natural size, shrunk to 1024
        // with its ratio kept, so 4096 × 1024 becomes 1024 × 256. A single given side sets the
        // other from the ratio, so 100 wide for 400 × 200 gives 100 × 50. With both sides given,
        // 4096 × 4096 in 100 × 50 reads as 100 × 100, the larger fit. With true, a given width is
        // ignored.
        EXPECT_EQ(TailleLueImagePage(c.naturelle, c.montree, 1024), c.lue);
    }
}

TEST(ImagesPage, PicturesAreDecodedAtTheSizeTheyAreShown)
{
    const struct {
        const char* nom;
        QByteArray octets;
        TTailleImagePage montree;
        QSize lue;
        qint64 pixels;
    } cas[] = {
        {"a PNG of 4096 x 4096 points shown at its size", Image({4096, 4096}, "png"), {0, 0, true}, {1024, 1024},
         4096 * 4096},
        {"the same shown at 100 points", Image({4096, 4096}, "png"), {100, 0, false}, {100, 100}, 4096 * 4096},
        {"a JPEG", Image({640, 480}, "jpeg", QImage::Format_RGB32), {64, 0, false}, {64, 48}, 640 * 480},
        {"a BMP", Image({30, 20}, "bmp"), {0, 0, true}, {30, 20}, 600},
        {"an SVG of 4000 x 4000 points",
         Svg("width='4000' height='4000'", "<rect width='4000' height='4000' fill='red'/>"), {0, 0, true},
         {1024, 1024}, 1024 * 1024},
        {"an SVG shown at 50 points", Svg("width='200' height='100'", "<rect width='20' height='20'/>"),
         {50, 0, false}, {50, 25}, 50 * 25},
        {"an SVG after a byte-order mark", "\xef\xbb\xbf" + Svg("width='20' height='10'", "<rect width='2' height='2'/>"),
         {0, 0, true}, {20, 10}, 200},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TLectureImagePage lecture;
        lecture.Montree = c.montree;
        QString raison;
        // raison is passed so that a wrongful refusal prints why.
        const QImage image = ImagePageBornee(c.octets, lecture, &raison);
        EXPECT_FALSE(EstImageRefusee(image)) << raison.toStdString();
        EXPECT_EQ(image.size(), c.lue);
        // PixelsLus is the decoding cost. A raster picture is charged its natural pixels, 4096 ×
        // 4096, even when read at 1024 × 1024, while an SVG is charged only the pixels it is
        // rendered at.
        EXPECT_EQ(lecture.PixelsLus, c.pixels);
    }
}

TEST(ImagesPage, OtherFormatsAndOverlargePicturesAreRefusedWithTheirReason)
{
    // Headers of formats Qt may read, each announcing a huge picture.
    QByteArray ico("\0\0\1\0\1\0\0\0\0\0\1\0\x20\0", 14);
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    QByteArray webp("RIFF\x10\0\0\0WEBPVP8X", 16);
    const struct {
        const char* nom;
        QByteArray octets;
        const char* raison;
    } cas[] = {
        {"an XPM", "/* XPM */\nstatic char *x[] = {\"60000 60000 1 1\", \"a c #000000\"};", "format"},
        {"an XBM", "#define x_width 60000\n#define x_height 60000\nstatic char x_bits[] = {0};", "format"},
        {"an icon", ico, "format"},
        {"a TIFF", tiff, "format"},
        {"a WebP", webp, "format"},
        {"a compressed SVG", QByteArray("\x1f\x8b\x08\0\0\0\0\0", 8), "format"},
        {"a PNG larger than a page's pictures", Image({8192, 2049}, "png"), "trop grande"},
        {"a PNG header alone", Image({64, 64}, "png").left(40), "lisible"},
        {"text", "bonjour", "format"},
        {"an SVG of too many shapes", Svg("width='9' height='9'", QByteArray("<rect/>").repeated(30000)), "formes"},
        {"broken SVG", "<svg", "lisible"},
    };
    // The reason must hold a keyword: format for anything outside the list, trop grande for an
    // announced size past the limit, lisible for cut or broken data, and formes for the 30000
    // shapes. A refused picture adds nothing to PixelsLus.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each row starts from a fresh TLectureImagePage, so no earlier read affects it.
        TLectureImagePage lecture;
        QString raison;
        EXPECT_TRUE(EstImageRefusee(ImagePageBornee(c.octets, lecture, &raison)));
        EXPECT_TRUE(raison.contains(QString::fromUtf8(c.raison))) << raison.toStdString();
        EXPECT_EQ(lecture.PixelsLus, 0);
    }
}

// A picture that would pass what the page may still read is refused before
// it is decoded, and costs nothing; so is an SVG once the page's drawing time
// is spent.
TEST(ImagesPage, APictureIsReadOnlyWithinWhatThePageMayStillRead)
{
    const QByteArray grande = Image({4096, 4096}, "png");
    TLectureImagePage lecture;
    // Allowing one pixel short of the picture's 4096 × 4096 refuses it. Allowing exactly that much
    // reads it and charges the full amount.
    lecture.PixelsPermis = 4096 * 4096 - 1;
    QString raison;
    EXPECT_TRUE(EstImageRefusee(ImagePageBornee(grande, lecture, &raison)));
    EXPECT_TRUE(raison.contains(QStringLiteral("trop lourdes"))) << raison.toStdString();
    EXPECT_EQ(lecture.PixelsLus, 0);
    lecture.PixelsPermis = 4096 * 4096;
    EXPECT_FALSE(EstImageRefusee(ImagePageBornee(grande, lecture)));
    EXPECT_EQ(lecture.PixelsLus, 4096 * 4096);

    // The pictures inside an SVG are decoded whole as it is read.
    const QByteArray dedans = Svg("width='10' height='10'", "<image width='10' height='10' href='data:image/png;base64," +
                                                                grande.toBase64() + "'/>");
    lecture.PixelsPermis = 4096 * 4096;
    raison.clear();
    EXPECT_TRUE(EstImageRefusee(ImagePageBornee(dedans, lecture, &raison)));
    EXPECT_TRUE(raison.contains(QStringLiteral("trop lourdes"))) << raison.toStdString();
    lecture.PixelsPermis = 4096 * 4096 + 100;
    EXPECT_FALSE(EstImageRefusee(ImagePageBornee(dedans, lecture)));
    EXPECT_EQ(lecture.PixelsLus, 4096 * 4096 + 100);

    const QByteArray svg = Svg("width='10' height='10'", "<rect width='2' height='2'/>");
    // With no time left, even a tiny SVG is refused, with the same trop lourdes reason as the
    // pixel budget.
    lecture.MillisecondesPermises = 0;
    raison.clear();
    EXPECT_TRUE(EstImageRefusee(ImagePageBornee(svg, lecture, &raison)));
    EXPECT_TRUE(raison.contains(QStringLiteral("trop lourdes"))) << raison.toStdString();
}

// An SVG picture naming a FIFO, directly or through an SVG inside it, is
// drawn from its own bytes: the renderer never opens what it names.
TEST(ImagesPage, AnSvgPictureOpensNothingItNames)
{
    TempDir dir;
    const QByteArray tube = QFile::encodeName(dir.Chemin(QStringLiteral("tube")));
    // mkfifo makes a named pipe, and opening it to read blocks until a writer opens it. Nothing
    // here ever writes to it, so a renderer that opened the name would stall the case.
    ASSERT_EQ(::mkfifo(tube.constData(), 0600), 0) << std::strerror(errno);
    const QByteArray nommant = Svg("width='20' height='20'", "<image xlink:href='" + tube +
                                                                 "' width='20' height='20'/><rect width='5' height='5' "
                                                                 "fill='red'/>");
    // The pipe is named by a bare path, by a file URL, and from inside an SVG carried as a data
    // URL.
    const QByteArray cas[] = {
        nommant,
        Svg("width='20' height='20'", "<image href='file://" + tube + "' width='20' height='20'/>"),
        Svg("width='20' height='20'",
            "<image width='20' height='20' href='data:image/svg+xml;base64," + nommant.toBase64() + "'/>"),
    };
    for (const QByteArray& svg : cas) {
        SCOPED_TRACE(svg.left(200).toStdString());
        const ChienDeGarde chien("an SVG picture naming a FIFO", std::chrono::seconds(30));
        TLectureImagePage lecture;
        const QImage image = ImagePageBornee(svg, lecture);
        EXPECT_FALSE(EstImageRefusee(image));
        // The picture is still read, at its declared size of 20 × 20.
        EXPECT_EQ(image.size(), QSize(20, 20));
    }
}
