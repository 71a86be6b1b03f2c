#pragma once
// Writing the lines of the program's files without a string per field or a
// list of every line. LigneChamps builds one line field by field: on its own
// in a buffer of its own, made into one string at the end; or, given a
// SortieLignes that encodes, straight into that output's bytes in the code
// page, with no line of characters in between. SortieLignes receives the
// lines of a file in their order: either kept as strings (a symbol body, a
// test) or encoded in the code page with CR LF into a byte buffer, which goes
// to the temporary file of an atomic save in pieces as it fills. Both give
// the same characters as the field functions of lineencoding.h.

#include "core/foundation/records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <concepts>
#include <memory>
#include <utility>

class FichierAtomique;
class SortieLignes;
enum class EncodageTexte;

class LigneChamps {
public:
    // A line of its own, made into a string by Ligne().
    LigneChamps() {}
    // A line of `sortie`, which must then receive it (append) before any
    // other line: when the output encodes, the fields go straight into its
    // bytes. A line that is not handed over leaves nothing in the output;
    // one that is is left empty.
    explicit LigneChamps(SortieLignes& sortie);
    LigneChamps(const LigneChamps& autre);
    LigneChamps& operator=(const LigneChamps&) = delete;
    ~LigneChamps();

    // Each field is followed by "·", as ChampEntier, ChampTexte... write them.
    // The common cases (one digit, a short ASCII text) are written here, in
    // the caller; the rest goes through a call.
    [[gnu::always_inline]] LigneChamps& Entier(long long valeur)
    {
        if (!EnOctets())
            return EntierCaracteres(valeur, true);
        char* p = PlaceOctets(22);
        if (static_cast<unsigned long long>(valeur) < 10) {
            p[0] = static_cast<char>('0' + valeur);
            p[1] = SeparateurOctet;
            m_octet = p + 2;
        } else {
            m_octet = EcrireChampOctets(p, valeur);
        }
        return *this;
    }
    [[gnu::always_inline]] LigneChamps& Texte(QStringView valeur)
    {
        if (!EnOctets())
            return TexteCaracteres(valeur, true);
        EncoderTexte(valeur);
        *m_octet++ = SeparateurOctet;
        return *this;
    }
    [[gnu::always_inline]] LigneChamps& Booleen(bool valeur) { return Entier(valeur ? 1 : 0); }
    // A compact text member, read in place (a template, so that a QString
    // still goes to the overload above).
    template <typename T>
        requires std::same_as<T, TexteCompact>
    LigneChamps& Texte(const T& valeur)
    {
        return Texte(valeur.Vue());
    }
    // Round(valeur × 1000), half to even.
    LigneChamps& Reel(double valeur);
    [[gnu::always_inline]] LigneChamps& Point(TPoint p) { return Entier(p.X).Entier(p.Y); }
    LigneChamps& Police(const TPolice& police);
    LigneChamps& Trait(const TTraitStyle& trait);
    // Characters as they stand, no separator added: a part of a line written elsewhere.
    [[gnu::always_inline]] LigneChamps& Brut(QStringView texte)
    {
        if (!EnOctets())
            return TexteCaracteres(texte, false);
        EncoderTexte(texte);
        return *this;
    }
    // An integer with no separator after it: a part of a line, as Brut.
    LigneChamps& Nombre(long long valeur);

    // The characters of the line. A line written into an output's bytes is
    // read back from them (a character the code page lacks reads "?").
    QString Ligne() const;
    operator QString() const { return Ligne(); }

private:
    friend class SortieLignes;
    static constexpr char SeparateurOctet = '\xB7';

    bool EnOctets() const { return m_sortie != nullptr; }
    // The digits of an integer and the separator at p, which has room for
    // 22; returns the end.
    static char* EcrireChampOctets(char* p, long long valeur);
    // The line of its own.
    LigneChamps& EntierCaracteres(long long valeur, bool separateur);
    LigneChamps& TexteCaracteres(QStringView texte, bool separateur);
    // The mark around a section's name, "¤".
    LigneChamps& MarqueSection();
    // Room for n more characters.
    char16_t* Place(qsizetype n)
    {
        if (m_taille + n > m_capacite)
            Grandir(n);
        return m_debut + m_taille;
    }
    void Grandir(qsizetype n);

