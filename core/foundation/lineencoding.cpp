// Concatenated fields make one string, not one per "+": the writers build millions of lines.
#define QT_USE_QSTRINGBUILDER
#include "core/foundation/lineencoding.h"

#include "core/platform/checked.h"
#include "core/platform/cp1252.h"
#include "core/platform/textfile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

bool SauverListeTexteUnicode = false;

QString ChampEntier(long long valeur)
{
    // Made in one string: the files hold millions of these.
    char chiffres[24];
    const auto [fin, code] = std::to_chars(chiffres, chiffres + sizeof chiffres, valeur);
    const qsizetype n = fin - chiffres;
    QString champ(n + 1, Qt::Uninitialized);
    QChar* c = champ.data();
    for (qsizetype i = 0; i < n; ++i)
        c[i] = QLatin1Char(chiffres[i]);
    c[n] = SeparateurChamp;
    return champ;
}

QString ChampBooleen(bool valeur)
{
    return valeur ? QStringLiteral("1\u00B7") : QStringLiteral("0\u00B7");
}

QString ChampTexte(const QString& valeur)
{
    return valeur + SeparateurChamp;
}

QString ChampReel(double valeur)
{
    return ChampEntier(Round64(valeur * 1000.0));
}

QString TextePoint(TPoint p)
{
    return ChampEntier(p.X) + ChampEntier(p.Y);
}

QString TexteDepuisPolice(const TPolice& police)
{
    return ChampTexte(police.Nom) + ChampEntier(police.Haut) + ChampEntier(police.Angle) +
           ChampEntier(police.Color) + ChampEntier(police.Style.Valeur());
}

QString TexteDepuisTrait(const TTraitStyle& trait)
{
    return ChampEntier(trait.ColorT) + ChampEntier(trait.Width) + ChampEntier(trait.StyleL) +
           ChampEntier(trait.StyleR) + ChampEntier(trait.BrushInt) + ChampEntier(trait.ColorInt);
}

QString LigneMarqueur(const QString& nom)
{
    return MarqueSection + nom + MarqueSection;
}

QStringList SeparerChamps(const QString& ligne, QChar separateur)
{
    return ChampsLigne(ligne, separateur).Liste();
}

QString TexteDesOctets(const char* octets, qsizetype n)
{
    // Bytes 0x80-0x9F are the code page's own; every other byte is its
    // Latin-1 character. Looked for in a plain loop the compiler vectorises.
    unsigned propres = 0;
    for (qsizetype i = 0; i < n; ++i)
        propres |= static_cast<unsigned>((static_cast<unsigned char>(octets[i]) & 0xE0) == 0x80);
    if (propres == 0)
        return QString::fromLatin1(octets, n);
    QString texte(n, Qt::Uninitialized);
    DecodeWindows1252(octets, n, texte.data());
    return texte;
}

QString LigneLue::Texte() const
{
    return m_texte ? *m_texte : TexteDesOctets(m_octets, m_taille);
}

void ChampsLigne::Agrandir(qsizetype place)
{
    const qsizetype capacite = std::max(2 * m_capacite, m_nombre + place);
    // Every start up to m_nombre is copied and the rest written before it is read.
    auto tas = std::make_unique_for_overwrite<int[]>(static_cast<std::size_t>(capacite));
    std::copy(m_debuts, m_debuts + m_nombre, tas.get());
    m_tas = std::move(tas);
    m_debuts = m_tas.get();
    m_capacite = capacite;
}

template <typename C>
void ChampsLigne::Decouper(const C* c, qsizetype n, C separateur)
{
    if (n >= qsizetype(std::numeric_limits<int>::max()))
        throw ERangeError(QStringLiteral("Ligne trop longue: %1 caractères").arg(n));
    m_longueur = n;
    // The count and the write place kept in registers, stored back at the end.
    qsizetype k = 0;
    int* d = m_debuts;
    const auto prevoir = [&](qsizetype place) {
        if (k + place > m_capacite) [[unlikely]] {
            m_nombre = k;
            Agrandir(place);
            d = m_debuts;
        }
    };
    // A long line's fields are counted first and given their room at once:
    // grown by doubling, a line of millions of fields is copied again and
    // again into fresh memory.
    if (n > 4096) {
        const auto separateurs = static_cast<qsizetype>(std::count(c, c + n, separateur));
        prevoir(separateurs + 2 + 16);
    }
    d[k++] = 0;
    qsizetype i = 0;
#ifdef __SSE2__
    // Bytes: the separators found 16 at a time.
    if constexpr (sizeof(C) == 1) {
        const __m128i sep = _mm_set1_epi8(separateur);
        for (; i + 16 <= n; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i));
            auto masque = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, sep)));
            prevoir(16);
            const int base = static_cast<int>(i) + 1;
            while (masque != 0) {
                d[k++] = base + std::countr_zero(masque);
                masque &= masque - 1;
            }
        }
        // The rest of a line of 16 bytes or more: its last 16 bytes, less
        // those already looked at.
        if (i < n && n >= 16) {
            const qsizetype base = n - 16;
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + base));
            auto masque = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, sep)));
            masque &= ~0u << (i - base);
            prevoir(16);
            while (masque != 0) {
                d[k++] = static_cast<int>(base) + 1 + std::countr_zero(masque);
                masque &= masque - 1;
            }
            i = n;
        }
    }
