#pragma once
// The symbol renumbering dialog (TDlg113, "Renuméroter les symboles"): the
// sheets and the packing of integrated circuits; OK numbers through
// TRenumeroteur under one undo snapshot.

#include "core/model/editing/renumerotation.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QRadioButton;
class QTreeWidget;
class TChoixFeuilles;
class TEtapeEdition;
class TJppPageControl;
class TSchema;

class TDlg113 : public QDialog {
    Q_OBJECT
public:
    using TSauverEtape = std::function<std::unique_ptr<TEtapeEdition>(const QString&)>;
    TDlg113(TSchema& ASch, TSauverEtape ASauver, QWidget* AParent = nullptr,
            const QString& AFichierDialogues = QString());
    ~TDlg113() override;

    QTreeWidget* TV = nullptr;
    TJppPageControl* PageControl = nullptr;
    TChoixFeuilles* Feuilles = nullptr;
    QCheckBox* CB1 = nullptr;
    QRadioButton* RB10 = nullptr;
    QRadioButton* RB11 = nullptr;

    void accept() override;

private:
    TSchema& m_sch;
    TSauverEtape m_sauver;
    QString m_fichierDialogues;
};
