#pragma once
// The split-conductor tool (mode mScinderConducteur): a press on a wire opens
// the menu "Couper ici", "Scinder ici", "Scinder à la jonction", "Ajuster et
// simplifier"; once an item is chosen, further left presses on wires repeat it
// without the menu until the tool is selected again or ended.

#include "gui/docwindow/machineoutils.h"

class QMenu;
class TFilBus;
class THoteOutil;

class TOutilScinder final : public TOutil {
public:
    explicit TOutilScinder(THoteOutil& AHote);
    ~TOutilScinder() override;

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;
    // Selected again: the menu shows at the next press.
    bool Activer() override;
    bool Terminer() override;
    void DocumentRemplace() override;
    void OublierObjet(const TObjet* O) override;

    // The popup menu, items tagged 0 to 3.
    QMenu* PpMenuScinder() const { return m_menu; }
    // A menu choice: remembered as the action and run.
    void PpMenuScinder1Click(int ATag);
    // Runs one action on the wire pressed at the point pressed; nothing when
    // it is not a wire of the document.
    void ExecuterScinderConducteur(int AAction);
    // The action the next left press repeats without the menu; -1 none yet.
    int ActionScinderConducteur() const { return m_action; }
    void SetActionScinderConducteur(int AAction) { m_action = AAction; }

private:
    void MontrerMenu(TPoint Ps);

    THoteOutil& m_hote;
    QMenu* m_menu = nullptr;
    int m_action = -1;
    // The wire under the last press (the document's) and the press point,
    // snapped to 0.5 mm.
    TFilBus* m_f1 = nullptr;
    TPoint m_p1;
};
