#include "core/platform/backbuffer.h"

#include <QPainter>
#include <QRect>

#include <algorithm>

BackBuffer::BackBuffer(int largeur, int hauteur, TColor fond)
{
    Resize(largeur, hauteur, fond);
}

void BackBuffer::Resize(int largeur, int hauteur, TColor fond)
{
    largeur = std::max(0, largeur);
    hauteur = std::max(0, hauteur);
    if (largeur == m_image.width() && hauteur == m_image.height() && !m_image.isNull())
        return;
    m_canvas.EndPainting();
    QImage nouvelle(largeur, hauteur, QImage::Format_RGB32);
    if (!nouvelle.isNull()) {
        nouvelle.fill(QColorFromTColor(fond));
        if (!m_image.isNull()) {
            QPainter p(&nouvelle);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QPoint(0, 0), m_image);
        }
    }
    m_image = nouvelle;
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
    const QRect source = zone.intersected(m_image.rect());
    if (!source.isEmpty())
        painter.drawImage(source.topLeft(), m_image, source);
}
