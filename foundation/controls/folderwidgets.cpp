/*
 * Small helpers binding folder and button state to Qt widgets: a strike-through for missing
 * folders, a count of them, error lines, link buttons, and icons chosen by a button's kind.
 * GlypheBoutonSelonType finds the kind through GenreBouton and loads the icon through
 * ChargerGlypheBouton, and AppliquerGlyphesBoutons applies that to every button under a form.
 * SelectionnerDir runs a directory-only dialog and reports its outcome through resultat.
 */
#include "foundation/controls/folderwidgets.h"

#include "foundation/files.h"
#include "foundation/messages.h"
#include "foundation/texts.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QListWidget>

bool MarquerDossierAbsent(QLabel* label)
{
    // The label's own text is the path tested, and the strike-out is cleared again when the folder
    // exists.
    const bool absent = DossierAbsent(label->text());
    QFont police = label->font();
    police.setStrikeOut(absent);
    label->setFont(police);
    return absent;
}

void AfficherNombreDossiersAbsents(QLabel* label, int n)
{
    // Zero or a negative count hides the label instead of showing a zero.
    if (n > 0) {
        label->setText(TexteNombreDossiersAbsents(n));
        label->show();
    } else {
        label->hide();
    }
}

void AfficherErreurDossierBibliotheque(QListWidget* liste, const QString& dossier, int codeErreur)
{
    liste->clear();
    liste->addItems(LignesErreurDossierBibliotheque(dossier, codeErreur));
}

void AfficherBoutonLien(const QString& texte, QAbstractButton* bouton, int longueur)
{
    QString lien;
    // Without a URL in the text the button is disabled and gets back the fixed caption.
    if (TrouverURL(texte, lien)) {
        bouton->setEnabled(true);
        bouton->setText(TronquerTexte(lien, longueur));
    } else {
        bouton->setEnabled(false);
        bouton->setText(QStringLiteral("Lien"));
    }
}

void ChargerGlypheBouton(QAbstractButton* bouton, const QString& nom)
{
    const QString chemin = CheminGlypheBouton(nom);
    // A missing glyph file leaves the current icon in place.
    if (QFileInfo(chemin).isFile())
        bouton->setIcon(QIcon(chemin));
}

namespace {

QString GenreBouton(QAbstractButton* bouton)
{
    // An explicit genreBouton property wins over the button box role.
    const QString genre = bouton->property("genreBouton").toString();
    if (!genre.isEmpty())
        return genre;
    if (auto* boite = qobject_cast<QDialogButtonBox*>(bouton->parentWidget())) {
        // Only the accept, reject and help roles map to a kind; other roles and buttons outside a
        // button box get an empty kind, which loads nothing.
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
    // Kind names map to glyph names, with OK loading "Ok".
    if (genre == QLatin1String("OK"))
        ChargerGlypheBouton(bouton, QStringLiteral("Ok"));
    else if (genre == QLatin1String("Cancel"))
        ChargerGlypheBouton(bouton, QStringLiteral("Cancel"));
    else if (genre == QLatin1String("Help"))
        ChargerGlypheBouton(bouton, QStringLiteral("Help"));
}

void AppliquerGlyphesBoutons(QWidget* form)
{
    for (QAbstractButton* bouton : form->findChildren<QAbstractButton*>())
        GlypheBoutonSelonType(bouton);
}

QString SelectionnerDir(QWidget* owner, const QString& dossierInitial, bool avertirLectureSeule, int& resultat,
                        const QString& titre)
{
    // resultat stays 0 on cancel or an empty selection, and the initial folder is then returned
    // unchanged; it becomes 1 once a folder is chosen.
    resultat = 0;
    QFileDialog dialogue(owner, titre.isEmpty() ? QStringLiteral("Rechercher un dossier") : titre,
                         QDir::fromNativeSeparators(dossierInitial));
    dialogue.setFileMode(QFileDialog::Directory);
    dialogue.setOption(QFileDialog::ShowDirsOnly, true);
    dialogue.setObjectName(QStringLiteral("SelectionnerDir"));
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return dossierInitial;
    QString dossier = dialogue.selectedFiles().constFirst();
    // The chosen path always ends with a slash.
    if (!dossier.endsWith(QLatin1Char('/')))
        dossier += QLatin1Char('/');
    resultat = 1;
    // The warning leaves the result as it is: a read-only folder is still returned, with resultat
    // 1.
    if (avertirLectureSeule && !DossierInscriptible(dossier))
        AfficherAvertissement(dossier + QStringLiteral(": \r\rCe dossier est en lecture seule.\r"
                                                       "L'écriture des fichiers y sera donc impossible.\r"
                                                       "Il est fortement recommandé d'utiliser un dossier ayant un accès complet"));
    return dossier;
}
