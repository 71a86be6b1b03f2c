/*
 * Turns texts, colours and styles into the HTML lines of the journal page and appends them to
 * TPageJournal::HTML. Every text passes through AjouterTexteHTML, which copies the runs that need
 * no escaping whole and writes the other characters as entity references. Colours pass through
 * CouleurHTML, which reads system colours from the application palette. One-line paragraphs reuse,
 * per thread, the last style attribute while colour and style stay the same. Table rows come from
 * a template with numbered placeholders that RemplirModele fills in one pass, and each writer
 * appends whole lines, so the page follows the order of the calls.
 */
#include "core/foundation/journalhtml.h"

#include "core/platform/checked.h"
#include "core/platform/entiteshtml.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {

// A system colour (0xFF000000 + the index of the system's colour) as the
// platform's palette shows that role; other negative values are black.
QRgb CouleurSysteme(TColor couleur)
{
    // Only the low byte may vary: 0xFF00000F passes with index 15 (Button), while a negative value
    // with any other bit set above that byte is black.
    if ((static_cast<std::uint32_t>(couleur) & 0xFFFFFF00u) != 0xFF000000u)
        return qRgb(0, 0, 0);
    // The palette is read on every call, so a system colour follows the palette current at that
    // moment.
    const QPalette palette = QGuiApplication::palette();
    QPalette::ColorRole role;
    switch (couleur & 0xFF) {
    case 0: role = QPalette::Button; break;            // scroll bar
    case 1: role = QPalette::Window; break;            // desktop
    case 2: role = QPalette::Highlight; break;         // active caption
    case 3: role = QPalette::Mid; break;               // inactive caption
    case 4: role = QPalette::Window; break;            // menu
    case 5: role = QPalette::Base; break;              // window
    case 6: role = QPalette::Shadow; break;            // window frame
    case 7: role = QPalette::WindowText; break;        // menu text
    case 8: role = QPalette::Text; break;              // window text
    case 9: role = QPalette::HighlightedText; break;   // caption text
    case 10: role = QPalette::Window; break;           // active border
    case 11: role = QPalette::Window; break;           // inactive border
    case 12: role = QPalette::Mid; break;              // application workspace
    case 13: role = QPalette::Highlight; break;        // highlight
    case 14: role = QPalette::HighlightedText; break;  // highlighted text
    case 15: role = QPalette::Button; break;           // button face
    case 16: role = QPalette::Dark; break;             // button shadow
    case 17: role = QPalette::PlaceholderText; break;  // grey text
    case 18: role = QPalette::ButtonText; break;       // button text
    case 19: role = QPalette::Text; break;             // inactive caption text
    case 20: role = QPalette::Light; break;            // button highlight
    case 21: role = QPalette::Shadow; break;           // 3D dark shadow
    case 22: role = QPalette::Midlight; break;         // 3D light
    case 23: role = QPalette::ToolTipText; break;      // information text
    case 24: role = QPalette::ToolTipBase; break;      // information background
    case 26: role = QPalette::Link; break;             // hot light
    case 27: role = QPalette::Highlight; break;        // gradient active caption
    case 28: role = QPalette::Mid; break;              // gradient inactive caption
    case 29: role = QPalette::Highlight; break;        // menu highlight
    case 30: role = QPalette::Window; break;           // menu bar
    // Index 25 and indexes above 30 have no role here and give black.
    default: return qRgb(0, 0, 0);
    }
    return palette.color(role).rgb();
}

// Only the low byte of v is used, as two upper-case digits: 171 gives "AB" and 5 gives "05".
QString Hex2(int v)
{
    static constexpr char chiffres[] = "0123456789ABCDEF";
    const QChar c[2] = {QLatin1Char(chiffres[(v >> 4) & 0xF]), QLatin1Char(chiffres[v & 0xF])};
    return QString(c, 2);
}

// A character the page writes as a reference; the others stand as they are.
bool AEchapperHTML(char16_t u)
{
    // The Latin-1 range 161 to 255 goes to named entities, except 172 and 182, which stay as they
    // are; so do all characters below 161 other than the four markup ones.
    return (u >= 161 && u <= 255 && u != 172 && u != 182) || u == 8364 || u == 8482 || u == '&' || u == '<'
           || u == '>' || u == '"';
}

