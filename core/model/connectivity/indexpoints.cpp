/*
 * Point and line indexes that the connection queries search instead of scanning lists.
 * TTablePoints maps a sheet and a point to an int number through open-addressing hash tables, one
 * per sheet in [0, 4096) and one shared by all other sheets. TIndexLignes, TPointsLignes and
 * TComptesLignes each collect entries keyed by sheet, line and coordinate with Ajouter, sort them
 * once in Terminer, and then answer by binary search over the sorted lists, so every query must
 * come after Terminer. A sheet's table can also be filled on its own: Reserver creates it,
 * InsererSurFolio numbers its points from zero, and Numeroter shifts those numbers and adds them
 * to the total.
 */
#include "core/model/connectivity/indexpoints.h"

#include "core/foundation/partiesenordre.h"
#include "core/platform/checked.h"
#include "core/platform/exceptions.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <tuple>

namespace {

// A full 64-bit mix, so that a regular grid of points does not pile up.
std::uint64_t MelangeIndexPoints(std::uint64_t h)
{
    h += 0x9E3779B97F4A7C15ULL;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
    return h ^ (h >> 31);
}

} // namespace

namespace {

// The sheet of an entry: its Folio, or the first of a (sheet, line,
// coordinate) key.
template <class E>
int FolioEntreeIndexPoints(const E& AEntree)
{
    return AEntree.Folio;
}

int FolioEntreeIndexPoints(const std::tuple<int, int, int>& AEntree)
{
    return std::get<0>(AEntree);
}

// Sorts a list of entries with a sheet by avant, which orders the sheets
// first. The lists come sheet after sheet: each sheet's run sorted on its
// own stays in the caches, and the runs are sorted on several threads, each
// its own; a small drawing's, not worth waking them, on this one.
template <class E, class Avant>
void TrierParFolio(TableGrande<E>& AListe, Avant&& avant)
{
    // The per-sheet sorting below is only valid when entries of the same sheet are already
    // contiguous and in rising sheet order. Otherwise the whole list is sorted at once, which
    // gives the same final order because avant compares sheets first.
    if (!std::is_sorted(AListe.begin(), AListe.end(), [](const E& a, const E& b) {
            return FolioEntreeIndexPoints(a) < FolioEntreeIndexPoints(b);
        })) {
        std::sort(AListe.begin(), AListe.end(), avant);
        return;
    }
    // Splits the list into runs of consecutive entries that share a sheet, as [begin, end)
    // positions.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t debut = 0; debut < AListe.size();) {
        std::size_t fin = debut;
        while (fin < AListe.size() && FolioEntreeIndexPoints(AListe[fin]) == FolioEntreeIndexPoints(AListe[debut]))
            ++fin;
        runs.emplace_back(debut, fin);
        debut = fin;
    }
    const auto trier = [&](const std::pair<std::size_t, std::size_t>& r) {
        std::sort(AListe.begin() + static_cast<std::ptrdiff_t>(r.first),
                  AListe.begin() + static_cast<std::ptrdiff_t>(r.second), avant);
    };
    // Below 16384 entries in all, the runs are sorted one after another on this thread.
    constexpr std::size_t EntreesEnParallele = std::size_t(1) << 14;
    if (AListe.size() < EntreesEnParallele)
        for (const auto& r : runs)
            trier(r);
    else
        PartiesEnOrdre(runs.size(), [&](std::size_t k) { trier(runs[k]); }, [](std::size_t) {});
}

// Sheets above this share one table; real documents stay far below.
constexpr int FoliosIndexPoints = 4096;

} // namespace

TTablePoints::TTablePoints(std::size_t AAttendu)
{
    // The sheets' tables grow as their points come: the expected count says
    // nothing about how they spread over the sheets.
    (void)AAttendu;
}

namespace {

// Sheets in [0, 4096) get a table of their own; negative or larger sheets all go to m_partagee.
bool FolioPropreIndexPoints(int AFolio)
{
    return AFolio >= 0 && AFolio < FoliosIndexPoints;
}

} // namespace

