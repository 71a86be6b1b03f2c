#pragma once
// THoteMDI: what a document window asks of the main window around it (its
// status bar, tool buttons, zoom and snap entries, sheet list, undo command,
// palettes, recent lists, window list, cursors and menus). The main window
// implements it; THoteMDIDefaut is a plain frame's host, which shows the
// status texts in a status bar and has no bars, palettes or lists to update.

#include "gui/docwindow/modes.h"

#include <QCursor>
#include <QPoint>
#include <QRect>
#include <QString>

class QStatusBar;
class QTimer;
class QWidget;
class TSchema;

class THoteMDI {
public:
    virtual ~THoteMDI() = default;

    // Status bar: the message panel, an error (beep, cleared after 3 s), the
    // mouse-button hint, the cursor position panels (styles of StylePanneau)
    // and the active sheet's panel.
    virtual void AfficherMessageEtat(const QString& ATexte) = 0;
    virtual void AfficherErreurEtat(const QString& ATexte) = 0;
    virtual void AfficherAideSouris(const QString& AGauche, const QString& ADroite, const QString& AEchap,
                                    const QString& AAutre) = 0;
    virtual void AfficherPositionSouris(const QString& AX, int AStyleX, const QString& AY, int AStyleY) = 0;
    virtual void AfficherFolio(const QString& ATexte) = 0;

    // Bars and entries; a frame without them ignores these.
    virtual void PresserBoutonOutil(int) {}
    virtual void ReleverTousLesBouton() {}
    virtual void SetBtnAccro(int) {}
    virtual void SetBtnZoom(double) {}
    virtual void InitBtnListeFolio(const TSchema*, bool) {}
    virtual void InitTool(const TSchema*, bool, bool) {}
    virtual void ActiverSauver(bool) {}
    virtual void ActualiserAnnuler(bool, const QString&) {}
    virtual void ShowItems(bool) {}
    // The symbol-size button follows the option TailleSymbole.
    virtual void ModifierSB312() {}
    // Clicks a tool button from the program, as the user would.
    virtual void CliquerBouton(int) {}

    // Lists.
    virtual void AjouterDernierFichier(const QString&) {}
    virtual void AjouterDernierDossier(const QString&) {}
    virtual void AjouterFenetre(QWidget*, const QString&) {}
    virtual void ActualiserListeFenetre(QWidget*, const QString&) {}
    // Save As is about to write over ANom while another window here or another
    // running instance has it open: true when the user, asked, declines.
    virtual bool RefuserEcraserDocumentOuvert(QWidget*, const QString&) { return false; }
    // Also where the last window resets the undo command and disables the
    // document commands.
    virtual void RetirerFenetre(QWidget*) {}
    virtual void ApercuFichier_LireImageApercu() {}

    // The cursor of an index of the cursor table (-2 the arrow); by default the
    // nearest standard shapes.
    virtual QCursor Curseur(int AIndex);
    // The action popup menu at a screen point; false when there is none.
    virtual bool AfficherMenuAction(QPoint) { return false; }
    // Shows the journal window; false when there is none.
    virtual bool AfficherJournal() { return false; }
    // Where the journal window stands on the screen (global pixels), empty
    // when it is not shown: what it covers of a document window.
    virtual QRect ZoneJournal() const { return {}; }
    // Makes the document window the active one of the frame.
    virtual void MontrerFenetre(QWidget*) {}
    // The options dialog opened on a page (1 to 8); true when the user
    // accepted it. A frame without it has none to offer.
    virtual bool OptionsPresentes() const { return false; }
    virtual bool AfficherOptions(int) { return false; }
};

class THoteMDIDefaut final : public THoteMDI {
public:
    // ABarre: where the status texts go (may be null).
    explicit THoteMDIDefaut(QStatusBar* ABarre = nullptr);
    ~THoteMDIDefaut() override;

    // The last message panel text, for the frame and tests.
    const QString& MessageEtat() const { return m_message; }

    void AfficherMessageEtat(const QString& ATexte) override;
    void AfficherErreurEtat(const QString& ATexte) override;
    void AfficherAideSouris(const QString& AGauche, const QString& ADroite, const QString& AEchap,
                            const QString& AAutre) override;
    void AfficherPositionSouris(const QString& AX, int AStyleX, const QString& AY, int AStyleY) override;
    void AfficherFolio(const QString& ATexte) override;

private:
    void Montrer();

    QStatusBar* m_barre;
    QTimer* m_effacement;
    QString m_message;
    QString m_position;
    QString m_folio;
};

// The main window's sheet list is rebuilt at its next refresh: set when a
// document window or the sheet palette is made and when sheets are renamed,
// ordered, inserted or deleted; cleared by the rebuild.
extern bool ForcerListeFolio;

// The text of the mouse-button hint: "BG: ", " \ BD: ", " \ ESC: ", " \ " and
// the texts, each part only when given.
QString TexteAideSouris(const QString& AGauche, const QString& ADroite, const QString& AEchap,
                        const QString& AAutre);
