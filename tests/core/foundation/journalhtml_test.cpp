/*
 * Tests the functions that turn journal text into HTML: escaping of characters, conversion of
 * colour values, and the markup that a TPageJournal appends to its HTML list. Each TPageJournal
 * call appends finished strings to the public QStringList HTML, so the expected lists give one
 * entry per call and keep call order. The escaping rules show up in every builder, including
 * paragraphs, headings, file links and table rows. The expected strings fix the markup exactly,
 * including the order of style declarations and the table widths.
 */
#include "core/foundation/journalhtml.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

namespace {

// The literals hold accented characters as UTF-8 bytes, so decoding them with fromUtf8 is what
// lets them compare equal to the escaped output.
QString T(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(JournalHtml, Escaping)
{
    // Each case pairs an input with its exact HTML. Some characters become named entities (é, °,
    // €, ™, soft hyphen), while others stay as raw characters (¬, ¶, no-break space, Ω).
    struct Cas {
        QString texte;
        const char* html;
    };
    const Cas cas[] = {
        {T("é & <b>"), "&eacute; &amp; &lt;b&gt;"},
        {T("<5V"), "&lt;5V"},
        {T("a \"b\""), "a &quot;b&quot;"},
        {T("°±×÷ÿ¡"), "&deg;&plusmn;&times;&divide;&yuml;&iexcl;"},
        {QString(QChar(0x00AD)), "&shy;"},
        {QString(QChar(0x00AC)) + QChar(0x00B6), "\u00AC\u00B6"},
        {T("€ ™"), "&euro; &trade;"},
        {T("Ω x"), "Ω x"},
        {QString(QChar(0x00A0)), "\u00A0"},
        {QString(), ""},
        // Runs that stand as they are between references, at both ends.
        {T("ab&cd<<ef\"gh"), "ab&amp;cd&lt;&lt;ef&quot;gh"},
        {T("éR1, 10k€"), "&eacute;R1, 10k&euro;"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TexteHTML(c.texte), T(c.html)) << c.texte.toStdString();
}

TEST(JournalHtml, Colours)
{
    // The value is read as 0x00BBGGRR. For 0x000042C7 the red byte is C7, green is 42 and blue is
    // 00, which gives #C74200. The 0x0A0B0C case below shows the same reversal of byte order.
    EXPECT_EQ(CouleurHTML(0x000042C7), T("#C74200"));
    EXPECT_EQ(CouleurHTML(255), T("#FF0000"));
    EXPECT_EQ(CouleurHTML(0x008000), T("#008000"));
    EXPECT_EQ(CouleurHTML(0), T("#000000"));
    EXPECT_EQ(CouleurHTML(0x0A0B0C), T("#0C0B0A"));
    // A system colour is resolved through the platform's palette.
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    // The test expects this negative value to come out as the palette's Button colour, in
    // upper-case hex. The other negative value, -5, comes out black.
    EXPECT_EQ(CouleurHTML(-16777201), face.name(QColor::HexRgb).toUpper());
    EXPECT_EQ(CouleurHTML(-5), T("#000000"));
}

TEST(JournalHtml, Paragraphs)
{
    // Each Texte call appends one <p>. Its style lists the colour, then font-weight, then
    // font-style, and the expected strings carry no underline declaration. With no colour given,
    // the paragraph is black.
    TPageJournal page;
    page.Texte(QString(), 0, TFontStyles());
    page.Texte(T("Erreur"), 255, TFontStyles{fsBold});
    page.Texte(T("é & <b>"));
    page.Texte(T("Note"), 0x008000, TFontStyles{fsBold, fsItalic, fsUnderline});
    // A list of lines is escaped line by line and joined with <br/>. A one-item list gives no
    // <br/>.
    page.Texte(QStringList{T("un")}, 0, TFontStyles{fsItalic});
    page.Texte(QStringList{T("un"), T("<deux>")}, 0, TFontStyles());
    // Texte_Petit_70 appends font-size:70% after the other style declarations.
    page.Texte_Petit_70(QStringList{T("a"), T("b")}, 0x000042C7, TFontStyles{fsBold});
    const QStringList attendu = {
        T("<p style=\"color:#000000\"></p>"),
        T("<p style=\"color:#FF0000;font-weight:bold\">Erreur</p>"),
        T("<p style=\"color:#000000\">&eacute; &amp; &lt;b&gt;</p>"),
        T("<p style=\"color:#008000;font-weight:bold;font-style:italic\">Note</p>"),
        T("<p style=\"color:#000000;font-style:italic\">un</p>"),
        T("<p style=\"color:#000000\">un<br/>&lt;deux&gt;</p>"),
        T("<p style=\"color:#C74200;font-weight:bold;font-size:70%\">a<br/>b</p>"),
    };
    EXPECT_EQ(page.HTML, attendu);
    // ParagrapheHTML returns the same markup as Texte without needing a page.
    EXPECT_EQ(ParagrapheHTML(T("x"), 255, TFontStyles()), T("<p style=\"color:#FF0000\">x</p>"));
}

// A paragraph of a text held in Latin-1 is the paragraph of the same text in
// UTF-16: every one of the 256 characters, alone and among plain runs.
TEST(JournalHtml, Latin1TextsGiveTheSameParagraphs)
{
    QByteArray tous;
    for (int c = 1; c < 256; ++c)
        tous += static_cast<char>(c);
    const QByteArray cas[] = {QByteArray(), QByteArray("abc"), tous, "x" + tous + "y&<>\"z", QByteArray("\xE9t\xE9 & hiver")};
    for (const QByteArray& c : cas) {
        const QLatin1StringView latin(c.constData(), c.size());
        const QString large = QString(latin);
        // Both colours are checked, so the style prefix is compared along with the escaped body.
        for (const TColor couleur : {TColor(0), TColor(255)}) {
            EXPECT_EQ(ParagrapheHTML(latin, couleur, TFontStyles{fsBold}), ParagrapheHTML(QStringView(large), couleur, TFontStyles{fsBold}));
            TPageJournal a;
            TPageJournal b;
            a.TexteVue(latin, couleur, TFontStyles());
            b.TexteVue(QStringView(large), couleur, TFontStyles());
            EXPECT_EQ(a.HTML, b.HTML);
        }
    }
    // Byte E9 is é in Latin-1, so it must escape to &eacute; just as it would from UTF-16.
    EXPECT_EQ(ParagrapheHTML(QLatin1StringView("\xE9<"), 0, TFontStyles()), T("<p style=\"color:#000000\">&eacute;&lt;</p>"));
}

TEST(JournalHtml, FileLinksAreEscaped)
{
    TPageJournal page;
    page.Texte_ActionSurFichier(T("Fichier créé: "), T("/tmp/plan.cir"));
    // An explicit link replaces the path as the href, and its quotes become &quot;. The shown name
    // is escaped separately.
    page.Texte_ActionSurFichier(T("Voir "), T("a<b>.txt"), T("file:///x\"onclick=\"y"), 255, TFontStyles{fsBold});
    const QStringList attendu = {
        T("<p style=\"color:#000000\">Fichier cr&eacute;&eacute;: <a href=\"file:///tmp/plan.cir\">/tmp/plan.cir</a></p>"),
        T("<p style=\"color:#FF0000;font-weight:bold\">Voir <a href=\"file:///x&quot;onclick=&quot;y\">a&lt;b&gt;.txt</a></p>"),
    };
    EXPECT_EQ(page.HTML, attendu);
}

TEST(JournalHtml, RulesHeadingsAndLinks)
{
    TPageJournal page;
    // LigneVide gives <p>&nbsp;</p>. The seven rule methods map in call order to the classes new1
    // through new7.
    page.LigneVide();
    page.LigneH100_1px();
    page.LigneH100_2px();
    page.LigneH100_3px();
    page.LigneH100_1px_Bleu();
    page.LigneH100_2px_Bleu();
    page.LigneH100_3px_Bleu();
    page.LigneH100_1px_Bleu_Clair();
    EXPECT_EQ(page.HTML, (QStringList{T("<p>&nbsp;</p>"), T("<hr class=\"new1\">"), T("<hr class=\"new2\">"),
                                      T("<hr class=\"new3\">"), T("<hr class=\"new4\">"), T("<hr class=\"new5\">"),
                                      T("<hr class=\"new6\">"), T("<hr class=\"new7\">")}));

    // Clearing HTML makes the next expected list start at the first heading.
    page.HTML.clear();
    // Titre emits a new5 rule, the h1, another new5 rule and then an empty paragraph. An empty
    // subtitle adds no <br/>.
    page.Titre(T("Vérification"), QString());
    page.Titre(T("Titre"), T("<sous>"));
    // SousTitre wraps the h2 in new7 rules and adds no empty paragraph.
    page.SousTitre(T("Information: Configuration du séparateur décimal"),
                   T("Panneau de configuration / Options régionales / Séparateur décimal"));
    page.SousTitre(T("Seul"), QString());
    // The number is placed between MV_VRED and MV_VREF in the href, and the text shows it as [ VRE
    // 12 ].
    page.Lien_VRE(12);
    const QStringList attendu = {
        T("<hr class=\"new5\">"),
        T("<h1>V&eacute;rification</h1>"),
        T("<hr class=\"new5\">"),
        T("<p>&nbsp;</p>"),
        T("<hr class=\"new5\">"),
        T("<h1>Titre<br/>&lt;sous&gt;</h1>"),
        T("<hr class=\"new5\">"),
        T("<p>&nbsp;</p>"),
        T("<hr class=\"new7\">"),
        T("<h2>Information: Configuration du s&eacute;parateur d&eacute;cimal<br/>"
          "Panneau de configuration / Options r&eacute;gionales / S&eacute;parateur d&eacute;cimal</h2>"),
        T("<hr class=\"new7\">"),
        T("<hr class=\"new7\">"),
        T("<h2>Seul</h2>"),
        T("<hr class=\"new7\">"),
        T("<a class=\"lienVRE\" href=\"MV_VRED12MV_VREF\">Localiser sur le sch&eacute;ma [ VRE 12 ]</a>"),
    };
    EXPECT_EQ(page.HTML, attendu);
}

TEST(JournalHtml, TableRows)
{
    const QString debut = T("<table style=\"width:800px;border-width:0;\"><tr><td align= \"center\" style=\"width:");
    // The lambda builds one expected row from the icon column width, the text column width, the
    // image, the class and the content.
    const auto ligne = [&](int icone, int texte, const char* image, const char* classe, const char* contenu) {
        return debut + QString::number(icone) + T("px;\"><img src=\"") + T(image) + T("\"/></td><td style=\"width:")
               + QString::number(texte) + T("px;\"><p class=\"") + T(classe) + T("\">") + T(contenu)
               + T("</p></td></tr></table>");
    };

    TPageJournal page;
    // The first argument picks the class tabN. One or two texts give a 50px icon column and three
    // or more give 30px, with 750px for the text. Tableau_Image gives 30px and 770px.
    page.Tableau(0, T("Journal_Jo.png"), T("Qorvela: Vérification"), T("(  plan.qv5 )"));
    page.Tableau(1, T("Journal_Fa.png"), T("1"));
    page.Tableau(1, T("Journal_Er.png"), T("a"), T("b"), T("c"));
    page.Tableau(2, T("Journal_Av.png"), T("a"), T("b"), T("c"), T("d"));
    page.Tableau(2, T("Journal_Av.png"), T("a"), T("b"), T("c"), T("d"), T("e"));
    page.Tableau(1, T("Journal_Er.png"), T("1"), T("2"), T("3"), T("4"), T("5"), T("6"));
    page.Tableau_Image(3, T("Coche_verte.png"), T("Opération achevée avec SUCCES"));
    const QStringList attendu = {
        ligne(50, 750, "Journal_Jo.png", "tab0", "Qorvela: V&eacute;rification<br/>(  plan.qv5 )"),
        ligne(50, 750, "Journal_Fa.png", "tab1", "1"),
        ligne(30, 750, "Journal_Er.png", "tab1", "a<br/>b<br/>c"),
        ligne(30, 750, "Journal_Av.png", "tab2", "a<br/>b<br/>c<br/>d"),
        ligne(30, 750, "Journal_Av.png", "tab2", "a<br/>b<br/>c<br/>d<br/>e"),
        ligne(30, 750, "Journal_Er.png", "tab1", "1<br/>2<br/>3<br/>4<br/>5<br/>6"),
        ligne(30, 770, "Coche_verte.png", "tab3", "Op&eacute;ration achev&eacute;e avec SUCCES"),
    };
    // Asserting the sizes first keeps the indexing below within range.
    ASSERT_EQ(page.HTML.size(), attendu.size());
    for (qsizetype i = 0; i < attendu.size(); ++i)
        EXPECT_EQ(page.HTML[i], attendu[i]) << "row " << i;
}

TEST(JournalHtml, PlaceholdersInTextsStayAsWritten)
{
    // Filled in one pass: a line that holds "%2" or "%9" is not substituted again,
    // and markup in a net name cannot reach the page.
    const QString l = LigneTableauHTML(1, T("Journal_Er.png"), {T("Net %2 <5V"), T("x %9 %0")});
    EXPECT_TRUE(l.contains(T(">Net %2 &lt;5V<br/>x %9 %0</p>"))) << l.toStdString();
    EXPECT_TRUE(l.contains(T("<p class=\"tab1\">")));
    EXPECT_EQ(l.count(T("tab1")), 1);

    // The image path is escaped too, so a quote cannot end the src attribute.
    const QString image = LigneTableauImageHTML(3, T("a\"b.png"), T("ok"));
    EXPECT_TRUE(image.contains(T("<img src=\"a&quot;b.png\"/>"))) << image.toStdString();
}