// TexteHTML appended to html: the runs of characters that stand as they are
// go in whole, as a report of many lines is mostly made of them. The text is
// UTF-16 or Latin-1 (a report's lines are held so while they can be).
template <class Vue>
void AjouterTexteHTML(QString& html, Vue texte)
{
    // debut is where the current run of unescaped characters begins. For "a<b", "a" is copied when
    // '<' is met, then "&lt;", then the tail "b" after the loop.
    qsizetype debut = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        // Both QChar and QLatin1Char have unicode(), so one loop serves UTF-16 and Latin-1 views.
        const char16_t u = static_cast<char16_t>(texte[i].unicode());
        if (!AEchapperHTML(u))
            continue;
        html.append(texte.mid(debut, i - debut));
        debut = i + 1;
        if (u >= 161 && u <= 255)
            html += QLatin1Char('&') + QLatin1String(NomEntiteLatin1(char16_t(u))) + QLatin1Char(';');
        else if (u == 8364)
            html += QStringLiteral("&euro;");
        else if (u == 8482)
            html += QStringLiteral("&trade;");
        else if (u == '&')
            html += QStringLiteral("&amp;");
        else if (u == '<')
            html += QStringLiteral("&lt;");
        else if (u == '>')
            html += QStringLiteral("&gt;");
        else
            html += QStringLiteral("&quot;");
    }
    // The tail after the last escaped character, or the whole text when none was escaped.
    html.append(texte.mid(debut));
}

// The lines share one paragraph and one style and are separated by line breaks; an empty list
// gives an empty paragraph.
QString ParagrapheDeTextes(const QStringList& textes, TColor couleur, TFontStyles style, bool petit70)
{
    QString p = QStringLiteral("<p ") + AttributStyleHTML(couleur, style, petit70) + QLatin1Char('>');
    for (qsizetype i = 0; i < textes.size(); ++i) {
        if (i > 0)
            p += QStringLiteral("<br/>");
        AjouterTexteHTML(p, QStringView(textes[i]));
    }
    p += QStringLiteral("</p>");
    return p;
}

// Builds a one-row, two-cell table: the icon cell holds %0, and the text cell holds %1 to
// %nombreLignes joined by "<br/>" in a paragraph of class %9. With two lines and icon width 50,
// the text cell holds "%1<br/>%2".
QString ModeleTableau(int largeurIcone, int largeurTexte, int nombreLignes)
{
    QStringList places;
    for (int i = 1; i <= nombreLignes; ++i)
        places.append(QLatin1Char('%') + QString::number(i));
    return QStringLiteral("<table style=\"width:800px;border-width:0;\"><tr><td align= \"center\" style=\"width:")
           + QString::number(largeurIcone) + QStringLiteral("px;\"><img src=\"%0\"/></td><td style=\"width:")
           + QString::number(largeurTexte) + QStringLiteral("px;\"><p class=\"%9\">") + places.join(QStringLiteral("<br/>"))
           + QStringLiteral("</p></td></tr></table>");
}

// Fills %0 (the icon), %1 to %6 (the lines) and %9 (the class) in one pass
// over the template, so that nothing substituted is read again.
QString RemplirModele(const QString& modele, int classe, const QString& image, const QStringList& lignes)
{
    QString resultat;
    for (qsizetype i = 0; i < modele.size(); ++i) {
        const QChar c = modele.at(i);
        // A '%' not followed by a digit, or last in the template, is copied as it is.
        if (c != QLatin1Char('%') || i + 1 >= modele.size() || !modele.at(i + 1).isDigit()) {
            resultat += c;
            continue;
        }
        // Digits with no value here (7 and 8, or a line number past the list) are dropped along
        // with the '%'.
        const int n = modele.at(i + 1).digitValue();
        // The image name is escaped too, as it lands inside the src attribute.
        if (n == 0)
            resultat += TexteHTML(image);
        else if (n == 9)
            resultat += QStringLiteral("tab") + IntToStr(classe);
        else if (n <= lignes.size())
            resultat += TexteHTML(lignes.at(n - 1));
        // Skips the digit, so the substituted text is never read as part of the template.
        ++i;
    }
    return resultat;
}

} // namespace

QString TexteHTML(const QString& texte)
{
    QString html;
    // The escaped text is at least as long as the input, so the reservation is a lower bound.
    html.reserve(texte.size());
    AjouterTexteHTML(html, QStringView(texte));
    return html;
}

QString CouleurHTML(TColor couleur)
{
    // Non-negative colours hold red in the low byte, then green, then blue: 0x0080FF gives
    // "#FF8000".
    const QRgb rgb = couleur < 0 ? CouleurSysteme(couleur)
                                 : qRgb(couleur & 0xFF, (couleur >> 8) & 0xFF, (couleur >> 16) & 0xFF);
    return QLatin1Char('#') + Hex2(qRed(rgb)) + Hex2(qGreen(rgb)) + Hex2(qBlue(rgb));
}

