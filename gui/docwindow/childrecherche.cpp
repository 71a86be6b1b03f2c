// The document window's searches and lists: the symbol search dialog, the
// object search with its highlights, the object list and the link manager.

#include "gui/docwindow/child.h"

#include "core/model/editing/etapeedition.h"
#include "core/model/document/schema.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/messages.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/search/objectlistdialog.h"
#include "gui/dialogs/search/objectsearchdialog.h"
#include "gui/dialogs/search/linkmanagerdialog.h"
#include "gui/dialogs/symbols/symbolsearchdialog.h"
#include "gui/docwindow/hotemdi.h"
#include "gui/docwindow/tools/outilsupprimer.h"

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

namespace {

// The net of the wire under P on sheet AFolio joins the highlights.
void SurbrillanceReseauAuPoint(TChild& c, TOutilSupprimer& outil, TPoint P, int AFolio)
{
    TSchema& sch = *c.Doc().Sch;
    for (int i = 0; i < sch.ListF.Count(); ++i) {
        TFilBus* f = sch.ListF.Item<TFilBus>(i);
        TPositionSD pos;
        if (f->Folio() != AFolio || !f->PointSurHV(P, pos))
            continue;
        outil.ChercherReseauDuFil(f, c.Doc().LFil, c.Doc().LJon);
        c.Doc().Brille.LFil.AjouterSiNouveau(c.Doc().LFil);
        c.Doc().Brille.LJon.AjouterSiNouveau(c.Doc().LJon);
        c.Doc().LFil.Clear();
        c.Doc().LJon.Clear();
        return;
    }
}

} // namespace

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
    const auto viderReseaux = [this] {
        for (TListObjet* l : {&m_doc.Brille.LFil, &m_doc.Brille.LJon, &m_doc.Brille.LLab, &m_doc.Brille.LEnt})
            l->Clear();
    };
    const auto allerA = [this](int AFolio, TPoint P) {
        if (AFolio != m_doc.Sch->Dive.FActif)
            ChangerFolio(AFolio);
        CentrerSurPoint(P);
    };
    switch (d.PageActive()) {
    case 0:
        if (!m.S)
            return;
        if (d.CBSym->isEnabled() && d.CBSym->isChecked())
            m_doc.Brille.LSym.Clear();
        allerA(m.S->Folio(), m.S->Origine);
        m_doc.Brille.LSym.AddSiNouveau(m.S);
        break;
    case 1:
        if (!m.L)
            return;
        if (d.CBClearL->isEnabled() && d.CBClearL->isChecked())
            viderReseaux();
        allerA(m.L->Folio(), m.L->Pos());
        for (int i = 0; i < m_doc.Sch->ListLa.Count(); ++i)
            if (m_doc.Sch->ListLa.Item<TLabele>(i)->Text == m.L->Text)
                m_doc.Brille.LLab.AddSiNouveau(m_doc.Sch->ListLa.Item<TLabele>(i));
        if (d.CBReseauL->isChecked())
            SurbrillanceReseauAuPoint(*this, *m_outilSupprimer, m.L->Pos(), m.L->Folio());
        break;
    default:
        if (!m.E)
            return;
        if (d.CBClearE->isEnabled() && d.CBClearE->isChecked())
            viderReseaux();
        allerA(m.E->Folio(), m.E->PointCoude());
        for (int i = 0; i < m_doc.Sch->ListE.Count(); ++i)
            if (m_doc.Sch->ListE.Item<TEntreBus>(i)->Text == m.E->Text)
                m_doc.Brille.LEnt.AddSiNouveau(m_doc.Sch->ListE.Item<TEntreBus>(i));
        if (d.CBReseauE->isChecked())
            SurbrillanceReseauAuPoint(*this, *m_outilSupprimer, m.E->PointCoude(), m.E->Folio());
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
