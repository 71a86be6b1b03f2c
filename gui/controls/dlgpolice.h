#pragma once
// TDlgPolice: the full font dialog "Police": face, style, orientation, height
// and colour, two samples (screen and print) and a preview drawn to scale over
// the grid. The caller sets Police, Afficher and the texts, shows it modally
// and on OK (result 1) reads Police back and the extra check box.

#include "gui/controls/saisiepolice.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TColorPanel;
class TSaisieNombre;

class TDlgPolice : public QDialog {
    Q_OBJECT
public:
    // A grid step of 0 or less becomes 400 (4 mm).
    TDlgPolice(QWidget* owner, int APasGrille, TColor ACouleurFondEcran);
    ~TDlgPolice() override;

    TPolice Police;
    TOptionAfficher Afficher;
    QString TexteIn;
    QString TexteEx;
    QString TexteCBox;
    TColor CouleurFondEcran = clBtnFace;
    // Hundredths of a millimetre.
    int PasGrille = 400;
    TColor Apercu_CouleurFond = clBtnFace;
    // The preview's scale in pixels per millimetre.
    int Apercu_Pas = 6;
    bool Apercu_Grille = true;
    bool OnShowActif = true;

    QComboBox* CBNom;
    QCheckBox* CBGras;
    QCheckBox* CBItalique;
    QCheckBox* CBSouligne;
    QGroupBox* GBOrientation;
    QRadioButton* RBHorizontale;
    QRadioButton* RBVerticale;
    QRadioButton* RBAutre;
    TSaisieNombre* SNAngle;
    TSaisieNombre* SNHauteur;
    TColorPanel* PanelCouleur;
    QLabel* LabCouleur;
    QLabel* LabNomCouleur;
    QLabel* PanelEcran;
    QLabel* PanelImpression;
    QLabel* ImgApercu;
    QPushButton* BtnZoomMoins;
    QPushButton* BtnZoomPlus;
    QLabel* LabInfo;
    QLabel* LabGrille;
    QLabel* LabInitial;
    QLabel* LabApercu;
    QCheckBox* CBox;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnHelp;

    bool CBoxCoche() const;
    // The preview as last drawn; empty before the dialog is shown.
    const QImage& Apercu() const { return m_apercu; }

    // Steps of the preview scale: down not below 2.
    void ZoomMoins();
    void ZoomPlus();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void Initialiser();
    void Changement();
    void LireValeurs();
    void ActualiserExemples();
    void DessinerApercu();
    // The preview as on screen (background colour and grid) or as printed (white, no grid).
    void ChoisirApercu(bool ecran);
    void Valider();

    QImage m_apercu;
};
