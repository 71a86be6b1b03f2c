// Images of the canvas renderer: bitmaps, JPEG, PNG and SVG pictures stretched
// into their rectangle, in grey or black and white by the colour mode. The
// document's picture is never changed: every draw works on a copy.

#include "core/render/etatdessin.h"

#include "core/model/objects/logo.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "core/platform/peinturebornee.h"
#include "core/render/svgdiffere.h"

#include <QPainter>
#include <QPen>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace {

// Rendered SVG pictures larger than this are rendered smaller and stretched.
constexpr qint64 PixelsRenduMax = 16LL * 1024 * 1024;

int Gris(QRgb c)
{
    return Round(0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c));
}

// Grey levels or black and white, keeping each pixel's alpha.
void ConvertirAvecAlpha(QImage& image, TModeCouleur mode)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int g = Gris(ligne[x]);
            if (mode == mcNoirBlanc)
                g = g >= 128 ? 255 : 0;
            ligne[x] = qRgba(g, g, g, qAlpha(ligne[x]));
        }
    }
}

bool EstMonochrome(const QImage& image)
{
    return image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
}

void RendreMonochrome(QImage& image)
{
    if (!EstMonochrome(image))
        image = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
}

void Copier(Canvas& ACanvas, const TRect& rect, const QImage& image, int methode)
{
    switch (methode) {
    case 1: ACanvas.StretchDraw(rect, image); break;
    case 2: ACanvas.CopyImage(rect, image); break;
    default: break;
    }
}

void DessinerBitmap(Canvas& ACanvas, const TRect& rect, const QImage& source, const TEtatDessin& E)
{
    // Without transparency: the copy is opaque.
    QImage image = source.hasAlphaChannel() ? source.convertToFormat(QImage::Format_RGB32) : source;
    if (E.ModeCouleur == mcNoirBlanc)
        RendreMonochrome(image);
    else if (E.ModeCouleur == mcGris)
        ConvertirEnGris(image);
    Copier(ACanvas, rect, image, E.MethodeBMP);
}

void DessinerJpeg(Canvas& ACanvas, const TRect& rect, const QImage& source, const TEtatDessin& E)
{
    QImage image = source;
    switch (E.MethodeJPG) {
    case 1:
        if (E.ModeCouleur != mcCouleur && !image.isGrayscale())
            ConvertirEnGris(image);
        ACanvas.StretchDraw(rect, image);
        break;
    case 2:
        if (E.ModeCouleur == mcNoirBlanc)
            RendreMonochrome(image);
        else if (E.ModeCouleur == mcGris)
            ConvertirEnGris(image);
        ACanvas.CopyImage(rect, image);
        break;
    default:
        break;
    }
}

void DessinerPng(Canvas& ACanvas, const TRect& rect, const QImage& source, const TEtatDessin& E)
{
    QImage image = source;
    const bool transparent = image.hasAlphaChannel();
    if (E.ModeCouleur != mcCouleur)
        ConvertirAvecAlpha(image, E.ModeCouleur);
    if (!transparent) {
        Copier(ACanvas, rect, image, E.MethodePng);
        return;
    }
    switch (E.MethodePngTransparent) {
    case 1: ACanvas.StretchDraw(rect, image); break;
    case 2: ACanvas.CopyImage(rect, image); break;
    case 3: {
        QImage blanc(image.size(), QImage::Format_RGB32);
        blanc.fill(Qt::white);
        {
            QPainter p(&blanc);
            p.drawImage(QPoint(0, 0), image);
        }
        ACanvas.StretchDraw(rect, blanc);
        break;
    }
    default:
        break;
    }
}

// The SVG rendered into a picture of the rectangle's size (smaller for huge
// rectangles), white first or transparent. With `coupe`, the drawing stops
// at the time one picture may take (a null image then, and *coupe set).
QImage RendreSvg(QSvgRenderer& svg, QSize taille, bool fondBlanc, bool* coupe = nullptr)
{
    const qint64 pixels = qint64(taille.width()) * taille.height();
    if (pixels > PixelsRenduMax) {
        const double k = std::sqrt(double(PixelsRenduMax) / double(pixels));
        taille = QSize(std::max(1, int(taille.width() * k)), std::max(1, int(taille.height() * k)));
    }
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(fondBlanc ? Qt::white : Qt::transparent);
    svg.setAspectRatioMode(Qt::IgnoreAspectRatio);
    if (coupe) {
        *coupe = !DessinerSvgBorne(svg, image, MillisecondesDessinSvgMax());
        return *coupe ? QImage() : image;
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    return image;
}

// A large picture past what one picture may cost: its frame, as on the screen.
void CadreSvg(Canvas& ACanvas, const TRect& rect)
{
    QPainter* p = ACanvas.Painter();
    if (!p)
        return;
    p->save();
    p->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p->setBrush(Qt::NoBrush);
    p->drawRect(QRect(QPoint(std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom)),
                      QSize(std::abs(rect.Width()), std::abs(rect.Height()))));
    p->restore();
}

