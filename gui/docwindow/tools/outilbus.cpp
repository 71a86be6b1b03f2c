#include "gui/docwindow/tools/outilbus.h"

#include "core/foundation/legconstraints.h"
#include "core/model/etapeedition.h"
#include "core/model/filbus.h"
#include "core/model/schema.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/renduecran.h"

void TOutilBus::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (PresserDroit(AShift, P) || AShift != ssLeft)
        return;
    m_child.Valide = true;
    const TPoint nw = m_child.EcranVersModele(P, gaAccro);
    m_child.Nw = nw;
    TFilBus& f1 = *m_child.Fil1;
    if (m_child.First) {
        // One snapshot for the whole bus: later presses commit under it.
        auto etape = m_child.Sauver(QStringLiteral("Nouveau bus"));
        etape->Valider();
        m_child.First = false;
        f1.A1 = f1.A2 = nw;
        f1.Tipe = TTipeBusFil::bus;
        f1.SetFolio(m_child.Sch->Dive.FActif);
        m_visible = false;
        BasculerRetour();
        return;
    }
    EffacerRetour();
    if (f1.A1 != f1.A2) {
        TRenduEcran r(m_child.SB->Canvas(), m_child, m_child.Sch->Dive.FActif, m_child.Sch.get());
        r.AfficherFilBus(f1, mtrNormal);
        m_child.Sch->ListF.Add(f1.Dupliquer());
    }
    f1.A1 = f1.A2;
    BasculerRetour();
}

void TOutilBus::Deplacer(TShiftState, TPoint P)
{
    const TPoint nw = m_child.EcranVersModele(P, gaAccro);
    m_child.Nw = nw;
    if (EnCours() && nw != m_child.Old) {
        EffacerRetour();
        m_child.Fil1->A2 = ContraindrePoint45(m_child.Fil1->A1, nw);
        BasculerRetour();
    }
    m_child.Old = nw;
}