template <class E>
std::size_t TTablePoints::Place(const Table<E>& T, int AFolio, TPoint P)
{
    // X fills the high 32 bits and Y the low ones, then the sheet is XORed in before mixing. For
    // example, (3, 5) on sheet 2 gives 3<<32 | 7, and the mixed value is masked down to a slot
    // index.
    const std::uint64_t xy = (std::uint64_t(static_cast<std::uint32_t>(P.X)) << 32) | static_cast<std::uint32_t>(P.Y);
    return static_cast<std::size_t>(MelangeIndexPoints(xy ^ static_cast<std::uint32_t>(AFolio))) & T.Masque;
}

template <class E>
int TTablePoints::ValeurDans(const Table<E>& T, int AFolio, TPoint P)
{
    // A table that has never been given storage has no slots to probe, so every lookup on it
    // misses.
    if (T.Cases.empty())
        return -1;
    // Linear probing: it stops at the first empty slot (Valeur < 0) or at the matching key. Stored
    // values are relative, so the table's Decalage is added back on a hit.
    for (std::size_t i = Place(T, AFolio, P);; i = (i + 1) & T.Masque) {
        const E& e = T.Cases[i];
        if (e.Valeur < 0)
            return -1;
        if (e.Egal(AFolio, P))
            return e.Valeur + T.Decalage;
    }
}

int TTablePoints::Valeur(int AFolio, TPoint P) const
{
    if (!FolioPropreIndexPoints(AFolio))
        return ValeurDans(m_partagee, AFolio, P);
    const std::size_t k = static_cast<std::size_t>(AFolio);
    // A sheet beyond the tables created so far has no points.
    return k < m_tables.size() ? ValeurDans(m_tables[k], AFolio, P) : -1;
}

std::pair<int, bool> TTablePoints::Inserer(int AFolio, TPoint P, int ANouveau)
{
    std::pair<int, bool> r;
    if (!FolioPropreIndexPoints(AFolio)) {
        r = InsererDans(m_partagee, AFolio, P, ANouveau);
    } else {
        const std::size_t k = static_cast<std::size_t>(AFolio);
        if (k >= m_tables.size())
            m_tables.resize(k + 1);
        Table<Entree>& t = m_tables[k];
        // Reuses the storage that Oublier released from another sheet. It is empty but keeps its
        // capacity, so the assign in InsererDans can fill it without a new allocation.
        if (t.Cases.empty() && t.Attendu > 0 && m_libre.capacity() > 0)
            t.Cases.swap(m_libre);
        r = InsererDans(t, AFolio, P, ANouveau);
    }
    // Only new keys are counted. When the key is already present, the value returned is the
    // existing one and ANouveau is dropped.
    if (r.second)
        ++m_nombre;
    return r;
}

std::pair<int, bool> TTablePoints::InsererSurFolio(int AFolio, TPoint P, int ANouveau)
{
    // Needs the table already created, by Reserver for instance. This call touches only that
    // sheet's table and leaves m_nombre alone; Numeroter adds the count afterwards.
    if (!FolioPropreIndexPoints(AFolio) || static_cast<std::size_t>(AFolio) >= m_tables.size())
        throw Exception(QStringLiteral("Table de points non préparée pour la feuille %1").arg(AFolio));
    return InsererDans(m_tables[static_cast<std::size_t>(AFolio)], AFolio, P, ANouveau);
}

void TTablePoints::Numeroter(int AFolio, int ADecalage, int ANombre)
{
    if (!FolioPropreIndexPoints(AFolio) || static_cast<std::size_t>(AFolio) >= m_tables.size())
        throw Exception(QStringLiteral("Table de points non préparée pour la feuille %1").arg(AFolio));
    // Shifts every number of the sheet at once without rewriting its slots. For example, a sheet
    // filled with 0..9 after 20 points on earlier sheets takes Numeroter(k, 20, 10) and then reads
    // back 20..29.
    m_tables[static_cast<std::size_t>(AFolio)].Decalage += ADecalage;
    m_nombre = AddChecked(m_nombre, ANombre);
}

