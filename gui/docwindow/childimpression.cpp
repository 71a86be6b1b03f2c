/*
 * Runs the print dialog for this document window. Field texts are refreshed first, the dialog gets
 * the window's save callback and, when present, the options one, and a changed page is recomputed
 * before repainting.
 */
#include "gui/docwindow/child.h"

#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/imprimante.h"
#include "gui/docwindow/printdialog.h"

void TChild::Btn_Print()
{
    // Fields that show dates, sheet numbers or file names print as they are now.
    m_doc.Sch->ActualiserTexteChamp();
    bool pageModifiee = false;
    {
        // The dialog lives only in this block, so it is destroyed before the page is recomputed
        // and the window repainted.
        TDlg114 dlg(*m_doc.Sch, m_doc.NewFile, this);
        dlg.SetSauver([this](const QString& op) { return Sauver(op); });
        if (Hote().OptionsPresentes())
            dlg.SetOptions([this](int APage) { return Hote().AfficherOptions(APage); });
        ExecuterDialogue(dlg);
        pageModifiee = dlg.PageModifiee;
    }
    if (pageModifiee)
        CalculerPageEcran();
    Rafraichir(pageModifiee);
}

void TChild::Btn_ConfigurerImprimante()
{
    ConfigurerImprimante(this);
}
