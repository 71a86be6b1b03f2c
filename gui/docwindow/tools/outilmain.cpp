#include "gui/docwindow/tools/outilmain.h"

#include "core/foundation/options.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"

bool TOutilMain::Glisse(TShiftState AShift) const
{
    return AShift == ssLeft || (AShift == ssMiddle && OptionCAO.Souris.MoletteDep);
}

void TOutilMain::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (Glisse(AShift)) {
        m_nw = m_old = P;
        m_hote.SetCurseur(19);
    } else if (AShift == ssRight)
        m_hote.AfficherMenuContextuel(P);
}

void TOutilMain::Deplacer(TShiftState AShift, TPoint P)
{
    if (!Glisse(AShift))
        return;
    m_nw = P;
    m_hote.DefinirPositions(m_hote.Vue().PositionH - m_nw.X + m_old.X,
                             m_hote.Vue().PositionV - m_nw.Y + m_old.Y);
    m_hote.Rafraichir(false);
    m_old = m_nw;
}

void TOutilMain::Relacher(TMouseButton, TShiftState, TPoint)
{
    m_hote.SetCurseur(-2);
}
