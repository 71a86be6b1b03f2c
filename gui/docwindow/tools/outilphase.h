#pragma once
// The base of the tools whose operation runs over several presses: whether
// one is in progress, and whether the next press starts one. The tool moves
// them itself; the machine puts both back when it ends or selects a tool.

#include "gui/docwindow/machineoutils.h"

class TOutilPhase : public TOutil {
public:
    bool OperationEnCours() const override { return m_valide; }
    void RemettrePhase() override
    {
        m_valide = false;
        m_first = true;
    }
    // The next press starts an operation.
    bool PremierAppui() const { return m_first; }

protected:
    // An operation of the tool is in progress.
    bool m_valide = false;
    // The next press starts an operation.
    bool m_first = true;
};
