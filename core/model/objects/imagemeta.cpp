/*
 * Pulls a few facts out of picture bytes without decoding the pixels: the size a BMP, JPEG or PNG
 * header announces, a PNG's header, pHYs and tRNS chunks, a bitmap's pixels per metre, an SVG root
 * element's declared size, and a JPEG's EXIF tags. Every byte is read through Octets, whose
 * accessors return false rather than read outside the array, and the EXIF reader layers
 * LecteurTiff on it to follow 12-byte directory entries and offsets relative to the TIFF header.
 * LireOctetsImage first calls TailleEnTeteImage to set the file's byte bound from its pixel count,
 * then reads. TExif::ReadFromData clears every field, finds the APP1 segment, walks the first
 * directory, then the EXIF sub-directory that directory points to.
 */
#include "core/model/objects/imagemeta.h"

#include "core/platform/textfile.h"

#include "core/platform/checked.h"
#include "core/platform/exceptions.h"
#include "core/platform/svgexterne.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace {

// A view of bytes that answers false instead of reading past its end.
class Octets {
public:
    // Holds a reference, so the QByteArray must outlive this view; nothing here copies it.
    explicit Octets(const QByteArray& d) : m_d(d) {}

    // Written as pos <= size - n rather than pos + n <= size, so a huge n cannot overflow; a
    // negative position, as returned by LecteurTiff::Valeur on failure, always fails here.
    bool Dans(qint64 pos, qint64 n) const { return pos >= 0 && n >= 0 && pos <= m_d.size() - n; }
    bool U8(qint64 pos, std::uint8_t& v) const
    {
        if (!Dans(pos, 1))
            return false;
        v = static_cast<std::uint8_t>(m_d.at(pos));
        return true;
    }
    bool U16(qint64 pos, std::uint16_t& v, bool grosBout) const
    {
        std::uint8_t a = 0, b = 0;
        if (!U8(pos, a) || !U8(pos + 1, b))
            return false;
        // grosBout chooses big-endian: bytes 0x12 0x34 give 0x1234 when set, 0x3412 when not.
        v = grosBout ? std::uint16_t(a << 8 | b) : std::uint16_t(b << 8 | a);
        return true;
    }
    bool U32(qint64 pos, std::uint32_t& v, bool grosBout) const
    {
        std::uint16_t a = 0, b = 0;
        if (!U16(pos, a, grosBout) || !U16(pos + 2, b, grosBout))
            return false;
        // Two halves in the same byte order: little-endian 78 56 34 12 reads as halves 0x5678 and
        // 0x1234, giving 0x12345678.
        v = grosBout ? (std::uint32_t(a) << 16 | b) : (std::uint32_t(b) << 16 | a);
        return true;
    }
    bool Marqueur(qint64 pos, std::uint8_t second) const
    {
        std::uint8_t a = 0, b = 0;
        return U8(pos, a) && U8(pos + 1, b) && a == 0xFF && b == second;
    }
    // An empty array for any range that does not lie wholly inside the data, so callers never get
    // a partial slice.
    QByteArray Milieu(qint64 pos, qint64 n) const { return Dans(pos, n) ? m_d.mid(pos, n) : QByteArray(); }
    qint64 Taille() const { return m_d.size(); }

private:
    const QByteArray& m_d;
};

// The bytes read of a JPEG's head: the EXIF segment lies in its first 64 KB.
constexpr qint64 TeteJpegMax = 1024 * 1024;

// The directory reader of the EXIF data: TIFF 6.0 entries of 12 bytes.
class LecteurTiff {
public:
    // `tiff` is the offset of the TIFF header ("II" or "MM"); every offset stored in an entry
    // counts from it. `motorola` selects big-endian reads.
    LecteurTiff(const Octets& o, qint64 tiff, bool motorola) : m_o(o), m_tiff(tiff), m_mot(motorola) {}

