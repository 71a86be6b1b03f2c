#include "gui/docwindow/tools/outilfil.h"

#include "core/model/etapeedition.h"
#include "core/model/filbus.h"
#include "core/model/jonction.h"
#include "core/model/schema.h"
#include "core/model/symbole.h"
#include "core/foundation/legconstraints.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/constructionfil.h"

void TOutilFil::TracerRetour(TRenduEcran& R)
{
    R.AfficherFilBus(*m_child.Fil1, mtrInverse);
    R.AfficherFilBus(*m_child.Fil2, mtrInverse);
}

void TOutilFil::PlacerJonction(TPoint P)
{
    TConstructionFil c(*m_child.Sch, m_child);
    if (TJonction* j = c.PlacerJonctionSiAbsente(P)) {
        TRenduEcran r(m_child.SB->Canvas(), m_child, m_child.Sch->Dive.FActif, m_child.Sch.get());
        r.AfficherJonction(*j, mtrNormal);
    }
}

bool TOutilFil::Valider(const TFilBus& L)
{
    TConstructionFil c(*m_child.Sch, m_child);
    const TBrancheValidee v = c.ValiderBranche(L);
    if (v.Fils.empty())
        return false;
    TRenduEcran r(m_child.SB->Canvas(), m_child, m_child.Sch->Dive.FActif, m_child.Sch.get());
    if (v.Coupee())
        r.AfficherFilBus(L, mtrEffacer);
    for (TFilBus* f : v.Fils)
        r.AfficherFilBus(*f, mtrNormal);
    for (TSymbole* s : v.SymbolesCoupes)
        r.AfficherSymbole(*s, mtrNormal);
    return true;
}

void TOutilFil::PasseT()
{
    TConstructionFil c(*m_child.Sch, m_child);
    TRenduEcran r(m_child.SB->Canvas(), m_child, m_child.Sch->Dive.FActif, m_child.Sch.get());
    for (TJonction* j : c.PasseT())
        r.AfficherJonction(*j, mtrNormal);
}

void TOutilFil::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (PresserDroit(AShift, P) || AShift != ssLeft)
        return;
    m_child.Valide = true;
    const TPoint nw = m_child.EcranVersModele(P, gaAccro);
    m_child.Nw = nw;
    // Looked at before anything is committed.
    const TEtatPointFil etat = TConstructionFil(*m_child.Sch, m_child).EtatPoint(nw);
    if (m_child.First) {
        // One snapshot for the whole wire: later presses commit under it.
        auto etape = m_child.Sauver(QStringLiteral("Nouveau fil"));
        m_child.First = false;
        TFilBus& f1 = *m_child.Fil1;
        f1.A1 = f1.A2 = nw;
        f1.Tipe = TTipeBusFil::fil;
        f1.SetFolio(m_child.Sch->Dive.FActif);
        m_child.Fil2->Assign(f1);
        if (etat.JonctionRequise())
            PlacerJonction(nw);
        etape->Valider();
        m_visible = false;
        BasculerRetour();
        return;
    }
    EffacerRetour();
    bool valide = false;
    if (etat.TermineLeFil()) {
        valide = Valider(*m_child.Fil1);
        valide = Valider(*m_child.Fil2) || valide;
        m_child.First = true;
        m_child.Valide = false;
        if (etat.JonctionRequise())
            PlacerJonction(nw);
    } else {
        // Only the first leg stays; the wire goes on from the corner.
        valide = Valider(*m_child.Fil1);
        m_child.Fil1->A1 = m_child.Fil1->A2;
        m_child.Fil2->Assign(*m_child.Fil1);
        BasculerRetour();
    }
    if (valide)
        PasseT();
}

void TOutilFil::ChoisirCurseurAuPoint(TPoint P)
{
    const TRecherche r(*m_child.Sch, m_child);
    TPositionSD pos = pNul;
    int curseur = -2;
    if (r.ChercherBroche(P, false))
        curseur = IndexCurseur(QStringLiteral("BROCHE"));
    else if (r.ChercherJonction(P))
        curseur = IndexCurseur(QStringLiteral("OK"));
    else if (r.ChercherFilAuPoint(P, pos)) {
        // JONCTION where a press adds a junction.
        const bool jonction = pos == pEntre || r.NombreBoutsFil(P) >= 2;
        curseur = IndexCurseur(jonction ? QStringLiteral("JONCTION") : QStringLiteral("OK"));
    }
    m_child.SetCurseur(curseur);
}

void TOutilFil::Deplacer(TShiftState, TPoint P)
{
    const TPoint old = m_child.EcranVersModele(P, gaAccro);
    m_child.Old = old;
    if (EnCours() && old != m_child.Nw) {
        EffacerRetour();
        const TPoint k = ContraindrePointHV(m_child.Fil1->A1, old);
        m_child.Fil1->A2 = k;
        m_child.Fil2->A1 = k;
        m_child.Fil2->A2 = old;
        BasculerRetour();
        m_child.Nw = old;
    }
    ChoisirCurseurAuPoint(old);
}
