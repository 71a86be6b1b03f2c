/*
 * Places junctions. A left press snaps the point and asks the wire construction whether a junction
 * is refused there, showing the reason if it is. Otherwise it snapshots the sheet and adds a
 * junction unless one is already present. A right press opens the context menu.
 * CurseurJonctionLabel shows the OK cursor only over a wire.
 */
#include "gui/docwindow/tools/outiljonction.h"

#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/jonction.h"
#include "core/platform/messages.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/recherche.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/constructionfil.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"

void CurseurJonctionLabel(THoteOutil& AHote, TPoint AEcran)
{
    const TPoint p = AHote.Vue().EcranVersModele(AEcran, ga50);
    TPositionSD pos = pNul;
    const bool surFil = TRecherche(AHote.Document(), AHote.Vue()).ChercherFilAuPoint(p, pos) != nullptr;
    AHote.SetCurseur(surFil ? IndexCurseur(QStringLiteral("OK")) : -2);
}

void TOutilJonction::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (AShift == ssRight) {
        m_hote.AfficherMenuContextuel(P);
        return;
    }
    if (AShift != ssLeft)
        return;
    const TPoint p = m_hote.Vue().EcranVersModele(P, gaAccro);
    TConstructionFil c(m_hote.Document(), m_hote.Vue());
    const QString refus = c.RefusJonction(p);
    if (!refus.isEmpty()) {
        AfficherMessage(refus, mtWarning, mbOK);
        return;
    }
    auto etape = m_hote.SauverFeuille(QStringLiteral("Nouvelle jonction"));
    // The step is validated and the junction drawn only when one was added; if one is already
    // there, nothing is drawn and the snapshot is not validated.
    if (TJonction* j = c.PlacerJonctionSiAbsente(p)) {
        TRenduEcran r(m_hote.Surface(), m_hote.Vue(), m_hote.Document().Dive.FActif, &m_hote.Document());
        r.AfficherJonction(*j, mtrNormal);
        etape->Valider();
    }
}

void TOutilJonction::Deplacer(TShiftState, TPoint P)
{
    CurseurJonctionLabel(m_hote, P);
}
