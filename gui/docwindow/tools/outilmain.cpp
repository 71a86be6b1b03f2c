/*
 * Pans the view. A drag press records the pixel position and the scroll bounds. Each move shifts
 * the scroll positions by the pointer's delta, clamped to those bounds. The release restores the
 * cursor.
 */
#include "gui/docwindow/tools/outilmain.h"

#include "core/foundation/options.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"

bool TOutilMain::Glisse(TShiftState AShift) const
{
    // The state is compared whole, so left with Shift held, for example, does not pan.
    return AShift == ssLeft || (AShift == ssMiddle && OptionCAO.Souris.MoletteDep);
}

void TOutilMain::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (Glisse(AShift)) {
        m_nw = m_old = P;
        // The drag stays within what the bars scroll, and may come back to
        // where it started.
        m_bornesH = m_hote.Vue().BornesH();
        m_bornesV = m_hote.Vue().BornesV();
        m_hote.SetCurseur(19);
    } else if (AShift == ssRight)
        m_hote.AfficherMenuContextuel(P);
}

void TOutilMain::Deplacer(TShiftState AShift, TPoint P)
{
    if (!Glisse(AShift))
        return;
    m_nw = P;
    // Moving the pointer 10 px right lowers PositionH by 10, so the drawing follows the hand.
    m_hote.DefinirPositions(m_bornesH.Borner(m_hote.Vue().PositionH - m_nw.X + m_old.X),
                            m_bornesV.Borner(m_hote.Vue().PositionV - m_nw.Y + m_old.Y));
    m_hote.Rafraichir(false);
    // m_old moves on with each step, so each move applies only its own delta.
    m_old = m_nw;
}

void TOutilMain::Relacher(TMouseButton, TShiftState, TPoint)
{
    m_hote.SetCurseur(-2);
}
