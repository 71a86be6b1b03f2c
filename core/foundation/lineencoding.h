#pragma once
// The one encoding of records into lines that every file of the program uses:
// each field followed by "·", sections opened by "¤NAME¤" and closed by "¤#FIN¤".

#include "core/foundation/records.h"
#include "core/platform/textfile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

inline constexpr QChar SeparateurChamp = QChar(0x00B7); // ·
inline constexpr QChar MarqueSection = QChar(0x00A4);   // ¤
inline const QString NomFinSection = QStringLiteral("#FIN");

// Writing fields.
QString TextePoint(TPoint p);
QString TexteDepuisPolice(const TPolice& police);
QString TexteDepuisTrait(const TTraitStyle& trait);
QString LigneMarqueur(const QString& nom);
QString ChampEntier(long long valeur);
QString ChampBooleen(bool valeur);
QString ChampTexte(const QString& valeur);
// A real as Round(valeur × 1000), half to even.
QString ChampReel(double valeur);

// Splitting: the fields of a line, or of a text cut on its own separator.
QStringList SeparerChamps(const QString& ligne, QChar separateur = SeparateurChamp);


// A line as a reader gets it: a string, or the bytes of a file in the code
// page (one byte a character), which are decoded only where a field is a
// text. It refers to what it was made from, which must outlive it.
class LigneLue {
public:
    LigneLue(const QString& ligne) : m_texte(&ligne) {}
    LigneLue(const char* octets, qsizetype n) : m_octets(octets), m_taille(n) {}

    bool EnOctets() const { return m_texte == nullptr; }
    const QString* Chaine() const { return m_texte; }
    const char* Octets() const { return m_octets; }
    qsizetype size() const { return m_texte ? m_texte->size() : m_taille; }
    bool isEmpty() const { return size() == 0; }
    // The line decoded.
    QString Texte() const;
    operator QString() const { return Texte(); }

private:
    const QString* m_texte = nullptr;
    const char* m_octets = nullptr;
    qsizetype m_taille = 0;
};

// The characters of n bytes in the code page, as a string: straight from
// Latin-1 when no byte is one of 0x80-0x9F (nearly always), else through the
// code page's table.
QString TexteDesOctets(const char* octets, qsizetype n);

// The fields of one line as places in it, split as SeparerChamps splits: the
// readers of every record take their fields from here, so that a number is
// read straight from the line and only a text field is made into a string.
// It shares the line (no copy of its characters); over a line of bytes it
// refers to them, and they must outlive it.
class ChampsLigne {
public:
    explicit ChampsLigne(const QString& ligne, QChar separateur = SeparateurChamp);
    explicit ChampsLigne(const LigneLue& ligne);
    // It points into itself.
    ChampsLigne(const ChampsLigne&) = delete;
    ChampsLigne& operator=(const ChampsLigne&) = delete;

    qsizetype size() const { return m_nombre - 1; }
    bool isEmpty() const { return size() == 0; }
    // Field i, as SeparerChamps(ligne).at(i); i must be within the line.
    QString at(qsizetype i) const
    {
        return m_octets ? TexteDesOctets(m_octets + m_debuts[i], Longueur(i)) : m_ligne.mid(m_debuts[i], Longueur(i));
    }
    // Field i as a part of the line: over a line of strings only.
    QStringView Vue(qsizetype i) const { return QStringView(m_ligne).mid(m_debuts[i], Longueur(i)); }
    // Over a line of bytes: field i's bytes, and whether the line is of bytes.
    bool EnOctets() const { return m_octets != nullptr; }
    const char* OctetsChamp(qsizetype i) const { return m_octets + m_debuts[i]; }
    qsizetype Longueur(qsizetype i) const { return m_debuts[i + 1] - 1 - m_debuts[i]; }
    // Whether the line holds `n` bytes from the start of field i on (the
    // field, and what follows it in the line).
    bool OctetsApres(qsizetype i, qsizetype n) const { return m_debuts[i] + n <= m_longueur; }
    // Every field as a string, for code that keeps them.
    QStringList Liste() const;

private:
    template <typename C>
    void Decouper(const C* c, qsizetype n, C separateur);
    // Room for at least `place` more starts after the first m_nombre.
    void Agrandir(qsizetype place);

