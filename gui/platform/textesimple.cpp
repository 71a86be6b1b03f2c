#include "gui/platform/textesimple.h"

#include <QTextDocument>

QString TexteInfoBulle(const QString& ATexte)
{
    if (!Qt::mightBeRichText(ATexte))
        return ATexte;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + ATexte.toHtmlEscaped() + QStringLiteral("</p>");
}
