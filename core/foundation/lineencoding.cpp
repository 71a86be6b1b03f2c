#include "core/foundation/lineencoding.h"

#include "core/platform/checked.h"
#include "core/platform/textfile.h"

bool SauverListeTexteUnicode = false;

QString ChampEntier(long long valeur)
{
    return QString::number(valeur) + SeparateurChamp;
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
    QStringList champs;
    qsizetype debut = 0;
    const qsizetype n = ligne.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (ligne.at(i) == separateur) {
            champs.append(ligne.mid(debut, i - debut));
            debut = i + 1;
        }
    }
    // A final separator closes the last field; otherwise the rest is one more field.
    if (n == 0 || ligne.at(n - 1) != separateur)
        champs.append(ligne.mid(debut));
    return champs;
}

void DecouperChamps(const QString& ligne)
{
    ListeChamps = SeparerChamps(ligne, SeparateurChamp);
}

void DecouperTexte(const QString& texte, QChar separateur)
{
    ListeChamps = SeparerChamps(texte, separateur);
}

QString LireTexte(const QStringList& champs, int index)
{
    if (index < 0 || index >= champs.size())
        throw EConvertError(QStringLiteral("Champ %1 absent de la ligne (%2 champs)").arg(index + 1).arg(champs.size()));
    return champs.at(index);
}

int LireEntier(const QStringList& champs, int index)
{
    return StrToInt(LireTexte(champs, index));
}

bool LireBooleen(const QStringList& champs, int index)
{
    return LireEntier(champs, index) != 0;
}

TColor LireCouleur(const QStringList& champs, int index)
{
    return LireEntier(champs, index);
}

double LireReel(const QStringList& champs, int index)
{
    return static_cast<double>(StrToInt64(LireTexte(champs, index))) / 1000.0;
}

TPoint LirePoint(const QStringList& champs, int index)
{
    return {LireEntier(champs, index), LireEntier(champs, index + 1)};
}

TPolice LirePolice(const QStringList& champs, int index)
{
    TPolice p;
    p.Nom = LireTexte(champs, index);
    p.Haut = LireEntier(champs, index + 1);
    p.Angle = LireEntier(champs, index + 2);
    p.Color = LireEntier(champs, index + 3);
    p.Style = TFontStyles(static_cast<std::uint8_t>(LireEntier(champs, index + 4) & 0xFF));
    return p;
}

TTraitStyle LireTrait(const QStringList& champs, int index)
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

TPolice PoliceDepuisTexte(const QString& texte)
{
    if (texte.isEmpty())
        return PoliceParDefaut;
    return LirePolice(SeparerChamps(texte), 0);
}

TTraitStyle TraitDepuisTexte(const QString& texte)
{
    return LireTrait(SeparerChamps(texte), 0);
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

namespace {

qsizetype TrouverMarqueur(const QString& nom, const QStringList& source)
{
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QString& l = source.at(i);
        if (IsLigneMarqueur(l) && NomMarqueur(l) == nom)
            return i;
    }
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
            if (NomMarqueur(l).toUpper() == NomFinSection) {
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
    for (QChar c : texte)
        if (c == MarqueSection || c == SeparateurChamp || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return false;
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
