#pragma once
// The bus-entry tool (mode mEntreBusNew): a first press on a visible pin
// starts an entry (and takes its undo snapshot); moves show a horizontal or
// vertical line from the pin in the inverting pen; the second press opens the
// bus entry dialog for an entry proposed with the previous entry's name plus
// one, and places it on OK. The line is the tool's wire Fil1. The key that
// repeats the last entry along the bus asks this tool too (Repeter).

#include "core/model/objects/entrebus.h"
#include "gui/docwindow/tools/outilretour.h"

#include <functional>

class TModeleDlgEntreeBus;

class TOutilEntreeBus final : public TOutilRetour {
public:
    explicit TOutilEntreeBus(THoteOutil& AHote);

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;

    // Shows the bus entry dialog over the model (with the ends drawn, the bus
    // under the second end and the symbol at the first); true on OK. The
    // window's is modal; tests put their own answer here.
    std::function<bool(TModeleDlgEntreeBus&)> Dialogue;

    // One more entry beside the last one placed, with the step and the
    // number increment of the last two; the first repeat takes the undo
    // snapshot, the next ones join it.
    void Repeter();
    // The last entry placed, and the one before it.
    const TEntreBus& Ent1() const { return m_ent1; }
    // The name the next entry is proposed after (plus one).
    const QString& OldNameEntreBus() const { return m_oldNameEntreBus; }
    void SetOldNameEntreBus(const QString& ANom) { m_oldNameEntreBus = ANom; }

private:
    void Commencer(TPoint P);
    // The second press, at Ps on screen.
    void Placer(TPoint Ps);

    TEntreBus m_ent1;
    TEntreBus m_ent2;
    TRepeatEn m_repeatEn;
    QString m_oldNameEntreBus = QStringLiteral("D-1");
    // The symbol of the pin the entry starts on.
    int m_ind1 = 0;
};
