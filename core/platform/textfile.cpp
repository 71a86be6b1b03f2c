#include "core/platform/textfile.h"

#include "core/platform/cp1252.h"
#include "core/platform/parallele.h"
#include "core/platform/processeurslibres.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>
#include <sys/mman.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Calls ligne(debut, longueur) for each line of n characters or bytes: a line
// ends at CR LF, LF or CR, and a final line end adds no empty line.
template <typename C, typename Fn>
void ParcourirLignes(const C* c, qsizetype n, Fn ligne)
{
    qsizetype debut = 0;
    qsizetype i = 0;
    while (i < n) {
        if (c[i] == C('\r') || c[i] == C('\n')) {
            ligne(debut, i - debut);
            if (c[i] == C('\r') && i + 1 < n && c[i + 1] == C('\n'))
                ++i;
            ++i;
            debut = i;
        } else {
            ++i;
        }
    }
    if (debut < n)
        ligne(debut, n - debut);
}

// ParcourirLignes over bytes. The line ends are found 16 bytes at a time
// where the processor compares so (every x86-64 one), else byte by byte. A
// ligne that returns a bool stops the walk when it returns false.
template <typename Fn>
void ParcourirLignesOctets(const char* c, qsizetype n, Fn ligne)
{
    const auto appeler = [&](qsizetype debut, qsizetype longueur) {
        if constexpr (std::is_same_v<std::invoke_result_t<Fn&, qsizetype, qsizetype>, bool>) {
            return ligne(debut, longueur);
        } else {
            ligne(debut, longueur);
            return true;
        }
    };
    qsizetype debut = 0;
    // A line end at j: the line before it, and the next one starts after it
    // (after both bytes of a CR LF, whose LF is then passed over).
    const auto finLigne = [&](qsizetype j) {
        if (j < debut)
            return true;
        const bool suite = appeler(debut, j - debut);
        debut = c[j] == '\r' && j + 1 < n && c[j + 1] == '\n' ? j + 2 : j + 1;
        return suite;
    };
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i));
        auto masque = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        while (masque != 0) {
            if (!finLigne(i + std::countr_zero(masque)))
                return;
            masque &= masque - 1;
        }
    }
#endif
    for (; i < n; ++i)
        if ((c[i] == '\r' || c[i] == '\n') && !finLigne(i))
            return;
    if (debut < n)
        appeler(debut, n - debut);
}

} // namespace

QStringList DecouperLignes(const QString& texte)
{
    QStringList lignes;
    ParcourirLignes(texte.utf16(), texte.size(),
                    [&](qsizetype debut, qsizetype longueur) { lignes.append(texte.mid(debut, longueur)); });
    return lignes;
}

namespace {

// The UTF-16 text after the two bytes of its byte order mark; an odd last byte is dropped.
QString DecoderUtf16(const QByteArray& octets, bool grosBoutiste)
{
    const auto u = [&](qsizetype i) { return static_cast<char16_t>(static_cast<unsigned char>(octets.at(i))); };
    const qsizetype n = (octets.size() - 2) / 2;
    QString texte(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t premier = u(2 + 2 * i);
        const char16_t second = u(3 + 2 * i);
        texte[i] = QChar(static_cast<char16_t>(grosBoutiste ? (premier << 8) | second : premier | (second << 8)));
    }
    return texte;
}

EncodageTexte EncodageMarque(const QByteArray& octets)
{
    return ::EncodageMarque(octets.constData(), octets.size());
}

} // namespace

EncodageTexte EncodageMarque(const char* octets, qsizetype n)
{
    const auto u = [&](qsizetype i) { return static_cast<unsigned char>(octets[i]); };
    if (n >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF)
        return EncodageTexte::Utf8;
    if (n >= 2 && u(0) == 0xFF && u(1) == 0xFE)
        return EncodageTexte::Utf16LE;
    if (n >= 2 && u(0) == 0xFE && u(1) == 0xFF)
        return EncodageTexte::Utf16BE;
    return EncodageTexte::Ansi;
}

