#pragma once
// The hand tool (mode mMain): the drawing follows the pointer while the left
// button (or the middle one, when the options give it the pan) is held, as
// far as the scroll bars go.

#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/vuedocument.h"

class THoteOutil;

class TOutilMain final : public TOutil {
public:
    explicit TOutilMain(THoteOutil& AHote) : m_hote(AHote) {}

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;
    void Relacher(TMouseButton AButton, TShiftState AShift, TPoint P) override;

private:
    bool Glisse(TShiftState AShift) const;

    THoteOutil& m_hote;
    // The last two mouse positions, in pixels.
    TPoint m_nw;
    TPoint m_old;
    // The scroll positions the drag may reach, as the press found them.
    TBornesDefilement m_bornesH;
    TBornesDefilement m_bornesV;
};