    bool U16(qint64 pos, std::uint16_t& v) const { return m_o.U16(pos, v, m_mot); }
    bool U32(qint64 pos, std::uint32_t& v) const { return m_o.U32(pos, v, m_mot); }

    struct Entree {
        std::uint16_t tag = 0;
        std::uint16_t type = 0;
        std::uint32_t nombre = 0;
        // The absolute offset in the data, not relative to the TIFF header.
        qint64 position = 0; // of the 4-byte value or offset field
    };

    // Where the value lies: in the entry when it fits in 4 bytes.
    qint64 Valeur(const Entree& e) const
    {
        // Bytes per element for TIFF types 1 to 12; type 0 and unknown types count as 0 bytes, so
        // their value is taken from the entry itself.
        static const int tailles[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
        const int t = e.type < 13 ? tailles[e.type] : 0;
        // A rational (type 5, 8 bytes) with count 1 gives 8 > 4, so the field holds an offset;
        // ASCII with count 4 gives 4 and is read in place.
        if (qint64(t) * e.nombre <= 4)
            return e.position;
        std::uint32_t decalage = 0;
        // -1 when the offset field cannot be read; every later read at -1 fails in Octets::Dans.
        if (!U32(e.position, decalage))
            return -1;
        return m_tiff + decalage;
    }
    bool Entier(const Entree& e, int& v) const
    {
        const qint64 p = Valeur(e);
        // Type 3 (SHORT) is read as 16 bits; every other type is read as 32 bits and clamped to
        // INT_MAX, so v is never negative.
        if (e.type == 3) {
            std::uint16_t s = 0;
            if (!U16(p, s))
                return false;
            v = s;
            return true;
        }
        std::uint32_t l = 0;
        if (!U32(p, l))
            return false;
        v = int(std::min<std::uint32_t>(l, 0x7FFFFFFF));
        return true;
    }
    bool Rationnel(const Entree& e, double& num, double& den) const
    {
        const qint64 p = Valeur(e);
        std::uint32_t n = 0, d = 0;
        if (!U32(p, n) || !U32(p + 4, d))
            return false;
        // Type 10 is the signed rational: both halves are reinterpreted as int32 before
        // conversion.
        if (e.type == 10) {
            num = double(std::int32_t(n));
            den = double(std::int32_t(d));
        } else {
            num = n;
            den = d;
        }
        return true;
    }
    double Reel(const Entree& e) const
    {
        double n = 0, d = 0;
        // A zero denominator or unreadable value gives 0 instead of infinity or NaN.
        if (!Rationnel(e, n, d) || d == 0)
            return 0;
        return n / d;
    }
    QString Texte(const Entree& e) const
    {
        // At most 64 KB of text whatever the count claims; the NUL and space padding at the end is
        // stripped, then anything after an inner NUL is dropped.
        const qint64 n = std::min<qint64>(e.nombre, 65536);
        QByteArray b = m_o.Milieu(Valeur(e), n);
        while (!b.isEmpty() && (b.back() == '\0' || b.back() == ' '))
            b.chop(1);
        const qsizetype zero = b.indexOf('\0');
        if (zero >= 0)
            b.truncate(zero);
        return QString::fromLatin1(b);
    }

    // The entries of the directory at `decalage`, until the count is used up or a tag 0 is met.
    template <typename F>
    void Parcourir(std::uint32_t decalage, bool zeroVaut100, F&& f) const
    {
        const qint64 debut = m_tiff + decalage;
        std::uint16_t nombre = 0;
        if (!U16(debut, nombre))
            return;
        int n = nombre;
        // Only for the first directory: a count of 0 there still reads up to 100 entries, stopping
        // at a tag 0 or the end of the data.
        if (n == 0 && zeroVaut100)
            n = 100;
        for (int i = 0; i < n; ++i) {
            // Entries start after the 2-byte count and are 12 bytes each: tag, type, count, then
            // the 4-byte value or offset field.
            const qint64 p = debut + 2 + 12LL * i;
            Entree e;
            // An entry cut by the end of the data ends the walk; entries before it have already
            // been passed to f.
            if (!U16(p, e.tag) || !U16(p + 2, e.type) || !U32(p + 4, e.nombre) || !m_o.Dans(p + 8, 4))
                return;
            if (e.tag == 0)
                return;
            e.position = p + 8;
            f(e);
        }
    }

private:
    const Octets& m_o;
    qint64 m_tiff;
    bool m_mot;
};

// "Unknown" when v is in no pair of the table.
QString Choisir(int v, std::initializer_list<std::pair<int, const char*>> table)
{
    for (const auto& [k, t] : table)
        if (k == v)
            return QString::fromLatin1(t);
    return QStringLiteral("Unknown");
}

} // namespace

