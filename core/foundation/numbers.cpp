/*
 * Turns integers, reals, pointers, points and dimension texts into text and reads them back,
 * beside small integer and real helpers. Reals are read two ways: LireReelInvariant uses the C
 * locale, so only "." separates decimals, and it serves EstReel, LireReel and each part of a
 * dimension text. TexteEnReel instead uses the user's locale after AdapterSeparateurDecimal has
 * swapped the first "." or ",". Group separators are refused both ways, and so is any result that
 * is not finite. The only state the code depends on is the default QLocale, which is asked again
 * on every call.
 */
#include "core/foundation/numbers.h"

#include "core/platform/checked.h"
#include "core/platform/exceptions.h"

#include <QLocale>
#include <cmath>
#include <cstdint>

namespace {

QChar SeparateurDecimalLocal()
{
    const QString s = QLocale().decimalPoint();
    // A locale whose decimal point comes back empty falls back to ".".
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

// Reals in the user's form: the locale's separator, no thousands separator.
QLocale LocaleReels()
{
    QLocale l;
    l.setNumberOptions(QLocale::RejectGroupSeparator);
    return l;
}

// Any text that does not convert, or that converts to infinity or NaN, is refused, and valeur is
// then left as it was.
bool LireReelInvariant(const QString& texte, double& valeur)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(texte, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    valeur = v;
    return true;
}

bool EstChiffre(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QString TexteDeuxChiffres(int valeur)
{
    // 7 gives "07" and 42 gives "42"; a longer value is never cut.
    return valeur < 10 ? QStringLiteral("0") + IntToStr(valeur) : IntToStr(valeur);
}

QString TexteTroisChiffres(int valeur)
{
    // 7 gives "007", 42 gives "042" and 123 gives "123".
    if (valeur < 10)
        return QStringLiteral("00") + IntToStr(valeur);
    if (valeur < 100)
        return QStringLiteral("0") + IntToStr(valeur);
    return IntToStr(valeur);
}

QString TexteNombreChiffres(int valeur, int genre)
{
    switch (genre) {
    case 2:
        return TexteDeuxChiffres(valeur);
    case 3:
        return TexteTroisChiffres(valeur);
    default:
        return IntToStr(valeur);
    }
}

QString CompleterZerosGauche(const QString& texte, int longueur)
{
    // rightJustified is called without truncation, so a text longer than longueur comes back
    // whole: ("42", 5) gives "00042", ("123456", 3) gives "123456".
    return texte.rightJustified(longueur, QLatin1Char('0'));
}

QString TexteNumero(int numero, const QString& texte)
{
    return numero == 0 ? QString() : texte + QLatin1Char(':') + IntToStr(numero);
}

QString LettreColonne(int n)
{
    // Bijective base 26: after "ZZ" comes "AAA", never a character past "Z".
    QString lettres;
    // Each pass takes one letter from (reste - 1) % 26 and moves on to (reste - 1) / 26. For 28:
    // 27 % 26 = 1 gives "B", then 27 / 26 = 1 gives "A", so the result is "AB". For 702 both
    // passes give "Z". Zero or a negative n skips the loop and returns an empty text.
    for (int reste = n; reste > 0; reste = (reste - 1) / 26)
        lettres.prepend(QChar(u'A' + (reste - 1) % 26));
    return lettres;
}

QString TexteAdresse(const void* objet)
{
    // The width is two hex digits per pointer byte, which is 16 on a 64-bit build, so a null
    // pointer gives a text of zeros only.
    const auto valeur = reinterpret_cast<std::uintptr_t>(objet);
    return QString::number(static_cast<qulonglong>(valeur), 16)
        .toUpper()
        .rightJustified(static_cast<int>(sizeof(void*) * 2), QLatin1Char('0'));
}

QString TextePointCrochets(TPoint p)
{
    return QLatin1Char('[') + IntToStr(p.X) + QLatin1Char(',') + IntToStr(p.Y) + QLatin1Char(']');
}

QString TexteReel(int decimales, double x)
{
    // A negative number of decimals counts as 0. The 'f' format of QString::number always writes
    // ".".
    QString texte = QString::number(x, 'f', decimales < 0 ? 0 : decimales);
    // Zeros are stripped only when a separator is present, so "100" keeps its zeros. (2, 1.5)
    // gives "1.50", then "1.5"; (2, 4) gives "4.00", then "4.", then "4".
    if (texte.contains(QLatin1Char('.')) || texte.contains(QLatin1Char(','))) {
        while (texte.endsWith(QLatin1Char('0')))
            texte.chop(1);
        if (texte.endsWith(QLatin1Char('.')) || texte.endsWith(QLatin1Char(',')))
            texte.chop(1);
    }
    // A small negative value rounded to nothing is shown as zero, not "-0".
    if (texte == QLatin1String("-0"))
        texte = QStringLiteral("0");
    return texte;
}

bool EstEntier(const QString& texte)
{
    // The first-character test refuses texts such as "+5" or " 5" whatever TryStrToInt would
    // accept; an empty text is refused before at(0) is read.
    if (texte.isEmpty() || !(texte.at(0) == QLatin1Char('-') || EstChiffre(texte.at(0))))
        return false;
    int valeur = 0;
    return TryStrToInt(texte, valeur);
}

bool LireEntier(const QString& texte, int& valeur)
{
    // Unlike EstEntier, no test is made on the first character here.
    return TryStrToInt(texte, valeur);
}

bool EstReel(const QString& texte)
{
    double v = 0;
    return LireReelInvariant(texte, v);
}

bool LireReel(const QString& texte, double& valeur)
{
    return LireReelInvariant(texte, valeur);
}

QString AdapterSeparateurDecimal(const QString& texte)
{
    QString resultat = texte;
    const QChar separateur = SeparateurDecimalLocal();
    if (separateur == QLatin1Char(',')) {
        // Only the first occurrence is swapped: under a "," locale "2.5" becomes "2,5". A locale
        // whose separator is neither "." nor "," leaves the text as it is.
        const qsizetype i = resultat.indexOf(QLatin1Char('.'));
        if (i >= 0)
            resultat[i] = QLatin1Char(',');
    } else if (separateur == QLatin1Char('.')) {
        const qsizetype i = resultat.indexOf(QLatin1Char(','));
        if (i >= 0)
            resultat[i] = QLatin1Char('.');
    }
    return resultat;
}

double TexteEnReel(const QString& texte)
{
    bool ok = false;
    // The error message quotes at most 40 characters of the text, with "..." after them.
    const double v = LocaleReels().toDouble(AdapterSeparateurDecimal(texte), &ok);
    if (!ok || !std::isfinite(v))
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur réelle valide")
                                .arg(texte.size() > 40 ? texte.left(40) + QStringLiteral("...") : texte));
    return v;
}

QString GarderCaracteresNumeriques(const QString& texte)
{
    QString resultat;
    // Signs and separators are kept wherever they appear, so the result need not be a valid
    // number.
    for (QChar c : texte)
        if (EstChiffre(c) || c == QLatin1Char('-') || c == QLatin1Char(',') || c == QLatin1Char('.'))
            resultat.append(c);
    return resultat;
}

QString GarderChiffres(const QString& texte, bool avecSeparateur)
{
    // Only the locale's own separator is kept; the other one is dropped with the letters.
    const QChar separateur = SeparateurDecimalLocal();
    QString resultat;
    for (QChar c : texte)
        if (EstChiffre(c) || (avecSeparateur && c == separateur))
            resultat.append(c);
    return resultat;
}

namespace {

// One part of a dimension text: its digits and separators, read invariantly
// with either "." or "," as the decimal separator.
bool LirePartieDimension(const QString& partie, double& valeur)
{
    // Spaces, units and signs are dropped and either separator becomes ".": "12,5 cm" gives
    // "12.5", which reads as 12.5. A part with two separators, such as "1.2.3", fails to read.
    QString nombre;
    for (QChar c : partie) {
        if (EstChiffre(c))
            nombre.append(c);
        else if (c == QLatin1Char('.') || c == QLatin1Char(','))
            nombre.append(QLatin1Char('.'));
    }
    return LireReelInvariant(nombre, valeur);
}

} // namespace

bool LireDimensions(const QString& texte, double& longueur, double& hauteur, double& profondeur)
{
    QString t = texte;
    // Only a lowercase "x" or a "*" splits the parts. For "10x20x5", premier is "10", reste
    // becomes "20" and troisieme is "5".
    t.replace(QLatin1Char('*'), QLatin1Char('x'));
    const qsizetype x1 = t.indexOf(QLatin1Char('x'));
    if (x1 < 0)
        return false;
    const QString premier = t.left(x1);
    QString reste = t.mid(x1 + 1);
    QString troisieme;
    const qsizetype x2 = reste.indexOf(QLatin1Char('x'));
    const bool avecProfondeur = x2 >= 0;
    if (avecProfondeur) {
        troisieme = reste.mid(x2 + 1);
        reste = reste.left(x2);
    }
    // The outputs are written only once every part has been read, and the depth stays -1 when
    // there is no third part.
    double l = 0, h = 0, p = -1;
    if (!LirePartieDimension(premier, l) || !LirePartieDimension(reste, h))
        return false;
    if (avecProfondeur && !LirePartieDimension(troisieme, p))
        return false;
    longueur = l;
    hauteur = h;
    profondeur = p;
    return true;
}

bool DimensionsValides(const QString& texte)
{
    double l = 0, h = 0, p = 0;
    return LireDimensions(texte, l, h, p);
}

int ValeurAbsolue(int valeur)
{
    // The negation goes through SubChecked, which raises EIntOverflow for the smallest int, as the
    // header states.
    return valeur < 0 ? SubChecked(0, valeur) : valeur;
}

int Absolu(int valeur)
{
    return ValeurAbsolue(valeur);
}

bool MemeSigne(int a, int b)
{
    // Zero is grouped with the negatives: (0, -3) gives true and (0, 3) gives false.
    return (a > 0 && b > 0) || (a <= 0 && b <= 0);
}

int MaxEntier(int a, int b)
{
    return a > b ? a : b;
}

int MinEntier(int a, int b)
{
    return a < b ? a : b;
}

double MaxReel(double a, double b)
{
    // When a is NaN the comparison is false and b is returned: (NaN, 1) gives 1, but (1, NaN)
    // gives NaN.
    return a > b ? a : b;
}

double MinReel(double a, double b)
{
    return a < b ? a : b;
}

bool Entre(int valeur, int bas, int haut)
{
    return bas <= valeur && valeur <= haut;
}

bool EntreReel(double valeur, double bas, double haut)
{
    return bas <= valeur && valeur <= haut;
}

bool ObjetExiste(const void* objet)
{
    return objet != nullptr;
}

bool ObjetAbsent(const void* objet)
{
    return objet == nullptr;
}
