#include "gui/docwindow/tools/outilmain.h"

#include "core/foundation/options.h"
#include "gui/docwindow/child.h"

bool TOutilMain::Glisse(TShiftState AShift) const
{
    return AShift == ssLeft || (AShift == ssMiddle && OptionCAO.Souris.MoletteDep);
}

void TOutilMain::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (Glisse(AShift)) {
        m_child.Nw = m_child.Old = P;
        m_child.SetCurseur(19);
    } else if (AShift == ssRight)
        m_child.AfficherMenuContextuel(P);
}

void TOutilMain::Deplacer(TShiftState AShift, TPoint P)
{
    if (!Glisse(AShift))
        return;
    m_child.Nw = P;
    m_child.DefinirPositions(m_child.PositionH - m_child.Nw.X + m_child.Old.X,
                             m_child.PositionV - m_child.Nw.Y + m_child.Old.Y);
    m_child.Rafraichir(false);
    m_child.Old = m_child.Nw;
}

void TOutilMain::Relacher(TMouseButton, TShiftState, TPoint)
{
    m_child.SetCurseur(-2);
}