    // Room for n more bytes in the output's buffer (and the line end after them).
    char* PlaceOctets(qsizetype n)
    {
        if (m_finOctets - m_octet < n)
            GrandirOctets(n);
        return m_octet;
    }
    [[gnu::noinline]] void GrandirOctets(qsizetype n);
    // A text in the code page at m_octet, with room for one more byte after it.
    [[gnu::always_inline]] void EncoderTexte(QStringView texte)
    {
        const qsizetype n = texte.size();
        char* p = PlaceOctets(n + 1);
        if (n <= 16) {
            const char16_t* c = texte.utf16();
            qsizetype i = 0;
            while (i < n && c[i] < 0x80) {
                p[i] = static_cast<char>(c[i]);
                ++i;
            }
            if (i == n) {
                m_octet = p + n;
                return;
            }
        }
        EncoderTexteAutre(texte);
    }
    void EncoderTexteAutre(QStringView texte);
    // The line leaves the output's bytes for a buffer of its own: the output
    // is about to write elsewhere than after it.
    void Detacher();

    // Characters, when the line is on its own.
    char16_t m_interne[128];
    std::unique_ptr<char16_t[]> m_tas;
    char16_t* m_debut = m_interne;
    qsizetype m_taille = 0;
    qsizetype m_capacite = 128;

    // Bytes, when written into an output: they run from the output's end of
    // data to m_octet, and the output's buffer has room up to m_finOctets
    // (the line end goes after it).
    SortieLignes* m_sortie = nullptr;
    char* m_octet = nullptr;
    char* m_finOctets = nullptr;
    // Where a text that ended with a lone high surrogate ended (from the
    // line's start), so that a low one right after it makes no second "?".
    qsizetype m_apresHaut = -1;
    bool m_perte = false;
};

class SortieLignes {
public:
    // Unicode: each line made on its own, then encoded in UTF-8 or UTF-16
    // after the encoding's byte-order mark, for a file read in one of them.
    enum class Cible { Lignes, Ansi, Unicode };

    explicit SortieLignes(Cible cible = Cible::Lignes) : m_cible(cible) {}
    // Cible::Ansi, the bytes handed to the file in pieces as they come (the
    // file must be open), so that the whole file is never held.
    explicit SortieLignes(FichierAtomique& fichier);
    // The same in `encodage`: Cible::Unicode for any other than Ansi.
    SortieLignes(FichierAtomique& fichier, EncodageTexte encodage);
    ~SortieLignes();
    SortieLignes(const SortieLignes&) = delete;
    SortieLignes& operator=(const SortieLignes&) = delete;

    void append(const QString& ligne);
    void append(QString&& ligne);
    void append(const QStringList& lignes);
    void append(const LigneChamps& ligne)
    {
        if (m_ouverte == &ligne)
            TerminerOuverte();
        else
            AjouterLigne(ligne);
    }
    // The marker line of a section, "¤nom¤", and of a numbered one, "¤nom12¤".
    void Marqueur(QStringView nom);
    void Marqueur(QStringView prefixe, long long numero);
    template <typename T>
    SortieLignes& operator<<(T&& ligne)
    {
        append(std::forward<T>(ligne));
        return *this;
    }

    bool Encode() const { return m_cible == Cible::Ansi; }
    // The number of lines received.
    qsizetype Count() const { return m_nombre; }

    // Cible::Lignes: the lines.
    QStringList& Lignes() { return m_lignes; }
    // Cible::Ansi: the bytes, each line followed by CR LF (those not yet
    // handed to the file), and the indexes of the lines that held characters
    // the code page cannot hold ("?" written).
    const QByteArray& Octets();
    const QList<int>& LignesAvecPerte() const { return m_lignesAvecPerte; }
    // The texts (fields, or lines without fields) that held those
    // characters, each once, the first few only: what a question names.
    const QStringList& TextesAvecPerte() const { return m_textesAvecPerte; }
    static constexpr qsizetype TextesAvecPerteMax = 12;
    // Hands the bytes held to the file, at once (the last piece: a small
    // file is so written without a thread of its own).
    void Vider();

private:
    friend class LigneChamps;

