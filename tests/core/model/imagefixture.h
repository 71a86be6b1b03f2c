#pragma once
// A white image, a canvas on it, and a drawing state of ten pixels per
// millimetre for the test to draw under.

#include "core/platform/canvas.h"
#include "core/render/etatdessin.h"

#include <gtest/gtest.h>

#include <QImage>

class ImageDessin : public ::testing::Test {
protected:
    ImageDessin(int largeur, int hauteur) : image(largeur, hauteur, QImage::Format_RGB32), canvas(&image)
    {
        image.fill(Qt::white);
        etat.Zoom = 10;
    }

    // Ends the painting; the picture as drawn.
    const QImage& Fini()
    {
        canvas.EndPainting();
        return image;
    }

    QImage image;
    Canvas canvas;
    TEtatDessin etat;
};
