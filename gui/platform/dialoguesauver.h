#pragma once
// Every dialog of the program that chooses a file to write. Qt's own file
// dialog asks whether to replace a file that exists in a box that reads the
// file's name as a page: a file named "<img src='...'>" shows a picture
// there, and a name can hold any page. This dialog asks that question
// itself, in plain text, through the program's own message box.

#include <QFileDialog>
#include <QString>

class TDialogueSauver : public QFileDialog {
    Q_OBJECT
public:
    explicit TDialogueSauver(QWidget* AParent = nullptr, const QString& ATitre = QString(),
                             const QString& ADossier = QString(), const QString& AFiltres = QString());

    // The file chosen, or empty when the dialog is closed without one.
    QString Choisir();

public slots:
    // Past a file that exists only when the user agrees to replace it; the
    // dialog stays open otherwise, as it was.
    void accept() override;
};

// Whether the file AFichier may be written: it does not exist, or the user
// agreed to replace it when asked in plain text.
bool RemplacementAccepte(const QString& AFichier);

// The file to write, chosen as QFileDialog::getSaveFileName chooses it
// (`AProposition` a folder or a file, `AFiltres` separated by ";;"), or
// empty; `AFiltreChoisi` gives the filter chosen first and receives the one
// chosen last; `ASuffixe` is the extension added to a name typed without
// one, so that the question is asked of the file that will be written.
QString DemanderFichierSauver(QWidget* AParent, const QString& ATitre, const QString& AProposition,
                              const QString& AFiltres, QString* AFiltreChoisi = nullptr,
                              const QString& ASuffixe = QString());
