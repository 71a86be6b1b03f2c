/*
 * Names a raster format from its leading signature bytes, so only four formats reach Qt's readers.
 */
#include "core/platform/formatimage.h"

QByteArray FormatImageMatricielle(const QByteArray& AOctets)
{
    // The signatures the formats define, which their own readers check.
    if (AOctets.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (AOctets.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    if (AOctets.startsWith("GIF87a") || AOctets.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    // The two-letter BMP signature also needs at least 26 bytes.
    if (AOctets.startsWith("BM") && AOctets.size() >= 26)
        return QByteArrayLiteral("bmp");
    return {};
}
