#include "core/foundation/sortielignes.h"

#include "core/platform/checked.h"
#include "core/platform/cp1252.h"

#include <charconv>

LigneChamps& LigneChamps::Entier(long long valeur)
{
    char chiffres[24];
    const auto [fin, code] = std::to_chars(chiffres, chiffres + sizeof chiffres, valeur);
    const qsizetype n = fin - chiffres;
    const qsizetype debut = m_c.size();
    m_c.resize(debut + n + 1);
    char16_t* c = m_c.data() + debut;
    for (qsizetype i = 0; i < n; ++i)
        c[i] = static_cast<char16_t>(chiffres[i]);
    c[n] = u'\u00B7';
    return *this;
}

LigneChamps& LigneChamps::Texte(QStringView valeur)
{
    Brut(valeur);
    m_c.append(u'\u00B7');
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
    m_c.append(reinterpret_cast<const char16_t*>(texte.utf16()), texte.size());
    return *this;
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

void SortieLignes::Encoder(QStringView ligne)
{
    // At most one byte per character, plus CR LF; the buffer grows geometrically.
    const qsizetype debut = m_octets.size();
    m_octets.resize(debut + ligne.size() + 2);
    char* sortie = m_octets.data() + debut;
    bool perte = false;
    const qsizetype n = EncodeWindows1252(ligne.constData(), ligne.size(), sortie, &perte);
    sortie[n] = '\r';
    sortie[n + 1] = '\n';
    m_octets.resize(debut + n + 2);
    if (perte)
        m_lignesAvecPerte.append(static_cast<int>(m_nombre));
}
