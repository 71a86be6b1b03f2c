#pragma once
// The junction tool (mode mJonctionNew): a press places a junction at the
// snapped point, wire or not, unless a visible pin lies there or another
// junction within 1 mm; each junction is one undo step. The cursor shows
// "OK" over a wire.

#include "gui/docwindow/machineoutils.h"

class THoteOutil;

class TOutilJonction final : public TOutil {
public:
    explicit TOutilJonction(THoteOutil& AHote) : m_hote(AHote) {}

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;

private:
    THoteOutil& m_hote;
};

// The hover of the junction and label tools: "OK" over a wire (the point
// snapped to 50 units), else the arrow.
void CurseurJonctionLabel(THoteOutil& AHote, TPoint AEcran);