    QString m_ligne;
    const char* m_octets = nullptr;
    // Where each field starts, and one past the end of the last field plus one,
    // so that field i runs from m_debuts[i] to m_debuts[i + 1] - 1. In the
    // object for the lines of a file (a few dozen fields); the splitter
    // writes them through a pointer, its room checked once per 16 bytes.
    int* m_debuts = m_locaux;
    qsizetype m_nombre = 0;
    qsizetype m_longueur = 0;
    qsizetype m_capacite = NombreLocaux;
    std::unique_ptr<int[]> m_tas;
    static constexpr qsizetype NombreLocaux = 64;
    int m_locaux[NombreLocaux];
};

// The longest text field the readers keep, in characters: far beyond any
// name, value or line of a note, yet small enough that what is made of a
// field (a netlist names a symbol several times) stays small. A longer one is
// cut there, and the reader notes it (see NoterCorrectionLecture).
inline constexpr qsizetype LongueurTexteMax = qsizetype(1) << 20;
// The text of a field cut to LongueurTexteMax, noted.
QString CouperTexteLu(QStringView texte);

// Reading fields from a split line. A missing field or one that does not convert
// raises EConvertError.
QString LireTexte(const QStringList& champs, int index);
// Every case of LireTexte over a split line.
QString LireTexteChamp(const ChampsLigne& champs, int index);
// Most text fields of a file are empty: told inline, without a call.
inline QString LireTexte(const ChampsLigne& champs, int index)
{
    if (champs.EnOctets() && index >= 0 && index < champs.size() && champs.Longueur(index) == 0)
        return QString();
    return LireTexteChamp(champs, index);
}
// The same as a compact text, for the members that keep one: a short text
// met recently is given without a string made or taken apart.
TexteCompact LireTexteCompactChamp(const ChampsLigne& champs, int index);
inline TexteCompact LireTexteCompact(const ChampsLigne& champs, int index)
{
    if (champs.EnOctets() && index >= 0 && index < champs.size() && champs.Longueur(index) == 0)
        return TexteCompact();
    return LireTexteCompactChamp(champs, index);
}
inline TexteCompact LireTexteCompact(const QStringList& champs, int index)
{
    return LireTexte(champs, index);
}
// Raises what reading field `index` would raise when the line has no such
// field, and nothing otherwise: a reader checks so that a short line is
// refused before any of its fields is taken.
void ExigerChamp(const ChampsLigne& champs, int index);
int LireEntier(const QStringList& champs, int index);
// Every case of LireEntier over a split line, messages included.
int LireEntierChamp(const ChampsLigne& champs, int index);
// Most fields of a file are plain short numbers in a line of bytes: read here,
// inline, without a call; any other goes to LireEntierChamp.
// The n bytes at c when they are up to nine digits after an optional minus
// (which cannot overflow): true, with their value in v. As LireEntier reads
// a field inline.
inline bool EntierCourt(const char* c, qsizetype n, int& v)
{
    const qsizetype debut = n > 0 && c[0] == '-' ? 1 : 0;
    if (n <= debut || n - debut > 9)
        return false;
    int valeur = 0;
    for (qsizetype i = debut; i < n; ++i) {
        const unsigned chiffre = static_cast<unsigned>(static_cast<unsigned char>(c[i])) - '0';
        if (chiffre > 9)
            return false;
        valeur = valeur * 10 + static_cast<int>(chiffre);
    }
    v = debut ? -valeur : valeur;
    return true;
}
inline int LireEntier(const ChampsLigne& champs, int index)
{
    if (champs.EnOctets() && index >= 0 && index < champs.size()) {
        const char* c = champs.OctetsChamp(index);
        const qsizetype n = champs.Longueur(index);
        const qsizetype debut = n > 0 && c[0] == '-' ? 1 : 0;
        // Up to nine digits cannot overflow.
        if (n > debut && n - debut <= 9) {
            int v = 0;
            qsizetype i = debut;
            for (; i < n; ++i) {
                const unsigned chiffre = static_cast<unsigned>(static_cast<unsigned char>(c[i])) - '0';
                if (chiffre > 9)
                    break;
                v = v * 10 + static_cast<int>(chiffre);
            }
            if (i == n)
                return debut ? -v : v;
        }
    }
    return LireEntierChamp(champs, index);
}
// The sizes a renderer must draw, as the field readers keep them: a font
// height beyond HauteurPoliceMax either way (GDI heights are negative for the
// character height), a line width below 0 or beyond LargeurTraitMax is
// brought within them, and the reader notes what it did (see below). Far
// beyond any real drawing, well within what the renderers can scale. A height
// of 0 is kept: the program writes it for fonts a drawing does not use, and
// the objects that show one give it the default height.
inline constexpr int HauteurPoliceMax = 200000;
inline constexpr int LargeurTraitMax = 20000;
int BornerHauteurPolice(int haut);
int BornerLargeurTrait(int largeur);
// A size read from a file, kept within min..max (noted when it was not).
int BornerTaille(int valeur, int min, int max, const char* quoi);
// A coordinate or a length of a drawing, as the point readers keep it: a
// kilometre either way, a hundred times beyond the largest sheet, so that the
// sums and differences of a few of them, a sheet's size and its margins
// never overflow.
inline constexpr int CoordonneeMax = 100000000;
int BornerCoordonneeHors(int v);
inline int BornerCoordonnee(int v)
{
    return v >= -CoordonneeMax && v <= CoordonneeMax ? v : BornerCoordonneeHors(v);
}