QSize TailleEnTeteImage(const QString& Chemin, int Type)
{
    if (Type == GraphiquePNG) {
        // The header chunk comes first, at a fixed place: width and height
        // big-endian after the signature, the length and the chunk's name.
        QByteArray debut;
        // 24 bytes cover the 8-byte signature, the 4-byte length, "IHDR" at 12, the width at 16
        // and the height at 20.
        if (!LireDebutFichier(Chemin, debut, 24) || debut.size() < 24
            || !debut.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)) || debut.mid(12, 4) != "IHDR")
            return QSize();
        const auto mot = [&debut](int i) {
            return (quint32(quint8(debut[i])) << 24) | (quint32(quint8(debut[i + 1])) << 16)
                   | (quint32(quint8(debut[i + 2])) << 8) | quint32(quint8(debut[i + 3]));
        };
        const quint32 l = mot(16);
        const quint32 h = mot(20);
        // The format's own bound: larger values are no PNG.
        if (l == 0 || h == 0 || l > 0x7FFFFFFFu || h > 0x7FFFFFFFu)
            return QSize();
        return QSize(int(l), int(h));
    }
    // JPEG and BMP go through QImageReader, which reads the size from the header; Type 0 or 1
    // indexes the format table below.
    if (Type != GraphiqueBMP && Type != GraphiqueJPG)
        return QSize();
    // Opened without waiting: a pipe named by a document holds nothing.
    QFile f;
    if (!OuvrirFichierOrdinaire(f, Chemin))
        return QSize();
    static const char* formats[] = {"bmp", "jpeg"};
    QImageReader lecteur(&f, formats[Type]);
    return lecteur.size();
}

bool LireOctetsImage(const QString& Chemin, QByteArray& Donnees, QString* Erreur, int Type)
{
    Donnees.clear();
    const auto echec = [&](const QString& texte) {
        if (Erreur)
            *Erreur = texte;
        return false;
    };
    const QFileInfo info(Chemin);
    if (!info.exists())
        return echec(QStringLiteral("Fichier non trouvé"));
    // What a picture costs is its pixels, known from its header before a
    // byte more is read: a photograph is taken whatever its file's size, a
    // picture too large to be decoded is refused with its size.
    qint64 borne = TailleMaxFichierImage;
    // An invalid size, when the header does not say, leaves the bound at TailleMaxFichierImage
    // alone.
    const QSize pixels = TailleEnTeteImage(Chemin, Type);
    if (pixels.isValid()) {
        const qint64 n = qint64(pixels.width()) * pixels.height();
        if (n > PixelsFichierImageMax)
            return echec(TexteImageTropGrande(pixels));
        // For 4000 x 3000 pixels: 12,000,000 x 9 + 1,048,576 = 109,048,576 bytes, above the 64 MB
        // floor, so that bound applies.
        borne = std::max(borne, n * OctetsParPixelMax + 1024 * 1024);
    }
    // Only plain files: a device or a pipe named in a document must not be read.
    QString raison;
    // On failure the reason is chosen after the fact: not a plain file first, then too large, else
    // the reader's own text.
    if (!LireOctetsFichier(Chemin, Donnees, &raison, borne)) {
        if (!info.isFile())
            return echec(QStringLiteral("Ce n'est pas un fichier"));
        return echec(info.size() > borne ? QStringLiteral("Fichier trop grand") : raison);
    }
    return true;
}

