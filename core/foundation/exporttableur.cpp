/*
 * Turns ";"-separated lines into rows of typed cells, writes them into one worksheet of an .xlsx
 * workbook through libxlsxwriter, and builds CSV fields and a small RTF document.
 * AjouterCelluleExport chooses each cell's type, ExporterListeXLS cuts lines into rows of such
 * cells, and EcrireClasseurXLSX walks the rows, writing numbers with an integer or two-decimal
 * format and non-empty text as strings. The library's functions are resolved by name into an
 * ApiXlsx table before any workbook is made. The workbook goes to a temporary file, which Valider
 * commits only after workbook_close reports no error.
 */
#include "core/foundation/exporttableur.h"

#include "core/foundation/numbers.h"
#include "core/foundation/texts.h"
#include "core/platform/textesbibliotheques.h"
#include "core/platform/bibliothequesdifferees.h"
#include "core/platform/textfile.h"
#include "bibliothequessysteme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace {

// libxlsxwriter's functions, from the library loaded by the first export.
struct ApiXlsx {
    decltype(&::workbook_new) workbook_new;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::workbook_close) workbook_close;
};

// Resolves the entries in declaration order, and && stops at the first name that fails. The later
// pointers are then left unresolved, so a false result means the table must not be used.
bool ResoudreXlsx(TBibliothequeDifferee& b, ApiXlsx& a, QString* e)
{
    return b.Resoudre(a.workbook_new, "workbook_new", e)
        && b.Resoudre(a.workbook_add_worksheet, "workbook_add_worksheet", e)
        && b.Resoudre(a.workbook_add_format, "workbook_add_format", e)
        && b.Resoudre(a.format_set_num_format, "format_set_num_format", e)
        && b.Resoudre(a.worksheet_write_number, "worksheet_write_number", e)
        && b.Resoudre(a.worksheet_write_string, "worksheet_write_string", e)
        && b.Resoudre(a.workbook_close, "workbook_close", e);
}

// The values that a spreadsheet would change if stored as numbers.
bool GarderEnTexte(const QString& AValeur)
{
    // Counts digits anywhere in the value, ignoring signs and separators, so "12.345678901234567"
    // with its 17 digits stays text just as a 16-digit integer does.
    int chiffres = 0;
    for (const QChar c : AValeur)
        if (c.isDigit())
            ++chiffres;
    if (chiffres >= 16)
        return true;
    // The leading-zero test starts after an optional minus sign. For "-01", debut is 1, the size 3
    // is above 2, and '0' is followed by the digit '1', so the value stays text.
    const int debut = AValeur.startsWith(QLatin1Char('-')) ? 1 : 0;
    // "0603" or "-01", not "0" nor "0.5".
    return AValeur.size() > debut + 1 && AValeur.at(debut) == QLatin1Char('0') &&
           AValeur.at(debut + 1).isDigit();
}

} // namespace

void AjouterCelluleExport(TLigneExport& ALigne, const QString& AValeur, bool ACommeTexte)
{
    // Texte always keeps the original value, even for numeric cells; Genre stays ceTexte and
    // Nombre stays 0 unless a parse below succeeds.
    TCelluleExport c;
    c.Texte = AValeur;
    if (!ACommeTexte && !GarderEnTexte(AValeur)) {
        int entier = 0;
        double reel = 0;
        // Each format test is paired with its reader and the integer test runs first, so "42"
        // becomes ceEntier while "42.5" fails it and reaches the real test; when both fail the
        // cell stays text.
        if (EstEntier(AValeur) && LireEntier(AValeur, entier)) {
            c.Genre = TCelluleExport::ceEntier;
            c.Nombre = entier;
        } else if (EstReel(AValeur) && LireReel(AValeur, reel)) {
            c.Genre = TCelluleExport::ceReel;
            c.Nombre = reel;
        }
    }
    ALigne.append(c);
}

void ExporterListeXLS(TFeuilleExport& AFeuille, const QStringList& ALignes, bool ACommeTexte)
{
    // Appends to AFeuille without clearing it, and each input line adds exactly one row, even a
    // line that yields no cells.
    for (const QString& l : ALignes) {
        QStringList champs;
        DecouperTexteDelimite(l, QStringLiteral(";"), QString(), false, false, champs);
        TLigneExport ligne;
        for (const QString& c : champs)
            AjouterCelluleExport(ligne, c, ACommeTexte);
        // Only the trailing run of empty-text cells is removed; empty cells before a non-empty one
        // stay, so later columns keep their positions.
        while (!ligne.isEmpty() && ligne.last().Texte.isEmpty())
            ligne.removeLast();
        AFeuille.Lignes.append(ligne);
    }
}

QString NomFeuilleExport()
{
    return QStringLiteral("Feuille 1");
}

