#include "gui/platform/textesimple.h"

#include <QTextDocument>

QString TexteInfoBulle(const QString& ATexte)
{
    if (!Qt::mightBeRichText(ATexte))
        return ATexte;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + ATexte.toHtmlEscaped() + QStringLiteral("</p>");
}

QString TexteDeLInfoBulle(const QString& ABulle)
{
    if (!Qt::mightBeRichText(ABulle))
        return ABulle;
    const QLatin1String debut("<p style=\"white-space:pre-wrap\">");
    const QLatin1String fin("</p>");
    if (!ABulle.startsWith(debut) || !ABulle.endsWith(fin))
        return QString();
    QString texte = ABulle.mid(debut.size(), ABulle.size() - debut.size() - fin.size());
    // What toHtmlEscaped wrote, "&amp;" last so that an escaped "&lt;" stays as typed.
    texte.replace(QLatin1String("&lt;"), QLatin1String("<"));
    texte.replace(QLatin1String("&gt;"), QLatin1String(">"));
    texte.replace(QLatin1String("&quot;"), QLatin1String("\""));
    texte.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return texte;
}
