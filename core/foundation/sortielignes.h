#pragma once
// Writing the lines of the program's files without a string per field or a
// list of every line. LigneChamps builds one line field by field in a buffer
// of its own and makes one string of it at the end (or none, when handed to a
// SortieLignes). SortieLignes receives the lines of a file in their order:
// either kept as strings (a symbol body, a test) or encoded at once in the
// code page with CR LF into a byte buffer, which goes to the temporary file
// of an atomic save in pieces as it fills. Both give the same characters as
// the field functions of lineencoding.h.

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

class LigneChamps {
public:
    LigneChamps() = default;
    LigneChamps(const LigneChamps& autre) { Brut(autre.Vue()); }
    LigneChamps& operator=(const LigneChamps&) = delete;

    // Each field is followed by "·", as ChampEntier, ChampTexte... write them.
    LigneChamps& Entier(long long valeur);
    LigneChamps& Texte(QStringView valeur);
    // A compact text member, read in place (a template, so that a QString
    // still goes to the overload above).
    template <typename T>
        requires std::same_as<T, TexteCompact>
    LigneChamps& Texte(const T& valeur)
    {
        return Texte(valeur.Vue());
    }
    LigneChamps& Booleen(bool valeur) { return Brut(valeur ? u"1\u00B7" : u"0\u00B7"); }
    // Round(valeur × 1000), half to even.
    LigneChamps& Reel(double valeur);
    LigneChamps& Point(TPoint p) { return Entier(p.X).Entier(p.Y); }
    LigneChamps& Police(const TPolice& police);
    LigneChamps& Trait(const TTraitStyle& trait);
    // Characters as they stand, no separator added: a part of a line written elsewhere.
    LigneChamps& Brut(QStringView texte);

    QStringView Vue() const { return QStringView(m_debut, m_taille); }
    QString Ligne() const { return Vue().toString(); }
    operator QString() const { return Ligne(); }

private:
    // Room for n more characters; the fields are a few characters each, so
    // they are written in place rather than copied through a call.
    char16_t* Place(qsizetype n)
    {
        if (m_taille + n > m_capacite)
            Grandir(n);
        return m_debut + m_taille;
    }
    void Grandir(qsizetype n);

    char16_t m_interne[256];
    std::unique_ptr<char16_t[]> m_tas;
    char16_t* m_debut = m_interne;
    qsizetype m_taille = 0;
    qsizetype m_capacite = 256;
};

class SortieLignes {
public:
    enum class Cible { Lignes, Ansi };

    explicit SortieLignes(Cible cible = Cible::Lignes) : m_cible(cible) {}
    // Cible::Ansi, the bytes handed to the file in pieces as they come (the
    // file must be open), so that the whole file is never held.
    explicit SortieLignes(FichierAtomique& fichier) : m_cible(Cible::Ansi), m_fichier(&fichier) {}

    void append(const QString& ligne);
    void append(QString&& ligne);
    void append(const QStringList& lignes);
    void append(const LigneChamps& ligne);
    // The marker line of a section, "¤nom¤".
    void Marqueur(QStringView nom);
    template <typename T>
    SortieLignes& operator<<(T&& ligne)
    {
        append(std::forward<T>(ligne));
        return *this;
    }

    // The number of lines received.
    qsizetype Count() const { return m_nombre; }

    // Cible::Lignes: the lines.
    QStringList& Lignes() { return m_lignes; }
    // Cible::Ansi: the bytes, each line followed by CR LF (those not yet
    // handed to the file), and the indexes of the lines that held characters
    // the code page cannot hold ("?" written).
    const QByteArray& Octets();
    const QList<int>& LignesAvecPerte() const { return m_lignesAvecPerte; }
    // Hands the bytes held to the file.
    void Vider();

private:
    void Encoder(QStringView ligne);

    Cible m_cible;
    FichierAtomique* m_fichier = nullptr;
    qsizetype m_nombre = 0;
    QStringList m_lignes;
    // The bytes are the first m_taille of m_octets, which grows ahead of them.
    QByteArray m_octets;
    qsizetype m_taille = 0;
    QList<int> m_lignesAvecPerte;
};

// The line of an object: built straight from its fields when it gives them
// (EcrireChamps), else the line it writes (EcrireFichier).
template <typename T>
void EcrireLigneObjet(const T& o, SortieLignes& sortie)
{
    if constexpr (requires(LigneChamps& l) { o.EcrireChamps(l); }) {
        LigneChamps l;
        o.EcrireChamps(l);
        sortie.append(l);
    } else {
        sortie.append(o.EcrireFichier());
    }
}