bool EcrireClasseurXLSX(const TFeuilleExport& AFeuille, const QString& AFichier, QString& AErreur)
{
    const ApiXlsx* xlsx = ChargerApiUneFois<ApiXlsx>(QStringLiteral(QV_SONAME_XLSXWRITER), &ResoudreXlsx, &AErreur);
    // With no function table nothing is written and the target file is left untouched.
    if (!xlsx)
        return false;
    // The library writes the file by name: the new file beside the target,
    // renamed over it once complete.
    FichierAtomique sortie(AFichier);
    const QString provisoire = sortie.Ouvrir(&AErreur) ? sortie.CheminTemporaire() : QString();
    // An empty temporary path covers both a failed Ouvrir and an empty CheminTemporaire; Raison()
    // fills AErreur only when Ouvrir left it empty.
    if (provisoire.isEmpty()) {
        if (AErreur.isEmpty())
            AErreur = sortie.Raison();
        return false;
    }
    // encodeName gives the path in the file system's local 8-bit encoding, which is the form a C
    // file name expects.
    const QByteArray nomFichier = QFile::encodeName(provisoire);
    lxw_workbook* classeur = xlsx->workbook_new(nomFichier.constData());
    if (!classeur) {
        AErreur = QStringLiteral("Création du classeur impossible");
        return false;
    }
    const QByteArray nomFeuille = NomFeuilleExport().toUtf8();
    lxw_worksheet* feuille = xlsx->workbook_add_worksheet(classeur, nomFeuille.constData());
    // Two formats are made once per workbook and shared by every numeric cell: "0" shows whole
    // numbers and "0.00" two decimals.
    lxw_format* formatEntier = xlsx->workbook_add_format(classeur);
    xlsx->format_set_num_format(formatEntier, "0");
    lxw_format* formatReel = xlsx->workbook_add_format(classeur);
    xlsx->format_set_num_format(formatReel, "0.00");
    for (int r = 0; r < AFeuille.Lignes.size(); ++r) {
        const TLigneExport& ligne = AFeuille.Lignes.at(r);
        for (int c = 0; c < ligne.size(); ++c) {
            const TCelluleExport& cell = ligne.at(c);
            // Indices are the zero-based positions in AFeuille, so the first cell of the first row
            // lands in A1.
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            switch (cell.Genre) {
            case TCelluleExport::ceEntier:
                xlsx->worksheet_write_number(feuille, row, col, cell.Nombre, formatEntier);
                break;
            case TCelluleExport::ceReel:
                xlsx->worksheet_write_number(feuille, row, col, cell.Nombre, formatReel);
                break;
            case TCelluleExport::ceTexte:
                // Empty text cells are not written at all, so the spreadsheet cell stays blank;
                // text is written with no format (nullptr).
                if (!cell.Texte.isEmpty()) {
                    const QByteArray t = cell.Texte.toUtf8();
                    xlsx->worksheet_write_string(feuille, row, col, t.constData(), nullptr);
                }
                break;
            }
        }
    }
    // workbook_close is where libxlsxwriter produces the file. Returning here before Valider
    // leaves the target with its previous content.
    const lxw_error e = xlsx->workbook_close(classeur);
    if (e != LXW_NO_ERROR) {
        AErreur = TexteErreurTableur(e);
        return false;
    }
    return sortie.Valider(&AErreur);
}

QString ChampCSV(const QString& AChamp, QChar ASeparateur)
{
    // With ';' as separator, "a;b" becomes "a;b" in quotes, and say "hi" becomes say ""hi""
    // wrapped in quotes. A field with none of the four characters, the empty field included, is
    // returned unchanged.
    if (!AChamp.contains(ASeparateur) && !AChamp.contains(QLatin1Char('"')) && !AChamp.contains(QLatin1Char('\r')) &&
        !AChamp.contains(QLatin1Char('\n')))
        return AChamp;
    QString t = AChamp;
    t.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QByteArray DocumentRTF(const QList<TLigneRTF>& ALignes)
{
    // The header declares one font, and a colour table whose entry 2 is blue. \fs20 counts in
    // half-points, hence 10 pt.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                     "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\\f0\\fs20\r\n";
    for (const TLigneRTF& l : ALignes) {
        QByteArray t;
        for (const QChar c : l.Texte) {
            const ushort u = c.unicode();
            // Backslash and braces are RTF control characters, so each one gets a backslash in
            // front of it.
            if (u == '\\' || u == '{' || u == '}') {
                t += '\\';
                t += static_cast<char>(u);
            } else if (u == '\t') {
                t += "\\tab ";
            } else if (u < 0x80) {
                t += static_cast<char>(u);
            } else {
                // Signed 16 bits, as the format wants, with "?" for old readers.
                t += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
            }
        }
        // \cf2 selects entry 2 of the colour table; the surrounding braces keep the colour and
        // bold to this one line.
        if (l.Accent)
            rtf += "{\\cf2\\b " + t + "}\\par\r\n";
        else
            rtf += t + "\\par\r\n";
    }
    rtf += "}\r\n";
    return rtf;
}
