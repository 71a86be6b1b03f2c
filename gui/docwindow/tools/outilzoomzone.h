#pragma once
// The zoom-rectangle tool (mode mZoomZone): a left drag frames the zone to show,
// drawn with the inverting pen while it follows the mouse; a click zooms in
// around the clicked point. Its feedback rectangle lives in the window's
// scratch wire Fil1, in screen pixels.

#include "gui/docwindow/machineoutils.h"

class TChild;

class TOutilZoomZone final : public TOutil {
public:
    explicit TOutilZoomZone(TChild& AChild) : m_child(AChild) {}

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;
    void Relacher(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    bool Terminer() override;
    void RedessinerRetour() override;

    bool RetourVisible() const { return m_visible; }

private:
    void Dessiner();
    void Effacer();

    TChild& m_child;
    bool m_visible = false;
};
