#include "core/foundation/sortielignes.h"

#include "core/platform/checked.h"
#include "core/platform/cp1252.h"
#include "core/platform/textfile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr char16_t SeparateurCaractere = u'\u00B7';

constexpr char PairesChiffres[] = "00010203040506070809"
                                  "10111213141516171819"
                                  "20212223242526272829"
                                  "30313233343536373839"
                                  "40414243444546474849"
                                  "50515253545556575859"
                                  "60616263646566676869"
                                  "70717273747576777879"
                                  "80818283848586878889"
                                  "90919293949596979899";

constexpr std::uint64_t PuissancesDix[20] = {1ULL,
                                             10ULL,
                                             100ULL,
                                             1000ULL,
                                             10000ULL,
                                             100000ULL,
                                             1000000ULL,
                                             10000000ULL,
                                             100000000ULL,
                                             1000000000ULL,
                                             10000000000ULL,
                                             100000000000ULL,
                                             1000000000000ULL,
                                             10000000000000ULL,
                                             100000000000000ULL,
                                             1000000000000000ULL,
                                             10000000000000000ULL,
                                             100000000000000000ULL,
                                             1000000000000000000ULL,
                                             10000000000000000000ULL};

int NombreChiffres(std::uint64_t u)
{
    // bit_width × log10(2), then one comparison corrects it.
    u |= 1;
    const int t = (std::bit_width(u) * 1233) >> 12;
    return t + 1 - (u < PuissancesDix[t] ? 1 : 0);
}

template <typename C>
void Paire(C* p, unsigned x)
{
    if constexpr (sizeof(C) == 1) {
        std::memcpy(p, PairesChiffres + 2 * x, 2);
    } else {
        p[0] = static_cast<C>(PairesChiffres[2 * x]);
        p[1] = static_cast<C>(PairesChiffres[2 * x + 1]);
    }
}

// The one or two digits of x < 100 at p; returns the end.
template <typename C>
C* UnOuDeux(C* p, unsigned x)
{
    if (x < 10) {
        *p = static_cast<C>('0' + x);
        return p + 1;
    }
    Paire(p, x);
    return p + 2;
}

// The decimal digits of u at p; returns the end. The values of a document
// (coordinates, sizes, colours) have up to six digits nearly always: written
// by pairs without a count first; longer ones counted, then written from the
// last pair.
template <typename C>
C* EcrireNaturel(C* p, std::uint64_t u)
{
    if (u < 100)
        return UnOuDeux(p, static_cast<unsigned>(u));
    if (u < 10000) {
        const auto v = static_cast<unsigned>(u);
        p = UnOuDeux(p, v / 100);
        Paire(p, v % 100);
        return p + 2;
    }
    if (u < 1000000) {
        const auto v = static_cast<unsigned>(u);
        const unsigned reste = v % 10000;
        p = UnOuDeux(p, v / 10000);
        Paire(p, reste / 100);
        Paire(p + 2, reste % 100);
        return p + 4;
    }
    C* const fin = p + NombreChiffres(u);
    C* c = fin;
    while (u >= 100) {
        c -= 2;
        Paire(c, static_cast<unsigned>(u % 100));
        u /= 100;
    }
    if (u >= 10)
        Paire(c - 2, static_cast<unsigned>(u));
    else
        c[-1] = static_cast<C>('0' + u);
    return fin;
}

// An integer at p, which has room for 22, and the separator when one is
// given; returns the end.
template <typename C>
[[gnu::always_inline]] inline C* EcrireEntier(C* p, long long valeur, C separateur)
{
    std::uint64_t u = static_cast<std::uint64_t>(valeur);
    if (valeur < 0) {
        *p++ = static_cast<C>('-');
        u = 0ULL - u;
    }
    p = EcrireNaturel(p, u);
    if (separateur == C(0))
        return p;
    *p = separateur;
    return p + 1;
}

