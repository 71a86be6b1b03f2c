#pragma once
// TDlg120, "Choisir une empreinte": browses the three footprint folders
// (sub-folders, then ".cps" files), previews the chosen footprint with the
// footprint canvas renderer, gives back its name in the simple or composed
// form, and on OK checks the symbol's pins against the footprint's pads,
// reporting mismatches in the journal. One instance lives as long as the main
// window; it is always shown modally (see choisirempreinte.h). The widget is
// thin over TModeleDlg120.

#include "gui/dialogs/analysis/footprintdialogmodel.h"
#include "gui/dialogs/librarydialog.h"

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TDlg120 final : public TDialogueBibliotheque {
public:
    // AFichierDialogues: the dialog-state file (empty: the program's).
    explicit TDlg120(QWidget* AParent = nullptr, const QString& AFichierDialogues = QString());
    ~TDlg120() override;

    TModeleDlg120& Modele() { return m_modele; }

    // Shows folder n (1 to 3): its sub-folders, or the advice lines.
    void ChoisirDossier(int n) override;
    // Opens the sub-folder of the row of LBDir.
    void OuvrirSousDossier(int ARow);
    void ClicLBDir(int ARow) override { OuvrirSousDossier(ARow); }
    // Chooses the file of the row of FLB and reads it.
    void ChoisirFichierFLB(int ARow);
    void ClicFLB(int ARow) override { ChoisirFichierFLB(ARow); }
    // The name given back for the selections as they are.
    QString NomRetourne() const;
    // Draws the preview; with ACaption the caption names the footprint.
    void DessinerApercu(bool ACaption);
    void Valider();

    // The grid buttons, on the "Préférence" tab.
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QRadioButton* RB3 = nullptr;
    QCheckBox* CB10 = nullptr;
    QRadioButton* RBNom1 = nullptr;
    QRadioButton* RBNom2 = nullptr;
    QLabel* Panel1 = nullptr;
    QWidget* Panel3 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;

    // Shows the journal window once OK has reported mismatches in it; the
    // main window puts its own here.
    std::function<void()> MontrerJournal;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CreerControles();
    void Connecter();
    void ClicGrille(TModeGrille AMode) override;
    void RemplirLBDir();
    void ApresLecture(const QString& AErreur, bool ALue);
    // The preview's width for Panel3 shown or hidden.
    void AjusterLargeurApercu(bool APanel3Visible);
    // Shows or hides the lists beside the preview, the dialog keeping its
    // width: the preview gives up its width before the lists take it back.
    void MontrerPanel3(bool AVisible);

    TModeleDlg120 m_modele;
};

// The chooser made by the main window at start-up; null before and after.
extern TDlg120* Dlg120;
