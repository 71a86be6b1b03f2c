// The document window's circuit commands, over the model of commandescircuit.h.

#include "gui/docwindow/child.h"

#include "core/foundation/journal.h"
#include "core/foundation/optionvre.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "gui/dialogs/analysis/rulechecksettingsdialog.h"
#include "gui/dialogs/analysis/simulatorcommandsdialog.h"
#include "gui/docwindow/commandescircuit.h"
#include "gui/docwindow/commandesvre.h"

namespace {

TContexteCircuit ContexteCircuit(TChild& AChild)
{
    TContexteCircuit c;
    c.Sch = AChild.Doc().Sch.get();
    c.FolioActif = AChild.Doc().Sch->Dive.FActif;
    c.Journal = &HTMLJournal();
    c.Sauver = [&AChild] { return AChild.MenuFichierSauver(true); };
    // The check of the menu's command, inside the circuit's section: its
    // findings are marked on the sheets and linked from the journal.
    c.VerifierRegles = [&AChild](int ACible) {
        OptionVRE.Cible = static_cast<decltype(OptionVRE.Cible)>(ACible);
        AChild.CommandesVRE().MenuVRE(false);
    };
    return c;
}

} // namespace

void TChild::MenuCreerFichierCIR()
{
    ::MenuCreerFichierCIR(ContexteCircuit(*this));
}

void TChild::MenuTransfertZendral()
{
    ::MenuTransfertZendral(ContexteCircuit(*this));
}

void TChild::LancerZendralDemarrage(const QStringList& AApresCommutateur)
{
    ::LancerZendralDemarrage(ContexteCircuit(*this), AApresCommutateur);
}

void TChild::MenuParametreTransfert()
{
    TModeleDlg116 modele(*m_doc.Sch, m_doc.Sch->Dive.FActif);
    TDlg116 dlg(modele, [this](const QString& AOp) { return Sauver(AOp); }, this);
    ExecuterDialogue(dlg);
}

void TChild::MenuCommandZendral()
{
    TModeleDlg132 modele(*m_doc.Sch, m_doc.Sch->Dive.FActif);
    TDlg132 dlg(modele, [this](const QString& AOp) { return Sauver(AOp); }, this);
    ExecuterDialogue(dlg);
}
