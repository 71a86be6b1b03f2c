#pragma once
// The picture a window draws on at any moment and only shows in its paint
// event. Drawing with the inverting pen on it is undone exactly by drawing the
// same figure again, which the tools' feedback relies on. The window owns it.

#include "core/platform/canvas.h"
#include "core/platform/types.h"

#include <QImage>

class QPainter;
class QRect;

class BackBuffer {
public:
    BackBuffer() = default;
    BackBuffer(int largeur, int hauteur, TColor fond = clWhite);
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // The part inside both the old and the new size keeps its pixels; the rest
    // takes the background colour.
    void Resize(int largeur, int hauteur, TColor fond = clWhite);
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }

    // The canvas on the picture; its pen, brush and font stay set between uses.
    Canvas& Surface() { return m_canvas; }
    // The picture as drawn so far.
    const QImage& Image();
    // Fills the whole picture with the colour.
    void Fill(TColor couleur);
    // Copies the exposed part of the picture onto a window's painter.
    void PaintOn(QPainter& painter, const QRect& zone);

private:
    QImage m_image;
    Canvas m_canvas{&m_image};
};
