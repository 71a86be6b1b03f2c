#pragma once
// SVG pictures come inside documents and blocks from anywhere: drawn as they
// are, a reference to another file (an <image> pointing at a FIFO, a device or
// a huge file) would make the renderer open it, and could hang the program.
// Pictures are drawn from their own bytes only.

#include <QByteArray>

// The picture rid of every reference outside itself: links that are neither a
// fragment of the same picture ("#id") nor inline data ("data:"), processing
// instructions (style sheets) and the document type declaration (entities).
// `retire` tells whether anything was taken out. A text that is not well-formed
// XML gives an empty result: the renderer could not have drawn it either.
QByteArray SvgSansRessourceExterne(const QByteArray& svg, bool* retire = nullptr);
