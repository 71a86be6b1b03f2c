#include "support/classeur.h"

#include <QFile>
#include <QRegularExpression>

#include <zip.h>

QByteArray MembreClasseur(const QString& AFichier, const char* ANom)
{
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
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return t;
}

} // namespace

QList<QList<CelluleClasseur>> LignesClasseur(const QString& AFichier)
{
    const QString feuille = QString::fromUtf8(MembreClasseur(AFichier, "xl/worksheets/sheet1.xml"));
    const QString partages = QString::fromUtf8(MembreClasseur(AFichier, "xl/sharedStrings.xml"));
    QStringList textes;
    const QRegularExpression t(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    for (auto it = t.globalMatch(partages); it.hasNext();)
        textes.append(SansEntites(it.next().captured(1)));
    QList<QList<CelluleClasseur>> lignes;
    const QRegularExpression r(QStringLiteral("<row [^>]*>(.*?)</row>"));
    const QRegularExpression c(QStringLiteral("<c r=\"[A-Z]+[0-9]+\"([^>]*?)(?:/>|>(?:<v>([^<]*)</v>)?</c>)"));
    for (auto ir = r.globalMatch(feuille); ir.hasNext();) {
        const QString contenu = ir.next().captured(1);
        QList<CelluleClasseur> ligne;
        for (auto ic = c.globalMatch(contenu); ic.hasNext();) {
            const auto m = ic.next();
            CelluleClasseur l;
            l.texte = m.captured(1).contains(QStringLiteral("t=\"s\""));
            l.valeur = l.texte ? textes.value(m.captured(2).toInt()) : m.captured(2);
            ligne.append(l);
        }
        lignes.append(ligne);
    }
    return lignes;
}
