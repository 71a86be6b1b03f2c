#pragma once
// TDlg100, "Placer un symbole": browses the three symbol library folders
// (sub-folders, then ".xsy" files), previews the chosen symbol with the
// symbol canvas renderer, sets its size, mirrors, visible fields, pin texts,
// pin lengths and gate, searches the libraries by a part of a file name, and
// hands the symbol to the active document window by OK, a double click or a
// drag from its lists onto the sheet. One instance lives as long as the main
// window; the widget is thin over TModeleDlg100.

#include "gui/dialogs/librarydialog.h"
#include "gui/dialogs/symbols/symbolplacementdialogmodel.h"

#include <QFont>
#include <QSize>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class TDlg100 final : public TDialogueSymboles {
public:
    // AFichierDialogues: the dialog-state file (empty: the program's).
    explicit TDlg100(QWidget* AParent = nullptr, const QString& AFichierDialogues = QString());
    ~TDlg100() override;

    TModeleDlg100& Modele() { return m_modele; }

    void SetCaption(int AIndex);
    // Fills the sub-folder list of the folder shown; false when it holds none.
    bool RemplirLBDir();
    void ChoisirDossier(int N) override;
    // Opens the sub-folder of the row, unless it is the one shown.
    void OuvrirSousDossier(int ARow);
    void ClicLBDir(int ARow) override { OuvrirSousDossier(ARow); }
    // Chooses the file of the row of FLB and reads it.
    void ChoisirFichierFLB(int ARow);
    void ClicFLB(int ARow) override { ChoisirFichierFLB(ARow); }
    void LireSymbole(const QString& P);
    // Reads the search result of the row.
    void LireResultat(int ARow);
    void AppliquerParametresAffichage();
    void DessinerApercu();
    void Valider();
    void Rafraichir();

    // The size buttons, under the browser on the "Symbole" tab.
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QRadioButton* RB3 = nullptr;
    QCheckBox* CBmH = nullptr;
    QCheckBox* CBmV = nullptr;
    QCheckBox* CB2 = nullptr;
    QCheckBox* CB3 = nullptr;
    QCheckBox* CB4 = nullptr;
    QCheckBox* CB5 = nullptr;
    QCheckBox* CB6 = nullptr;
    QCheckBox* CB7 = nullptr;
    QCheckBox* CBNum = nullptr;
    QComboBox* CoB1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QRadioButton* RB11 = nullptr;
    QRadioButton* RB12 = nullptr;
    QRadioButton* RB13 = nullptr;
    QCheckBox* CB10 = nullptr;
    QCheckBox* CB11 = nullptr;
    QLabel* Panel1 = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* LabFLB = nullptr;
    QLabel* LabelMiroir = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* BtnActu = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CreerControles();
    void Connecter();
    void ClicGrille(TModeGrille AMode) override;
    TAffichageDlg100 CasesAffichage() const;
    void CasesDepuisSymbole();
    void ClicAffichage();
    void ClicMiroir(QCheckBox* ACase, int ATag);
    void ClicLongueur(int ATag);
    void ClicTaille(int ATaille);
    void ClicCBNum();
    void TitreOnglet();
    void Glisser(QListWidget* AListe, int ARow);
    void Modifier();
    void BasculerTaille();
    void SurvolListe(QListWidget* AListe, QPoint APos);

    TModeleDlg100 m_modele;
    // The form at its normal size, kept by "Taille -" for "Taille +".
    struct TFormeNormale {
        QSize Taille;
        QFont Police;
        int LargeurPanel3 = 0;
        QSize ApercuMin;
    };
    TFormeNormale m_formeNormale;
    // The small form's size as "Taille -" left it.
    QSize m_tailleReduite;
    // The sub-folder whose files FLB lists.
    QString m_dossierFLB;
};

// The placement dialog of the program, made by the main window; none before.
extern TDlg100* Dlg100;