void TTablePoints::Reserver(int AFolio, std::size_t ANombre)
{
    if (!FolioPropreIndexPoints(AFolio)) {
        m_partagee.Attendu = std::max(m_partagee.Attendu, ANombre);
        return;
    }
    const std::size_t k = static_cast<std::size_t>(AFolio);
    if (k >= m_tables.size())
        m_tables.resize(k + 1);
    m_tables[k].Attendu = std::max(m_tables[k].Attendu, ANombre);
}

void TTablePoints::Oublier(int AFolio)
{
    if (!FolioPropreIndexPoints(AFolio) || static_cast<std::size_t>(AFolio) >= m_tables.size())
        return;
    Table<Entree>& t = m_tables[static_cast<std::size_t>(AFolio)];
    // Keeps the sheet's storage for the next sheet that Inserer prepares. clear() keeps the
    // capacity, and the assignment leaves the sheet with no storage at all.
    m_libre = std::move(t.Cases);
    m_libre.clear();
    t.Cases = {};
    t.Masque = 0;
    t.Nombre = 0;
    t.Attendu = 0;
    t.Decalage = 0;
}

template <class E>
std::pair<int, bool> TTablePoints::InsererDans(Table<E>& T, int AFolio, TPoint P, int ANouveau)
{
    if (T.Cases.empty() && T.Attendu > 0) {
        // The first allocation is the smallest power of two that is at least 16 and at least twice
        // the expected count. For example, 100 expected points give 256 slots.
        std::size_t taille = 16;
        while (taille < T.Attendu * 2)
            taille *= 2;
        T.Cases.assign(taille, E{});
        T.Masque = taille - 1;
    }
    // At most half full, so that a search always ends on an empty entry.
    if (static_cast<std::size_t>(T.Nombre + 1) * 2 > T.Cases.size())
        Agrandir(T, AFolio);
    for (std::size_t i = Place(T, AFolio, P);; i = (i + 1) & T.Masque) {
        E& e = T.Cases[i];
        if (e.Valeur < 0) {
            // Stores ANouveau minus Decalage so that a later read, which adds Decalage, returns
            // ANouveau.
            e.Poser(AFolio, P, ANouveau - T.Decalage);
            ++T.Nombre;
            return {ANouveau, true};
        }
        if (e.Egal(AFolio, P))
            return {e.Valeur + T.Decalage, false};
    }
}

// AFolio: the sheet of a sheet's own table (its entries hold none).
template <class E>
void TTablePoints::Agrandir(Table<E>& T, int AFolio)
{
    // The table doubles, with at least 16 slots, so the power-of-two mask stays valid and the
    // refilled table is at most half full.
    std::vector<E> ancienne(std::max<std::size_t>(16, T.Cases.size() * 2), E{});
    ancienne.swap(T.Cases);
    T.Masque = T.Cases.size() - 1;
    T.Nombre = 0;
    // The numbers held move as they are.
    const int decalage = T.Decalage;
    T.Decalage = 0;
    // Decalage is set to 0 during the refill, so the raw relative values are copied unchanged and
    // the offset applies again once it is restored.
    for (const E& e : ancienne)
        if (e.Valeur >= 0)
            InsererDans(T, e.Folio(AFolio), {e.X, e.Y}, e.Valeur);
    T.Decalage = decalage;
}

void TGroupes::Construire(const std::vector<std::pair<int, int>>& APaires, int ANombreCles)
{
    ConstruireDe(ANombreCles, APaires.size(), [&](auto&& f) {
        for (const auto& [cle, valeur] : APaires)
            f(cle, valeur);
    });
}

void TGroupes::CleInvalide(int ACle, int ANombreCles)
{
    // Never returns normally: it throws from VerifierIndex or from the line below it.
    VerifierIndex(ACle, ANombreCles);
    throw ERangeError(QStringLiteral("Indice de liste hors limites (%1)").arg(ACle));
}

