#pragma once
// Reading and counting the pixels of a picture, for the renderers' tests.

#include "core/platform/canvas.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <functional>

// One pixel's colour, as the canvas names colours.
inline TColor PixelDe(const QImage& image, int x, int y)
{
    return TColorFromRgb(image.pixel(x, y));
}

// The pixels of a zone (the whole picture when the zone is empty) whose
// colour passes the test.
inline int CompterPixels(const QImage& image, const std::function<bool(TColor)>& test, QRect zone = {})
{
    if (zone.isNull())
        zone = image.rect();
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            n += test(PixelDe(image, x, y)) ? 1 : 0;
    return n;
}

// The pixels of exactly the colour `c`, given as Qt gives them.
inline int CompterPixelsRgb(const QImage& image, QRgb c)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == c;
    return n;
}

inline int CompterPixels(const QImage& image, TColor couleur)
{
    return CompterPixelsRgb(image, QColorFromTColor(couleur).rgb());
}

// The largest difference of one channel between two pictures of one size.
inline int EcartMax(const QImage& a, const QImage& b)
{
    int ecart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                ecart = std::max(ecart, std::abs(d));
        }
    return ecart;
}
