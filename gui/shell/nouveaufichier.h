#pragma once
// TDlg119 "Nouveau fichier": how a new document starts (a blank sheet, the
// default template, a template of the template folder, a new blank template).
// The main window reads the choice on OK; the dialog creates nothing.

#include "core/model/document/folio.h"
#include "gui/docwindow/imprimante.h"

#include <QDialog>
#include <QSize>
#include <QString>

#include <memory>

class QLabel;
class QListWidget;
class QRadioButton;
class QToolButton;
class TSchema;

// The page shape that previews a blank sheet: its three lines, its size in a
// panel of the given size and the page it describes.
struct TFormePage {
    QString LigneA; // the printer
    QString LigneB; // the orientation
    QString LigneC; // the size in millimetres
    QSize Taille;
    TPage Page;
};
TFormePage CalculerFormePage(const TInfoImprimante& AImprimante, bool APortrait, QSize APanneau);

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
    // The printer line of the blank-sheet choice.
    QLabel* Label3 = nullptr;
    // The preview: the template's picture, or the blank page's shape with its lines.
    QWidget* PanApercu = nullptr;
    QWidget* Sh1 = nullptr;
    QLabel* LabSh1a = nullptr;
    QLabel* LabSh1b = nullptr;
    QLabel* LabSh1c = nullptr;
    QWidget* PanOrient = nullptr;
    // The page the blank-sheet shape describes.
    TPage Page;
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
    // The printer the blank sheet takes its page from (read at creation).
    void SetImprimante(const TInfoImprimante& AImprimante);

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    void ChoisirOption();
    // Reads the template (empty: a blank template) and shows its first sheet.
    void ApercuModele(const QString& AFichier);
    void DessinerApercu();
    void DessinerFormePage();
    TInfoImprimante m_imprimante;
    std::unique_ptr<TSchema> m_apercu;
    QString m_fichierApercu;
    QString m_dossier;
    bool m_etat;
};
