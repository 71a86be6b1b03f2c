#pragma once
// A PNG decoded straight to a smaller size. The rows are read one at a time
// and added into the smaller picture as they come, so a picture of a hundred
// million pixels drawn a few centimetres wide never exists whole in memory.
// Each pixel of the result is the mean of the source pixels that fall in it,
// colours weighted by their alpha.

#include <QByteArray>
#include <QImage>
#include <QSize>

// The PNG's size in pixels as its header says, or an invalid size when the
// data is not a PNG with a readable header.
QSize TaillePng(const QByteArray& Donnees);

// The PNG in `Donnees` reduced to `Taille` (no larger than the PNG's own size
// in either direction). RGB32, or premultiplied ARGB32 when the PNG has any
// transparency. A null image when the data is not a PNG, is cut or corrupt, or
// the result cannot be allocated, or when `AArret`, asked every few rows,
// answers true.
QImage DecoderPngReduit(const QByteArray& Donnees, QSize Taille, bool (*AArret)() = nullptr);
