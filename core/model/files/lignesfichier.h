#pragma once
// What the document file and the block file share of their line format: the
// writing of a section, of a symbol block and of the lines whose texts must be
// cleaned first, and on reading the index of the marker lines and the place
// given with an error. Both files use these alike.

#include "core/foundation/lineencoding.h"
#include "core/foundation/sortielignes.h"
#include "core/model/files/optionsfichier.h"
#include "core/model/objects/listobjet.h"
#include "core/platform/exceptions.h"
#include "core/platform/textfile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

class TDeleteE;
class TRemarquesLecture;
class TDeleteF;
class TListSym;
class TLogoQV;
class TSymbole;
class TTexte;

// The sections that both files have, and the marker of a symbol block.
inline const QString SecVersion = QStringLiteral("#Version");
inline const QString SecNombreSymbole = QStringLiteral("#NombreSymbole");
inline const QString SecFilBus = QStringLiteral("#FilBus");
inline const QString SecJonction = QStringLiteral("#Jonction");
inline const QString SecLabel = QStringLiteral("#Label");
inline const QString SecEntreBus = QStringLiteral("#EntreBus");
inline const QString SecTexte = QStringLiteral("#Texte");
inline const QString SecZoneTexte = QStringLiteral("#ZoneTexte");
inline const QString SecZoneNote = QStringLiteral("#ZoneNote");
inline const QString SecDSansTexte = QStringLiteral("#DSansTexte");
inline const QString SecDAvecTexte = QStringLiteral("#DAvecTexte");
inline const QString SecCourbe = QStringLiteral("#Courbe");
inline const QString SecLogo = QStringLiteral("#Logo");
inline const QString PrefixeSymbole = QStringLiteral("#Symbole") + SeparateurChamp;

// --- Writing ----------------------------------------------------------------

// "·", "¤" and line breaks would cut a field or a line: they become "_", and
// the report tells which text was changed.
void NettoyerTexte(QString& t, const QString& quoi, TRapportEcriture& R);
void NettoyerTexte(TexteCompact& t, const QString& quoi, TRapportEcriture& R);

// The symbol's lines; a copy is cleaned first when a file name would cut a line.
void EcrireSymbole(SortieLignes& SL, const TSymbole& s, TRapportEcriture& R);
// The symbol count and one block per symbol, written only when the list is
// not empty; AProgression is told the section and kept alive.
void EcrireBlocsSymbole(SortieLignes& SL, const TListSym& L, TRapportEcriture& R,
                        ProgressionTravail* AProgression = nullptr);

// How many objects are read or written between two signs of life to the
// progress: a few milliseconds' work.
constexpr int IntervalleBattement = 256;

// The line of an object in a section. Most kinds write their own line; texts
// and images are cleaned first, text zones take the written form of the
// options, and the records of a block write the wire or bus entry they carry.
// A kind that derives from one of these (a note is a text zone) keeps its own
// line: the template is the exact match.
template <typename T>
QString LigneObjet(const T& o, const TOptionsEcriture&, TRapportEcriture&)
{
    return o.EcrireFichier();
}
QString LigneObjet(const TTexte& t, const TOptionsEcriture& AOptions, TRapportEcriture& R);
QString LigneObjet(const TZoneTexte& z, const TOptionsEcriture& AOptions, TRapportEcriture& R);
QString LigneObjet(const TLogoQV& l, const TOptionsEcriture& AOptions, TRapportEcriture& R);
QString LigneObjet(const TDeleteF& d, const TOptionsEcriture& AOptions, TRapportEcriture& R);
QString LigneObjet(const TDeleteE& d, const TOptionsEcriture& AOptions, TRapportEcriture& R);

// The same line, handed to the output; the kinds above go through their LigneObjet.
template <typename T>
void EcrireLigneObjet(const T& o, SortieLignes& sortie, const TOptionsEcriture&, TRapportEcriture&)
{
    EcrireLigneObjet(o, sortie);
}
void EcrireLigneObjet(const TTexte& t, SortieLignes& sortie, const TOptionsEcriture& AOptions, TRapportEcriture& R);
void EcrireLigneObjet(const TZoneTexte& z, SortieLignes& sortie, const TOptionsEcriture& AOptions,
                      TRapportEcriture& R);
