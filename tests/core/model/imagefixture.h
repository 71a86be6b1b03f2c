#pragma once
// A white image, a canvas on it, and a drawing state of ten pixels per
// millimetre that is set back to its defaults after the test.

#include "core/platform/canvas.h"
#include "core/render/etatdessin.h"

#include <gtest/gtest.h>

#include <QImage>

class ImageDessin : public ::testing::Test {
protected:
    ImageDessin(int largeur, int hauteur) : image(largeur, hauteur, QImage::Format_RGB32), canvas(&image)
    {
        image.fill(Qt::white);
        EtatDessin = TEtatDessin();
        EtatDessin.Zoom = 10;
    }
    ~ImageDessin() override { EtatDessin = TEtatDessin(); }

    // Ends the painting; the picture as drawn.
    const QImage& Fini()
    {
        canvas.EndPainting();
        return image;
    }

    QImage image;
    Canvas canvas;
};
