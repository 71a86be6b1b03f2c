/*
 * Runs the footprint chooser for one symbol, on the shared Dlg120 or on one owned for this call,
 * and writes the name back only on acceptance.
 */
#include "gui/dialogs/analysis/choisirempreinte.h"

#include "gui/dialogs/analysis/footprintdialog.h"
#include "gui/dialogs/objects/dlgobjet.h"

#include <memory>

bool ChoisirEmpreinte(QWidget* parent, const TSymbole& S, QString& Empreinte)
{
    std::unique_ptr<TDlg120> propre;
    TDlg120* dlg = Dlg120;
    if (!dlg) {
        propre = std::make_unique<TDlg120>(parent);
        dlg = propre.get();
    }
    TModeleDlg120& m = dlg->Modele();
    m.S = &S;
    m.Empreinte_Entre = Empreinte;
    const bool ok = ExecuterDialogue(*dlg) == QDialog::Accepted;
    // S is only borrowed for this call, and the shared dialog outlives it.
    m.S = nullptr;
    if (!ok)
        return false;
    Empreinte = m.Empreinte_Sortie;
    return true;
}
