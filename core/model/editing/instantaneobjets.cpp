#include "core/model/editing/instantaneobjets.h"

#include "core/foundation/sortielignes.h"
#include "core/model/document/schema.h"
#include "core/model/document/schemalistes.h"
#include "core/model/document/tablelistes.h"
#include "core/model/editing/empreintesuite.h"
#include "core/model/symbols/symbole.h"

#include <QVarLengthArray>
#include <algorithm>

namespace {

bool EstDesSiens(const std::vector<const TObjet*>& ASiens, const TObjet* o)
{
    return std::binary_search(ASiens.begin(), ASiens.end(), o);
}

// The objects of a list off the places APlaces (ascending), in order.
TEmpreinteSuite HorsDesPlaces(const TListObjet& AListe, const std::vector<std::int32_t>& APlaces)
{
    TEmpreinteSuite suite;
    auto place = APlaces.begin();
    std::int32_t i = 0;
    for (const TObjet* o : AListe) {
        if (place != APlaces.end() && *place == i)
            ++place;
        else
            suite.Ajouter(o);
        ++i;
    }
    return suite;
}

#ifndef NDEBUG
// The lines of the objects of every list on which AGarder holds.
template <typename Garder>
QStringList LignesObjetsGardes(const TSchema& ADocument, Garder AGarder)
{
    SortieLignes sortie;
    TRapportEcriture rapport;
    const TOptionsEcriture options;
    const auto& table = ListesSchema();
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        if (!e.SurFeuille())
            continue;
        std::int32_t i = 0;
        for (const TObjet* o : e.ListeC(ADocument)) {
            if (AGarder(k, i++, o)) {
                if (e.Section.Presente())
                    e.Section.Ecrire(*o, sortie, options, rapport);
                else
                    EcrireSymbole(sortie, *static_cast<const TSymbole*>(o), rapport);
            }
        }
    }
    return sortie.Lignes();
}
#endif

} // namespace

TInstantaneObjets::TInstantaneObjets(const TSchema& ADocument, std::span<TObjet* const> AChanges)
    : m_partiel(std::make_unique<TSchema>()), m_siens(AChanges.begin(), AChanges.end())
{
    std::sort(m_siens.begin(), m_siens.end());
    m_siens.erase(std::unique(m_siens.begin(), m_siens.end()), m_siens.end());
    const auto& table = ListesSchema();
    // The named objects, shared, as the sources of the copy.
    std::array<TListObjet, 14> nommes;
    QVarLengthArray<TPaireListes, 24> paires;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        const TListObjet& liste = e.ListeC(ADocument);
        if (!e.SurFeuille()) {
            paires.push_back({&liste, &e.Liste(*m_partiel)});
            continue;
        }
        TPlaces& places = m_places[k];
        TEmpreinteSuite autres;
        std::int32_t i = 0;
        for (TObjet* o : liste) {
            if (EstDesSiens(m_siens, o)) {
                places.Avant.push_back(i);
                nommes[k].Add(o);
            } else {
                autres.Ajouter(o);
            }
            ++i;
        }
        places.Avant.shrink_to_fit();
        places.Autres = autres.Nombre;
        places.Empreinte = autres.Empreinte;
        paires.push_back({&nommes[k], &e.Liste(*m_partiel)});
    }
    DupliquerToutOuRien(paires);
    ADocument.DupliquerReglagesDans(*m_partiel, 0);
#ifndef NDEBUG
    m_lignesAutres = LignesObjetsGardes(ADocument, [this](std::size_t, std::int32_t, const TObjet* o) {
        return !EstDesSiens(m_siens, o);
    });
#endif
}

TInstantaneObjets::~TInstantaneObjets() = default;

void TInstantaneObjets::Ajoute(const TObjet* AObjet)
{
    if (m_termine || !AObjet)
        return;
    // Kept sorted: an edit adds a few objects, and the checks look them up.
    m_siens.insert(std::upper_bound(m_siens.begin(), m_siens.end(), AObjet), AObjet);
}

