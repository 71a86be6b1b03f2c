#pragma once
// The line style dialog (TDlg108MV): the line and fill style of new drawings,
// of a drawing or curve being modified (given also to the other drawings of
// its kind on chosen sheets, and moved into or out of the title block), or of
// a sheet's reference frame. TModeleDlgStyle holds what it decides, without a
// window; TDlg108MV is the thin widget over it.

#include "gui/dialogs/objects/dlgobjet.h"

#include "core/model/document/setfolio.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/dessin.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TBarreFolio;
class TBoiteApercu;
class TColorPanel;
class TSaisieNombre;
class TSchema;

// "Style ( Rectangle, bloc fonctionnel, cercle )": the three pen styles offered.
enum TChoixStyleR : std::uint8_t { srContinu, srPointille, srAxe, srAucun };
TChoixStyleR ChoixSelonStyleR(TPenStyle AStyle);
TPenStyle StyleRSelonChoix(TChoixStyleR AChoix, TPenStyle AAncien);

class TModeleDlgStyle {
public:
    TModeleDlgStyle(TSchema& ASch, TDlgActionMode AMode);

    // The object modified (at most one); none for a style-only use.
    TDessinDsT* Dst = nullptr;
    TDessinDaT* Dat = nullptr;
    TDessinCourbe* Dcb = nullptr;
    // The style shown and returned.
    TTraitStyle Style;
    bool Show_Interieur = true;
    bool Show_StyleR = true;
    bool Show_StyleL = true;
    bool Show_AlwayEpaisseur = false;
    bool Show_Cbox = false;
    QString LegendeCBox;
    // Set when other drawings changed: the caller repaints the whole sheet.
    bool RafraichirChild = false;

    // The entries from the style and the object; called once the fields are set.
    void Preparer();
    // 1 drawing without text, 2 with text, 3 curve, 4 style only.
    int IndexObjet() const;
    QString Legende() const;
    // The kind in the plural, lower-cased, for "Le trait aux autres ...".
    QString NomPluriel() const;
    // The "Appliquer aussi" page is shown (modify mode only).
    bool PageAppliquer() const { return m_mode == aModifier; }
    // A drawing with text or a curve cannot go into the title block.
    bool CartouchePermis() const;
    bool EpaisseurActive() const;
    bool InterieurActif() const;

    // The entries, as the controls give them.
    double Epaisseur = 0.2; // mm
    TColor ColorT = 0;
    TChoixStyleR StyleR = srContinu;
    int StyleL = 0;
    std::array<TCourbeExtremite, 2> Extremites{};
    TColor ColorInt = 0;
    int BrushInt = 0;
    bool IdemT = false;
    bool IdemI = false;
    bool App1 = false;
    bool App2 = false;
    bool CBox = false;
    bool Cartouche = false;
    // The sheets "Appliquer aussi" reaches.
    TSetFolio SetFolio;
    TZoomApercu Zoom;

    // The style of the entries, the two "same colour" boxes applied.
    TTraitStyle StyleSaisi() const;
    // The entries given to a copy for the preview, or to the object on OK.
    void AppliquerA(TDessinDsT& D) const;
    void AppliquerA(TDessinDaT& D) const;
    void AppliquerA(TDessinCourbe& C) const;

    // OK's checks: a sheet when something is applied to others, then the
    // thickness (AEpaisseurValide shows its own warning).
    bool Verifier(const std::function<bool()>& AEpaisseurValide);
    // Then the snapshot in the modify modes, the object, the title-block move,
    // the other drawings, and the answer below.
    void Appliquer(const TSauverEtape& ASauver);
    // OK's answer to the creation tools: whether they put new objects into
    // the active sheet's title block (the title-block box as OK found it).
    bool PlacerDansCartouche() const { return m_placerDansCartouche; }

    TDlgActionMode Mode() const { return m_mode; }
    TSchema& Schema() const { return m_sch; }

private:
    TSchema& m_sch;
    TDlgActionMode m_mode;
    bool m_placerDansCartouche = false;
};

class TDlg108MV : public TDlgObjet {
    Q_OBJECT
public:
    // AFichierDialogues: the dialog-state file (empty: the program's).
    TDlg108MV(TModeleDlgStyle& AModele, TSauverEtape ASauver, QWidget* AParent = nullptr,
              const QString& AFichierDialogues = QString());
    ~TDlg108MV() override;

    QComboBox* CoB1 = nullptr;
    TSaisieNombre* SN1 = nullptr;
    TColorPanel* ColorPanelT = nullptr;
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QRadioButton* RB3 = nullptr;
    QCheckBox* CBIdemT = nullptr;
    QWidget* PanExtrem = nullptr;
    std::array<QComboBox*, 2> CBExtrem{};
    std::array<TSaisieNombre*, 2> SnExtrem{};
    QComboBox* CB = nullptr;
    TColorPanel* ColorPanelI = nullptr;
    QCheckBox* CBIdemI = nullptr;
    QCheckBox* CBApp1 = nullptr;
    QCheckBox* CBApp2 = nullptr;
    QRadioButton* RB100 = nullptr;
    QLabel* Label100 = nullptr;
    QRadioButton* RB110 = nullptr;
    QRadioButton* RB120 = nullptr;
    QLabel* Label120 = nullptr;
    QPushButton* BtnSelFolio = nullptr;
    // The sheet bar, coupled with the three radio buttons, their labels and "Sélectionner".
    TBarreFolio* BF = nullptr;
    QCheckBox* CBCartouche = nullptr;
    QCheckBox* CBox = nullptr;
    TBoiteApercu* Apercu = nullptr;

protected:
    bool Verifier() override;
    void Appliquer() override;

private:
    void LireControles();
    void Activer();
    void AppliquerSetFolio();
    // Label120 from the set, or the bar's notice while it is empty.
    void ActualiserLabel120();
    // "Sélectionner": the sheets chosen one by one in the sheet selection dialog.
    void SelectionnerFolios();
    void PeindreApercu();

    TModeleDlgStyle& m_modele;
    QString m_fichierDialogues;
};
