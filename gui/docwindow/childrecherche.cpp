// The document window's searches and lists: the symbol search dialog, the
// object search with its highlights, the object list and the link manager.

#include "gui/docwindow/child.h"

#include "core/model/etapeedition.h"
#include "core/model/schema.h"
#include "core/model/symbole.h"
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
    TDocumentEdite::OublierObjet(O);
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
    TSchema& sch = *c.Sch;
    for (int i = 0; i < sch.ListF.Count(); ++i) {
        TFilBus* f = sch.ListF.Item<TFilBus>(i);
        TPositionSD pos;
        if (f->Folio() != AFolio || !f->PointSurHV(P, pos))
            continue;
        outil.ChercherReseauDuFil(f, c.LFil, c.LJon);
        c.Brille.LFil.AjouterSiNouveau(c.LFil);
        c.Brille.LJon.AjouterSiNouveau(c.LJon);
        c.LFil.Clear();
        c.LJon.Clear();
        return;
    }
}

} // namespace

void TChild::Btn_Chercher()
{
    if (Sch->ListS.IsVide()) {
        AfficherMessage(QStringLiteral("Aucun symbole sur ce schéma."), mtWarning, mbOK);
        return;
    }
    Sch->ListS.TrierSelonOrdre(1, taAlphaN);
    TDlg121 d(*Sch, this);
    d.CBSym->setEnabled(Brille.LSym.IsNotVide());
    const bool reseaux = Brille.LFil.IsNotVide() || Brille.LJon.IsNotVide() || Brille.LLab.IsNotVide();
    d.CBClearL->setEnabled(reseaux);
    d.CBClearE->setEnabled(reseaux);
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    const TModeleDlg121& m = d.Modele();
    const auto viderReseaux = [this] {
        for (TListObjet* l : {&Brille.LFil, &Brille.LJon, &Brille.LLab, &Brille.LEnt})
            l->Clear();
    };
    const auto allerA = [this](int AFolio, TPoint P) {
        if (AFolio != Sch->Dive.FActif)
            ChangerFolio(AFolio);
        CentrerSurPoint(P);
    };
    switch (d.PageActive()) {
    case 0:
        if (!m.S)
            return;
        if (d.CBSym->isEnabled() && d.CBSym->isChecked())
            Brille.LSym.Clear();
        allerA(m.S->Folio(), m.S->Origine);
        Brille.LSym.AddSiNouveau(m.S);
        break;
    case 1:
        if (!m.L)
            return;
        if (d.CBClearL->isEnabled() && d.CBClearL->isChecked())
            viderReseaux();
        allerA(m.L->Folio(), m.L->Pos());
        for (int i = 0; i < Sch->ListLa.Count(); ++i)
            if (Sch->ListLa.Item<TLabele>(i)->Text == m.L->Text)
                Brille.LLab.AddSiNouveau(Sch->ListLa.Item<TLabele>(i));
        if (d.CBReseauL->isChecked())
            SurbrillanceReseauAuPoint(*this, *m_outilSupprimer, m.L->Pos(), m.L->Folio());
        break;
    default:
        if (!m.E)
            return;
        if (d.CBClearE->isEnabled() && d.CBClearE->isChecked())
            viderReseaux();
        allerA(m.E->Folio(), m.E->PointCoude());
        for (int i = 0; i < Sch->ListE.Count(); ++i)
            if (Sch->ListE.Item<TEntreBus>(i)->Text == m.E->Text)
                Brille.LEnt.AddSiNouveau(Sch->ListE.Item<TEntreBus>(i));
        if (d.CBReseauE->isChecked())
            SurbrillanceReseauAuPoint(*this, *m_outilSupprimer, m.E->PointCoude(), m.E->Folio());
        break;
    }
    Rafraichir(false);
}

void TChild::MenuGestionnaireDeLien()
{
    TDlg162 d(*Sch, [this](const QString& op) { return Sauver(op); }, this);
    ExecuterDialogue(d);
    // Each action took its own snapshot; the window learns of the change here.
    if (d.FichierSale()) {
        FichierSale();
        Rafraichir(false);
    }
}

void TChild::MenuListeC()
{
    TDlg107 d(*Sch, Sch->FileName, [this](const QString& op) { return Sauver(op); },
              [this](const TObjet* o) { OublierObjet(o); }, this);
    ExecuterDialogue(d);
    if (d.Refresh()) {
        Rafraichir(false);
        FichierSale();
        m_hote.InitTool(Sch.get(), true, true);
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