// What the field readers brought within bounds on this thread and the file
// readers have not yet placed (SurLigne names the line). Only the first ones
// are kept, the others counted.
struct CorrectionLecture {
    QString Detail;
    // Within a block's lines: the sub-section and the line's index there.
    QString Section;
    int Indice = -1;
};
void NoterCorrectionLecture(const QString& detail);
qsizetype NombreCorrectionsLecture();
// How many this thread has noted since it started, those past the cap
// included: a reading noted some when it changed.
qsizetype CorrectionsNoteesFil();
std::vector<CorrectionLecture>& CorrectionsLecture();
// How many were dropped past the cap since the last call.
qsizetype PrendreCorrectionsOmises();
void OublierCorrectionsLecture();

// The values read lately from a few lines of bytes, each kept with the
// line's bytes, for a reader whose value depends on those bytes alone: a
// document repeats the same lines (a symbol's unused fields, in every symbol
// of a kind), and a line met lately is given its value again without being
// read. Lines longer than Longueur are not kept. One a thread, in the reader
// that keeps it.
template <typename T, std::size_t Paires = 32, qsizetype Longueur = 64>
class LignesLuesRecentes {
public:
    // The value kept for these bytes; null when none is.
    const T* Trouver(const char* octets, qsizetype n) const
    {
        if (n > Longueur)
            return nullptr;
        const std::size_t p = Paire(octets, n);
        for (const Entree& e : {std::cref(m_entrees[2 * p]), std::cref(m_entrees[2 * p + 1])})
            if (e.Taille == n && std::memcmp(e.Octets, octets, static_cast<std::size_t>(n)) == 0)
                return &e.Valeur;
        return nullptr;
    }
    // Keeps the value read from these bytes: in place of the value kept for
    // them, or else of the older of the two lines kept where they go.
    void Garder(const char* octets, qsizetype n, const T& valeur)
    {
        if (n > Longueur)
            return;
        const std::size_t p = Paire(octets, n);
        const Entree& autre = m_entrees[2 * p + m_derniere[p]];
        if (autre.Taille != n || std::memcmp(autre.Octets, octets, static_cast<std::size_t>(n)) != 0)
            m_derniere[p] ^= 1;
        Entree& e = m_entrees[2 * p + m_derniere[p]];
        std::memcpy(e.Octets, octets, static_cast<std::size_t>(n));
        e.Taille = n;
        e.Valeur = valeur;
    }

private:
    static_assert((Paires & (Paires - 1)) == 0, "a power of two");
    struct Entree {
        char Octets[Longueur];
        qsizetype Taille = -1;
        T Valeur{};
    };
    // From the length and the first and last 8 bytes (fewer for a short
    // line): repeated lines differ from their neighbours there.
    static std::size_t Paire(const char* octets, qsizetype n)
    {
        std::uint64_t debut = 0;
        std::uint64_t fin = 0;
        const std::size_t k = static_cast<std::size_t>(std::min<qsizetype>(n, 8));
        if (k > 0) {
            std::memcpy(&debut, octets, k);
            std::memcpy(&fin, octets + n - static_cast<qsizetype>(k), k);
        }
        const std::uint64_t h = (debut ^ (fin * 0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(n)) *
                                0xC2B2AE3D27D4EB4Full;
        // The top bits: a product's low bits never see its factor's high bytes.
        return static_cast<std::size_t>(h >> (64 - std::bit_width(Paires - 1)));
    }
    // Two lines for each pair of places; which of the two was kept last.
    std::array<Entree, 2 * Paires> m_entrees;
    std::array<std::uint8_t, Paires> m_derniere{};
};

template <typename Champs> bool LireBooleen(const Champs& champs, int index);
// The readers of the fields of a file's lines, inline as LireEntier is.
inline bool LireBooleen(const ChampsLigne& champs, int index)
{
    return LireEntier(champs, index) != 0;
}
// Two fields in a row: their place checked once.
TPoint LirePoint(const ChampsLigne& champs, int index);
template <typename Champs> TColor LireCouleur(const Champs& champs, int index);
template <typename Champs> double LireReel(const Champs& champs, int index);
template <typename Champs> TPoint LirePoint(const Champs& champs, int index);
// Five fields from `index`: name, height, angle, colour, style.
template <typename Champs> TPolice LirePolice(const Champs& champs, int index);
// Six fields from `index`: line colour, width, pattern, pen style, brush style, fill colour.
template <typename Champs> TTraitStyle LireTrait(const Champs& champs, int index);

TPolice PoliceDepuisTexte(const QString& texte);
TTraitStyle TraitDepuisTexte(const QString& texte);

// Sections.
bool IsLigneMarqueur(const QString& ligne);
QString NomMarqueur(const QString& ligne);
// The name of a marker line as a part of it, empty when NomMarqueur is;
// meaningful only for a marker line.
QStringView VueNomMarqueur(const QString& ligne);
// A marker line of that name (compared exactly).
bool EstMarqueurNomme(const QString& ligne, QStringView nom);
// A marker's name that is the end marker's in any case ("#fin" closes too).
bool EstNomFin(QStringView nom);
bool EstMarqueurFin(const QString& ligne);
// The end marker as the last line of a file, where an editor may have left
// blanks after it (spaces, tabs, carriage returns, form feeds).
bool EstDerniereLigneDeFin(const QString& ligne);

// The lines of a block (a symbol's body): strings, or lines of a file kept
// as its bytes (lines premiere to premiere + nombre - 1 of it). It refers to
// them, which must outlive it.
class SourceLignes {
public:
    SourceLignes(const QStringList& lignes) : m_lignes(&lignes), m_nombre(lignes.size()) {}
    SourceLignes(const QStringList& lignes, qsizetype premiere, qsizetype nombre)
        : m_lignes(&lignes), m_premiere(premiere), m_nombre(nombre)
    {
    }
    // `marqueurs`, when given, tells which lines of the file are marker lines
    // (one bit a line of the file, found when it was indexed).
    // The lines are viewed in `fenetre` when it holds them.
    SourceLignes(const LignesOctets& lignes, qsizetype premiere, qsizetype nombre,
                 const std::vector<bool>* marqueurs = nullptr, const FenetreOctets* fenetre = nullptr)
        : m_octets(&lignes), m_marqueurs(marqueurs), m_fenetre(fenetre), m_premiere(premiere), m_nombre(nombre)
    {
    }

