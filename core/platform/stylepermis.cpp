#include "core/platform/stylepermis.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace {

enum class GenreValeur : std::uint8_t {
    Couleur,   // one colour
    Longueurs, // lengths (or words of the list), as many as `ValeursMax`
    Mot,       // one word of the list
    Polices,   // font names separated by commas
    Bordure,   // a width, a line style and a colour, in any order
};

// A property a page may set, with what its values may be. Lengths are
// bounded in pixels (a point is 4/3 of a pixel, an "em" 16); a percentage
// only up to `PourcentMax` (none when 0), a number without unit only up to
// `SansUniteMax` (0 alone when 0). A font's size is never larger than its
// parent's in relative units: nested elements would multiply it.
struct Propriete {
    const char16_t* Nom;
    GenreValeur Genre;
    double PixelsMax;
    double PourcentMax;
    double EmMax;
    double SansUniteMax;
    int ValeursMax;
    const char16_t* const* Mots;
};

constexpr const char16_t* MotsGras[] = {u"normal", u"bold", u"bolder", u"lighter", u"100", u"200", u"300", u"400",
                                        u"500", u"600", u"700", u"800", u"900", nullptr};
constexpr const char16_t* MotsItalique[] = {u"normal", u"italic", u"oblique", nullptr};
constexpr const char16_t* MotsTaille[] = {u"xx-small", u"x-small", u"small", u"medium", u"large", u"x-large",
                                          u"xx-large", nullptr};
constexpr const char16_t* MotsAlignement[] = {u"left", u"right", u"center", u"justify", nullptr};
constexpr const char16_t* MotsDecoration[] = {u"none", u"underline", u"overline", u"line-through", nullptr};
constexpr const char16_t* MotsVertical[] = {u"top", u"middle", u"bottom", u"baseline", u"sub", u"super", nullptr};
constexpr const char16_t* MotsMarge[] = {u"auto", nullptr};
constexpr const char16_t* MotsAucun[] = {nullptr};
constexpr const char16_t* MotsTrait[] = {u"none", u"hidden", u"solid", u"dotted", u"dashed", u"double", nullptr};
constexpr const char16_t* MotsFusion[] = {u"collapse", u"separate", nullptr};
constexpr const char16_t* MotsPuces[] = {u"none", u"disc", u"circle", u"square", u"decimal", u"lower-alpha",
                                         u"upper-alpha", u"lower-roman", u"upper-roman", nullptr};
constexpr const char16_t* MotsHauteurLigne[] = {u"normal", nullptr};

