#pragma once
// TDlg107 "Liste des objets": the tree of the objects of the chosen sheets
// with the document's data, from which one object is deleted by kind and
// number (TDlg110), the list is saved as a text file (TDlg111), the sheets
// are chosen and the symbols sorted. A thin form over TModeleDlg107.

#include "gui/dialogs/search/objectlistdialogmodel.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class TDlg107 final : public QDialog {
public:
    // AOublier: told of an object about to be freed.
    TDlg107(TSchema& ASch, const QString& AFName, TSauverEtape ASauver,
            std::function<void(const TObjet*)> AOublier, QWidget* AParent = nullptr,
            const QString& AFichierDialogues = QString());
    ~TDlg107() override;

    TModeleDlg107& Modele() { return m_modele; }
    bool Refresh() const { return m_modele.Refresh; }
    void ConstruireArbre();

    QTreeWidget* TV = nullptr;
    QToolButton* SB1 = nullptr;
    QToolButton* SB2 = nullptr;
    QToolButton* SB3 = nullptr;
    QToolButton* SB4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* Panel1 = nullptr;

    void SupprimerObjet();
    void SauverTXT();
    void ChoisirFeuilles();
    void TrierSymboles();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TModeleDlg107 m_modele;
    TSauverEtape m_sauver;
    std::function<void(const TObjet*)> m_oublier;
    QString m_fichierDialogues;
    bool m_montre = false;
};
