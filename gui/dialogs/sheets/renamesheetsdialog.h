#pragma once
// The sheet renaming dialog (TDlg101 "Renommer les feuilles"): all names in
// one grid, old beside new. TModeleDlg101 is the grid's content with OK's
// checks and writing; the form is a table over it.

#include "gui/dialogs/objects/dlgobjet.h"

#include <QDialog>
#include <QStringList>

class QPushButton;
class QTableWidget;
class TSchema;

class TModeleDlg101 {
public:
    explicit TModeleDlg101(TSchema& ASch);

    TSchema& Sch;
    QStringList Anciens;
    QStringList Nouveaux;

    // The grid as the checks see it: column 0 the row titles, 1 "ancien nom",
    // 2 "nouveau nom"; row 0 the titles.
    QString Cellule(int AColonne, int ALigne) const;
    // The first cell holding a forbidden character is named in the warning.
    bool Verifier() const;
    void Appliquer(const TSauverEtape& ASauver);
};

class TDlg101 : public QDialog {
    Q_OBJECT
public:
    TDlg101(TSchema& ASch, TSauverEtape ASauver, QWidget* AParent = nullptr);

    TModeleDlg101& Modele() { return m_modele; }
    QTableWidget* CAOGrid = nullptr;
    QPushButton* SBXLS = nullptr;
    void accept() override;

private:
    // The edited cells into the model.
    void LireGrille();
    TModeleDlg101 m_modele;
    TSauverEtape m_sauver;
};
