// Pages from outside written afresh from a list of elements, attributes and
// styles: what is kept, what is left out, and the bounds that hold whatever
// the page, measured on the document Qt makes of the rebuilt text.
#include "core/platform/entiteshtml.h"
#include "core/platform/pagereconstruite.h"
#include "core/platform/stylepermis.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Concatenates AFois copies of AMorceau after reserving the whole length at once; an AFois of zero
// gives an empty string.
QString Repete(const QString& AMorceau, int AFois)
{
    QString s;
    s.reserve(AMorceau.size() * AFois);
    for (int i = 0; i < AFois; ++i)
        s += AMorceau;
    return s;
}

// The three rule sets used below. The cases show what they do. Distante drops pictures of local
// files and relative links, while Aide keeps both. Journal has its own bounds and also keeps file:
// links and its link class.
const TReglesReconstruction Distante{BornesPageExterieure, false, false};
const TReglesReconstruction Aide{BornesPageExterieure, true, false};
const TReglesReconstruction Journal{BornesPageJournal, true, true};

// What Qt made of a rebuilt page, measured without laying it out.
struct MesureQt {
    int Tableaux = 0;        // tables one inside another
    int Colonnes = 0;        // columns of the widest table
    qsizetype TexteBloc = 0; // characters of the longest paragraph
    int ImagesBloc = 0;      // pictures of the paragraph with most
    qreal CoteImage = 0;     // largest width or height given to a picture
    // Every text block of the document, the paragraphs inside table cells included.
    int Blocs = 0;
    qsizetype Caracteres = 0;
    // Plain text of the whole document, used to check that some text survives the rebuild and how
    // it ends.
    QString Texte;
};

// Loads the HTML into a QTextDocument without laying it out. Frames are walked with an explicit
// stack, so a deeply nested page never deepens the call stack. Then every block and fragment is
// scanned.
MesureQt MesurerQt(const QString& AHtml)
{
    QTextDocument document;
    document.setHtml(AHtml);
    MesureQt m;
    // Each entry pairs a frame with the number of tables enclosing it; the root starts at 0, and a
    // table placed directly in it is pushed with 1.
    std::vector<std::pair<QTextFrame*, int>> pile{{document.rootFrame(), 0}};
    while (!pile.empty()) {
        auto [cadre, n] = pile.back();
        pile.pop_back();
        m.Tableaux = std::max(m.Tableaux, n);
        // Columns are taken from any table frame at any depth, so the widest table anywhere sets
        // Colonnes.
        if (auto* t = qobject_cast<QTextTable*>(cadre))
            m.Colonnes = std::max(m.Colonnes, t->columns());
        // Only child frames that are tables raise the count; any other frame passes its parent's
        // count on unchanged.
        for (QTextFrame* f : cadre->childFrames())
            pile.push_back({f, n + (qobject_cast<QTextTable*>(f) ? 1 : 0)});
    }
    // Iterating blocks from document.begin() visits the blocks of every frame in document order,
    // cells included.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        ++m.Blocs;
        // length() counts the block's separator too, so a paragraph of N characters measures N+1.
        m.TexteBloc = std::max<qsizetype>(m.TexteBloc, b.length());
        int images = 0;
        // A fragment with an image format is one picture. Its width and height are those given in
        // the HTML, 0 when unset, never a loaded picture's size.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            ++images;
            m.CoteImage = std::max({m.CoteImage, f.toImageFormat().width(), f.toImageFormat().height()});
        }
        m.ImagesBloc = std::max(m.ImagesBloc, images);
    }
    m.Caracteres = document.characterCount();
    m.Texte = document.toPlainText();
    return m;
}

} // namespace

