#pragma once
// TDlg119 "Nouveau fichier": how a new document starts (a blank sheet, the
// default template, a template of the template folder, a new blank template).
// The main window reads the choice on OK; the dialog creates nothing.

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QRadioButton;

class TDlg119 final : public QDialog {
public:
    // ADossierModeles: the template folder, with its final separator.
    // AEtat: restore and save the choice in the dialog-state file.
    TDlg119(const QString& ADossierModeles, bool AEtat, QWidget* AParent = nullptr);
    ~TDlg119() override;

    QString FichierNormalQM5;
    bool ErreurDossierModele = false;

    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QRadioButton* RB3 = nullptr;
    QRadioButton* RB4 = nullptr;
    QRadioButton* RBPo = nullptr;
    QRadioButton* RBPa = nullptr;
    QListWidget* FLB = nullptr;
    QLabel* LabMod = nullptr;
    QLabel* Label5a = nullptr;
    QLabel* Label5b = nullptr;
    QLabel* LabIm1 = nullptr;

    // The template chosen in the list, whole path; empty when none.
    QString ModeleChoisi() const;
    void accept() override;

private:
    void ChoisirOption();
    QString m_dossier;
    bool m_etat;
};
