#pragma once
// THTMLJournal: the journal window. It shows the journal page (TJournal, not
// owned, which the analyses write without any window) in a text browser and
// follows the page through its signals: cleared, written to its file, shown,
// scrolled. Its links reach the program through anchorClicked: a rule-check
// finding link goes to the document window the journal points at, other
// addresses navigate. One instance lives for the program's life, made at
// start-up before any report is written; it is a tool window of the main
// window (its parent), so it stays above the main window and its documents
// only: it steps back behind a modal dialog that starts while it shows, and
// one shown while a dialog runs is lent to that dialog, above it.
//
// Also the coloured-line helpers that two dialogs use on their rich texts.

#include "core/platform/types.h"
#include "gui/controls/visionneusepage.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

class QCheckBox;
class TDialogueSauver;
class QFrame;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTextEdit;
class QToolButton;
class QUrl;
class TJournal;
class TWait;

// The bounds of the page's zoom factor.
inline constexpr double FacteurZoomMin = 0.25;
inline constexpr double FacteurZoomMax = 4.0;

// Copies the program's header template and icons into the journal folder
// when they are not there yet, as an installation would have. False when one
// of them could not be written.
bool InstallerFichiersJournal(const QString& dossier);

class THTMLJournal : public QWidget {
    Q_OBJECT
public:
    // Restores the zoom, "Dans un dossier unique" and the placement from
    // `fichierDialogues` (the dialog-state file when empty) and stores them
    // there when destroyed.
    explicit THTMLJournal(TJournal& journal, QWidget* parent = nullptr, const QString& fichierDialogues = QString());
    ~THTMLJournal() override;

    TJournal& Journal;
    double FacteurZoom = 1.0;

    // Top bar.
    QToolButton* BtnBack;
    QToolButton* BtnForward;
    QToolButton* BtnZoomP;
    QToolButton* BtnZoom1;
    QToolButton* BtnZoomM;
    QPushButton* BtnDebut1;
    QPushButton* BtnFin1;
    QLineEdit* Edit1;
    QPushButton* BitBtn8;
    QToolButton* BitBtn9;
    QFrame* PanURL;
    QLabel* LabURL;
    // The page.
    TVisionneusePage* WB;
    // Bottom bar.
    QWidget* Panel1;
    QPushButton* BtnF;
    QPushButton* BitBtn2;
    QCheckBox* CBDUnique;
    QCheckBox* CBEdit;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QCheckBox* CBAvecMef;
    QPushButton* BitBtn6;
    QPushButton* BitBtn1;
    QPushButton* BitBtn7;
    QPushButton* BitBtn5;
    QPushButton* Button1;
    QCheckBox* CBTjsVis;
    QPushButton* BtnDebut2;
    QPushButton* BtnFin2;
    // Made on first use: a file dialog costs a third of the program's start.
    TDialogueSauver* siSaveDialog = nullptr;

    // Shows the window. While a modal dialog runs it is a window of that
    // dialog, above it and usable beside it, until the dialog is put away;
    // the journal then goes back to its parent as it is.
    void Montrer();
    // The same for the window ADialogue that asks for it (a dialog kept on
    // top, or modal).
    void MontrerPour(QWidget* ADialogue);
    // The frame at ACadre's top-left, the client area at its size, in the
    // normal state: a maximised window given a size stays full-screen with
    // its contents laid out for the size it was given.
    void Placer(const QRect& ACadre);

    // The wait form whose clock the report headers restart (not owned; the
    // link lapses by itself when the form is destroyed).
    void SetWait(TWait* wait);

    // Sets the zoom factor within its bounds and applies it to the page.
    void SetFacteurZoom(double facteur);
    void AllerALaFin();
    void AllerAuDebut();
    void Chercher();
    void ChercherDialogue();
    void CopierTout();
    void CopierSelection();
    void Sauver();

    // A modal dialog runs: the journal stepped back behind the other windows
    // and comes forward again when the dialog ends.
    bool EnRetrait() const { return m_enRetrait; }

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreerControles();
    // 10 pixels from the top and the right edge of the work area.
    void PlacerParDefaut();
    void AjusterPlaceParDefaut();
    void FixerReglesPage();
    void ChargerFichier(const QUrl& fichier);
    void ChargerPage(const QString& html, const QUrl& base);
    void NavigationTerminee(const QUrl& adresse);
    void LienClique(const QUrl& adresse);
    void AppliquerZoom();
    void Imprimer();
    void Apercu();
    void MiseEnPage();

    QString m_fichierDialogues;
    double m_taillePoliceBase = 0;
    std::unique_ptr<QPrinter> m_imprimante;
    class ChronoWait;
    std::unique_ptr<ChronoWait> m_chrono;
    QWidget* m_dialogueChercher = nullptr;
    bool m_enRetrait = false;
    // The place asked for while the window manager was still bringing the
    // window out of its maximised state, which puts back the place the
    // window had before it.
    QRect m_placeDemandee;
    // No placement was kept: the window starts at its default place, computed
    // again (at most this many times) once the window manager has framed it.
    int m_ajustementsPlace = 0;
};

// Coloured lines in a rich text, for the reports of two dialogs.
void AjouterLigneRichEdit(QTextEdit* edit, const QString& texte, TColor couleur, TFontStyles style);
void EnTeteRichEdit(QTextEdit* edit, const QString& ligne1, const QString& ligne2);
void AjouterLigneVideRichEdit(QTextEdit* edit);
void TailleTexteRichEdit(QTextEdit* edit, int taille);
// The new size: one point more or less than the text's (never below 1).
int ModifierTailleRichEdit(QTextEdit* edit, bool plus);
