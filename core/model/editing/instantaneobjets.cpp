#include "core/model/editing/instantaneobjets.h"

#include "core/foundation/sortielignes.h"
#include "core/model/document/schema.h"
#include "core/model/document/schemalistes.h"
#include "core/model/document/tablelistes.h"
#include "core/model/objects/empreintechaine.h"
#include "core/model/symbols/symbole.h"

#include <QVarLengthArray>
#include <QtGlobal>
#include <algorithm>

namespace {

// Up to this many places taken and given back in a list, the undo moves its
// entries one by one through the list; beyond, it rewrites the list in one
// pass.
constexpr std::size_t PeuDePlaces = 32;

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

// The lines of the sheets but their views, which change without a step.
QStringList LignesFeuilles(const TSchema& ADocument)
{
    QStringList lignes;
    for (int i = 0; i < ADocument.ListFo.Count(); ++i) {
        // Writing a sheet tidies its title block first: a copy is written.
        std::unique_ptr<TFolio> copie(ADocument.ListFo.Folio(i)->Dupliquer());
        copie->Vue = TVueFolio();
        copie->Ecrire(lignes, true);
    }
    return lignes;
}
#endif

// What TSchema::DupliquerReglagesDans gives beside the sheets' views.
void CopierReglagesHorsFeuilles(const TSchema& ADocument, TSchema& ACible)
{
    ADocument.Dive.DupliquerDans(ACible.Dive);
    ADocument.ParamT.DupliquerDans(ACible.ParamT);
    ACible.FileName = ADocument.FileName;
    ACible.Compteur = ADocument.Compteur;
    ACible.OriginalIncomplet = ADocument.OriginalIncomplet;
    ACible.LienOuvert = ADocument.LienOuvert;
    ACible.CibleLien = ADocument.CibleLien;
}

} // namespace

void TInstantaneObjets::Filtrer()
{
    m_filtre.fill(0);
    for (const TObjet* o : m_siens)
        m_filtre[BitDe(o) / 64] |= std::uint64_t{1} << (BitDe(o) % 64);
}

TInstantaneObjets::TInstantaneObjets(const TSchema& ADocument, std::span<TObjet* const> AChanges)
    : m_partiel(std::make_unique<TSchema>()), m_siens(AChanges.begin(), AChanges.end())
{
    std::sort(m_siens.begin(), m_siens.end());
    m_siens.erase(std::unique(m_siens.begin(), m_siens.end()), m_siens.end());
    std::erase(m_siens, nullptr);
    Filtrer();
    const auto& table = ListesSchema();
    // Each named object is looked up in its list from its sheet's objects:
    // a large document's lists are not walked for the few an edit names.
    // The lists of its kind first, which look it up by its sheet; the
    // others only when it is not there, since they must walk all their
    // entries to be sure.
    for (const TObjet* o : m_siens) {
        for (const bool duGenre : {true, false}) {
            bool trouve = false;
            for (std::size_t k = 0; k < table.size() && !trouve; ++k) {
                if (!table[k].SurFeuille() || table[k].DuGenre(*o) != duGenre)
                    continue;
                const int i = table[k].ListeC(ADocument).IndexObjet(*o);
                if (i >= 0) {
                    m_places[k].Avant.push_back(i);
                    trouve = true;
                }
            }
            if (trouve)
                break;
        }
    }
    std::size_t trouves = 0;
    for (const TPlaces& places : m_places)
        trouves += places.Avant.size();
    m_feuillesPartagees = trouves == m_siens.size();
    if (m_feuillesPartagees) {
        m_feuilles.reserve(static_cast<std::size_t>(ADocument.ListFo.Count()));
        m_vues.reserve(static_cast<std::size_t>(ADocument.ListFo.Count()));
        for (const TObjet* o : ADocument.ListFo) {
            m_feuilles.push_back(o);
            m_vues.push_back(static_cast<const TFolio*>(o)->Vue);
        }
    }
    // The named objects, shared, as the sources of the copy.
    std::array<TListObjet, 14> nommes;
    QVarLengthArray<TPaireListes, 24> paires;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        const TListObjet& liste = e.ListeC(ADocument);
        if (!e.SurFeuille()) {
            if (!m_feuillesPartagees)
                paires.push_back({&liste, &e.Liste(*m_partiel)});
            continue;
        }
        TPlaces& places = m_places[k];
        std::sort(places.Avant.begin(), places.Avant.end());
        places.Avant.shrink_to_fit();
        for (const std::int32_t i : places.Avant)
            nommes[k].Add(liste[i]);
        places.Autres = liste.Count() - static_cast<std::int32_t>(places.Avant.size());
        places.Empreinte = liste.EmpreinteHorsDe(places.Avant);
#ifndef NDEBUG
        std::vector<std::int32_t> controle;
        const TSuite autres = Parcourir(liste, controle);
        Q_ASSERT(autres.Nombre == places.Autres && autres.Empreinte == places.Empreinte);
        Q_ASSERT(controle == places.Avant);
#endif
        // Unchanged until the check, the list still has the named objects
        // where they stood, and none added.
        places.Apres = places.Avant;
        places.Marque = liste.MarqueEntrees();
        paires.push_back({&nommes[k], &e.Liste(*m_partiel)});
    }
    DupliquerToutOuRien(paires);
    if (m_feuillesPartagees)
        CopierReglagesHorsFeuilles(ADocument, *m_partiel);
    else
        ADocument.DupliquerReglagesDans(*m_partiel, 0);
