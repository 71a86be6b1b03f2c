/*
 * Keeps a report's lines in one growing character buffer, one byte per character until a character
 * outside Latin-1 arrives, two bytes from then on. Each line is an end offset in m_fins and a kind
 * in m_genres, and line k starts where line k-1 ends. Lines are written whole with Ajouter, or as
 * Piece and PieceEntier calls closed by Finir. Readers get line views by index, and another report
 * is appended with one copy of its text and its ends shifted.
 */
#include "core/foundation/journallignes.h"

#include "core/platform/exceptions.h"

#include <algorithm>
#include <charconv>

void TLignesJournal::Reserver(qsizetype ALignes, qsizetype ACaracteres)
{
    // Counted from the lines already held, not from zero.
    m_fins.reserve(static_cast<std::size_t>(size() + ALignes));
    m_genres.reserve(static_cast<std::size_t>(size() + ALignes));
    Place(ACaracteres);
}

void TLignesJournal::Agrandir(qsizetype n)
{
    // Doubling keeps a report of many lines to a few copies of its text.
    const qsizetype capacite = std::max<qsizetype>(2 * m_capacite, m_taille + n + 1024);
    if (m_large) {
        auto texte = std::make_unique_for_overwrite<char16_t[]>(static_cast<std::size_t>(capacite));
        std::copy_n(m_large.get(), m_taille, texte.get());
        m_large = std::move(texte);
    } else {
        auto texte = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(capacite));
        std::copy_n(m_etroit.get(), m_taille, texte.get());
        m_etroit = std::move(texte);
    }
    m_capacite = capacite;
}

void TLignesJournal::Elargir()
{
    // At least one character, so that widening an empty report still gives a buffer. The capacity
    // is kept, so Place needs no change.
    auto texte = std::make_unique_for_overwrite<char16_t[]>(static_cast<std::size_t>(std::max<qsizetype>(m_capacite, 1)));
    // Latin-1 is the first 256 code points.
    for (qsizetype i = 0; i < m_taille; ++i)
        texte[static_cast<std::size_t>(i)] = static_cast<unsigned char>(m_etroit[static_cast<std::size_t>(i)]);
    m_large = std::move(texte);
    // From here on m_large being set is what sends every write and read to the wide buffer.
    m_etroit.reset();
}

TLignesJournal& TLignesJournal::operator=(const TLignesJournal& AAutre)
{
    if (this != &AAutre) {
        // The copy is made before this report is touched, so a failing copy leaves it as it was.
        TLignesJournal copie(AAutre);
        *this = std::move(copie);
    }
    return *this;
}

void TLignesJournal::Ajouter(QStringView ALigne, std::uint8_t AGenre)
{
    Piece(ALigne);
    Finir(AGenre);
}

TLignesJournal& TLignesJournal::operator<<(const QStringList& ALignes)
{
    for (const QString& l : ALignes)
        Ajouter(l);
    return *this;
}

// The source ends with null buffers, zero size and capacity, and no lines: a valid empty report.
TLignesJournal& TLignesJournal::operator=(TLignesJournal&& AAutre) noexcept
{
    if (this != &AAutre) {
        m_etroit = std::move(AAutre.m_etroit);
        m_large = std::move(AAutre.m_large);
        m_taille = std::exchange(AAutre.m_taille, 0);
        m_capacite = std::exchange(AAutre.m_capacite, 0);
        m_fins = std::exchange(AAutre.m_fins, {});
        m_genres = std::exchange(AAutre.m_genres, {});
    }
    return *this;
}

void TLignesJournal::Ajouter(const TLignesJournal& AAutres)
{
    // Appending to itself reads a buffer that Place may replace, so it goes through a copy.
    if (&AAutres == this) {
        const TLignesJournal copie(AAutres);
        Ajouter(copie);
        return;
    }
    if (AAutres.isEmpty())
        return;
    // Their whole text at once, then their ends moved past this text: a
    // report made in parts is put together without a string per line.
    if (m_taille + AAutres.m_taille > static_cast<qsizetype>(UINT32_MAX))
        throw ERangeError(QStringLiteral("Rapport trop long (%1 caractères)").arg(m_taille + AAutres.m_taille));
    // Widened before any copy: once this is wide, narrow text coming in is widened byte by byte
    // below.
    if (AAutres.m_large && !m_large)
        Elargir();
    Place(AAutres.m_taille);
    if (m_large) {
        char16_t* d = m_large.get() + m_taille;
        if (AAutres.m_large)
            std::copy_n(AAutres.m_large.get(), AAutres.m_taille, d);
        else
            for (qsizetype i = 0; i < AAutres.m_taille; ++i)
                d[i] = static_cast<unsigned char>(AAutres.m_etroit[static_cast<std::size_t>(i)]);
    } else {
        std::copy_n(AAutres.m_etroit.get(), AAutres.m_taille, m_etroit.get() + m_taille);
    }
    // With 10 characters here and ends {3, 7} in the other report, the new ends are {13, 17}.
    // m_taille is raised only at the end, as both the copy target and this offset need its old
    // value.
    const auto decalage = static_cast<std::uint32_t>(m_taille);
    m_fins.reserve(m_fins.size() + AAutres.m_fins.size());
    for (const std::uint32_t fin : AAutres.m_fins)
        m_fins.push_back(fin + decalage);
    m_genres.insert(m_genres.end(), AAutres.m_genres.begin(), AAutres.m_genres.end());
    m_taille += AAutres.m_taille;
}