    qsizetype size() const;
    LigneLue at(qsizetype i) const
    {
        if (m_lignes)
            return LigneLue(m_lignes->at(m_premiere + i));
        const char* debut = nullptr;
        const qsizetype n = m_octets->Vue(m_premiere + i, debut, m_fenetre);
        return LigneLue(debut, n);
    }
    // Line i decoded.
    QString Texte(qsizetype i) const;
    // Whether line i is a marker line, and its name (as VueNomMarqueur) equal to nom.
    bool EstMarqueur(qsizetype i) const;
    bool NomEgal(qsizetype i, QStringView nom) const;
    // Whether marker line i is the end marker (in any case).
    bool EstFin(qsizetype i) const;
    // The name of marker line i, decoded.
    QString NomMarqueur(qsizetype i) const;
    // Where the name of marker line i stands: its characters for a line of
    // strings, else its bytes; and its length.
    void PlaceNom(qsizetype i, const char16_t*& caracteres, const char*& octets, qsizetype& longueur) const;
    // Lines premier to premier + nombre - 1, decoded.
    QStringList Lignes(qsizetype premier, qsizetype nombre) const;

private:
    friend class SectionsBloc;

    const QStringList* m_lignes = nullptr;
    const LignesOctets* m_octets = nullptr;
    const std::vector<bool>* m_marqueurs = nullptr;
    const FenetreOctets* m_fenetre = nullptr;
    qsizetype m_premiere = 0;
    qsizetype m_nombre = 0;
};

// The marker lines of a block of lines (a symbol's body), found in one pass,
// so that looking up each of its sections does not scan the block again. It
// refers to the lines, which must outlive it. Made from the lines wherever a
// reader of sections expects it.
class SectionsBloc {
public:
    SectionsBloc(const QStringList& lignes);
    SectionsBloc(const SourceLignes& lignes);

