#include "gui/docwindow/tools/outilretour.h"

#include "core/model/document/schema.h"
#include "core/model/objects/filbus.h"
#include "gui/docwindow/machineoutils.h"
#include "gui/docwindow/renduecran.h"
#include "gui/docwindow/tools/hoteoutil.h"
#include "gui/docwindow/vuedocument.h"

void TOutilRetour::TracerRetour(TRenduEcran& R)
{
    R.AfficherFilBus(m_fil1, mtrInverse);
}

void TOutilRetour::BasculerRetour()
{
    TRenduEcran r(m_hote.Surface(), m_hote.Vue(), m_hote.Document().Dive.FActif, &m_hote.Document());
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
    m_first = true;
    m_valide = false;
}

bool TOutilRetour::Terminer()
{
    // What the feedback showed is dropped; what was committed stays.
    EffacerRetour();
    m_first = true;
    m_valide = false;
    return true;
}

bool TOutilRetour::EnCours() const
{
    return m_valide && !m_first;
}

bool TOutilRetour::PresserDroit(TShiftState AShift, TPoint P)
{
    if (AShift != ssRight)
        return false;
    if (EnCours())
        Terminer();
    else
        m_hote.AfficherMenuContextuel(P);
    return true;
}
