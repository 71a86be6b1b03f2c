#pragma once
// The bus-entry tool (mode mEntreBusNew): a first press on a visible pin
// starts an entry (and takes its undo snapshot); moves show a horizontal or
// vertical line from the pin in the inverting pen; the second press opens the
// bus entry dialog for an entry proposed with the previous entry's name plus
// one, and places it on OK. The line is the window's scratch wire Fil1.

#include "gui/docwindow/tools/outilretour.h"

#include <functional>

class TEntreBus;
class TModeleDlgEntreeBus;

class TOutilEntreeBus final : public TOutilRetour {
public:
    explicit TOutilEntreeBus(TChild& AChild);

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;

    // Shows the bus entry dialog over the model (with the ends drawn, the bus
    // under the second end and the symbol at the first); true on OK. The
    // window's is modal; tests put their own answer here.
    std::function<bool(TModeleDlgEntreeBus&)> Dialogue;

private:
    void Commencer(TPoint P);
    // The second press, at Ps on screen.
    void Placer(TPoint Ps);
};
