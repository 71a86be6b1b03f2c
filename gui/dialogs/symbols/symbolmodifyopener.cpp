/*
 * Builds the symbol dialog's model from the host's document and the symbol, then runs the dialog
 * with a snapshot callback. The callback saves the whole document when other symbols change, and
 * only S otherwise. Afterwards the window is repainted if the model asks for it, whatever the
 * dialog's result.
 */
#include "gui/dialogs/symbols/symbolmodifyopener.h"

#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/symbols/copyattributesdialog.h"
#include "gui/dialogs/symbols/symbolmodifydialog.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"

bool OuvrirDialogueSymbole(THoteOutil& AHote, TSymbole& S, int AIndCh, int AIndBr, bool ASauver)
{
    TSchema& sch = AHote.Document();
    TModeleDlg109 modele(sch, S);
    modele.SauverSchema = ASauver;
    modele.Preparer(AIndBr);
    // Giving the footprint or the edited drawing to the symbols of the same
    // kind changes others over the whole document.
    TDlg109 d(
        modele,
        [&AHote, &modele, &S](const QString& op) {
            return modele.ChangeAutresSymboles() ? AHote.Sauver(op) : AHote.SauverObjets(op, {&S});
        },
        AIndCh, AHote.Fenetre());
    d.CopierAttributs = [&AHote, &sch, &S, &d] {
        TDlg159 dlg(sch, S, [&AHote](const QString& op) { return AHote.Sauver(op); }, &d);
        if (ExecuterDialogue(dlg) != QDialog::Accepted)
            return false;
        // After an accepted attribute copy, the host's tool is set up again on the document; a
        // cancelled copy answers false and touches nothing.
        AHote.Hote().InitTool(&sch, true, false);
        return true;
    };
    const bool ok = ExecuterDialogue(d) == QDialog::Accepted;
    if (modele.RafraichirChild)
        AHote.Rafraichir(false);
    return ok;
}
