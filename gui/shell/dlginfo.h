#pragma once
// TDlgInfo "Information": the program's identity and credits, the technical
// information of the installation, and what the support service asks for (the
// information on the clipboard or in the journal, the settings files zipped,
// the bug-report document, a capture of the program's window).

#include "core/foundation/dossiers.h"
#include "core/foundation/infosupport.h"
#include "core/foundation/version.h"
#include "core/platform/exceptions.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class TJppPageControl;
class THTMLJournal;

// The scrolling credits: lines that move up one pixel a step, in a cycle.
class TPanneauDefilant final : public QWidget {
public:
    explicit TPanneauDefilant(const QStringList& lignes, QWidget* parent = nullptr);
    QTimer* Minuterie = nullptr;
    int Decalage() const { return m_decalage; }
    const QStringList& Lignes() const { return m_lignes; }
    void Pas();
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QStringList m_lignes;
    int m_decalage = 0;
};

class TDlgInfo final : public QDialog {
public:
    TDlgInfo(QWidget* AOwner, const QString& ANomPrg, const TVersionLogiciel& AVersion, TSetTypeCAO ASetTypeCAO,
             THTMLJournal* AJournal = nullptr);

    QString FichierDeTravail;
    QString FichierZIPIni;
    int c = 0;
    bool Scroll = true;

    TJppPageControl* Pages = nullptr;
    QTreeWidget* Arbre = nullptr;
    QLabel* LabNom = nullptr;
    QLabel* LabVersion = nullptr;
    QLabel* LabBuild = nullptr;
    QLabel* LabDateExe = nullptr;
    QLabel* LabDateSortie = nullptr;
    QLabel* LabLangue = nullptr;
    QLabel* LabUnicode = nullptr;
    // The picture beside "Unicode actif", shown and hidden with it.
    QLabel* ImageUnicode = nullptr;
    QLabel* ImageInformation = nullptr;
    TPanneauDefilant* Credits = nullptr;
    QPlainTextEdit* MemoAvance2 = nullptr;
    QPlainTextEdit* MemoCommun = nullptr;
    QLabel* LabCommun = nullptr;
    QCheckBox* CBInclure = nullptr;
    QPushButton* BtnCopierInfos = nullptr;
    QPushButton* BtnZip = nullptr;
    QPushButton* BtnPDF = nullptr;
    QPushButton* BtnCapture = nullptr;
    QPushButton* BtnJournalInfos = nullptr;
    QPushButton* BtnJournalAfficher = nullptr;
    QPushButton* BtnGenerer = nullptr;
    QPushButton* BtnJournalInitialiser = nullptr;
    QPushButton* BtnCopierMemo = nullptr;

    // The support information, as the clipboard and the journal get it.
    QStringList LignesSupport() const;
    void CopierInformations();
    void CreerFichierZip();
    void OuvrirDocumentationPDF();
    void Capture();
    void JournalAvecInformations();
    void JournalInitialiserAfficher();
    void JournalInitialiser();
    void GenererErreur();
    void Explorer(int numero);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PreparerAffichage();
    QWidget* m_panneauTitre = nullptr;
    TInfoTechnique m_info;
    TVersionLogiciel m_version;
    THTMLJournal* m_journal;
    bool m_prepare = false;
};

// The address of the bug-report document of the publisher.
QString AdresseDocumentationBug(TEditeur editeur);

// An error raised on purpose to try the program's error report.
class EErreurTest : public Exception {
public:
    using Exception::Exception;
};
