/*
 * Parses an inclusion line into its file and section, resolves the file against the including
 * folder, and reads the lines the inclusion takes. The boundary lines (".end", ".lib SECTION",
 * ".endl") are matched with their end-of-line comment removed, as outside a block. The lines
 * returned keep their comments.
 */
#include "core/analysis/inclusioncir.h"

#include "core/analysis/commentairescir.h"
#include "core/foundation/files.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The words of a line, a word between quotes (double or single) kept whole
// without them. False when a quote is left open.
bool MotsInclusionCIR(QStringView ALigne, QStringList& AMots)
{
    qsizetype i = 0;
    const qsizetype n = ALigne.size();
    while (i < n) {
        while (i < n && (ALigne[i] == QLatin1Char(' ') || ALigne[i] == QLatin1Char('\t')))
            ++i;
        if (i >= n)
            break;
        const QChar c = ALigne[i];
        // Only a quote at the start of a word opens a quoted word, and that word ends at the
        // closing quote: "'a b.lib'x" gives "a b.lib" then "x". A quote inside a word stays in it.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype fin = ALigne.indexOf(c, i + 1);
            if (fin < 0)
                return false;
            AMots << ALigne.mid(i + 1, fin - i - 1).toString();
            i = fin + 1;
            continue;
        }
        const qsizetype debut = i;
        while (i < n && ALigne[i] != QLatin1Char(' ') && ALigne[i] != QLatin1Char('\t'))
            ++i;
        AMots << ALigne.mid(debut, i - debut).toString();
    }
    return true;
}

// The first word of a line, blanks before it left out.
QStringView PremierMotInclusionCIR(QStringView ALigne)
{
    qsizetype i = 0;
    while (i < ALigne.size() && (ALigne[i] == QLatin1Char(' ') || ALigne[i] == QLatin1Char('\t')))
        ++i;
    qsizetype j = i;
    while (j < ALigne.size() && ALigne[j] != QLatin1Char(' ') && ALigne[j] != QLatin1Char('\t'))
        ++j;
    return ALigne.mid(i, j - i);
}

bool EstMotCIR(QStringView AMot, const char* ACarte)
{
    return AMot.compare(QLatin1String(ACarte), Qt::CaseInsensitive) == 0;
}

} // namespace

TDemandeInclusionCIR DemandeInclusionCIR(QStringView ALigne, bool ADansBibliotheque)
{
    TDemandeInclusionCIR d;
    QStringList mots;
    if (!MotsInclusionCIR(ALigne, mots)) {
        d.Raison = QStringLiteral("guillemet non fermé");
        return d;
    }
    const bool lib = !mots.isEmpty() && EstMotCIR(mots[0], ".lib");
    // The word count picks the form. ".lib "my models.lib" typ" gives file "my models.lib" and
    // section "typ", while ".lib typ" is a section only inside a library file. Any other first
    // word followed by one word is read as ".include FILE".
    if (lib && mots.size() == 2 && ADansBibliotheque) {
        d.Section = mots[1];
    } else if (lib && mots.size() == 3) {
        d.Fichier = mots[1];
        d.Section = mots[2];
    } else if (!lib && mots.size() == 2) {
        d.Fichier = mots[1];
    } else {
        d.Raison = lib ? QStringLiteral("il faut .lib <fichier> <section>") : QStringLiteral("il faut .include <fichier>");
        return d;
    }
    // For ".include" a blank name is refused. For ".lib" the check applies only when a file name
    // was given, since the section-only form leaves it empty.
    if ((!lib || !d.Fichier.isEmpty()) && d.Fichier.trimmed().isEmpty())
        d.Raison = QStringLiteral("nom de fichier vide");
    else if (lib && d.Section.trimmed().isEmpty())
        d.Raison = QStringLiteral("nom de section vide");
    return d;
}

QString CheminInclusionCIR(const QString& ADossier, const QString& AFichier)
{
    QString f = AFichier;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes become "/" first, so "..\models\a.lib" looked for from "/d/doc" becomes
    // "/d/doc/../models/a.lib", cleaned to "/d/models/a.lib".
    if (!QDir::isAbsolutePath(f))
        f = QDir(ADossier).filePath(f);
    return CheminFichierSysteme(QDir::cleanPath(f));
}

TContenuInclusionCIR LireInclusionCIR(const QString& AChemin, const QString& ASection, qint64 AOctetsMax)
{
    TContenuInclusionCIR c;
    QByteArray octets;
    QString erreur;
    if (!LireOctetsFichierSansLien(AChemin, octets, &erreur, AOctetsMax)) {
        c.Raison = erreur;
        return c;
    }
    c.Octets = octets.size();
    const QStringList lignes = DecouperLignesOctets(octets);
    // The lines that end the file or bound a section may carry a comment,
    // as ngspice reads them.
    const auto sansCommentaire = [](const QString& l) {
        return QStringView(l).first(LongueurSansCommentaireCIR(l, false));
    };
    if (ASection.isEmpty()) {
        // Without a section, the file is taken up to its first line whose first word is ".end" in
        // any case, such as ".END ; fin". A line starting with ".ends" does not stop it.
        for (const QString& l : lignes) {
            if (EstMotCIR(PremierMotInclusionCIR(sansCommentaire(l)), ".end"))
                break;
            c.Lignes << l;
        }
        return c;
    }
    bool dedans = false;
    for (qsizetype k = 0; k < lignes.size(); ++k) {
        const QString& l = lignes[k];
        const QStringView lu = sansCommentaire(l);
        const QStringView mot = PremierMotInclusionCIR(lu);
        if (!dedans) {
            if (!EstMotCIR(mot, ".lib"))
                continue;
            QStringList mots;
            // Only a ".lib" line of exactly two words, whose second matches ASection without
            // regard to case, opens the section. Debut then holds the index of the line after it,
            // which is the count of lines before the section's body.
            dedans = MotsInclusionCIR(lu, mots) && mots.size() == 2
                     && mots[1].compare(ASection, Qt::CaseInsensitive) == 0;
            c.Debut = k + 1;
            continue;
        }
        if (EstMotCIR(mot, ".endl"))
            return c;
        c.Lignes << l;
    }
    if (!dedans)
        c.Raison = QStringLiteral("section « ") + ASection + QStringLiteral(" » absente du fichier");
    else
        c.Raison = QStringLiteral("section « ") + ASection + QStringLiteral(" » sans .endl");
    // A missing section, or one without ".endl", returns no lines at all, only the reason, even
    // when lines were gathered.
    c.Lignes.clear();
    return c;
}
