/*
 * Chooses a file to write with Qt's non-native save dialog, which asks before replacing a file.
 * DemanderFichierSauver sets up a TDialogueSauver from a proposed folder or file and a list of
 * filters, and Choisir runs it modally. The dialog's accept() calls RemplacementAccepte for an
 * existing file; that asks through the program's message box and keeps the dialog open on refusal.
 */
#include "gui/platform/dialoguesauver.h"

#include "core/platform/messages.h"

#include <QFileInfo>

TDialogueSauver::TDialogueSauver(QWidget* AParent, const QString& ATitre, const QString& ADossier,
                                 const QString& AFiltres)
    : QFileDialog(AParent, ATitre, ADossier, AFiltres)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The dialog of the desktop would ask its own question, as a page too,
    // and never call accept() below.
    setOption(QFileDialog::DontUseNativeDialog);
    // Qt's own overwrite question is turned off so that accept() asks once, not twice.
    setOption(QFileDialog::DontConfirmOverwrite);
}

QString TDialogueSauver::Choisir()
{
    if (exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string when the selection is empty, instead of failing.
    return selectedFiles().value(0);
}

void TDialogueSauver::accept()
{
    // The name typed, with the default extension the dialog adds to it.
    const QString fichier = selectedFiles().value(0);
    if (!fichier.isEmpty()) {
        // exists() follows links, so a dangling symbolic link reads as absent even though writing
        // would replace it; hence the isSymLink test here and in RemplacementAccepte.
        const QFileInfo info(fichier);
        // A folder is opened by the dialog itself; a file asks first.
        if (!info.isDir() && (info.exists() || info.isSymLink()) && !RemplacementAccepte(fichier))
            return;
    }
    QFileDialog::accept();
}

bool RemplacementAccepte(const QString& AFichier)
{
    const QFileInfo info(AFichier);
    if (!info.exists() && !info.isSymLink())
        return true;
    return AfficherMessage(QStringLiteral("Le fichier ") + AFichier
                               + QStringLiteral(" existe déjà.\r\rVoulez-vous le remplacer ?"),
                           mtConfirmation, mbYesNo)
           == mrYes;
}

QString DemanderFichierSauver(QWidget* AParent, const QString& ATitre, const QString& AProposition,
                              const QString& AFiltres, QString* AFiltreChoisi, const QString& ASuffixe)
{
    TDialogueSauver dialogue(AParent, ATitre, QString(), AFiltres);
    dialogue.setDefaultSuffix(ASuffixe);
    const QFileInfo proposition(AProposition);
    if (AProposition.isEmpty() || proposition.isDir())
        dialogue.setDirectory(AProposition);
    else {
        // A file proposition is split, e.g. "/tmp/plan.txt" opens in "/tmp" with "plan.txt"
        // already typed.
        dialogue.setDirectory(proposition.absolutePath());
        dialogue.selectFile(proposition.fileName());
    }
    if (AFiltreChoisi && !AFiltreChoisi->isEmpty())
        dialogue.selectNameFilter(*AFiltreChoisi);
    const QString fichier = dialogue.Choisir();
    // The filter is written back only when a file was chosen, so cancelling leaves the caller's
    // filter unchanged.
    if (!fichier.isEmpty() && AFiltreChoisi)
        *AFiltreChoisi = dialogue.selectedNameFilter();
    return fichier;
}
