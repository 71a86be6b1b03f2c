#include "core/model/editing/instantanefeuille.h"

#include "core/foundation/sortielignes.h"
#include "core/model/document/schema.h"
#include "core/model/document/schemalistes.h"
#include "core/model/document/tablelistes.h"
#include "core/model/symbols/symbole.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

std::uintptr_t Adresse(const TObjet* o)
{
    return reinterpret_cast<std::uintptr_t>(o);
}

#ifndef NDEBUG
// The lines of the objects off sheet AFolio, list by list.
QStringList LignesAutresFeuilles(const TSchema& ADocument, int AFolio)
{
    SortieLignes sortie;
    TRapportEcriture rapport;
    const TOptionsEcriture options;
    for (const TListeSchema& e : ListesSchema()) {
        if (!e.SurFeuille())
            continue;
        for (const TObjet* o : e.ListeC(ADocument)) {
            if (e.FolioDe(*o) == AFolio)
                continue;
            if (e.Section.Presente())
                e.Section.Ecrire(*o, sortie, options, rapport);
            else
                EcrireSymbole(sortie, *static_cast<const TSymbole*>(o), rapport);
        }
    }
    return sortie.Lignes();
}
#endif

} // namespace

TInstantaneFeuille::TInstantaneFeuille(const TSchema& ADocument, int AFolio)
    : m_folio(AFolio), m_partiel(std::make_unique<TSchema>())
{
    const auto& table = ListesSchema();
    // The sheet's objects, shared, as the sources of the copy.
    std::array<TListObjet, 14> dela;
    QVarLengthArray<TPaireListes, 24> paires;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        const TListObjet& liste = e.ListeC(ADocument);
        if (!e.SurFeuille()) {
            paires.push_back({&liste, &e.Liste(*m_partiel)});
            continue;
        }
        std::vector<std::uintptr_t>& places = m_places[k];
        places.reserve(static_cast<std::size_t>(liste.Count()));
        for (TObjet* o : liste) {
            const bool dessus = e.FolioDe(*o) == AFolio;
            places.push_back(dessus ? 0 : Adresse(o));
            if (dessus)
                dela[k].Add(o);
        }
        paires.push_back({&dela[k], &e.Liste(*m_partiel)});
    }
    DupliquerToutOuRien(paires);
    ADocument.DupliquerReglagesDans(*m_partiel, 0);
#ifndef NDEBUG
    m_lignesAutres = LignesAutresFeuilles(ADocument, AFolio);
#endif
}

TInstantaneFeuille::~TInstantaneFeuille() = default;

bool TInstantaneFeuille::AutresFeuillesIntactes(const TSchema& ADocument) const
{
    const auto& table = ListesSchema();
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        if (!e.SurFeuille())
            continue;
        const std::vector<std::uintptr_t>& places = m_places[k];
        std::size_t p = 0;
        for (const TObjet* o : e.ListeC(ADocument)) {
            if (e.FolioDe(*o) == m_folio)
                continue;
            while (p < places.size() && !places[p])
                ++p;
            if (p == places.size() || places[p] != Adresse(o))
                return false;
            ++p;
        }
        while (p < places.size() && !places[p])
            ++p;
        if (p != places.size())
            return false;
    }
    return true;
}

bool TInstantaneFeuille::AutresFeuillesIdentiques([[maybe_unused]] const TSchema& ADocument) const
{
#ifndef NDEBUG
    return LignesAutresFeuilles(ADocument, m_folio) == m_lignesAutres;
#else
    return true;
#endif
}

bool TInstantaneFeuille::Reprendre(const TSchema& ADocument)
{
    // Only the objects of the other sheets were recorded one by one; the
    // sheet's own may have come and gone with the edit. The document given
    // back is the one this snapshot was checked against, object for object
    // in order (the store checks the entry on top before it pushes another),
    // so counting is enough to find each object's successor.
    const auto& table = ListesSchema();
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        if (!e.SurFeuille())
            continue;
        const auto attendus = std::count_if(m_places[k].begin(), m_places[k].end(),
                                            [](std::uintptr_t p) { return p != 0; });
        const auto presents = std::count_if(e.ListeC(ADocument).begin(), e.ListeC(ADocument).end(),
                                            [&](const TObjet* o) { return e.FolioDe(*o) != m_folio; });
        if (attendus != presents)
            return false;
    }
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        if (!e.SurFeuille())
            continue;
        auto p = m_places[k].begin();
        for (const TObjet* o : e.ListeC(ADocument)) {
            if (e.FolioDe(*o) == m_folio)
                continue;
            while (!*p)
                ++p;
            *p++ = Adresse(o);
        }
    }
    return true;
}

std::unique_ptr<TSchema> TInstantaneFeuille::Reconstruire(TSchema& ADocument)
{
    // The pointer check is what lets the live objects be taken without
    // looking further: every object off the sheet has its place, and no
    // place is left without its object.
    if (!m_partiel || !AutresFeuillesIntactes(ADocument))
        return nullptr;
    const auto& table = ListesSchema();
    // First every new entry table is made (what may throw), then they are
    // traded in at once: until then nobody's lists have changed.
    std::array<TListObjet, 14> reconstruites;
    std::array<TListObjet, 14> restes;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        if (!e.SurFeuille())
            continue;
        const std::vector<std::uintptr_t>& places = m_places[k];
        const TListObjet& copies = e.ListeC(*m_partiel);
        const TListObjet& vivante = e.ListeC(ADocument);
        reconstruites[k].Reserver(static_cast<int>(places.size()));
        int c = 0;
        int v = 0;
        for (const std::uintptr_t place : places) {
            if (!place) {
                reconstruites[k].Add(copies[c++]);
                continue;
            }
            while (e.FolioDe(*vivante[v]) == m_folio)
                restes[k].Add(vivante[v++]);
            reconstruites[k].Add(vivante[v++]);
        }
        while (v < vivante.Count())
            restes[k].Add(vivante[v++]);
    }
    // Nothing below throws. Each object now has one owner: the rebuilt
    // document holds the copies of the sheet and the live objects of the
    // other sheets; ADocument holds its own objects of the sheet, which go
    // with it; the tables traded out were views only.
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        if (!e.SurFeuille())
            continue;
        e.Liste(*m_partiel).Echanger(reconstruites[k]);
        e.Liste(ADocument).Echanger(restes[k]);
        m_places[k] = {};
    }
    return std::move(m_partiel);
}
