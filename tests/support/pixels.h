#pragma once
// Counting the pixels of one colour in a picture, for the renderers' tests.

#include "core/platform/canvas.h"

#include <QImage>

inline int CompterPixels(const QImage& image, TColor couleur)
{
    const QRgb c = QColorFromTColor(couleur).rgb();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == c;
    return n;
}