void TGroupes::CleHorsLimites(int ACle) const
{
    VerifierIndex(ACle, NombreCles());
    throw ERangeError(QStringLiteral("Indice de liste hors limites (%1)").arg(ACle));
}

void TIndexLignes::Ajouter(int AFolio, int ALigne, int A, int B, int AIndice)
{
    // The ends are stored in either order and normalised to Min <= Max.
    m_liste.push_back({AFolio, ALigne, std::min(A, B), std::max(A, B), AIndice});
}

void TIndexLignes::Terminer()
{
    // The order of equal intervals is of no account.
    TrierParFolio(m_liste, [](const Intervalle& a, const Intervalle& b) {
        return std::tie(a.Folio, a.Ligne, a.Min) < std::tie(b.Folio, b.Ligne, b.Min);
    });
    m_lignes.clear();
    m_parLigne = TTablePoints(m_liste.size() / 2);
    for (std::size_t debut = 0; debut < m_liste.size();) {
        const Intervalle& premier = m_liste[debut];
        std::size_t fin = debut;
        long long longueur = 0;
        for (; fin < m_liste.size() && m_liste[fin].Folio == premier.Folio && m_liste[fin].Ligne == premier.Ligne;
             ++fin)
            longueur = std::max(longueur, static_cast<long long>(m_liste[fin].Max) - m_liste[fin].Min);
        // Each distinct (sheet, line) pair is keyed as the point (line, 0) and maps to its place
        // in m_lignes. That place records the range [Debut, Fin) of its intervals and the longest
        // interval on the line.
        m_parLigne.Inserer(premier.Folio, {premier.Ligne, 0}, static_cast<int>(m_lignes.size()));
        m_lignes.push_back({static_cast<int>(debut), static_cast<int>(fin), longueur});
        debut = fin;
    }
}

void TIndexLignes::Chevauchant(int AFolio, int ALigne, int A, int B, std::vector<int>& AResultat) const
{
    const int k = m_parLigne.Valeur(AFolio, {ALigne, 0});
    if (k < 0)
        return;
    const Ligne& l = m_lignes[static_cast<std::size_t>(k)];
    const int min = std::min(A, B);
    const int fin = std::max(A, B);
    // No interval of the line is longer than LongueurMax, so one whose Min lies below min -
    // LongueurMax ends before min and can be skipped. The subtraction is done in long long so it
    // cannot overflow. For example, with LongueurMax 10 and a query [50, 60], the scan starts at
    // Min 40.
    const long long debut = static_cast<long long>(min) - l.LongueurMax;
    const auto premier = m_liste.begin() + l.Debut;
    const auto dernier = m_liste.begin() + l.Fin;
    auto it = std::lower_bound(premier, dernier, debut, [](const Intervalle& x, long long v) { return x.Min < v; });
    // Both ends are inclusive, so intervals that only touch the query count. Matching indices are
    // appended to AResultat, which is not cleared first.
    for (; it != dernier && it->Min <= fin; ++it)
        if (it->Max >= min)
            AResultat.push_back(it->Indice);
}

void TPointsLignes::Ajouter(int AFolio, int ALigne, int ACoord, int AIndice)
{
    m_liste.push_back({AFolio, ALigne, ACoord, AIndice});
}

void TPointsLignes::Terminer()
{
    TrierParFolio(m_liste, [](const Point& a, const Point& b) {
        return std::tie(a.Folio, a.Ligne, a.Coord, a.Indice) < std::tie(b.Folio, b.Ligne, b.Coord, b.Indice);
    });
}

void TPointsLignes::GarderSeulement(std::span<const char> AGardes)
{
    // One flag per point, in the sorted order left by Terminer; the order of the kept points is
    // unchanged.
    if (AGardes.size() != m_liste.size())
        throw ERangeError(QStringLiteral("Indice de liste hors limites (%1)").arg(AGardes.size()));
    std::size_t n = 0;
    for (std::size_t place = 0; place < m_liste.size(); ++place)
        if (AGardes[place])
            m_liste[n++] = m_liste[place];
    m_liste.resize(n);
}

