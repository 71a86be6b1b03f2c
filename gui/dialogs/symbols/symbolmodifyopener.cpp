#include "gui/dialogs/symbols/symbolmodifyopener.h"

#include "core/model/etapeedition.h"
#include "core/model/schema.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/symbols/symbolmodifydialog.h"
#include "gui/dialogs/symbols/copyattributesdialog.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/hotemdi.h"

bool OuvrirDialogueSymbole(TChild& AChild, TSymbole& S, int AIndCh, int AIndBr, bool ASauver)
{
    TSchema& sch = *AChild.Sch;
    TModeleDlg109 modele(sch, S);
    modele.SauverSchema = ASauver;
    modele.Preparer(AIndBr);
    TDlg109 d(modele, [&AChild](const QString& op) { return AChild.Sauver(op); }, AIndCh, &AChild);
    d.CopierAttributs = [&AChild, &sch, &S, &d] {
        TDlg159 dlg(sch, S, [&AChild](const QString& op) { return AChild.Sauver(op); }, &d);
        if (ExecuterDialogue(dlg) != QDialog::Accepted)
            return false;
        AChild.Hote().InitTool(&sch, true, false);
        return true;
    };
    const bool ok = ExecuterDialogue(d) == QDialog::Accepted;
    if (modele.RafraichirChild)
        AChild.Rafraichir(false);
    return ok;
}