QString DecoderTexte(const QByteArray& octets, EncodageTexte* encodage)
{
    const EncodageTexte e = EncodageMarque(octets);
    if (encodage)
        *encodage = e;
    switch (e) {
    case EncodageTexte::Utf8:
        return QString::fromUtf8(octets.constData() + 3, octets.size() - 3);
    case EncodageTexte::Utf16LE:
        return DecoderUtf16(octets, false);
    case EncodageTexte::Utf16BE:
        return DecoderUtf16(octets, true);
    case EncodageTexte::Ansi:
        break;
    }
    return DecodeWindows1252(octets);
}

namespace {

// UTF-16 of the program's texts, whose first line is Latin letters: in the
// first bytes, every NUL byte on the same side of its pair, and at least a
// quarter of the pairs with one.
bool DebutUtf16(const char* octets, qsizetype n)
{
    const qsizetype paires = std::min<qsizetype>(n, 512) / 2;
    qsizetype pairs = 0;
    qsizetype impairs = 0;
    for (qsizetype i = 0; i < paires; ++i) {
        pairs += octets[2 * i] == 0 ? 1 : 0;
        impairs += octets[2 * i + 1] == 0 ? 1 : 0;
    }
    return (pairs == 0) != (impairs == 0) && std::max(pairs, impairs) * 4 >= paires;
}

// Reads the UTF-8 sequences that begin at i, from the start of one, up to
// fin, within n bytes: false at the first one that is cut or not valid, i
// then at it; multiOctet tells that one was met. A sequence begun before fin
// may end past it.
bool LireUtf8(const unsigned char* p, qsizetype& i, qsizetype fin, qsizetype n, bool& multiOctet)
{
    while (i < fin) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Lead bytes of two, three and four-byte sequences, without overlong forms.
        const int suite = (c >= 0xC2 && c <= 0xDF)   ? 1
                          : (c >= 0xE0 && c <= 0xEF) ? 2
                          : (c >= 0xF0 && c <= 0xF4) ? 3
                                                     : -1;
        if (suite < 0 || i + suite >= n)
            return false;
        for (int k = 1; k <= suite; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        multiOctet = true;
        i += suite + 1;
    }
    return true;
}

// What UnicodeSansMarque tells of n bytes, given the place of their first NUL
// byte (-1 without one) and what their UTF-8 reading found.
QString VerdictUnicode(const char* octets, qsizetype n, qsizetype nul, bool utf8, bool multiOctet,
                       qsizetype* octetNul)
{
    if (octetNul)
        *octetNul = -1;
    if (nul >= 0) {
        if (DebutUtf16(octets, n))
            return QStringLiteral("UTF-16");
        if (octetNul)
            *octetNul = nul;
        return QString();
    }
    return utf8 && multiOctet ? QStringLiteral("UTF-8") : QString();
}

QString UnicodeSansMarqueDe(const char* octets, qsizetype n, qsizetype* octetNul)
{
    // One pass, piece by piece, each piece looked at for NUL bytes and then
    // for UTF-8 while it is at hand. A NUL byte anywhere decides, whatever
    // the UTF-8 before it.
    bool multiOctet = false;
    bool utf8 = true;
    const auto* p = reinterpret_cast<const unsigned char*>(octets);
    qsizetype i = 0;
    for (qsizetype debut = 0; debut < n; debut += OctetsFichier::PasRelache) {
        const qsizetype longueur = std::min(n - debut, OctetsFichier::PasRelache);
        if (const void* nul = std::memchr(octets + debut, 0, static_cast<size_t>(longueur)))
            return VerdictUnicode(octets, n, static_cast<const char*>(nul) - octets, utf8, multiOctet, octetNul);
        // A sequence begun in this piece may end in the next one.
        utf8 = utf8 && LireUtf8(p, i, debut + longueur, n, multiOctet);
    }
    return VerdictUnicode(octets, n, -1, utf8, multiOctet, octetNul);
}

} // namespace

QString UnicodeSansMarque(const QByteArray& octets, qsizetype* octetNul)
{
    return UnicodeSansMarqueDe(octets.constData(), octets.size(), octetNul);
}