QString AttributStyleHTML(TColor couleur, TFontStyles style, bool petit70)
{
    // Colour always comes first; the other parts are added only when they apply, each after a ';'.
    QString s = QStringLiteral("style=\"color:") + CouleurHTML(couleur);
    if (style.Contient(fsBold))
        s += QStringLiteral(";font-weight:bold");
    if (style.Contient(fsItalic))
        s += QStringLiteral(";font-style:italic");
    if (petit70)
        s += QStringLiteral(";font-size:70%");
    return s + QLatin1Char('"');
}

namespace {

template <class Vue>
QString ParagrapheHTMLDe(Vue texte, TColor couleur, TFontStyles style)
{
    // A long report writes one per line: its style is worked out once for
    // lines in a row that share it.
    thread_local TColor derniereCouleur = 0;
    thread_local TFontStyles dernierStyle;
    thread_local QString dernierDebut;
    // A negative (system) colour is recomputed each time, since the palette can change between
    // lines. The cache is thread_local, so threads do not share it.
    if (dernierDebut.isEmpty() || couleur != derniereCouleur || style != dernierStyle || couleur < 0) {
        dernierDebut = QStringLiteral("<p ") + AttributStyleHTML(couleur, style) + QLatin1Char('>');
        derniereCouleur = couleur;
        dernierStyle = style;
    }
    // Sized once: an entity adds at most 7 characters to the one it stands
    // for, and most lines of a report have one or two ("é", "°").
    qsizetype entites = 0;
    for (qsizetype i = 0; i < texte.size(); ++i)
        entites += AEchapperHTML(static_cast<char16_t>(texte[i].unicode())) ? 1 : 0;
    QString p;
    // The last 4 are for "</p>".
    p.reserve(dernierDebut.size() + texte.size() + 7 * entites + 4);
    p += dernierDebut;
    AjouterTexteHTML(p, texte);
    p += QStringLiteral("</p>");
    return p;
}

} // namespace

QString ParagrapheHTML(QStringView texte, TColor couleur, TFontStyles style)
{
    return ParagrapheHTMLDe(texte, couleur, style);
}

QString ParagrapheHTML(QLatin1StringView texte, TColor couleur, TFontStyles style)
{
    return ParagrapheHTMLDe(texte, couleur, style);
}

QString LigneTableauHTML(int classe, const QString& image, const QStringList& lignes)
{
    // The row has room for six lines.
    const QStringList six = lignes.mid(0, 6);
    // At most two lines get the wider icon cell (50 against 30).
    const int n = static_cast<int>(six.size());
    return RemplirModele(ModeleTableau(n <= 2 ? 50 : 30, 750, n), classe, image, six);
}

QString LigneTableauImageHTML(int classe, const QString& image, const QString& ligne)
{
    // The icon cell is 30 wide and the text cell 770.
    return RemplirModele(ModeleTableau(30, 770, 1), classe, image, {ligne});
}

void TPageJournal::Texte(const QString& texte, TColor couleur, TFontStyles style)
{
    HTML.append(ParagrapheHTML(texte, couleur, style));
}

void TPageJournal::TexteVue(QStringView texte, TColor couleur, TFontStyles style)
{
    HTML.append(ParagrapheHTML(texte, couleur, style));
}

void TPageJournal::TexteVue(QLatin1StringView texte, TColor couleur, TFontStyles style)
{
    HTML.append(ParagrapheHTML(texte, couleur, style));
}

void TPageJournal::Texte(const QString& texte)
{
    // Colour 0 is black and the style is empty.
    Texte(texte, 0, TFontStyles());
}

void TPageJournal::Texte(const QStringList& textes, TColor couleur, TFontStyles style)
{
    HTML.append(ParagrapheDeTextes(textes, couleur, style, false));
}

void TPageJournal::Texte_Petit_70(const QStringList& textes, TColor couleur, TFontStyles style)
{
    HTML.append(ParagrapheDeTextes(textes, couleur, style, true));
}

void TPageJournal::Texte_ActionSurFichier(const QString& texte, const QString& nomFichier, const QString& url,
                                          TColor couleur, TFontStyles style)
{
    // The label, the address and the file name are all escaped, so a name holding '"' cannot close
    // the href.
    HTML.append(QStringLiteral("<p ") + AttributStyleHTML(couleur, style) + QLatin1Char('>') + TexteHTML(texte)
                + QStringLiteral("<a href=\"") + TexteHTML(url) + QStringLiteral("\">") + TexteHTML(nomFichier)
                + QStringLiteral("</a></p>"));
}