constexpr Propriete Proprietes[] = {
    {u"color", GenreValeur::Couleur, 0, 0, 0, 0, 1, MotsAucun},
    {u"background-color", GenreValeur::Couleur, 0, 0, 0, 0, 1, MotsAucun},
    {u"font-weight", GenreValeur::Mot, 0, 0, 0, 0, 1, MotsGras},
    {u"font-style", GenreValeur::Mot, 0, 0, 0, 0, 1, MotsItalique},
    {u"font-size", GenreValeur::Longueurs, 48, 100, 1, 0, 1, MotsTaille},
    {u"font-family", GenreValeur::Polices, 0, 0, 0, 0, 6, MotsAucun},
    {u"text-align", GenreValeur::Mot, 0, 0, 0, 0, 1, MotsAlignement},
    {u"text-decoration", GenreValeur::Mot, 0, 0, 0, 0, 1, MotsDecoration},
    {u"text-indent", GenreValeur::Longueurs, 64, 0, 4, 0, 1, MotsAucun},
    {u"vertical-align", GenreValeur::Mot, 0, 0, 0, 0, 1, MotsVertical},
    {u"line-height", GenreValeur::Longueurs, 48, 300, 3, 3, 1, MotsHauteurLigne},
    {u"margin", GenreValeur::Longueurs, 64, 0, 4, 0, 4, MotsMarge},
    {u"margin-top", GenreValeur::Longueurs, 64, 0, 4, 0, 1, MotsMarge},
    {u"margin-bottom", GenreValeur::Longueurs, 64, 0, 4, 0, 1, MotsMarge},
    {u"margin-left", GenreValeur::Longueurs, 64, 0, 4, 0, 1, MotsMarge},
    {u"margin-right", GenreValeur::Longueurs, 64, 0, 4, 0, 1, MotsMarge},
    {u"padding", GenreValeur::Longueurs, 64, 0, 4, 0, 4, MotsAucun},
    {u"padding-top", GenreValeur::Longueurs, 64, 0, 4, 0, 1, MotsAucun},
    {u"padding-bottom", GenreValeur::Longueurs, 64, 0, 4, 0, 1, MotsAucun},
    {u"padding-left", GenreValeur::Longueurs, 64, 0, 4, 0, 1, MotsAucun},
    {u"padding-right", GenreValeur::Longueurs, 64, 0, 4, 0, 1, MotsAucun},
    {u"width", GenreValeur::Longueurs, 2000, 100, 125, 0, 1, MotsAucun},
    {u"max-width", GenreValeur::Longueurs, 2000, 100, 125, 0, 1, MotsAucun},
    {u"height", GenreValeur::Longueurs, 64, 0, 4, 0, 1, MotsAucun},
    {u"border", GenreValeur::Bordure, 8, 0, 0.5, 0, 3, MotsTrait},
    {u"border-top", GenreValeur::Bordure, 8, 0, 0.5, 0, 3, MotsTrait},
    {u"border-bottom", GenreValeur::Bordure, 8, 0, 0.5, 0, 3, MotsTrait},
    {u"border-left", GenreValeur::Bordure, 8, 0, 0.5, 0, 3, MotsTrait},
    {u"border-right", GenreValeur::Bordure, 8, 0, 0.5, 0, 3, MotsTrait},
    {u"border-width", GenreValeur::Longueurs, 8, 0, 0.5, 0, 4, MotsAucun},
    {u"border-style", GenreValeur::Mot, 0, 0, 0, 0, 1, MotsTrait},
    {u"border-color", GenreValeur::Couleur, 0, 0, 0, 0, 1, MotsAucun},
    {u"border-collapse", GenreValeur::Mot, 0, 0, 0, 0, 1, MotsFusion},
    {u"list-style-type", GenreValeur::Mot, 0, 0, 0, 0, 1, MotsPuces},
};

const Propriete* ProprieteNommee(QStringView ANom)
{
    for (const Propriete& p : Proprietes)
        if (ANom == p.Nom)
            return &p;
    return nullptr;
}

bool MotDeLaListe(QStringView AMot, const char16_t* const* AMots)
{
    for (; *AMots; ++AMots)
        if (AMot == *AMots)
            return true;
    return false;
}