// The characters at s in the code page at p, which has room for n; returns
// the end. Latin-1 but its control characters is its own byte: copied until
// the first other character, from which the encoder goes on (a short text
// costs less so than through the encoder's checks over whole runs).
char* EncoderLatin1(const char16_t* s, qsizetype n, char* p, bool& perte)
{
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = s[i];
        if (c >= 0x80 && (c < 0xA0 || c > 0xFF))
            break;
        p[i] = static_cast<char>(c);
    }
    if (i == n)
        return p + n;
    return p + i + EncodeWindows1252(reinterpret_cast<const QChar*>(s + i), n - i, p + i, &perte);
}

} // namespace

// --- LigneChamps ------------------------------------------------------------

LigneChamps::LigneChamps(const LigneChamps& autre)
{
    TexteCaracteres(autre.Ligne(), false);
    m_perte = autre.m_perte;
}

char* LigneChamps::EcrireChampOctets(char* p, long long valeur)
{
    return EcrireEntier(p, valeur, SeparateurOctet);
}

LigneChamps& LigneChamps::EntierCaracteres(long long valeur, bool separateur)
{
    char16_t* p = Place(22);
    m_taille = EcrireEntier(p, valeur, separateur ? SeparateurCaractere : u'\0') - m_debut;
    return *this;
}

LigneChamps& LigneChamps::Nombre(long long valeur)
{
    if (EnOctets())
        m_octet = EcrireEntier(PlaceOctets(22), valeur, '\0');
    else
        EntierCaracteres(valeur, false);
    return *this;
}

LigneChamps& LigneChamps::MarqueSection()
{
    if (EnOctets()) {
        *PlaceOctets(1) = '\xA4';
        ++m_octet;
    } else {
        *Place(1) = u'\u00A4';
        ++m_taille;
    }
    return *this;
}

