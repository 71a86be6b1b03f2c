#include "core/model/document/listefeuilles.h"

#include "core/model/objects/empreintechaine.h"

#include <algorithm>
#include <atomic>

namespace {

// A document holds at most 3000 sheets; sheet sets reach 8191.
constexpr int FeuillesTenues = 8192;
// How far back an entry inserted amid the list looks for one of its sheet
// to follow; beyond, the objects by sheet are gathered again.
constexpr int RechercheVoisin = 64;
// The changes a list remembers: enough for the edits of a step and their
// undo, while a reading of a million objects keeps no more.
constexpr std::size_t ChangementsRetenus = 512;

} // namespace

bool TObjetsParFeuille::FeuilleTenue(int AFolio)
{
    return AFolio >= 0 && AFolio < FeuillesTenues;
}

std::span<TObjet* const> TObjetsParFeuille::Feuille(const TListObjet& ALst, TFolioDe AFolioDe, int AFolio) const
{
    if (!m_tenus) {
        std::vector<std::vector<TObjet*>> feuilles;
        for (TObjet* o : ALst) {
            if (!o)
                continue;
            const int f = AFolioDe(*o);
            if (!FeuilleTenue(f))
                continue;
            if (static_cast<std::size_t>(f) >= feuilles.size())
                feuilles.resize(static_cast<std::size_t>(f) + 1);
            feuilles[static_cast<std::size_t>(f)].push_back(o);
        }
        m_feuilles = std::move(feuilles);
        m_tenus = true;
    }
    if (AFolio < 0 || static_cast<std::size_t>(AFolio) >= m_feuilles.size())
        return {};
    return m_feuilles[static_cast<std::size_t>(AFolio)];
}

std::uint64_t TObjetsParFeuille::NouvelleMarque() noexcept
{
    // Lists are read on worker threads too.
    static std::atomic<std::uint64_t> horloge{0};
    return horloge.fetch_add(1, std::memory_order_relaxed) + 1;
}

void TObjetsParFeuille::Noter(const TListObjet& ALst, int AIndex, bool AAjout) noexcept
{
    m_marque = NouvelleMarque();
    TObjet* const* entrees = &*ALst.begin();
    const int n = ALst.Count();
    if (m_empreinteTenue) {
        using E = TEmpreinteChaine;
        // Told after an entry came, before one goes: the neighbours are
        // around AIndex either way. The link of the last entry to the end
        // is left out of the sum, so that an entry appended, as a reading
        // appends every one, costs one link.
        const std::uint64_t avant = AIndex > 0 ? E::Valeur(entrees[AIndex - 1]) : E::Debut;
        const std::uint64_t v = E::Valeur(entrees[AIndex]);
        std::uint64_t ecart = E::Lien(avant, v);
        if (AIndex + 1 < n) {
            const std::uint64_t apres = E::Valeur(entrees[AIndex + 1]);
            ecart += E::Lien(v, apres) - E::Lien(avant, apres);
        }
        m_empreinte += AAjout ? ecart : 0 - ecart;
    }
    if (m_changements.size() >= ChangementsRetenus) {
        m_changements.clear();
        m_origine = m_marque;
        return;
    }
    try {
        m_changements.push_back({entrees[AIndex], static_cast<std::int32_t>(AIndex), AAjout, m_marque});
    } catch (...) {
        m_changements.clear();
        m_origine = m_marque;
    }
}

bool TObjetsParFeuille::ChangementsDepuis(std::uint64_t AMarque,
                                          std::span<const TListObjet::TChangementEntree>& AChangements) const
{
    if (AMarque == m_origine) {
        AChangements = m_changements;
        return true;
    }
    // The marks come from one clock: they grow along the changes.
    const auto it = std::lower_bound(m_changements.begin(), m_changements.end(), AMarque,
                                     [](const TListObjet::TChangementEntree& c, std::uint64_t m) { return c.Marque < m; });
    if (it == m_changements.end() || it->Marque != AMarque)
        return false;
    AChangements = std::span<const TListObjet::TChangementEntree>(it + 1, m_changements.end());
    return true;
}

std::uint64_t TObjetsParFeuille::Empreinte(const TListObjet& ALst) const
{
    using E = TEmpreinteChaine;
    if (!m_empreinteTenue) {
        std::uint64_t somme = 0;
        std::uint64_t dernier = E::Debut;
        for (const TObjet* o : ALst) {
            const std::uint64_t v = E::Valeur(o);
            somme += E::Lien(dernier, v);
            dernier = v;
        }
        m_empreinte = somme;
        m_empreinteTenue = true;
    }
    const int n = ALst.Count();
    return m_empreinte + E::Lien(n > 0 ? E::Valeur(*(ALst.end() - 1)) : E::Debut, E::Fin);
}

