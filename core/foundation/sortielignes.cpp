#include "core/foundation/sortielignes.h"

#include "core/platform/checked.h"
#include "core/platform/cp1252.h"
#include "core/platform/textfile.h"

#include <algorithm>
#include <cstring>


LigneChamps& LigneChamps::Entier(long long valeur)
{
    // One digit is the most common field of all (flags, kinds, zeros).
    if (valeur >= 0 && valeur < 10) {
        char16_t* p = Place(2);
        p[0] = static_cast<char16_t>(u'0' + valeur);
        p[1] = u'\u00B7';
        m_taille += 2;
        return *this;
    }
    // The digits counted first, then written from the last, after the sign.
    unsigned long long u = valeur < 0 ? 0ULL - static_cast<unsigned long long>(valeur) : static_cast<unsigned long long>(valeur);
    qsizetype chiffres = 1;
    for (unsigned long long reste = u / 10; reste != 0; reste /= 10)
        ++chiffres;
    const qsizetype signe = valeur < 0 ? 1 : 0;
    char16_t* p = Place(signe + chiffres + 1);
    if (signe)
        *p = u'-';
    char16_t* c = p + signe + chiffres;
    *c = u'\u00B7';
    do {
        *--c = static_cast<char16_t>(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    m_taille += signe + chiffres + 1;
    return *this;
}

LigneChamps& LigneChamps::Texte(QStringView valeur)
{
    Brut(valeur);
    *Place(1) = u'\u00B7';
    ++m_taille;
    return *this;
}

LigneChamps& LigneChamps::Reel(double valeur)
{
    return Entier(Round64(valeur * 1000.0));
}

LigneChamps& LigneChamps::Police(const TPolice& police)
{
    return Texte(police.Nom).Entier(police.Haut).Entier(police.Angle).Entier(police.Color).Entier(police.Style.Valeur());
}

LigneChamps& LigneChamps::Trait(const TTraitStyle& trait)
{
    return Entier(trait.ColorT)
        .Entier(trait.Width)
        .Entier(trait.StyleL)
        .Entier(trait.StyleR)
        .Entier(trait.BrushInt)
        .Entier(trait.ColorInt);
}

LigneChamps& LigneChamps::Brut(QStringView texte)
{
    const qsizetype n = texte.size();
    const char16_t* source = texte.utf16();
    char16_t* p = Place(n);
    if (n <= 16) {
        for (qsizetype i = 0; i < n; ++i)
            p[i] = source[i];
    } else {
        std::memcpy(p, source, static_cast<std::size_t>(n) * sizeof(char16_t));
    }
    m_taille += n;
    return *this;
}

void LigneChamps::Grandir(qsizetype n)
{
    const qsizetype capacite = std::max(2 * m_capacite, m_taille + n);
    auto tas = std::make_unique<char16_t[]>(static_cast<std::size_t>(capacite));
    std::memcpy(tas.get(), m_debut, static_cast<std::size_t>(m_taille) * sizeof(char16_t));
    m_tas = std::move(tas);
    m_debut = m_tas.get();
    m_capacite = capacite;
}

void SortieLignes::append(const QString& ligne)
{
    if (m_cible == Cible::Lignes)
        m_lignes.append(ligne);
    else
        Encoder(ligne);
    ++m_nombre;
}

void SortieLignes::append(QString&& ligne)
{
    if (m_cible == Cible::Lignes)
        m_lignes.append(std::move(ligne));
    else
        Encoder(ligne);
    ++m_nombre;
}

void SortieLignes::append(const QStringList& lignes)
{
    for (const QString& l : lignes)
        append(l);
}

void SortieLignes::append(const LigneChamps& ligne)
{
    if (m_cible == Cible::Lignes)
        m_lignes.append(ligne.Ligne());
    else
        Encoder(ligne.Vue());
    ++m_nombre;
}

void SortieLignes::Marqueur(QStringView nom)
{
    static constexpr char16_t marque[] = u"\u00A4";
    append(LigneChamps().Brut(marque).Brut(nom).Brut(marque));
}

namespace {

// What the file receives at a time: large enough that writes cost little,
// small enough to stay in the processor's cache.
constexpr qsizetype TailleMorceau = qsizetype(1) << 20;

} // namespace

void SortieLignes::Encoder(QStringView ligne)
{
    // At most one byte per character, plus CR LF.
    const qsizetype besoin = m_taille + ligne.size() + 2;
    if (besoin > m_octets.size())
        m_octets.resize(std::max(besoin, 2 * m_octets.size() + 4096));
    char* sortie = m_octets.data() + m_taille;
    bool perte = false;
    const qsizetype n = EncodeWindows1252(ligne.constData(), ligne.size(), sortie, &perte);
    sortie[n] = '\r';
    sortie[n + 1] = '\n';
    m_taille += n + 2;
    if (perte)
        m_lignesAvecPerte.append(static_cast<int>(m_nombre));
    if (m_fichier && m_taille >= TailleMorceau)
        Vider();
}

const QByteArray& SortieLignes::Octets()
{
    m_octets.resize(m_taille);
    return m_octets;
}

void SortieLignes::Vider()
{
    if (!m_fichier)
        return;
    m_fichier->Ecrire(m_octets.constData(), m_taille);
    m_taille = 0;
}
