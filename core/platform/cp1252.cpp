#include "core/platform/cp1252.h"

#include <array>

namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHaut = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character, or -1 when the code page has none.
int Octet(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHaut[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

void DecodeWindows1252(const char* octets, qsizetype n, QChar* caracteres)
{
    // Nearly every text holds no byte of 0x80-0x9F: then each byte is its
    // character, widened in a loop the compiler vectorises.
    unsigned propres = 0;
    for (qsizetype i = 0; i < n; ++i)
        propres |= static_cast<unsigned>((static_cast<unsigned char>(octets[i]) & 0xE0) == 0x80);
    if (propres == 0) {
        auto* c16 = reinterpret_cast<char16_t*>(caracteres);
        for (qsizetype i = 0; i < n; ++i)
            c16[i] = static_cast<unsigned char>(octets[i]);
        return;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(octets[i]);
        caracteres[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHaut[b - 0x80]) : QChar(b);
    }
}

QString DecodeWindows1252(const QByteArray& octets)
{
    QString texte(octets.size(), Qt::Uninitialized);
    DecodeWindows1252(octets.constData(), octets.size(), texte.data());
    return texte;
}

qsizetype EncodeWindows1252(const QChar* caracteres, qsizetype n, char* octets, bool* perte)
{
    // Most texts hold only characters that are their own byte (ASCII and
    // Latin-1 above 0xA0): checked and narrowed in two plain loops that the
    // compiler can vectorise.
    const auto* c16 = reinterpret_cast<const char16_t*>(caracteres);
    unsigned autres = 0;
    for (qsizetype i = 0; i < n; ++i)
        autres |= (c16[i] >> 8) | static_cast<unsigned>((c16[i] & 0xE0) == 0x80);
    if (autres == 0) {
        for (qsizetype i = 0; i < n; ++i)
            octets[i] = static_cast<char>(c16[i]);
        if (perte)
            *perte = false;
        return n;
    }
    qsizetype ecrits = 0;
    bool perdu = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = caracteres[i].unicode();
        const int b = c < 0x80 ? c : Octet(c);
        if (b >= 0) {
            octets[ecrits++] = static_cast<char>(b);
            continue;
        }
        perdu = true;
        octets[ecrits++] = '?';
        // A character outside the basic plane is one replacement, not two.
        if (QChar::isHighSurrogate(c) && i + 1 < n && caracteres[i + 1].isLowSurrogate())
            ++i;
    }
    if (perte)
        *perte = perdu;
    return ecrits;
}

QByteArray EncodeWindows1252(const QString& texte, bool* perte)
{
    QByteArray octets(texte.size(), Qt::Uninitialized);
    octets.truncate(EncodeWindows1252(texte.constData(), texte.size(), octets.data(), perte));
    return octets;
}

bool RepresentableWindows1252(const QString& texte)
{
    for (QChar c : texte)
        if (Octet(c.unicode()) < 0)
            return false;
    return true;
}