QStringList DecouperLignesOctets(const QByteArray& octets, EncodageTexte* encodage)
{
    if (EncodageMarque(octets) != EncodageTexte::Ansi)
        return DecouperLignes(DecoderTexte(octets, encodage));
    if (encodage)
        *encodage = EncodageTexte::Ansi;
    // The code page maps each byte to one character: each line is decoded
    // straight from the bytes, with no decoded copy of the whole text.
    const char* c = octets.constData();
    QStringList lignes;
    lignes.reserve(std::count(octets.cbegin(), octets.cend(), '\n') + 1);
    ParcourirLignesOctets(c, octets.size(), [&](qsizetype debut, qsizetype longueur) {
        QString ligne(longueur, Qt::Uninitialized);
        DecodeWindows1252(c + debut, longueur, ligne.data());
        lignes.append(std::move(ligne));
    });
    return lignes;
}

LignesOctets::LignesOctets(QByteArray octets, int morceaux, LecteurMarqueurs* lecteur) : m_octets(std::move(octets))
{
    Indexer(morceaux, nullptr, nullptr, lecteur);
}

LignesOctets::LignesOctets(OctetsFichier octets, int morceaux) : m_octets(std::move(octets))
{
    Indexer(morceaux);
}

LignesOctets::LignesOctets(OctetsFichier octets, QString& unicode, qsizetype& octetNul, int morceaux,
                           LecteurMarqueurs* lecteur)
    : m_octets(std::move(octets))
{
    Indexer(morceaux, &unicode, &octetNul, lecteur);
}

int LignesOctets::PiecesPour(qsizetype n)
{
    if (n < SeuilParallele)
        return 1;
    return static_cast<int>(std::clamp<std::size_t>(ProcesseursLibres(), 1, MorceauxMax));
}

// A piece of the text, from a line start to a line start: what its own
// thread found in it, which only that thread writes until the pieces are joined.
struct LignesOctets::Morceau {
    qsizetype Debut = 0;
    qsizetype Fin = 0;
    // The rank of its first line among the text's, and its number of lines.
    qsizetype Premiere = 0;
    qsizetype Lignes = 0;
    // Whether each of its lines is a marker line, one bit a line from its
    // first, rather than the rank of each marker line: ranks take many times
    // the memory, and the first touch of fresh pages costs more than the count.
    std::vector<std::uint64_t> Marqueurs;
    // The place of its first NUL byte (-1 without), and its UTF-8 reading.
    qsizetype Nul = -1;
    bool Utf8 = true;
    bool MultiOctet = false;
    // The places of the groups with a line of more than 255 bytes it indexed, and
    // those groups, whose bases are first counted within these places.
    std::vector<std::uint64_t> Larges;
    std::vector<std::size_t> GroupesLarges;
    // The place of each of its lines from its start, kept by the count so
    // that the fill needs no second walk over the text, whose pages a large
    // file would bring in again. Kept only for lines of 8 bytes or more on
    // average, as the program's files have, so that they never take more
    // than half the text; and not for a piece too long for 32 bits.
    std::vector<std::uint32_t> Debuts;
    bool DebutsGardes = false;
};

namespace {

// A text larger than a few of these is cut into more pieces than threads.
constexpr qsizetype TailleMorceauIndex = qsizetype(16) << 20;

// The first line start at or after b (0 < b <= n): after the first line end
// from b - 1 on, a CR LF taken whole.
qsizetype DebutLigneApres(const char* c, qsizetype n, qsizetype b)
{
    for (qsizetype j = b - 1; j < n; ++j) {
        if (c[j] == '\n')
            return j + 1;
        if (c[j] == '\r')
            return j + 1 < n && c[j + 1] == '\n' ? j + 2 : j + 1;
    }
    return n;
}

} // namespace

FenetreOctets::~FenetreOctets()
{
    if (m_octets)
        ::munmap(m_octets, m_taille);
}

