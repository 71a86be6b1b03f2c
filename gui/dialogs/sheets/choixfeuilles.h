#pragma once
// The "Feuille" page that the renumbering and wire numbering dialogs share:
// the visible sheet, all sheets or a selection, with the sheet bar and the
// sheet-set dialog.

#include "core/model/document/setfolio.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;
class TBarreFolio;
class TSchema;

class TChoixFeuilles : public QWidget {
    Q_OBJECT
public:
    // ATexteTous: the caption of RB110 (the sheet count is appended);
    // ATexteSelection of RB120.
    TChoixFeuilles(const TSchema& ASch, const QString& ATexteTous, const QString& ATexteSelection,
                   QWidget* AParent = nullptr);

    // The stored set, its non-sheets dropped; an empty stored set gives the
    // active sheet. ARadio 0, 1, 2: RB100, RB110, RB120.
    void Initialiser(TSetFolio ASet, int ARadio);
    TSetFolio SetFolio() const;
    int Radio() const;
    // "Sélectionner": the sheet-set dialog on a copy of the set; tests answer
    // in its place.
    void Selectionner();

    QRadioButton* RB100 = nullptr;
    QLabel* Label100 = nullptr;
    QRadioButton* RB110 = nullptr;
    QRadioButton* RB120 = nullptr;
    QLabel* Label120 = nullptr;
    QPushButton* BtnSelFolio = nullptr;
    TBarreFolio* BF1 = nullptr;

private:
    void ClicRadio();
    const TSchema& m_sch;
    TSetFolio m_selection;
};
