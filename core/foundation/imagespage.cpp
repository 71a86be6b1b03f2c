/*
 * Turns the bytes of one page picture into a QImage, or into the shared refused picture with a
 * French reason. It charges the pixels decoded and the processor time spent to a
 * TLectureImagePage. ImagePageBornee resets those costs, then sends text that starts with markup
 * to the SVG path. Other bytes go to the raster path, but only when FormatImageMatricielle names a
 * format for them. Both paths check sizes against the remaining allowances before decoding, and
 * read at the size TailleLueImagePage gives.
 */
#include "core/foundation/imagespage.h"

#include "core/platform/formatimage.h"
#include "core/platform/peinturebornee.h"
#include "core/platform/svgexterne.h"

#include <QBuffer>
#include <QImageReader>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

// An SVG picture of a page: fewer shapes than a document's, which has a
// whole sheet to itself.
constexpr TLimitesSvg LimitesSvgPage{20000, 64, 20000};

// This is processor time of the calling thread in milliseconds, so time spent waiting does not
// count against the SVG allowance.
qint64 TempsProcesseurPage()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

QImage RefusImage(QString* ARaison, const QString& ARaisonDite)
{
    if (ARaison)
        *ARaison = ARaisonDite;
    return ImageRefusee();
}

QString TexteTropGrande(QSize ATaille)
{
    return QStringLiteral("l'image est trop grande (%1 x %2 points)").arg(ATaille.width()).arg(ATaille.height());
}

QString TexteBudgetEpuise()
{
    return QStringLiteral("les images de la page sont trop lourdes ensemble");
}

// An SVG text begins with its markup; no raster format read here does.
bool CommeSvg(const QByteArray& AOctets)
{
    // A three-byte prefix is skipped. The first character that is not a space, tab or line end
    // then decides, and empty or blank bytes are not SVG.
    const QByteArray texte = AOctets.startsWith("\xef\xbb\xbf") ? AOctets.mid(3) : AOctets;
    for (char c : texte) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '<';
    }
    return false;
}

QImage LireSvgPage(const QByteArray& AOctets, TLectureImagePage& ALecture, QString* ARaison)
{
    // An exhausted time allowance refuses before any parsing, and MillisecondesPrises then stays
    // at the 0 that ImagePageBornee set.
    if (ALecture.MillisecondesPermises <= 0)
        return RefusImage(ARaison, TexteBudgetEpuise());
    const qint64 debut = TempsProcesseurPage();
    TDepassementSvg depassement = TDepassementSvg::Aucun;
    qint64 pixelsInternes = 0;
    const QByteArray svg = SvgSansRessourceExterne(AOctets, LimitesSvgPage, depassement, nullptr, &pixelsInternes);
    const auto fin = [&](const QImage& AImage) {
        ALecture.MillisecondesPrises = static_cast<int>(TempsProcesseurPage() - debut);
        return AImage;
    };
    if (depassement != TDepassementSvg::Aucun)
        return fin(RefusImage(ARaison, QStringLiteral("l'image SVG a trop de formes")));
    if (svg.isEmpty())
        return fin(RefusImage(ARaison, QStringLiteral("ce n'est pas une image lisible")));
    // The pictures inside it are decoded whole as it is read.
    if (pixelsInternes > std::min(ALecture.PixelsPermis, PixelsImagePageMax))
        return fin(RefusImage(ARaison, TexteBudgetEpuise()));
    // PixelsLus is set before the later checks, so a picture refused at the render-size check
    // still reports the pixels of its inner pictures.
    ALecture.PixelsLus = pixelsInternes;
    QSvgRenderer rendu;
    // Drawn still: an animation would start a timer and draw again.
    rendu.setFramesPerSecond(0);
    if (!rendu.load(svg) || !rendu.isValid())
        return fin(RefusImage(ARaison, QStringLiteral("ce n'est pas une image lisible")));
    const QSize naturelle = rendu.defaultSize();
    if (naturelle.isEmpty())
        return fin(RefusImage(ARaison, QStringLiteral("l'image SVG n'a pas de taille")));
    const QSize lue = TailleLueImagePage(naturelle, ALecture.Montree, ALecture.CoteMax);
    const qint64 pixels = qint64(lue.width()) * lue.height();
    if (pixelsInternes + pixels > ALecture.PixelsPermis)
        return fin(RefusImage(ARaison, TexteBudgetEpuise()));
    ALecture.PixelsLus += pixels;
    QImage image(lue, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return fin(RefusImage(ARaison, TexteTropGrande(lue)));
    image.fill(Qt::transparent);
    // Drawing gets what remains of the allowance after parsing, capped at
    // MillisecondesSvgImageMax: with 300 allowed and 120 already spent, it gets min(180, 200) =
    // 180.
    const int temps = std::max(0, ALecture.MillisecondesPermises - static_cast<int>(TempsProcesseurPage() - debut));
    if (!DessinerSvgBorne(rendu, image, std::min(temps, MillisecondesSvgImageMax)))
        return fin(RefusImage(ARaison, QStringLiteral("l'image SVG est trop longue à dessiner")));
    return fin(image);
}

QImage LireImageMatriciellePage(const QByteArray& AOctets, const QByteArray& AFormat, TLectureImagePage& ALecture,
                                QString* ARaison)
{
    QBuffer tampon;
    tampon.setData(AOctets);
    tampon.open(QIODevice::ReadOnly);
    // The format named: no other reader is tried on these bytes.
    QImageReader lecteur(&tampon, AFormat);
    // size() reads only the header, so the checks below run before any pixel is decoded.
    const QSize naturelle = lecteur.size();
    if (!naturelle.isValid() || naturelle.isEmpty())
        return RefusImage(ARaison, QStringLiteral("ce n'est pas une image lisible"));
    const qint64 pixels = qint64(naturelle.width()) * naturelle.height();
    // Past the absolute maximum the picture is too large whatever the budget; below it, the
    // picture can still fail on what the page has left.
    if (pixels > PixelsImagePageMax)
        return RefusImage(ARaison, TexteTropGrande(naturelle));
    // Decoding costs what the file announces, whatever size it is read at.
    if (pixels > ALecture.PixelsPermis)
        return RefusImage(ARaison, TexteBudgetEpuise());
    ALecture.PixelsLus = pixels;
    const QSize lue = TailleLueImagePage(naturelle, ALecture.Montree, ALecture.CoteMax);
    if (lue != naturelle)
        lecteur.setScaledSize(lue);
    QImage image;
    if (!lecteur.read(&image))
        return RefusImage(ARaison, QStringLiteral("ce n'est pas une image lisible"));
    // The size a file announces and the one it decodes to may differ.
    if (image.width() > lue.width() || image.height() > lue.height())
        return RefusImage(ARaison, TexteTropGrande(image.size()));
    return image;
}

} // namespace

