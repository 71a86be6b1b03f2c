#pragma once
// TDlg114 "Imprimer": the print dialog over TModeleImpression. It chooses the
// sheets, the layout, the colour, the copies and the filters, shows the
// visible sheet of the set on a page view as it will come out, prints, opens
// the preview TDlg134 and exports PDF. TVuePageWidget is the page view, shared
// with the preview. The caller gives the document and its new-file flag and
// shows the form modally.

#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/docwindow/exportpdf.h"
#include "gui/docwindow/impression.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TJppPageControl;
class QToolButton;
class TBarreFolio;
class TSaisieNombre;

// The page view: the owner's drawing of a page into the widget's size.
class TVuePageWidget : public QWidget {
public:
    explicit TVuePageWidget(QWidget* AParent = nullptr);
    std::function<void(Canvas&, QSize)> Dessiner;
    std::function<void(Qt::MouseButton, QPoint)> OnClic;
    // The view as last painted, for "Sauver l'image sous...".
    QImage Image() const;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
};

// Where a file to write is chosen (the save dialog; tests answer in its place):
// the caption, the name proposed and the filter; empty when cancelled.
using TChoisirFichier = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
extern TChoisirFichier ChoisirFichierImpression;

// Mails the written PDF files (the mail dialog; tests record in its place):
// the files, the file chosen in the save dialog (the archive's name when
// there are several) and the text of the message.
using TEnvoyerPDF = std::function<void(QWidget*, const QStringList&, const QString&, const QString&)>;
extern TEnvoyerPDF EnvoyerPDFParMail;

class TDlg114 : public QDialog {
public:
    TDlg114(TSchema& ASch, bool ANewFile, QWidget* AParent = nullptr,
            TImprimanteSysteme* AImprimante = nullptr, TSortiePDF* ASortiePDF = nullptr);
    ~TDlg114() override;

    TModeleImpression& Modele() { return m_modele; }
    TParametresPDF& ParametresPDF() { return m_pdf; }
    // The sheets exported by the last "Génerer".
    QStringList FichiersPDF;

    // What the document window lends the dialog; a button whose work is not
    // lent stays disabled. The snapshot taken before "Mise en page..." changes
    // the document:
    void SetSauver(TSauverEtape ASauver);
    // The options dialog opened on a page (3 its colours, 8 its printing);
    // true when the user accepted it:
    void SetOptions(std::function<bool(int)> AOptions);
    // The page set-up was accepted: the window computes its page again.
    bool PageModifiee = false;

    QTreeWidget* Arbre = nullptr;
    TJppPageControl* Pages = nullptr;
    QRadioButton *RB100 = nullptr, *RB110 = nullptr, *RB120 = nullptr;
    QLabel *Label100 = nullptr, *Label120 = nullptr;
    QPushButton* BtnSelFolio = nullptr;
    TBarreFolio* BF1 = nullptr;
    QToolButton *SB1 = nullptr, *SB2 = nullptr;
    QRadioButton *RB4 = nullptr, *RB5 = nullptr;
    QRadioButton *RB6a = nullptr, *RB6b = nullptr, *RB7 = nullptr;
    TSaisieNombre* SNNbCopie = nullptr;
    // CB_Sym ... CB_Dcb in the order of TFiltresImpression.
    std::array<QCheckBox*, 15> CB{};
    QPushButton *BitBtn6 = nullptr, *BitBtn5 = nullptr;
    QPushButton *Btn2 = nullptr, *Btn3 = nullptr, *Button8 = nullptr, *Btn4 = nullptr;
    QPushButton *BitBtn4 = nullptr, *BitBtn3 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *LAv = nullptr;
    TVuePageWidget* Vue = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* BtnPrint = nullptr;
    QRadioButton *RBPDF1 = nullptr, *RBPDF2 = nullptr;
    QCheckBox *CB13 = nullptr, *CB12 = nullptr, *CB16a = nullptr, *CB16b = nullptr;
    QPushButton *BtnPDF = nullptr, *BtnPDF2 = nullptr, *BitBtn1 = nullptr;

    // The page view of FolioActif on a canvas of the size given.
    void DessinerSurScrollBoxPaint(Canvas& ACanvas, QSize ATaille, bool ANiveauGris);
    void SetFolioActif(bool ASuivant);
    // Reads every control into the model, sets the labels, repaints.
    void Actualiser();
    void BtnPrintClick();
    void BtnPDFClick();
    // Before a PDF is written with encryption but no password known: asks for
    // the passwords, or tells that it will be written without protection
    // (ASansProtection). False when the user gives up.
    bool ConfirmerProtectionPDF(bool& ASansProtection);
    void Apercu();

private:
    void Construire();
    void Restaurer();
    void ChoixFeuilles(TChoixFeuilles AChoix);
    void Selectionner();
    void SauverVue();
    void MiseEnPage();
    void Options(int APage);

    TModeleImpression m_modele;
    TParametresPDF m_pdf;
    std::unique_ptr<TSortiePDF> m_sortiePropre;
    TSortiePDF* m_sortie = nullptr;
    bool m_interne = false;
    TSauverEtape m_sauver;
    std::function<bool(int)> m_options;
};
