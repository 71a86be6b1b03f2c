#include "core/platform/pagehtml.h"

#include "core/platform/cp1252.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>
#include <vector>

namespace {

// A page declares its charset near its top; a tag found further down would be
// the page's text about charsets rather than its own.
constexpr qsizetype DebutPageCharset = 4096;

QByteArray CharsetDeclare(const QByteArray& texte, const QRegularExpression& forme)
{
    const QRegularExpressionMatch m = forme.match(QString::fromLatin1(texte));
    return m.hasMatch() ? m.captured(1).toLatin1().toLower() : QByteArray();
}

// ISO-8859-15 is Latin-1 with eight letters changed (the euro sign and the
// French œ among them).
QString DecoderLatin9(const QByteArray& octets)
{
    QString s = QString::fromLatin1(octets);
    for (QChar& c : s) {
        switch (c.unicode()) {
        case 0xA4: c = QChar(0x20AC); break;
        case 0xA6: c = QChar(0x0160); break;
        case 0xA8: c = QChar(0x0161); break;
        case 0xB4: c = QChar(0x017D); break;
        case 0xB8: c = QChar(0x017E); break;
        case 0xBC: c = QChar(0x0152); break;
        case 0xBD: c = QChar(0x0153); break;
        case 0xBE: c = QChar(0x0178); break;
        default: break;
        }
    }
    return s;
}

std::optional<QString> DecoderSelonCharset(const QByteArray& corps, const QByteArray& charset)
{
    if (charset == "utf-8" || charset == "utf8" || charset == "unicode-1-1-utf-8")
        return QString::fromUtf8(corps);
    // As browsers do, the Latin-1 and ASCII labels read as Windows-1252,
    // which only adds letters where Latin-1 has control codes.
    if (charset == "windows-1252" || charset == "cp1252" || charset == "x-cp1252" || charset == "iso-8859-1"
        || charset == "iso8859-1" || charset == "iso_8859-1" || charset == "latin1" || charset == "l1"
        || charset == "us-ascii" || charset == "ascii")
        return DecodeWindows1252(corps);
    if (charset == "iso-8859-15" || charset == "iso8859-15" || charset == "iso_8859-15" || charset == "latin-9"
        || charset == "latin9")
        return DecoderLatin9(corps);
    if (charset == "utf-16le" || charset == "utf-16")
        return QString(QStringDecoder(QStringDecoder::Utf16LE)(corps));
    if (charset == "utf-16be")
        return QString(QStringDecoder(QStringDecoder::Utf16BE)(corps));
    return std::nullopt;
}

} // namespace

QString DecoderPageHTML(const QByteArray& corps, const QByteArray& typeContenu)
{
    if (corps.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(corps.mid(3));
    if (corps.startsWith("\xFF\xFE"))
        return QString(QStringDecoder(QStringDecoder::Utf16LE)(corps.mid(2)));
    if (corps.startsWith("\xFE\xFF"))
        return QString(QStringDecoder(QStringDecoder::Utf16BE)(corps.mid(2)));

    static const QRegularExpression formeEntete(QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9._:\\-]+)"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression formeMeta(
        QStringLiteral("<meta\\b[^>]*?charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9._:\\-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray& charset :
         {CharsetDeclare(typeContenu, formeEntete), CharsetDeclare(corps.left(DebutPageCharset), formeMeta)}) {
        if (charset.isEmpty())
            continue;
        if (std::optional<QString> texte = DecoderSelonCharset(corps, charset))
            return *texte;
    }
    // Stateless: a sequence cut at the end of the page is an error too,
    // rather than kept for bytes that will never come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString texte = utf8(corps);
    return utf8.hasError() ? DecodeWindows1252(corps) : texte;
}