bool TInstantaneObjets::ResteIntact(const TSchema& ADocument)
{
    if (!m_partiel)
        return false;
    const auto& table = ListesSchema();
    std::array<std::vector<std::int32_t>, 14> apres;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        if (!e.SurFeuille())
            continue;
        // The objects of the document that are not the edit's own are those
        // that were there before it: none of them can share an address with
        // a named object or one added while it lived. The edit's own may
        // have moved in the list since (a list sorted for a dialog).
        TEmpreinteSuite autres;
        std::int32_t i = 0;
        for (const TObjet* o : e.ListeC(ADocument)) {
            if (EstDesSiens(m_siens, o))
                apres[k].push_back(i);
            else
                autres.Ajouter(o);
            ++i;
        }
        if (autres.Nombre != m_places[k].Autres || autres.Empreinte != m_places[k].Empreinte)
            return false;
    }
    for (std::size_t k = 0; k < table.size(); ++k) {
        apres[k].shrink_to_fit();
        m_places[k].Apres = std::move(apres[k]);
    }
    m_termine = true;
    return true;
}

bool TInstantaneObjets::ResteIdentique([[maybe_unused]] const TSchema& ADocument) const
{
#ifndef NDEBUG
    if (!m_termine)
        return true;
    // Places, ascending per list, looked up as the lists are walked.
    std::array<std::size_t, 14> suivante{};
    const QStringList lignes =
        LignesObjetsGardes(ADocument, [this, &suivante](std::size_t k, std::int32_t i, const TObjet*) {
            const std::vector<std::int32_t>& apres = m_places[k].Apres;
            if (suivante[k] < apres.size() && apres[suivante[k]] == i) {
                ++suivante[k];
                return false;
            }
            return true;
        });
    return lignes == m_lignesAutres;
#else
    return true;
#endif
}

bool TInstantaneObjets::Reprendre(const TSchema& ADocument)
{
    // As for a sheet's snapshot: the document given back is the one this
    // snapshot was last checked against, object for object in order, so the
    // counts agreeing is enough to take its objects as the successors: the
    // edit's own are those at the places the check found them.
    if (!m_termine || !m_partiel)
        return false;
    const auto& table = ListesSchema();
    std::array<std::uint64_t, 14> empreintes{};
    std::vector<const TObjet*> siens;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        if (!e.SurFeuille())
            continue;
        const TPlaces& places = m_places[k];
        const TListObjet& liste = e.ListeC(ADocument);
        if (liste.Count() != static_cast<std::int32_t>(places.Apres.size()) + places.Autres)
            return false;
        empreintes[k] = HorsDesPlaces(liste, places.Apres).Empreinte;
        for (const std::int32_t i : places.Apres)
            siens.push_back(liste[i]);
    }
    std::sort(siens.begin(), siens.end());
    m_siens = std::move(siens);
    for (std::size_t k = 0; k < table.size(); ++k)
        m_places[k].Empreinte = empreintes[k];
    return true;
}

std::unique_ptr<TSchema> TInstantaneObjets::Reconstruire(TSchema& ADocument)
{
    // The check lets the live objects be taken without looking further:
    // those the edit left alone are as many as the places left between the
    // copies', so each has its place and none is left empty.
    if (!m_partiel || !ResteIntact(ADocument))
        return nullptr;
    const auto& table = ListesSchema();
    // Every new entry table is made first (what may throw), then they are
    // traded in at once: until then nobody's lists have changed.
    std::array<TListObjet, 14> reconstruites;
    std::array<TListObjet, 14> restes;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        if (!e.SurFeuille())
            continue;
        const TPlaces& places = m_places[k];
        const TListObjet& copies = e.ListeC(*m_partiel);
        const TListObjet& vivante = e.ListeC(ADocument);
        const auto total = static_cast<std::int32_t>(places.Avant.size()) + places.Autres;
        reconstruites[k].Reserver(total);
        restes[k].Reserver(static_cast<int>(places.Apres.size()));
        auto avant = places.Avant.begin();
        auto apres = places.Apres.begin();
        int c = 0;
        int v = 0;
        for (std::int32_t i = 0; i < total; ++i) {
            if (avant != places.Avant.end() && *avant == i) {
                reconstruites[k].Add(copies[c++]);
                ++avant;
                continue;
            }
            while (apres != places.Apres.end() && *apres == v) {
                restes[k].Add(vivante[v++]);
                ++apres;
            }
            reconstruites[k].Add(vivante[v++]);
        }
        while (v < vivante.Count())
            restes[k].Add(vivante[v++]);
    }
    // Nothing below throws. Each object now has one owner: the rebuilt
    // document holds the copies and the objects the edit left alone;
    // ADocument holds the edit's own, which go with it; the tables traded
    // out were views only.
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
