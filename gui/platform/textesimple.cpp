/*
 * Keeps labels and tips plain text. TLibelle sets the plain format before any text and passes its
 * text through TexteMontre, both when built and again at each paint, so text given later through
 * QLabel::setText is caught too. TexteInfoBulle escapes a text Qt would read as rich and wraps it
 * in one pre-wrap paragraph; TexteDeLInfoBulle reverses exactly that wrapping.
 */
#include "gui/platform/textesimple.h"

#include "core/platform/textemontre.h"

#include <QTextDocument>

TLibelle::TLibelle(const QString& ATexte, QWidget* AParent, Qt::WindowFlags AFlags) : QLabel(AParent, AFlags)
{
    setTextFormat(Qt::PlainText);
    setText(TexteMontre(ATexte, TLignesMontrees::Oui));
}

void TLibelle::paintEvent(QPaintEvent* AEvent)
{
    // Given since, through QLabel::setText: shown in its place from now on.
    const QString montre = TexteMontre(text(), TLignesMontrees::Oui, textFormat() != Qt::PlainText);
    // Compared first, so a text already in its shown form is not set again on every paint.
    if (montre != text())
        setText(montre);
    QLabel::paintEvent(AEvent);
}

QString TexteInfoBulle(const QString& ATexte)
{
    const QString montre = TexteMontre(ATexte, TLignesMontrees::Oui);
    if (!Qt::mightBeRichText(montre))
        return montre;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + montre.toHtmlEscaped() + QStringLiteral("</p>");
}

QString TexteDeLInfoBulle(const QString& ABulle)
{
    if (!Qt::mightBeRichText(ABulle))
        return ABulle;
    const QLatin1String debut("<p style=\"white-space:pre-wrap\">");
    const QLatin1String fin("</p>");
    // A rich tip not in this exact wrapping was made elsewhere, so no text is given back.
    if (!ABulle.startsWith(debut) || !ABulle.endsWith(fin))
        return QString();
    QString texte = ABulle.mid(debut.size(), ABulle.size() - debut.size() - fin.size());
    // What toHtmlEscaped wrote, "&amp;" last so that an escaped "&lt;" stays as typed.
    texte.replace(QLatin1String("&lt;"), QLatin1String("<"));
    texte.replace(QLatin1String("&gt;"), QLatin1String(">"));
    texte.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // For example, "&amp;lt;" holds no "&lt;" for the earlier passes and ends as "&lt;", as typed.
    texte.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return texte;
}
