#pragma once
// The drawing text dialog (TDlg106): the text and font of a drawing with text
// (functional block, voltage, current, double arrow) and, for voltage and
// double arrows, their type. TModeleDlgTexteDessin holds what it decides,
// without a window; TDlg106 is the thin widget over it.

#include "gui/dialogs/objects/dlgobjet.h"

#include "core/model/objects/dessin.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TBoiteApercu;
class TSaisiePolice;

class TModeleDlgTexteDessin {
public:
    TModeleDlgTexteDessin(TDessinDaT& ADat, TDlgActionMode AMode, bool AAfficherAngleAuto);

    // The dialog-state key of the last text of the drawing's kind ("fct",
    // "flv", "fli", "flD"); empty for the other kinds.
    QString CleTexte() const;
    // "F", "X", "I", "U" by kind; empty for the other kinds.
    QString TexteDefaut() const;
    // The entries: in place mode the stored text of the kind (its default when
    // none) and the stored type (1 voltage, 2 double arrow); in modify mode the
    // drawing's own.
    void Preparer(const QString& ATexteStocke, int ATypeStocke);
    // The type can be chosen: voltage and double arrows only (a dimension
    // keeps its kind).
    bool ShowTypeDat() const;
    // The question over the text, by kind, then by the type chosen.
    QString Question() const;
    // "[ Angle flèche: " + the arrow's angle + "°" + " ]".
    QString TexteAngle() const;
    bool AngleAutoPermis() const { return m_afficherAngleAuto; }
    // AAngle is the font angle at which the text runs along the arrow and
    // reads upright (the automatic angle), to the turn.
    bool AngleSuitFleche(int AAngle) const;
    // The type stored for the next call: 1 voltage, 2 double arrow, 0 neither.
    int TypeAStocker() const;

    // OK: forbidden characters refused.
    bool Verifier() const;
    // Then the snapshot (modify mode, labelled with the question), the text,
    // the font and the type.
    void Appliquer(const TSauverEtape& ASauver);

    // A copy of the drawing with the entries, centred in a box of AL × AH
    // pixels; AZoom receives the pixels per millimetre, AGrille the grid's offset.
    std::unique_ptr<TDessinDaT> Apercu(int AL, int AH, double& AZoom, TPoint& AGrille) const;

    QString Texte;
    TPolice Police;
    // "Tension ( simple flèche )" (true) or "Double flèche".
    bool TypeTension = true;
    bool AngleAuto = false;
    TZoomApercu Zoom;

    TDlgActionMode Mode() const { return m_mode; }
    const TDessinDaT& Dessin() const { return m_dat; }

private:
    void Ecrire(TDessinDaT& D) const;

    TDessinDaT& m_dat;
    TDlgActionMode m_mode;
    bool m_afficherAngleAuto;
};

class TDlg106 : public TDlgObjetSur<TModeleDlgTexteDessin> {
    Q_OBJECT
public:
    TDlg106(TModeleDlgTexteDessin& AModele, TSauverEtape ASauver, QWidget* AParent = nullptr,
            const QString& AFichierDialogues = QString());
    ~TDlg106() override;

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QRadioButton* RBflV = nullptr;
    QRadioButton* RBflD = nullptr;
    QCheckBox* CBAngle = nullptr;
    QLabel* LabAn = nullptr;
    TSaisiePolice* SPPolice = nullptr;
    TBoiteApercu* Apercu = nullptr;

    void setVisible(bool AVisible) override;

private:
    void LireControles() override;
    void PeindreApercu();

    QString m_fichierDialogues;
};
