#pragma once
// The rule-check and transfer settings dialog (TDlg116) "Paramètres VRE &
// Transfert": the rule-check target and switches (OptionVRE), the document's
// footprint choice and sheets (ParamT), and the transfer and circuit-file
// options (OptionCAO.Tra, OptionCAO.Cir). TModeleDlg116 holds the values and
// their links without a window and writes them at OK; TDlg116 is the form.
// Nothing is written before OK, not even the one-sheet mode of a document
// with a single sheet, which the model only shows.

#include "core/foundation/options.h"
#include "core/model/document/setfolio.h"
#include "gui/dialogs/objects/dlgobjet.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TBarreFolio;
class TJppPageControl;
class TSchema;

// The sheets the analyses use: the visible one (RB100), all (RB110), a chosen set (RB120).
enum TChoixFeuille116 : std::uint8_t { cfFeuilleVisible, cfToutesFeuilles, cfPlusieursFeuilles };

class TModeleDlg116 {
public:
    // AFolioActif: the window's active sheet, which one-sheet mode uses.
    TModeleDlg116(TSchema& ASch, int AFolioActif);

    TSchema& Sch;
    int FolioActif = 0;

    // "Paramètres VRE".
    bool VRE_RB2 = false;
    bool VRE_CB1 = false;
    bool VRE_CB2 = false;
    bool VRE_CB2Actif = true;
    // "Transfert vers Plakoran": PN_RB4 (SMD footprints) and PN_CB1.
    bool EmpCMS = false;
    bool Renommer = false;
    // "Transfert vers Zendral / Spice": CB600 to CB607.
    TOptionCir Cir;
    // CB600 and CB603 are there only for a file that is not for Zendral.
    bool CB600Actif = true;
    // "Feuille".
    TChoixFeuille116 Choix = cfFeuilleVisible;
    TSetFolio SetFolio;

    // The values from the records, as the dialog shows them at its opening.
    void Preparer();
    int NbFolio() const;
    bool PlusieursFeuilles() const { return NbFolio() > 1; }
    // The linked boxes: VRE_CB1 forces VRE_CB2 on and locks it; CB601 clears
    // and locks CB600 and CB603.
    void CocherVRE_CB1(bool ACoche);
    void CocherCB601(bool ACoche);
    // A sheet choice applied to the set: the visible sheet alone, every
    // sheet, or the set as it is.
    void Choisir(TChoixFeuille116 AChoix);

    QString TexteLabel100() const;
    QString TexteLabel120() const;
    QString LegendeRB110() const;

    // OK: an empty set is refused with the sheet bar's warning; then the undo
    // snapshot, the records, and the options file through AEcrireOptions.
    bool Verifier() const;
    void Appliquer(const TSauverEtape& ASauver, const std::function<bool()>& AEcrireOptions);
};

inline const QString LegendeDlg116 = QStringLiteral("Paramètres VRE & Transfert");

class TDlg116 : public TDlgObjet {
    Q_OBJECT
public:
    TDlg116(TModeleDlg116& AModele, TSauverEtape ASauver, QWidget* AParent = nullptr);

    TModeleDlg116& Modele() { return m_modele; }
    // Writes the options file at OK; tests put their own here.
    std::function<bool()> EcrireLesOptions;

    QTreeWidget* TV = nullptr;
    TJppPageControl* PageControl = nullptr;
    QRadioButton* VRE_RB1 = nullptr;
    QRadioButton* VRE_RB2 = nullptr;
    QCheckBox* VRE_CB1 = nullptr;
    QCheckBox* VRE_CB2 = nullptr;
    QRadioButton* PN_RB3 = nullptr;
    QRadioButton* PN_RB4 = nullptr;
    QCheckBox* PN_CB1 = nullptr;
    QCheckBox* CB600 = nullptr;
    QCheckBox* CB601 = nullptr;
    QCheckBox* CB602 = nullptr;
    QCheckBox* CB603 = nullptr;
    QCheckBox* CB604 = nullptr;
    QCheckBox* CB605 = nullptr;
    QCheckBox* CB607 = nullptr;
    QLineEdit* EditSimulateur = nullptr;
    QRadioButton* RB100 = nullptr;
    QRadioButton* RB110 = nullptr;
    QRadioButton* RB120 = nullptr;
    QLabel* Label100 = nullptr;
    QLabel* Label120 = nullptr;
    QPushButton* BtnSelFolio = nullptr;
    TBarreFolio* BF1 = nullptr;

protected:
    bool Verifier() override;
    void Appliquer() override;

private:
    void AfficherModele();
    void RB100Click();
    void Button1Click();
    // The set's summary in Label120 and the bar's labels after a change.
    void SetCaptionLabel120();
    void LireControles();

    TModeleDlg116& m_modele;
    bool m_interne = false;
};