int TObjetsParFeuille::IndexDe(const TListObjet& ALst, TFolioDe AFolioDe, const TObjet& AObjet, int AFolio) const
{
    const auto lineaire = [&] { return ALst.IndexOf(&AObjet); };
    if (!FeuilleTenue(AFolio))
        return lineaire();
    const std::span<TObjet* const> feuille = Feuille(ALst, AFolioDe, AFolio);
    const auto it = std::find(feuille.begin(), feuille.end(), &AObjet);
    // Not among its sheet's objects: not in the list, or its sheet was
    // changed behind the list's back.
    if (it == feuille.end() || std::find(it + 1, feuille.end(), &AObjet) != feuille.end())
        return lineaire();
    // Where it would stand were the list kept sheet after sheet, as a read
    // document is; from there, the nearest entry holding it.
    std::size_t estime = static_cast<std::size_t>(it - feuille.begin());
    for (std::size_t f = 0; f < static_cast<std::size_t>(AFolio) && f < m_feuilles.size(); ++f)
        estime += m_feuilles[f].size();
    TObjet* const* entrees = &*ALst.begin();
    const auto n = static_cast<std::ptrdiff_t>(ALst.Count());
    const auto e = static_cast<std::ptrdiff_t>(std::min<std::size_t>(estime, static_cast<std::size_t>(n - 1)));
    for (std::ptrdiff_t d = 0; e - d >= 0 || e + d < n; ++d) {
        if (e - d >= 0 && entrees[e - d] == &AObjet)
            return static_cast<int>(e - d);
        if (e + d < n && entrees[e + d] == &AObjet)
            return static_cast<int>(e + d);
    }
    return -1;
}

void TObjetsParFeuille::Ajoutee(const TListObjet& ALst, TFolioDe AFolioDe, int AIndex) noexcept
{
    Noter(ALst, AIndex, true);
    if (!m_tenus)
        return;
    TObjet* const* entrees = &*ALst.begin();
    TObjet* o = entrees[AIndex];
    if (!o) {
        Abandonner();
        return;
    }
    const int f = AFolioDe(*o);
    if (!FeuilleTenue(f))
        return;
    try {
        if (static_cast<std::size_t>(f) >= m_feuilles.size())
            m_feuilles.resize(static_cast<std::size_t>(f) + 1);
        std::vector<TObjet*>& feuille = m_feuilles[static_cast<std::size_t>(f)];
        if (AIndex == ALst.Count() - 1) {
            feuille.push_back(o);
            return;
        }
        // Amid the list: after the nearest entry of the sheet before it, or
        // first of its sheet when there is none before it at all.
        const int borne = std::max(0, AIndex - RechercheVoisin);
        for (int j = AIndex - 1; j >= borne; --j) {
            TObjet* voisin = entrees[j];
            if (!voisin || AFolioDe(*voisin) != f)
                continue;
            const auto it = std::find(feuille.rbegin(), feuille.rend(), voisin);
            if (it == feuille.rend())
                break;
            feuille.insert(it.base(), o);
            return;
        }
        if (borne == 0) {
            bool premier = true;
            for (int j = AIndex - 1; j >= 0 && premier; --j)
                premier = !entrees[j] || AFolioDe(*entrees[j]) != f;
            if (premier) {
                feuille.insert(feuille.begin(), o);
                return;
            }
        }
    } catch (...) {
        // No room to follow: gathered again when asked for.
    }
    Abandonner();
}

void TObjetsParFeuille::Retiree(const TListObjet& ALst, TFolioDe AFolioDe, int AIndex) noexcept
{
    Noter(ALst, AIndex, false);
    if (!m_tenus)
        return;
    TObjet* o = (&*ALst.begin())[AIndex];
    if (!o) {
        Abandonner();
        return;
    }
    const int f = AFolioDe(*o);
    if (!FeuilleTenue(f))
        return;
    if (static_cast<std::size_t>(f) < m_feuilles.size()) {
        std::vector<TObjet*>& feuille = m_feuilles[static_cast<std::size_t>(f)];
        // The same object twice in the list is the one case where the run
        // cannot tell which entry goes.
        const auto it = std::find(feuille.begin(), feuille.end(), o);
        if (it != feuille.end() && std::find(it + 1, feuille.end(), o) == feuille.end()) {
            feuille.erase(it);
            return;
        }
    }
    Abandonner();
}

void TObjetsParFeuille::Abandonner() noexcept
{
    m_tenus = false;
    m_feuilles.clear();
}

void TObjetsParFeuille::FeuillesChangees() noexcept
{
    Abandonner();
    m_marque = NouvelleMarque();
    m_changements.clear();
    m_origine = m_marque;
}

void TObjetsParFeuille::Changees() noexcept
{
    FeuillesChangees();
    m_empreinteTenue = false;
}