    const SourceLignes& Lignes() const { return m_lignes; }
    // The position of the first marker of that name; -1 when absent.
    qsizetype Marqueur(QStringView nom) const
    {
        const qsizetype k = IndexMarqueur(nom);
        return k < 0 ? -1 : m_marqueurs[k];
    }
    // The same as the marker's rank among the markers (for PlaceMarqueur and
    // FinMarqueur); -1 when absent.
    qsizetype IndexMarqueur(QStringView nom) const;
    // The line after the section that the k-th marker opens, as FinSection.
    qsizetype FinMarqueur(qsizetype k) const
    {
        return k + 1 < m_marqueurs.size() ? m_marqueurs[k + 1] : m_lignes.size();
    }
    // The line after the section that the marker at `marqueur` opens: the
    // next marker line, or the end of the lines.
    qsizetype FinSection(qsizetype marqueur) const;
    // Whether a marker line closes the block (the end marker, in any case).
    bool AMarqueurFin() const { return m_fin; }
    // The marker lines in order: how many, where the k-th stands, its name
    // decoded, and its name's bytes when the lines are bytes (false otherwise).
    qsizetype NombreMarqueurs() const { return m_marqueurs.size(); }
    qsizetype PlaceMarqueur(qsizetype k) const { return m_marqueurs[k]; }
    QString NomMarqueur(qsizetype k) const { return m_lignes.NomMarqueur(m_marqueurs[k]); }
    bool OctetsNom(qsizetype k, const char*& octets, qsizetype& longueur) const
    {
        octets = m_noms[k].Octets;
        longueur = m_noms[k].Longueur;
        return octets != nullptr;
    }
    // The first marker whose name is the k-th's: k itself when none before
    // it has that name. Names whose fingerprints no other name shares are
    // told apart without being compared, so that a block without repeats
    // (nearly every block) is checked with no string made.
    qsizetype PremierDuNom(qsizetype k) const;
    // Whether no two markers can have the same name.
    bool NomsDistincts() const { return m_plusieurs == 0; }

private:
    SourceLignes m_lignes;
    QVarLengthArray<qsizetype, 24> m_marqueurs;
    // The name of each marker: its characters, or its bytes in the code page
    // (one a character), so that a lookup compares lengths first and then
    // the few names of that length without going back to the lines.
    struct Nom {
        const char16_t* Caracteres = nullptr;
        const char* Octets = nullptr;
        qsizetype Longueur = 0;
    };
    QVarLengthArray<Nom, 24> m_noms;
    // Whether the k-th marker's name is nom.
    bool NomEgal(qsizetype k, QStringView nom) const;
    // Whether the j-th and k-th markers' names are the same.
    bool MemeNom(qsizetype j, qsizetype k) const;

    // One bit of 64 for each name present, by a hash of its length and its
    // second and last characters: most names looked for are absent, and most
    // are told so by this alone. A bit that a single marker's name gives
    // leads straight to that marker (m_places); one given by several sends
    // the lookup through every marker, to find the first of the name.
    std::uint64_t m_empreintes = 0;
    std::uint64_t m_plusieurs = 0;
    std::array<int, 64> m_places;
    bool m_fin = false;
};

// What a search for a section found: nothing, the whole section, or a section
// that the source ends inside (a truncated file).
enum class EtatSection { Absente, Complete, Tronquee };

EtatSection ChercherSectionOuverte(const QString& nom, const QStringList& source, QStringList& resultat);
EtatSection ChercherSection(const QString& nom, const QStringList& source, QStringList& resultat);
bool ExtraireSectionOuverte(const QString& nom, const QStringList& source, QStringList& resultat);
bool ExtraireSection(const QString& nom, const QStringList& source, QStringList& resultat);

bool TexteSansCaractereInterdit(const QString& texte);

// Whether SauverListeTexte writes UTF-16 LE (true) or UTF-8 (false), both with
// their byte-order mark. It follows the Unicode setting of the folders record.
extern bool SauverListeTexteUnicode;

// Writes the lines of a symbol or journal file in the Unicode encoding chosen above.
bool SauverListeTexte(const QStringList& lignes, const QString& fichier, QString* erreur = nullptr);

// Writes the lines of a document, block, netlist or other file of the program in
// the ANSI code page with CR LF. Lines holding characters that the code page
// cannot hold are written with "?" in their place and listed in `lignesAvecPerte`,
// so that the caller can warn.
bool SauverListeAnsi(const QStringList& lignes, const QString& fichier, QString* erreur = nullptr,
                     QList<int>* lignesAvecPerte = nullptr);