QImage ImageRefusee()
{
    // The picture is built once, and every refusal returns a copy of it sharing its cacheKey,
    // which EstImageRefusee compares.
    static const QImage point = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.fill(Qt::transparent);
        return i;
    }();
    return point;
}

bool EstImageRefusee(const QImage& AImage)
{
    return AImage.isNull() || AImage.cacheKey() == ImageRefusee().cacheKey();
}

QSize TailleLueImagePage(QSize ANaturelle, const TTailleImagePage& AMontree, int ACoteMax)
{
    const double l = std::max(1, ANaturelle.width());
    const double h = std::max(1, ANaturelle.height());
    // As large as the largest way the page shows it: at its own size, or at
    // the width or the height it gives (the other side then follows).
    double echelle = AMontree.Naturelle ? 1.0 : 0.0;
    // Example: a 2000 x 1000 picture shown 500 wide, with no height, not at natural size, and
    // ACoteMax 4096. The scale is max(0, 0.25, 0) = 0.25, which min(0.25, 1, 2.048, 4.096) keeps,
    // giving 500 x 250.
    echelle = std::max({echelle, AMontree.Largeur / l, AMontree.Hauteur / h});
    if (echelle <= 0)
        echelle = 1.0;
    echelle = std::min({echelle, 1.0, ACoteMax / l, ACoteMax / h});
    return QSize(std::max(1, static_cast<int>(std::lround(l * echelle))),
                 std::max(1, static_cast<int>(std::lround(h * echelle))));
}

QImage ImagePageBornee(const QByteArray& AOctets, TLectureImagePage& ALecture, QString* ARaison)
{
    // The costs are zeroed first, so ALecture reports this picture alone, even when it is refused
    // before reading.
    ALecture.PixelsLus = 0;
    ALecture.MillisecondesPrises = 0;
    if (CommeSvg(AOctets))
        return LireSvgPage(AOctets, ALecture, ARaison);
    // The format comes from the bytes themselves, and unrecognised content is refused without
    // trying any reader.
    const QByteArray format = FormatImageMatricielle(AOctets);
    if (format.isEmpty())
        return RefusImage(ARaison, QStringLiteral("ce n'est pas une image d'un format lu (PNG, JPEG, GIF, BMP ou SVG)"));
    return LireImageMatriciellePage(AOctets, format, ALecture, ARaison);
}

QImage ImagePageBornee(const QByteArray& AOctets, QString* ARaison)
{
    TLectureImagePage lecture;
    return ImagePageBornee(AOctets, lecture, ARaison);
}