void TLignesJournal::PieceEntier(long long AValeur)
{
    char chiffres[24];
    // to_chars writes only digits and a '-', all Latin-1, so a narrow buffer stays narrow: -42
    // adds the 3 characters "-42".
    const auto [fin, code] = std::to_chars(chiffres, chiffres + sizeof chiffres, AValeur);
    Place(fin - chiffres);
    if (m_large)
        std::copy(chiffres, fin, m_large.get() + m_taille);
    else
        std::copy(chiffres, fin, m_etroit.get() + m_taille);
    m_taille += fin - chiffres;
}

void TLignesJournal::Finir(std::uint8_t AGenre)
{
    // Checked before anything is pushed, so a failed line adds no end and no kind and the two
    // vectors keep the same length.
    if (m_taille > static_cast<qsizetype>(UINT32_MAX))
        throw ERangeError(QStringLiteral("Rapport trop long (%1 caractères)").arg(m_taille));
    m_fins.push_back(static_cast<std::uint32_t>(m_taille));
    m_genres.push_back(AGenre);
}

std::size_t TLignesJournal::Index(qsizetype i) const
{
    // Every reader by index (Vue, at, Genre, Visiter) throws ERangeError here instead of reading
    // past the lines.
    if (i < 0 || i >= size())
        throw ERangeError(QStringLiteral("Indice de ligne hors limites (%1)").arg(i));
    return static_cast<std::size_t>(i);
}

QStringView TLignesJournal::Vue(qsizetype i, QString& ATampon) const
{
    const std::size_t k = Index(i);
    const qsizetype d = Debut(k);
    if (m_large)
        return QStringView(m_large.get() + d, m_fins[k] - d);
    // Assigned over the buffer's own characters: no allocation once it is large enough.
    ATampon = QLatin1StringView(m_etroit.get() + d, m_fins[k] - d);
    // The view points into ATampon and holds while the caller leaves ATampon unchanged.
    return ATampon;
}

QString TLignesJournal::at(qsizetype i) const
{
    const std::size_t k = Index(i);
    const qsizetype d = Debut(k);
    if (m_large)
        return QStringView(m_large.get() + d, m_fins[k] - d).toString();
    return QLatin1StringView(m_etroit.get() + d, m_fins[k] - d).toString();
}

bool TLignesJournal::contains(QStringView ALigne) const
{
    for (std::size_t k = 0; k < m_fins.size(); ++k) {
        const qsizetype d = Debut(k);
        const qsizetype n = m_fins[k] - d;
        // Lengths are compared first, so most lines are skipped without reading their characters.
        if (n != ALigne.size())
            continue;
        if (m_large ? QStringView(m_large.get() + d, n) == ALigne : QLatin1StringView(m_etroit.get() + d, n) == ALigne)
            return true;
    }
    return false;
}

QStringList TLignesJournal::mid(qsizetype APos, qsizetype ANombre) const
{
    const qsizetype debut = std::clamp<qsizetype>(APos, 0, size());
    const qsizetype fin = ANombre < 0 ? size() : std::clamp<qsizetype>(APos + ANombre, debut, size());
    QStringList l;
    l.reserve(fin - debut);
    for (qsizetype i = debut; i < fin; ++i)
        l.append(at(i));
    return l;
}

QString TLignesJournal::join(QStringView ASeparateur) const
{
    QString t;
    t.reserve(m_taille + size() * ASeparateur.size());
    // One buffer shared by all narrow lines, so each line is widened without a new allocation once
    // it is large enough.
    QString tampon;
    for (qsizetype i = 0; i < size(); ++i) {
        if (i > 0)
            t.append(ASeparateur);
        t.append(Vue(i, tampon));
    }
    return t;
}
