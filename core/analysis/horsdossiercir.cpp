/*
 * Builds the question about files read from outside the document's folder, and repeats a circuit's
 * writing until nothing is left to ask about or the user declines. Each file name is made visible
 * on one line, and private files are sorted first with their reason. Each agreement adds the files
 * named to the allowed list passed to the next writing.
 */
#include "core/analysis/horsdossiercir.h"

#include "core/platform/messages.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace {

bool SousDossierHorsCIR(const QString& AChemin, const QString& ADossier)
{
    // Matches the folder itself or a path under it, never a longer sibling name: "/procfs/a" is
    // not under "/proc". An empty folder matches nothing.
    return !ADossier.isEmpty() && (AChemin == ADossier || AChemin.startsWith(ADossier + QLatin1Char('/')));
}

QString CodeVisibleCIR(char32_t AUnicode)
{
    return QStringLiteral("\\u{") + QString::number(static_cast<uint>(AUnicode), 16).toUpper().rightJustified(4, QLatin1Char('0'))
           + QLatin1Char('}');
}

bool InvisibleHorsCIR(QChar c)
{
    const QChar::Category k = c.category();
    // Other_Surrogate catches a lone half of a pair, which NomVisibleCIR only sees here when the
    // pair is broken.
    return k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line
           || k == QChar::Separator_Paragraph || k == QChar::Other_Surrogate || k == QChar::Other_NotAssigned;
}

} // namespace

QString NomVisibleCIR(QStringView ANom)
{
    QString n;
    n.reserve(ANom.size());
    for (qsizetype i = 0; i < ANom.size(); ++i) {
        const QChar c = ANom[i];
        // A character beyond the first plane is a pair: shown as it is when
        // the pair is whole.
        if (c.isHighSurrogate() && i + 1 < ANom.size() && ANom[i + 1].isLowSurrogate()) {
            const char32_t u = QChar::surrogateToUcs4(c, ANom[i + 1]);
            const QChar::Category k = QChar::category(u);
            if (k == QChar::Other_Format || k == QChar::Other_NotAssigned || k == QChar::Other_PrivateUse)
                n += CodeVisibleCIR(u);
            else
                n += ANom.mid(i, 2);
            ++i;
            continue;
        }
        // A backslash is doubled so that a name holding "\" followed by "n" cannot be read as an
        // escaped line break.
        if (c == QLatin1Char('\\'))
            n += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            n += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            n += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            n += QStringLiteral("\\t");
        else if (InvisibleHorsCIR(c))
            n += CodeVisibleCIR(c.unicode());
        else
            n += c;
    }
    return n;
}

QString RaisonFichierPriveCIR(const QString& AReel)
{
    if (SousDossierHorsCIR(AReel, QStringLiteral("/proc")))
        return QStringLiteral("sous /proc");
    // The home as the resolved paths name it; as written when it is missing.
    QString maison = QFileInfo(QDir::homePath()).canonicalFilePath();
    if (maison.isEmpty())
        maison = QDir::cleanPath(QDir::homePath());
    if (SousDossierHorsCIR(AReel, maison))
        return QStringLiteral("dossier personnel");
    // The checks come in order and the first reason found wins. Any path part starting with ".",
    // as in "/srv/x/.cache/m.lib", counts as hidden.
    for (const QStringView partie : QStringView(AReel).split(QLatin1Char('/')))
        if (partie.startsWith(QLatin1Char('.')))
            return QStringLiteral("fichier ou dossier caché");
    const QFileInfo info(AReel);
    const uint proprietaire = info.ownerId();
    // A missing file gives no owner reason, and files owned by root count as the system's, not
    // another user's.
    if (info.exists() && proprietaire != static_cast<uint>(::getuid()) && proprietaire != 0)
        return QStringLiteral("fichier d'un autre utilisateur");
    return {};
}

QStringList LignesHorsDossierCIR(const QStringList& AReels)
{
    QStringList prives;
    QStringList autres;
    for (const QString& f : AReels) {
        const QString raison = RaisonFichierPriveCIR(f);
        if (raison.isEmpty())
            autres << NomVisibleCIR(f);
        else
            prives << QStringLiteral("[privé: ") + raison + QStringLiteral("] ") + NomVisibleCIR(f);
    }
    return prives + autres;
}

TResultatCIR AvecAccordHorsDossierCIR(const TParamCIR& AParam,
                                      const std::function<TResultatCIR(const TParamCIR&)>& AEcrire)
{
    TParamCIR p = AParam;
    for (;;) {
        TResultatCIR r = AEcrire(p);
        // The loop ends at once when the mode is not Demander or the writing left no file out.
        // Otherwise the left-out files are listed, and on any answer but yes the result of that
        // writing is returned as it stands.
        if (p.HorsDossier != THorsDossierCIR::Demander || r.HorsDossier.isEmpty())
            return r;
        // Each file the user is asked about is one more agreed to: a file
        // read after the answer that includes another outside asks again,
        // about that one only.
        const QString texte =
            r.HorsDossier.size() == 1
                ? QStringLiteral("Le circuit lirait 1 fichier hors du dossier du document et l'écrirait dans le "
                                 "fichier CIR:")
                : QStringLiteral("Le circuit lirait ") + QString::number(r.HorsDossier.size())
                      + QStringLiteral(" fichiers hors du dossier du document et les écrirait dans le fichier CIR:");
        if (AfficherQuestionListe(texte, LignesHorsDossierCIR(r.HorsDossier), QStringLiteral("Les lire ?")) != mrYes)
            return r;
        p.HorsDossierPermis += r.HorsDossier;
    }
}
