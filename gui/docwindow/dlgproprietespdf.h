#pragma once
// TWPPDFPropertyForm "Propriétés avancées du fichier PDF": the information
// fields of the PDF files (producer, author, title, subject, keywords) that
// the print dialog's PDF export writes. TWPPDFProperties opens it on the
// dialog's PDF settings; OK writes the fields back.

#include <QDialog>

class QLineEdit;
class QTabWidget;
struct TParametresPDF;

class TWPPDFPropertyForm : public QDialog {
public:
    TWPPDFPropertyForm(TParametresPDF& AParametres, QWidget* AParent = nullptr);

    QTabWidget* Pages = nullptr;
    // The program's line (read-only) and the editable ones.
    QLineEdit* EdProgramme = nullptr;
    QLineEdit* EdProducteur = nullptr;
    QLineEdit* EdAuteur = nullptr;
    QLineEdit* EdTitre = nullptr;
    QLineEdit* EdSujet = nullptr;
    QLineEdit* EdMotsCles = nullptr;

    void accept() override;

private:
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
