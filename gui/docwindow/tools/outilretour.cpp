#include "gui/docwindow/tools/outilretour.h"

#include "core/model/filbus.h"
#include "core/model/schema.h"
#include "gui/controls/scrollboxpaint.h"
#include "gui/docwindow/child.h"
#include "gui/docwindow/renduecran.h"

void TOutilRetour::TracerRetour(TRenduEcran& R)
{
    R.AfficherFilBus(*m_child.Fil1, mtrInverse);
}

void TOutilRetour::BasculerRetour()
{
    TRenduEcran r(m_child.SB->Canvas(), m_child, m_child.Sch->Dive.FActif, m_child.Sch.get());
    TracerRetour(r);
    m_visible = !m_visible;
}

void TOutilRetour::EffacerRetour()
{
    if (m_visible)
        BasculerRetour();
}

void TOutilRetour::RedessinerRetour()
{
    // The repaint has drawn the sheet over the feedback: it shows again.
    if (m_visible) {
        m_visible = false;
        BasculerRetour();
    }
}

void TOutilRetour::DocumentRemplace()
{
    // The object in progress belonged to the document that went.
    m_visible = false;
    m_child.First = true;
    m_child.Valide = false;
}

bool TOutilRetour::Terminer()
{
    // What the feedback showed is dropped; what was committed stays.
    EffacerRetour();
    m_child.First = true;
    m_child.Valide = false;
    return true;
}

bool TOutilRetour::EnCours() const
{
    return m_child.Valide && !m_child.First;
}

bool TOutilRetour::PresserDroit(TShiftState AShift, TPoint P)
{
    if (AShift != ssRight)
        return false;
    if (EnCours())
        Terminer();
    else
        m_child.AfficherMenuContextuel(P);
    return true;
}
