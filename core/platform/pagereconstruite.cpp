#include "core/platform/pagereconstruite.h"

#include "core/platform/entiteshtml.h"
#include "core/platform/stylepermis.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

enum class Genre : std::uint8_t {
    Transparent, // the tag is left out, its content kept
    Vide,        // the tag is left out, it has no content
    Brut,        // the tag and its content are left out (scripts, titles, frames)
    Style,       // a style sheet, written again
    Paragraphe,  // p, and the headings, and pre: text only inside
    Bloc,        // div, blockquote and the sections: anything inside
    Liste,       // ul, ol, dl
    Item,        // li, dt, dd
    Tableau,
    Rangee,
    Cellule,
    EnLigne, // emphasis
    Lien,
    Image,
    Saut,  // br
    Filet, // hr
};

struct Element {
    const char16_t* Nom;
    Genre Sorte;
    // The name written; the element's own when null.
    const char16_t* Ecrit = nullptr;
};

constexpr Element Elements[] = {
    {u"p", Genre::Paragraphe},
    {u"h1", Genre::Paragraphe},
    {u"h2", Genre::Paragraphe},
    {u"h3", Genre::Paragraphe},
    {u"h4", Genre::Paragraphe},
    {u"h5", Genre::Paragraphe},
    {u"h6", Genre::Paragraphe},
    {u"pre", Genre::Paragraphe},
    {u"div", Genre::Bloc},
    {u"blockquote", Genre::Bloc},
    {u"center", Genre::Bloc, u"div"},
    {u"nav", Genre::Bloc, u"div"},
    {u"section", Genre::Bloc, u"div"},
    {u"article", Genre::Bloc, u"div"},
    {u"header", Genre::Bloc, u"div"},
    {u"footer", Genre::Bloc, u"div"},
    {u"main", Genre::Bloc, u"div"},
    {u"aside", Genre::Bloc, u"div"},
    {u"figure", Genre::Bloc, u"div"},
    {u"figcaption", Genre::Bloc, u"div"},
    {u"address", Genre::Bloc, u"div"},
    {u"ul", Genre::Liste},
    {u"ol", Genre::Liste},
    {u"dl", Genre::Liste},
    {u"li", Genre::Item},
    {u"dt", Genre::Item},
    {u"dd", Genre::Item},
    {u"table", Genre::Tableau},
    {u"tr", Genre::Rangee},
    {u"td", Genre::Cellule},
    {u"th", Genre::Cellule},
    {u"b", Genre::EnLigne},
    {u"i", Genre::EnLigne},
    {u"u", Genre::EnLigne},
    {u"s", Genre::EnLigne},
    {u"strike", Genre::EnLigne, u"s"},
    {u"del", Genre::EnLigne, u"s"},
    {u"ins", Genre::EnLigne, u"u"},
    {u"em", Genre::EnLigne},
    {u"strong", Genre::EnLigne},
    {u"code", Genre::EnLigne},
    {u"tt", Genre::EnLigne},
    {u"kbd", Genre::EnLigne},
    {u"samp", Genre::EnLigne},
    {u"var", Genre::EnLigne},
    {u"cite", Genre::EnLigne},
    {u"dfn", Genre::EnLigne, u"i"},
    {u"small", Genre::EnLigne},
    {u"sub", Genre::EnLigne},
    {u"sup", Genre::EnLigne},
    {u"span", Genre::EnLigne},
    {u"abbr", Genre::EnLigne, u"span"},
    {u"mark", Genre::EnLigne, u"span"},
    {u"q", Genre::EnLigne, u"span"},
    {u"font", Genre::EnLigne},
    {u"a", Genre::Lien},
    {u"img", Genre::Image},
    {u"br", Genre::Saut},
    {u"hr", Genre::Filet},
    {u"style", Genre::Style},
    {u"script", Genre::Brut},
    {u"title", Genre::Brut},
    {u"textarea", Genre::Brut},
    {u"xmp", Genre::Brut},
    {u"iframe", Genre::Brut},
    {u"noembed", Genre::Brut},
    {u"noframes", Genre::Brut},
    {u"noscript", Genre::Brut},
    {u"template", Genre::Brut},
    {u"object", Genre::Brut},
    {u"applet", Genre::Brut},
    {u"select", Genre::Brut},
    {u"svg", Genre::Brut},
    {u"math", Genre::Brut},
    {u"plaintext", Genre::Brut},
    {u"meta", Genre::Vide},
    {u"link", Genre::Vide},
    {u"base", Genre::Vide},
    {u"input", Genre::Vide},
    {u"embed", Genre::Vide},
    {u"source", Genre::Vide},
    {u"track", Genre::Vide},
    {u"wbr", Genre::Vide},
    {u"param", Genre::Vide},
    {u"area", Genre::Vide},
    {u"col", Genre::Vide},
};

const Element ElementInconnu{u"", Genre::Transparent};

const Element& ElementNomme(QStringView ANom)
{
    // Looked up for every tag of the page: a page of a million tags reads
    // each in one step.
    static const std::unordered_map<std::u16string_view, const Element*> index = [] {
        std::unordered_map<std::u16string_view, const Element*> h;
        for (const Element& e : Elements)
            h.emplace(e.Nom, &e);
        return h;
    }();
    const auto trouve = index.find(std::u16string_view(ANom.utf16(), static_cast<std::size_t>(ANom.size())));
    return trouve == index.end() ? ElementInconnu : *trouve->second;
}