void EcrireLigneObjet(const TLogoQV& l, SortieLignes& sortie, const TOptionsEcriture& AOptions, TRapportEcriture& R);
void EcrireLigneObjet(const TDeleteF& d, SortieLignes& sortie, const TOptionsEcriture& AOptions, TRapportEcriture& R);
void EcrireLigneObjet(const TDeleteE& d, SortieLignes& sortie, const TOptionsEcriture& AOptions, TRapportEcriture& R);

// The object of a line: made by the kind's constructor from the line's
// fields when it has one (the line's bytes are then never made a string),
// else from the line. The records of a block carry a wire or bus entry made
// from the line, whole (AutoConnect).
template <typename T>
TObjet* ObjetDeLigne(const LigneLue& ALigne)
{
    if constexpr (std::is_constructible_v<T, const ChampsLigne&>)
        return new T(ChampsLigne(ALigne));
    else
        return new T(ALigne.Texte());
}
template <>
TObjet* ObjetDeLigne<TDeleteF>(const LigneLue& ALigne);
template <>
TObjet* ObjetDeLigne<TDeleteE>(const LigneLue& ALigne);

// A section of one line per object, as the document and block files have it:
// its name, how an object is made from its line and how its line is written.
struct TSectionObjets {
    const QString* Nom = nullptr;
    TObjet* (*Lire)(const LigneLue& ALigne) = nullptr;
    void (*Ecrire)(const TObjet& AObjet, SortieLignes& ASortie, const TOptionsEcriture& AOptions,
                   TRapportEcriture& R) = nullptr;

    bool Presente() const { return Nom != nullptr; }
};

template <typename T>
TSectionObjets SectionObjets(const QString& ANom)
{
    return {&ANom, &ObjetDeLigne<T>,
            [](const TObjet& o, SortieLignes& sortie, const TOptionsEcriture& op, TRapportEcriture& R) {
                EcrireLigneObjet(static_cast<const T&>(o), sortie, op, R);
            }};
}

// The section of a list, written only when the list is not empty.
void EcrireSection(SortieLignes& SL, const TSectionObjets& ASection, const TListObjet& L,
                   const TOptionsEcriture& AOptions, TRapportEcriture& R);

// --- Reading ----------------------------------------------------------------

// The lines that are not empty, with their numbers (from 1) in the file read.
// The lines are moved out of `brutes`, which is left empty.
void GarderLignesNonVides(QStringList& brutes, QStringList& lignes, QList<int>& numeros);