QString TexteImageTropGrande(QSize Pixels)
{
    // The last number is PixelsFichierImageMax in millions, 100 with its value.
    return QStringLiteral("Image trop grande: %1 x %2 pixels (au plus %3 millions de pixels)")
        .arg(Pixels.width())
        .arg(Pixels.height())
        .arg(PixelsFichierImageMax / 1000000);
}

QString TexteModeTransparence(int AMode)
{
    switch (AMode) {
    case ptmNone: return QStringLiteral("ptmNome");
    case ptmBit: return QStringLiteral("ptmBit");
    case ptmPartial: return QStringLiteral("ptmPartial");
    default: return QString();
    }
}

// Info is reset first, so on false it holds defaults or only the header's values.
bool LireInfoPng(const QByteArray& Donnees, TInfoPng& Info)
{
    Info = TInfoPng();
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!Donnees.startsWith(signature))
        return false;
    const Octets o(Donnees);
    // Each chunk is a 4-byte big-endian length, a 4-byte type, its data, then a 4-byte CRC that is
    // skipped.
    qint64 pos = 8;
    bool entete = false;
    std::uint8_t typeCouleur = 0;
    while (o.Dans(pos, 8)) {
        std::uint32_t longueur = 0;
        o.U32(pos, longueur, true);
        const QByteArray type = o.Milieu(pos + 4, 4);
        const qint64 donnees = pos + 8;
        // A chunk claiming more data than remains ends the walk; the result then depends only on
        // whether the header was met.
        if (!o.Dans(donnees, longueur))
            break;
        if (!entete) {
            // The first chunk must be IHDR with its full 13 bytes, else the data is not taken as a
            // PNG.
            if (type != "IHDR" || longueur < 13)
                return false;
            std::uint32_t l = 0, h = 0;
            o.U32(donnees, l, true);
            o.U32(donnees + 4, h, true);
            // Colour type sits at offset 9 of IHDR data, after width (4), height (4) and bit depth
            // (1).
            o.U8(donnees + 9, typeCouleur);
            Info.Largeur = int(std::min<std::uint32_t>(l, 0x7FFFFFFF));
            Info.Hauteur = int(std::min<std::uint32_t>(h, 0x7FFFFFFF));
            // Types 4 (grey with alpha) and 6 (RGBA) carry an alpha channel.
            if (typeCouleur == 4 || typeCouleur == 6)
                Info.Transparence = ptmPartial;
            entete = true;
        } else if (type == "pHYs" && longueur >= 9) {
            Info.PhysPresent = true;
            o.U32(donnees, Info.ParUniteX, true);
            o.U32(donnees + 4, Info.ParUniteY, true);
            o.U8(donnees + 8, Info.Unite);
        } else if (type == "tRNS") {
            if (typeCouleur == 3) {
                // Palette alphas: only 0 and 255 make the transparency all-or-nothing.
                Info.Transparence = ptmBit;
                for (qint64 i = 0; i < longueur; ++i) {
                    std::uint8_t a = 255;
                    o.U8(donnees + i, a);
                    if (a != 0 && a != 255)
                        Info.Transparence = ptmPartial;
                }
            } else if (Info.Transparence == ptmNone) {
                // A tRNS for grey or truecolour names one transparent colour; a partial mode from
                // the alpha channel is kept.
                Info.Transparence = ptmBit;
            }
        } else if (type == "IDAT" || type == "IEND") {
            break;
        }
        // Skips the data and the 4-byte CRC to the next chunk's length.
        pos = donnees + longueur + 4;
    }
    return entete;
}

