#pragma once
// The part of a drawing surface that line drawing needs: a pen and the
// move-to / line-to pair, in pixel coordinates. The full canvas implements it;
// tests record the strokes through their own implementation.

#include "core/platform/types.h"

class PenSurface {
public:
    virtual ~PenSurface() = default;

    virtual TColor PenColor() const = 0;
    virtual void SetPenColor(TColor couleur) = 0;
    virtual int PenWidth() const = 0;
    virtual void SetPenWidth(int largeur) = 0;
    virtual TPenStyle PenStyle() const = 0;
    virtual void SetPenStyle(TPenStyle style) = 0;

    virtual TPoint PenPos() const = 0;
    virtual void MoveTo(int x, int y) = 0;
    // Draws from the pen position to (x, y), leaving out the end pixel, and moves the pen there.
    virtual void LineTo(int x, int y) = 0;
};
