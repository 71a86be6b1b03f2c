#pragma once
// The zoom-rectangle tool (mode mZoomZone): a left drag frames the zone to show,
// drawn with the inverting pen while it follows the mouse; a click zooms in
// around the clicked point. Its feedback rectangle is kept in screen pixels.

#include "gui/docwindow/tools/outilphase.h"

class Canvas;
class THoteOutil;

// The dotted frame between the screen corners A1 and A2 that the zoom zone
// and the block selection stretch with the mouse. Drawn with the inverting
// pen: drawn a second time, it is gone.
void TracerCadreElastique(Canvas& C, TPoint A1, TPoint A2);

class TOutilZoomZone final : public TOutilPhase {
public:
    explicit TOutilZoomZone(THoteOutil& AHote) : m_hote(AHote) {}

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;
    void Relacher(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    bool Terminer() override;
    void RedessinerRetour() override;

    bool RetourVisible() const { return m_visible; }

private:
    void Dessiner();
    void Effacer();

    THoteOutil& m_hote;
    bool m_visible = false;
    // The corners of the rectangle: the press point and the mouse.
    TPoint m_a1;
    TPoint m_a2;
    // The surface's height over its width at the press.
    double m_rapport = 0;
};