void FenetreOctets::Couvrir(qsizetype debut, qsizetype fin)
{
    if (!m_fichier || !m_fichier->Projete() || (debut >= m_debut && fin <= m_fin) || debut < 0 || fin < debut)
        return;
    m_debut = 0;
    m_fin = -1;
    const qsizetype n = std::min(std::max(fin - debut, Pas), m_fichier->size() - debut);
    if (n <= 0)
        return;
    // Taken from the system and given back to it whole: freed to the heap,
    // it would stay held by the thread's arena through the rest of the reading.
    if (static_cast<std::size_t>(n) > m_taille) {
        if (m_octets)
            ::munmap(m_octets, m_taille);
        m_octets = nullptr;
        m_taille = 0;
        void* p = ::mmap(nullptr, static_cast<std::size_t>(n), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                         -1, 0);
        if (p == MAP_FAILED)
            return;
        m_octets = static_cast<char*>(p);
        m_taille = static_cast<std::size_t>(n);
    }
    if (m_fichier->Lire(debut, n, m_octets)) {
        m_debut = debut;
        m_fin = debut + n;
    }
}

LignesOctets::Tampon::~Tampon()
{
    if (m_octets)
        ::munmap(m_octets, m_taille);
}

char* LignesOctets::Tampon::Pour(std::size_t n)
{
    if (n > m_taille) {
        if (m_octets)
            ::munmap(m_octets, m_taille);
        m_octets = nullptr;
        m_taille = 0;
        void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return nullptr;
        m_octets = p;
        m_taille = n;
    }
    return static_cast<char*>(m_octets);
}

void LignesOctets::CompterMorceau(Morceau& m, int k, LecteurMarqueurs* lecteur, Tampon& tampon) const
{
    const char* c = m_octets.data();
    const qsizetype longueur = m.Fin - m.Debut;
    constexpr char marque = static_cast<char>(0xA4);
    qsizetype lignes = 0;
    // Room for lines of 8 bytes on average: the places never grow past it
    // (they are let go instead), and the marker bits seldom do; a growth
    // would copy them and touch fresh pages. What is reserved and never
    // written takes no memory.
    const auto prevues = static_cast<std::size_t>(longueur / 8 + 1);
    bool garder = static_cast<std::uint64_t>(longueur) <= std::numeric_limits<std::uint32_t>::max();
    if (garder)
        m.Debuts.reserve(prevues);
    m.Marqueurs.reserve(prevues / 64 + 1);
    // A line of the piece: its place from the piece's start, its bytes and their number.
    const auto ligne = [&](qsizetype debut, const char* octets, qsizetype n) {
        if (n == 0)
            return;
        if (garder) {
            if (m.Debuts.size() < prevues) {
                m.Debuts.push_back(static_cast<std::uint32_t>(debut));
            } else {
                garder = false;
                m.Debuts = std::vector<std::uint32_t>();
            }
        }
        if (lignes % 64 == 0)
            m.Marqueurs.push_back(0);
        if (octets[0] == marque && octets[n - 1] == marque) {
            m.Marqueurs.back() |= std::uint64_t(1) << (lignes % 64);
            if (lecteur)
                lecteur->Marqueur(k, lignes, octets, n);
        }
        ++lignes;
    };
    // The piece goes by steps cut at line starts, each looked at for NUL
    // bytes, for UTF-8 and for its lines while its bytes are in the
    // processor's cache. A mapped file's step is read into the thread's
    // buffer rather than through the mapping, whose pages would each be
    // brought in and let go again; when it cannot be read, the mapping is
    // walked and the step's pages let go once done.
    // The piece begins after a line end, which no UTF-8 sequence holds: at
    // the start of a sequence whenever the bytes before it are UTF-8.
    qsizetype i = m.Debut;
    for (qsizetype a = m.Debut; a < m.Fin;) {
        const qsizetype b = m.Fin - a > OctetsFichier::PasRelache
                                ? DebutLigneApres(c, m.Fin, a + OctetsFichier::PasRelache)
                                : m.Fin;
        // A UTF-8 sequence begun before b may end a few bytes past it.
        const qsizetype apres = std::min(b + 3, m_octets.size());
        const char* octets = c + a;
        bool lu = false;
        if (m_octets.Projete()) {
            char* copie = tampon.Pour(static_cast<std::size_t>(apres - a));
            lu = copie && m_octets.Lire(a, apres - a, copie);
            if (lu)
                octets = copie;
        }
        if (m.Nul < 0)
            if (const void* nul = std::memchr(octets, 0, static_cast<size_t>(b - a)))
                m.Nul = a + (static_cast<const char*>(nul) - octets);
        if (m.Utf8) {
            // From the step's start: i may be past it, where a sequence ended.
            qsizetype j = i - a;
            m.Utf8 = LireUtf8(reinterpret_cast<const unsigned char*>(octets), j, b - a, apres - a, m.MultiOctet);
            i = a + j;
        }
        const qsizetype decalage = a - m.Debut;
        ParcourirLignesOctets(octets, b - a,
                              [&](qsizetype debut, qsizetype n) { ligne(decalage + debut, octets + debut, n); });
        if (!lu)
            m_octets.Relacher(a, b);
        a = b;
    }
    m.Lignes = lignes;
    m.DebutsGardes = garder;
}

