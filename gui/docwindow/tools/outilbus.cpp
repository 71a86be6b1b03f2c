/*
 * Drives the bus tool from the mouse: Presser starts the bus on the first left press and
 * afterwards commits the leg on show to the document, while Deplacer bends that leg toward the
 * snapped pointer. Both work on m_fil1, the first-press flag and the last snapped positions, under
 * the inverted feedback of TOutilRetour.
 */
#include "gui/docwindow/tools/outilbus.h"

#include "core/foundation/legconstraints.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/filbus.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"

void TOutilBus::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    // When PresserDroit takes the press, or the buttons are anything but a plain left press,
    // nothing else happens here.
    if (PresserDroit(AShift, P) || AShift != ssLeft)
        return;
    m_valide = true;
    const TPoint nw = m_hote.Vue().EcranVersModele(P, gaAccro);
    m_nw = nw;
    TFilBus& f1 = m_fil1;
    if (m_first) {
        // One snapshot for the whole bus: later presses commit under it.
        auto etape = m_hote.SauverFeuille(QStringLiteral("Nouveau bus"));
        etape->Valider();
        m_first = false;
        f1.A1 = f1.A2 = nw;
        f1.Tipe = TTipeBusFil::bus;
        f1.SetFolio(m_hote.Document().Dive.FActif);
        m_visible = false;
        BasculerRetour();
        return;
    }
    EffacerRetour();
    // A leg of zero length, such as a second press without moving, draws nothing and adds nothing
    // to the list.
    if (f1.A1 != f1.A2) {
        TRenduEcran r(m_hote.Surface(), m_hote.Vue(), m_hote.Document().Dive.FActif, &m_hote.Document());
        r.AfficherFilBus(f1, mtrNormal);
        m_hote.Document().ListF.Add(f1.Dupliquer());
    }
    f1.A1 = f1.A2;
    BasculerRetour();
}

void TOutilBus::Deplacer(TShiftState, TPoint P)
{
    const TPoint nw = m_hote.Vue().EcranVersModele(P, gaAccro);
    m_nw = nw;
    if (EnCours() && nw != m_old) {
        EffacerRetour();
        m_fil1.A2 = ContraindrePoint45(m_fil1.A1, nw);
        BasculerRetour();
    }
    m_old = nw;
}