bool LettreAscii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool LettreNom(QChar c)
{
    return LettreAscii(c) || (c.unicode() >= u'0' && c.unicode() <= u'9');
}

bool LettreNomAttribut(QChar c)
{
    return LettreNom(c) || c == u'-' || c == u'_' || c == u':' || c == u'.';
}

// HTML's own white space.
bool Blanc(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f';
}

// Characters no page shows: controls, and the ones that turn the direction
// of the text around what follows them (a name "abc<U+202E>gnp.exe" shows
// as "abcexe.png").
bool CaractereMontre(char16_t u)
{
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
        return false;
    if ((u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069))
        return false;
    return u != 0xFEFF && u != 0xFFFE && u != 0xFFFF;
}

// An anchor's name, an id or a class: letters, digits and a few signs.
bool NomSimple(QStringView ANom, int ALongueurMax)
{
    if (ANom.isEmpty() || ANom.size() > ALongueurMax)
        return false;
    for (QChar c : ANom)
        if (!(LettreNom(c) || c == u'-' || c == u'_' || c == u'.' || c == u':'))
            return false;
    return true;
}

QString EchapperAttribut(QStringView AValeur)
{
    QString s;
    s.reserve(AValeur.size());
    for (QChar c : AValeur) {
        switch (c.unicode()) {
        case u'&': s += QLatin1String("&amp;"); break;
        case u'<': s += QLatin1String("&lt;"); break;
        case u'>': s += QLatin1String("&gt;"); break;
        case u'"': s += QLatin1String("&quot;"); break;
        default: s += c; break;
        }
    }
    return s;
}

// A whole number of at most 7 digits, clamped into [AMin, AMax]; false when
// it is none.
bool EntierBorne(QStringView AValeur, int AMin, int AMax, int& AResultat)
{
    const QStringView v = AValeur.trimmed();
    qsizetype n = 0;
    while (n < v.size() && v[n].unicode() >= u'0' && v[n].unicode() <= u'9')
        ++n;
    if (n == 0)
        return false;
    qint64 x = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(n, 8); ++i)
        x = x * 10 + (v[i].unicode() - u'0');
    if (n > 8)
        x = AMax;
    AResultat = static_cast<int>(std::clamp<qint64>(x, AMin, AMax));
    return true;
}

// A width as a table or a cell may have it: pixels up to 2,000, or a
// percentage up to 100.
QString LargeurPermise(QStringView AValeur)
{
    const QStringView v = AValeur.trimmed();
    int n = 0;
    if (!EntierBorne(v, 0, 2000, n))
        return {};
    if (v.endsWith(u'%'))
        return QString::number(std::min(n, 100)) + QLatin1Char('%');
    return QString::number(n);
}

// An attribute as read: its name in lower case (no name of the lists is
// longer than this), its value as written in the page.
struct Attribut {
    std::array<char16_t, 16> Nom;
    std::size_t Longueur;
    QStringView Valeur;
    std::u16string_view NomLu() const { return {Nom.data(), Longueur}; }
};

// A tag's attributes as read: a tag with thousands keeps the first of them.
constexpr std::size_t AttributsLusMax = 32;
// The longest link kept, and the longest style attribute read.
constexpr qsizetype AdresseLienMax = 2048;
constexpr qsizetype StyleAttributMax = 16384;

class Reconstructeur {
public:
    Reconstructeur(QStringView ATexte, const TReglesReconstruction& ARegles)
        : t(ATexte), m_regles(ARegles), b(ARegles.Bornes)
    {
    }

    TPageReconstruite Reconstruire()
    {
        qsizetype i = 0;
        while (i < t.size() && !m_fin) {
            const qsizetype chevron = t.indexOf(u'<', i);
            const qsizetype finTexte = chevron < 0 ? t.size() : chevron;
            if (finTexte > i)
                Texte(t.mid(i, finTexte - i));
            i = finTexte;
            if (i >= t.size() || m_fin)
                break;
            i = Balise(i);
        }
        FermerJusqua(0);
        if (m_fin)
            m_corps += QStringLiteral("<p>") + TexteFinPageCoupee() + QStringLiteral("</p>");
        const QString styles = StylesDansLeurCout();
        r.Html.reserve(m_corps.size() + styles.size() + 16);
        if (!styles.isEmpty())
            r.Html += QStringLiteral("<style>") + styles + QStringLiteral("</style>");
        r.Html += m_corps;
        r.Caracteres = m_caracteres;
        return std::move(r);
    }

private:
    struct Ouvert {
        const Element* Sorte;
        const char16_t* Ecrit;
        // Tables or lists left out inside this one, beyond the depth: their
        // closing tags are theirs, not this one's.
        int Fantomes = 0;
        // The columns of a row so far.
        int Colonnes = 0;
    };

    // ---- reading ---------------------------------------------------------

