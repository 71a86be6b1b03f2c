#include "core/model/document/listefeuilles.h"

#include <algorithm>
#include <atomic>

namespace {

// A document holds at most 3000 sheets; sheet sets reach 8191.
constexpr int FeuillesTenues = 8192;
// How far back an entry inserted amid the list looks for one of its sheet
// to follow; beyond, the objects by sheet are gathered again.
constexpr int RechercheVoisin = 64;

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

void TObjetsParFeuille::Ajoutee(const TListObjet& ALst, TFolioDe AFolioDe, int AIndex) noexcept
{
    m_marque = NouvelleMarque();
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
    m_marque = NouvelleMarque();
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

void TObjetsParFeuille::Changees() noexcept
{
    Abandonner();
    m_marque = NouvelleMarque();
}
