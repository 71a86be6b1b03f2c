// The document window's symbol and numbering commands: renumbering, wire
// numbering and the symbol grid editor.

#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/platform/messages.h"
#include "gui/dialogs/analysis/wirenumberingdialog.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/symbols/copyattributesdialog.h"
#include "gui/dialogs/symbols/renumbersymbolsdialog.h"
#include "gui/dialogs/symbols/symbolgriddialog.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/hotemdi.h"

void TChild::MenuNumeroterSymbole()
{
    TDlg113 d(*m_doc.Sch, [this](const QString& op) { return Sauver(op); }, this);
    if (ExecuterDialogue(d) == QDialog::Accepted) {
        Rafraichir(false);
        m_hote.InitTool(m_doc.Sch.get(), true, false);
    }
}

void TChild::MenuNumeroterLabel()
{
    TModeleDlg133 modele(*m_doc.Sch);
    modele.AvantLiberer = [this](const TObjet* o) { OublierObjet(o); };
    TDlg133 d(modele, [this](const QString& op) { return Sauver(op); }, this);
    if (ExecuterDialogue(d) == QDialog::Accepted)
        Rafraichir(false);
}

void TChild::MenuEditerSymbole()
{
    if (m_doc.Sch->ListS.IsVide()) {
        AfficherMessage(QStringLiteral("Aucun symbole à éditer"), mtInformation, mbOK);
        return;
    }
    // One step around the whole dialog: the grid writes into the symbols as
    // the user goes, and Cancel takes all of it back.
    auto etape = Sauver(QStringLiteral("Editer tous les symboles"));
    TModeleDlg118 modele(*m_doc.Sch);
    TDlg118 d(modele, this);
    d.CopierAttributs = [this, &d](TSymbole& ASource) {
        // Inside the dialog's step: the copy's own snapshot goes to a store
        // of its own, the dialog's step covers the change.
        TAnnuler interne(TAnnuler::NiveauMin);
        TDlg159 dlg(*m_doc.Sch, ASource,
                    [this, &interne](const QString& op) {
                        return std::make_unique<TEtapeEdition>(*m_doc.Sch, interne, op, [] {});
                    },
                    &d);
        return ExecuterDialogue(dlg) == QDialog::Accepted;
    };
    if (ExecuterDialogue(d) != QDialog::Accepted) {
        etape.reset();
        m_doc.ActualiserMenuEditionAnnuler();
        Rafraichir(false);
        return;
    }
    m_doc.Sch->ListS.MasquerChampVide();
    etape->Valider();
    Rafraichir(false);
    m_hote.InitTool(m_doc.Sch.get(), true, false);
}
