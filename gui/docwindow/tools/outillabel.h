#pragma once
// The label tool (mode mLabelNew): a press (snapped to 0.5 mm) opens the
// label dialog for a new label that lands on the line of the wire under the
// point; refused where a label is already, or on a plain crossing of wires.
// Each label is one undo step, taken only when the dialog returns OK.

#include "gui/docwindow/machineoutils.h"

#include <functional>

class THoteOutil;
class TModeleDlgLabel;

class TOutilLabel final : public TOutil {
public:
    explicit TOutilLabel(THoteOutil& AHote);

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;

    // Shows the label dialog over the model; true on OK. The window's is
    // modal; tests put their own answer here.
    std::function<bool(TModeleDlgLabel&)> Dialogue;

    // The press at model point P (already snapped).
    void PlacerLabelAuPoint(TPoint P);

private:
    THoteOutil& m_hote;
};
