#include "core/model/editing/instantanefeuille.h"

#include "core/foundation/sortielignes.h"
#include "core/model/document/schema.h"
#include "core/model/document/schemalistes.h"
#include "core/model/document/tablelistes.h"
#include "core/model/editing/empreintesuite.h"
#include "core/model/symbols/symbole.h"

#include <QVarLengthArray>

namespace {

// The objects of a list off the edited sheet, as far as the snapshot knows
// them.
using TAutres = TEmpreinteSuite;

TAutres AutresDe(const TListeSchema& e, const TListObjet& liste, int AFolio)
{
    TAutres autres;
    for (const TObjet* o : liste)
        if (e.FolioDe(*o) != AFolio)
            autres.Ajouter(o);
    return autres;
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
        TPlaces& places = m_places[k];
        TAutres autres;
        std::int32_t i = 0;
        for (TObjet* o : liste) {
            if (e.FolioDe(*o) == AFolio) {
                places.Feuille.push_back(i);
                dela[k].Add(o);
            } else {
                autres.Ajouter(o);
            }
            ++i;
        }
        // Grown one by one, it may hold twice its size for as long as the
        // snapshot stays in the store.
        places.Feuille.shrink_to_fit();
        places.Autres = autres.Nombre;
        places.Empreinte = autres.Empreinte;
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
        const TAutres autres = AutresDe(e, e.ListeC(ADocument), m_folio);
        if (autres.Nombre != m_places[k].Autres || autres.Empreinte != m_places[k].Empreinte)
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
    // Only the objects of the other sheets were fingerprinted; the sheet's
    // own may have come and gone with the edit. The document given back is
    // the one this snapshot was checked against, object for object in order
    // (the store checks the entry on top before it pushes another), so the
    // counts agreeing is enough to take its objects as the successors.
    const auto& table = ListesSchema();
    std::array<TAutres, 14> reprises;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        if (!e.SurFeuille())
            continue;
        reprises[k] = AutresDe(e, e.ListeC(ADocument), m_folio);
        if (reprises[k].Nombre != m_places[k].Autres)
            return false;
    }
    for (std::size_t k = 0; k < table.size(); ++k)
        m_places[k].Empreinte = reprises[k].Empreinte;
    return true;
}

std::unique_ptr<TSchema> TInstantaneFeuille::Reconstruire(TSchema& ADocument)
{
    // The check is what lets the live objects be taken without looking
    // further: the live objects off the sheet are as many as the places
    // left between the sheet's, so each has its place and none is left
    // empty. (Were the fingerprints of two different runs ever to agree,
    // the rebuilt document would be wrong, but every object would still
    // have one owner.)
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
        const TPlaces& places = m_places[k];
        const TListObjet& copies = e.ListeC(*m_partiel);
        const TListObjet& vivante = e.ListeC(ADocument);
        const auto total = static_cast<std::int32_t>(places.Feuille.size()) + places.Autres;
        reconstruites[k].Reserver(total);
        auto place = places.Feuille.begin();
        int c = 0;
        int v = 0;
        for (std::int32_t i = 0; i < total; ++i) {
            if (place != places.Feuille.end() && *place == i) {
                reconstruites[k].Add(copies[c++]);
                ++place;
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
