#pragma once
// The reference-frame editor (TDlg124 "Cadre repère"): the space between the
// page and the frame, whether the page is framed, and the two bands (columns
// along the top and bottom, rows along the left and right) with their labels,
// sizes, fonts and line styles. TModeleDlg124 holds the entries and writes them
// into the sheet edited; the page-setup dialog uses it on its working copy,
// without any snapshot, and the border command on the active sheet, with one.

#include "core/foundation/records.h"
#include "core/model/document/cadrerepere.h"
#include "gui/dialogs/objects/dlgobjet.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFolio;
class TSaisieNombre;
class TSchema;

// One band's entries.
struct TBandeDlg124 {
    bool V1 = true;
    bool V2 = true;
    TTipeRepereCadre Repere = tChiffre;
    TTipeSensCadre Sens = sCroissant;
    double DimA = 13;    // mm
    double Largeur = 5;  // mm
    TPolice Police;
    TTraitStyle Style;

    void Lire(const TCadreRepere& C);
    void Ecrire(TCadreRepere& C) const;
};

class TModeleDlg124 {
public:
    explicit TModeleDlg124(TFolio& AF);

    TFolio& F;
    int Haut = 5;
    int Bas = 5;
    int Gauche = 5;
    int Droit = 5;
    bool Encadre = true;
    TBandeDlg124 CH;
    TBandeDlg124 CG;

    // The entries from F again.
    void Lire();
    // Each band's font angle is 0, 90 or 270 (columns checked first); the
    // warning names the tab.
    bool Verifier() const;
    // Into F; under a snapshot "Cadre repère" when ASauver is given.
    void Appliquer(const TSauverEtape& ASauver);
};

class TDlg124 : public QDialog {
    Q_OBJECT
public:
    // ASauver empty: the edits go into the sheet only (the page setup's copy).
    TDlg124(TFolio& AF, TSauverEtape ASauver, QWidget* AParent = nullptr);

    TModeleDlg124& Modele() { return m_modele; }

    TSaisieNombre* SNH = nullptr;
    TSaisieNombre* SNB = nullptr;
    TSaisieNombre* SNG = nullptr;
    TSaisieNombre* SND = nullptr;
    QCheckBox* CB1 = nullptr;
    struct TControlesBande {
        QCheckBox* CBV1 = nullptr;
        QCheckBox* CBV2 = nullptr;
        QRadioButton* RBChiffre = nullptr;
        QRadioButton* RBLettre = nullptr;
        QRadioButton* RBCroissant = nullptr;
        QRadioButton* RBDecroissant = nullptr;
        TSaisieNombre* SNDimA = nullptr;
        TSaisieNombre* SNLargeur = nullptr;
        QLabel* LabPolice = nullptr;
        QPushButton* BtnPolice = nullptr;
        QPushButton* BtnTrait = nullptr;
    };
    TControlesBande Colonne;
    TControlesBande Ligne;

    // The entries shown again from the model (after Lire).
    void Afficher();
    void accept() override;

private:
    QWidget* CreerBande(TControlesBande& C, TBandeDlg124& B, bool AColonne);
    void LireControles();

    TModeleDlg124 m_modele;
    TSauverEtape m_sauver;
};
