#include "core/foundation/policepartagee.h"

#include <algorithm>
#include <array>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace {

void MelangerEmpreintePolice(std::size_t& e, std::size_t v)
{
    e ^= v + 0x9e3779b97f4a7c15ULL + (e << 6) + (e >> 2);
}

// The fonts made once, never freed: fields made while the program ends
// still find them.
const TPoliceTenue* PoliceVideTenue()
{
    static const TPoliceTenue* const tenue = new TPoliceTenue(TPolice{}, true);
    return tenue;
}

const TPoliceTenue* PoliceDefautTenue()
{
    static const TPoliceTenue* const tenue = [] {
        TPolice p;
        p.Nom = QStringLiteral("Arial");
        p.Haut = 300;
        return new TPoliceTenue(std::move(p), true);
    }();
    return tenue;
}

} // namespace

// The fonts handed out, by their digest. The table holds each font too: one
// that no field holds any more is dropped when met, and all of them once the
// table has grown by its own size since the last sweep. Only the table and
// the holders of a font can take it, so a font the table alone holds stays
// so while the table is locked.
class TablePolicesPartagees {
public:
    PPolice Partager(const TPolice& APolice)
    {
        const std::size_t empreinte = EmpreinteDePolice(APolice);
        const std::lock_guard verrou(m_mutex);
        auto [debut, fin] = m_polices.equal_range(empreinte);
        for (auto it = debut; it != fin;) {
            if (it->second.Tenants() == 1) {
                it = m_polices.erase(it);
                continue;
            }
            if (*it->second == APolice)
                return it->second;
            ++it;
        }
        PPolice p(new TPoliceTenue(APolice, false));
        if (++m_ajouts > std::max<std::size_t>(m_polices.size(), 1024)) {
            std::erase_if(m_polices, [](const auto& e) { return e.second.Tenants() == 1; });
            m_ajouts = 0;
        }
        m_polices.emplace(empreinte, p);
        return p;
    }

    static TablePolicesPartagees& Instance()
    {
        static TablePolicesPartagees table;
        return table;
    }

private:
    std::mutex m_mutex;
    std::unordered_multimap<std::size_t, PPolice> m_polices;
    std::size_t m_ajouts = 0;
};

std::size_t EmpreinteDePolice(const TPolice& p)
{
    std::size_t e = qHash(p.Nom.Vue());
    for (std::int64_t v :
         {std::int64_t{p.Haut}, std::int64_t{p.Angle}, std::int64_t{p.Color}, std::int64_t{p.Style.Valeur()}})
        MelangerEmpreintePolice(e, std::hash<std::int64_t>()(v));
    return e;
}

TPoliceTenue::TPoliceTenue(TPolice APolice, bool APermanente)
    : Police(std::move(APolice)), Empreinte(EmpreinteDePolice(Police)), Permanente(APermanente)
{
}

const TPoliceTenue* PPolice::Vide() noexcept
{
    return PoliceVideTenue();
}

PPolice::PPolice() noexcept : m_p(PoliceVideTenue()) {}

PPolice::PPolice(const TPolice& APolice) : m_p(PoliceVideTenue())
{
    // Most fields of a document show one of the fonts a field starts with.
    for (const TPoliceTenue* permanente : {PoliceDefautTenue(), PoliceVideTenue()})
        if (permanente->Police == APolice) {
            m_p = permanente;
            return;
        }
    // A reader meets the few fonts of one library symbol again and again, in
    // turn: the last fonts a thread was given answer without the table's lock.
    thread_local std::array<PPolice, 4> dernieres;
    thread_local std::size_t prochaine = 0;
    for (const PPolice& p : dernieres)
        if (p.m_p->Police == APolice) {
            m_p = p.m_p;
            Prendre();
            return;
        }
    PPolice p = TablePolicesPartagees::Instance().Partager(APolice);
    dernieres[prochaine] = p;
    prochaine = (prochaine + 1) % dernieres.size();
    std::swap(m_p, p.m_p);
}

const PPolice& PPolice::Defaut()
{
    static const PPolice police(PoliceDefautTenue());
    return police;
}
