#pragma once
// The object search dialog (TDlg121) "Chercher un objet": one symbol picked
// from the list of the chosen sheets, or the exact text of a net label or of
// a bus entry typed in an auto-complete edit. TModeleDlg121 lists, sorts and
// finds without a window; TDlg121 is the form. The dialog changes nothing in
// the document: the caller acts on S, L or E after OK.

#include "core/model/document/schema.h"
#include "core/model/document/setfolio.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class TAutoCompleteEdit;

class TModeleDlg121 {
public:
    explicit TModeleDlg121(TSchema& ASch);

    TSchema& Sch;
    TSymbole* S = nullptr;
    TLabele* L = nullptr;
    TEntreBus* E = nullptr;
    // References to the listed symbols.
    TListSym ListS;
    // 1 by name, 2 by sheet, 3 by pin count.
    int CodeDeTri = 1;
    TSetFolio SetFolio;

    // ListS from the chosen sheets, sorted; the lines as listed.
    void RemplirListe();
    QStringList Lignes() const;
    QStringList TextesLabels() const;
    QStringList TextesEntrees() const;
    // OK of the page (0 symbol, 1 label, 2 bus entry): false, with the
    // warning, when nothing is found.
    bool Valider(int APage, int ASelection, const QString& ATexte);
};

class TDlg121 final : public QDialog {
public:
    explicit TDlg121(TSchema& ASch, QWidget* AParent = nullptr, const QString& AFichierDialogues = QString());
    ~TDlg121() override;

    TModeleDlg121& Modele() { return m_modele; }
    int PageActive() const;
    void ChoisirPage(int APage);
    void RemplirLB();

    QTreeWidget* TV = nullptr;
    QStackedWidget* Pages = nullptr;
    QListWidget* LB = nullptr;
    QToolButton* SB1 = nullptr;
    QToolButton* SB2 = nullptr;
    QToolButton* SB3 = nullptr;
    QToolButton* SB4 = nullptr;
    QToolButton* SB5 = nullptr;
    QCheckBox* CBSym = nullptr;
    TAutoCompleteEdit* ACELab = nullptr;
    QCheckBox* CBReseauL = nullptr;
    QCheckBox* CBClearL = nullptr;
    TAutoCompleteEdit* ACEEnt = nullptr;
    QCheckBox* CBReseauE = nullptr;
    QCheckBox* CBClearE = nullptr;

    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Trier(int ACode);
    void ChoisirFeuilles();

    TModeleDlg121 m_modele;
    QString m_fichierDialogues;
    bool m_montre = false;
};