#ifndef NDEBUG
    m_lignesAutres = LignesObjetsGardes(ADocument, [this](std::size_t, std::int32_t, const TObjet* o) {
        return !EstDesSiens(o);
    });
    if (m_feuillesPartagees)
        m_lignesFeuilles = LignesFeuilles(ADocument);
#endif
}

bool TInstantaneObjets::FeuillesIntactes(const TSchema& ADocument) const
{
    if (!m_feuillesPartagees)
        return true;
    const TListObjet& feuilles = ADocument.ListFo;
    return feuilles.Count() == static_cast<int>(m_feuilles.size())
           && std::equal(m_feuilles.begin(), m_feuilles.end(), feuilles.begin());
}

TInstantaneObjets::~TInstantaneObjets() = default;

void TInstantaneObjets::Ajoute(const TObjet* AObjet)
{
    if (!AObjet || !m_partiel)
        return;
    // Kept sorted: an edit adds a few objects, and the checks look them up.
    m_siens.insert(std::upper_bound(m_siens.begin(), m_siens.end(), AObjet), AObjet);
    m_filtre[BitDe(AObjet) / 64] |= std::uint64_t{1} << (BitDe(AObjet) % 64);
}

TInstantaneObjets::TSuite TInstantaneObjets::Parcourir(const TListObjet& AListe, std::vector<std::int32_t>& AApres) const
{
    // The objects of the document that are not the edit's own are those
    // that were there before it: none of them can share an address with
    // a named object or one added while it lived. The edit's own may
    // have moved in the list since (a list sorted for a dialog).
    TChaineParcourue autres;
    std::int32_t i = 0;
    for (const TObjet* o : AListe) {
        if (EstDesSiens(o))
            AApres.push_back(i);
        else
            autres.Ajouter(o);
        ++i;
    }
    return {autres.Nombre(), autres.Empreinte()};
}

bool TInstantaneObjets::Rejouer(std::span<const TListObjet::TChangementEntree> AChangements,
                                std::vector<std::int32_t>& APlaces) const
{
    for (const TListObjet::TChangementEntree& c : AChangements) {
        const auto it = std::lower_bound(APlaces.begin(), APlaces.end(), c.Index);
        if (c.Ajout) {
            if (!EstDesSiens(c.Objet))
                return false;
            for (auto p = it; p != APlaces.end(); ++p)
                ++*p;
            APlaces.insert(it, c.Index);
        } else {
            if (it == APlaces.end() || *it != c.Index)
                return false;
            for (auto p = APlaces.erase(it); p != APlaces.end(); ++p)
                --*p;
        }
    }
    return true;
}

