#pragma once
// TSuiviAnalyse: how an analysis reports to the progress it may have been
// given (none: it reports nothing). The bar counts the analysis's steps, the
// action line names the step under way; inside a step's loop over nets or
// symbols a sign of life goes out every so many of them, as a report per
// object would cost a large document more than its work. Reports come only
// from the thread that runs the analysis: from a part taken in order, never
// from the helpers that make the parts.

#include "core/foundation/progression.h"

#include <QString>

class TSuiviAnalyse {
public:
    TSuiviAnalyse(ProgressionTravail* AProgression, int AEtapes) : m_progression(AProgression)
    {
        if (m_progression)
            m_progression->SetMax(AEtapes);
    }

    // The next step begins: the one before is done.
    void Etape(const QString& ANom)
    {
        if (!m_progression)
            return;
        if (m_enCours)
            m_progression->Inc();
        m_enCours = true;
        m_progression->SetTextAction(ANom);
    }
    // The last step is done.
    void Fin()
    {
        if (m_progression && m_enCours)
            m_progression->Inc();
        m_enCours = false;
    }
    // One net or symbol of a step's loop done.
    void Objet()
    {
        if (m_progression && ++m_objets % ObjetsParBattement == 0)
            m_progression->Battement();
    }
    // A part of a step's work taken in order: a few hundred objects or more.
    void Partie()
    {
        if (m_progression)
            m_progression->Battement();
    }

private:
    static constexpr unsigned ObjetsParBattement = 256;
    ProgressionTravail* m_progression;
    bool m_enCours = false;
    unsigned m_objets = 0;
};