    // What the file receives at a time: large enough that writes cost
    // little, small enough to stay in the processor's cache.
    static constexpr qsizetype TailleMorceau = qsizetype(1) << 20;
    // The room a line is given at its start: more than nearly any line, so
    // that it seldom has to ask again.
    static constexpr qsizetype PlaceLigne = 1024;

    void TerminerOuverte()
    {
        LigneChamps& l = *m_ouverte;
        char* fin = l.m_octet;
        const bool perte = l.m_perte;
        // Handed over: the line stays behind empty.
        m_ouverte = nullptr;
        l.m_sortie = nullptr;
        l.m_perte = false;
        l.m_apresHaut = -1;
        Terminer(fin, perte);
    }
    // Hands a full piece to the file, which writes it while the next is made.
    void EnvoyerMorceau();
    void AjouterLigne(const LigneChamps& ligne);
    void Encoder(QStringView ligne, bool perte);
    void EncoderUnicode(QStringView ligne);
    void NoterPerte(QStringView texte);
    // Room for n bytes after the data (and the line end); returns where they start.
    [[gnu::noinline]] char* Reserver(qsizetype n);
    // The line written into the bytes ends at `fin`: CR LF after it.
    void Terminer(char* fin, bool perte)
    {
        fin[0] = '\r';
        fin[1] = '\n';
        m_taille = fin + 2 - m_donnees;
        if (perte)
            m_lignesAvecPerte.append(static_cast<int>(m_nombre));
        ++m_nombre;
        if (m_taille >= TailleMorceau && m_fichier)
            EnvoyerMorceau();
    }
    // A line being written into the bytes moves out of the way.
    void LibererLigneOuverte()
    {
        if (m_ouverte)
            m_ouverte->Detacher();
    }

    Cible m_cible;
    FichierAtomique* m_fichier = nullptr;
    qsizetype m_nombre = 0;
    QStringList m_lignes;
    // The bytes are the first m_taille of m_octets, which grows ahead of them;
    // m_donnees and m_capacite are its data and size.
    QByteArray m_octets;
    char* m_donnees = nullptr;
    qsizetype m_capacite = 0;
    qsizetype m_taille = 0;
    QList<int> m_lignesAvecPerte;
    QStringList m_textesAvecPerte;
    bool m_utf8 = false;
    bool m_grosBoutiste = false;
    // The line being written straight into the bytes, after m_taille.
    LigneChamps* m_ouverte = nullptr;
};

inline LigneChamps::LigneChamps(SortieLignes& sortie)
{
    if (!sortie.Encode())
        return;
    sortie.LibererLigneOuverte();
    if (sortie.m_capacite - sortie.m_taille < SortieLignes::PlaceLigne + 2)
        sortie.Reserver(SortieLignes::PlaceLigne);
    m_sortie = &sortie;
    sortie.m_ouverte = this;
    m_octet = sortie.m_donnees + sortie.m_taille;
    m_finOctets = sortie.m_donnees + sortie.m_capacite - 2;
}

inline LigneChamps::~LigneChamps()
{
    if (m_sortie && m_sortie->m_ouverte == this)
        m_sortie->m_ouverte = nullptr;
}

// The line of an object: built straight from its fields into the output when
// it gives them (EcrireChamps), else the line it writes (EcrireFichier).
template <typename T>
void EcrireLigneObjet(const T& o, SortieLignes& sortie)
{
    if constexpr (requires(LigneChamps& l) { o.EcrireChamps(l); }) {
        LigneChamps l(sortie);
        o.EcrireChamps(l);
        sortie.append(l);
    } else {
        sortie.append(o.EcrireFichier());
    }
}