bool LireResolutionBmp(const QByteArray& Donnees, std::int32_t& ParMetreX, std::int32_t& ParMetreY)
{
    const Octets o(Donnees);
    // Needs the 14-byte file header and a 40-byte information header.
    if (!Donnees.startsWith("BM") || !o.Dans(0, 14 + 40))
        return false;
    std::uint32_t x = 0, y = 0;
    // Pixels per metre sit at offsets 24 and 28 of the information header, little-endian, read as
    // signed 32-bit values.
    o.U32(14 + 24, x, false);
    o.U32(14 + 28, y, false);
    ParMetreX = std::int32_t(x);
    ParMetreY = std::int32_t(y);
    return true;
}

namespace {

// A length of the root element in pixels, the way the renderer reads it: a
// number with a unit of absolute length, or a percentage of the view box
// (`pourcent` set). False for a length it would need the text's font for.
bool LongueurSvg(QStringView texte, double& valeur, bool& pourcent)
{
    // The unit is optional; units the pattern does not list, such as em or ex, make the match
    // fail.
    static const QRegularExpression forme(
        QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)\s*(px|pt|pc|mm|cm|in|%)?\s*$)"));
    const QRegularExpressionMatch m = forme.match(texte.toString());
    if (!m.hasMatch())
        return false;
    valeur = m.captured(1).toDouble();
    const QString unite = m.captured(2);
    // A percentage keeps its number as it is (50 for "50%"), to be applied to the view box by the
    // caller.
    pourcent = unite == QLatin1String("%");
    // The renderer keeps points as pixels.
    if (unite == QLatin1String("pc"))
        valeur *= 15;
    else if (unite == QLatin1String("mm"))
        valeur *= 3.543307;
    else if (unite == QLatin1String("cm"))
        valeur *= 35.43307;
    else if (unite == QLatin1String("in"))
        valeur *= 90;
    // Factors follow 90 pixels per inch: "10mm" gives 35.43307, "1in" gives 90. Non-finite or huge
    // values are refused.
    return std::isfinite(valeur) && std::abs(valeur) < 1e9;
}

} // namespace

QSize TailleRacineSvg(const QByteArray& Svg, QRectF* Boite)
{
    if (Boite)
        *Boite = QRectF();
    QXmlStreamReader xml;
    qsizetype position = 0;
    // Skips every token before the first start element, which must be the root svg.
    while (!xml.atEnd() && JetonXmlSuivant(xml, Svg, position) != QXmlStreamReader::StartElement) {
    }
    if (xml.tokenType() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("svg"))
        return QSize();
    const QXmlStreamAttributes a = xml.attributes();
    QRectF boite;
    // The four numbers may be separated by spaces, commas or both; any other count of numbers
    // leaves the box empty.
    const QList<QStringView> vue =
        a.value(QLatin1String("viewBox")).split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    if (vue.size() == 4) {
        bool ok[4] = {};
        boite = QRectF(vue[0].toDouble(&ok[0]), vue[1].toDouble(&ok[1]), vue[2].toDouble(&ok[2]),
                       vue[3].toDouble(&ok[3]));
        // Any unparsable number, a width or height not above zero, or one of 1e9 or more empties
        // the box.
        if (!(ok[0] && ok[1] && ok[2] && ok[3]) || !(boite.width() > 0 && boite.height() > 0) ||
            !(boite.width() < 1e9 && boite.height() < 1e9))
            boite = QRectF();
    }
    if (Boite)
        *Boite = boite;
    double l = 0, h = 0;
    bool lPourcent = false, hPourcent = false;
    const QStringView largeur = a.value(QLatin1String("width"));
    const QStringView hauteur = a.value(QLatin1String("height"));
    // A width or height present but unreadable makes the whole size invalid, even with a view box.
    if ((!largeur.isEmpty() && !LongueurSvg(largeur, l, lPourcent)) ||
        (!hauteur.isEmpty() && !LongueurSvg(hauteur, h, hPourcent)))
        return QSize();
    const int li = int(l), hi = int(h);
    // A missing width or height reads as 0, so both then come from the view box: viewBox "0 0 200
    // 100" gives 200 x 100.
    if (li <= 0 || hi <= 0)
        return boite.isEmpty() ? QSize() : boite.size().toSize();
    if (!lPourcent && !hPourcent)
        return QSize(li, hi);
    if (boite.isEmpty())
        return QSize();
    // width="50%" with viewBox "0 0 200 100" gives qRound(0.01 x 50 x 200) = 100; the percentage
    // is truncated to an integer first.
    return QSize(lPourcent ? qRound(0.01 * li * boite.width()) : li, hPourcent ? qRound(0.01 * hi * boite.height()) : hi);
}

