#pragma once
// The split-conductor tool (mode mScinderConducteur): a press on a wire opens
// the menu "Couper ici", "Scinder ici", "Scinder à la jonction", "Ajuster et
// simplifier"; once an item is chosen, further left presses on wires repeat it
// without the menu until the tool is selected again or ended.

#include "gui/docwindow/machineoutils.h"

class QMenu;
class TChild;

class TOutilScinder final : public TOutil {
public:
    explicit TOutilScinder(TChild& AChild);
    ~TOutilScinder() override;

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;
    void DocumentRemplace() override;

    // The popup menu, items tagged 0 to 3.
    QMenu* PpMenuScinder() const { return m_menu; }
    // A menu choice: remembered as the action and run.
    void PpMenuScinder1Click(int ATag);
    // Runs one action on the wire F1_mem at P1; nothing when it is not a wire
    // of the document.
    void ExecuterScinderConducteur(int AAction);

private:
    void MontrerMenu(TPoint Ps);

    TChild& m_child;
    QMenu* m_menu = nullptr;
};
