#pragma once
// TDlg135, "Chercher un symbole": browses the three symbol library folders
// and shows either one symbol large or every symbol of a sub-folder (or of a
// search by file name) as a grid of thumbnails; a click on a preview, or OK,
// closes the dialog and hands the symbol to the active document window's
// placement tool at the chosen size. The popup of the preview opens the
// symbol in the symbol editor, hides the command panel, and saves the
// preview as a PNG picture. One instance lives as long as the main window,
// shown modally each time; the widget is thin over TModeleDlg135.

#include "gui/dialogs/librarydialog.h"
#include "gui/dialogs/symbols/symbolsearchdialogmodel.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class TSaisieNombre;

class TDlg135 final : public TDialogueSymboles {
public:
    explicit TDlg135(QWidget* AParent = nullptr, const QString& AFichierDialogues = QString());
    ~TDlg135() override;

    TModeleDlg135& Modele() { return m_modele; }

    bool ListerSousDossiers();
    void ChoisirDossier(int N) override;
    void OuvrirSousDossier(int ARow);
    void ClicLBDir(int ARow) override;
    void ClicFLB(int ARow) override;
    void ClicLBC(int ARow);
    void Rafraichir();
    void Dessiner();
    // The entry under a point of the preview (grid view).
    int IndiceSous(QPoint P) const;
    // The whole name the grid writes in the cell under a point (shortened
    // there when wider than the cell); empty under no symbol.
    QString NomSous(QPoint P);
    void AfficherInfo(int AIndex);
    // A left press on the preview at P.
    void PresserGauche(QPoint P);
    // A right press: the popup's captions and state (shown unless ASansMenu).
    void PresserDroit(QPoint P, bool ASansMenu = false);
    void Placer();
    void OuvrirDansGlyvorin();

    // The command panel: the tabs (the folder buttons above them, the
    // "Dossier" tab's lists) and the view's settings.
    QWidget* Panel1 = nullptr;
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    TSaisieNombre* SN1 = nullptr;
    QCheckBox* CBNom = nullptr;
    QCheckBox* CBDossier = nullptr;
    QCheckBox* CBNumero = nullptr;
    QRadioButton* RBt1 = nullptr;
    QRadioButton* RBt2 = nullptr;
    QRadioButton* RBt3 = nullptr;
    QLabel* LabGrille = nullptr;
    QRadioButton* RBG1 = nullptr;
    QRadioButton* RBG2 = nullptr;
    QRadioButton* RBG3 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BtnActu = nullptr;
    QWidget* PanInfo = nullptr;
    QLabel* LabDir0 = nullptr;
    QLabel* LabDir1 = nullptr;
    QLabel* LabDir2 = nullptr;
    QLabel* LabSym = nullptr;
    QMenu* PPm1 = nullptr;
    QAction* PPM1_Ouvrir = nullptr;
    QAction* PPM1_Agrandir = nullptr;
    QAction* PPM1_SauverSS = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CreerControles();
    void Connecter();
    void ClicGrille(TModeGrille AMode) override;
    void LireOptions();
    void ActiverControles();
    void TitreOnglet();
    // The library folder shown in "Dossier:", or why it shows no sub-folder.
    void MontrerDossierActuel();
    void DessinerUn();
    void DessinerTous();
    void ChoisirVue(TModeVisu AMode);

    TModeleDlg135 m_modele;
    bool m_interne = false;
};

// The symbol search dialog of the program, made by the main window; none before.
extern TDlg135* Dlg135;
