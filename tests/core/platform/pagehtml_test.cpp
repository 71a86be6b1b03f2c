#include "core/platform/pagehtml.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// The charset a page declares is the one it is read in: the header's first,
// then its <meta>; without one, valid UTF-8 or else Windows-1252.
TEST(PageHTML, APageIsReadInTheCharsetItDeclares)
{
    const QByteArray latin1 = "<p>Derni\xE8re mise \xE0 jour</p>";
    const QString attendu = QStringLiteral("<p>Dernière mise à jour</p>");
    const QByteArray metaLatin1 = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=ISO-8859-1\"></head>";
    const QByteArray utf8 = attendu.toUtf8();
    const struct {
        const char* nom;
        QByteArray corps;
        QByteArray type;
        QString texte;
    } cas[] = {
        {"en-tête ISO-8859-1", latin1, "text/html; charset=ISO-8859-1", attendu},
        {"en-tête entre guillemets", latin1, "text/html;charset=\"iso-8859-1\"", attendu},
        {"en-tête latin1, Windows-1252 en plus", "\x80 \x9C", "text/html; charset=latin1", QStringLiteral("€ œ")},
        {"meta http-equiv", metaLatin1 + latin1, "text/html", QString::fromLatin1(metaLatin1) + attendu},
        {"meta charset", "<meta charset='windows-1252'>\x80", "", QStringLiteral("<meta charset='windows-1252'>€")},
        {"meta ISO-8859-15", "<META CHARSET=iso-8859-15>\xA4\xBD", "text/html",
         QStringLiteral("<META CHARSET=iso-8859-15>€œ")},
        {"l'en-tête avant la meta", "<meta charset=\"iso-8859-1\">" + utf8, "text/html; charset=utf-8",
         "<meta charset=\"iso-8859-1\">" + attendu},
        {"charset inconnu, UTF-8 valide", utf8, "text/html; charset=x-inconnu", attendu},
        {"rien de déclaré, UTF-8 valide", utf8, "", attendu},
        {"rien de déclaré, pas de l'UTF-8", latin1, "text/html", attendu},
        {"marque d'ordre UTF-8", "\xEF\xBB\xBF" + utf8, "text/html; charset=iso-8859-1", attendu},
        {"une meta trop loin ne compte pas", QByteArray(5000, ' ') + "<meta charset=utf-8>\xE8", "",
         QString(5000, QLatin1Char(' ')) + QStringLiteral("<meta charset=utf-8>è")},
    };
    for (const auto& c : cas)
        EXPECT_EQ(DecoderPageHTML(c.corps, c.type), c.texte) << c.nom;
}

namespace {

QString Repete(const QString& AMorceau, int AFois)
{
    QString s;
    for (int i = 0; i < AFois; ++i)
        s += AMorceau;
    return s;
}

// The deepest nesting of tables in the document Qt made of a text.
int TableauxLusParQt(const QString& AHtml)
{
    QTextDocument document;
    document.setHtml(AHtml);
    int max = 0;
    std::vector<std::pair<QTextFrame*, int>> pile{{document.rootFrame(), 0}};
    while (!pile.empty()) {
        auto [cadre, n] = pile.back();
        pile.pop_back();
        max = std::max(max, n);
        for (QTextFrame* f : cadre->childFrames())
            pile.push_back({f, n + (qobject_cast<QTextTable*>(f) ? 1 : 0)});
    }
    return max;
}

} // namespace

