#pragma once
// TDlgOption, "Options": the user's preferences and the family's folders on ten
// pages chosen in a tree. A thin form over TModeleDlgOption: FormShow fills the
// controls from the live records, OK checks the number entries in a fixed
// order, copies the controls into the model and stores it; Cancel stores
// nothing. The main window creates it per use (TMDI::MenuOption).

#include "gui/dialogs/settings/modeledlgoption.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>

struct TOptionDossier;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TCAOGrid;
class TColorPanel;
class TJppPageControl;
class TSaisieNombre;

class TDlgOption final : public QDialog {
public:
    explicit TDlgOption(QWidget* AParent = nullptr);

    TModeleDlgOption& Modele() { return m_modele; }

    // 1 to 8 selects that page when shown; any other value the first one.
    int IndexTabSheetActive = 0;
    bool InitEnCours = true;
    int OldNbNiveauAnnulation() const { return m_modele.OldNbNiveauAnnulation; }

    // What the main window lends the dialog. The bar items as ListerItemsBarre
    // lines, and the journal's display for "Lister les icônes".
    std::function<QStringList()> ItemsBarre;
    std::function<void()> AfficherJournal;
    // After "Initialiser": the recent-files menu and the recent folders again.
    std::function<void()> ApresInitialisation;
    // A symbol chosen for the quick-symbol button of the row; false when none.
    std::function<bool(int ARow, TOptionBtn& ABouton)> ChoisirSymbole;

    // Fills every control from the live records and sets the enabled states.
    void FormShow();
    void SetCouleurs();
    // OK: false (the dialog stays open) at the first refused entry.
    bool Valider();
    void Initialiser();
    void ListerIcones();
    void LancerAssociation();
    // A press on the quick-symbol grid at a cell (the grid's own column and row).
    void CliquerGrille(int ACol, int ARow);

    TJppPageControl* JPP = nullptr;
    QTreeWidget* TV = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
    QPushButton* BitBtn3 = nullptr; // Help
    QPushButton* Button7 = nullptr; // "Initialiser"

    // Préférences
    QCheckBox* CB100 = nullptr;
    QCheckBox* CB115 = nullptr;
    QCheckBox* CB120 = nullptr;
    QCheckBox* CB125 = nullptr;
    QCheckBox* CB130 = nullptr;
    QCheckBox* CB135 = nullptr;
    QCheckBox* CB140 = nullptr;
    QCheckBox* CB141 = nullptr;
    QComboBox* CBP1 = nullptr;
    QComboBox* CBP2 = nullptr;
    QLabel* LabP1 = nullptr;
    QLabel* LabP2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button10 = nullptr;
    QCheckBox* CB150 = nullptr;
    QLineEdit* EditDevise = nullptr;

    // Dossiers
    QLabel* LSch = nullptr;
    QLabel* Lblo = nullptr;
    QLabel* LSym1 = nullptr;
    QLabel* LSym2 = nullptr;
    QLabel* LSym3 = nullptr;
    QLabel* LNet = nullptr;
    QLabel* LMod = nullptr;
    QLabel* LEmp1 = nullptr;
    QLabel* LEmp2 = nullptr;
    QLabel* LWinE = nullptr;
    QLabel* LabWinE = nullptr;
    QLabel* LabIni1 = nullptr;
    QLabel* LabIni2 = nullptr;
    QLabel* LabDossier = nullptr;
    QPushButton* Button113 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;

    // Couleurs
    std::array<TColorPanel*, 12> ColorPanel{};
    QPushButton* Button1 = nullptr;

    // Affichage
    QCheckBox* CB210 = nullptr;
    QCheckBox* CB210a = nullptr;
    QCheckBox* CB211 = nullptr;
    QCheckBox* CB220 = nullptr;
    QCheckBox* CB240 = nullptr;
    QCheckBox* CB250 = nullptr;
    QCheckBox* CB260 = nullptr;
    QCheckBox* CB270 = nullptr;
    QCheckBox* CB221A = nullptr;
    TSaisieNombre* SN221A = nullptr;
    QCheckBox* CB251 = nullptr;
    QPushButton* Button3 = nullptr;
    QCheckBox* CB262f = nullptr;
    TSaisieNombre* SN262f = nullptr;
    QCheckBox* CB262s = nullptr;
    TSaisieNombre* SN262s = nullptr;

    // Ouverture
    QComboBox* CBZ = nullptr;
    QComboBox* CBA = nullptr;
    QCheckBox* CB300 = nullptr;
    QCheckBox* CB201 = nullptr;
    QPushButton* Button4 = nullptr;
    QCheckBox* CB201a = nullptr;

    // Symbole
    TCAOGrid* CAOGrid = nullptr;

    // Menu Edition
    QCheckBox* CB500 = nullptr;
    TSaisieNombre* SN2 = nullptr;
    QCheckBox* CB510a = nullptr;
    QCheckBox* CB510b = nullptr;
    QCheckBox* CB520 = nullptr;
    QRadioButton* RB_WMF = nullptr;
    QRadioButton* Rb_BMP = nullptr;
    QCheckBox* CB530 = nullptr;
    QCheckBox* CB540 = nullptr;

    // Impression: RBI[1] to RBI[14]
    std::array<QRadioButton*, 15> RBI{};
    QCheckBox* CB221I = nullptr;
    TSaisieNombre* SN221I = nullptr;

    // Souris
    std::array<QRadioButton*, 3> RBWheel{};
    QCheckBox* CB705 = nullptr;
    TSaisieNombre* SNZoom = nullptr;
    QCheckBox* CB700 = nullptr;
    QCheckBox* CB704 = nullptr;
    QCheckBox* CB703 = nullptr;
    QCheckBox* CB706 = nullptr;
    QCheckBox* CB701 = nullptr;
    std::array<QRadioButton*, 3> RBAvert{};
    QCheckBox* CB702 = nullptr;

    // Sauvegarde
    QCheckBox* CB600 = nullptr;
    TSaisieNombre* SN600 = nullptr;
    QCheckBox* CB610 = nullptr;
    QCheckBox* CB620 = nullptr;
    TSaisieNombre* SN620 = nullptr;
    QCheckBox* CB630 = nullptr;
    QLabel* LBak = nullptr;
    QPushButton* Button600 = nullptr;
    QCheckBox* CB635 = nullptr;
    TSaisieNombre* SN621 = nullptr;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    void CreerPreferences();
    void CreerDossiers();
    void CreerCouleurs();
    void CreerAffichage();
    void CreerOuverture();
    void CreerSymbole();
    void CreerEdition();
    void CreerImpression();
    void CreerSouris();
    void CreerSauvegarde();
    void ActualiserEtats();
    void AfficherDossiers();
    // The folder labels of the folders page (the backup folder is on its own page).
    void MontrerDossiers(const TOptionDossier& d);
    void ParcourirDossier(QLabel* ALabel, bool AEcriture);
    void Stocker();

    TModeleDlgOption m_modele;
};
