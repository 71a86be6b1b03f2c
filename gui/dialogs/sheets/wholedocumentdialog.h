#pragma once
// The whole-document dialog (TDlg122 "Modifier & Exporter le schéma"): halving
// or doubling the active sheet, turning the document, recolouring every symbol,
// resetting the editing-time counter, saving every symbol as a symbol file,
// one PNG picture per sheet, and refreshing the revision-date fields.
// TModeleDlg122 does each of them without a window; the form is thin over it.

#include "core/model/document/setfolio.h"
#include "gui/dialogs/objects/dlgobjet.h"

#include <QDialog>
#include <QSize>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class TBarreFolio;
class TColorPanel;
class TFolio;
class TJournal;
class TSaisieNombre;
class TSchema;

// How the PNG size is read: the larger side, the width or the height.
enum TTaillePng : std::uint8_t { tpMaximale, tpLargeur, tpHauteur };

// The picture size of a sheet for the entry N.
QSize TaillePngFolio(const TFolio& F, int N, TTaillePng AMode);
// "<document> - Feuille <nn> ( <name> ).png", the sheet's name rid of path
// separators, ".." and control characters so that the file stays in its folder.
QString NomFichierPngFolio(const QString& ADocument, int AFolio, const QString& ANom);

class TModeleDlg122 {
public:
    TModeleDlg122(TSchema& ASch, TJournal& AJournal);

    TSchema& Sch;
    TJournal& Journal;
    // The document was changed by the dialog.
    bool FichierSale = false;

    bool Diviser = false;
    bool Multiplier = false;
    bool Tourner = false;
    bool Couleur = false;
    bool RAZ = false;
    TColor CouleurSymboles = 0;

    bool AucuneOperation() const { return !(Diviser || Multiplier || Tourner || Couleur || RAZ); }
    // "Le schéma va subir les opérations demandées:" ... "Poursuivre  ?".
    QString QuestionOperations() const;
    // The checked operations under one snapshot labelled ALegende.
    void Appliquer(const TSauverEtape& ASauver, const QString& ALegende);

    // Symbol files: AChoix 1 reference, 2 value, 3 the symbol's own file name.
    // The names written, in order (a name may come twice); AInvalides the
    // files not made (a refused name or a failed write). False when the folder does not exist (warned).
    bool SauverSymboles(const QString& ADossier, int AChoix, QStringList& AEcrits, int& AInvalides);
    // The file name of a symbol for a choice (without ".xsy" added).
    QString NomSymbole(int AIndex, int AChoix) const;

    // One PNG per sheet of the set into the folder; AProgression is told each
    // sheet. False, with the message, when the folder is missing or a picture
    // cannot be made or written.
    bool ExporterPng(const QString& ADossier, const TSetFolio& ASet, int N, TTaillePng AMode,
                     const QString& ALegendeTaille, QStringList& AFichiers,
                     const std::function<void(int, const QString&)>& AProgression = {});

    // The revision-date fields refreshed to today, under a snapshot.
    void ActualiserDates(const TSauverEtape& ASauver, const QString& ALegende);
};

class TDlg122 : public QDialog {
    Q_OBJECT
public:
    TDlg122(TSchema& ASch, TSauverEtape ASauver, QWidget* AParent = nullptr);
    TDlg122(TSchema& ASch, TSauverEtape ASauver, TJournal& AJournal, QWidget* AParent = nullptr);
    ~TDlg122() override;

    TModeleDlg122& Modele() { return m_modele; }
    bool& FichierSale = m_modele.FichierSale;
    // Called to show the journal (the main window's); nothing by default.
    std::function<void()> MontrerJournal;

    QTreeWidget* TV = nullptr;
    QStackedWidget* Pages = nullptr;
    QCheckBox* CB1 = nullptr;
    QCheckBox* CB2 = nullptr;
    QCheckBox* CB3 = nullptr;
    QCheckBox* CB4 = nullptr;
    TColorPanel* ColorPanel1 = nullptr;
    QCheckBox* CB5 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QRadioButton* RB3 = nullptr;
    QPushButton* BtnSauver = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* BitBtn13 = nullptr;
    QPushButton* BitBtn14 = nullptr;
    QRadioButton* RBP1 = nullptr;
    QRadioButton* RBP2 = nullptr;
    QRadioButton* RBP3 = nullptr;
    QPushButton* BtnSelFolio3 = nullptr;
    TBarreFolio* BF3 = nullptr;
    QLabel* LabelP1 = nullptr;
    QLabel* LabelP3 = nullptr;
    TSaisieNombre* SNPng = nullptr;
    QRadioButton* RBpngD = nullptr;
    QRadioButton* RBpngX = nullptr;
    QRadioButton* RBpngY = nullptr;
    QPushButton* BitBtn16 = nullptr;
    QLabel* LabCh = nullptr;
    QPushButton* BtnCh = nullptr;
    QCheckBox* CBJournal = nullptr;

    void accept() override;
    void SauverSymboles();
    void CreerPng();

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void Construire();
    void AppliquerChoixFeuilles();
    TSetFolio SetExport() const;

    TModeleDlg122 m_modele;
    TSauverEtape m_sauver;
    TSetFolio m_set;
    bool m_init = true;
};