// A page is written again so that every element is closed where it was
// counted: what a trick of quotes, comments or stray tags hides from a count
// of the text is not hidden from the count of the written page.
TEST(PageReecrite, EveryElementIsClosedWhereItWasCounted)
{
    const struct {
        const char* nom;
        QString page;
        QString attendu;
    } cas[] = {
        {"paragraphs left open", "<p>a<p>b", "<p>a</p><p>b</p>"},
        {"list items left open", "<ul><li>a<li>b</ul>c", "<ul><li>a</li><li>b</li></ul>c"},
        {"cells and rows left open", "<table><tr><td>a<td>b<tr><td>c</table>",
         "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>"},
        {"an element closed by its parent", "<div><span>x</div>y", "<div><span>x</span></div>y"},
        {"a closing tag in an attribute", "<table title='</table>'><tr><td>x",
         "<table title=\"&lt;/table&gt;\"><tr><td>x</td></tr></table>"},
        {"quotes of both kinds", "<a href=\"a'b\" title='c\"d' id=e>z</a>",
         "<a href=\"a'b\" title=\"c&quot;d\" id=\"e\">z</a>"},
        {"a comment", "<!-- <table><tr><td> -->x", "x"},
        {"a declaration", "<!DOCTYPE html><?xml x?>x", "x"},
        {"stray closing tags", "</table></div>x</b>", "x"},
        {"angle brackets in text", "a < b > c <2", "a &lt; b &gt; c &lt;2"},
        {"a script", "<script>document.write('<table>')</script>x", "x"},
        {"a style sheet", "<STYLE>p > b { color: red }</STYLE>x", "<style>p > b { color: red }</style>x"},
        {"elements without content", "<img src=a.png><br><hr>x", "<img src=\"a.png\"><br><hr>x"},
        {"a style sheet's link", "<link rel=stylesheet href=a.css><p>x", "<link rel=\"stylesheet\" href=\"a.css\"><p>x</p>"},
        {"a closed empty element", "<div/>x", "<div></div>x"},
        {"a tag cut by the end", "x<table title='", "x"},
        {"upper case names", "<TABLE><TR><TD>x</TD></TR></TABLE>", "<table><tr><td>x</td></tr></table>"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ReecrirePageHTML(c.page).Html, c.attendu) << c.nom;
}

// What is counted is what Qt reads: the tables nested in the written page are
// the tables of the document Qt makes of it, whatever tricks the page plays.
TEST(PageReecrite, QtNestsTheWrittenPageAsItWasCounted)
{
    const struct {
        const char* nom;
        QString page;
        int tableaux;
    } cas[] = {
        {"nested tables", Repete("<table><tr><td>", 30) + "x", 30},
        {"closing tags hidden in attributes", Repete("<table title='</table></table>'><tr><td>", 30) + "x", 30},
        {"closing tags hidden by unbalanced quotes", Repete("<table title=\"a'</table>\"><tr><td>", 30), 30},
        {"closing tags in comments", Repete("<table><tr><td><!-- </td></tr></table> -->", 30), 30},
        {"tables one after the other", Repete("<table><tr><td>a</td></tr></table>", 30), 1},
        {"tables closed by a stray tag", Repete("<table><tr><td>a</table>", 30), 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const TPageReecrite r = ReecrirePageHTML(c.page);
        EXPECT_EQ(r.TableauxMax, c.tableaux);
        EXPECT_EQ(TableauxLusParQt(r.Html), c.tableaux);
    }
}

// The cost of Qt's reading grows with the square of the nesting, whichever
// element nests; flat pages cost little however long.
TEST(PageReecrite, TheCostOfReadingCountsTheNesting)
{
    const struct {
        const char* nom;
        QString page;
        qint64 coutMin;
        qint64 coutMax;
    } cas[] = {
        {"4,000 nested lists", Repete("<ul><li>x", 4000), 30'000'000, 40'000'000},
        {"4,000 nested divisions", Repete("<div>", 4000), 7'000'000, 9'000'000},
        {"4,000 nested quotes", Repete("<blockquote>", 4000), 7'000'000, 9'000'000},
        {"4,000 paragraphs left open", Repete("<p>ligne", 4000), 4000, 4000},
        {"4,000 list items left open", "<ul>" + Repete("<li>ligne", 4000), 4001, 8001},
        {"4,000 line breaks", Repete("ligne<br>", 4000), 4000, 4000},
        {"4,000 style sheet links", Repete("<link rel=stylesheet href=a.css>", 4000), 8'000'000, 9'000'000},
    };
    for (const auto& c : cas) {
        const qint64 cout = ReecrirePageHTML(c.page).CoutAnalyse;
        EXPECT_GE(cout, c.coutMin) << c.nom;
        EXPECT_LE(cout, c.coutMax) << c.nom;
    }
    // Images are counted by line: a paragraph, a cell or an item begins one.
    const struct {
        const char* nom;
        QString page;
        qint64 images;
        qint64 enLigne;
    } images[] = {
        {"one line", Repete("x<img src=a.png>", 700), 700, 700},
        {"one paragraph each", Repete("<p><img src=a.png>", 700), 700, 1},
        {"lines begun by empty divisions", Repete("<img src=a.png><div></div>", 700), 700, 1},
        {"empty lists begin no line", Repete("<img src=a.png><ul></ul>", 700), 700, 700},
        {"empty tables begin no line", Repete("<img src=a.png><table></table>", 700), 700, 700},
    };
    for (const auto& c : images) {
        const TPageReecrite r = ReecrirePageHTML(c.page);
        EXPECT_EQ(r.Images, c.images) << c.nom;
        EXPECT_EQ(r.ImagesEnLigneMax, c.enLigne) << c.nom;
    }
}
