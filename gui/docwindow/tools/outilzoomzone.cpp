#include "gui/docwindow/tools/outilzoomzone.h"

#include "core/foundation/options.h"
#include "core/model/filbus.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"

#include <cmath>

void TOutilZoomZone::Dessiner()
{
    Canvas& c = m_child.SB->Canvas();
    c.SetPenStyle(psDot);
    c.SetPenWidth(1);
    c.SetPenMode(pmNot);
    c.SetBrushStyle(bsClear);
    const TFilBus& f = *m_child.Fil1;
    c.Rectangle(f.A1.X, f.A1.Y, f.A2.X, f.A2.Y);
    m_visible = !m_visible;
}

void TOutilZoomZone::Effacer()
{
    if (m_visible)
        Dessiner();
}

void TOutilZoomZone::RedessinerRetour()
{
    // The repaint has drawn the sheet over the rectangle: it shows again.
    if (m_visible) {
        m_visible = false;
        Dessiner();
    }
}

void TOutilZoomZone::Presser(TMouseButton, TShiftState AShift, TPoint P)
{
    if (AShift == ssLeft) {
        Effacer();
        m_child.Fil1->A1 = m_child.Fil1->A2 = P;
        m_child.Valide = true;
        m_child.Rapport = m_child.LargeurClient > 0 ? double(m_child.HauteurClient) / m_child.LargeurClient : 1;
    } else if (AShift == ssRight)
        m_child.AfficherMenuContextuel(P);
}

void TOutilZoomZone::Deplacer(TShiftState AShift, TPoint P)
{
    if (AShift != ssLeft || !m_child.Valide)
        return;
    Effacer();
    TFilBus& f = *m_child.Fil1;
    if (OptionCAO.Souris.ZoomFenetre) {
        // The zone keeps the window's proportions.
        const int h = Round(std::abs(P.X - f.A1.X) * m_child.Rapport);
        f.A2 = {P.X, P.Y < f.A1.Y ? f.A1.Y - h : f.A1.Y + h};
    } else
        f.A2 = P;
    Dessiner();
}

void TOutilZoomZone::Relacher(TMouseButton, TShiftState, TPoint)
{
    if (!m_child.Valide)
        return;
    Effacer();
    m_child.Valide = false;
    double kZoom = OptionCAO.Souris.KZoom;
    if (kZoom == 0)
        kZoom = OptionCAODefaut.Souris.KZoom;
    const TZoomZone z =
        m_child.CalculerZoomZone(m_child.Fil1->A1, m_child.Fil1->A2, OptionCAO.Souris.ZoomFenetre, kZoom);
    if (z.RepeindreSeul) {
        m_child.Rafraichir(false);
        return;
    }
    if (z.Clic) {
        m_child.ChangerZoom(z.Zoom, true, false);
        m_child.CentrerSurPoint(z.Coin);
        m_child.MemoriserVueOld();
        return;
    }
    if (m_child.ChangerZoom(z.Zoom, true, false)) {
        m_child.DefinirPositions(Round(z.Coin.X * m_child.PasReal / 100), Round(z.Coin.Y * m_child.PasReal / 100));
        m_child.Rafraichir(false);
        m_child.MemoriserVueOld();
    } else
        m_child.Rafraichir(false);
}

bool TOutilZoomZone::Terminer()
{
    Effacer();
    return true;
}
