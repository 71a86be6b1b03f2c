#pragma once
// The form shared by the sheet-renaming and title-block dialogs: a grid of
// two named columns over the whole dialog, then a bar with the spreadsheet
// button and OK, Cancel and Help.

#include <QString>
#include <QStringList>

class QDialog;
class QPushButton;
class QTableWidget;

struct TGrilleNoms {
    QTableWidget* Grille = nullptr;
    QPushButton* SBXLS = nullptr;
};

// Lays the form out in ADialogue: the grid "CAOGrid" with the titles and one
// row per entry of the two columns, the button "SBXLS" (the caller connects
// it), and OK/Cancel bound to accept/reject with Help opening ASujetAide.
TGrilleNoms ConstruireGrilleNoms(QDialog& ADialogue, const QStringList& ATitres, const QStringList& AColonne0,
                                 const QStringList& AColonne1, const QString& ASujetAide);