namespace {

bool LettreNomBalise(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

bool LettreNomAttribut(QChar c)
{
    return LettreNomBalise(c) || c == u'-' || c == u'_' || c == u':' || c == u'.';
}

// Elements Qt never nests anything in: a page may leave them open by the
// thousands, and no closing tag is written for them.
bool ElementVide(const QString& nom)
{
    return nom == u"br" || nom == u"hr" || nom == u"img" || nom == u"meta" || nom == u"link";
}

// Elements that begin a new line of the document Qt makes, even when empty.
bool CommenceUneLigne(const QString& nom)
{
    static const char16_t* const noms[] = {u"p",  u"div", u"li", u"td", u"th", u"dd", u"dt", u"h1", u"h2",
                                           u"h3", u"h4",  u"h5", u"h6", u"blockquote", u"pre", u"hr"};
    for (const char16_t* n : noms)
        if (nom == n)
            return true;
    return false;
}

// The elements a new one of the same family closes, as a browser does, up to
// the element that holds that family: without it a page of unclosed
// paragraphs or list items would count as thousands of levels.
struct FamilleFermee {
    const char16_t* ouvrant;
    const char16_t* fermes[3];
    const char16_t* limites[9];
};

const FamilleFermee* FamillePour(const QString& nom)
{
    static const FamilleFermee familles[] = {
        {u"p", {u"p"}, {u"td", u"th", u"li", u"dd", u"dt", u"div", u"blockquote", u"table", u"body"}},
        {u"li", {u"li"}, {u"ul", u"ol", u"table"}},
        {u"dt", {u"dt", u"dd"}, {u"dl", u"table"}},
        {u"dd", {u"dt", u"dd"}, {u"dl", u"table"}},
        {u"tr", {u"tr"}, {u"table"}},
        {u"td", {u"td", u"th"}, {u"tr", u"table"}},
        {u"th", {u"td", u"th"}, {u"tr", u"table"}},
    };
    for (const FamilleFermee& f : familles)
        if (nom == f.ouvrant)
            return &f;
    return nullptr;
}

template <std::size_t N>
bool NomDans(const QString& nom, const char16_t* const (&noms)[N])
{
    for (const char16_t* n : noms)
        if (n && nom == n)
            return true;
    return false;
}

class Reecrivain {
public:
    Reecrivain(QStringView texte, qint64 coutMax) : t(texte), m_coutMax(coutMax)
    {
        r.Html.reserve(texte.size() + texte.size() / 8);
    }

    TPageReecrite Reecrire()
    {
        qsizetype i = 0;
        while (i < t.size()) {
            if (m_coutMax >= 0 && r.CoutAnalyse > m_coutMax) {
                r.Html.clear();
                return std::move(r);
            }
            const QChar c = t[i];
            if (c != u'<') {
                Texte(c);
                ++i;
                continue;
            }
            if (t.mid(i, 4) == u"<!--") {
                const qsizetype fin = t.indexOf(u"-->", i + 4);
                i = fin < 0 ? t.size() : fin + 3;
            } else if (i + 1 < t.size() && (t[i + 1] == u'!' || t[i + 1] == u'?')) {
                const qsizetype fin = t.indexOf(u'>', i);
                i = fin < 0 ? t.size() : fin + 1;
            } else if (i + 1 < t.size() && t[i + 1] == u'/') {
                i = Fermante(i + 2);
            } else {
                i = Ouvrante(i + 1);
            }
        }
        while (!pile.empty())
            Depiler();
        return std::move(r);
    }

private:
    void Texte(QChar c)
    {
        if (c == u'<')
            r.Html += QLatin1String("&lt;");
        else if (c == u'>')
            r.Html += QLatin1String("&gt;");
        else
            r.Html += c;
    }

    qsizetype Blancs(qsizetype i) const
    {
        while (i < t.size() && t[i].isSpace())
            ++i;
        return i;
    }

    qsizetype Nom(qsizetype i, QString& nom, bool (*lettre)(QChar)) const
    {
        const qsizetype debut = i;
        while (i < t.size() && lettre(t[i]))
            ++i;
        nom = t.mid(debut, i - debut).toString().toLower();
        return i;
    }

    void Depiler()
    {
        if (pile.back() == u"table")
            --tableaux;
        r.Html += QLatin1String("</") + pile.back() + QLatin1Char('>');
        pile.pop_back();
    }

    // Closes every element above the one at `indice`, then that one.
    void FermerJusqua(std::size_t indice)
    {
        while (pile.size() > indice)
            Depiler();
    }

    qsizetype Fermante(qsizetype i)
    {
        QString nom;
        const qsizetype apres = Nom(i, nom, LettreNomBalise);
        const qsizetype fin = t.indexOf(u'>', apres);
        if (nom.isEmpty()) {
            // "</ " followed by no name is text, as its "<" is.
            Texte(u'<');
            return i - 1;
        }
        for (std::size_t k = pile.size(); k-- > 0;)
            if (pile[k] == nom) {
                FermerJusqua(k);
                break;
            }
        return fin < 0 ? t.size() : fin + 1;
    }

    qsizetype Ouvrante(qsizetype i)
    {
        QString nom;
        // "a < b" in a text opens nothing: a tag's name follows its "<".
        qsizetype j = Nom(i, nom, LettreNomBalise);
        if (nom.isEmpty() || !t[i].isLetter()) {
            Texte(u'<');
            return i;
        }
        QString attributs;
        bool fermee = false;
        bool autoFermee = false;
        while (j < t.size()) {
            j = Blancs(j);
            if (j >= t.size())
                break;
            const QChar c = t[j];
            if (c == u'>') {
                fermee = true;
                ++j;
                break;
            }
            if (c == u'/' && j + 1 < t.size() && t[j + 1] == u'>') {
                fermee = autoFermee = true;
                j += 2;
                break;
            }
            QString cle;
            const qsizetype apresCle = Nom(j, cle, LettreNomAttribut);
            if (cle.isEmpty()) {
                // A stray character among the attributes; a quoted text there
                // is skipped whole, as the value it looks like.
                if (c == u'"' || c == u'\'') {
                    const qsizetype q = t.indexOf(c, j + 1);
                    j = q < 0 ? t.size() : q + 1;
                } else
                    ++j;
                continue;
            }
            j = Blancs(apresCle);
            QString valeur;
            bool avecValeur = false;
            if (j < t.size() && t[j] == u'=') {
                avecValeur = true;
                j = Blancs(j + 1);
                if (j < t.size() && (t[j] == u'"' || t[j] == u'\'')) {
                    const qsizetype q = t.indexOf(t[j], j + 1);
                    const qsizetype finValeur = q < 0 ? t.size() : q;
                    valeur = t.mid(j + 1, finValeur - j - 1).toString();
                    j = q < 0 ? t.size() : q + 1;
                } else {
                    const qsizetype debut = j;
                    while (j < t.size() && !t[j].isSpace() && t[j] != u'>')
                        ++j;
                    valeur = t.mid(debut, j - debut).toString();
                }
            }
            attributs += QLatin1Char(' ') + cle;
            if (avecValeur) {
                valeur.replace(u'"', QLatin1String("&quot;"))
                    .replace(u'<', QLatin1String("&lt;"))
                    .replace(u'>', QLatin1String("&gt;"));
                attributs += QLatin1String("=\"") + valeur + QLatin1Char('"');
            }
        }
        // A tag cut by the end of the page opens nothing.
        if (!fermee)
            return t.size();
        if (nom == u"script")
            return SauterJusquA(j, u"</script");
        if (nom == u"style") {
            const qsizetype fin = t.indexOf(u"</style", j, Qt::CaseInsensitive);
            QString regles = t.mid(j, (fin < 0 ? t.size() : fin) - j).toString();
            regles.replace(u'<', u' ');
            r.Html += QLatin1String("<style>") + regles + QLatin1String("</style>");
            return SauterJusquA(j, u"</style");
        }
        if (const FamilleFermee* f = FamillePour(nom)) {
            for (std::size_t k = pile.size(); k-- > 0;) {
                if (NomDans(pile[k], f->fermes)) {
                    FermerJusqua(k);
                    break;
                }
                if (NomDans(pile[k], f->limites))
                    break;
            }
        }
        ++r.Elements;
        r.Html += QLatin1Char('<') + nom + attributs + QLatin1Char('>');
        if (nom == u"img") {
            ++r.Images;
            r.ImagesEnLigneMax = std::max(r.ImagesEnLigneMax, ++imagesEnLigne);
        } else if (CommenceUneLigne(nom)) {
            imagesEnLigne = 0;
            ++r.Lignes;
        }
        // Qt may keep what follows a style sheet's link inside it, whatever
        // closes it here: each link counts as one more level for every
        // element after it.
        if (nom == u"link")
            ++liens;
        if (ElementVide(nom)) {
            r.CoutAnalyse += static_cast<qint64>(pile.size()) + liens + 1;
            return j;
        }
        pile.push_back(nom);
        if (nom == u"table")
            r.TableauxMax = std::max(r.TableauxMax, ++tableaux);
        r.ProfondeurMax = std::max(r.ProfondeurMax, static_cast<int>(pile.size()) + liens);
        r.CoutAnalyse += static_cast<qint64>(pile.size()) + liens;
        if (autoFermee)
            Depiler();
        return j;
    }

    // Past the closing tag that begins with `fin`, or to the end of the page.
    qsizetype SauterJusquA(qsizetype i, QStringView fin) const
    {
        const qsizetype k = t.indexOf(fin, i, Qt::CaseInsensitive);
        if (k < 0)
            return t.size();
        const qsizetype g = t.indexOf(u'>', k);
        return g < 0 ? t.size() : g + 1;
    }

    QStringView t;
    qint64 m_coutMax;
    TPageReecrite r;
    std::vector<QString> pile;
    int tableaux = 0;
    int liens = 0;
    qint64 imagesEnLigne = 0;
};

} // namespace

TPageReecrite ReecrirePageHTML(QStringView texte, qint64 coutMax)
{
    return Reecrivain(texte, coutMax).Reecrire();
}
