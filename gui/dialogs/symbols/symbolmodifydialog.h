#pragma once
// The symbol modification dialog (TDlg109, "Modifier un symbole") over
// TModeleDlg109, and the pin grid (TDlg130, "Numéro & Nom des broches").

#include "gui/dialogs/symbols/symbolmodifydialogmodel.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWheelEvent;
class TCAOGrid;
class TColorPanel;
class TEditionExterneSymbole;
class TJppPageControl;
class TSaisieNombre;
class TSaisiePolice;

// The footprint chooser: the symbol and the entry name in, the chosen name
// out; false when the user cancelled. The program's chooser by default; tests
// put their own. When empty, the footprint buttons are disabled.
using TChoisirEmpreinte = std::function<bool(TSymbole& S, const QString& AEntree, QString& ASortie)>;
extern TChoisirEmpreinte ChoixEmpreinte;

// The symbol editor's program file; empty when none is found.
QString CheminEditeurSymbole();

class TDlg130 : public QDialog {
    Q_OBJECT
public:
    TDlg130(std::vector<TNumNomBroche> ABroches, const QString& AFileName, QWidget* AParent = nullptr);
    TCAOGrid* Grille = nullptr;
    QPushButton* SBXLS = nullptr;
    // The numbers and names as edited, valid after OK.
    std::vector<TNumNomBroche> Broches;
    void accept() override;

private:
    QString m_fileName;
};

class TDlg109 : public QDialog {
    Q_OBJECT
public:
    TDlg109(TModeleDlg109& AModele, TSauverEtape ASauver, int AIndiceChamp, QWidget* AParent = nullptr,
            const QString& AFichierDialogues = QString());
    ~TDlg109() override;

    TModeleDlg109& Modele() { return m_modele; }

    QTreeWidget* TV = nullptr;
    TJppPageControl* PageControl = nullptr;
    std::array<QLineEdit*, 5> Edit{};
    std::array<QCheckBox*, 5> CB_3{};
    std::array<TSaisiePolice*, 5> SP{};
    QPushButton* Btnc1a = nullptr;
    QPushButton* Btnc1b = nullptr;
    QPushButton* SB_ohm = nullptr;
    QPushButton* SB_Sigma = nullptr;
    QPushButton* SB_Phi = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BitBtn7 = nullptr;
    QPushButton* BitBtn8 = nullptr;
    QCheckBox* CB_align = nullptr;
    QCheckBox* CB_Emp = nullptr;
    QLabel* LabI1 = nullptr;
    QLabel* LabI2 = nullptr;
    QLabel* LabI3 = nullptr;
    QLabel* LabI4 = nullptr;
    QLabel* LabI5 = nullptr;
    std::array<QCheckBox*, 7> CB{};
    QComboBox* CoB1 = nullptr;
    TSaisiePolice* SPNom = nullptr;
    TSaisiePolice* SPNum = nullptr;
    QCheckBox* CBNom = nullptr;
    QCheckBox* CBNum = nullptr;
    QLabel* LabBr = nullptr;
    QLabel* LabAppliquer = nullptr;
    QPushButton* Button5 = nullptr;
    TCAOGrid* CAOGrid = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label18 = nullptr;
    QLineEdit* Edit101 = nullptr;
    QLineEdit* Edit104 = nullptr;
    TSaisieNombre* SN1 = nullptr;
    QCheckBox* CBc = nullptr;
    TColorPanel* ColorPanel2 = nullptr;
    QLineEdit* Edit105 = nullptr;
    QLineEdit* Edit106 = nullptr;
    QLineEdit* Edit107 = nullptr;
    QLineEdit* Edit110 = nullptr;
    QLineEdit* Edit111 = nullptr;
    QLineEdit* Edit112 = nullptr;
    QLineEdit* Edit113 = nullptr;
    QPushButton* BtnLien110 = nullptr;
    QPushButton* BtnLien111 = nullptr;
    QPushButton* Btn112 = nullptr;
    QPushButton* Btn113 = nullptr;
    QPushButton* Btn112Open = nullptr;
    QPushButton* Btn113Open = nullptr;
    QPushButton* BtnXS0 = nullptr;
    QPushButton* BtnXS1 = nullptr;
    QCheckBox* CBA2 = nullptr;
    QCheckBox* CBA3 = nullptr;
    QCheckBox* CBA4 = nullptr;
    QCheckBox* CBMod1 = nullptr;
    QCheckBox* CBMod2 = nullptr;
    QCheckBox* CBMod3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn9 = nullptr;
    QCheckBox* CBSVG = nullptr;
    TSaisieNombre* SNSVGL = nullptr;
    TSaisieNombre* SNSVGH = nullptr;
    QCheckBox* CBProp = nullptr;
    QLabel* LabSVG1 = nullptr;
    QLabel* LabProp = nullptr;
    QLabel* ImSVG = nullptr;
    QCheckBox* CB100 = nullptr;

    // The symbol editor's program (CheminEditeurSymbole at creation); an
    // empty path disables "1 - Exécuter Glyvorin" with the reason as hint.
    void DefinirEditeur(const QString& AProgramme);
    // Runs the editor; tests put their own here. False when it did not start.
    std::function<bool(const QString& AProgramme, const QString& AFichier)> LancerEditeur;
    // Opens a stored link (the safe opener); tests record instead.
    std::function<void(const QString&)> OuvrirLien;
    // The copy-attributes dialog on the symbol; true on its OK.
    std::function<bool()> CopierAttributs;

    void accept() override;

protected:
    void wheelEvent(QWheelEvent* AEvent) override;

public:
    void ExecuterEditeur();
    void AccepterModifications();
    void OuvrirBroches();

private:
    void Construire();
    void Afficher(int AIndiceChamp);
    void LirePolice();
    void AppliquerPoliceEdits();
    void Signe(ushort ACode, int ANumero);
    void Lire();
    void ActiverSVG();

    TModeleDlg109& m_modele;
    TSauverEtape m_sauver;
    QString m_fichierDialogues;
    QString m_initialDirLienFichier;
    std::unique_ptr<TEditionExterneSymbole> m_edition;
    bool m_svgEnCours = false;
    QString m_editeur;
    // What the four field entries showed when filled: an entry left as it
    // was gives its field back exactly as it was stored.
    std::array<QString, 5> m_textesVus;
};