void DessinerSvg(Canvas& ACanvas, const TRect& rect, const TLogoADessiner& Logo, const TEtatDessin& E)
{
    const QSize taille(std::abs(rect.Width()), std::abs(rect.Height()));
    if (taille.isEmpty())
        return;
    const bool impression = E.ModeTexte == ModeTexteImprimante || E.ModeTexte == ModeTextePdf;
    const int methode = impression ? E.MethodeSVG : 1;
    const bool differe = SvgDiffere(Logo);
    if (differe && !impression && E.ModeCouleur == mcCouleur) {
        if (QPainter* p = ACanvas.Painter())
            DessinerSvgDiffere(*p, QRectF(std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom),
                                          taille.width(), taille.height()),
                               taille, Logo);
        return;
    }
    // The other ways draw at once, taking their turn with the worker (after
    // its parse). A small picture was parsed once when it was loaded; a
    // picture made elsewhere is parsed here.
    std::unique_lock<std::mutex> tour;
    std::unique_ptr<QSvgRenderer> local;
    QSvgRenderer* rendu = Logo.RenduSvg.get();
    if (differe) {
        tour = std::unique_lock<std::mutex>(VerrouSvg(Logo));
        rendu = RenduSvgDiffere(Logo);
        if (!rendu) {
            if (!Logo.AnalyseSvg->Remarque().isEmpty())
                CadreSvg(ACanvas, rect);
            return;
        }
    } else if (!rendu) {
        local = std::make_unique<QSvgRenderer>(Logo.Svg);
        rendu = local.get();
    }
    if (!rendu || !rendu->isValid())
        return;
    QSvgRenderer& svg = *rendu;
    // A large picture is drawn within the time one picture may take.
    bool coupe = false;
    bool* borne = differe ? &coupe : nullptr;
    const auto abandonner = [&] {
        Logo.AnalyseSvg->AbandonnerDessin(Logo.AnalyseSvg);
        CadreSvg(ACanvas, rect);
    };
    if (E.ModeCouleur != mcCouleur) {
        QImage image = RendreSvg(svg, taille, true, borne);
        if (coupe)
            return abandonner();
        if (E.ModeCouleur == mcNoirBlanc)
            RendreMonochrome(image);
        else
            ConvertirEnGris(image);
        Copier(ACanvas, rect, image, methode);
        return;
    }
    if (impression) {
        const QImage image = RendreSvg(svg, taille, false, borne);
        if (coupe)
            return abandonner();
        Copier(ACanvas, rect, image, methode);
        return;
    }
    QPainter* p = ACanvas.Painter();
    if (!p)
        return;
    // An SVG fills its rectangle as a bitmap does: "keep the proportions"
    // couples the width and height as the picture is resized, and a picture
    // drawn within a part of its rectangle would lie about its size.
    svg.setAspectRatioMode(Qt::IgnoreAspectRatio);
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setRenderHint(QPainter::Antialiasing);
    svg.render(p, QRectF(std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), taille.width(),
                         taille.height()));
    p->restore();
}

} // namespace

void ConvertirEnGris(QImage& Bitmap)
{
    if (Bitmap.isNull())
        return;
    Bitmap = Bitmap.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < Bitmap.height(); ++y) {
        uchar* ligne = Bitmap.scanLine(y);
        for (int x = 0; x < Bitmap.width(); ++x) {
            uchar* p = ligne + 3 * x;
            const int g = Gris(qRgb(p[0], p[1], p[2]));
            p[0] = p[1] = p[2] = static_cast<uchar>(g);
        }
    }
}

void AfficherSVG(QImage& Image, const QByteArray& Svg)
{
    QSvgRenderer svg(Svg);
    if (!svg.isValid()) {
        Image = QImage();
        return;
    }
    const QSize taille = Image.isNull() ? svg.defaultSize() : Image.size();
    if (taille.isEmpty()) {
        Image = QImage();
        return;
    }
    Image = RendreSvg(svg, taille, false);
}

void DessinerLogo(Canvas& ACanvas, const TLogoADessiner& Logo, const TEtatDessin& E)
{
    if (!Logo.FichierValide)
        return;
    const TPoint P1 = ConvertirPoint(Logo.Pos, E);
    const TPoint P2 = ConvertirPoint({AddChecked(Logo.Pos.X, Logo.L), AddChecked(Logo.Pos.Y, Logo.H)}, E);
    const TRect rect{P1.X, P1.Y, P2.X, P2.Y};
    // A large picture decoded on a worker is decoded here at the size it is
    // drawn, unless the copy made for the screen has as many pixels: a print
    // or an export is never drawn from a copy coarser than it.
    QImage image = Logo.Image;
    if (image.isNull() && Logo.Decodage && Logo.TypeGraphique >= 0 && Logo.TypeGraphique <= 2)
        image = E.ImagesEcran ? Logo.Decodage->ImageEcran(QSize())
                              : Logo.Decodage->ImagePleine(QSize(std::abs(rect.Width()), std::abs(rect.Height())));
    switch (Logo.TypeGraphique) {
    case 0:
        if (!image.isNull())
            DessinerBitmap(ACanvas, rect, image, E);
        break;
    case 1:
        if (!image.isNull())
            DessinerJpeg(ACanvas, rect, image, E);
        break;
    case 2:
        if (!image.isNull())
            DessinerPng(ACanvas, rect, image, E);
        break;
    case 3:
        DessinerSvg(ACanvas, rect, Logo, E);
        break;
    default:
        break;
    }
}

void DessinerListeLogo(Canvas& ACanvas, std::span<const TLogoADessiner> Liste, const TEtatDessin& E)
{
    for (const TLogoADessiner& logo : Liste)
        DessinerLogo(ACanvas, logo, E);
}

void DessinerLogo(Canvas& ACanvas, const TCustomLogo& Logo, const TEtatDessin& E)
{
    if (Logo.FichierValide)
        DessinerLogo(ACanvas, Logo.VersLogoADessiner(), E);
}

void DessinerListeLogo(Canvas& ACanvas, const TListCustomLogo& Liste, const TEtatDessin& E)
{
    for (int i = 0; i < Liste.Count(); ++i)
        if (const TCustomLogo* logo = Liste.Logo(i))
            DessinerLogo(ACanvas, *logo, E);
}
