#pragma once
// The hand tool (mode mMain): the drawing follows the pointer while the left
// button (or the middle one, when the options give it the pan) is held.

#include "gui/docwindow/machineoutils.h"

class TChild;

class TOutilMain final : public TOutil {
public:
    explicit TOutilMain(TChild& AChild) : m_child(AChild) {}

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;
    void Relacher(TMouseButton AButton, TShiftState AShift, TPoint P) override;

private:
    bool Glisse(TShiftState AShift) const;

    TChild& m_child;
};
