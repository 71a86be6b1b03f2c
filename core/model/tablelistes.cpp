/*
 * Undoes appends to tracked lists unless the batch was validated, and duplicates list pairs in one
 * DupliquerListes call.
 */
#include "core/model/tablelistes.h"

TAjoutsProvisoires::~TAjoutsProvisoires()
{
    if (m_valide)
        return;
    // Lists are trimmed in reverse order of Suivre, each back to its recorded count.
    for (auto it = m_listes.rbegin(); it != m_listes.rend(); ++it)
        while (it->first->Count() > it->second)
            it->first->FreeDeleteLast();
}

void TAjoutsProvisoires::Suivre(TListObjet& L)
{
    m_listes.emplace_back(&L, L.Count());
}

void DupliquerToutOuRien(const std::vector<TPaireListes>& APaires)
{
    std::vector<TListObjet::TDuplication> duplications;
    duplications.reserve(APaires.size());
    for (const TPaireListes& p : APaires)
        duplications.push_back({*p.Source, *p.Cible});
    TListObjet::DupliquerListes(duplications);
}