void LignesOctets::RemplirMorceau(std::vector<Morceau>& pieces, std::size_t k)
{
    Morceau& m = pieces[k];
    // The piece fills the groups whose first line is among its own: those of
    // the lines before its first group are the piece's before, and its last
    // group may end in the pieces after it.
    const qsizetype premierGroupe = (m.Premiere + MasqueGroupe) & ~MasqueGroupe;
    const qsizetype finLignes = m.Premiere + m.Lignes;
    if (premierGroupe >= finLignes)
        return;
    std::uint64_t groupe[MasqueGroupe + 1];
    int n = 0;
    qsizetype rang = m.Premiere;
    const auto vider = [&] {
        const qsizetype premiere = rang - n;
        const auto g = static_cast<std::size_t>(premiere >> BitsGroupe);
        std::uint8_t* ecarts = m_ecarts.get() + premiere;
        bool courts = true;
        for (int j = 1; j < n && courts; ++j)
            courts = groupe[j] - groupe[j - 1] <= 0xFF;
        if (courts) {
            m_bases[g] = groupe[0];
            ecarts[0] = 0;
            for (int j = 1; j < n; ++j)
                ecarts[j] = static_cast<std::uint8_t>(groupe[j] - groupe[j - 1]);
        } else {
            m_bases[g] = m.Larges.size();
            m.Larges.insert(m.Larges.end(), groupe, groupe + n);
            m.GroupesLarges.push_back(g);
            ecarts[0] = 1;
            std::fill(ecarts + 1, ecarts + n, std::uint8_t(0));
        }
        n = 0;
    };
    // The next line that is not empty, at its place in the text; false once
    // the piece's groups are all filled.
    const auto ligne = [&](std::uint64_t place) {
        if (rang < premierGroupe) {
            ++rang;
            return true;
        }
        // The first line of a group of the pieces after.
        if (n == 0 && rang >= finLignes)
            return false;
        groupe[n++] = place;
        ++rang;
        if (n == MasqueGroupe + 1)
            vider();
        return true;
    };
    // The piece's lines, then those of the pieces after up to the end of
    // its last group: all are counted before any is filled, and only read
    // here. From the places the count kept, or else from the bytes.
    bool suite = true;
    for (std::size_t j = k; suite && j < pieces.size(); ++j) {
        const Morceau& p = pieces[j];
        const auto base = static_cast<std::uint64_t>(p.Debut);
        if (p.DebutsGardes) {
            for (const std::uint32_t debut : p.Debuts)
                if (!(suite = ligne(base + debut)))
                    break;
            continue;
        }
        ParcourirLignesOctets(m_octets.data() + p.Debut, p.Fin - p.Debut, [&](qsizetype debut, qsizetype longueur) {
            return longueur == 0 || (suite = ligne(base + static_cast<std::uint64_t>(debut)));
        });
    }
    // The text's last group, cut short.
    if (n > 0)
        vider();
}

