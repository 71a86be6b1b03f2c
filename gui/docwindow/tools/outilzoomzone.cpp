/*
 * Zooms to a zone framed by a rubber rectangle in screen pixels. A left press records the first
 * corner and the client area's aspect ratio. Each move erases the frame and draws it again at the
 * new corner, and m_visible tracks the inverting drawing. The release erases the frame and passes
 * both corners to the view's CalculerZoomZone, whose result chooses between a plain repaint, a
 * zoom centred on a click, and a zoom to the framed zone.
 */
#include "gui/docwindow/tools/outilzoomzone.h"

#include "core/foundation/options.h"
#include "core/platform/canvas.h"
#include "core/platform/checked.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"

#include <cmath>

void TracerCadreElastique(Canvas& C, TPoint A1, TPoint A2)
{
    C.SetPenStyle(psDot);
    C.SetPenWidth(1);
    // With the pmNot pen, a second identical drawing restores the pixels, and the clear brush
    // leaves the inside untouched.
    C.SetPenMode(pmNot);
    C.SetBrushStyle(bsClear);
    C.Rectangle(A1.X, A1.Y, A2.X, A2.Y);
}

void TOutilZoomZone::Dessiner()
{
    TracerCadreElastique(m_hote.Surface(), m_a1, m_a2);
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
        m_a1 = m_a2 = P;
        m_valide = true;
        // The ratio is height over width: 800 × 600 gives 0.75. A zero width gives 1 instead of a
        // division by zero.
        m_rapport = m_hote.Vue().LargeurClient > 0 ? double(m_hote.Vue().HauteurClient) / m_hote.Vue().LargeurClient : 1;
    } else if (AShift == ssRight)
        m_hote.AfficherMenuContextuel(P);
}

void TOutilZoomZone::Deplacer(TShiftState AShift, TPoint P)
{
    if (AShift != ssLeft || !m_valide)
        return;
    Effacer();
    if (OptionCAO.Souris.ZoomFenetre) {
        // The zone keeps the window's proportions.
        const int h = Round(std::abs(P.X - m_a1.X) * m_rapport);
        m_a2 = {P.X, P.Y < m_a1.Y ? m_a1.Y - h : m_a1.Y + h};
    } else
        m_a2 = P;
    Dessiner();
}

void TOutilZoomZone::Relacher(TMouseButton, TShiftState, TPoint)
{
    if (!m_valide)
        return;
    Effacer();
    m_valide = false;
    double kZoom = OptionCAO.Souris.KZoom;
    // A KZoom of 0 in the options falls back to the default value.
    if (kZoom == 0)
        kZoom = OptionCAODefaut.Souris.KZoom;
    const TZoomZone z =
        m_hote.Vue().CalculerZoomZone(m_a1, m_a2, OptionCAO.Souris.ZoomFenetre, kZoom);
    if (z.RepeindreSeul) {
        m_hote.Rafraichir(false);
        return;
    }
    if (z.Clic) {
        m_hote.ChangerZoom(z.Zoom, true, false);
        m_hote.CentrerSurPoint(z.Coin);
        m_hote.MemoriserVueOld();
        return;
    }
    if (m_hote.ChangerZoom(z.Zoom, true, false)) {
        // The corner is scaled by PasReal / 100: for example, X = 2000 with PasReal = 50 gives a
        // position of 1000. When ChangerZoom refuses, the window is only repainted.
        m_hote.DefinirPositions(Round(z.Coin.X * m_hote.Vue().PasReal / 100), Round(z.Coin.Y * m_hote.Vue().PasReal / 100));
        m_hote.Rafraichir(false);
        m_hote.MemoriserVueOld();
    } else
        m_hote.Rafraichir(false);
}

bool TOutilZoomZone::Terminer()
{
    Effacer();
    return true;
}
