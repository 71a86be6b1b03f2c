/*
 * Small helpers for the folder and link panels, each acting only on the widgets it is given. They
 * strike out labels of missing folders, show or hide a missing-folder count, and fill a list with
 * a library error's lines. They also set up link buttons, browse for a folder (with an optional
 * read-only warning) and build the row of three exclusive folder buttons.
 */
#include "gui/controls/folderwidgets.h"

#include "core/foundation/files.h"
#include "core/foundation/texts.h"
#include "core/platform/messages.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

bool MarquerDossierAbsent(QLabel* label)
{
    // The strike-out is set in both directions, so a label whose folder has reappeared loses it.
    const bool absent = DossierAbsent(label->text());
    QFont police = label->font();
    police.setStrikeOut(absent);
    label->setFont(police);
    return absent;
}

void AfficherNombreDossiersAbsents(QLabel* label, int n)
{
    // A count of zero or less hides the label instead of showing a count.
    if (n > 0) {
        label->setText(TexteNombreDossiersAbsents(n));
        label->show();
    } else {
        label->hide();
    }
}

void AfficherErreurDossierBibliotheque(QListWidget* liste, const QString& dossier, int codeErreur)
{
    // The list is cleared first, so it holds only the lines of this error.
    liste->clear();
    liste->addItems(LignesErreurDossierBibliotheque(dossier, codeErreur));
}

void AfficherBoutonLien(const QString& texte, QAbstractButton* bouton, int longueur)
{
    QString lien;
    // TrouverURL fills lien, which stays unused when no link is found.
    if (TrouverURL(texte, lien)) {
        bouton->setEnabled(true);
        bouton->setText(TronquerTexte(lien, longueur));
    } else {
        bouton->setEnabled(false);
        bouton->setText(QStringLiteral("Lien"));
    }
}

QString SelectionnerDir(QWidget* owner, const QString& dossierInitial, bool avertirLectureSeule, int& resultat,
                        const QString& titre)
{
    // The result is reset first, so any return before a folder is accepted leaves 0.
    resultat = 0;
    QFileDialog dialogue(owner, titre.isEmpty() ? QStringLiteral("Rechercher un dossier") : titre,
                         QDir::fromNativeSeparators(dossierInitial));
    dialogue.setFileMode(QFileDialog::Directory);
    dialogue.setOption(QFileDialog::ShowDirsOnly, true);
    dialogue.setObjectName(QStringLiteral("SelectionnerDir"));
    // On cancel, or when nothing is selected, the initial folder is returned exactly as it was
    // passed in.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return dossierInitial;
    QString dossier = dialogue.selectedFiles().constFirst();
    // The dialog answers with '/' separators; one is added at the end, so "C:/Biblio" becomes
    // "C:/Biblio/".
    if (!dossier.endsWith(QLatin1Char('/')))
        dossier += QLatin1Char('/');
    // The warning does not refuse the folder: a read-only choice still counts as chosen and is
    // returned.
    resultat = 1;
    if (avertirLectureSeule && !DossierInscriptible(dossier))
        AfficherAvertissement(dossier + QStringLiteral(": \r\rCe dossier est en lecture seule.\r"
                                                       "L'écriture des fichiers y sera donc impossible.\r"
                                                       "Il est fortement recommandé d'utiliser un dossier ayant un accès complet"));
    return dossier;
}

QHBoxLayout* CreerBoutonsDossiers(QWidget* parent, QToolButton*& SB1, QToolButton*& SB2, QToolButton*& SB3)
{
    auto* ligne = new QHBoxLayout;
    // The group belongs to parent and, as a QButtonGroup is by default, keeps one button checked
    // at a time; the ids 1 to 3 match the numbers in the names.
    auto* groupe = new QButtonGroup(parent);
    // Addresses of the caller's pointers, so the loop can store each new button into SB1, SB2 and
    // SB3 in turn.
    QToolButton** boutons[] = {&SB1, &SB2, &SB3};
    for (int n = 1; n <= 3; ++n) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QStringLiteral("SB%1").arg(n));
        b->setText(QStringLiteral("D%1").arg(n));
        b->setCheckable(true);
        groupe->addButton(b, n);
        ligne->addWidget(b);
        *boutons[n - 1] = b;
    }
    ligne->addStretch();
    return ligne;
}
