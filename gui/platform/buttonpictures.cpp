/*
 * Gives dialog buttons their pictures from the program's picture folder, chosen by the button's
 * kind. AppliquerGlyphesBoutons walks a form's buttons and hands each to GlypheBoutonSelonType,
 * which asks GenreBouton for the kind and passes the matching picture name to ChargerGlypheBouton.
 */
#include "gui/platform/buttonpictures.h"

#include "core/foundation/files.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QIcon>
#include <QWidget>

void ChargerGlypheBouton(QAbstractButton* bouton, const QString& nom)
{
    const QString chemin = CheminGlypheBouton(nom);
    // When the picture file is missing, the button keeps whatever icon it already had.
    if (QFileInfo(chemin).isFile())
        bouton->setIcon(QIcon(chemin));
}

namespace {

QString GenreBouton(QAbstractButton* bouton)
{
    // An explicit property wins over the box role, so buttons outside any QDialogButtonBox can
    // still be recognised.
    const QString genre = bouton->property("genreBouton").toString();
    if (!genre.isEmpty())
        return genre;
    if (auto* boite = qobject_cast<QDialogButtonBox*>(bouton->parentWidget())) {
        switch (boite->buttonRole(bouton)) {
        case QDialogButtonBox::AcceptRole: return QStringLiteral("OK");
        case QDialogButtonBox::RejectRole: return QStringLiteral("Cancel");
        case QDialogButtonBox::HelpRole: return QStringLiteral("Help");
        default: break;
        }
    }
    return QString();
}

} // namespace

void GlypheBoutonSelonType(QAbstractButton* bouton)
{
    const QString genre = GenreBouton(bouton);
    if (genre == QLatin1String("OK"))
        ChargerGlypheBouton(bouton, QStringLiteral("Ok"));
    else if (genre == QLatin1String("Cancel"))
        ChargerGlypheBouton(bouton, QStringLiteral("Cancel"));
    else if (genre == QLatin1String("Help"))
        ChargerGlypheBouton(bouton, QStringLiteral("Help"));
}

void AppliquerGlyphesBoutons(QWidget* form)
{
    // findChildren searches recursively, so buttons inside nested containers are reached too;
    // buttons of no known kind are left alone.
    for (QAbstractButton* bouton : form->findChildren<QAbstractButton*>())
        GlypheBoutonSelonType(bouton);
}
