#pragma once
// The bus tool (mode mBusNew): the first press starts a bus and takes the one
// undo snapshot of it; moves show one leg, horizontal, vertical or at 45
// degrees, toward the pointer in the inverting pen; every later press commits
// the leg and starts the next one at its end. A press never ends a bus (a
// right press or Escape does); buses are not cut at symbols and get no
// junctions. The leg is the tool's wire Fil1, in model units.

#include "gui/docwindow/tools/outilretour.h"

class TOutilBus final : public TOutilRetour {
public:
    using TOutilRetour::TOutilRetour;

    // Starts the bus, or commits the leg shown and starts the next at its end.
    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    // The leg toward the pointer: straight, then at 45 degrees.
    void Deplacer(TShiftState AShift, TPoint P) override;
};
