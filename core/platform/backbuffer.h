#pragma once
// The picture a window draws on at any moment and only shows in its paint
// event. Drawing with the inverting pen on it is undone exactly by drawing the
// same figure again, which the tools' feedback relies on. The window owns it.
//
// Sizes and drawing coordinates are the window's (logical pixels); the picture
// holds the screen's own pixels, the device pixel ratio times as many each
// way, so that on a high-density screen lines and texts are drawn at the
// screen's resolution rather than stretched.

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
    // takes the background colour. `ratio` is the device pixel ratio of the
    // screen the picture is shown on.
    void Resize(int largeur, int hauteur, TColor fond = clWhite, double ratio = 1.0);
    // The logical size, which the canvas draws in.
    int Width() const { return m_largeur; }
    int Height() const { return m_hauteur; }
    double DevicePixelRatio() const { return m_ratio; }

    // The canvas on the picture; its pen, brush and font stay set between uses.
    Canvas& Surface() { return m_canvas; }
    // The picture as drawn so far, in device pixels, carrying its ratio.
    const QImage& Image();
    // Fills the whole picture with the colour.
    void Fill(TColor couleur);
    // Copies the exposed part of the picture (a logical rectangle) onto a
    // window's painter, pixel for pixel when the window has the same ratio.
    void PaintOn(QPainter& painter, const QRect& zone);

private:
    int m_largeur = 0;
    int m_hauteur = 0;
    double m_ratio = 1.0;
    QImage m_image;
    Canvas m_canvas{&m_image};
};