bool ChiffreHexa(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

bool Lettre(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// A length within the property's bounds: a number of at most 8 characters
// (digits and one point) and a unit of the list.
bool LongueurPermise(QStringView AValeur, const Propriete& AProp)
{
    qsizetype n = 0;
    bool point = false;
    while (n < AValeur.size() && (AValeur[n].isDigit() || (AValeur[n] == u'.' && !point))) {
        point = point || AValeur[n] == u'.';
        ++n;
    }
    if (n == 0 || n > 8 || (n == 1 && point))
        return false;
    bool ok = false;
    const double v = AValeur.left(n).toDouble(&ok);
    if (!ok)
        return false;
    const QStringView unite = AValeur.mid(n);
    if (unite.isEmpty())
        return v == 0 || v <= AProp.SansUniteMax;
    if (unite == u"px")
        return v <= AProp.PixelsMax;
    if (unite == u"pt")
        return v * 4 / 3 <= AProp.PixelsMax;
    if (unite == u"em")
        return v <= AProp.EmMax;
    if (unite == u"%")
        return v <= AProp.PourcentMax;
    return false;
}

// A font name: letters, digits, spaces, dashes and underscores, quoted or not.
bool NomPolicePermis(QStringView ANom, QString& AEcrit)
{
    QStringView n = ANom.trimmed();
    if (n.size() >= 2 && (n.front() == u'"' || n.front() == u'\'') && n.back() == n.front())
        n = n.mid(1, n.size() - 2).trimmed();
    if (n.isEmpty() || n.size() > 40)
        return false;
    for (QChar c : n)
        if (!(Lettre(c) || c.isDigit() || c == u' ' || c == u'-' || c == u'_'))
            return false;
    // Quoted only with a space in it: "sans-serif" unquoted is the family
    // of that kind, quoted a font of that name.
    AEcrit = n.contains(u' ') ? QLatin1Char('\'') + n.toString() + QLatin1Char('\'') : n.toString();
    return true;
}

// The value written again, or empty when it is not of the property's forms.
QString ValeurPermise(QStringView AValeur, const Propriete& AProp)
{
    const QStringView v = AValeur.trimmed();
    if (v.isEmpty() || v.size() > 200)
        return {};
    if (AProp.Genre == GenreValeur::Polices) {
        QStringList noms;
        for (QStringView nom : v.split(u',')) {
            QString ecrit;
            if (!NomPolicePermis(nom, ecrit) || noms.size() >= AProp.ValeursMax)
                return {};
            noms.append(ecrit);
        }
        return noms.join(QStringLiteral(", "));
    }
    QStringList mots;
    for (QStringView mot : v.split(u' ', Qt::SkipEmptyParts)) {
        const QString bas = mot.toString().toLower();
        bool permis = false;
        switch (AProp.Genre) {
        case GenreValeur::Couleur:
            permis = CouleurPermise(bas);
            break;
        case GenreValeur::Mot:
            permis = MotDeLaListe(bas, AProp.Mots);
            break;
        case GenreValeur::Longueurs:
            permis = MotDeLaListe(bas, AProp.Mots) || LongueurPermise(bas, AProp);
            break;
        case GenreValeur::Bordure:
            permis = MotDeLaListe(bas, AProp.Mots) || LongueurPermise(bas, AProp) || CouleurPermise(bas);
            break;
        case GenreValeur::Polices:
            break;
        }
        if (!permis || mots.size() >= AProp.ValeursMax)
            return {};
        mots.append(bas);
    }
    return mots.join(QLatin1Char(' '));
}

} // namespace

bool CouleurPermise(QStringView AValeur)
{
    if (AValeur.startsWith(u'#')) {
        if (AValeur.size() != 4 && AValeur.size() != 7)
            return false;
        for (QChar c : AValeur.mid(1))
            if (!ChiffreHexa(c))
                return false;
        return true;
    }
    if (AValeur.isEmpty() || AValeur.size() > 20)
        return false;
    for (QChar c : AValeur)
        if (!Lettre(c))
            return false;
    return true;
}

QString StylePermis(QStringView ADeclarations)
{
    QString style;
    int n = 0;
    for (QStringView declaration : ADeclarations.split(u';')) {
        const qsizetype deuxPoints = declaration.indexOf(u':');
        if (deuxPoints < 0)
            continue;
        const QString nom = declaration.left(deuxPoints).trimmed().toString().toLower();
        const Propriete* p = ProprieteNommee(nom);
        if (!p)
            continue;
        // Whitespace of any kind between the words of a value reads as a space.
        QString valeur = declaration.mid(deuxPoints + 1).toString();
        for (QChar& c : valeur)
            if (c.isSpace())
                c = u' ';
        const QString ecrite = ValeurPermise(valeur, *p);
        if (ecrite.isEmpty())
            continue;
        // A page setting the same property a thousand times keeps a few.
        if (++n > 40)
            break;
        if (!style.isEmpty())
            style += QLatin1Char(' ');
        style += nom + QStringLiteral(": ") + ecrite + QLatin1Char(';');
    }
    return style;
}

namespace {

// A selector of names, classes and ids, one inside another.
bool SelecteurPermis(QStringView ASelecteur)
{
    const QStringView s = ASelecteur.trimmed();
    if (s.isEmpty() || s.size() > 100)
        return false;
    for (QChar c : s)
        if (!(Lettre(c) || c.isDigit() || c == u' ' || c == u'.' || c == u'#' || c == u'-' || c == u'_'))
            return false;
    return true;
}

// What matching a selector against one element costs. A selector of one
// part is one test (or one per class or id it names); a selector of parts
// one inside another may walk up the element's ancestors, each step testing
// the part it looks for. A class is tested by splitting the element's list
// of classes again: it costs about two tests of a name.
qint64 CoutSelecteur(QStringView ASelecteur, int AProfondeur)
{
    constexpr qint64 TestClasse = 2;
    qint64 parties = 0;
    qint64 plusCher = 0;
    qint64 total = 0;
    for (QStringView partie : ASelecteur.split(u' ', Qt::SkipEmptyParts)) {
        qint64 cout = 1;
        for (QChar c : partie)
            if (c == u'.' || c == u'#')
                cout += TestClasse;
        ++parties;
        total += cout;
        plusCher = std::max(plusCher, cout);
    }
    return parties <= 1 ? total : total + qint64(AProfondeur) * plusCher;
}

} // namespace

std::vector<TRegleStyle> ReglesStylePermises(QStringView AFeuille, int AReglesMax, int AProfondeur)
{
    // Comments out first: one may hide a brace.
    QString texte;
    texte.reserve(AFeuille.size());
    for (qsizetype i = 0; i < AFeuille.size();) {
        if (AFeuille.mid(i, 2) == u"/*") {
            const qsizetype fin = AFeuille.indexOf(u"*/", i + 2);
            if (fin < 0)
                break;
            i = fin + 2;
            continue;
        }
        const QChar c = AFeuille[i++];
        texte += c.isSpace() ? QChar(u' ') : c;
    }
    std::vector<TRegleStyle> regles;
    qsizetype i = 0;
    while (i < texte.size() && static_cast<int>(regles.size()) < AReglesMax) {
        const qsizetype accolade = texte.indexOf(u'{', i);
        if (accolade < 0)
            break;
        const QStringView selecteurs = QStringView(texte).mid(i, accolade - i).trimmed();
        // The rule's end, past any block inside it (an at-rule's rules).
        qsizetype fin = accolade + 1;
        int profondeur = 1;
        bool imbrique = false;
        for (; fin < texte.size() && profondeur > 0; ++fin) {
            if (texte[fin] == u'{') {
                ++profondeur;
                imbrique = true;
            } else if (texte[fin] == u'}')
                --profondeur;
        }
        // Without its closing brace, the rule runs to the end of the sheet.
        const qsizetype finDeclarations = profondeur == 0 ? fin - 1 : fin;
        const QStringView declarations = QStringView(texte).mid(accolade + 1, finDeclarations - accolade - 1);
        i = fin;
        // An at-rule ("@media", "@import", "@font-face") is left out whole;
        // so is a statement before it that ends with ";".
        if (imbrique || selecteurs.contains(u'@') || selecteurs.contains(u';'))
            continue;
        QStringList gardes;
        qint64 cout = 0;
        for (QStringView s : selecteurs.split(u',')) {
            if (SelecteurPermis(s) && gardes.size() < 8) {
                gardes.append(s.trimmed().toString());
                cout += CoutSelecteur(gardes.back(), AProfondeur);
            }
        }
        if (gardes.isEmpty())
            continue;
        const QString style = StylePermis(declarations);
        if (style.isEmpty())
            continue;
        regles.push_back({gardes.join(QStringLiteral(", ")) + QStringLiteral(" { ") + style + QStringLiteral(" }\n"), cout});
    }
    return regles;
}

QString FeuilleStylePermise(QStringView AFeuille, int AReglesMax, int* AReglesGardees)
{
    QString feuille;
    const std::vector<TRegleStyle> regles = ReglesStylePermises(AFeuille, AReglesMax, 0);
    for (const TRegleStyle& r : regles)
        feuille += r.Texte;
    if (AReglesGardees)
        *AReglesGardees = static_cast<int>(regles.size());
    return feuille;
}
