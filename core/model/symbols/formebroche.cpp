#include "core/model/symbols/formebroche.h"

#include "core/platform/checked.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <mutex>
#include <unordered_map>

namespace {

void MelangerEmpreinteBroche(std::size_t& e, std::size_t v)
{
    e ^= v + 0x9e3779b97f4a7c15ULL + (e << 6) + (e >> 2);
}

std::size_t EmpreintePolice(const TPolice& p)
{
    std::size_t e = qHash(p.Nom);
    for (std::int64_t v :
         {std::int64_t{p.Haut}, std::int64_t{p.Angle}, std::int64_t{p.Color}, std::int64_t{p.Style.Valeur()}})
        MelangerEmpreinteBroche(e, std::hash<std::int64_t>()(v));
    return e;
}

std::size_t EmpreinteFormeBroche(const TFormeBroche& f)
{
    std::size_t e = qHash(f.Num);
    MelangerEmpreinteBroche(e, qHash(f.Nom));
    MelangerEmpreinteBroche(e, EmpreintePolice(f.PoliceNom));
    MelangerEmpreinteBroche(e, EmpreintePolice(f.PoliceNum));
    const std::hash<std::int64_t> h;
    for (std::int64_t v : {f.EcartNom.X, f.EcartNom.Y, f.EcartNum.X, f.EcartNum.Y, std::int64_t{f.Long},
                           std::int64_t{Ord(f.Genre)}, std::int64_t{Ord(f.Sens)}, std::int64_t{Ord(f.TypeF)},
                           std::int64_t{Ord(f.TypeE)}, std::int64_t{Ord(f.TypeT)}, std::int64_t{Ord(f.TypeP)}})
        MelangerEmpreinteBroche(e, h(v));
    return e;
}

TEcart EcartEntre(TPoint AOrigine, TPoint APoint)
{
    return {std::int64_t{APoint.X} - AOrigine.X, std::int64_t{APoint.Y} - AOrigine.Y};
}

TPoint PointA(TPoint AOrigine, TEcart AEcart)
{
    return {VersEntier(AOrigine.X + AEcart.X), VersEntier(AOrigine.Y + AEcart.Y)};
}

// The forms handed out by PartagerFormeBroche, by their digest. The table
// holds each form too: one that no pin holds any more is dropped when met,
// and all of them once the table has grown by its own size since the last
// sweep. Only the table and the holders of a form can take it, so a form the
// table alone holds stays so while the table is locked.
class TableFormesBroches {
public:
    PFormeBroche Partager(TFormeBroche forme)
    {
        const std::size_t empreinte = EmpreinteFormeBroche(forme);
        const std::lock_guard verrou(m_mutex);
        auto [debut, fin] = m_formes.equal_range(empreinte);
        for (auto it = debut; it != fin;) {
            if (it->second.Tenants() == 1) {
                it = m_formes.erase(it);
                continue;
            }
            if (*it->second == forme)
                return it->second;
            ++it;
        }
        PFormeBroche f(new TFormeBrocheTenue(std::move(forme)));
        if (++m_ajouts > std::max<std::size_t>(m_formes.size(), 1024)) {
            std::erase_if(m_formes, [](const auto& e) { return e.second.Tenants() == 1; });
            m_ajouts = 0;
        }
        m_formes.emplace(empreinte, f);
        return f;
    }

private:
    std::mutex m_mutex;
    std::unordered_multimap<std::size_t, PFormeBroche> m_formes;
    std::size_t m_ajouts = 0;
};

TableFormesBroches& FormesBroches()
{
    static TableFormesBroches table;
    return table;
}

} // namespace

TFormeBroche::TFormeBroche(const TDonneesBroche& d, TPoint APos)
    : Num(d.Num), Nom(d.Nom), EcartNom(EcartEntre(APos, d.PosNom)), EcartNum(EcartEntre(APos, d.PosNum)),
      PoliceNom(d.PoliceNom), Genre(d.Genre), Sens(d.Sens), TypeF(d.TypeF), PoliceNum(d.PoliceNum), TypeE(d.TypeE),
      TypeT(d.TypeT), TypeP(d.TypeP), Long(d.Long)
{
}

TDonneesBroche TFormeBroche::Donnees(TPoint APos) const
{
    TDonneesBroche d;
    d.Num = Num;
    d.Nom = Nom;
    d.PosNom = PosNom(APos);
    d.PosNum = PosNum(APos);
    d.PoliceNom = PoliceNom;
    d.PoliceNum = PoliceNum;
    d.Genre = Genre;
    d.Sens = Sens;
    d.TypeF = TypeF;
    d.TypeE = TypeE;
    d.TypeT = TypeT;
    d.TypeP = TypeP;
    d.Long = Long;
    return d;
}

TPoint TFormeBroche::PosNom(TPoint APos) const
{
    return PointA(APos, EcartNom);
}

TPoint TFormeBroche::PosNum(TPoint APos) const
{
    return PointA(APos, EcartNum);
}

TFormeBrocheTenue::TFormeBrocheTenue(TFormeBroche AForme)
    : Forme(std::move(AForme)), Empreinte(EmpreinteFormeBroche(Forme))
{
}

void PFormeBroche::Lacher() noexcept
{
    if (m_f && m_f->m_tenants.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete m_f;
    m_f = nullptr;
}

PFormeBroche PartagerFormeBroche(TFormeBroche AForme)
{
    // A reader meets the few pins of one library symbol again and again, in
    // turn: the last forms a thread was given answer without the table's lock.
    thread_local std::array<PFormeBroche, 4> dernieres;
    thread_local std::size_t prochaine = 0;
    for (const PFormeBroche& f : dernieres)
        if (f && *f == AForme)
            return f;
    PFormeBroche f = FormesBroches().Partager(std::move(AForme));
    dernieres[prochaine] = f;
    prochaine = (prochaine + 1) % dernieres.size();
    return f;
}

const TPolice& PoliceEtiquetteBroche()
{
    static const TPolice police = [] {
        TPolice p;
        p.Nom = QStringLiteral("Arial");
        p.Haut = 300;
        return p;
    }();
    return police;
}

const PFormeBroche& FormeBrocheInitiale()
{
    static const PFormeBroche forme = [] {
        TFormeBroche f;
        f.PoliceNom = PoliceEtiquetteBroche();
        f.PoliceNum = PoliceEtiquetteBroche();
        return PartagerFormeBroche(std::move(f));
    }();
    return forme;
}
