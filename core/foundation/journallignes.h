#pragma once
// The lines of a report before they go to the journal page: all their text in
// one buffer, each line an end offset and a kind the report gives it. A
// netlist of a large document reports a line per net, pin and component
// (hundreds of thousands); as separate strings each would be an allocation.
//
// The characters take one byte each while all of them are Latin-1, as a
// report's names, numbers and French words nearly always are, and two from
// the first that is not: a large report is then half the memory to write and
// to read again.
//
// It reads like a list of strings (size, at, contains, mid, join), so that a
// report's lines are checked as such.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TLignesJournal {
public:
    // Room for about ALignes lines of ACaracteres characters in all.
    void Reserver(qsizetype ALignes, qsizetype ACaracteres);

    // A whole line of kind AGenre.
    void Ajouter(QStringView ALigne, std::uint8_t AGenre = 0);
    TLignesJournal& operator<<(QStringView ALigne)
    {
        Ajouter(ALigne);
        return *this;
    }
    TLignesJournal& operator<<(const QString& ALigne) { return *this << QStringView(ALigne); }
    TLignesJournal& operator<<(const QStringList& ALignes);
    // The lines of another report after these, with their kinds.
    void Ajouter(const TLignesJournal& AAutres);

    TLignesJournal() = default;
    TLignesJournal(const TLignesJournal& AAutre) { Ajouter(AAutre); }
    TLignesJournal& operator=(const TLignesJournal& AAutre);
    TLignesJournal(TLignesJournal&& AAutre) noexcept { *this = std::move(AAutre); }
    // The other report is left empty.
    TLignesJournal& operator=(TLignesJournal&& AAutre) noexcept;

    // A line made of pieces: the pieces, then Finir with the line's kind.
    void Piece(QStringView APiece)
    {
        const qsizetype n = APiece.size();
        Place(n);
        const char16_t* c = APiece.utf16();
        if (m_large) {
            std::copy_n(c, n, m_large.get() + m_taille);
        } else {
            // Copied narrowed while the bits above the byte are looked for:
            // when some are set, the copy is dropped and made again wide.
            char* d = m_etroit.get() + m_taille;
            char16_t hauts = 0;
            for (qsizetype i = 0; i < n; ++i) {
                hauts |= c[i];
                d[i] = static_cast<char>(c[i]);
            }
            if (hauts > 0xFF) {
                Elargir();
                std::copy_n(c, n, m_large.get() + m_taille);
            }
        }
        m_taille += n;
    }
    void PieceEntier(long long AValeur);
    void Finir(std::uint8_t AGenre = 0);

    qsizetype size() const { return static_cast<qsizetype>(m_fins.size()); }
    bool isEmpty() const { return m_fins.empty(); }
    // Line i, held in ATampon when it has to be widened first.
    QStringView Vue(qsizetype i, QString& ATampon) const;
    // AFaire(line i), the line seen as it is held: a QLatin1StringView or a QStringView.
    template <class F>
    decltype(auto) Visiter(qsizetype i, F&& AFaire) const
    {
        const std::size_t k = Index(i);
        const qsizetype d = Debut(k);
        if (m_large)
            return AFaire(QStringView(m_large.get() + d, m_fins[k] - d));
        return AFaire(QLatin1StringView(m_etroit.get() + d, m_fins[k] - d));
    }
    std::uint8_t Genre(qsizetype i) const { return m_genres[Index(i)]; }
    QString at(qsizetype i) const;
    QString operator[](qsizetype i) const { return at(i); }
    // Empty past the end, as a list's value.
    QString value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : QString(); }
    bool contains(QStringView ALigne) const;
    // The lines from APos, ANombre of them (all when negative), as a list's mid.
    QStringList mid(qsizetype APos, qsizetype ANombre = -1) const;
    QString join(QStringView ASeparateur) const;
    QString join(QChar ASeparateur) const { return join(QStringView(&ASeparateur, 1)); }
    QStringList Lignes() const { return mid(0); }

private:
    std::size_t Index(qsizetype i) const;
    qsizetype Debut(std::size_t i) const { return i == 0 ? 0 : m_fins[i - 1]; }
    // From now on two bytes a character, those so far too.
    void Elargir();
    // Room for n more characters.
    void Place(qsizetype n)
    {
        if (m_taille + n > m_capacite)
            Agrandir(n);
    }
    void Agrandir(qsizetype n);

    // The characters of the lines, then room for more: m_taille of
    // m_capacite are used, in m_large once a character was not Latin-1,
    // else in m_etroit.
    std::unique_ptr<char[]> m_etroit;
    std::unique_ptr<char16_t[]> m_large;
    qsizetype m_taille = 0;
    qsizetype m_capacite = 0;
    // Where each line ends; a report's text stays far below 4 G characters.
    std::vector<std::uint32_t> m_fins;
    std::vector<std::uint8_t> m_genres;
};
