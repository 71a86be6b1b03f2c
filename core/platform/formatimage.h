#pragma once
// The raster formats a picture from outside is read in. Qt picks a reader by
// the picture's first bytes, among every plugin installed: one of them reads
// SVG, which opens the files a picture names (a FIFO there holds the program
// for good), others parse formats nobody here needs. A picture is handed to
// Qt's readers only when its bytes are of a format of this short list, each
// of which tells its size from its header before anything is decoded.

#include <QByteArray>

// "png", "jpeg", "gif" or "bmp" as AOctets begins like one; else empty.
QByteArray FormatImageMatricielle(const QByteArray& AOctets);