void LignesOctets::Indexer(int morceaux, QString* unicode, qsizetype* octetNul, LecteurMarqueurs* lecteur)
{
    const qsizetype taille = m_octets.size();
    const char* donnees = m_octets.data();
    if (morceaux <= 0)
        morceaux = PiecesPour(taille);
    // As many threads as pieces asked for, and a large text cut finer, each
    // thread taking its pieces in turn and letting go of a mapped piece's
    // pages once it is done with them: only the pieces at work are held, not
    // the whole file, which would set the peak of reading a large document.
    const int fils = static_cast<int>(std::clamp<qsizetype>(morceaux, 1, std::max<qsizetype>(taille, 1)));
    morceaux = static_cast<int>(std::clamp<qsizetype>(std::max<qsizetype>(morceaux, taille / TailleMorceauIndex + 1), 1,
                                                      std::max<qsizetype>(taille, 1)));

    // Cut at line starts: a line, and the CR LF that ends it, stays whole in one piece.
    std::vector<Morceau> pieces(static_cast<std::size_t>(morceaux));
    for (int k = 0; k < morceaux; ++k) {
        Morceau& m = pieces[static_cast<std::size_t>(k)];
        m.Debut = k == 0 ? 0 : pieces[static_cast<std::size_t>(k - 1)].Fin;
        m.Fin = k + 1 == morceaux ? taille
                                  : std::max(m.Debut, DebutLigneApres(donnees, taille, taille / morceaux * (k + 1)));
    }
    const auto enParallele = [&](auto&& travail) {
        EnParallele(fils, [&](int f) {
            for (int k = f; k < morceaux; k += fils)
                travail(static_cast<std::size_t>(k));
        });
    };
    // First the lines of each piece are counted, then, their places among
    // the text's known, each piece fills its own part of the tables, made
    // once to their size: from the places kept by the count, so that each
    // page of a large file is brought in once, or else by a second walk.
    if (lecteur)
        lecteur->Preparer(morceaux);
    // One buffer a thread, for all its pieces.
    EnParallele(fils, [&](int f) {
        Tampon tampon;
        for (int k = f; k < morceaux; k += fils) {
            Morceau& m = pieces[static_cast<std::size_t>(k)];
            CompterMorceau(m, k, lecteur, tampon);
            m_octets.Relacher(m.Debut, m.Fin);
        }
    });
    qsizetype nombre = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        Morceau& m = pieces[k];
        m.Premiere = nombre;
        nombre += m.Lignes;
        if (lecteur)
            lecteur->Placer(static_cast<int>(k), m.Premiere);
    }
    m_nombre = nombre;
    m_ecarts = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(nombre));
    const auto groupes = static_cast<std::size_t>((nombre + MasqueGroupe) >> BitsGroupe);
    m_bases = std::make_unique_for_overwrite<std::uint64_t[]>(groupes);
    // A piece filled from its bytes lets go of the pages it walked; those
    // of the first lines of a piece after it, which its last group took,
    // are let go once all are done.
    enParallele([&](std::size_t k) {
        RemplirMorceau(pieces, k);
        if (!pieces[k].DebutsGardes)
            m_octets.Relacher(pieces[k].Debut, pieces[k].Fin);
    });
    if (!std::all_of(pieces.cbegin(), pieces.cend(), [](const Morceau& m) { return m.DebutsGardes; }))
        m_octets.RelacherTout();
    for (Morceau& m : pieces)
        m.Debuts = std::vector<std::uint32_t>();

    std::size_t larges = 0;
    for (const Morceau& m : pieces)
        larges += m.Larges.size();
    m_larges.reserve(larges);
    m_marqueurs.assign(static_cast<std::size_t>(nombre), false);
    qsizetype nul = -1;
    bool utf8 = true;
    bool multiOctet = false;
    for (const Morceau& m : pieces) {
        const std::uint64_t decalage = m_larges.size();
        for (const std::size_t g : m.GroupesLarges)
            m_bases[g] += decalage;
        m_larges.insert(m_larges.end(), m.Larges.cbegin(), m.Larges.cend());
        const auto premiere = static_cast<std::size_t>(m.Premiere);
        for (std::size_t w = 0; w < m.Marqueurs.size(); ++w)
            for (std::uint64_t bits = m.Marqueurs[w]; bits != 0; bits &= bits - 1)
                m_marqueurs[premiere + w * 64 + static_cast<std::size_t>(std::countr_zero(bits))] = true;
        if (nul < 0)
            nul = m.Nul;
        utf8 = utf8 && m.Utf8;
        multiOctet = multiOctet || m.MultiOctet;
    }
    if (unicode)
        *unicode = VerdictUnicode(donnees, taille, nul, utf8, multiOctet, octetNul);
}

