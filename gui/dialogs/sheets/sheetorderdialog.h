#pragma once
// The sheet ordering dialog (TDlg127 "Classer les feuilles"): the user moves
// the sheets from the current order into the future one; on OK every object
// follows its sheet to its new index. TModeleDlg127 keeps both lists (they
// reference the document's sheets without owning them) and does the move.

#include "gui/dialogs/objects/dlgobjet.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QListWidget;
class QPushButton;
class TFolio;
class TSchema;

class TModeleDlg127 {
public:
    explicit TModeleDlg127(TSchema& ASch);

    TSchema& Sch;
    QList<TFolio*> LAct;
    QList<TFolio*> LFut;

    // "Feuille <n> - <name>", in sheet order.
    QStringList TextesActuels();
    // "<k two digits> - <name>".
    QStringList TextesFuturs() const;
    // The rows given (indexes into the lists) move to the other list.
    void DeplacerADroite(const QList<int>& ALignes);
    void DeplacerAGauche(const QList<int>& ALignes);
    void DeplacerToutADroite();
    void DeplacerToutAGauche();
    void TrierAlpha();
    // 'La colonne " Ordre actuel " doit être vide.' when a sheet is left.
    bool Verifier() const;
    void Appliquer(const TSauverEtape& ASauver);
};

class TDlg127 : public QDialog {
    Q_OBJECT
public:
    TDlg127(TSchema& ASch, TSauverEtape ASauver, QWidget* AParent = nullptr);

    TModeleDlg127& Modele() { return m_modele; }
    QListWidget* LBAct = nullptr;
    QListWidget* LBFut = nullptr;
    QPushButton* SBAdd = nullptr;
    QPushButton* SBSup = nullptr;
    QPushButton* SBAddTout = nullptr;
    QPushButton* SBSupTout = nullptr;
    QPushButton* SB4 = nullptr;
    void accept() override;
    void Afficher();

private:
    TModeleDlg127 m_modele;
    TSauverEtape m_sauver;
};
