#include "core/platform/backbuffer.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

BackBuffer::BackBuffer(int largeur, int hauteur, TColor fond)
{
    Resize(largeur, hauteur, fond);
}

namespace {

// Device pixels for a logical length: enough to cover it, so that the logical
// size read back from the picture is the one asked for.
int PixelsPhysiques(int logique, double ratio)
{
    return static_cast<int>(std::ceil(logique * ratio - 1e-6));
}

} // namespace

void BackBuffer::Resize(int largeur, int hauteur, TColor fond, double ratio)
{
    largeur = std::max(0, largeur);
    hauteur = std::max(0, hauteur);
    // A ratio out of reason (none given by a platform, or not a number) draws one to one.
    if (!(ratio >= 1.0 && ratio <= 16.0))
        ratio = 1.0;
    if (largeur == m_largeur && hauteur == m_hauteur && ratio == m_ratio && !m_image.isNull())
        return;
    m_canvas.EndPainting();
    QImage nouvelle(PixelsPhysiques(largeur, ratio), PixelsPhysiques(hauteur, ratio), QImage::Format_RGB32);
    if (!nouvelle.isNull()) {
        nouvelle.setDevicePixelRatio(ratio);
        nouvelle.fill(QColorFromTColor(fond));
        if (!m_image.isNull()) {
            // In logical units: a new ratio (another screen) keeps the picture's place.
            QPainter p(&nouvelle);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QPoint(0, 0), m_image);
        }
    }
    m_image = nouvelle;
    m_largeur = m_image.isNull() ? 0 : largeur;
    m_hauteur = m_image.isNull() ? 0 : hauteur;
    m_ratio = ratio;
}

const QImage& BackBuffer::Image()
{
    m_canvas.EndPainting();
    return m_image;
}

void BackBuffer::Fill(TColor couleur)
{
    m_canvas.EndPainting();
    m_image.fill(QColorFromTColor(couleur));
}

void BackBuffer::PaintOn(QPainter& painter, const QRect& zone)
{
    m_canvas.EndPainting();
    if (m_image.isNull())
        return;
    // The exposed part in the picture's own pixels; drawn at its logical
    // place, it covers as many of the window's device pixels.
    const QRect physique(QPoint(static_cast<int>(std::floor(zone.left() * m_ratio)),
                                static_cast<int>(std::floor(zone.top() * m_ratio))),
                         QPoint(PixelsPhysiques(zone.right() + 1, m_ratio) - 1,
                                PixelsPhysiques(zone.bottom() + 1, m_ratio) - 1));
    const QRect source = physique.intersected(m_image.rect());
    if (!source.isEmpty())
        painter.drawImage(QPointF(source.left() / m_ratio, source.top() / m_ratio), m_image, QRectF(source));
}
