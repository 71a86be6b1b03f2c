/*
 * Writes black PNG and BMP files of any size by streaming their bytes. For the PNG, Ecrivain
 * frames chunks with a CRC-32 and gathers image data into IDAT chunks of about a megabyte.
 * ZerosCompresses builds one fixed-code deflate block through Bits and hands it over every 64 KiB,
 * so neither the pixels nor the whole stream are held in memory. The BMP writer copies a megabyte
 * of zeros as many times as its padded rows need.
 */
#include "support/imagessynthetiques.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

std::uint32_t Crc32(const QByteArray& octets, std::uint32_t crc = 0xFFFFFFFFu)
{
    // The reflected CRC-32 table is built once. The caller passes the running value so the chunk
    // type and data share one CRC, then inverts the result.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (const char o : octets)
        crc = table[(crc ^ std::uint8_t(o)) & 0xFFu] ^ (crc >> 8);
    return crc;
}

void AjouterU32(QByteArray& a, std::uint32_t v)
{
    a.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

// The chunks of the file, written as they come.
class Ecrivain {
public:
    explicit Ecrivain(QFile& f) : m_f(f) {}
    bool Morceau(const char* type, const QByteArray& donnees)
    {
        QByteArray m;
        AjouterU32(m, std::uint32_t(donnees.size()));
        const QByteArray nom(type, 4);
        m += nom;
        m += donnees;
        // PNG's CRC covers the four type letters and the data, but not the length.
        AjouterU32(m, Crc32(donnees, Crc32(nom)) ^ 0xFFFFFFFFu);
        return m_f.write(m) == m.size();
    }
    // The image data, in chunks of about a megabyte.
    bool Donnees(const QByteArray& octets, bool fin)
    {
        m_tampon += octets;
        // Small pieces stay buffered until a megabyte gathers or fin forces the last IDAT out.
        if (m_tampon.size() < (1 << 20) && !fin)
            return true;
        const bool ok = Morceau("IDAT", m_tampon);
        m_tampon.clear();
        return ok;
    }

private:
    QFile& m_f;
    QByteArray m_tampon;
};

// Deflate's bits, the first in the lowest bit of each byte.
class Bits {
public:
    void Ecrire(std::uint32_t valeur, int n)
    {
        for (int i = 0; i < n; ++i)
            Bit((valeur >> i) & 1u);
    }
    // A Huffman code goes highest bit first.
    void Code(std::uint32_t code, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            Bit((code >> i) & 1u);
    }
    QByteArray Prendre()
    {
        QByteArray r = m_octets;
        m_octets.clear();
        return r;
    }
    QByteArray Finir()
    {
        if (m_n > 0)
            m_octets.append(char(m_courant));
        m_n = 0;
        m_courant = 0;
        return Prendre();
    }
    qsizetype Taille() const { return m_octets.size(); }

private:
    void Bit(std::uint32_t b)
    {
        m_courant |= std::uint8_t(b << m_n);
        if (++m_n == 8) {
            m_octets.append(char(m_courant));
            m_n = 0;
            m_courant = 0;
        }
    }
    QByteArray m_octets;
    std::uint8_t m_courant = 0;
    int m_n = 0;
};

// A zlib stream of `n` zero bytes (filter bytes and black pixels alike).
bool ZerosCompresses(Ecrivain& e, qint64 n)
{
    QByteArray debut("\x78\x01", 2);
    if (!e.Donnees(debut, false))
        return false;
    Bits b;
    b.Ecrire(1, 1); // last block
    b.Ecrire(1, 2); // fixed codes
    const auto litteralZero = [&b] { b.Code(0x30, 8); };
    qint64 reste = n;
    if (reste > 0) {
        // One literal zero comes first to give the back-references a previous byte. Each reference
        // then copies 258 bytes from distance 1, repeating the zero.
        litteralZero();
        --reste;
    }
    while (reste >= 258) {
        // In the fixed codes, length 258 is symbol 285, whose 8-bit code is 0xC5, and distance 1
        // is the 5-bit code 0.
        b.Code(0xC5, 8); // length 258
        b.Code(0, 5);    // distance 1
        reste -= 258;
        if (b.Taille() >= (1 << 16) && !e.Donnees(b.Prendre(), false))
            return false;
    }
    for (; reste > 0; --reste)
        litteralZero();
    b.Code(0, 7); // end of block
    QByteArray fin = b.Finir();
    // For Adler-32 over n zeros, the byte sum stays 1 and the second sum adds 1 per byte, giving n
    // modulo 65521. A 2×2 image gives n = 2 × (1 + 6) = 14: one literal, 13 more literals, and an
    // adler of (14 << 16) | 1.
    const std::uint32_t adler = (std::uint32_t(n % 65521) << 16) | 1u;
    AjouterU32(fin, adler);
    return e.Donnees(fin, true);
}

} // namespace

bool EcrirePngNoir(const QString& chemin, int largeur, int hauteur)
{
    QFile f(chemin);
    if (largeur <= 0 || hauteur <= 0 || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (f.write("\x89PNG\r\n\x1a\n", 8) != 8)
        return false;
    Ecrivain e(f);
    QByteArray entete;
    AjouterU32(entete, std::uint32_t(largeur));
    AjouterU32(entete, std::uint32_t(hauteur));
    // Bit depth 8, colour type 2 for RGB, then the standard compression, filter and no interlace.
    entete.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    if (!e.Morceau("IHDR", entete))
        return false;
    // Each row is one filter byte (0, none) followed by three bytes a pixel.
    const qint64 n = qint64(hauteur) * (1 + qint64(largeur) * 3);
    return ZerosCompresses(e, n) && e.Morceau("IEND", QByteArray()) && f.flush();
}

bool EcrireBmpNoir(const QString& chemin, int largeur, int hauteur)
{
    QFile f(chemin);
    if (largeur <= 0 || hauteur <= 0 || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Rows of 3 bytes a pixel, each padded to 4 bytes.
    const qint64 ligne = (qint64(largeur) * 3 + 3) / 4 * 4;
    // For example, a width of 5 gives 15 bytes, rounded up to 16 per row.
    const qint64 donnees = ligne * hauteur;
    QByteArray entete("BM", 2);
    const auto u32 = [&entete](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            entete.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&entete](std::uint16_t v) { entete.append(char(v & 0xFF)).append(char(v >> 8)); };
    u32(std::uint32_t(54 + donnees));
    u32(0);
    // Pixel data starts right after the 14-byte file header and the 40-byte info header, at 54.
    u32(54);
    u32(40);
    u32(std::uint32_t(largeur));
    u32(std::uint32_t(hauteur));
    u16(1);
    u16(24);
    for (int i = 0; i < 6; ++i)
        u32(0);
    if (f.write(entete) != entete.size())
        return false;
    const QByteArray zeros(1 << 20, '\0');
    for (qint64 reste = donnees; reste > 0;) {
        const qint64 n = std::min<qint64>(reste, zeros.size());
        if (f.write(zeros.constData(), n) != n)
            return false;
        reste -= n;
    }
    return f.flush();
}
