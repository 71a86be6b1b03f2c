/*
 * Reads spreadsheet files back for tests in two ways. The first opens an .xlsx as a zip with
 * libzip and pulls cells out of the first worksheet's XML with regular expressions; MembreClasseur
 * supplies that XML to LignesClasseur. The second, LireAvecTableur, runs an embedded script in the
 * system's Python with xlrd or openpyxl and turns the JSON it prints into rows of typed cells. No
 * state is kept between calls.
 */
#include "support/classeur.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <zip.h>

QByteArray MembreClasseur(const QString& AFichier, const char* ANom)
{
    // A failed open yields an empty array, the same as a missing member, so callers cannot tell
    // the two apart.
    int erreur = 0;
    zip_t* z = zip_open(QFile::encodeName(AFichier).constData(), ZIP_RDONLY, &erreur);
    if (!z)
        return {};
    QByteArray octets;
    zip_stat_t st;
    if (zip_stat(z, ANom, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, ANom, 0)) {
            octets.resize(static_cast<qsizetype>(st.size));
            zip_fread(f, octets.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return octets;
}

namespace {

// The XML escapes the writer uses, undone.
QString SansEntites(QString t)
{
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&quot;"), QLatin1String("\""));
    t.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // &amp; is undone last so that an escaped entity such as &amp;lt; becomes the text &lt; rather
    // than <.
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return t;
}

} // namespace

QList<QList<CelluleClasseur>> LignesClasseur(const QString& AFichier)
{
    const QString feuille = QString::fromUtf8(MembreClasseur(AFichier, "xl/worksheets/sheet1.xml"));
    const QString partages = QString::fromUtf8(MembreClasseur(AFichier, "xl/sharedStrings.xml"));
    QStringList textes;
    // Each <t> element of the shared strings becomes one entry, in order, and a shared cell's
    // value is an index into these entries.
    const QRegularExpression t(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    for (auto it = t.globalMatch(partages); it.hasNext();)
        textes.append(SansEntites(it.next().captured(1)));
    QList<QList<CelluleClasseur>> lignes;
    const QRegularExpression r(QStringLiteral("<row [^>]*>(.*?)</row>"));
    // Group 1 holds a cell's attributes after its r reference, and group 2 the text of an optional
    // <v>. A self-closing cell gives an empty value. Only cells whose r attribute comes first
    // match.
    const QRegularExpression c(QStringLiteral("<c r=\"[A-Z]+[0-9]+\"([^>]*?)(?:/>|>(?:<v>([^<]*)</v>)?</c>)"));
    for (auto ir = r.globalMatch(feuille); ir.hasNext();) {
        const QString contenu = ir.next().captured(1);
        QList<CelluleClasseur> ligne;
        for (auto ic = c.globalMatch(contenu); ic.hasNext();) {
            const auto m = ic.next();
            CelluleClasseur l;
            // Here t="s" marks a shared text. <c r="A1" t="s"><v>2</v></c> reads textes[2], while
            // <c r="B1"><v>3.5</v></c> keeps "3.5" as written. An index past the list gives an
            // empty text.
            l.texte = m.captured(1).contains(QStringLiteral("t=\"s\""));
            l.valeur = l.texte ? textes.value(m.captured(2).toInt()) : m.captured(2);
            ligne.append(l);
        }
        // Every matched row adds a list, even an empty one, so positions follow the sheet's rows.
        lignes.append(ligne);
    }
    return lignes;
}

namespace {

// The reader, in the system's Python: each cell as [kind, value, format].
const char* const ScriptLecture = R"(
import json, sys
f = sys.argv[1]
try:
    lignes = []
    if f.lower().endswith('.xls'):
        import xlrd
        b = xlrd.open_workbook(f, formatting_info=True)
        s = b.sheet_by_index(0)
        nom = s.name
        for r in range(s.nrows):
            ligne = []
            for c in range(s.row_len(r)):
                x = s.cell(r, c)
                cle = b.xf_list[x.xf_index].format_key
                fo = b.format_map.get(cle)
                fmt = fo.format_str if fo else str(cle)
                if x.ctype == xlrd.XL_CELL_TEXT:
                    ligne.append(['t', x.value, fmt])
                elif x.ctype == xlrd.XL_CELL_NUMBER:
                    ligne.append(['n', x.value, fmt])
                elif x.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    ligne.append(['e', '', fmt])
                else:
                    ligne.append(['?', str(x.value), fmt])
            lignes.append(ligne)
    else:
        import openpyxl
        b = openpyxl.load_workbook(f)
        s = b.worksheets[0]
        nom = s.title
        for r in s.iter_rows(min_row=1, max_row=s.max_row):
            ligne = []
            for x in r:
                v = x.value
                if v is None:
                    ligne.append(['e', '', x.number_format])
                elif isinstance(v, str):
                    ligne.append(['t', v, x.number_format])
                elif isinstance(v, (int, float)) and not isinstance(v, bool):
                    ligne.append(['n', float(v), x.number_format])
                else:
                    ligne.append(['?', str(v), x.number_format])
            lignes.append(ligne)
    sortie = {'feuille': nom, 'lignes': lignes}
except ImportError as e:
    sortie = {'absent': str(e)}
except Exception as e:
    sortie = {'erreur': repr(e)}
sys.stdout.write(json.dumps(sortie))
)";

} // namespace

ClasseurLu LireAvecTableur(const QString& AFichier)
{
    ClasseurLu lu;
    // The system's own Python, where its packages are installed.
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python)) {
        lu.absent = python + QStringLiteral(" is not installed");
        return lu;
    }
    QProcess p;
    // With -c the script sees the file as sys.argv[1], so the path is passed as an argument and
    // never becomes part of the script's text.
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(ScriptLecture), AFichier});
    // After two minutes the reader is killed and then reaped by the second wait, so no child
    // process outlives the call.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        lu.erreur = QStringLiteral("the reader did not end");
        return lu;
    }
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    // An empty object means stdout held no JSON object, as when Python failed before writing. Its
    // standard error then becomes the error.
    if (o.isEmpty()) {
        lu.erreur = QString::fromUtf8(p.readAllStandardError());
        return lu;
    }
    if (o.contains(QStringLiteral("absent"))) {
        lu.absent = QStringLiteral("python3-xlrd or python3-openpyxl is not installed: ")
                    + o.value(QStringLiteral("absent")).toString();
        return lu;
    }
    // When the script caught an exception, only erreur is present, so feuille stays empty and no
    // rows follow.
    lu.erreur = o.value(QStringLiteral("erreur")).toString();
    lu.feuille = o.value(QStringLiteral("feuille")).toString();
    for (const QJsonValue& l : o.value(QStringLiteral("lignes")).toArray()) {
        QList<CelluleLue> ligne;
        for (const QJsonValue& c : l.toArray()) {
            const QJsonArray a = c.toArray();
            CelluleLue cel;
            const QByteArray genre = a.at(0).toString().toLatin1();
            // Only the first letter of the kind is kept, and a missing or empty kind becomes '?'.
            cel.genre = genre.isEmpty() ? '?' : genre.at(0);
            if (cel.genre == 'n')
                cel.nombre = a.at(1).toDouble();
            else
                cel.texte = a.at(1).toString();
            cel.format = a.at(2).toString();
            ligne.append(cel);
        }
        // Trailing empty cells are dropped so that row lengths do not depend on how wide a reader
        // pads its rows. A row holding only empty cells stays as an empty list, keeping row
        // positions.
        while (!ligne.isEmpty() && ligne.last().genre == 'e')
            ligne.removeLast();
        lu.lignes.append(ligne);
    }
    return lu;
}
