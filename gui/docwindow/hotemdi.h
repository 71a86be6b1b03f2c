#pragma once
// THoteMDI: what a document window asks of the main window around it (its
// status bar, tool buttons, zoom and snap entries, sheet list, undo command,
// palettes, recent lists, window list, cursors and menus). The main window
// implements it; until it exists, the plain frame of the program uses
// THoteMDIDefaut, which shows the status texts in a status bar and has no
// bars, palettes or lists to update.

#include "gui/docwindow/modes.h"

#include <QCursor>
#include <QPoint>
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

    // Bars and entries.
    virtual void PresserBoutonOutil(int ATag) = 0;
    virtual void ReleverTousLesBouton() = 0;
    virtual void SetBtnAccro(int AIndex) = 0;
    virtual void SetBtnZoom(double AZoom) = 0;
    virtual void InitBtnListeFolio(const TSchema* ASch, bool AForce) = 0;
    virtual void InitTool(const TSchema* ASch, bool ASymboles, bool AFolios) = 0;
    virtual void ActiverSauver(bool AActif) = 0;
    virtual void ActualiserAnnuler(bool AActif, const QString& ALegende) = 0;
    virtual void ShowItems(bool AActif) = 0;
    // Clicks a tool button from the program, as the user would.
    virtual void CliquerBouton(int ATag) = 0;

    // Lists.
    virtual void AjouterDernierFichier(const QString& AChemin) = 0;
    virtual void AjouterDernierDossier(const QString& ADossier) = 0;
    virtual void AjouterFenetre(QWidget* AFenetre, const QString& ANom) = 0;
    virtual void ActualiserListeFenetre(QWidget* AFenetre, const QString& ANom) = 0;
    virtual void RetirerFenetre(QWidget* AFenetre) = 0;
    virtual void ApercuFichier_LireImageApercu() = 0;

    // The cursor of an index of the cursor table (-2 the arrow).
    virtual QCursor Curseur(int AIndex) = 0;
    // The action popup menu at a screen point; false when there is none.
    virtual bool AfficherMenuAction(QPoint AGlobal) = 0;
    // Shows the journal window; false when there is none.
    virtual bool AfficherJournal() = 0;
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
    void PresserBoutonOutil(int) override {}
    void ReleverTousLesBouton() override {}
    void SetBtnAccro(int) override {}
    void SetBtnZoom(double) override {}
    void InitBtnListeFolio(const TSchema*, bool) override {}
    void InitTool(const TSchema*, bool, bool) override {}
    void ActiverSauver(bool) override {}
    void ActualiserAnnuler(bool, const QString&) override {}
    void ShowItems(bool) override {}
    void CliquerBouton(int) override {}
    void AjouterDernierFichier(const QString&) override {}
    void AjouterDernierDossier(const QString&) override {}
    void AjouterFenetre(QWidget*, const QString&) override {}
    void ActualiserListeFenetre(QWidget*, const QString&) override {}
    void RetirerFenetre(QWidget*) override {}
    void ApercuFichier_LireImageApercu() override {}
    QCursor Curseur(int AIndex) override;
    bool AfficherMenuAction(QPoint) override { return false; }
    bool AfficherJournal() override { return false; }

private:
    void Montrer();

    QStatusBar* m_barre;
    QTimer* m_effacement;
    QString m_message;
    QString m_position;
    QString m_folio;
};

// The text of the mouse-button hint: "BG: ", " \ BD: ", " \ ESC: ", " \ " and
// the texts, each part only when given.
QString TexteAideSouris(const QString& AGauche, const QString& ADroite, const QString& AEchap,
                        const QString& AAutre);