LigneChamps& LigneChamps::TexteCaracteres(QStringView texte, bool separateur)
{
    const qsizetype n = texte.size();
    char16_t* p = Place(n + 1);
    if (n > 0)
        std::memcpy(p, texte.utf16(), static_cast<std::size_t>(n) * sizeof(char16_t));
    m_taille += n;
    if (separateur)
        m_debut[m_taille++] = SeparateurCaractere;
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

void LigneChamps::EncoderTexteAutre(QStringView texte)
{
    const qsizetype n = texte.size();
    const char16_t* s = texte.utf16();
    char* p = PlaceOctets(n + 1);
    const qsizetype debutLigne = m_sortie->m_taille;
    // A character outside the basic plane whose halves came in two parts of
    // the line is still one "?": the first half made it.
    qsizetype debut = 0;
    if (n > 0 && m_apresHaut == p - m_sortie->m_donnees - debutLigne && QChar::isLowSurrogate(s[0]))
        debut = 1;
    bool perte = false;
    m_octet = EncoderLatin1(s + debut, n - debut, p, perte);
    m_perte = m_perte || perte;
    if (perte)
        m_sortie->NoterPerte(texte);
    if (n > debut && QChar::isHighSurrogate(s[n - 1]))
        m_apresHaut = m_octet - m_sortie->m_donnees - debutLigne;
}

void LigneChamps::GrandirOctets(qsizetype n)
{
    SortieLignes& s = *m_sortie;
    const qsizetype ecrits = m_octet - (s.m_donnees + s.m_taille);
    char* debut = s.Reserver(std::max(2 * (ecrits + n), SortieLignes::PlaceLigne));
    m_octet = debut + ecrits;
    m_finOctets = s.m_donnees + s.m_capacite - 2;
}

void LigneChamps::Grandir(qsizetype n)
{
    const qsizetype capacite = std::max(2 * m_capacite, m_taille + n);
    auto tas = std::make_unique_for_overwrite<char16_t[]>(static_cast<std::size_t>(capacite));
    std::memcpy(tas.get(), m_debut, static_cast<std::size_t>(m_taille) * sizeof(char16_t));
    m_tas = std::move(tas);
    m_debut = m_tas.get();
    m_capacite = capacite;
}

void LigneChamps::Detacher()
{
    SortieLignes& s = *m_sortie;
    const char* debut = s.m_donnees + s.m_taille;
    const qsizetype n = m_octet - debut;
    m_sortie = nullptr;
    s.m_ouverte = nullptr;
    char16_t* p = Place(n);
    DecodeWindows1252(debut, n, reinterpret_cast<QChar*>(p));
    // The "?" of a high surrogate waiting for its low half takes it back, so
    // that the pair still makes one "?".
    if (n > 0 && m_apresHaut == n)
        p[n - 1] = 0xD800;
    m_taille += n;
    m_octet = m_finOctets = nullptr;
    m_apresHaut = -1;
}

QString LigneChamps::Ligne() const
{
    if (!EnOctets())
        return QString(reinterpret_cast<const QChar*>(m_debut), m_taille);
    const char* debut = m_sortie->m_donnees + m_sortie->m_taille;
    QString ligne(m_octet - debut, Qt::Uninitialized);
    DecodeWindows1252(debut, ligne.size(), ligne.data());
    return ligne;
}

// --- SortieLignes -----------------------------------------------------------

SortieLignes::SortieLignes(FichierAtomique& fichier) : m_cible(Cible::Ansi), m_fichier(&fichier) {}

SortieLignes::SortieLignes(FichierAtomique& fichier, EncodageTexte encodage)
    : m_cible(encodage == EncodageTexte::Ansi ? Cible::Ansi : Cible::Unicode), m_fichier(&fichier)
{
    if (m_cible == Cible::Ansi)
        return;
    m_utf8 = encodage == EncodageTexte::Utf8;
    m_grosBoutiste = encodage == EncodageTexte::Utf16BE;
    // The mark first, as the reader expects it.
    static constexpr char utf8[] = "\xEF\xBB\xBF";
    static constexpr char le[] = "\xFF\xFE";
    static constexpr char be[] = "\xFE\xFF";
    const char* marque = m_utf8 ? utf8 : m_grosBoutiste ? be : le;
    const qsizetype n = m_utf8 ? 3 : 2;
    std::memcpy(Reserver(n), marque, static_cast<std::size_t>(n));
    m_taille = n;
}

SortieLignes::~SortieLignes()
{
    LibererLigneOuverte();
}

char* SortieLignes::Reserver(qsizetype n)
{
    const qsizetype besoin = m_taille + n + 2;
    if (besoin > m_capacite) {
        // A buffer of the pieces' size from the start, so that it does not
        // grow through many copies; doubling past that for a longer line.
        m_octets.resize(std::max({besoin, 2 * m_capacite, TailleMorceau + 2 * PlaceLigne}));
        m_donnees = m_octets.data();
        m_capacite = m_octets.size();
    }
    return m_donnees + m_taille;
}

void SortieLignes::append(const QString& ligne)
{
    LibererLigneOuverte();
    if (m_cible == Cible::Lignes) {
        m_lignes.append(ligne);
        ++m_nombre;
    } else if (m_cible == Cible::Unicode) {
        EncoderUnicode(ligne);
    } else {
        Encoder(ligne, false);
    }
}

void SortieLignes::append(QString&& ligne)
{
    LibererLigneOuverte();
    if (m_cible == Cible::Lignes) {
        m_lignes.append(std::move(ligne));
        ++m_nombre;
    } else if (m_cible == Cible::Unicode) {
        EncoderUnicode(ligne);
    } else {
        Encoder(ligne, false);
    }
}

void SortieLignes::append(const QStringList& lignes)
{
    for (const QString& l : lignes)
        append(l);
}

void SortieLignes::AjouterLigne(const LigneChamps& ligne)
{
    LibererLigneOuverte();
    if (m_cible == Cible::Lignes) {
        m_lignes.append(ligne.Ligne());
        ++m_nombre;
    } else if (m_cible == Cible::Unicode) {
        EncoderUnicode(ligne.EnOctets() ? QString(ligne.Ligne()) : QStringView(ligne.m_debut, ligne.m_taille).toString());
    } else if (ligne.EnOctets()) {
        // A line of another output: its bytes are already encoded.
        const char* debut = ligne.m_sortie->m_donnees + ligne.m_sortie->m_taille;
        const qsizetype n = ligne.m_octet - debut;
        char* p = Reserver(n);
        std::memcpy(p, debut, static_cast<std::size_t>(n));
        Terminer(p + n, ligne.m_perte);
    } else {
        Encoder(QStringView(ligne.m_debut, ligne.m_taille), ligne.m_perte);
    }
}

void SortieLignes::Marqueur(QStringView nom)
{
    if (m_cible != Cible::Ansi) {
        LigneChamps l;
        append(l.MarqueSection().Brut(nom).MarqueSection());
        return;
    }
    // Two marks around a name: written as they are, with no line to build.
    LibererLigneOuverte();
    char* p = m_capacite - m_taille >= nom.size() + 4 ? m_donnees + m_taille : Reserver(nom.size() + 2);
    *p++ = '\xA4';
    bool perte = false;
    p = EncoderLatin1(nom.utf16(), nom.size(), p, perte);
    *p++ = '\xA4';
    if (perte)
        NoterPerte(nom);
    Terminer(p, perte);
}

void SortieLignes::Marqueur(QStringView prefixe, long long numero)
{
    LigneChamps l(*this);
    append(l.MarqueSection().Brut(prefixe).Nombre(numero).MarqueSection());
}

void SortieLignes::Encoder(QStringView ligne, bool perte)
{
    // At most one byte per character.
    char* sortie = Reserver(ligne.size());
    bool perdu = false;
    const qsizetype n = EncodeWindows1252(ligne.constData(), ligne.size(), sortie, &perdu);
    if (perdu) {
        // Named by its fields: a line of fields is no text of the user's.
        for (const QStringView champ : ligne.split(QChar(SeparateurCaractere)))
            if (!RepresentableWindows1252(champ.toString()))
                NoterPerte(champ);
    }
    Terminer(sortie + n, perte || perdu);
}

void SortieLignes::NoterPerte(QStringView texte)
{
    if (m_textesAvecPerte.size() >= TextesAvecPerteMax)
        return;
    const QString t = texte.toString();
    if (!m_textesAvecPerte.contains(t))
        m_textesAvecPerte.append(t);
}

void SortieLignes::EncoderUnicode(QStringView ligne)
{
    const qsizetype fin = m_utf8 ? 2 : 4;
    // UTF-8 takes at most three bytes a UTF-16 unit, UTF-16 two.
    char* p = Reserver(ligne.size() * (m_utf8 ? 3 : 2) + fin);
    if (m_utf8) {
        const QByteArray octets = ligne.toUtf8();
        std::memcpy(p, octets.constData(), static_cast<std::size_t>(octets.size()));
        p += octets.size();
        *p++ = '\r';
        *p++ = '\n';
    } else {
        const auto unite = [&](char16_t c) {
            const char haut = static_cast<char>(c >> 8);
            const char bas = static_cast<char>(c & 0xFF);
            *p++ = m_grosBoutiste ? haut : bas;
            *p++ = m_grosBoutiste ? bas : haut;
        };
        for (const QChar c : ligne)
            unite(c.unicode());
        unite(u'\r');
        unite(u'\n');
    }
    m_taille = p - m_donnees;
    ++m_nombre;
    if (m_taille >= TailleMorceau && m_fichier)
        EnvoyerMorceau();
}

const QByteArray& SortieLignes::Octets()
{
    LibererLigneOuverte();
    m_octets.resize(m_taille);
    // The caller may keep a copy that shares these bytes: the next line
    // asks for room again, which gives the output bytes of its own.
    m_donnees = nullptr;
    m_capacite = 0;
    return m_octets;
}

void SortieLignes::EnvoyerMorceau()
{
    m_fichier->EcrireMorceau(m_octets, m_taille);
    m_taille = 0;
    m_donnees = m_octets.data();
    m_capacite = m_octets.size();
}

void SortieLignes::Vider()
{
    LibererLigneOuverte();
    if (!m_fichier)
        return;
    m_fichier->Ecrire(m_donnees, m_taille);
    m_taille = 0;
}
