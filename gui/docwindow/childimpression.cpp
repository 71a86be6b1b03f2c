#include "gui/docwindow/child.h"

#include "core/model/schema.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/docwindow/dlg114.h"
#include "gui/docwindow/imprimante.h"

void TChild::Btn_Print()
{
    // Fields that show dates, sheet numbers or file names print as they are now.
    Sch->ActualiserTexteChamp();
    {
        TDlg114 dlg(*Sch, NewFile, this);
        ExecuterDialogue(dlg);
    }
    Rafraichir(false);
}

void TChild::Btn_ConfigurerImprimante()
{
    ConfigurerImprimante(this);
}