    // At "<": a tag, a comment, a declaration, or a "<" of the text.
    qsizetype Balise(qsizetype i)
    {
        if (t.mid(i, 4) == u"<!--") {
            const qsizetype fin = t.indexOf(u"-->", i + 4);
            return fin < 0 ? t.size() : fin + 3;
        }
        if (i + 1 < t.size() && (t[i + 1] == u'!' || t[i + 1] == u'?')) {
            // A declaration, CDATA or a processing instruction: up to its ">".
            const qsizetype fin = t.indexOf(u'>', i);
            return fin < 0 ? t.size() : fin + 1;
        }
        if (i + 1 < t.size() && t[i + 1] == u'/' && i + 2 < t.size() && LettreAscii(t[i + 2])) {
            const qsizetype apres = Nom(i + 2, m_nom, LettreNom);
            const qsizetype fin = t.indexOf(u'>', apres);
            Fermante(m_nom);
            return fin < 0 ? t.size() : fin + 1;
        }
        if (i + 1 < t.size() && LettreAscii(t[i + 1]))
            return Ouvrante(i + 1);
        Texte(t.mid(i, 1));
        return i + 1;
    }

    qsizetype Nom(qsizetype i, QString& ANom, bool (*ALettre)(QChar)) const
    {
        const qsizetype debut = i;
        while (i < t.size() && ALettre(t[i]))
            ++i;
        // Only the first letters count: no name of the lists is longer.
        const qsizetype n = std::min<qsizetype>(i - debut, 32);
        ANom.resize(n);
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t u = t[debut + k].unicode();
            ANom[k] = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
        }
        return i;
    }

    qsizetype Ouvrante(qsizetype i)
    {
        qsizetype j = Nom(i, m_nom, LettreNom);
        // Not copied: a copy would make the next tag's name a new string.
        const QString& nom = m_nom;
        m_attributs.clear();
        bool fermee = false;
        while (j < t.size()) {
            while (j < t.size() && Blanc(t[j]))
                ++j;
            if (j >= t.size())
                break;
            const QChar c = t[j];
            if (c == u'>') {
                fermee = true;
                ++j;
                break;
            }
            const qsizetype apresCle = Nom(j, m_cle, LettreNomAttribut);
            if (m_cle.isEmpty()) {
                // A stray character; a quoted text there is skipped whole.
                if (c == u'"' || c == u'\'') {
                    const qsizetype q = t.indexOf(c, j + 1);
                    j = q < 0 ? t.size() : q + 1;
                } else
                    ++j;
                continue;
            }
            j = apresCle;
            while (j < t.size() && Blanc(t[j]))
                ++j;
            QStringView valeur;
            if (j < t.size() && t[j] == u'=') {
                ++j;
                while (j < t.size() && Blanc(t[j]))
                    ++j;
                if (j < t.size() && (t[j] == u'"' || t[j] == u'\'')) {
                    const qsizetype q = t.indexOf(t[j], j + 1);
                    const qsizetype fin = q < 0 ? t.size() : q;
                    valeur = t.mid(j + 1, fin - j - 1);
                    j = q < 0 ? t.size() : q + 1;
                } else {
                    const qsizetype debut = j;
                    while (j < t.size() && !Blanc(t[j]) && t[j] != u'>')
                        ++j;
                    valeur = t.mid(debut, j - debut);
                }
            }
            if (m_attributs.size() < AttributsLusMax && m_cle.size() <= 16) {
                Attribut a{{}, static_cast<std::size_t>(m_cle.size()), valeur};
                std::copy(m_cle.utf16(), m_cle.utf16() + m_cle.size(), a.Nom.begin());
                m_attributs.push_back(a);
            }
        }
        // A tag cut by the end of the page opens nothing.
        if (!fermee)
            return t.size();
        const Element& e = ElementNomme(nom);
        switch (e.Sorte) {
        case Genre::Brut:
            return Apres(j, nom);
        case Genre::Style: {
            const qsizetype fin = FinContenu(j, nom);
            Style(t.mid(j, fin - j));
            return Apres(j, nom);
        }
        case Genre::Transparent:
        case Genre::Vide:
            return j;
        default:
            Ouvrir(e);
            return j;
        }
    }

    // Where the element's content ends: at its closing tag, else at the end.
    qsizetype FinContenu(qsizetype i, const QString& ANom) const
    {
        const qsizetype k = t.indexOf(QStringLiteral("</") + ANom, i, Qt::CaseInsensitive);
        return k < 0 ? t.size() : k;
    }

    // Past the element's closing tag, or at the end.
    qsizetype Apres(qsizetype i, const QString& ANom) const
    {
        const qsizetype k = FinContenu(i, ANom);
        if (k >= t.size())
            return t.size();
        const qsizetype g = t.indexOf(u'>', k);
        return g < 0 ? t.size() : g + 1;
    }

    QStringView Valeur(const char16_t* ANom) const
    {
        for (const Attribut& a : m_attributs)
            if (a.NomLu() == ANom)
                return a.Valeur;
        return {};
    }

    bool Present(const char16_t* ANom) const
    {
        for (const Attribut& a : m_attributs)
            if (a.NomLu() == ANom)
                return true;
        return false;
    }

    // ---- the text ----------------------------------------------------------

    bool DansPre() const
    {
        for (const Ouvert& o : m_pile)
            if (o.Ecrit == std::u16string_view(u"pre"))
                return true;
        return false;
    }

    void Texte(QStringView ABrut)
    {
        const bool pre = DansPre();
        for (qsizetype i = 0; i < ABrut.size() && !m_fin;) {
            // The rest of a paragraph cut at its bound is not even read.
            if (m_ligneCoupee)
                return;
            const char16_t u = ABrut[i].unicode();
            if (u == u'&') {
                m_lu.clear();
                i = LireEntiteHTML(ABrut, i, m_lu);
                if (m_lu.size() == 1 && !CaractereMontre(m_lu[0].unicode()))
                    continue;
                Caracteres(m_lu);
                continue;
            }
            // A pair of surrogates is one character; half of one is none.
            if (QChar::isSurrogate(u)) {
                if (QChar::isHighSurrogate(u) && i + 1 < ABrut.size() && ABrut[i + 1].isLowSurrogate()) {
                    Caracteres(ABrut.mid(i, 2));
                    i += 2;
                } else
                    ++i;
                continue;
            }
            ++i;
            if (Blanc(QChar(u))) {
                if (!pre)
                    Espace();
                else if (u != u'\r' && u != u'\f')
                    Caracteres(ABrut.mid(i - 1, 1));
                continue;
            }
            if (CaractereMontre(u))
                Caracteres(ABrut.mid(i - 1, 1));
        }
    }

    // White space outside a preformatted text: one space for a run of them,
    // none where no text goes.
    void Espace()
    {
        if (m_espace || m_caracteresLigne == 0 || ContexteSansTexte())
            return;
        m_espace = true;
        Caracteres(u" ");
        m_espace = true;
    }

    // A table, a row or a list takes no text but in its cells and items.
    bool ContexteSansTexte() const
    {
        if (m_pile.empty())
            return false;
        const Genre g = m_pile.back().Sorte->Sorte;
        return g == Genre::Tableau || g == Genre::Rangee || g == Genre::Liste;
    }

    // Characters of the text, written escaped within the bounds of the line
    // and of the page.
    void Caracteres(QStringView ATexte)
    {
        if (m_ligneCoupee)
            return;
        if (!PreparerContenu())
            return;
        if (m_caracteresLigne + ATexte.size() > b.CaracteresParLigneMax) {
            // The rest of the paragraph is left out, and said to be.
            m_ligneCoupee = true;
            r.Coupee = true;
            m_corps += QChar(0x2026);
            return;
        }
        if (m_caracteres + ATexte.size() > b.CaracteresMax) {
            Couper();
            return;
        }
        m_caracteresLigne += ATexte.size();
        m_caracteres += ATexte.size();
        m_espace = false;
        for (QChar c : ATexte) {
            switch (c.unicode()) {
            case u'&': m_corps += QLatin1String("&amp;"); break;
            case u'<': m_corps += QLatin1String("&lt;"); break;
            case u'>': m_corps += QLatin1String("&gt;"); break;
            default: m_corps += c; break;
            }
        }
    }

    // ---- bounds --------------------------------------------------------------

    void Couper()
    {
        m_fin = true;
        r.Coupee = true;
    }

    // One more element written, if the page has room for it.
    bool CompterElement()
    {
        if (r.Elements >= b.ElementsMax) {
            Couper();
            return false;
        }
        ++r.Elements;
        return true;
    }

    void NouvelleLigne()
    {
        m_caracteresLigne = 0;
        m_imagesLigne = 0;
        m_ligneCoupee = false;
        m_espace = false;
    }

    // ---- the elements open -------------------------------------------------

    void Ecrire(const char16_t* AEcrit, const QString& AAttributs = {})
    {
        m_corps += QLatin1Char('<');
        m_corps += QStringView(AEcrit);
        m_corps += AAttributs;
        m_corps += QLatin1Char('>');
    }

    void Empiler(const Element& AElement, const QString& AAttributs = {})
    {
        const char16_t* ecrit = AElement.Ecrit ? AElement.Ecrit : AElement.Nom;
        Ecrire(ecrit, AAttributs);
        m_pile.push_back({&AElement, ecrit});
        if (AElement.Sorte == Genre::Tableau)
            ++m_tableaux;
        else if (AElement.Sorte == Genre::Liste)
            ++m_listes;
        if (EstBloc(AElement.Sorte))
            NouvelleLigne();
    }

    static bool EstBloc(Genre AGenre)
    {
        return AGenre == Genre::Paragraphe || AGenre == Genre::Bloc || AGenre == Genre::Liste || AGenre == Genre::Item
               || AGenre == Genre::Tableau || AGenre == Genre::Rangee || AGenre == Genre::Cellule;
    }

    void Depiler()
    {
        const Ouvert o = m_pile.back();
        m_pile.pop_back();
        m_corps += QLatin1String("</");
        m_corps += QStringView(o.Ecrit);
        m_corps += QLatin1Char('>');
        if (o.Sorte->Sorte == Genre::Tableau)
            --m_tableaux;
        else if (o.Sorte->Sorte == Genre::Liste)
            --m_listes;
        if (EstBloc(o.Sorte->Sorte))
            NouvelleLigne();
    }

    void FermerJusqua(std::size_t AIndice)
    {
        while (m_pile.size() > AIndice)
            Depiler();
    }

    // The innermost open element of the kind, or -1.
    int Dernier(Genre AGenre) const
    {
        for (std::size_t k = m_pile.size(); k-- > 0;)
            if (m_pile[k].Sorte->Sorte == AGenre)
                return static_cast<int>(k);
        return -1;
    }

    // Where the ghosts of tables or lists left out are counted: the innermost
    // open one of the kind, else the page.
    int& Fantomes(Genre AGenre)
    {
        const int k = Dernier(AGenre);
        return k < 0 ? m_fantomesPage[AGenre == Genre::Tableau ? 0 : 1] : m_pile[static_cast<std::size_t>(k)].Fantomes;
    }

    // A block closes the paragraph it would stand in, as in a browser.
    void FermerParagraphe()
    {
        for (std::size_t k = m_pile.size(); k-- > 0;) {
            const Genre g = m_pile[k].Sorte->Sorte;
            if (g == Genre::Paragraphe) {
                FermerJusqua(k);
                return;
            }
            if (g != Genre::EnLigne && g != Genre::Lien)
                return;
        }
    }

    bool Place(int ANiveaux = 1) const
    {
        return static_cast<int>(m_pile.size()) + ANiveaux <= b.ProfondeurMax;
    }

    // Text, a picture or emphasis in a table, a row or a list goes into a
    // cell or an item opened for it.
    bool PreparerContenu()
    {
        if (m_pile.empty())
            return true;
        switch (m_pile.back().Sorte->Sorte) {
        case Genre::Tableau:
            return OuvrirRangee() && OuvrirCellule();
        case Genre::Rangee:
            return OuvrirCellule();
        case Genre::Liste:
            return OuvrirItem(ElementNomme(m_pile.back().Ecrit == std::u16string_view(u"dl") ? u"dd" : u"li"));
        default:
            return true;
        }
    }

    bool OuvrirRangee()
    {
        if (!Place() || !CompterElement())
            return false;
        Empiler(ElementNomme(u"tr"));
        return true;
    }

    bool OuvrirCellule(const Element& ACellule = ElementNomme(u"td"), int AColonnes = 1, const QString& AAttributs = {})
    {
        Ouvert& rangee = m_pile.back();
        if (rangee.Colonnes + AColonnes > b.ColonnesMax || !Place() || !CompterElement())
            return false;
        rangee.Colonnes += AColonnes;
        Empiler(ACellule, AAttributs);
        return true;
    }

    bool OuvrirItem(const Element& AItem)
    {
        if (!Place() || !CompterElement())
            return false;
        Empiler(AItem);
        return true;
    }

    // The attributes every kept element may have: an id, classes, a style.
    QString AttributsCommuns() const
    {
        QString a;
        if (m_attributs.empty())
            return a;
        const QStringView id = Valeur(u"id");
        if (NomSimple(id, 64))
            a += QStringLiteral(" id=\"") + id.toString() + QLatin1Char('"');
        QStringList classes;
        // A value of megabytes is read no further than its start.
        for (QStringView c : Valeur(u"class").left(1024).split(u' ', Qt::SkipEmptyParts))
            if (NomSimple(c, 32) && classes.size() < 4)
                classes.append(c.toString());
        if (!classes.isEmpty())
            a += QStringLiteral(" class=\"") + classes.join(QLatin1Char(' ')) + QLatin1Char('"');
        const QStringView brut = Valeur(u"style");
        const QString style = brut.size() <= StyleAttributMax ? StylePermis(TexteSansEntites(brut)) : QString();
        if (!style.isEmpty())
            a += QStringLiteral(" style=\"") + EchapperAttribut(style) + QLatin1Char('"');
        return a;
    }

    QString Mot(const char16_t* AAttribut, std::initializer_list<const char16_t*> AMots) const
    {
        if (!Present(AAttribut))
            return {};
        const QString v = Valeur(AAttribut).trimmed().toString().toLower();
        for (const char16_t* m : AMots)
            if (v == m)
                return QLatin1Char(' ') + QString::fromUtf16(AAttribut) + QStringLiteral("=\"") + v + QLatin1Char('"');
        return {};
    }

    QString Alignement() const
    {
        return Mot(u"align", {u"left", u"right", u"center", u"justify"});
    }

    QString Couleur(const char16_t* AAttribut) const
    {
        if (!Present(AAttribut))
            return {};
        const QString v = Valeur(AAttribut).trimmed().toString();
        if (!CouleurPermise(v))
            return {};
        return QLatin1Char(' ') + QString::fromUtf16(AAttribut) + QStringLiteral("=\"") + v + QLatin1Char('"');
    }

    QString Entier(const char16_t* AAttribut, int AMin, int AMax) const
    {
        int n = 0;
        if (!EntierBorne(Valeur(AAttribut), AMin, AMax, n))
            return {};
        return QLatin1Char(' ') + QString::fromUtf16(AAttribut) + QStringLiteral("=\"") + QString::number(n)
               + QLatin1Char('"');
    }

    QString Largeur() const
    {
        const QString l = LargeurPermise(Valeur(u"width"));
        return l.isEmpty() ? l : QStringLiteral(" width=\"") + l + QLatin1Char('"');
    }

    // ---- addresses ------------------------------------------------------------

    // The scheme of an address, lower case; empty for a relative one.
    static QString Schema(QStringView AAdresse)
    {
        for (qsizetype i = 0; i < AAdresse.size(); ++i) {
            const QChar c = AAdresse[i];
            if (c == u':')
                return i > 0 ? AAdresse.left(i).toString().toLower() : QStringLiteral(":");
            if (!(LettreNom(c) || c == u'+' || c == u'-' || c == u'.'))
                return {};
        }
        return {};
    }

    // An address with no character a browser would drop or read otherwise:
    // "java\tscript:" is no relative name.
    static bool AdresseNette(QStringView AAdresse)
    {
        for (QChar c : AAdresse)
            if (c.unicode() <= 0x20 || c.unicode() == 0x7F || c == u'\\' || !CaractereMontre(c.unicode()))
                return false;
        return true;
    }

    QString LienPermis(QStringView ABrut) const
    {
        // Each character of an address written as a reference is at most 10.
        if (ABrut.size() > 10 * AdresseLienMax)
            return {};
        const QString adresse = TexteSansEntites(ABrut).trimmed();
        if (adresse.isEmpty() || adresse.size() > AdresseLienMax || !AdresseNette(adresse))
            return {};
        const QString schema = Schema(adresse);
        if (schema == u"http" || schema == u"https" || schema == u"mailto")
            return adresse;
        if (schema == u"file")
            return m_regles.LiensFichiers ? adresse : QString();
        if (!schema.isEmpty())
            return {};
        // An anchor of the page itself.
        if (adresse.startsWith(u'#'))
            return adresse;
        // A name relative to the page: only for a page of the program's own
        // folders ("//host/..." names another machine).
        if (m_regles.FichiersLocaux && !adresse.startsWith(QStringLiteral("//")))
            return adresse;
        return {};
    }

    QString ImagePermise(QStringView ABrut) const
    {
        const QString adresse = TexteSansEntites(ABrut).trimmed();
        if (adresse.isEmpty() || !AdresseNette(adresse))
            return {};
        const QString schema = Schema(adresse);
        if (schema == u"data")
            return adresse.size() <= TailleImageDonneesMax * 4 / 3 + 1024
                           && adresse.startsWith(QStringLiteral("data:image/"), Qt::CaseInsensitive)
                       ? adresse
                       : QString();
        if (!m_regles.FichiersLocaux || adresse.size() > 2048 || adresse.startsWith(QStringLiteral("//")))
            return {};
        return schema.isEmpty() || schema == u"file" ? adresse : QString();
    }

    // ---- opening and closing --------------------------------------------------

    void Ouvrir(const Element& AElement)
    {
        switch (AElement.Sorte) {
        case Genre::Paragraphe:
        case Genre::Bloc:
            FermerParagraphe();
            if (!PreparerContenu() || !Place() || !CompterElement())
                return;
            Empiler(AElement, AttributsCommuns() + Alignement());
            return;
        case Genre::Liste: {
            FermerParagraphe();
            if (!PreparerContenu())
                return;
            if (m_listes >= b.ListesMax || !Place(2)) {
                ++Fantomes(Genre::Liste);
                return;
            }
            if (!CompterElement())
                return;
            QString a = AttributsCommuns();
            if (AElement.Nom == std::u16string_view(u"ol")) {
                const QString type = Valeur(u"type").trimmed().toString();
                if (type == u"1" || type == u"a" || type == u"A" || type == u"i" || type == u"I")
                    a += QStringLiteral(" type=\"") + type + QLatin1Char('"');
            }
            Empiler(AElement, a);
            return;
        }
        case Genre::Item: {
            const int liste = Dernier(Genre::Liste);
            if (Fantomes(Genre::Liste) > 0) {
                Saut();
                return;
            }
            // An item outside any list, or in a cell of a table inside one,
            // reads as a line of its own.
            if (liste < 0 || Dernier(Genre::Tableau) > liste) {
                Saut();
                return;
            }
            FermerJusqua(static_cast<std::size_t>(liste) + 1);
            if (!Place() || !CompterElement())
                return;
            Empiler(AElement, AttributsCommuns());
            return;
        }
        case Genre::Tableau: {
            FermerParagraphe();
            if (!PreparerContenu())
                return;
            // Room for the table, its row and its cell.
            if (m_tableaux >= b.TableauxMax || !Place(3)) {
                ++Fantomes(Genre::Tableau);
                return;
            }
            if (!CompterElement())
                return;
            Empiler(AElement, AttributsCommuns() + Alignement() + Entier(u"border", 0, 4)
                                  + Entier(u"cellspacing", 0, 16) + Entier(u"cellpadding", 0, 16) + Largeur()
                                  + Couleur(u"bgcolor"));
            return;
        }
        case Genre::Rangee: {
            const int tableau = Dernier(Genre::Tableau);
            if (tableau < 0)
                return;
            if (m_pile[static_cast<std::size_t>(tableau)].Fantomes > 0) {
                Saut();
                return;
            }
            FermerJusqua(static_cast<std::size_t>(tableau) + 1);
            if (!CompterElement())
                return;
            Empiler(AElement, AttributsCommuns() + Mot(u"valign", {u"top", u"middle", u"bottom", u"baseline"}));
            return;
        }
        case Genre::Cellule: {
            const int tableau = Dernier(Genre::Tableau);
            if (tableau < 0)
                return;
            if (m_pile[static_cast<std::size_t>(tableau)].Fantomes > 0) {
                Caracteres(u" ");
                return;
            }
            int colonnes = 1;
            EntierBorne(Valeur(u"colspan"), 1, b.EtendueMax, colonnes);
            int rangee = Dernier(Genre::Rangee);
            if (rangee < tableau) {
                FermerJusqua(static_cast<std::size_t>(tableau) + 1);
                if (!OuvrirRangee())
                    return;
                rangee = static_cast<int>(m_pile.size()) - 1;
            }
            // A row past its columns: what follows stays in its last cell.
            if (m_pile[static_cast<std::size_t>(rangee)].Colonnes + colonnes > b.ColonnesMax) {
                r.Coupee = true;
                Caracteres(u" ");
                return;
            }
            FermerJusqua(static_cast<std::size_t>(rangee) + 1);
            QString a = AttributsCommuns() + Alignement() + Mot(u"valign", {u"top", u"middle", u"bottom", u"baseline"})
                        + Largeur() + Couleur(u"bgcolor");
            if (colonnes > 1)
                a += QStringLiteral(" colspan=\"") + QString::number(colonnes) + QLatin1Char('"');
            int rangees = 1;
            if (EntierBorne(Valeur(u"rowspan"), 1, b.EtendueMax, rangees) && rangees > 1)
                a += QStringLiteral(" rowspan=\"") + QString::number(rangees) + QLatin1Char('"');
            OuvrirCellule(AElement, colonnes, a);
            return;
        }
        case Genre::EnLigne:
        case Genre::Lien: {
            if (m_ligneCoupee || !PreparerContenu() || !Place() || !CompterElement())
                return;
            QString a = AttributsCommuns();
            if (AElement.Sorte == Genre::Lien) {
                // A link inside a link closes the first, as in a browser.
                if (const int lien = Dernier(Genre::Lien); lien >= 0)
                    FermerJusqua(static_cast<std::size_t>(lien));
                const QString href = LienPermis(Valeur(u"href"));
                if (!href.isEmpty())
                    a += QStringLiteral(" href=\"") + EchapperAttribut(href) + QLatin1Char('"');
                const QStringView nom = Valeur(u"name");
                if (NomSimple(nom, 64))
                    a += QStringLiteral(" name=\"") + nom.toString() + QLatin1Char('"');
            } else if (AElement.Nom == std::u16string_view(u"font")) {
                a += Couleur(u"color");
                // Absolute sizes only: relative ones add up when nested.
                const QStringView taille = Valeur(u"size").trimmed();
                if (taille.size() == 1 && taille[0] >= u'1' && taille[0] <= u'7')
                    a += QStringLiteral(" size=\"") + taille.toString() + QLatin1Char('"');
                QString police;
                for (QChar c : Valeur(u"face").left(64))
                    if (LettreNom(c) || c == u' ' || c == u',' || c == u'-')
                        police += c;
                if (!police.trimmed().isEmpty())
                    a += QStringLiteral(" face=\"") + police + QLatin1Char('"');
            }
            Empiler(AElement, a);
            return;
        }
        case Genre::Image:
            Image();
            return;
        case Genre::Saut:
            Saut();
            return;
        case Genre::Filet:
            FermerParagraphe();
            if (!PreparerContenu() || !CompterElement())
                return;
            Ecrire(u"hr", AttributsCommuns());
            NouvelleLigne();
            return;
        default:
            return;
        }
    }

    void Saut()
    {
        if (m_ligneCoupee || m_caracteresLigne >= b.CaracteresParLigneMax || ContexteSansTexte())
            return;
        if (m_caracteres >= b.CaracteresMax) {
            Couper();
            return;
        }
        if (!CompterElement())
            return;
        Ecrire(u"br");
        ++m_caracteresLigne;
        ++m_caracteres;
        m_espace = true;
    }

    void Image()
    {
        if (m_ligneCoupee)
            return;
        const QString src = ImagePermise(Valeur(u"src"));
        if (src.isEmpty())
            return;
        if (r.Images >= b.ImagesMax || m_imagesLigne >= b.ImagesParLigneMax
            || m_caracteres + src.size() > b.CaracteresMax) {
            r.Coupee = true;
            return;
        }
        if (!PreparerContenu() || !CompterElement())
            return;
        QString a = QStringLiteral(" src=\"") + EchapperAttribut(src) + QLatin1Char('"');
        int largeur = 0;
        int hauteur = 0;
        if (EntierBorne(Valeur(u"width"), 1, b.ImageCoteMax, largeur))
            a += QStringLiteral(" width=\"") + QString::number(largeur) + QLatin1Char('"');
        else
            largeur = 0;
        if (EntierBorne(Valeur(u"height"), 1, b.ImageCoteMax, hauteur))
            a += QStringLiteral(" height=\"") + QString::number(hauteur) + QLatin1Char('"');
        else
            hauteur = 0;
        // Pictures are given no style: their size stays the one clamped here.
        Ecrire(u"img", a);
        TTailleImagePage& taille = r.TaillesImages[src];
        taille.Largeur = std::max(taille.Largeur, largeur);
        taille.Hauteur = std::max(taille.Hauteur, hauteur);
        taille.Naturelle = taille.Naturelle || (largeur == 0 && hauteur == 0);
        ++r.Images;
        ++m_imagesLigne;
        m_caracteres += src.size();
        m_espace = false;
    }

    void Fermante(const QString& ANom)
    {
        const Element& e = ElementNomme(ANom);
        switch (e.Sorte) {
        case Genre::Tableau:
        case Genre::Liste: {
            int& fantomes = Fantomes(e.Sorte);
            if (fantomes > 0) {
                --fantomes;
                return;
            }
            const int k = Dernier(e.Sorte);
            if (k >= 0)
                FermerJusqua(static_cast<std::size_t>(k));
            return;
        }
        case Genre::Rangee:
        case Genre::Cellule: {
            const int tableau = Dernier(Genre::Tableau);
            if (tableau < 0 || m_pile[static_cast<std::size_t>(tableau)].Fantomes > 0)
                return;
            FermerNomme(e, static_cast<std::size_t>(tableau) + 1);
            return;
        }
        case Genre::Item: {
            const int liste = Dernier(Genre::Liste);
            if (liste < 0 || m_pile[static_cast<std::size_t>(liste)].Fantomes > 0)
                return;
            FermerNomme(e, static_cast<std::size_t>(liste) + 1);
            return;
        }
        case Genre::Paragraphe:
        case Genre::Bloc:
        case Genre::EnLigne:
        case Genre::Lien:
            FermerNomme(e, 0);
            return;
        default:
            return;
        }
    }

    // Closes the innermost element written as AElement is, above ADebut and
    // within the table cell or list item it stands in.
    void FermerNomme(const Element& AElement, std::size_t ADebut)
    {
        const char16_t* ecrit = AElement.Ecrit ? AElement.Ecrit : AElement.Nom;
        for (std::size_t k = m_pile.size(); k-- > ADebut;) {
            if (std::u16string_view(m_pile[k].Ecrit) == std::u16string_view(ecrit)) {
                FermerJusqua(k);
                return;
            }
            const Genre g = m_pile[k].Sorte->Sorte;
            if (g == Genre::Cellule || g == Genre::Item || g == Genre::Tableau || g == Genre::Liste)
                return;
        }
    }

    void Style(QStringView AFeuille)
    {
        const int reste = b.ReglesStyleMax - static_cast<int>(m_reglesStyle.size());
        if (reste <= 0)
            return;
        for (TRegleStyle& regle : ReglesStylePermises(AFeuille.left(256 * 1024), reste, b.ProfondeurMax))
            m_reglesStyle.push_back(std::move(regle));
    }

    // The rules that Qt matches against every element of the page within
    // the bound of their cost, in the page's order; the others are left out
    // and the page says so.
    QString StylesDansLeurCout()
    {
        // Qt adds the page's body and html to the elements written.
        const qint64 elements = r.Elements + 2;
        qint64 cout = 0;
        QString styles;
        for (const TRegleStyle& regle : m_reglesStyle) {
            cout += regle.Cout * elements;
            if (cout > b.CoutStylesMax) {
                r.Coupee = true;
                m_corps += QStringLiteral("<p>") + TexteStylesCoupes() + QStringLiteral("</p>");
                break;
            }
            styles += EchapperTexteStyle(regle.Texte);
        }
        return styles;
    }

    // A kept sheet holds no "<": it cannot close its element early.
    static QString EchapperTexteStyle(const QString& AFeuille)
    {
        QString s = AFeuille;
        s.replace(u'<', u' ').replace(u'>', u' ');
        return s;
    }

    QStringView t;
    const TReglesReconstruction& m_regles;
    const TBornesPage& b;
    TPageReconstruite r;
    QString m_corps;
    std::vector<TRegleStyle> m_reglesStyle;
    QString m_lu;
    // The names of the tag and of the attribute being read, kept from one
    // tag to the next.
    QString m_nom;
    QString m_cle;
    std::vector<Ouvert> m_pile;
    std::vector<Attribut> m_attributs;
    int m_fantomesPage[2] = {0, 0};
    int m_tableaux = 0;
    int m_listes = 0;
    qint64 m_caracteres = 0;
    qint64 m_caracteresLigne = 0;
    int m_imagesLigne = 0;
    bool m_ligneCoupee = false;
    bool m_espace = false;
    bool m_fin = false;
};

} // namespace

TPageReconstruite ReconstruirePageHTML(QStringView ATexte, const TReglesReconstruction& ARegles)
{
    return Reconstructeur(ATexte, ARegles).Reconstruire();
}

QString TexteFinPageCoupee()
{
    return QStringLiteral("(La suite de cette page est trop longue pour être affichée.)");
}

QString TexteStylesCoupes()
{
    return QStringLiteral("(Une partie de la mise en forme de cette page a été laissée de côté : elle serait trop longue "
                          "à appliquer.)");
}
