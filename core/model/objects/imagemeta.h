#pragma once
// Readers of the few facts the image dialog wants from picture files: the
// resolution stored in a bitmap header, a PNG's physical-size and transparency
// chunks, and a JPEG's EXIF data. Every read is bounds-checked against the
// bytes actually there, so a truncated or hostile file gives "nothing found",
// never a read past the data.

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>

// Picture files linked from documents are read only as regular files. A
// bitmap, JPEG or PNG is bounded by the pixels its header announces, which is
// what its decoding costs: at most PixelsFichierImageMax (a camera's
// photograph of 24 million pixels is far within it), and a file no larger
// than such a picture can take (OctetsParPixelMax a pixel, plus its
// headers), with TailleMaxFichierImage at least. An SVG, or a file whose
// header says no size, is bounded by TailleMaxFichierImage alone.
inline constexpr qint64 TailleMaxFichierImage = 64LL * 1024 * 1024;
inline constexpr qint64 PixelsFichierImageMax = 100LL * 1000 * 1000;
// 16-bit RGBA, the widest pixel the three formats store, with room for a
// PNG's filter bytes and its compression that gains nothing.
inline constexpr qint64 OctetsParPixelMax = 9;

// The size in pixels the header of a bitmap, JPEG or PNG file (kind 0, 1, 2)
// announces, read without decoding the picture; invalid when the file is no
// regular file or its header does not say.
QSize TailleEnTeteImage(const QString& Chemin, int Type);

// The bytes of a picture file of the given kind (0 bitmap, 1 JPEG, 2 PNG,
// 3 SVG, -1 unknown): false (and the reason, in French) for a missing file,
// something that is not a regular file, a picture of more pixels than
// PixelsFichierImageMax, a file larger than its bound, or one that cannot be
// read.
bool LireOctetsImage(const QString& Chemin, QByteArray& Donnees, QString* Erreur = nullptr, int Type = -1);
// "Image trop grande: W x H pixels (au plus N millions de pixels)".
QString TexteImageTropGrande(QSize Pixels);

// PNG transparency: 0 none, 1 full or none per pixel (a transparent colour),
// 2 partial (an alpha channel or alpha palette entries).
enum TModeTransparencePng : std::uint8_t { ptmNone, ptmBit, ptmPartial };
// "ptmNome", "ptmBit", "ptmPartial".
QString TexteModeTransparence(int AMode);

// Picture kinds: 0 bitmap, 1 JPEG, 2 PNG, 3 SVG.
inline constexpr int GraphiqueBMP = 0;
inline constexpr int GraphiqueJPG = 1;
inline constexpr int GraphiquePNG = 2;
inline constexpr int GraphiqueSVG = 3;

// The width or height of a picture placed on a sheet or in a symbol, in
// hundredths of a millimetre, as the readers keep it: 100 m, a hundred times
// the largest sheet, yet well within what the renderers can scale.
inline constexpr int TailleImageMax = 10000000;

struct TInfoPng {
    int Largeur = 0;
    int Hauteur = 0;
    // The "pHYs" chunk: pixels per unit in X and Y, unit 1 the metre, 0 unknown.
    bool PhysPresent = false;
    std::uint32_t ParUniteX = 0;
    std::uint32_t ParUniteY = 0;
    std::uint8_t Unite = 0;
    TModeTransparencePng Transparence = ptmNone;
};

// Walks the chunks of a PNG up to its image data; false when the signature or
// the header chunk is missing or cut.
bool LireInfoPng(const QByteArray& Donnees, TInfoPng& Info);

// The pixels per metre of a bitmap's 14-byte file header and 40-byte
// information header; false when the data is not a bitmap or is too short.
bool LireResolutionBmp(const QByteArray& Donnees, std::int32_t& ParMetreX, std::int32_t& ParMetreY);

// The size in pixels an SVG picture declares on its root element, read from
// that element alone (its width and height, else its view box), as the
// renderer would give it once the whole picture is parsed; an invalid size
// when the root does not say it. `Boite` receives the view box, or an empty
// rectangle without one.
QSize TailleRacineSvg(const QByteArray& Svg, QRectF* Boite = nullptr);

// Pixels per metre as dots per inch, rounded.
int DpiDepuisParMetre(double ParMetre);

// The EXIF data of a JPEG file. Resolutions are whole dots per unit.
class TExif {
public:
    TExif() = default;

    // Nothing when the file does not exist; otherwise every property is cleared
    // and read again. A file that exists but cannot be read raises EInOutError.
    void ReadFromFile(const QString& FileName);
    // The same from bytes already read.
    void ReadFromData(const QByteArray& Donnees);

    bool Valid = false;
    bool MotorolaOrder = false;
    int XResolution = 0;
    int YResolution = 0;
    // 2 inches, 3 centimetres.
    int ResolutionUnit = 0;
    QString ImageDesc;
    QString Make;
    QString Model;
    int Orientation = 0;
    QString OrientationDesc;
    QString Software;
    QString DateTime;
    QString DateTimeOriginal;
    QString DateTimeDigitized;
    QString Copyright;
    // Seconds, as a fraction text such as "1/125".
    QString ExposureTime;
    double FNumber = 0;
    double ShutterSpeed = 0;
    double Aperture = 0;
    int ISOSpeed = 0;
    int MeteringMode = 0;
    QString MeteringModeDesc;
    int LightSource = 0;
    QString LightSourceDesc;
    int Flash = 0;
    QString FlashDesc;
    double FocalLength = 0;
    int ExifImageWidth = 0;
    int ExifImageHeight = 0;
    QString UserComments;

private:
    void Effacer();
};