// The page is written again from the list: every element closed where it
// was opened, attributes only of the list with values of their forms, text
// escaped, and whatever is not on the list left out or made plain text.
TEST(PageReecrite, EveryElementIsClosedWhereItWasCounted)
{
    // Each case gives a trace name, an input page and the exact HTML expected, with names in lower
    // case and values in double quotes. In the CDATA case, the declaration "<![CDATA[<table>" ends
    // at the first '>', so "]]>" stays as text with its '>' escaped.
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
         "<table><tr><td>x</td></tr></table>"},
        {"a comment", "<!-- <table><tr><td> -->x", "x"},
        {"a declaration, CDATA, an instruction", "<!DOCTYPE html><![CDATA[<table>]]><?xml x?>x", "]]&gt;x"},
        {"stray closing tags", "</table></div>x</b>", "x"},
        {"angle brackets in text", "a < b > c <2", "a &lt; b &gt; c &lt;2"},
        {"a script", "<script>document.write('<table>')</script>x", "x"},
        {"a script never closed", "x<script>document.write('<table>')", "x"},
        {"a title and a frame", "<title>T</title><iframe src=a.html>y</iframe>x", "x"},
        {"a block closes the paragraph", "<p>a<div>b</div>", "<p>a</p><div>b</div>"},
        {"a heading in a heading", "<h1>a<h2>b", "<h1>a</h1><h2>b</h2>"},
        {"sections are divisions", "<nav id=Sommaire><h2>S</h2></nav>", "<div id=\"Sommaire\"><h2>S</h2></div>"},
        {"unknown elements keep their text", "<blink><marquee>x</marquee></blink><custom-tag>y", "xy"},
        {"forms keep their text, not their fields", "<form action=x><input value=v>t</form>", "t"},
        {"a closed empty element", "<div/>x", "<div>x</div>"},
        {"a tag cut by the end", "x<table title='", "x"},
        {"upper case names", "<TABLE><TR><TD>x</TD></TR></TABLE>", "<table><tr><td>x</td></tr></table>"},
        {"text in a table goes in a cell", "<table>x<tr>y</table>",
         "<table><tr><td>x</td></tr><tr><td>y</td></tr></table>"},
        {"text in a list goes in an item", "<ul>x</ul><dl>y</dl>", "<ul><li>x</li></ul><dl><dd>y</dd></dl>"},
        {"white space between cells", "<table>\n <tr>\n  <td>x</td>\n </tr>\n</table>",
         "<table><tr><td>x</td></tr></table>"},
        {"white space folded", "<p>  a \n\t b  </p>", "<p>a b </p>"},
        {"white space of a preformatted text", "<pre>a\n  b</pre>", "<pre>a\n  b</pre>"},
        {"an item outside a list", "<p>a<li>b", "<p>a<br>b</p>"},
        {"a cell outside a table", "<td>a</td>", "a"},
        {"a link in a link", "<a href='#a'>x<a href='#b'>y</a>", "<a href=\"#a\">x</a><a href=\"#b\">y</a>"},
        {"emphasis closed inside its cell only", "<b><table><tr><td>x</b>y</td></tr></table>z</b>",
         "<b><table><tr><td>xy</td></tr></table>z</b>"},
    };
    // Every case uses the help's rules and compares whole strings, so any extra tag, space or
    // quote fails.
    for (const auto& c : cas)
        EXPECT_EQ(ReconstruirePageHTML(c.page, Aide).Html, c.attendu) << c.nom;
}

