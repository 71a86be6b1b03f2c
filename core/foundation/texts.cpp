/*
 * Text helpers working on QString values, mostly as free functions that return new strings and
 * leave their inputs alone. Positions handed back are 1-based, turning Qt's -1 for "absent" into
 * 0. Sorting comparisons meet in ComparerTexte, which uses one locale collator without case.
 * Reference numbers go through SeparerPrefixeNumero, which both the natural comparison and the
 * increment and decrement helpers rely on. Link search tries fixed prefixes in order and cuts each
 * link at a fixed set of end characters.
 */
#include "core/foundation/texts.h"

#include "core/foundation/records.h"
#include "core/platform/checked.h"
#include "core/platform/exceptions.h"

#include <QCollator>
#include <QLocale>
#include <array>

namespace {

bool EstChiffre(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int Signe(int v)
{
    // Each comparison gives 0 or 1, so the difference is -1, 0 or 1 whatever the size of v.
    return (v > 0) - (v < 0);
}

Qt::CaseSensitivity Casse(bool sansCasse)
{
    return sansCasse ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// The user's collation without case, built once.
const QCollator& CollationSansCasse()
{
    // The locale is read on the first call only; later changes to the default locale do not reach
    // this collator.
    static const QCollator collation = [] {
        QCollator c{QLocale()};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collation;
}

// Characters that end a link inside a text.
bool FinDeLien(QChar c)
{
    static const QString fins = QStringLiteral(" \",<>\\^`{|}~");
    return fins.contains(c);
}

} // namespace

QChar DernierCaractere(const QString& texte)
{
    return texte.isEmpty() ? QLatin1Char(' ') : texte.back();
}

QString DernierCaractereTexte(const QString& texte)
{
    return texte.right(1);
}

QString SansDernierCaractere(const QString& texte)
{
    // On an empty text left(-1) gives the whole, that is empty, text.
    return texte.left(texte.size() - 1);
}

QString SupprimerFinDansEnsemble(const QString& texte, const QString& ensemble)
{
    qsizetype fin = texte.size();
    while (fin > 0 && ensemble.contains(texte.at(fin - 1)))
        --fin;
    return texte.left(fin);
}

QString SupprimerDebutCaractere(const QString& texte, QChar caractere)
{
    qsizetype debut = 0;
    // The size test keeps the last character: "aaa" without leading 'a' gives "a", not an empty
    // text.
    while (texte.size() - debut > 1 && texte.at(debut) == caractere)
        ++debut;
    return texte.mid(debut);
}

QString CompleterEspaces(const QString& texte, int largeur)
{
    if (texte.size() > largeur)
        return texte;
    // Width 5 and "abc" add 3 blanks, giving length 6; a text exactly as wide as the width still
    // gets one blank.
    return texte + QString(largeur - texte.size() + 1, QLatin1Char(' '));
}

QString RepeterCaractere(QChar caractere, int n)
{
    return n > 0 ? QString(n, caractere) : QString();
}

QString TronquerTexte(const QString& texte, int n)
{
    if (texte.size() <= n)
        return texte;
    // A negative n keeps nothing, so the result is "..." alone.
    return texte.left(n < 0 ? 0 : n) + QStringLiteral("...");
}

int PositionDernierCaractere(const QString& texte, QChar caractere)
{
    // lastIndexOf gives -1 when absent, which becomes 0, and a 0-based index becomes 1-based.
    return static_cast<int>(texte.lastIndexOf(caractere) + 1);
}

int PositionDerniereChaine(const QString& texte, const QString& chaine)
{
    // lastIndexOf of an empty string would give the text's size, so it is answered as absent.
    if (chaine.isEmpty())
        return 0;
    return static_cast<int>(texte.lastIndexOf(chaine) + 1);
}

bool CouperSurCaractere(const QString& texte, QChar caractere, QString& avant, QString& apres)
{
    const qsizetype i = texte.indexOf(caractere);
    if (i < 0) {
        avant.clear();
        apres.clear();
        return false;
    }
    avant = texte.left(i);
    apres = texte.mid(i + 1);
    return true;
}

bool CouperSurAntislash(const QString& texte, QString& avant, QString& apres)
{
    return CouperSurCaractere(texte, QLatin1Char('\\'), avant, apres);
}

bool CouperSurSlash(const QString& texte, QString& avant, QString& apres)
{
    return CouperSurCaractere(texte, QLatin1Char('/'), avant, apres);
}

bool CouperSurSeparateurChemin(const QString& texte, QString& avant, QString& apres)
{
    // The slash is tried first: "a\b/c" splits at "/" into "a\b" and "c".
    if (texte.contains(QLatin1Char('/')))
        return CouperSurSlash(texte, avant, apres);
    if (texte.contains(QLatin1Char('\\')))
        return CouperSurAntislash(texte, avant, apres);
    return false;
}

QString RemplacerCaractere(const QString& texte, QChar ancien, QChar nouveau)
{
    QString resultat = texte;
    resultat.replace(ancien, nouveau);
    return resultat;
}

int NombreCaractere(const QString& texte, QChar caractere)
{
    return static_cast<int>(texte.count(caractere));
}

int NombreDansEnsemble(const QString& texte, const QString& ensemble)
{
    int n = 0;
    for (QChar c : texte)
        if (ensemble.contains(c))
            ++n;
    return n;
}

int NombreChiffres(const QString& texte)
{
    return NombreDansEnsemble(texte, CaracteresChiffres);
}

int NombreLettres(const QString& texte)
{
    return NombreDansEnsemble(texte, CaracteresMajuscules) + NombreDansEnsemble(texte, CaracteresMinuscules);
}

QString EspaceSiNonVide(const QString& texte)
{
    return texte.isEmpty() ? QString() : QStringLiteral(" ");
}

bool TexteVide(const QString& texte)
{
    for (QChar c : texte)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

bool TexteNonVide(const QString& texte)
{
    return !texte.isEmpty();
}

QString PremiereMajuscule(const QString& texte)
{
    if (texte.isEmpty())
        return texte;
    return texte.left(1).toUpper() + texte.mid(1);
}

QString Pluriel(const QString& mot, int nombre)
{
    // Counts of 0 and 1, and negative counts, keep the singular.
    return nombre >= 2 ? mot + CarPluriel : mot;
}

bool TextesEgaux(const QString& a, const QString& b, bool sansCasse)
{
    return QString::compare(a, b, Casse(sansCasse)) == 0;
}

bool Contient(const QString& partie, const QString& texte, bool sansCasse)
{
    // QString::contains finds an empty text everywhere, hence the guard.
    return !partie.isEmpty() && texte.contains(partie, Casse(sansCasse));
}

bool FinitPar(const QString& fin, const QString& texte, bool sansCasse)
{
    return !fin.isEmpty() && !texte.isEmpty() && texte.endsWith(fin, Casse(sansCasse));
}

bool AjouterSiAbsent(QStringList& liste, const QString& texte, Qt::CaseSensitivity casse)
{
    if (liste.contains(texte, casse))
        return false;
    liste.append(texte);
    return true;
}

int DecouperTexteDelimite(const QString& texte, const QString& separateurs, const QString& delimiteurs,
                          bool garderDelimiteurs, bool supprimerEspaces, QStringList& champs)
{
    // Every check runs before champs is cleared, so a thrown error leaves the caller's list
    // untouched.
    for (QChar d : delimiteurs) {
        if (separateurs.contains(d))
            throw EConvertError(QStringLiteral("le Délimiteur \"%1\" ne peut pas être un Séparateur !").arg(d));
        const qsizetype n = texte.count(d);
        // A delimiter is counted across the whole text, even inside a run of another delimiter:
        // with delimiters "\"'", the text "\"it's\"" holds one "'" and raises.
        if (n % 2 != 0)
            throw EConvertError(QStringLiteral("Nombre de Délimiteur Incorrect : \"%1\" !").arg(n));
    }
    champs.clear();
    int separations = 0;
    QString champ;
    QChar ouvert;
    bool dansDelimite = false;
    // Only blanks are trimmed. SupprimerDebutCaractere keeps a last blank, and the end trim then
    // removes it, so a field of blanks becomes empty.
    const auto terminer = [&] {
        champs.append(supprimerEspaces ? SupprimerFinDansEnsemble(SupprimerDebutCaractere(champ, QLatin1Char(' ')),
                                                                  QStringLiteral(" "))
                                       : champ);
        champ.clear();
    };
    for (QChar c : texte) {
        if (dansDelimite) {
            // Only the delimiter that opened the run closes it; separators and other delimiters
            // inside it are plain characters.
            if (c == ouvert) {
                dansDelimite = false;
                if (garderDelimiteurs)
                    champ += c;
            } else {
                champ += c;
            }
        } else if (delimiteurs.contains(c)) {
            dansDelimite = true;
            ouvert = c;
            if (garderDelimiteurs)
                champ += c;
        } else if (separateurs.contains(c)) {
            terminer();
            ++separations;
        } else {
            champ += c;
        }
    }
    // The last field is always added: an empty text gives one empty field and 0, and "a,b" gives
    // two fields and 1.
    terminer();
    return separations;
}

QStringList DecouperEnLignes(const QString& texte, QChar separateur, int largeur)
{
    QStringList lignes;
    QString ligne;
    for (const QString& morceau : texte.split(separateur)) {
        // The joining blank is not counted in the fit: with width 8, "abc" and the piece "defg"
        // give 4 < 5, making "abc defg" of 8 characters. A first piece as long as the width
        // appends an empty line before it.
        if (morceau.size() < largeur - ligne.size()) {
            if (!ligne.isEmpty())
                ligne += QLatin1Char(' ');
            ligne += morceau;
        } else {
            lignes.append(ligne);
            ligne = morceau;
        }
    }
    lignes.append(ligne);
    return lignes;
}

int ComparerTexte(const QString& a, const QString& b)
{
    return Signe(CollationSansCasse().compare(a, b));
}

int ComparerNombreTexte(const QString& a, const QString& b)
{
    int na = 0;
    int nb = 0;
    // When either text is not an integer, both are compared as text: "a" against "10" uses the
    // collation.
    if (TryStrToInt(a, na) && TryStrToInt(b, nb))
        return (na > nb) - (na < nb);
    return ComparerTexte(a, b);
}

int ComparerRepere(const QString& a, const QString& b)
{
    QString prefixeA, prefixeB;
    int numeroA = 0, numeroB = 0;
    if (SeparerPrefixeNumero(a, prefixeA, numeroA) && SeparerPrefixeNumero(b, prefixeB, numeroB)) {
        // Prefixes that differ only in case still sort by number, so "r5" stays before "R10".
        const int prefixes = prefixeA == prefixeB ? 0 : ComparerTexte(prefixeA, prefixeB);
        if (prefixes != 0)
            return prefixes;
        // "R2" against "R10": same prefix, then 2 < 10 gives -1. When either text fails to split,
        // the whole texts are collated.
        return (numeroA > numeroB) - (numeroA < numeroB);
    }
    return ComparerTexte(a, b);
}

QString MaxTexte(const QString& a, const QString& b)
{
    // Equal texts give b; the order is that of UTF-16 code units, with case.
    return QString::compare(a, b, Qt::CaseSensitive) > 0 ? a : b;
}

QString MinTexte(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseSensitive) < 0 ? a : b;
}

bool SeparerPrefixeNumero(const QString& texte, QString& prefixe, int& numero)
{
    qsizetype i = 0;
    // A "-" starts the number too, so "R-5" gives the prefix "R" and -5.
    while (i < texte.size() && !(texte.at(i) == QLatin1Char('-') || EstChiffre(texte.at(i))))
        ++i;
    if (i >= texte.size()) {
        prefixe.clear();
        return false;
    }
    // The prefix is set even when the rest, such as "1A" in "R1A", is not an integer and the
    // result is false.
    prefixe = texte.left(i);
    return TryStrToInt(texte.mid(i), numero);
}

namespace {

// The text with its number moved by one through `pas` (overflow checked); a
// text without a number comes back unchanged.
QString DecalerNumero(const QString& texte, int (*pas)(int, int))
{
    QString prefixe;
    int numero = 0;
    if (!SeparerPrefixeNumero(texte, prefixe, numero))
        return texte;
    // "R-1" becomes "R0" when incremented and "R-2" when decremented.
    return prefixe + IntToStr(pas(numero, 1));
}

} // namespace

QString IncrementerNumero(const QString& texte)
{
    return DecalerNumero(texte, AddChecked);
}

QString DecrementerNumero(const QString& texte)
{
    return DecalerNumero(texte, SubChecked);
}

bool ChercherLien(const QString& texte, const QString& prefixe, QString& lien)
{
    if (prefixe.isEmpty())
        return false;
    // Only the first occurrence is used; the link keeps the text's own case.
    const qsizetype debut = texte.indexOf(prefixe, 0, Qt::CaseInsensitive);
    if (debut < 0)
        return false;
    qsizetype fin = debut;
    // The prefix's own characters are tested too, so a prefix holding an end character gives an
    // empty link.
    while (fin < texte.size() && !FinDeLien(texte.at(fin)))
        ++fin;
    lien = texte.mid(debut, fin - debut);
    return true;
}

bool TrouverURL(const QString& texte, QString& lien)
{
    for (const QString& prefixe : {QStringLiteral("http://"), QStringLiteral("https://"), QStringLiteral("www")})
        if (ChercherLien(texte, prefixe, lien))
            return true;
    return false;
}

QString TexteIdentifiant()
{
    // Kept scrambled so that the text does not show as such in the program file.
    static constexpr std::array<unsigned char, 13> brouille = {0x15, 0x33, 0x3e, 0x2e, 0x22, 0x38, 0xcf,
                                                               0xa6, 0xc3, 0xcf, 0x8d, 0x9f, 0x9a};
    QString texte;
    for (std::size_t i = 0; i < brouille.size(); ++i)
        texte += QChar(static_cast<char16_t>(brouille[i] ^ ((0x5A + i * 7) & 0xFF)));
    return texte;
}
