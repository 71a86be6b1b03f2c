#pragma once
// The base of the tools that draw an object in progress with the inverting
// pen (wire, bus, bus entry): drawing the feedback twice erases it, a repaint
// draws it once more, and ending the operation erases it and drops what it
// showed. A right press ends the operation in progress, or opens the context
// menu when there is none.

#include "core/model/objects/filbus.h"
#include "gui/docwindow/tools/outilphase.h"

class THoteOutil;
class TRenduEcran;

class TOutilRetour : public TOutilPhase {
public:
    explicit TOutilRetour(THoteOutil& AHote) : m_hote(AHote) {}

    bool Terminer() override;
    void RedessinerRetour() override;
    void DocumentRemplace() override;

    bool RetourVisible() const { return m_visible; }
    // The object in progress (the leg, the line of an entry), model units.
    const TFilBus& Fil1() const { return m_fil1; }

protected:
    // Draws the feedback in the inverting pen: the wire Fil1.
    virtual void TracerRetour(TRenduEcran& R);
    // Draws the feedback once more: shown when hidden, erased when shown.
    void BasculerRetour();
    void EffacerRetour();
    // An object is in progress.
    bool EnCours() const;
    // Handles the right press; false for a press that is not one.
    bool PresserDroit(TShiftState AShift, TPoint P);

    THoteOutil& m_hote;
    bool m_visible = false;
    TFilBus m_fil1;
    // The last two snapped mouse positions.
    TPoint m_nw;
    TPoint m_old;
};