// The attributes kept, each with a value of its forms; the rest left out.
TEST(PageReecrite, OnlyListedAttributesWithBoundedValuesAreKept)
{
    // regles refers to one of the file's rule sets, which live for the whole test.
    const struct {
        const char* nom;
        const TReglesReconstruction& regles;
        QString page;
        QString attendu;
    } cas[] = {
        {"events, titles and directions", Aide, "<p onclick='x()' title='<img src=a>' dir=rtl lang=fr>a</p>",
         "<p>a</p>"},
        {"ids and classes", Aide, "<p id='s3' class='tab0 autre'>a</p><p id='a b' class='x\"y'>b</p>",
         "<p id=\"s3\" class=\"tab0 autre\">a</p><p>b</p>"},
        {"alignment", Aide, "<p align=CENTER>a</p><p align=middle>b</p>",
         "<p align=\"center\">a</p><p>b</p>"},
        {"spans of a million columns", Aide, "<table><tr><td colspan=1000000 rowspan=99999999999>x</table>",
         "<table><tr><td colspan=\"4\" rowspan=\"4\">x</td></tr></table>"},
        {"spans of no number", Aide, "<table><tr><td colspan=-3 rowspan=abc>x</table>",
         "<table><tr><td>x</td></tr></table>"},
        {"table attributes", Aide,
         "<table border=9 cellspacing=100 cellpadding=2 width=100000 bgcolor=red background=a.png><tr><td>x",
         "<table border=\"4\" cellspacing=\"16\" cellpadding=\"2\" width=\"2000\" bgcolor=\"red\"><tr><td>x</td></tr>"
         "</table>"},
        {"cell widths", Aide, "<table><tr><td width=250%>x<td width=40>y",
         "<table><tr><td width=\"100%\">x</td><td width=\"40\">y</td></tr></table>"},
        {"a picture of 20,000 points", Aide, "<img src=a.png width=20000 height=20000 style='width:9000px'>",
         "<img src=\"a.png\" width=\"1024\" height=\"1024\">"},
        {"a picture of a folder's file for a downloaded page", Distante, "a<img src=a.png>b<img src='/dev/zero'>",
         "ab"},
        {"a picture from the net", Aide, "a<img src='http://exemple.org/a.png'>", "a"},
        {"a picture written in the page", Distante, "<img src='data:image/png;base64,AAAA'>",
         "<img src=\"data:image/png;base64,AAAA\">"},
        {"a page written in a picture", Distante, "<img src='data:text/html,<b>x</b>'>", ""},
        {"links of the allowed schemes", Distante,
         "<a href='https://exemple.org/?a=1&amp;b=2'>w</a><a href='mailto:a@b.fr'>m</a><a href='#s'>s</a>",
         "<a href=\"https://exemple.org/?a=1&amp;b=2\">w</a><a href=\"mailto:a@b.fr\">m</a><a href=\"#s\">s</a>"},
        {"links of other schemes lose their address", Distante,
         "<a href='javascript:alert(1)'>j</a><a href='data:text/html,x'>d</a><a href='file:///etc/passwd'>f</a>"
         "<a href='java&#9;script:x'>t</a><a href=' JAVASCRIPT:x'>u</a><a href='vbscript:x'>v</a>",
         "<a>j</a><a>d</a><a>f</a><a>t</a><a>u</a><a>v</a>"},
        {"relative links of a downloaded page", Distante, "<a href='page.html'>p</a><a href='//hote/x'>h</a>",
         "<a>p</a><a>h</a>"},
        {"relative links of the help", Aide, "<a href='page2.html#b'>p</a><a href='file:///etc/passwd'>f</a>",
         "<a href=\"page2.html#b\">p</a><a>f</a>"},
        {"the journal's links", Journal, "<a class=lienVRE href='MV_VRED12MV_VREF'>v</a><a href='file:///tmp/x.cir'>f</a>",
         "<a class=\"lienVRE\" href=\"MV_VRED12MV_VREF\">v</a><a href=\"file:///tmp/x.cir\">f</a>"},
        {"anchors", Aide, "<a name='s3'></a><a name='a\"b'>x</a>", "<a name=\"s3\"></a><a>x</a>"},
        {"fonts", Aide, "<font color=#FF0000 size=+7 face='Arial;x:url(y)'>a</font><font size=3>b</font>",
         "<font color=\"#FF0000\" face=\"Arialxurly\">a</font><font size=\"3\">b</font>"},
        {"ordered lists", Aide, "<ol type=I start=5><li>a</ol><ol type=disc><li>b</ol>",
         "<ol type=\"I\"><li>a</li></ol><ol><li>b</li></ol>"},
        {"styles", Aide,
         "<p style='color:#ff0000; font-size: 100000px; background-image:url(/dev/zero); font-weight:bold'>a</p>",
         "<p style=\"color: #ff0000; font-weight: bold;\">a</p>"},
    };
    // Numbers past their range are clamped rather than dropped. For example, colspan=1000000
    // becomes 4, border=9 becomes 4, cellspacing=100 becomes 16, width=100000 becomes 2000 and a
    // cell width of 250% becomes 100%. Values that are not of the form, such as colspan=-3,
    // rowspan=abc or align=middle, lose the attribute. The case of the link with a tab reference
    // shows references are read before the scheme is checked.
    for (const auto& c : cas)
        EXPECT_EQ(ReconstruirePageHTML(c.page, c.regles).Html, c.attendu) << c.nom;
}

