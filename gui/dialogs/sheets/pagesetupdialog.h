#pragma once
// The page-setup dialog (TDlg104 "Mise en page"): paper format, orientation,
// margins and border model of the visible sheet, applied to it, to all sheets
// or to chosen ones, compared with the connected printer and previewed.
// TModeleDlg104 holds the working copy of the visible sheet (FolioAct), the
// entries and the chosen sheets, and makes OK's checks and the application
// without a window. Everything works without a printer.

#include "core/model/document/folio.h"
#include "core/model/document/setfolio.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/docwindow/imprimante.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class TBarreFolio;
class TDlg124;
class TSaisieNombre;
class TSchema;

// The number of predefined border models (0 .. 4).
inline constexpr int NbModeleCadre = 5;

class TModeleDlg104 {
public:
    TModeleDlg104(TSchema& ASch, const TInfoImprimante& AImprimante);

    TSchema& Sch;
    TInfoImprimante Imprimante;
    // The working copy of the visible sheet; the controls write into it.
    std::unique_ptr<TFolio> FolioAct;

    // The size entries in millimetres (whole), the margins in millimetres.
    int Largeur = 210;
    int Hauteur = 297;
    std::array<double, 4> Marges{5, 5, 5, 5}; // haute, basse, droite, gauche
    // 0 the visible sheet, 1 all sheets, 2 the chosen ones.
    int Concernees = 0;
    TSetFolio SetFolio;
    bool EffacerCartouche = false;

    // The format chosen: the size entries show its size, turned in landscape,
    // or the custom size for ftPerso.
    void ChoisirFormat(TDimFormat AFormat);
    void ChoisirOrientation(TPrinterOrientation AOrientation);
    bool TailleModifiable() const { return FolioAct->DimFormat == ftPerso; }
    // "/ 2" (towards zero) and "x 2" on one of the size entries.
    static int Diviser(int AValeur) { return AValeur / 2; }
    static int Multiplier(int AValeur) { return AValeur * 2; }
    // Format name + " " + orientation (+ the custom size).
    QString TextePanInfo() const;
    // The entries into FolioAct.
    void LireEntrees();
    // The printer's non-printable margins in mm into Marges; false without a printer.
    bool AdapterMargesImprimante();
    // The printer's check; empty when all is fine.
    QString QuestionImprimante() const;
    // "Onglet Feuille concernée: ..." when no sheet is chosen.
    bool VerifierSetFolio() const;
    // The sheets the setup goes to.
    TSetFolio SetApplique() const;
    // The snapshot labelled ALegende, then the setup into the sheets.
    void Appliquer(const TSauverEtape& ASauver, const QString& ALegende);
};

// The page-setup fields of a sheet (format, size, orientation, margins, border
// model, spaces and bands) from another; never its name, number, order or locks.
void CopierReglagesPage(TFolio& ACible, const TFolio& ASource);

class TDlg104 : public QDialog {
    Q_OBJECT
public:
    TDlg104(TSchema& ASch, TSauverEtape ASauver, QWidget* AParent = nullptr,
            const TInfoImprimante& AImprimante = ImprimanteSysteme().Info());
    ~TDlg104() override;

    TModeleDlg104& Modele() { return m_modele; }

    QTreeWidget* TV = nullptr;
    QStackedWidget* Pages = nullptr;
    std::array<QRadioButton*, 9> RBFormats{};
    QRadioButton* RBp = nullptr;
    TSaisieNombre* SN1 = nullptr;
    TSaisieNombre* SN2 = nullptr;
    std::array<QPushButton*, 4> BtnTaille{}; // SN1 / 2, SN1 x 2, SN2 / 2, SN2 x 2
    QLabel* PanInfo = nullptr;
    QRadioButton* RB4 = nullptr;
    QRadioButton* RB5 = nullptr;
    QLabel* Shape1 = nullptr;
    QLabel* LabOr = nullptr;
    TSaisieNombre* SN3 = nullptr;
    TSaisieNombre* SN4 = nullptr;
    TSaisieNombre* SN5 = nullptr;
    TSaisieNombre* SN6 = nullptr;
    QCheckBox* CB1 = nullptr;
    QLabel* LabMH = nullptr;
    QLabel* LabMB = nullptr;
    QLabel* LabMD = nullptr;
    QLabel* LabMG = nullptr;
    QCheckBox* CBMarge = nullptr;
    QPushButton* BtnInfo = nullptr;
    QListWidget* LV1 = nullptr;
    QCheckBox* CBPerso = nullptr;
    QPushButton* BtnPerso = nullptr;
    QLabel* Label2 = nullptr;
    QRadioButton* RB100 = nullptr;
    QLabel* Label100 = nullptr;
    QRadioButton* RB110 = nullptr;
    QRadioButton* RB120 = nullptr;
    QLabel* Label120 = nullptr;
    QPushButton* BtnSelFolio = nullptr;
    TBarreFolio* BF1 = nullptr;
    QCheckBox* CBCart = nullptr;
    QLabel* ImAp = nullptr;
    QLabel* LabIm1 = nullptr;
    QLabel* Label5 = nullptr;
    // The embedded frame editor, on FolioAct, without snapshot.
    TDlg124* Dlg124 = nullptr;

    void accept() override;
    void Apercu();

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    void Afficher();
    void AfficherTaille();
    void AfficherOrientation();
    void AfficherSet();
    void LireControles();
    // The printer's margins for the sheet's orientation: in their labels, and
    // into the four entries.
    void AfficherMargesImprimante();
    void MontrerMargesImprimante();
    bool EntreesValides(bool AAvertir) const;

    TModeleDlg104 m_modele;
    TSauverEtape m_sauver;
    bool InitEnCours = true;
    QString m_legende;
};
