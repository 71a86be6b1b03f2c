#pragma once
// TWPPDFPropertyForm "Propriétés avancées du fichier PDF": the settings of the
// PDF files that the print dialog's PDF export writes, on three pages:
// "Information" (the information fields), "Options" (compression, bookmarks,
// the viewer's page mode and layout, PDF/A) and "Sécurité" (encryption, its
// permissions and passwords). TWPPDFProperties opens it on the dialog's PDF
// settings; OK writes every control back and dates the file now. What Qt's
// drawing decides (stream encoding, font embedding, text as outlines,
// thumbnails) and the merging of an input file are shown disabled.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
struct TParametresPDF;

class TWPPDFPropertyForm : public QDialog {
public:
    TWPPDFPropertyForm(TParametresPDF& AParametres, QWidget* AParent = nullptr);

    QTabWidget* Pages = nullptr;
    QWidget *PageInformation = nullptr, *PageOptions = nullptr, *PageSecurite = nullptr;
    // "Information": the program's line (read-only) and the editable ones.
    QLineEdit* EdProgramme = nullptr;
    QLineEdit* EdFichier = nullptr;
    QLineEdit* EdProducteur = nullptr;
    QLineEdit* EdAuteur = nullptr;
    QLineEdit* EdTitre = nullptr;
    QLineEdit* EdSujet = nullptr;
    QLineEdit* EdMotsCles = nullptr;
    // "Options". The compression items in the form's order: "Aucune",
    // "Exécution rapide", "Texte", "Texte rapide".
    QRadioButton* RBCompression[4] = {};
    QRadioButton* RBEncodage[3] = {};
    QCheckBox *CBVignettes = nullptr, *CBSignets = nullptr, *CBConvertirJPEG = nullptr;
    QComboBox *CBModePage = nullptr, *CBDisposition = nullptr, *CBModePolice = nullptr, *CBTexteContour = nullptr;
    QCheckBox *CBCID = nullptr, *CBPDFA = nullptr;
    QLineEdit* EdFichierEntree = nullptr;
    // "Sécurité".
    QCheckBox *CBCrypter = nullptr, *CBImpression = nullptr, *CBCopie = nullptr, *CBChangements = nullptr,
              *CBFormulaires = nullptr, *CB128 = nullptr;
    QLineEdit *EdMotDePasseUtilisateur = nullptr, *EdMotDePasseProprietaire = nullptr;

    void accept() override;

private:
    QWidget* ConstruireInformation();
    QWidget* ConstruireOptions();
    QWidget* ConstruireSecurite();
    void Charger();
    void ActualiserSecurite();

    TParametresPDF& m_parametres;
};

class TWPPDFProperties {
public:
    explicit TWPPDFProperties(TParametresPDF* AParametres) : m_parametres(AParametres) {}
    // The form on page AActivePageIndex; true on OK. Raises EAbstractError
    // "PDFPrinter was not assigned" without settings to edit.
    bool Execute(int AActivePageIndex, QWidget* AParent = nullptr);

private:
    TParametresPDF* m_parametres;
};