// The text a page shows is its own, read by this program: references of
// any number, control and direction characters, text that looks like tags.
TEST(PageReecrite, TheTextIsReadHereAndWrittenEscaped)
{
    // U+FFFD is what a numeric reference becomes when it is past U+10FFFF, is zero or names a lone
    // surrogate. A lone surrogate written raw, by contrast, is simply removed.
    const QString fffd(QChar(0xFFFD));
    const struct {
        const char* nom;
        QString page;
        QString attendu;
    } cas[] = {
        {"named references", "&eacute;&Omega;&mu;&nbsp;&euro;&hellip;", QStringLiteral("éΩμ\u00a0€…")},
        {"numbers", "&#233;&#xE9;&#X3A9;&#128512;", QStringLiteral("ééΩ😀")},
        {"numbers past the last character", "&#99999999999999999999999999;&#x110000;&#0;&#xD800;",
         fffd + fffd + fffd + fffd},
        {"references of no name", "&nom-inconnu; & &; &#; &#x;", "&amp;nom-inconnu; &amp; &amp;; &amp;#; &amp;#x;"},
        {"escaped tags stay text", "&lt;table&gt;&lt;img src=x&gt;", "&lt;table&gt;&lt;img src=x&gt;"},
        {"controls", QStringLiteral("a\u0001\u0007\u001b[0mb\u007f\u0085c"), "a[0mbc"},
        {"direction turned", QStringLiteral("abc\u202Egnp.exe\u2066x\u2069"), "abcgnp.exex"},
        {"direction turned by a reference", "abc&#x202E;gnp.exe", "abcgnp.exe"},
        {"half a surrogate pair", QString(QChar(0xD800)) + QStringLiteral("a"), "a"},
        {"a whole surrogate pair", QStringLiteral("😀"), QStringLiteral("😀")},
    };
    // With Distante's rules, named references become their characters, U+00A0 included. Unknown
    // ones are written back with the ampersand escaped. Control characters (C0, DEL, C1) and
    // bidirectional override and isolate characters are removed, whether raw or written as
    // references; "[0m" is kept once ESC is gone.
    for (const auto& c : cas)
        EXPECT_EQ(ReconstruirePageHTML(c.page, Distante).Html, c.attendu) << c.nom;
}