QString LignesOctets::Ligne(qsizetype i) const
{
    const qsizetype n = Longueur(i);
    QString ligne(n, Qt::Uninitialized);
    DecodeWindows1252(Debut(i), n, ligne.data());
    return ligne;
}

std::uint64_t LignesOctets::GenerationSuivante()
{
    static std::atomic<std::uint64_t> suivante{1};
    return suivante.fetch_add(1, std::memory_order_relaxed);
}

int LignesOctets::Numero(qsizetype i) const
{
    // Remarks are told in the file's order: counting on from the line this
    // thread asked last keeps a file of many remarks linear, where counting
    // from the start made it one pass over the file per remark.
    struct Dernier {
        std::uint64_t generation = 0;
        qsizetype place = 0;
        int numero = 0;
    };
    thread_local Dernier dernier;
    const qsizetype cible = Place(i);
    qsizetype depuis = 0;
    int numero = 0;
    if (dernier.generation == m_generation && dernier.place <= cible) {
        depuis = dernier.place;
        numero = dernier.numero - 1;
    }
    bool trouve = false;
    ParcourirLignes(m_octets.data() + depuis, cible + 1 - depuis, [&](qsizetype debut, qsizetype) {
        if (!trouve)
            ++numero;
        trouve = trouve || depuis + debut == cible;
    });
    dernier = {m_generation, cible, numero};
    return numero;
}

bool ChargerLignes(const QString& chemin, QStringList& lignes, QString* erreur, EncodageTexte* encodage)
{
    lignes.clear();
    QByteArray octets;
    if (!LireOctetsFichier(chemin, octets, erreur))
        return false;
    lignes = DecouperLignesOctets(octets, encodage);
    return true;
}

QByteArray EncoderLignes(const QStringList& lignes, EncodageTexte encodage, QList<int>* lignesAvecPerte)
{
    if (lignesAvecPerte)
        lignesAvecPerte->clear();
    QByteArray octets;
    switch (encodage) {
    case EncodageTexte::Ansi: {
        // One byte per character at most: the buffer is sized once and each
        // line encoded straight into it.
        qsizetype taille = 0;
        for (const QString& l : lignes)
            taille += l.size() + 2;
        octets.resize(taille);
        char* sortie = octets.data();
        qsizetype n = 0;
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            const QString& l = lignes.at(i);
            bool perte = false;
            n += EncodeWindows1252(l.constData(), l.size(), sortie + n, &perte);
            sortie[n++] = '\r';
            sortie[n++] = '\n';
            if (perte && lignesAvecPerte)
                lignesAvecPerte->append(static_cast<int>(i));
        }
        octets.truncate(n);
        break;
    }
    case EncodageTexte::Utf8:
        octets = QByteArray("\xEF\xBB\xBF");
        for (const QString& l : lignes) {
            octets += l.toUtf8();
            octets += "\r\n";
        }
        break;
    case EncodageTexte::Utf16LE:
    case EncodageTexte::Utf16BE: {
        const bool le = encodage == EncodageTexte::Utf16LE;
        const auto ajouter = [&](char16_t c) {
            const char bas = static_cast<char>(c & 0xFF);
            const char haut = static_cast<char>(c >> 8);
            octets.append(le ? bas : haut);
            octets.append(le ? haut : bas);
        };
        ajouter(0xFEFF);
        for (const QString& l : lignes) {
            for (QChar c : l)
                ajouter(c.unicode());
            ajouter(u'\r');
            ajouter(u'\n');
        }
        break;
    }
    }
    return octets;
}
