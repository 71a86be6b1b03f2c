#pragma once
// TToolFol "Feuilles": the sheet palette beside the document windows. Its list
// holds the active document's sheets; a press activates a sheet (a right press
// also shows it whole), Page Up and Page Down move between sheets, the buttons
// go to the first, previous, next and last sheet or give every sheet the
// window's zoom, and other keys go to the active document window. The main
// window owns it and refills it through InitTool.

#include "gui/shell/palette.h"

#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QTimer;
class QToolButton;
class TFenetreDocument;
class TSchema;

class TToolFol : public TPalette {
public:
    explicit TToolFol(std::function<TFenetreDocument*()> AFenetreActive, QWidget* AParent = nullptr);

    QListWidget* LBToolFol = nullptr;
    QWidget* Panel1 = nullptr;
    QToolButton* SB1 = nullptr;
    QToolButton* SB2 = nullptr;
    QToolButton* SB3 = nullptr;
    QToolButton* SB4 = nullptr;
    QToolButton* SB5 = nullptr;
    QLabel* PanFeuActif = nullptr;
    QTimer* Timer1 = nullptr;
    const TSchema* Sch = nullptr;
    // The line under the mouse, -1 none.
    int IndexFolio = -1;

    void Init_Liste(const TSchema* ASch);
    void Init_Index(const TSchema* ASch);

    // The main window's sheet menu at a screen point (a press off the lines).
    std::function<void(QPoint)> MenuFeuille;
    // The active window's renaming of its sheet.
    std::function<void()> RenommerFolio;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    // The sheet names the list's rows were made from, row by row.
    std::vector<QString> m_noms;

    TFenetreDocument* FenetreValide() const;
    void ActiverLigne(int ALigne, bool AVueFeuille);
    void Bouton(int ATag);
    void NommerFeuilleActive();
};
