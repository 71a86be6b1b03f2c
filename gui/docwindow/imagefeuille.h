#pragma once
// A picture of one sheet as the document window paints it (grid, reference
// frame and title block, every object in its own colours, page border),
// without a window: the screen renderer drawing offscreen. The render test
// tool and the tests of the renderer use it.

#include <QImage>
#include <QSize>


class TSchema;

#include <optional>

#include "core/platform/types.h"

// The sheet AFolio at the zoom, or at the zoom that fits its page when AZoom
// is 0 or less, centred on the page or on the model point ACentre; a null
// picture for a sheet index outside the document. ADetailComplet writes
// even the texts too small to read, which the window draws as lines.
QImage DessinerImageFeuille(const TSchema& ASchema, int AFolio, QSize ATaille, double AZoom = 0,
                            std::optional<TPoint> ACentre = std::nullopt, bool ADetailComplet = false);
