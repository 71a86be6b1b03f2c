/*
 * Unless it is validated, the rollback guard trims every followed list back to its recorded count,
 * the most recently followed list first. The all-or-nothing copy forwards to
 * TListObjet::DupliquerListes.
 */
#include "core/model/document/tablelistes.h"

TAjoutsProvisoires::~TAjoutsProvisoires()
{
    if (m_valide)
        return;
    for (auto it = m_listes.rbegin(); it != m_listes.rend(); ++it)
        while (it->first->Count() > it->second)
            it->first->FreeDeleteLast();
}

void TAjoutsProvisoires::Suivre(TListObjet& L)
{
    m_listes.emplace_back(&L, L.Count());
}

void DupliquerToutOuRien(std::span<const TPaireListes> APaires)
{
    TListObjet::DupliquerListes(APaires);
}
