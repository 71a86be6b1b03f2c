// Concatenated fields make one string, not one per "+": the writers build millions of lines.
#define QT_USE_QSTRINGBUILDER
#include "core/foundation/lineencoding.h"

#include "core/platform/checked.h"
#include "core/platform/textfile.h"

#include <algorithm>
#include <array>
#include <charconv>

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

void DecouperChamps(const QString& ligne)
{
    ListeChamps = SeparerChamps(ligne, SeparateurChamp);
}

void DecouperTexte(const QString& texte, QChar separateur)
{
    ListeChamps = SeparerChamps(texte, separateur);
}

ChampsLigne::ChampsLigne(const QString& ligne, QChar separateur) : m_ligne(ligne)
{
    const QChar* c = ligne.constData();
    const qsizetype n = ligne.size();
    m_debuts.append(0);
    for (qsizetype i = 0; i < n; ++i)
        if (c[i] == separateur)
            m_debuts.append(i + 1);
    // A final separator closes the last field; otherwise the rest is one more field.
    if (n == 0 || c[n - 1] != separateur)
        m_debuts.append(n + 1);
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

void VerifierChamp(qsizetype nombre, int index)
{
    if (index < 0 || index >= nombre)
        throw EConvertError(QStringLiteral("Champ %1 absent de la ligne (%2 champs)").arg(index + 1).arg(nombre));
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
    QString Texte(QStringView texte)
    {
        QString& e = Entree(texte);
        if (e != texte)
            e = texte.toString();
        return e;
    }
    QString Texte(const QString& texte)
    {
        QString& e = Entree(texte);
        if (e != texte)
            e = texte;
        return e;
    }

private:
    QString& Entree(QStringView texte) { return m_entrees[qHash(texte) % m_entrees.size()]; }

    std::array<QString, 1024> m_entrees;
};

// Long texts seldom repeat and would only churn the table.
constexpr qsizetype LongueurTexteRecent = 40;

TextesRecents& TextesLus()
{
    thread_local TextesRecents textes;
    return textes;
}

std::int64_t LireEntier64(const ChampsLigne& champs, int index)
{
    VerifierChamp(champs.size(), index);
    return StrToInt64(champs.Vue(index));
}

} // namespace

QString LireTexte(const QStringList& champs, int index)
{
    VerifierChamp(champs.size(), index);
    const QString& texte = champs.at(index);
    if (texte.isEmpty() || texte.size() > LongueurTexteRecent)
        return texte;
    return TextesLus().Texte(texte);
}

QString LireTexte(const ChampsLigne& champs, int index)
{
    VerifierChamp(champs.size(), index);
    const QStringView texte = champs.Vue(index);
    if (texte.isEmpty() || texte.size() > LongueurTexteRecent)
        return champs.at(index);
    return TextesLus().Texte(texte);
}

int LireEntier(const QStringList& champs, int index)
{
    VerifierChamp(champs.size(), index);
    return StrToInt(champs.at(index));
}

int LireEntier(const ChampsLigne& champs, int index)
{
    VerifierChamp(champs.size(), index);
    return StrToInt(champs.Vue(index));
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

template <typename Champs>
TPoint LirePoint(const Champs& champs, int index)
{
    return {LireEntier(champs, index), LireEntier(champs, index + 1)};
}

template <typename Champs>
TPolice LirePolice(const Champs& champs, int index)
{
    TPolice p;
    p.Nom = LireTexte(champs, index);
    p.Haut = LireEntier(champs, index + 1);
    p.Angle = LireEntier(champs, index + 2);
    p.Color = LireEntier(champs, index + 3);
    p.Style = TFontStyles(static_cast<std::uint8_t>(LireEntier(champs, index + 4) & 0xFF));
    return p;
}

template <typename Champs>
TTraitStyle LireTrait(const Champs& champs, int index)
{
    // The three styles are stored as bytes; a value outside a style's range is
    // kept within it so that no later table lookup can overrun.
    TTraitStyle t;
    t.ColorT = LireEntier(champs, index);
    t.Width = LireEntier(champs, index + 1);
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

SectionsBloc::SectionsBloc(const QStringList& lignes) : m_lignes(lignes)
{
    for (qsizetype i = 0; i < lignes.size(); ++i)
        if (IsLigneMarqueur(lignes.at(i))) {
            m_marqueurs.append(i);
            m_fin = m_fin || EstNomFin(VueNomMarqueur(lignes.at(i)));
        }
}

qsizetype SectionsBloc::Marqueur(QStringView nom) const
{
    // The lengths first: most markers of a block differ from the name by it.
    for (qsizetype m : m_marqueurs) {
        const QStringView n = VueNomMarqueur(m_lignes.at(m));
        if (n.size() == nom.size() && n == nom)
            return m;
    }
    return -1;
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
    // The four forbidden characters are 0x0A, 0x0D, 0xA4 and 0xB7: letters
    // and digits are passed by the first test, the rest compared.
    for (QChar c : texte) {
        const char16_t u = c.unicode();
        if (u > 0xB7 || (u > 0x0D && u < 0xA4))
            continue;
        if (u == MarqueSection.unicode() || u == SeparateurChamp.unicode() || u == u'\n' || u == u'\r')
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
