#pragma once
// TDlg119 "Nouveau fichier": how a new document starts (a blank sheet, the
// default template, a template of the template folder, a new blank template).
// The main window reads the choice on OK; the dialog creates nothing.

#include <QDialog>
#include <QString>

#include <memory>

class QLabel;
class QListWidget;
class QRadioButton;
class QToolButton;
class TSchema;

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
    // The preview of the chosen template's sheets, with its navigation.
    QLabel* ImAp = nullptr;
    QWidget* PanFolio = nullptr;
    QToolButton* SB1 = nullptr;
    QToolButton* SB2 = nullptr;
    QLabel* LabFolio = nullptr;
    int FolioActif = 0;
    // The document being previewed; none for a blank sheet.
    const TSchema* SchApercu() const { return m_apercu.get(); }

    // The template chosen in the list, whole path; empty when none.
    QString ModeleChoisi() const;
    void accept() override;

private:
    void ChoisirOption();
    // Reads the template (empty: a blank template) and shows its first sheet.
    void ApercuModele(const QString& AFichier);
    void DessinerApercu();
    std::unique_ptr<TSchema> m_apercu;
    QString m_fichierApercu;
    QString m_dossier;
    bool m_etat;
};
