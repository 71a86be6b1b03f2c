/*
 * Builds and hands out stroke outlines that never change once made. PartagerForme first tries the
 * calling thread's last outline, then the process-wide TableFormes. The table files weak
 * references under the digest from EmpreinteTraits and compares strokes in full when digests
 * match. NouvelleForme skips both and makes a private outline each time. The table never keeps an
 * outline alive: its expired entries are pruned when met and in periodic sweeps. The constructor
 * computes the box, the group flag and the same digest once, so Empreinte() equals the table key.
 */
#include "core/model/symbols/formecontours.h"

#include "core/model/objects/contour.h"
#include "core/platform/checked.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace {

void MelangerEmpreinte(std::size_t& e, std::size_t v)
{
    // Folds v into e; shifting e both ways makes the digest depend on the order in which values
    // are folded, so the order of the strokes matters.
    e ^= v + 0x9e3779b97f4a7c15ULL + (e << 6) + (e >> 2);
}

std::size_t EmpreinteTraits(const std::vector<TTraitForme>& traits)
{
    // Seeding with the count mixes the number of strokes into the digest.
    std::size_t e = traits.size();
    const std::hash<int> h;
    for (const TTraitForme& t : traits)
        for (int v : {t.A1.X, t.A1.Y, t.A2.X, t.A2.Y, t.Width, static_cast<int>(t.Color), t.Gr, static_cast<int>(t.Style)})
            MelangerEmpreinte(e, h(v));
    return e;
}

// The outlines handed out by PartagerForme, by their digest. An entry whose
// outline every symbol has let go is dropped when met, and all of them once
// the table has grown by its own size since the last sweep.
class TableFormes {
public:
    PFormeContours Partager(std::vector<TTraitForme> traits)
    {
        // The digest is computed before the lock is taken, so hashing a long outline does not hold
        // up other threads.
        const std::size_t empreinte = EmpreinteTraits(traits);
        const std::lock_guard verrou(m_mutex);
        auto [debut, fin] = m_formes.equal_range(empreinte);
        for (auto it = debut; it != fin;) {
            if (PFormeContours f = it->second.lock()) {
                // Equal digests are only a hint: strokes are compared in full, so a digest
                // collision never returns a different outline.
                if (f->Traits() == traits)
                    return f;
                ++it;
            } else
                it = m_formes.erase(it);
        }
        // Not made with make_shared: the memory of an outline goes with its
        // last holder, not with the table's last look at it.
        PFormeContours f(new TFormeContours(std::move(traits)));
        // m_ajouts counts outlines added since the last sweep. A full sweep of expired entries
        // runs once it exceeds the table size, with at least 1024 additions between sweeps, so
        // sweeping costs in proportion to the additions.
        if (++m_ajouts > std::max<std::size_t>(m_formes.size(), 1024)) {
            std::erase_if(m_formes, [](const auto& e) { return e.second.expired(); });
            m_ajouts = 0;
        }
        m_formes.emplace(empreinte, f);
        return f;
    }

private:
    std::mutex m_mutex;
    std::unordered_multimap<std::size_t, std::weak_ptr<const TFormeContours>> m_formes;
    std::size_t m_ajouts = 0;
};

TableFormes& Formes()
{
    static TableFormes table;
    return table;
}

} // namespace

TFormeContours::TFormeContours(std::vector<TTraitForme> ATraits) : m_traits(std::move(ATraits)), m_boite(TailleInitiale)
{
    // The box starts from TailleInitiale and widens to take in both ends of every stroke.
    for (const TTraitForme& t : m_traits) {
        for (TPoint p : {t.A1, t.A2}) {
            m_boite.Xmin = std::min(m_boite.Xmin, p.X);
            m_boite.Ymin = std::min(m_boite.Ymin, p.Y);
            m_boite.Xmax = std::max(m_boite.Xmax, p.X);
            m_boite.Ymax = std::max(m_boite.Ymax, p.Y);
        }
        m_avecGroupes = m_avecGroupes || t.Gr != 0;
    }
    m_empreinte = EmpreinteTraits(m_traits);
}

TContour TFormeContours::Contour(int AIndex, TPoint ATranslation) const
{
    // at() throws std::out_of_range for an index outside 0..Count()-1.
    const TTraitForme& t = m_traits.at(static_cast<std::size_t>(AIndex));
    TContour c({AddChecked(t.A1.X, ATranslation.X), AddChecked(t.A1.Y, ATranslation.Y)},
               {AddChecked(t.A2.X, ATranslation.X), AddChecked(t.A2.Y, ATranslation.Y)}, t.Color);
    c.Width = t.Width;
    c.Style = t.Style;
    c.Gr = t.Gr;
    return c;
}

TTraitForme TraitDepuisContour(const TContour& AContour)
{
    TTraitForme t;
    t.A1 = AContour.A1;
    t.A2 = AContour.A2;
    t.Width = AContour.Width;
    t.Color = AContour.Color;
    t.Gr = AContour.Gr;
    t.Style = AContour.Style;
    return t;
}

std::vector<TTraitForme> TraitsDepuisContours(const TListContour& AContours)
{
    std::vector<TTraitForme> traits;
    traits.reserve(static_cast<std::size_t>(AContours.Count()));
    // Every non-null entry is taken to be a TContour; the reserve also counts nil entries.
    for (TObjet* o : AContours)
        if (o)
            traits.push_back(TraitDepuisContour(*static_cast<const TContour*>(o)));
    return traits;
}

bool RendreRelatifs(std::vector<TTraitForme>& ATraits, TPoint ATranslation)
{
    const auto tient = [&](TPoint p) {
        const long long x = static_cast<long long>(p.X) - ATranslation.X;
        const long long y = static_cast<long long>(p.Y) - ATranslation.Y;
        return x >= INT32_MIN && x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX;
    };
    // Every end is checked in 64-bit arithmetic before any is changed, so a failure leaves all
    // strokes as they were. For example, X = INT32_MIN + 5 with a translation of 10 gives
    // -2147483653, which is out of range, and the call returns false.
    if (!std::all_of(ATraits.begin(), ATraits.end(), [&](const TTraitForme& t) { return tient(t.A1) && tient(t.A2); }))
        return false;
    for (TTraitForme& t : ATraits) {
        t.A1 = {t.A1.X - ATranslation.X, t.A1.Y - ATranslation.Y};
        t.A2 = {t.A2.X - ATranslation.X, t.A2.Y - ATranslation.Y};
    }
    return true;
}

PFormeContours PartagerForme(std::vector<TTraitForme> ATraits)
{
    if (ATraits.empty())
        return nullptr;
    // The symbols a thread reads in a row mostly draw the same outline: the
    // last one it was given answers without the table's lock.
    thread_local std::weak_ptr<const TFormeContours> derniere;
    // A hit needs the same strokes, not just a live pointer; on a miss the table answers and its
    // outline becomes this thread's last one.
    if (PFormeContours f = derniere.lock(); f && f->Traits() == ATraits)
        return f;
    PFormeContours f = Formes().Partager(std::move(ATraits));
    derniere = f;
    return f;
}

PFormeContours NouvelleForme(std::vector<TTraitForme> ATraits)
{
    // An empty stroke list yields no outline object at all, as in PartagerForme.
    if (ATraits.empty())
        return nullptr;
    return std::make_shared<const TFormeContours>(std::move(ATraits));
}