int DpiDepuisParMetre(double ParMetre)
{
    // 3780 pixels per metre x 0.0254 = 96.012, rounded to 96 dots per inch.
    return Round(ParMetre * 2.54 / 100.0);
}

void TExif::Effacer()
{
    *this = TExif();
}

// A missing file leaves every field as it was, unlike ReadFromData, which always clears them.
void TExif::ReadFromFile(const QString& FileName)
{
    if (!QFileInfo::exists(FileName))
        return;
    QByteArray tete;
    QString raison;
    // Only the first TeteJpegMax bytes are read; EXIF beyond them is not seen.
    if (!LireDebutFichier(FileName, tete, TeteJpegMax, &raison))
        throw EInOutError(QStringLiteral("Lecture impossible: ") + FileName + QStringLiteral(" (") + raison +
                          QStringLiteral(")"));
    ReadFromData(tete);
}

void TExif::ReadFromData(const QByteArray& Donnees)
{
    Effacer();
    const Octets o(Donnees);
    // The data must begin with the start-of-image marker FF D8, else all fields stay cleared.
    if (!o.Marqueur(0, 0xD8))
        return;
    // Default guess: APP1 right after the start marker; pos is where the scan starts if it is not
    // there.
    qint64 marqueur = 2;
    qint64 pos = 11;
    if (o.Marqueur(marqueur, 0xE0)) {
        // Just after an APP0 segment of the usual 16-byte length.
        marqueur = 20;
        // 20 = 2 (start marker) + 2 (APP0 marker) + 16 (segment length).
        pos = 29;
    }
    if (!o.Marqueur(marqueur, 0xE1)) {
        marqueur = -1;
        // Looks for FF E1 at every second byte from pos, at most 1001 places; 9 bytes from the
        // marker must exist for the segment to be taken.
        for (int i = 0; i < 1001 && o.Dans(pos, 2); ++i, pos += 2) {
            if (o.Marqueur(pos, 0xE1)) {
                marqueur = pos;
                break;
            }
        }
        if (marqueur < 0 || !o.Dans(marqueur, 9))
            return;
    }
    // Set once an APP1 is found, even if its byte order below is unreadable.
    Valid = true;
    // The TIFF header follows the 2-byte marker, the 2-byte length and the 6-byte "Exif"
    // identifier.
    const qint64 tiff = marqueur + 10;
    const QByteArray ordre = o.Milieu(tiff, 2);
    if (ordre != "II" && ordre != "MM")
        return;
    MotorolaOrder = ordre == "MM";
    const LecteurTiff t(o, tiff, MotorolaOrder);
    std::uint32_t premier = 0;
    if (!t.U32(tiff + 4, premier))
        return;

    // Returns the rational's value rounded to a whole number; a zero denominator takes the
    // numerator, and negative or out-of-int values give 0.
    const auto resolution = [&](const LecteurTiff::Entree& e) {
        double n = 0, d = 0;
        if (!t.Rationnel(e, n, d))
            return 0;
        // Usually a denominator of 1; others give the resolution they mean.
        const double v = d > 0 ? n / d : n;
        return v >= 0 && v < 2147483647.0 ? Round(v) : 0;
    };
    std::int64_t sousRepertoire = -1;
    t.Parcourir(premier, true, [&](const LecteurTiff::Entree& e) {
        int v = 0;
        switch (e.tag) {
        case 270: ImageDesc = t.Texte(e); break;
        case 271: Make = t.Texte(e); break;
        case 272: Model = t.Texte(e); break;
        case 274:
            if (t.Entier(e, v)) {
                Orientation = v;
                OrientationDesc = Choisir(v, {{1, "Normal"}, {2, "Mirrored"}, {3, "Rotated 180"},
                                              {4, "Rotated 180, mirrored"}, {5, "Rotated 90 left, mirrored"},
                                              {6, "Rotated 90 right"}, {7, "Rotated 90 right, mirrored"},
                                              {8, "Rotated 90 left"}});
            }
            break;
        case 282: XResolution = resolution(e); break;
        case 283: YResolution = resolution(e); break;
        case 296:
            if (t.Entier(e, v))
                ResolutionUnit = v;
            break;
        case 305: Software = t.Texte(e); break;
        case 306: DateTime = t.Texte(e); break;
        case 33432: Copyright = t.Texte(e); break;
        case 34665:
            if (t.Entier(e, v))
                sousRepertoire = v;
            break;
        default: break;
        }
    });
    // -1 until tag 34665 is met; Entier never yields a negative, so a found offset always passes.
    if (sousRepertoire < 0)
        return;
    // The sub-directory's count is taken as it is, a 0 reading no entry.
    t.Parcourir(std::uint32_t(sousRepertoire), false, [&](const LecteurTiff::Entree& e) {
        int v = 0;
        double n = 0, d = 0;
        switch (e.tag) {
        case 33434:
            if (t.Rationnel(e, n, d) && d != 0)
                ExposureTime = QString::number(n) + QLatin1Char('/') + QString::number(d);
            break;
        case 33437: FNumber = t.Reel(e); break;
        case 34855:
            if (t.Entier(e, v))
                ISOSpeed = v;
            break;
        case 36867: DateTimeOriginal = t.Texte(e); break;
        case 36868: DateTimeDigitized = t.Texte(e); break;
        case 37377: ShutterSpeed = t.Reel(e); break;
        case 37378: Aperture = t.Reel(e); break;
        case 37383:
            if (t.Entier(e, v)) {
                MeteringMode = v;
                MeteringModeDesc = Choisir(v, {{0, "Unknown"}, {1, "Average"}, {2, "Center weighted average"},
                                               {3, "Spot"}, {4, "Multi-spot"}, {5, "Pattern"}, {6, "Partial"},
                                               {255, "Other"}});
            }
            break;
        case 37384:
            if (t.Entier(e, v)) {
                LightSource = v;
                LightSourceDesc = Choisir(v, {{0, "Unknown"}, {1, "Daylight"}, {2, "Fluorescent"}, {3, "Tungsten"},
                                              {4, "Flash"}, {9, "Fine weather"}, {10, "Cloudy"}, {11, "Shade"},
                                              {17, "Standard light A"}, {18, "Standard light B"},
                                              {19, "Standard light C"}, {20, "D55"}, {21, "D65"}, {22, "D75"},
                                              {255, "Other"}});
            }
            break;
        case 37385:
            if (t.Entier(e, v)) {
                Flash = v;
                // Only bit 0 of the flash value says whether it fired.
                FlashDesc = (v & 1) ? QStringLiteral("Flash fired") : QStringLiteral("No flash");
            }
            break;
        case 37386: FocalLength = t.Reel(e); break;
        case 37510: {
            // Eight bytes name the character code before the comment itself.
            const qint64 p = t.Valeur(e);
            // Counts of 8 or less hold no comment after the character-code prefix, so the field
            // stays empty.
            if (e.nombre > 8)
                UserComments = QString::fromLatin1(o.Milieu(p + 8, std::min<qint64>(e.nombre - 8, 65536)))
                                   .remove(QChar(0))
                                   .trimmed();
            break;
        }
        case 40962:
            if (t.Entier(e, v))
                ExifImageWidth = v;
            break;
        case 40963:
            if (t.Entier(e, v))
                ExifImageHeight = v;
            break;
        default: break;
        }
    });
}
