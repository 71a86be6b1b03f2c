#pragma once
// TPalette: what the palettes beside the document windows (sheets, symbols)
// have in common. Each shows the active document window's document, asked for
// through a function; a floating palette takes the place kept in the
// dialog-state file at its first show; its list of lines follows the mouse for
// the hints and hands the keys it does not use to the document window.

#include <QWidget>

#include <functional>

class QKeyEvent;
class QLabel;
class QListWidget;
class QMouseEvent;
class TFenetreDocument;
class TSchema;

class TPalette : public QWidget {
public:
    bool FirstShow = true;
    // Where a floating palette finds its place at its first show (the
    // dialog-state file); empty: nowhere.
    QString FichierDialogues;

protected:
    TPalette(std::function<TFenetreDocument*()> AFenetreActive, QWidget* AParent);

    void showEvent(QShowEvent* AEvent) override;

    // The active document window when it shows ASch; none without ASch.
    TFenetreDocument* FenetreDe(const TSchema* ASch) const;
    // The palette's list, in Arial; its own and its viewport's events go to
    // the palette's eventFilter.
    QListWidget* CreerListe(const QString& ANom, const QString& AHint);
    // A sunken panel whose presses go to the palette's eventFilter.
    QLabel* CreerPanneau(const QString& ANom, const QString& ATexte, QWidget* AParent);
    // A move over AListe: AIndex follows the line under the mouse (-1 none),
    // and the hint of the line left goes away.
    static void SuivreLigne(const QListWidget& AListe, const QMouseEvent& AEvent, int& AIndex);
    // The document window's shortcuts work from the palette: the key goes to it.
    static void TransmettreTouche(const QKeyEvent& AEvent, TFenetreDocument& AFenetre);

private:
    std::function<TFenetreDocument*()> m_fenetreActive;
};