std::pair<int, int> TPointsLignes::Plage(int AFolio, int ALigne, int A, int B) const
{
    // An inverted range is empty.
    if (A > B)
        return {0, 0};
    const auto avant = [](const Point& p, const std::tuple<int, int, int>& c) {
        return std::tie(p.Folio, p.Ligne, p.Coord) < c;
    };
    // Returns positions in the sorted list, as [begin, end), of the points on that line whose
    // coordinate lies in [A, B], both ends included.
    const auto debut = std::lower_bound(m_liste.begin(), m_liste.end(), std::tuple{AFolio, ALigne, A}, avant);
    const auto fin = std::partition_point(debut, m_liste.end(), [&](const Point& p) {
        return std::tie(p.Folio, p.Ligne, p.Coord) <= std::tuple{AFolio, ALigne, B};
    });
    return {static_cast<int>(debut - m_liste.begin()), static_cast<int>(fin - m_liste.begin())};
}

void TComptesLignes::Ajouter(int AFolio, int ALigne, int A, int B)
{
    // A segment of zero length is counted as a point, never as a start or an end.
    if (A == B) {
        m_points.emplace_back(AFolio, ALigne, A);
        return;
    }
    m_debuts.emplace_back(AFolio, ALigne, std::min(A, B));
    m_fins.emplace_back(AFolio, ALigne, std::max(A, B));
}

void TComptesLignes::Reserver(std::size_t ALongs, std::size_t APoints)
{
    m_debuts.reserve(ALongs);
    m_fins.reserve(ALongs);
    m_points.reserve(APoints);
}

void TComptesLignes::Terminer()
{
    // Equal keys are the same key: sorted by sheet or as a whole, the lists
    // come out the same.
    TrierParFolio(m_debuts, std::less<Cle>());
    TrierParFolio(m_fins, std::less<Cle>());
    TrierParFolio(m_points, std::less<Cle>());
}

// The entries of that line below ACoord, or up to it when AInclus.
int TComptesLignes::Avant(const TableGrande<Cle>& AListe, int AFolio, int ALigne, int ACoord, bool AInclus)
{
    const auto debut = std::lower_bound(AListe.begin(), AListe.end(),
                                        Cle{AFolio, ALigne, std::numeric_limits<int>::min()});
    const auto fin = AInclus ? std::upper_bound(debut, AListe.end(), Cle{AFolio, ALigne, ACoord})
                             : std::lower_bound(debut, AListe.end(), Cle{AFolio, ALigne, ACoord});
    return static_cast<int>(fin - debut);
}

int TComptesLignes::Chevauchant(int AFolio, int ALigne, int A, int B) const
{
    // Those starting at B or before, less those ending before A (which
    // start before B as well).
    const int longs = Avant(m_debuts, AFolio, ALigne, B, true) - Avant(m_fins, AFolio, ALigne, A, false);
    // Points are counted when they lie in [A, B], both ends included.
    const int points = Avant(m_points, AFolio, ALigne, B, true) - Avant(m_points, AFolio, ALigne, A, false);
    return longs + points;
}

int TComptesLignes::Traversant(int AFolio, int ALigne, int X) const
{
    // Counts the segments whose start is before X and whose end is after X, both strictly. Every
    // end at or before X belongs to a start before X. For example, with [0,10], [5,8] and [20,30]
    // and X = 10, this gives 2 - 2 = 0. Points are never counted.
    return Avant(m_debuts, AFolio, ALigne, X, false) - Avant(m_fins, AFolio, ALigne, X, true);
}

void TrierSansDoublon(std::vector<int>& AListe)
{
    // Sorts in rising order and keeps one copy of each value.
    std::sort(AListe.begin(), AListe.end());
    AListe.erase(std::unique(AListe.begin(), AListe.end()), AListe.end());
}