// A few marker lines met before, by their bytes, with a value found for each:
// a large document repeats the same few names in every symbol block, and a
// name found here needs no decoding nor table lookup. Lines of strings are
// never kept (Trouver finds nothing).
class MarqueursVus {
public:
    const int* Trouver(const LigneLue& ligne) const
    {
        if (!ligne.EnOctets())
            return nullptr;
        const char* c = ligne.Octets();
        const qsizetype n = ligne.size();
        // Most marker lines are 8 to 16 bytes: their first 8 and their last
        // 8 bytes, overlapping, are the whole line, compared as two words.
        if (n >= 8 && n <= 16) {
            const std::uint64_t debut = Mot(c);
            const std::uint64_t fin = Mot(c + n - 8);
            // The entry its words lead to, if any, then every one.
            const int place = m_places[Case(debut, fin)] - 1;
            if (place >= 0) {
                const Mots& m = m_mots[static_cast<std::size_t>(place)];
                if (m.debut == debut && m.fin == fin && m.taille == n)
                    return &m_vus[static_cast<std::size_t>(place)].second;
            }
            for (std::size_t k = 0; k < m_vus.size(); ++k)
                if (m_mots[k].debut == debut && m_mots[k].fin == fin && m_mots[k].taille == n)
                    return &m_vus[k].second;
            return nullptr;
        }
        // Other names: compared in place rather than through a call.
        for (const auto& [octets, valeur] : m_vus) {
            if (octets.size() != n)
                continue;
            qsizetype i = 0;
            while (i < n && octets[i] == c[i])
                ++i;
            if (i == n)
                return &valeur;
        }
        return nullptr;
    }
    void Ajouter(const LigneLue& ligne, int valeur)
    {
        if (!ligne.EnOctets() || m_vus.size() >= Places)
            return;
        const char* c = ligne.Octets();
        const qsizetype n = ligne.size();
        Mots& mots = m_mots[m_vus.size()];
        mots = {0, 0, n};
        if (n >= 8 && n <= 16) {
            mots = {Mot(c), Mot(c + n - 8), n};
            // The first line kept for a case keeps it.
            std::uint8_t& place = m_places[Case(mots.debut, mots.fin)];
            if (place == 0)
                place = static_cast<std::uint8_t>(m_vus.size() + 1);
        }
        m_vus.emplace_back(QByteArray(c, n), valeur);
    }

private:
    static constexpr std::size_t Places = 32;
    // One of 64 cases for a line's two words.
    static std::size_t Case(std::uint64_t debut, std::uint64_t fin)
    {
        return static_cast<std::size_t>(((debut ^ (fin * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full) >> 58);
    }
    static std::uint64_t Mot(const char* c)
    {
        std::uint64_t m;
        std::memcpy(&m, c, sizeof m);
        return m;
    }
    std::vector<std::pair<QByteArray, int>> m_vus;
    // For each line kept, its length and (8 to 16 bytes long) its first and
    // last 8 bytes; kept here rather than beside the lines, off the heap.
    struct Mots {
        std::uint64_t debut;
        std::uint64_t fin;
        qsizetype taille;
    };
    std::array<Mots, Places> m_mots;
    // For each case, 1 + the entry of the first line kept whose words give it; 0 for none.
    std::array<std::uint8_t, 64> m_places{};
};

// What the index learns of the marker lines of one piece of a file, in their
// order: the pieces are joined in theirs. The places are the file's lines
// less Decalage, the rank of the piece's first line.
class MarqueursMorceau {
public:
    // Marker line p of the piece, as its bytes or its string.
    void Noter(int p, const LigneLue& ligne);

    int Decalage = 0;
    std::vector<int> Fins;
    QHash<QString, std::vector<std::pair<int, int>>> Numerotes;
    QHash<QString, int> Premier;

private:
    QString m_nom;
    // Markers of one prefix come in runs: the table of the last one is kept at hand.
    QString m_prefixeCourant;
    std::vector<std::pair<int, int>>* m_tableCourante = nullptr;
    // The names without number met before (already in Premier), and whether each is the end's.
    MarqueursVus m_vus;
};

// The marker lines of a file in the code page, learnt while its lines are
// counted, for the index made of them: each page of a large file is so
// brought in once for both.
class MarqueursLus final : public LecteurMarqueurs {
public:
    void Preparer(int morceaux) override;
    void Marqueur(int morceau, qsizetype rang, const char* octets, qsizetype n) override;
    void Placer(int morceau, qsizetype premiere) override;

    // Whether the lines were counted with it; the pieces, taken once.
    bool Lus() const { return m_lus; }
    std::vector<MarqueursMorceau> Prendre();

private:
    bool m_lus = false;
    std::vector<MarqueursMorceau> m_morceaux;
};

// The lines of a file as loaded: a file in the code page kept as its bytes
// and decoded line by line when read (Octets), with its marker lines as they
// were met (Marqueurs), or the decoded lines of a Unicode file with their numbers.
struct LignesChargees {
    bool EnOctets = false;
    // The encoding its byte-order mark named; Ansi without one.
    EncodageTexte Encodage = EncodageTexte::Ansi;
    LignesOctets Octets;
    MarqueursLus Marqueurs;
    QStringList Lignes;
    QList<int> Numeros;
};

// The marker lines of a file, indexed once. It refers to the lines, which
// must outlive it; a line is made only when asked.
class IndexFichier {
public:
    IndexFichier(const QStringList& lignes, const QList<int>& numeros);
    explicit IndexFichier(const LignesOctets& lignes);
    // Takes the marker lines met while the lines were loaded, if any.
    explicit IndexFichier(LignesChargees& lignes);
    // It may refer to bits of its own.
    IndexFichier(const IndexFichier&) = delete;
    IndexFichier& operator=(const IndexFichier&) = delete;

    // The lines up to the last one that is not blank: blanks left after the
    // end by an editor are no part of the file, nor a sign of its end cut.
    int Count() const { return m_nombre; }
    QString Ligne(int p) const { return m_octets ? m_octets->Ligne(p) : m_lignes->at(p); }
    // Line p as its bytes when the file is kept so, with nothing decoded.
    // In `fenetre` when it holds it.
    LigneLue LigneVue(int p, const FenetreOctets* fenetre = nullptr) const
    {
        if (!m_octets)
            return LigneLue(m_lignes->at(p));
        const char* debut = nullptr;
        const qsizetype n = m_octets->Vue(p, debut, fenetre);
        return LigneLue(debut, n);
    }
    // Lines debut to fin - 1, for a block reader; viewed in `fenetre` when
    // it holds them.
    SourceLignes Lignes(int debut, int fin, const FenetreOctets* fenetre = nullptr) const;
    // Brings lines debut to fin - 1 into `fenetre` (see FenetreOctets::Couvrir).
    void Couvrir(FenetreOctets& fenetre, int debut, int fin) const
    {
        if (m_octets)
            fenetre.Couvrir(m_octets->Position(debut), m_octets->Position(fin));
    }
    bool EnOctets() const { return m_octets != nullptr; }
    // The file's bytes, for a FenetreOctets; null for lines held as strings.
    const OctetsFichier* Fichier() const { return m_octets ? &m_octets->Octets() : nullptr; }
    int Numero(int p) const;
    bool EstMarqueur(int p) const { return (*m_estMarqueur)[static_cast<std::size_t>(p)]; }
    // The position of the first marker of that name; -1 when absent.
    int Marqueur(const QString& nom) const;
    // The first marker line after p, and the first end marker after p; Count() when none.
    int MarqueurSuivant(int p) const;
    int FinSuivante(int p) const { return Suivant(m_fins, p); }
    // The reader is done, for now, with the lines before p: the file's pages
    // it passed may be let go (see LignesOctets::Relacher). Lines stay readable.
    void Relacher(int p) const
    {
        if (m_octets)
            m_octets->Relacher(p);
    }
    // Lines debut to fin - 1 only, from any thread (see LignesOctets::Relacher).
    void Relacher(int debut, int fin) const
    {
        if (m_octets)
            m_octets->Relacher(debut, fin);
    }
    // The reader goes on from line p, letting go nothing before it (see
    // OctetsFichier::Reprendre).
    void Reprendre(int p) const
    {
        if (m_octets)
            m_octets->Reprendre(p);
    }
    // The bytes of lines debut to fin - 1 in the file; 0 for lines held as
    // strings, which are never let go.
    qsizetype Etendue(int debut, int fin) const { return m_octets ? m_octets->Etendue(debut, fin) : 0; }
    void RelacherTout() const
    {
        if (m_octets)
            m_octets->Octets().RelacherTout();
    }

    // The first line and the end of an open section; false when absent.
    bool Section(const QString& nom, int& debut, int& fin) const;
    // The blocks "<prefix><i>" present, by increasing i.
    std::vector<std::pair<int, int>> Blocs(const QString& prefixe) const;
    // The same without a copy when the index's own table of the prefix holds
    // them all (a large document's symbol blocks): a view of that table,
    // valid as long as the index; else a view of `stockage`, made of them.
    std::span<const std::pair<int, int>> VueBlocs(const QString& prefixe,
                                                  std::vector<std::pair<int, int>>& stockage) const;
    // In the file's order, the places of the markers whose names end in a
    // number written the plain way after a part that begins with one of
    // `prefixes`, each the first of its name: what the index learnt of them
    // while it passed, so that a walk over the blocks needs not read them again.
    std::vector<int> PremiersNumerotes(const QStringList& prefixes) const;

    // Whether line p is a marker line, and its name when it is.
    bool NomMarqueur(int p, QString& nom) const;

private:
    // Indexes the marker lines: those given, met while the lines were
    // counted, or else by a walk over the lines.
    void Indexer(std::vector<MarqueursMorceau> pieces = {});
    bool LigneBlanche(int p) const;
    // Indexes the marker lines debut to fin - 1 into m, on a thread of its own.
    void IndexerMorceau(int debut, int fin, MarqueursMorceau& m) const;

    const QStringList* m_lignes = nullptr;
    const QList<int>* m_numeros = nullptr;
    const LignesOctets* m_octets = nullptr;
    int Suivant(const std::vector<int>& places, int p) const
    {
        const auto it = std::upper_bound(places.cbegin(), places.cend(), p);
        return it == places.cend() ? Count() : *it;
    }

    // One bit a line.
    // For a file kept as its bytes, the bits found with its lines.
    const std::vector<bool>* m_estMarqueur = &m_marqueursLignes;
    std::vector<bool> m_marqueursLignes;
    int m_nombre = 0;
    // The places of the end markers, in order: a block's end is looked up
    // once a block. The next marker of any name is found from the bits: it
    // is asked only at the document's own sections, whose lines it passes
    // once, and a table of every marker (ten a symbol) would weigh on the
    // peak memory of a reading.
    std::vector<int> m_fins;
    // The first place of each marker name. A name that ends in a number
    // written the plain way ("#SYMBOLE12") goes instead to the table of its
    // prefix, as the number and the place, sorted by number: a document has
    // one such block a symbol, and a string and a hash entry each would weigh
    // on the peak memory of its reading.
    QHash<QString, int> m_premier;
    QHash<QString, std::vector<std::pair<int, int>>> m_numerotes;
    // The prefix last asked for and its table (none when absent).
    mutable QString m_prefixeNumeros;
    mutable const std::vector<std::pair<int, int>>* m_tableNumeros = nullptr;
};

// Raises EConvertError naming the section, the line's number and the line.
[[noreturn]] void ErreurLigne(const IndexFichier& ix, const QString& section, int p, const QString& message);

// Raises EConvertError when the last line is not the end marker: the file was cut.
void VerifierFinFichier(const IndexFichier& ix);

// Appends to L one object per line of the section, when the file has it. With
// a progress, the section's name (AEtape when given) is shown first and, with
// APasAPas, one step is told per object.
void LireSection(const IndexFichier& ix, const TSectionObjets& ASection, TListObjet& L,
                 ProgressionLecture* AProgression = nullptr, const QString& AEtape = QString(), bool APasAPas = false);

// Makes remarks of the corrections the field readers noted from `premiere`
// on, naming the section and the line: line p of the file, or for those of a
// block's lines (an Indice) line p + 1 + Indice, p being the block's marker.
void SituerCorrections(const IndexFichier& ix, const QString& section, int p, qsizetype premiere);
// The remarks of this thread's corrections, moved into `remarques`; and
// forgotten, at the start of a reading.
void PrendreCorrections(TRemarquesLecture& remarques);
void OublierCorrections();
// Remarks that PrendreCorrections took on another thread, put after this
// thread's own, as though this thread had made their corrections.
void ReprendreCorrections(const TRemarquesLecture& remarques);

// Runs a reading step on line p and puts the place into any error it raises,
// and into the remarks of the values it brought within bounds. The step is
// given a LigneLue, which a step taking a string gets decoded.
// The line is viewed in `fenetre` when it holds it.
template <typename Fn>
void SurLigne(const IndexFichier& ix, const QString& section, int p, Fn fn, const FenetreOctets* fenetre = nullptr)
{
    const qsizetype avant = NombreCorrectionsLecture();
    try {
        fn(ix.LigneVue(p, fenetre));
    } catch (const Exception& e) {
        ErreurLigne(ix, section, p, e.Message());
    }
    if (NombreCorrectionsLecture() != avant)
        SituerCorrections(ix, section, p, avant);
}