bool TInstantaneObjets::ResteIntact(const TSchema& ADocument)
{
    if (!m_partiel || !FeuillesIntactes(ADocument))
        return false;
    const auto& table = ListesSchema();
    std::array<std::vector<std::int32_t>, 14> apres;
    std::array<bool, 14> parcourue{};
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        if (!e.SurFeuille())
            continue;
        const TListObjet& liste = e.ListeC(ADocument);
        const TPlaces& places = m_places[k];
        // A list the edit did not change since the last look is as it was
        // then: a large document's edit touches two or three of its lists,
        // and its undo is checked again right after its edit.
        if (places.Marque != 0 && liste.MarqueEntrees() == places.Marque) {
#ifndef NDEBUG
            std::vector<std::int32_t> controle;
            const TSuite autres = Parcourir(liste, controle);
            Q_ASSERT(autres.Nombre == places.Autres && autres.Empreinte == places.Empreinte);
            Q_ASSERT(controle == places.Apres);
#endif
            continue;
        }
        parcourue[k] = true;
        // A list that knows its changes since the last look: when each added
        // or took out one of the edit's own, the others are those of then,
        // in order, and the edit's own are where the changes put them.
        std::span<const TListObjet::TChangementEntree> changements;
        if (places.Marque != 0 && liste.ChangementsDepuis(places.Marque, changements)) {
            apres[k] = places.Apres;
            if (Rejouer(changements, apres[k])) {
#ifndef NDEBUG
                std::vector<std::int32_t> controle;
                const TSuite autres = Parcourir(liste, controle);
                Q_ASSERT(autres.Nombre == places.Autres && autres.Empreinte == places.Empreinte);
                Q_ASSERT(controle == apres[k]);
#endif
                continue;
            }
            apres[k].clear();
        }
        const TSuite autres = Parcourir(liste, apres[k]);
        if (autres.Nombre != places.Autres || autres.Empreinte != places.Empreinte)
            return false;
    }
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        if (!e.SurFeuille())
            continue;
        if (parcourue[k]) {
            apres[k].shrink_to_fit();
            m_places[k].Apres = std::move(apres[k]);
        }
        m_places[k].Marque = e.ListeC(ADocument).MarqueEntrees();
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
    return lignes == m_lignesAutres && (!m_feuillesPartagees || LignesFeuilles(ADocument) == m_lignesFeuilles);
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
    if (m_feuillesPartagees && ADocument.ListFo.Count() != static_cast<int>(m_feuilles.size()))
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
        // A list the entry above left alone comes back with its mark (the
        // mark travels with the entries): the very objects, whose
        // fingerprint stands.
        if (places.Marque != 0 && liste.MarqueEntrees() == places.Marque)
            empreintes[k] = places.Empreinte;
        else
            empreintes[k] = liste.EmpreinteHorsDe(places.Apres);
        for (const std::int32_t i : places.Apres)
            siens.push_back(liste[i]);
    }
    std::sort(siens.begin(), siens.end());
    m_siens = std::move(siens);
    Filtrer();
    if (m_feuillesPartagees)
        std::copy(ADocument.ListFo.begin(), ADocument.ListFo.end(), m_feuilles.begin());
    for (std::size_t k = 0; k < table.size(); ++k) {
        m_places[k].Empreinte = empreintes[k];
        if (table[k].SurFeuille())
            m_places[k].Marque = table[k].ListeC(ADocument).MarqueEntrees();
    }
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
    // The live lists are rebuilt in place, without tables the size of the
    // document: the room they and the lists of the edit's own objects need
    // is made first (what may throw), and until then nobody's entries have
    // changed.
    std::array<TListObjet, 14> restes;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        if (!e.SurFeuille())
            continue;
        const TPlaces& places = m_places[k];
        e.Liste(ADocument).Reserver(static_cast<int>(places.Avant.size()) + places.Autres);
        restes[k].Reserver(static_cast<int>(places.Apres.size()));
    }
    // Nothing below throws (the room is there, the indexes in range). Each
    // object then has one owner: the rebuilt document holds the copies and
    // the objects the edit left alone; ADocument holds the edit's own,
    // which go with it; the copies' list traded out was a view only.
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TListeSchema& e = table[k];
        if (!e.SurFeuille())
            continue;
        const TPlaces& places = m_places[k];
        TListObjet& copies = e.Liste(*m_partiel);
        TListObjet& vivante = e.Liste(ADocument);
        const int n = vivante.Count();
        const auto total = static_cast<int>(places.Avant.size()) + places.Autres;
        // The edit's own objects out, the others packed at the front in order.
        for (const std::int32_t r : places.Apres)
            restes[k].Add(vivante[r]);
        if (places.Apres == places.Avant) {
            // The edit's own objects stand where they stood (changed in
            // place, as a move or a dialog changes them): each copy takes
            // its object's entry, and the entries after stay where they are,
            // a million of them in a large document's lists.
            int c = 0;
            for (const std::int32_t i : places.Avant)
                vivante.Remplacer(i, copies[c++]);
            copies.Echanger(vivante);
            vivante.Echanger(restes[k]);
            m_places[k] = {};
            continue;
        }
        if (places.Apres.size() + places.Avant.size() <= PeuDePlaces) {
            // A few places: through the list itself, which keeps its objects
            // by sheet in step, so that the undone document needs no new
            // walk of its lists to be drawn. Within the room made above.
            for (auto r = places.Apres.rbegin(); r != places.Apres.rend(); ++r)
                vivante.Delete(*r);
            int c = 0;
            for (const std::int32_t i : places.Avant)
                vivante.Insert(i, copies[c++]);
            copies.Echanger(vivante);
            vivante.Echanger(restes[k]);
            m_places[k] = {};
            continue;
        }
        while (vivante.Count() < total)
            vivante.Add(nullptr);
        // The list is this function's to change, entry by entry, over a
        // million of them: through its table, the counts checked above.
        TObjet** entrees = total > 0 ? const_cast<TObjet**>(&*vivante.begin()) : nullptr;
        auto apres = places.Apres.begin();
        int w = 0;
        for (int r = 0; r < n; ++r) {
            if (apres != places.Apres.end() && *apres == r)
                ++apres;
            else
                entrees[w++] = entrees[r];
        }
        // From the back, the copies at their places and the others spread
        // behind them: a place is written only once what stood there moved.
        auto avant = places.Avant.rbegin();
        int c = copies.Count() - 1;
        int r = places.Autres - 1;
        for (int i = total - 1; i >= 0; --i) {
            if (avant != places.Avant.rend() && *avant == i) {
                entrees[i] = copies[c--];
                ++avant;
            } else {
                entrees[i] = entrees[r--];
            }
        }
        while (vivante.Count() > total)
            vivante.Delete(vivante.Count() - 1);
        // Written behind the list's back: what it kept beside goes.
        vivante.EntreesReecrites();
        copies.Echanger(vivante);
        vivante.Echanger(restes[k]);
        m_places[k] = {};
    }
    if (m_feuillesPartagees) {
        // The live sheets, as they were but for their views.
        m_partiel->ListFo.Echanger(ADocument.ListFo);
        for (std::size_t i = 0; i < m_vues.size(); ++i)
            m_partiel->ListFo.Folio(static_cast<int>(i))->Vue = m_vues[i];
    }
    return std::move(m_partiel);
}
