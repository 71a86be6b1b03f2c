#pragma once
// The HTML lines of the journal page: escaping of texts, colours, and the line
// templates of paragraphs, links, rules, headings and table rows. The journal
// window keeps its page as these lines, writes them to its file and shows
// them; the error accounting builds its rows from the same templates.
//
// Every text, file name and address is escaped, so that a net name such as
// "<5V" shows as text and no text can forge markup or a link.

#include "core/platform/types.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// Latin-1 letters and signs as named entities (except the not sign and the
// pilcrow), "&euro;", "&trade;", and the four markup characters & < > ".
QString TexteHTML(const QString& texte);
// "#RRGGBB"; system colours are resolved first.
QString CouleurHTML(TColor couleur);

// style="color:#RRGGBB;font-weight:bold;font-style:italic;font-size:70%"
// with only the parts that apply.
QString AttributStyleHTML(TColor couleur, TFontStyles style, bool petit70 = false);
// One paragraph line: "<p " + style + ">" + escaped text + "</p>".
QString ParagrapheHTML(QStringView texte, TColor couleur, TFontStyles style);
QString ParagrapheHTML(QLatin1StringView texte, TColor couleur, TFontStyles style);
// One table row line with the icon and one to six lines of text, in class
// "tab" + classe. Placeholders are filled in one pass, so a text holding "%2"
// or "%9" stays as written.
QString LigneTableauHTML(int classe, const QString& image, const QStringList& lignes);
// The same with the narrow icon cell and one line.
QString LigneTableauImageHTML(int classe, const QString& image, const QString& ligne);

// The journal page in memory, with the writers that append its lines. The
// journal window builds on it and owns the page for the program's life.
class TPageJournal {
public:
    // The lines of the page, each without a line ending.
    QStringList HTML;

    void Texte(const QString& texte, TColor couleur, TFontStyles style);
    void Texte(const QString& texte);
    // The same for a text seen in a larger one (a report's lines lie in one buffer).
    void TexteVue(QStringView texte, TColor couleur, TFontStyles style);
    void TexteVue(QLatin1StringView texte, TColor couleur, TFontStyles style);
    // One paragraph of the texts joined by "<br/>".
    void Texte(const QStringList& textes, TColor couleur, TFontStyles style);
    void Texte_Petit_70(const QStringList& textes, TColor couleur, TFontStyles style);
    // A paragraph ending with a link on the file.
    void Texte_ActionSurFichier(const QString& texte, const QString& nomFichier, const QString& url, TColor couleur,
                                TFontStyles style);
    void Texte_ActionSurFichier(const QString& texte, const QString& nomFichier);

    void LigneVide();
    void LigneH100_1px();
    void LigneH100_2px();
    void LigneH100_3px();
    void LigneH100_1px_Bleu();
    void LigneH100_2px_Bleu();
    void LigneH100_3px_Bleu();
    void LigneH100_1px_Bleu_Clair();

    void Titre(const QString& ligne1, const QString& ligne2);
    void SousTitre(const QString& ligne1, const QString& ligne2);
    // The link that shows rule-check finding n on the schematic.
    void Lien_VRE(int numero);

    void Tableau(int classe, const QString& image, const QString& l1);
    void Tableau(int classe, const QString& image, const QString& l1, const QString& l2);
    void Tableau(int classe, const QString& image, const QString& l1, const QString& l2, const QString& l3);
    void Tableau(int classe, const QString& image, const QString& l1, const QString& l2, const QString& l3,
                 const QString& l4);
    void Tableau(int classe, const QString& image, const QString& l1, const QString& l2, const QString& l3,
                 const QString& l4, const QString& l5);
    void Tableau(int classe, const QString& image, const QString& l1, const QString& l2, const QString& l3,
                 const QString& l4, const QString& l5, const QString& l6);
    void Tableau_Image(int classe, const QString& image, const QString& ligne);
};