// Whatever the page, the document Qt makes of the rebuilt text stays within
// the bounds: tables and lists a few deep, a few columns, paragraphs of a
// bounded length with a few pictures of a bounded size, a bounded number of
// elements and characters. The pages of the report are among them: each
// once took minutes to show.
TEST(PageReecrite, TheBoundsHoldWhateverThePage)
{
    // Aide is built on these same bounds, so they are what the pages rebuilt with Aide below must
    // meet.
    const TBornesPage& b = BornesPageExterieure;
    const struct {
        const char* nom;
        QString page;
        QString montre; // a text still shown
    } cas[] = {
        {"450 pictures of 20,000 points in one paragraph",
         "<p>" + Repete("<img src=a.png width=20000 height=20000>", 450) + "</p><p>après</p>", "après"},
        {"50 rows of cells spanning a million columns",
         "<table>" + Repete("<tr><td colspan=1000000>x</td><td colspan=1000000>y</td></tr>", 50) + "</table>fin",
         "fin"},
        {"one paragraph of 100,000 escaped tables", "<p>" + Repete("&lt;table&gt;", 100000) + "</p><p>après</p>",
         "après"},
        {"2,000 nested tables", Repete("<table><tr><td>", 2000) + "fond", "fond"},
        {"2,000 nested tables closed in their attributes",
         Repete("<table title='</table></table>'><tr><td>", 2000) + "fond", "fond"},
        {"a tree of tables", Repete("<table><tr><td>a<table><tr><td>b</td></tr></table></td><td>", 200), "b"},
        {"15,000 nested lists", Repete("<ul><li>x", 15000), "x"},
        {"30,000 nested quotes", Repete("<blockquote>x", 30000), "x"},
        {"100,000 nested emphasis", Repete("<b><i>", 50000) + "x", "x"},
        {"10 MB in one paragraph", "<p>" + QString(10 * 1024 * 1024, QLatin1Char('a')) + "</p><p>après</p>",
         "après"},
        {"200,000 line breaks", "<p>" + Repete("<br>", 200000) + "</p><p>après</p>", "après"},
        {"a row of 5,000 cells", "<table><tr>" + Repete("<td>c", 5000) + "</table>après", "après"},
        {"200,000 paragraphs", Repete("<p>ligne", 200000), "ligne"},
        {"30,000 nested spans of growing fonts", Repete("<span style='font-size:100%'><font size=7>", 30000) + "x",
         "x"},
        {"a style sheet of 100,000 rules", "<style>" + Repete("p{margin:1px}", 100000) + "</style><p>x", "x"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // With the rules of the help, whose pictures are kept.
        const TPageReconstruite page = ReconstruirePageHTML(c.page, Aide);
        EXPECT_LE(page.Elements, b.ElementsMax);
        EXPECT_LE(page.Caracteres, b.CaracteresMax);
        // The text written is bounded by the elements and characters kept.
        EXPECT_LE(page.Html.size(), b.CaracteresMax + 400 * b.ElementsMax + 20000);
        // The bounds are checked again on the document Qt builds from the rebuilt text, not only
        // on the counts the rebuild returns.
        const MesureQt m = MesurerQt(page.Html);
        EXPECT_LE(m.Tableaux, b.TableauxMax);
        EXPECT_LE(m.Colonnes, b.ColonnesMax);
        // The +2 leaves room for the separator that QTextBlock::length counts, plus one character.
        EXPECT_LE(m.TexteBloc, b.CaracteresParLigneMax + 2);
        EXPECT_LE(m.ImagesBloc, b.ImagesParLigneMax);
        EXPECT_LE(m.CoteImage, b.ImageCoteMax);
        EXPECT_LE(m.Blocs, b.ElementsMax + 2);
        // Text near the end of each page must still show, so a bound cuts what lies past it rather
        // than the whole page; a failure prints the last 200 characters.
        EXPECT_TRUE(m.Texte.contains(c.montre)) << m.Texte.right(200).toStdString();
    }
}

// A page within every bound is shown whole; one past a bound loses only what
// is past it, and says so.
TEST(PageReecrite, APageIsCutOnlyPastItsBounds)
{
    const TBornesPage& b = BornesPageExterieure;
    const struct {
        const char* nom;
        QString page;
        bool coupee;
        QString fin; // how its text ends
    } cas[] = {
        {"a paragraph at its bound", "<p>" + QString(b.CaracteresParLigneMax, QLatin1Char('a')) + "</p>", false,
         QStringLiteral("aaa")},
        {"a paragraph past its bound", "<p>" + QString(b.CaracteresParLigneMax + 1, QLatin1Char('a')) + "</p>", true,
         QStringLiteral("aaa…")},
        {"tables three deep", Repete("<table><tr><td>", 3) + "fond" + Repete("</td></tr></table>", 3), false,
         QStringLiteral("fond")},
        {"pictures of a line at the bound", "<p>" + Repete("<img src=a.png>", b.ImagesParLigneMax) + "x", false,
         QStringLiteral("x")},
        {"the elements of a page past the bound", Repete("<p>x", int(b.ElementsMax) + 1), true,
         TexteFinPageCoupee()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const TPageReconstruite page = ReconstruirePageHTML(c.page, Aide);
        // Each case at a bound must come back uncut, so every bound is inclusive; one character or
        // element more sets Coupee.
        EXPECT_EQ(page.Coupee, c.coupee);
        // A paragraph past its bound ends with an ellipsis after its kept characters, and a page
        // with too many elements ends with TexteFinPageCoupee().
        EXPECT_TRUE(MesurerQt(page.Html).Texte.trimmed().endsWith(c.fin));
    }
    // The pictures of a line past the bound are left out, the text kept.
    const TPageReconstruite images =
        ReconstruirePageHTML("<p>" + Repete("<img src=a.png>", b.ImagesParLigneMax + 5) + "x<p>y", Aide);
    EXPECT_TRUE(images.Coupee);
    EXPECT_EQ(images.Images, b.ImagesParLigneMax);
    EXPECT_TRUE(MesurerQt(images.Html).Texte.endsWith(QStringLiteral("x\ny")));
}

// The styles kept: properties of the list with values of their forms, each
// length within its bound; nothing that fetches, positions or grows without
// bound.
TEST(StylePermis, OnlyBoundedDeclarationsAreKept)
{
    const struct {
        const char* style;
        const char* attendu;
    } cas[] = {
        {"color:#FF0000;font-weight:bold;font-size:70%", "color: #ff0000; font-weight: bold; font-size: 70%;"},
        {"COLOR : Red ; font-style:italic", "color: red; font-style: italic;"},
        {"font-size:100000px", ""},
        {"font-size:48px; font-size: 37pt; font-size: 2em; font-size:150%; font-size:larger", "font-size: 48px;"},
        {"margin: 1em auto; padding: 0 0.2em", "margin: 1em auto; padding: 0 0.2em;"},
        {"margin: 1000000px; margin-left:-5px", ""},
        {"width:800px;border-width:0;", "width: 800px; border-width: 0;"},
        {"width: 3000px; width: 101%", ""},
        {"border-bottom: 1px solid #cfd8ef", "border-bottom: 1px solid #cfd8ef;"},
        {"border: 500px solid red", ""},
        {"font-family: Arial, \"Liberation Sans\", sans-serif", "font-family: Arial, 'Liberation Sans', sans-serif;"},
        {"font-family: x;}</style><script>", "font-family: x;"},
        {"background-image: url(file:///dev/zero); background: url(x)", ""},
        {"color: expression(alert(1)); color: rgb(1,2,3)", ""},
        {"position: absolute; top: 0; white-space: pre; letter-spacing: 9999px; float: left", ""},
        {"line-height: 1.4; line-height: 40", "line-height: 1.4;"},
        {"color", ""},
        {";;;", ""},
    };
    // Declarations are rewritten as "name: value;" with names and colours in lower case and double
    // quotes made single. Font sizes have narrow ranges: 70% and 48px pass, while 150%, 37pt, 2em
    // and larger do not. A negative margin and a unitless line-height of 40 are dropped, and after
    // "font-family: x;" nothing more survives.
    for (const auto& c : cas)
        EXPECT_EQ(StylePermis(QString::fromUtf8(c.style)), QString::fromUtf8(c.attendu)) << c.style;
}

// FeuilleStylePermise writes each kept rule on one line as "selectors { declarations; }". A
// comment is removed even when it holds a '}'. @import is dropped, and @media is dropped with the
// rules inside it. An attribute selector, pseudo-class or pseudo-element drops the whole rule. An
// unclosed block or comment at the end still yields its rule, closed.
TEST(StylePermis, StyleSheetsKeepPlainRulesOnly)
{
    const struct {
        const char* feuille;
        const char* attendu;
    } cas[] = {
        {"hr.new1 { border: 0; height: 1px; background-color: #808080; }",
         "hr.new1 { border: 0; height: 1px; background-color: #808080; }\n"},
        {"nav li, h2 { margin: 0.1em 0 }", "nav li, h2 { margin: 0.1em 0; }\n"},
        {"/* } p { color: red } */ a { color: blue }", "a { color: blue; }\n"},
        {"@import url(/dev/zero); p { color: red }", ""},
        {"@media screen { p { color: red } } b { color: blue }", "b { color: blue; }\n"},
        {"p[title='x'], *:hover, a::before { color: red }", ""},
        {"p { position: fixed }", ""},
        {"p { color: red", "p { color: red; }\n"},
        {"p { color: red } /* never closed", "p { color: red; }\n"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FeuilleStylePermise(QString::fromUtf8(c.feuille), 10), QString::fromUtf8(c.attendu)) << c.feuille;
    int gardees = 0;
    // The second argument caps the rules kept: 1000 copies give exactly 10 lines, and the count
    // written through the third argument is 10 too.
    EXPECT_EQ(FeuilleStylePermise(Repete(QStringLiteral("p{margin:1px}"), 1000), 10, &gardees).count(u'\n'), 10);
    EXPECT_EQ(gardees, 10);
}

// Qt tests every rule against every element, and a selector of parts one
// inside another against the element's ancestors too: the cost of a rule
// grows with its parts and with the classes and ids it names.
TEST(StylePermis, ARuleCostsWhatMatchingItAgainstOneElementCosts)
{
    // A cost of -1 marks a sheet whose only rule is refused, so no rule at all is expected.
    const struct {
        const char* feuille;
        qint64 cout;
    } cas[] = {
        {"b { color: red }", 1},
        {"b, i, u { color: red }", 3},
        {".note { color: red }", 3},
        {"p.note#x { color: red }", 5},
        {"div b { color: red }", 2 + 24},
        {"div div b { color: red }", 3 + 24},
        {".a .b { color: red }", 6 + 24 * 3},
        {"p { position: fixed }", -1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.feuille);
        // With 24 as the depth, a simple part costs 1 and each class or id adds 2, so ".note"
        // costs 3 and "p.note#x" costs 5. A list adds its selectors: "b, i, u" costs 3. Ancestors
        // add 24 times a part's cost: 24 for "div b" and "div div b" alike, and 24 times 3 for ".a
        // .b".
        const std::vector<TRegleStyle> regles = ReglesStylePermises(QString::fromUtf8(c.feuille), 10, 24);
        if (c.cout < 0) {
            EXPECT_TRUE(regles.empty());
            continue;
        }
        ASSERT_EQ(regles.size(), 1u);
        EXPECT_EQ(regles[0].Cout, c.cout);
        // A kept rule's Texte must equal what FeuilleStylePermise writes for the same sheet, so
        // both normalize a rule alike.
        EXPECT_EQ(regles[0].Texte, FeuilleStylePermise(QString::fromUtf8(c.feuille), 10));
    }
}

// The rules are kept in the page's order while the elements times their
// costs stay within the bound; past it the page says that its styles were
// cut. 200 rules of long selectors over 20,000 elements held Qt for minutes.
TEST(PageReecrite, StyleSheetsAreKeptWithinWhatMatchingThemCosts)
{
    // longue has 25 parts, 24 of them ancestors; classes has 31 class parts, each adding to the
    // cost.
    const QString longue = Repete(QStringLiteral("div "), 24) + QStringLiteral("b");
    const QString classes = Repete(QStringLiteral(".a "), 30) + QStringLiteral(".b");
    // Twenty divs of class a are opened and never closed, then 20,000 b elements of class b, so
    // both long selectors could match every element.
    const QString elements = Repete(QStringLiteral("<div class='a'>"), 20) + Repete(QStringLiteral("<b class='b'>x</b>"), 20000);
    const struct {
        const char* nom;
        QString page;
        bool coupee;
    } cas[] = {
        {"a few plain rules over a small page",
         QStringLiteral("<style>p { color: red } .a { color: blue } div b { color: green }</style><p>x</p>"), false},
        {"200 rules of long selectors over 20,000 elements",
         QStringLiteral("<style>") + Repete(longue + QStringLiteral(" { color: red } "), 200) + QStringLiteral("</style>")
             + elements,
         true},
        {"200 rules of long class selectors over 20,000 elements",
         QStringLiteral("<style>") + Repete(classes + QStringLiteral(" { color: red } "), 200) + QStringLiteral("</style>")
             + elements,
         true},
        {"200 plain rules over a small page",
         QStringLiteral("<style>") + Repete(QStringLiteral("b { color: red } "), 200) + QStringLiteral("</style><b>x</b>"),
         false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const TPageReconstruite r = ReconstruirePageHTML(c.page, Distante);
        EXPECT_EQ(r.Coupee, c.coupee);
        EXPECT_EQ(r.Html.contains(TexteStylesCoupes()), c.coupee);
        // The kept sheet is what lies between the first <style> and the first </style>; the 7
        // skips the opening tag, and a page with no <style> gives an empty sheet.
        const qsizetype debut = r.Html.indexOf(QStringLiteral("<style>"));
        const QString feuille =
            debut < 0 ? QString() : r.Html.mid(debut + 7, r.Html.indexOf(QStringLiteral("</style>")) - debut - 7);
        qint64 cout = 0;
        // Costs are recomputed from the sheet actually written, with room for 1000 rules, so the
        // check does not rest on what the rebuild reports.
        for (const TRegleStyle& regle : ReglesStylePermises(feuille, 1000, BornesPageExterieure.ProfondeurMax))
            cout += regle.Cout;
        // The summed cost times Elements + 2 must stay within CoutStylesMax; rules are kept in
        // order only while matching them against every element stays in that budget.
        EXPECT_LE(cout * (r.Elements + 2), BornesPageExterieure.CoutStylesMax);
        // An uncut page must keep its sheet, so dropping every rule would also fail here.
        if (!c.coupee) {
            EXPECT_FALSE(feuille.isEmpty());
        }
    }
}

// The rebuilt page tells how it shows each picture, so that the view reads
// it no larger: the largest width and height given to one address, and
// whether it is also shown at its own size.
TEST(PageReecrite, ThePictureSizesShownAreTold)
{
    // Five pictures at three addresses. AA is given 100x20, then only a height of 50. BB is given
    // only an oversized width. CC appears once with no size and once at 10x10.
    const TPageReconstruite r = ReconstruirePageHTML(
        QStringLiteral("<img src='data:image/png;base64,AA' width=100 height=20>"
                       "<img src='data:image/png;base64,AA' height=50>"
                       "<img src='data:image/gif;base64,BB' width=90000>"
                       "<img src='data:image/gif;base64,CC'>"
                       "<img src='data:image/gif;base64,CC' width=10 height=10>"),
        Distante);
    // TaillesImages is keyed by address, so the two uses of AA and of CC each merge into one
    // entry.
    ASSERT_EQ(r.TaillesImages.size(), 3);
    const TTailleImagePage a = r.TaillesImages.value(QStringLiteral("data:image/png;base64,AA"));
    // Width and height are each the largest given over all uses: AA gets 100 from its first use
    // and 50 from its second, and no use shows it at its own size.
    EXPECT_EQ(a.Largeur, 100);
    EXPECT_EQ(a.Hauteur, 50);
    EXPECT_FALSE(a.Naturelle);
    const TTailleImagePage b = r.TaillesImages.value(QStringLiteral("data:image/gif;base64,BB"));
    // BB's 90000 is held at ImageCoteMax, and a height never given stays 0.
    EXPECT_EQ(b.Largeur, BornesPageExterieure.ImageCoteMax);
    EXPECT_EQ(b.Hauteur, 0);
    EXPECT_FALSE(b.Naturelle);
    const TTailleImagePage c = r.TaillesImages.value(QStringLiteral("data:image/gif;base64,CC"));
    // CC is shown once without a size, so Naturelle is set, while its sized use still records a
    // width of 10.
    EXPECT_TRUE(c.Naturelle);
    EXPECT_EQ(c.Largeur, 10);
}