#endif
    for (; i < n; ++i)
        if (c[i] == separateur) {
            prevoir(1);
            d[k++] = static_cast<int>(i + 1);
        }
    // A final separator closes the last field; otherwise the rest is one more field.
    if (n == 0 || c[n - 1] != separateur) {
        prevoir(1);
        d[k++] = static_cast<int>(n + 1);
    }
    m_nombre = k;
}

ChampsLigne::ChampsLigne(const QString& ligne, QChar separateur) : m_ligne(ligne)
{
    Decouper(reinterpret_cast<const char16_t*>(ligne.constData()), ligne.size(), separateur.unicode());
}

ChampsLigne::ChampsLigne(const LigneLue& ligne)
{
    if (!ligne.EnOctets()) {
        m_ligne = *ligne.Chaine();
        Decouper(reinterpret_cast<const char16_t*>(m_ligne.constData()), m_ligne.size(), SeparateurChamp.unicode());
        return;
    }
    // "·" is one byte in the code page, and no other byte decodes to it.
    m_octets = ligne.Octets();
    Decouper(m_octets, ligne.size(), static_cast<char>(0xB7));
}

QStringList ChampsLigne::Liste() const
{
    QStringList champs;
    champs.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        champs.append(at(i));
    return champs;
}

namespace {

[[noreturn]] Q_DECL_COLD_FUNCTION void ChampAbsent(qsizetype nombre, int index)
{
    throw EConvertError(QStringLiteral("Champ %1 absent de la ligne (%2 champs)").arg(index + 1).arg(nombre));
}

inline void VerifierChamp(qsizetype nombre, int index)
{
    if (index < 0 || index >= nombre) [[unlikely]]
        ChampAbsent(nombre, index);
}

std::int64_t LireEntier64(const QStringList& champs, int index)
{
    VerifierChamp(champs.size(), index);
    return StrToInt64(champs.at(index));
}

// The texts read from files repeat a lot (font names, library names, the
// same value in every symbol): a text met recently is given as the string
// already made, which shares its characters, so that a large document holds
// one copy of each instead of one per field. A small table indexed by the
// text's hash, per thread; a miss replaces the entry.
class TextesRecents {
public:
    struct Entree {
        QString Texte;
        // For an entry made by TexteCourt: its word and length (-1 otherwise).
        std::uint64_t Mot = 0;
        qsizetype Court = -1;

        // The same text as a compact one, made at the first call: the members
        // that keep one share it as the others share the string.
        const TexteCompact& Compact()
        {
            if (m_compact.isEmpty())
                m_compact = TexteCompact::DeVue(Texte);
            return m_compact;
        }
        void Remplacer(QString texte, std::uint64_t mot = 0, qsizetype court = -1)
        {
            Texte = std::move(texte);
            Mot = mot;
            Court = court;
            m_compact.clear();
        }

    private:
        TexteCompact m_compact;
    };

    Entree& Texte(QStringView texte)
    {
        Entree& e = EntreeDe(texte);
        if (!Egal(e.Texte, texte))
            e.Remplacer(texte.toString());
        return e;
    }
    Entree& Texte(const QString& texte)
    {
        Entree& e = EntreeDe(texte);
        if (!Egal(e.Texte, texte))
            e.Remplacer(texte);
        return e;
    }

    // The same for bytes that are their own Latin-1 characters, their hash known.
    Entree& TexteLatin1(const char* octets, qsizetype n, std::uint32_t hachage)
    {
        Entree& e = m_entrees[hachage % m_entrees.size()];
        bool egal = e.Texte.size() == n;
        const char16_t* a = reinterpret_cast<const char16_t*>(e.Texte.constData());
        for (qsizetype i = 0; egal && i < n; ++i)
            egal = a[i] == static_cast<unsigned char>(octets[i]);
        if (!egal)
            e.Remplacer(QString::fromLatin1(octets, n));
        return e;
    }

    // A text of 1 to 8 bytes that are their own Latin-1 characters, given as
    // those bytes in one word (the first in the low byte, zeros past the
    // last): found by the word alone, without hashing or comparing the
    // characters one by one. Its entry keeps the word.
    Entree& TexteCourt(const char* octets, qsizetype n, std::uint64_t mot)
    {
        // The top bits of a multiplicative hash: one of 2^10 entries.
        static_assert(NombreEntrees == 1 << 10);
        Entree& e = m_entrees[((mot ^ static_cast<std::uint64_t>(n)) * 0x9E3779B97F4A7C15ull) >> (64 - 10)];
        if (e.Court != n || e.Mot != mot)
            e.Remplacer(QString::fromLatin1(octets, n), mot, n);
        return e;
    }