void TPageJournal::Texte_ActionSurFichier(const QString& texte, const QString& nomFichier)
{
    Texte_ActionSurFichier(texte, nomFichier, QStringLiteral("file://") + nomFichier, 0, TFontStyles());
}

void TPageJournal::LigneVide()
{
    // The non-breaking space gives the paragraph content, so it keeps the height of a line.
    HTML.append(QStringLiteral("<p>&nbsp;</p>"));
}

void TPageJournal::LigneH100_1px()
{
    HTML.append(QStringLiteral("<hr class=\"new1\">"));
}

void TPageJournal::LigneH100_2px()
{
    HTML.append(QStringLiteral("<hr class=\"new2\">"));
}

void TPageJournal::LigneH100_3px()
{
    HTML.append(QStringLiteral("<hr class=\"new3\">"));
}

void TPageJournal::LigneH100_1px_Bleu()
{
    HTML.append(QStringLiteral("<hr class=\"new4\">"));
}

void TPageJournal::LigneH100_2px_Bleu()
{
    HTML.append(QStringLiteral("<hr class=\"new5\">"));
}

void TPageJournal::LigneH100_3px_Bleu()
{
    HTML.append(QStringLiteral("<hr class=\"new6\">"));
}

void TPageJournal::LigneH100_1px_Bleu_Clair()
{
    HTML.append(QStringLiteral("<hr class=\"new7\">"));
}

namespace {

QString DeuxLignes(const QString& ligne1, const QString& ligne2)
{
    // An empty second line adds no break, so the heading stays on one line.
    return ligne2.isEmpty() ? TexteHTML(ligne1) : TexteHTML(ligne1) + QStringLiteral("<br/>") + TexteHTML(ligne2);
}

} // namespace

void TPageJournal::Titre(const QString& ligne1, const QString& ligne2)
{
    // A heading is a thick rule, the heading, the same rule again, then an empty line; SousTitre
    // uses the light rule and no empty line.
    LigneH100_2px_Bleu();
    HTML.append(QStringLiteral("<h1>") + DeuxLignes(ligne1, ligne2) + QStringLiteral("</h1>"));
    LigneH100_2px_Bleu();
    LigneVide();
}

void TPageJournal::SousTitre(const QString& ligne1, const QString& ligne2)
{
    LigneH100_1px_Bleu_Clair();
    HTML.append(QStringLiteral("<h2>") + DeuxLignes(ligne1, ligne2) + QStringLiteral("</h2>"));
    LigneH100_1px_Bleu_Clair();
}

void TPageJournal::Lien_VRE(int numero)
{
    // numero 12 gives the href "MV_VRED12MV_VREF" and a label ending "[ VRE 12 ]". The label's "é"
    // is escaped like any other text.
    const QString n = IntToStr(numero);
    HTML.append(QStringLiteral("<a class=\"lienVRE\" href=\"MV_VRED") + n + QStringLiteral("MV_VREF\">")
                + TexteHTML(QStringLiteral("Localiser sur le schéma")) + QStringLiteral(" [ VRE ") + n
                + QStringLiteral(" ]</a>"));
}

void TPageJournal::Tableau(int classe, const QString& image, const QString& l1)
{
    // Each overload passes its lines in order; LigneTableauHTML picks the cell widths from their
    // count.
    HTML.append(LigneTableauHTML(classe, image, {l1}));
}

void TPageJournal::Tableau(int classe, const QString& image, const QString& l1, const QString& l2)
{
    HTML.append(LigneTableauHTML(classe, image, {l1, l2}));
}

void TPageJournal::Tableau(int classe, const QString& image, const QString& l1, const QString& l2,
                           const QString& l3)
{
    HTML.append(LigneTableauHTML(classe, image, {l1, l2, l3}));
}

void TPageJournal::Tableau(int classe, const QString& image, const QString& l1, const QString& l2,
                           const QString& l3, const QString& l4)
{
    HTML.append(LigneTableauHTML(classe, image, {l1, l2, l3, l4}));
}

void TPageJournal::Tableau(int classe, const QString& image, const QString& l1, const QString& l2,
                           const QString& l3, const QString& l4, const QString& l5)
{
    HTML.append(LigneTableauHTML(classe, image, {l1, l2, l3, l4, l5}));
}

void TPageJournal::Tableau(int classe, const QString& image, const QString& l1, const QString& l2,
                           const QString& l3, const QString& l4, const QString& l5, const QString& l6)
{
    HTML.append(LigneTableauHTML(classe, image, {l1, l2, l3, l4, l5, l6}));
}

void TPageJournal::Tableau_Image(int classe, const QString& image, const QString& ligne)
{
    HTML.append(LigneTableauImageHTML(classe, image, ligne));
}
