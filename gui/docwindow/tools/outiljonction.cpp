#include "gui/docwindow/tools/outiljonction.h"

#include "core/model/etapeedition.h"
#include "core/model/jonction.h"
#include "core/model/schema.h"
#include "core/platform/messages.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/constructionfil.h"

void CurseurJonctionLabel(TChild& AChild, TPoint AEcran)
{
    const TPoint p = AChild.EcranVersModele(AEcran, ga50);
    TPositionSD pos = pNul;
    const bool surFil = TRecherche(*AChild.Sch, AChild).ChercherFilAuPoint(p, pos) != nullptr;
    AChild.SetCurseur(surFil ? IndexCurseur(QStringLiteral("OK")) : -2);
}

void TOutilJonction::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (AShift == ssRight) {
        m_child.AfficherMenuContextuel(P);
        return;
    }
    if (AShift != ssLeft)
        return;
    const TPoint p = m_child.EcranVersModele(P, gaAccro);
    TConstructionFil c(*m_child.Sch, m_child);
    const QString refus = c.RefusJonction(p);
    if (!refus.isEmpty()) {
        AfficherMessage(refus, mtWarning, mbOK);
        return;
    }
    auto etape = m_child.Sauver(QStringLiteral("Nouvelle jonction"));
    if (TJonction* j = c.PlacerJonctionSiAbsente(p)) {
        TRenduEcran r(m_child.SB->Canvas(), m_child, m_child.Sch->Dive.FActif, m_child.Sch.get());
        r.AfficherJonction(*j, mtrNormal);
        etape->Valider();
    }
}

void TOutilJonction::Deplacer(TShiftState, TPoint P)
{
    CurseurJonctionLabel(m_child, P);
}