    // A plain hash of short texts (FNV-1a over the characters) and a compare
    // of the characters, both inline: they run for most fields of a file.
    static constexpr std::uint32_t HachageInitial = 2166136261u;
    static std::uint32_t Hacher(std::uint32_t h, char16_t c) { return (h ^ c) * 16777619u; }

private:
    Entree& EntreeDe(QStringView texte)
    {
        std::uint32_t h = HachageInitial;
        for (const QChar c : texte)
            h = Hacher(h, c.unicode());
        return m_entrees[h % m_entrees.size()];
    }
    static bool Egal(const QString& e, QStringView texte)
    {
        if (e.size() != texte.size())
            return false;
        const char16_t* a = reinterpret_cast<const char16_t*>(e.constData());
        const char16_t* b = texte.utf16();
        for (qsizetype i = 0; i < texte.size(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    static constexpr std::size_t NombreEntrees = 1024;
    std::array<Entree, NombreEntrees> m_entrees;
};

// Long texts seldom repeat and would only churn the table.
constexpr qsizetype LongueurTexteRecent = 40;

TextesRecents& TextesLus()
{
    thread_local TextesRecents textes;
    return textes;
}

// Field index, of n bytes, as one word when it has 8 bytes at most and the
// line has 8 from its start: they are read at once, those past the field
// cleared. False otherwise (the field is then read the long way).
bool MotDuChamp(const ChampsLigne& champs, int index, qsizetype n, std::uint64_t& mot)
{
    if (n > 8 || !champs.OctetsApres(index, 8))
        return false;
    std::memcpy(&mot, champs.OctetsChamp(index), 8);
    if constexpr (std::endian::native == std::endian::big)
        mot = __builtin_bswap64(mot);
    if (n < 8)
        mot &= (std::uint64_t(1) << (8 * n)) - 1;
    return true;
}

// A field of bytes as the string it decodes to, for the long ways (and their messages).
QString TexteDuChampOctets(const ChampsLigne& champs, int index)
{
    return TexteDesOctets(champs.OctetsChamp(index), champs.Longueur(index));
}

std::int64_t LireEntier64(const ChampsLigne& champs, int index)
{
    VerifierChamp(champs.size(), index);
    if (champs.EnOctets())
        return StrToInt64(TexteDuChampOctets(champs, index));
    return StrToInt64(champs.Vue(index));
}

} // namespace

QString CouperTexteLu(QStringView texte)
{
    if (texte.size() <= LongueurTexteMax)
        return texte.toString();
    NoterCorrectionLecture(QStringLiteral("texte de %1 caractères coupé à %2").arg(texte.size()).arg(LongueurTexteMax));
    return texte.first(LongueurTexteMax).toString();
}

QString LireTexte(const QStringList& champs, int index)
{
    VerifierChamp(champs.size(), index);
    const QString& texte = champs.at(index);
    if (texte.size() > LongueurTexteMax)
        return CouperTexteLu(texte);
    if (texte.isEmpty() || texte.size() > LongueurTexteRecent)
        return texte;
    return TextesLus().Texte(texte).Texte;
}

namespace {

// The entry of the recent texts for field index of a line of bytes, of n
// bytes (1 to LongueurTexteRecent): found, or made for it.
TextesRecents::Entree& EntreeDuChampOctets(const ChampsLigne& champs, int index, qsizetype n)
{
    const char* c = champs.OctetsChamp(index);
    if (std::uint64_t mot = 0; MotDuChamp(champs, index, n, mot)) {
        // A byte of the code page's own (0x80-0x9F) leaves a zero byte
        // here; the cleared bytes do not.
        constexpr std::uint64_t uns = 0x0101010101010101ull;
        const std::uint64_t t = (mot & (0xE0 * uns)) ^ (0x80 * uns);
        if (((t - uns) & ~t & (0x80 * uns)) == 0)
            return TextesLus().TexteCourt(c, n, mot);
    }
    // Hashed as its characters straight from the bytes: a text met before
    // is then given without a new string.
    std::uint32_t h = TextesRecents::HachageInitial;
    unsigned propres = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const auto b = static_cast<unsigned char>(c[k]);
        propres |= static_cast<unsigned>((b & 0xE0) == 0x80);
        h = TextesRecents::Hacher(h, b);
    }
    if (propres != 0) {
        // The code page's own bytes: decoded through its table, hashed again.
        QChar texte[LongueurTexteRecent];
        DecodeWindows1252(c, n, texte);
        return TextesLus().Texte(QStringView(texte, n));
    }
    return TextesLus().TexteLatin1(c, n, h);
}

} // namespace

// A field beyond LongueurTexteMax: only its start is decoded.
static QString TexteLongDuChamp(const ChampsLigne& champs, int index)
{
    const qsizetype n = champs.Longueur(index);
    NoterCorrectionLecture(QStringLiteral("texte de %1 caractères coupé à %2").arg(n).arg(LongueurTexteMax));
    if (champs.EnOctets())
        return TexteDesOctets(champs.OctetsChamp(index), LongueurTexteMax);
    return champs.Vue(index).first(LongueurTexteMax).toString();
}

QString LireTexteChamp(const ChampsLigne& champs, int index)
{
    VerifierChamp(champs.size(), index);
    if (champs.Longueur(index) > LongueurTexteMax)
        return TexteLongDuChamp(champs, index);
    if (champs.EnOctets()) {
        const qsizetype n = champs.Longueur(index);
        if (n == 0)
            return QString();
        if (n > LongueurTexteRecent)
            return TexteDuChampOctets(champs, index);
        return EntreeDuChampOctets(champs, index, n).Texte;
    }
    const QStringView texte = champs.Vue(index);
    if (texte.isEmpty() || texte.size() > LongueurTexteRecent)
        return champs.at(index);
    return TextesLus().Texte(texte).Texte;
}

// The same ways, a short text given as the compact text its entry keeps.
TexteCompact LireTexteCompactChamp(const ChampsLigne& champs, int index)
{
    VerifierChamp(champs.size(), index);
    if (champs.Longueur(index) > LongueurTexteMax)
        return TexteLongDuChamp(champs, index);
    if (champs.EnOctets()) {
        const qsizetype n = champs.Longueur(index);
        if (n == 0)
            return TexteCompact();
        if (n > LongueurTexteRecent)
            return TexteDuChampOctets(champs, index);
        return EntreeDuChampOctets(champs, index, n).Compact();
    }
    const QStringView texte = champs.Vue(index);
    if (texte.isEmpty() || texte.size() > LongueurTexteRecent)
        return champs.at(index);
    return TextesLus().Texte(texte).Compact();
}

void ExigerChamp(const ChampsLigne& champs, int index)
{
    VerifierChamp(champs.size(), index);
}

int LireEntier(const QStringList& champs, int index)
{
    VerifierChamp(champs.size(), index);
    return StrToInt(champs.at(index));
}

int LireEntierChamp(const ChampsLigne& champs, int index)
{
    VerifierChamp(champs.size(), index);
    if (!champs.EnOctets())
        return StrToInt(champs.Vue(index));
    // A field of bytes that is not a plain short number goes the way of a
    // string, which gives the same value or the same message.
    return StrToInt(TexteDuChampOctets(champs, index));
}

template <typename Champs>
bool LireBooleen(const Champs& champs, int index)
{
    return LireEntier(champs, index) != 0;
}

template <typename Champs>
TColor LireCouleur(const Champs& champs, int index)
{
    return LireEntier(champs, index);
}

template <typename Champs>
double LireReel(const Champs& champs, int index)
{
    return static_cast<double>(LireEntier64(champs, index)) / 1000.0;
}

TPoint LirePoint(const ChampsLigne& champs, int index)
{
    int x;
    int y;
    if (champs.EnOctets() && index >= 0 && index < champs.size() - 1 &&
        EntierCourt(champs.OctetsChamp(index), champs.Longueur(index), x) &&
        EntierCourt(champs.OctetsChamp(index + 1), champs.Longueur(index + 1), y))
        return {BornerCoordonnee(x), BornerCoordonnee(y)};
    // Read one by one, for the message of the first that cannot be read.
    x = BornerCoordonnee(LireEntier(champs, index));
    return {x, BornerCoordonnee(LireEntier(champs, index + 1))};
}

template <typename Champs>
TPoint LirePoint(const Champs& champs, int index)
{
    const int x = BornerCoordonnee(LireEntier(champs, index));
    return {x, BornerCoordonnee(LireEntier(champs, index + 1))};
}

namespace {

constexpr std::size_t CorrectionsMax = 1000;

struct CorrectionsFil {
    std::vector<CorrectionLecture> Liste;
    qsizetype Omises = 0;
    // Every one noted, kept or not; never goes back.
    qsizetype Notees = 0;
};

CorrectionsFil& CorrectionsDuFil()
{
    // Symbol blocks are read on several threads: each has its own.
    thread_local CorrectionsFil c;
    return c;
}

} // namespace

void NoterCorrectionLecture(const QString& detail)
{
    CorrectionsFil& c = CorrectionsDuFil();
    ++c.Notees;
    if (c.Liste.size() < CorrectionsMax)
        c.Liste.push_back({detail, QString(), -1});
    else
        ++c.Omises;
}

qsizetype NombreCorrectionsLecture()
{
    return static_cast<qsizetype>(CorrectionsDuFil().Liste.size());
}

qsizetype CorrectionsNoteesFil()
{
    return CorrectionsDuFil().Notees;
}

std::vector<CorrectionLecture>& CorrectionsLecture()
{
    return CorrectionsDuFil().Liste;
}

qsizetype PrendreCorrectionsOmises()
{
    return std::exchange(CorrectionsDuFil().Omises, 0);
}

void OublierCorrectionsLecture()
{
    CorrectionsDuFil().Liste.clear();
    CorrectionsDuFil().Omises = 0;
}

int BornerTaille(int valeur, int min, int max, const char* quoi)
{
    if (valeur >= min && valeur <= max)
        return valeur;
    const int borne = valeur < min ? min : max;
    NoterCorrectionLecture(QStringLiteral("%1 %2 ramenée à %3").arg(QString::fromUtf8(quoi)).arg(valeur).arg(borne));
    return borne;
}

int BornerCoordonneeHors(int v)
{
    return BornerTaille(v, -CoordonneeMax, CoordonneeMax, "coordonnée");
}

int BornerHauteurPolice(int haut)
{
    return BornerTaille(haut, -HauteurPoliceMax, HauteurPoliceMax, "hauteur de police");
}

int BornerLargeurTrait(int largeur)
{
    return BornerTaille(largeur, 0, LargeurTraitMax, "largeur de trait");
}

namespace {

// The last font read from the bytes of a line, by the bytes of its five
// fields: a document gives nearly all its texts one font, and the same bytes
// give the same font. Only a font read straight from the bytes with nothing
// brought within bounds is kept, so that a font whose height was corrected is
// noted each time it is read.
struct PoliceLue {
    static constexpr qsizetype Capacite = 48;
    char Octets[Capacite];
    qsizetype Longueur = -1;
    TPolice Police;
};

PoliceLue& DernierePolice()
{
    thread_local PoliceLue police;
    return police;
}

// `propre` tells whether the font was read straight from the bytes, its
// height within bounds.
template <typename Champs>
TPolice LirePoliceChamps(const Champs& champs, int index, bool& propre)
{
    propre = false;
    TPolice p;
    p.Nom = LireTexteCompact(champs, index);
    if constexpr (std::is_same_v<Champs, ChampsLigne>) {
        // The four numbers in a row: their place checked once.
        int v[4];
        if (champs.EnOctets() && index >= 0 && index < champs.size() - 4 &&
            EntierCourt(champs.OctetsChamp(index + 1), champs.Longueur(index + 1), v[0]) &&
            EntierCourt(champs.OctetsChamp(index + 2), champs.Longueur(index + 2), v[1]) &&
            EntierCourt(champs.OctetsChamp(index + 3), champs.Longueur(index + 3), v[2]) &&
            EntierCourt(champs.OctetsChamp(index + 4), champs.Longueur(index + 4), v[3])) {
            propre = v[0] >= -HauteurPoliceMax && v[0] <= HauteurPoliceMax;
            p.Haut = propre ? v[0] : BornerHauteurPolice(v[0]);
            p.Angle = v[1];
            p.Color = v[2];
            p.Style = TFontStyles(static_cast<std::uint8_t>(v[3] & 0xFF));
            return p;
        }
    }
    p.Haut = BornerHauteurPolice(LireEntier(champs, index + 1));
    p.Angle = LireEntier(champs, index + 2);
    p.Color = LireEntier(champs, index + 3);
    p.Style = TFontStyles(static_cast<std::uint8_t>(LireEntier(champs, index + 4) & 0xFF));
    return p;
}

} // namespace

template <typename Champs>
TPolice LirePolice(const Champs& champs, int index)
{
    if constexpr (std::is_same_v<Champs, ChampsLigne>) {
        if (champs.EnOctets() && index >= 0 && index < champs.size() - 4) {
            // The five fields and the separators between them.
            const char* debut = champs.OctetsChamp(index);
            const qsizetype n = champs.OctetsChamp(index + 4) + champs.Longueur(index + 4) - debut;
            PoliceLue& derniere = DernierePolice();
            if (n == derniere.Longueur && std::memcmp(debut, derniere.Octets, static_cast<std::size_t>(n)) == 0)
                return derniere.Police;
            bool propre = false;
            TPolice p = LirePoliceChamps(champs, index, propre);
            // A name this short is never cut, which would be noted.
            if (propre && n <= PoliceLue::Capacite) {
                std::memcpy(derniere.Octets, debut, static_cast<std::size_t>(n));
                derniere.Longueur = n;
                derniere.Police = p;
            }
            return p;
        }
    }
    bool propre = false;
    return LirePoliceChamps(champs, index, propre);
}

template <typename Champs>
TTraitStyle LireTrait(const Champs& champs, int index)
{
    // The three styles are stored as bytes; a value outside a style's range is
    // kept within it so that no later table lookup can overrun.
    TTraitStyle t;
    t.ColorT = LireEntier(champs, index);
    t.Width = BornerLargeurTrait(LireEntier(champs, index + 1));
    t.StyleL = EnumDepuisOrdinal<TStyloStyle>(LireEntier(champs, index + 2), pSolid);
    t.StyleR = EnumDepuisOrdinal<TPenStyle>(LireEntier(champs, index + 3), psSolid);
    t.BrushInt = EnumDepuisOrdinal<TBrushStyle>(LireEntier(champs, index + 4), bsSolid);
    t.ColorInt = LireEntier(champs, index + 5);
    return t;
}

// The readers of both kinds of split line.
#define QV_LECTEURS_CHAMPS(Champs)                                                                                     \
    template bool LireBooleen<Champs>(const Champs&, int);                                                             \
    template TColor LireCouleur<Champs>(const Champs&, int);                                                           \
    template double LireReel<Champs>(const Champs&, int);                                                              \
    template TPoint LirePoint<Champs>(const Champs&, int);                                                             \
    template TPolice LirePolice<Champs>(const Champs&, int);                                                           \
    template TTraitStyle LireTrait<Champs>(const Champs&, int);
QV_LECTEURS_CHAMPS(QStringList)
QV_LECTEURS_CHAMPS(ChampsLigne)
#undef QV_LECTEURS_CHAMPS

TPolice PoliceDepuisTexte(const QString& texte)
{
    if (texte.isEmpty())
        return PoliceParDefaut;
    return LirePolice(ChampsLigne(texte), 0);
}

TTraitStyle TraitDepuisTexte(const QString& texte)
{
    return LireTrait(ChampsLigne(texte), 0);
}

bool IsLigneMarqueur(const QString& ligne)
{
    return !ligne.isEmpty() && ligne.front() == MarqueSection && ligne.back() == MarqueSection;
}

QString NomMarqueur(const QString& ligne)
{
    if (ligne.size() <= 2)
        return QString();
    return ligne.mid(1, ligne.size() - 2);
}

QStringView VueNomMarqueur(const QString& ligne)
{
    if (ligne.size() <= 2)
        return QStringView();
    return QStringView(ligne).mid(1, ligne.size() - 2);
}

bool EstMarqueurNomme(const QString& ligne, QStringView nom)
{
    return IsLigneMarqueur(ligne) && VueNomMarqueur(ligne) == nom;
}

bool EstNomFin(QStringView nom)
{
    // Upper-casing never shortens a text: a longer name is not the end's.
    // Plain letters compare without a copy; any other character may upper-case
    // to a letter of the name (or to two), so those go the long way.
    if (nom.size() > NomFinSection.size())
        return false;
    bool ascii = true;
    for (QChar c : nom)
        ascii = ascii && c.unicode() < 0x80;
    if (!ascii)
        return nom.toString().toUpper() == NomFinSection;
    return nom.compare(NomFinSection, Qt::CaseInsensitive) == 0;
}

bool EstMarqueurFin(const QString& ligne)
{
    return IsLigneMarqueur(ligne) && EstNomFin(VueNomMarqueur(ligne));
}

bool EstDerniereLigneDeFin(const QString& ligne)
{
    qsizetype n = ligne.size();
    while (n > 0 && (ligne[n - 1] == u' ' || ligne[n - 1] == u'\t' || ligne[n - 1] == u'\r' ||
                     ligne[n - 1] == u'\f' || ligne[n - 1] == u'\v'))
        --n;
    return n == ligne.size() ? EstMarqueurFin(ligne) : EstMarqueurFin(ligne.left(n));
}

qsizetype SourceLignes::size() const
{
    return m_nombre;
}

QString SourceLignes::Texte(qsizetype i) const
{
    if (m_lignes)
        return m_lignes->at(m_premiere + i);
    const char* c = nullptr;
    const qsizetype n = m_octets->Vue(m_premiere + i, c, m_fenetre);
    return TexteDesOctets(c, n);
}

bool SourceLignes::EstMarqueur(qsizetype i) const
{
    if (m_marqueurs)
        return (*m_marqueurs)[static_cast<std::size_t>(m_premiere + i)];
    if (m_lignes)
        return IsLigneMarqueur(m_lignes->at(m_premiere + i));
    // "¤" is one byte in the code page, and no other byte decodes to it.
    const char* c = nullptr;
    const qsizetype n = m_octets->Vue(m_premiere + i, c, m_fenetre);
    constexpr char marque = static_cast<char>(0xA4);
    return n > 0 && c[0] == marque && c[n - 1] == marque;
}

bool SourceLignes::NomEgal(qsizetype i, QStringView nom) const
{
    if (m_lignes)
        return VueNomMarqueur(m_lignes->at(m_premiere + i)) == nom;
    const char* c = nullptr;
    const qsizetype n = m_octets->Vue(m_premiere + i, c, m_fenetre);
    const qsizetype longueur = n > 2 ? n - 2 : 0;
    if (longueur != nom.size())
        return false;
    ++c;
    for (qsizetype k = 0; k < longueur; ++k) {
        const auto b = static_cast<unsigned char>(c[k]);
        // Names are plain letters: other bytes are decoded to be compared.
        if (b < 0x80 ? nom[k].unicode() != b : TexteDesOctets(c + k, 1) != nom.mid(k, 1))
            return false;
    }
    return true;
}

namespace {

// Whether a marker's name of bytes is the end marker's: 1 or 0, or -1 when
// it has to be decoded to tell. Upper-casing never shortens a text, so a
// longer name is not the end's; in a name of plain ASCII bytes (every
// block's own end marker) only the letters have another case.
int NomFinOctets(const char* c, qsizetype longueur)
{
    if (longueur > NomFinSection.size())
        return 0;
    for (qsizetype k = 0; k < longueur; ++k)
        if (static_cast<unsigned char>(c[k]) >= 0x80)
            return -1;
    return longueur == 4 && c[0] == '#' && (c[1] | 0x20) == 'f' && (c[2] | 0x20) == 'i' && (c[3] | 0x20) == 'n';
}

} // namespace

bool SourceLignes::EstFin(qsizetype i) const
{
    if (m_lignes)
        return EstNomFin(VueNomMarqueur(m_lignes->at(m_premiere + i)));
    const char* c = nullptr;
    const qsizetype n = m_octets->Vue(m_premiere + i, c, m_fenetre);
    const int fin = NomFinOctets(c + 1, n > 2 ? n - 2 : 0);
    return fin < 0 ? EstNomFin(NomMarqueur(i)) : fin == 1;
}

QString SourceLignes::NomMarqueur(qsizetype i) const
{
    if (m_lignes)
        return VueNomMarqueur(m_lignes->at(m_premiere + i)).toString();
    const char* c = nullptr;
    const qsizetype n = m_octets->Vue(m_premiere + i, c, m_fenetre);
    return n > 2 ? TexteDesOctets(c + 1, n - 2) : QString();
}

QStringList SourceLignes::Lignes(qsizetype premier, qsizetype nombre) const
{
    if (m_lignes)
        return m_lignes->mid(m_premiere + premier, nombre);
    QStringList lignes;
    lignes.reserve(nombre);
    for (qsizetype i = premier; i < premier + nombre; ++i)
        lignes.append(Texte(i));
    return lignes;
}

namespace {

// The bit of 64 for a marker name, from its length and its second and last
// characters (the first is "#" in nearly every name); the multiplier spreads
// the names of the program's blocks over distinct bits. A character past
// ASCII (a byte past it is decoded otherwise) counts as 0x80, so that a name
// is never told absent wrongly.
int EmpreinteNom(qsizetype longueur, char16_t second, char16_t dernier)
{
    const auto borne = [](char16_t c) { return std::uint32_t(c < 0x80 ? c : 0x80); };
    const std::uint32_t cle =
        (static_cast<std::uint32_t>(longueur) << 16) | (borne(second) << 8) | borne(dernier);
    return static_cast<int>((cle * 0x7FEB352Du) >> 26);
}

int EmpreinteNom(QStringView nom)
{
    const qsizetype n = nom.size();
    return EmpreinteNom(n, n > 1 ? nom[1].unicode() : 0, n > 0 ? nom[n - 1].unicode() : 0);
}

// The same bit for a marker name kept as characters or as code-page bytes.
template <class NomMarqueur>
int EmpreinteDuNom(const NomMarqueur& n)
{
    const auto lettre = [&n](qsizetype i) -> char16_t {
        return n.Caracteres ? n.Caracteres[i] : static_cast<unsigned char>(n.Octets[i]);
    };
    return EmpreinteNom(n.Longueur, n.Longueur < 2 ? 0 : lettre(1), n.Longueur == 0 ? 0 : lettre(n.Longueur - 1));
}

} // namespace

SectionsBloc::SectionsBloc(const QStringList& lignes) : SectionsBloc(SourceLignes(lignes)) {}

void SourceLignes::PlaceNom(qsizetype i, const char16_t*& caracteres, const char*& octets, qsizetype& longueur) const
{
    caracteres = nullptr;
    octets = nullptr;
    if (m_lignes) {
        const QStringView nom = VueNomMarqueur(m_lignes->at(m_premiere + i));
        caracteres = nom.utf16();
        longueur = nom.size();
        return;
    }
    const qsizetype n = m_octets->Vue(m_premiere + i, octets, m_fenetre);
    ++octets;
    longueur = n > 2 ? n - 2 : 0;
}

SectionsBloc::SectionsBloc(const SourceLignes& lignes) : m_lignes(lignes)
{
    // The file's marker bits, when known, walked with an iterator.
    std::vector<bool>::const_iterator bit;
    if (lignes.m_marqueurs)
        bit = lignes.m_marqueurs->cbegin() + lignes.m_premiere;
    for (qsizetype i = 0; i < lignes.size(); ++i)
        if (lignes.m_marqueurs ? *bit++ : lignes.EstMarqueur(i)) {
            m_marqueurs.append(i);
            Nom n;
            lignes.PlaceNom(i, n.Caracteres, n.Octets, n.Longueur);
            m_noms.append(n);
            const int e = EmpreinteDuNom(n);
            const std::uint64_t bit = std::uint64_t(1) << e;
            if ((m_empreintes & bit) != 0 || m_marqueurs.size() > std::numeric_limits<int>::max())
                m_plusieurs |= bit;
            m_empreintes |= bit;
            m_places[static_cast<std::size_t>(e)] = static_cast<int>(m_marqueurs.size() - 1);
            if (!m_fin) {
                // The name's bytes are at hand: told from them when they can tell.
                const int fin = n.Octets ? NomFinOctets(n.Octets, n.Longueur) : -1;
                m_fin = fin < 0 ? lignes.EstFin(i) : fin == 1;
            }
        }
}

bool SectionsBloc::NomEgal(qsizetype k, QStringView nom) const
{
    const Nom& n = m_noms[k];
    if (n.Longueur != nom.size())
        return false;
    if (n.Caracteres)
        return QStringView(n.Caracteres, n.Longueur) == nom;
#ifdef __SSE2__
    // A name of 8 to 16 plain ASCII bytes (most names) compared as its first
    // and last 8 bytes (they overlap), against the characters packed to bytes.
    if (n.Longueur >= 8 && n.Longueur <= 16) {
        const auto egaux = [&](qsizetype k) {
            const __m128i caracteres = _mm_loadu_si128(reinterpret_cast<const __m128i*>(nom.utf16() + k));
            const __m128i octets = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(n.Octets + k));
            // A character or a byte past ASCII is compared the long way.
            const __m128i larges = _mm_and_si128(caracteres, _mm_set1_epi16(static_cast<short>(0xFF80)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(larges, _mm_setzero_si128())) != 0xFFFF ||
                (_mm_movemask_epi8(octets) & 0xFF) != 0)
                return -1;
            const __m128i emballes = _mm_packus_epi16(caracteres, caracteres);
            return (_mm_movemask_epi8(_mm_cmpeq_epi8(emballes, octets)) & 0xFF) == 0xFF ? 1 : 0;
        };
        const int debut = egaux(0);
        if (debut == 0)
            return false;
        if (debut == 1) {
            const int fin = egaux(n.Longueur - 8);
            if (fin >= 0)
                return fin == 1;
        }
    }
#endif
    qsizetype j = 0;
    while (j < n.Longueur && static_cast<unsigned char>(n.Octets[j]) < 0x80 &&
           nom[j].unicode() == static_cast<unsigned char>(n.Octets[j]))
        ++j;
    // A byte past ASCII is decoded to be compared.
    return j == n.Longueur ||
           (static_cast<unsigned char>(n.Octets[j]) >= 0x80 && m_lignes.NomEgal(m_marqueurs[k], nom));
}

qsizetype SectionsBloc::IndexMarqueur(QStringView nom) const
{
    const int e = EmpreinteNom(nom);
    const std::uint64_t bit = std::uint64_t(1) << e;
    if ((m_empreintes & bit) == 0)
        return -1;
    if ((m_plusieurs & bit) == 0) {
        const qsizetype k = m_places[static_cast<std::size_t>(e)];
        return NomEgal(k, nom) ? k : -1;
    }
    for (qsizetype k = 0; k < m_noms.size(); ++k)
        if (NomEgal(k, nom))
            return k;
    return -1;
}

bool SectionsBloc::MemeNom(qsizetype j, qsizetype k) const
{
    const Nom& a = m_noms[j];
    const Nom& b = m_noms[k];
    if (a.Longueur != b.Longueur)
        return false;
    // Both from the same lines: both bytes or both characters. The code page
    // decodes each byte to a character of its own, so equal bytes are equal
    // names and different bytes different ones.
    if (a.Octets && b.Octets)
        return std::memcmp(a.Octets, b.Octets, static_cast<std::size_t>(a.Longueur)) == 0;
    if (a.Caracteres && b.Caracteres)
        return QStringView(a.Caracteres, a.Longueur) == QStringView(b.Caracteres, b.Longueur);
    return NomMarqueur(j) == NomMarqueur(k);
}

qsizetype SectionsBloc::PremierDuNom(qsizetype k) const
{
    const Nom& n = m_noms[k];
    if ((m_plusieurs & (std::uint64_t(1) << EmpreinteDuNom(n))) == 0)
        return k;
    for (qsizetype j = 0; j < k; ++j)
        if (MemeNom(j, k))
            return j;
    return k;
}

qsizetype SectionsBloc::FinSection(qsizetype marqueur) const
{
    const auto suivant = std::upper_bound(m_marqueurs.cbegin(), m_marqueurs.cend(), marqueur);
    return suivant == m_marqueurs.cend() ? m_lignes.size() : *suivant;
}

namespace {

qsizetype TrouverMarqueur(const QString& nom, const QStringList& source)
{
    for (qsizetype i = 0; i < source.size(); ++i)
        if (EstMarqueurNomme(source.at(i), nom))
            return i;
    return -1;
}

// The lines after the marker `nom`. An open section ends at the next marker,
// left out; a closed one only at its end marker, which it keeps, and goes on
// over the markers inside it.
EtatSection CopierSection(const QString& nom, const QStringList& source, QStringList& resultat, bool fermee)
{
    resultat.clear();
    const qsizetype debut = TrouverMarqueur(nom, source);
    if (debut < 0)
        return EtatSection::Absente;
    for (qsizetype i = debut + 1; i < source.size(); ++i) {
        const QString& l = source.at(i);
        if (IsLigneMarqueur(l)) {
            if (!fermee)
                return EtatSection::Complete;
            if (EstNomFin(VueNomMarqueur(l))) {
                resultat.append(LigneMarqueur(NomFinSection));
                return EtatSection::Complete;
            }
        }
        resultat.append(l);
    }
    return EtatSection::Tronquee;
}

} // namespace

EtatSection ChercherSectionOuverte(const QString& nom, const QStringList& source, QStringList& resultat)
{
    return CopierSection(nom, source, resultat, false);
}

EtatSection ChercherSection(const QString& nom, const QStringList& source, QStringList& resultat)
{
    return CopierSection(nom, source, resultat, true);
}

bool ExtraireSectionOuverte(const QString& nom, const QStringList& source, QStringList& resultat)
{
    return ChercherSectionOuverte(nom, source, resultat) == EtatSection::Complete;
}

bool ExtraireSection(const QString& nom, const QStringList& source, QStringList& resultat)
{
    return ChercherSection(nom, source, resultat) == EtatSection::Complete;
}

bool TexteSansCaractereInterdit(const QString& texte)
{
    // The forbidden characters are 0x00, 0x0A, 0x0D, 0xA4 and 0xB7 (a NUL
    // byte makes a file in the code page no text the reader takes): letters
    // and digits are passed by the first test, the rest compared.
    for (QChar c : texte) {
        const char16_t u = c.unicode();
        if (u > 0xB7 || (u > 0x0D && u < 0xA4))
            continue;
        if (u == MarqueSection.unicode() || u == SeparateurChamp.unicode() || u == u'\n' || u == u'\r' || u == 0)
            return false;
    }
    return true;
}

bool SauverListeTexte(const QStringList& lignes, const QString& fichier, QString* erreur)
{
    return EcrireLignes(fichier, lignes, SauverListeTexteUnicode ? EncodageTexte::Utf16LE : EncodageTexte::Utf8,
                        erreur);
}

bool SauverListeAnsi(const QStringList& lignes, const QString& fichier, QString* erreur, QList<int>* lignesAvecPerte)
{
    return EcrireLignes(fichier, lignes, EncodageTexte::Ansi, erreur, lignesAvecPerte);
}
