// The document window's searches and lists: the symbol search dialog, the
// object search with its highlights, the object list and the link manager.

#include "gui/docwindow/child.h"

#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/messages.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/search/linkmanagerdialog.h"
#include "gui/dialogs/search/objectlistdialog.h"
#include "gui/dialogs/search/objectsearchdialog.h"
#include "gui/dialogs/symbols/symbolsearchdialog.h"
#include "gui/docwindow/hotemdi.h"

#include <QCheckBox>

// The rule-check findings hold places, not objects: nothing of them to drop.
void TChild::OublierObjet(const TObjet* O)
{
    if (!O)
        return;
    m_doc.OublierObjet(O);
    const auto oublier = [O](auto*& p) {
        if (static_cast<const TObjet*>(p) == O)
            p = nullptr;
    };
    oublier(S1_mem);
    OublierDansOutils(O);
}

void TChild::Btn_Chercher()
{
    if (m_doc.Sch->ListS.IsVide()) {
        AfficherMessage(QStringLiteral("Aucun symbole sur ce schéma."), mtWarning, mbOK);
        return;
    }
    m_doc.Sch->ListS.TrierSelonOrdre(1, taAlphaN);
    TDlg121 d(*m_doc.Sch, this);
    d.CBSym->setEnabled(m_doc.Brille.LSym.IsNotVide());
    const bool reseaux = m_doc.Brille.LFil.IsNotVide() || m_doc.Brille.LJon.IsNotVide() || m_doc.Brille.LLab.IsNotVide();
    d.CBClearL->setEnabled(reseaux);
    d.CBClearE->setEnabled(reseaux);
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    const TModeleDlg121& m = d.Modele();
    const auto allerA = [this](int AFolio, TPoint P) {
        if (AFolio != m_doc.Sch->Dive.FActif)
            ChangerFolio(AFolio);
        CentrerSurPoint(P);
    };
    switch (d.PageActive()) {
    case 0:
        if (!m.S)
            return;
        m_doc.SurbrillerSymbole(*m.S, d.CBSym->isEnabled() && d.CBSym->isChecked());
        allerA(m.S->Folio(), m.S->Origine);
        break;
    case 1:
        if (!m.L)
            return;
        m_doc.SurbrillerLabel(*m.L, d.CBClearL->isEnabled() && d.CBClearL->isChecked(), d.CBReseauL->isChecked());
        allerA(m.L->Folio(), m.L->Pos());
        break;
    default:
        if (!m.E)
            return;
        m_doc.SurbrillerEntreeBus(*m.E, d.CBClearE->isEnabled() && d.CBClearE->isChecked(),
                                  d.CBReseauE->isChecked());
        allerA(m.E->Folio(), m.E->PointCoude());
        break;
    }
    Rafraichir(false);
}

void TChild::MenuGestionnaireDeLien()
{
    TDlg162 d(*m_doc.Sch, [this](const QString& op) { return Sauver(op); }, this);
    ExecuterDialogue(d);
    // Each action took its own snapshot; the window learns of the change here.
    if (d.FichierSale()) {
        FichierSale();
        Rafraichir(false);
    }
}

void TChild::MenuListeC()
{
    TDlg107 d(*m_doc.Sch, m_doc.Sch->FileName, [this](const QString& op) { return Sauver(op); },
              [this](const TObjet* o) { OublierObjet(o); }, this);
    d.Modele().JamaisSauve = m_doc.NewFile;
    ExecuterDialogue(d);
    if (d.Refresh()) {
        Rafraichir(false);
        FichierSale();
        m_hote.InitTool(m_doc.Sch.get(), true, true);
    }
}

void TChild::Btn_NewSymbole135()
{
    BtnSB(-1, true, mNul);
    if (!Dlg135)
        return;
    // The dialog hands its symbol to the active window (this one) as it closes.
    ExecuterDialogue(*Dlg135);
}
