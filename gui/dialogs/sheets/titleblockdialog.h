#pragma once
// The title-block editor (TDlg123 "Editer le cartouche"): the values of all
// texts of the active sheet's title block in one grid, beside their element
// names. Only the values are written back. TModeleDlg123 is the grid's
// content with OK's checks and writing; the form is a table over it.

#include "gui/dialogs/objects/dlgobjet.h"

#include <QDialog>
#include <QStringList>

class QPushButton;
class QTableWidget;
class TListTexte;
class TSchema;

class TModeleDlg123 {
public:
    TModeleDlg123(TSchema& ASch, TListTexte& ALCartoucheTex);

    TSchema& Sch;
    TListTexte& LCartoucheTex;
    QStringList Elements;
    QStringList Valeurs;
    // The values as the grid opened with them: an automatic field shows the
    // value its sheet shows, and keeps its stored text unless its cell is edited.
    QStringList Montrees;

    // The grid as the checks see it: column 0 the row titles, 1 "Elément",
    // 2 "Valeur"; row 0 the titles.
    QString Cellule(int AColonne, int ALigne) const;
    // Every data cell of both columns; the first bad cell is named in the warning.
    bool Verifier() const;
    void Appliquer(const TSauverEtape& ASauver);
};

class TDlg123 : public QDialog {
    Q_OBJECT
public:
    TDlg123(TSchema& ASch, TListTexte& ALCartoucheTex, TSauverEtape ASauver, QWidget* AParent = nullptr);

    TModeleDlg123& Modele() { return m_modele; }
    QTableWidget* CAOGrid = nullptr;
    QPushButton* SBXLS = nullptr;
    void accept() override;

private:
    // The edited cells into the model.
    void LireGrille();
    TModeleDlg123 m_modele;
    TSauverEtape m_sauver;
};
