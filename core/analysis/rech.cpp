#include "core/analysis/rech.h"

#include "core/foundation/geometry.h"
#include "core/foundation/partiesenordre.h"
#include "core/model/connectivity/indexpoints.h"
#include "core/platform/blocsgrandespages.h"
#include "core/platform/checked.h"
#include "core/platform/grandestables.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <memory_resource>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

// Segments indexed for "which ones hold this point" (their box, edges
// included, as TFilBus.PointSurHV tests it): horizontal ones (zero-length
// ones among them) along their row, vertical ones along their column, the
// others by sheet.
// A segment's sheet and ends, as the index reads them.
struct SegmentRech {
    int Folio = 0;
    TPoint A1;
    TPoint A2;
    bool IsHorizontal() const { return A1.Y == A2.Y; }
    bool IsVertical() const { return A1.X == A2.X; }
};

std::vector<SegmentRech> SegmentsDesFils(const TListFBu& AFils)
{
    std::vector<SegmentRech> r;
    r.reserve(static_cast<std::size_t>(AFils.Count()));
    for (int i = 0; i < AFils.Count(); ++i) {
        const TFilBus* f = AFils.FilBus(i);
        r.push_back({f->Folio(), f->A1, f->A2});
    }
    return r;
}

class IndexSegmentsRech {
public:
    explicit IndexSegmentsRech(std::vector<SegmentRech> ASegments) : m_segments(std::move(ASegments))
    {
        for (int i = 0; i < static_cast<int>(m_segments.size()); ++i) {
            const SegmentRech& f = m_segments[static_cast<std::size_t>(i)];
            if (f.IsHorizontal())
                m_lignes.Ajouter(f.Folio, f.A1.Y, f.A1.X, f.A2.X, i);
            else if (f.IsVertical())
                m_colonnes.Ajouter(f.Folio, f.A1.X, f.A1.Y, f.A2.Y, i);
            else
                m_obliques.emplace_back(f.Folio, i);
        }
        m_lignes.Terminer();
        m_colonnes.Terminer();
        std::sort(m_obliques.begin(), m_obliques.end());
    }

    // The indexes of the segments holding P on sheet AFolio, in increasing order.
    std::vector<int> Contenant(int AFolio, TPoint P) const
    {
        std::vector<int> r;
        m_lignes.Chevauchant(AFolio, P.Y, P.X, P.X, r);
        m_colonnes.Chevauchant(AFolio, P.X, P.Y, P.Y, r);
        for (auto it = std::lower_bound(m_obliques.begin(), m_obliques.end(), std::pair{AFolio, -1});
             it != m_obliques.end() && it->first == AFolio; ++it)
            if (PointDansCadre(P, m_segments[static_cast<std::size_t>(it->second)].A1,
                               m_segments[static_cast<std::size_t>(it->second)].A2))
                r.push_back(it->second);
        TrierSansDoublon(r);
        return r;
    }
    const SegmentRech& Segment(int AIndice) const { return m_segments[static_cast<std::size_t>(AIndice)]; }

private:
    std::vector<SegmentRech> m_segments;
    TIndexLignes m_lignes;
    TIndexLignes m_colonnes;
    std::vector<std::pair<int, int>> m_obliques;
};

// Labels indexed for "the first two lying on this wire", in label-list
// order. A wire along a row or a column reads the first two of the labels
// along it from the nodes over their run: wires nested on one point hold
// most of the line's labels each, and listing them all grew with the square
// of their number.
class IndexLabelsRech {
public:
    explicit IndexLabelsRech(const TListLab& LL) : m_labels(LL)
    {
        m_lignes.Reserver(static_cast<std::size_t>(LL.Count()));
        m_colonnes.Reserver(static_cast<std::size_t>(LL.Count()));
        for (int i = 0; i < LL.Count(); ++i) {
            // The labels lie among the symbols: each asked for ahead.
            if (i + 8 < LL.Count())
                __builtin_prefetch(LL.Label(i + 8));
            const TLabele& l = *LL.Label(i);
            m_lignes.Ajouter(l.Folio(), l.Pos().Y, l.Pos().X, i);
            m_colonnes.Ajouter(l.Folio(), l.Pos().X, l.Pos().Y, i);
            m_lignesAvecLabels.Inserer(l.Folio(), {l.Pos().Y, 0}, 0);
            m_colonnesAvecLabels.Inserer(l.Folio(), {l.Pos().X, 0}, 0);
            m_parFolio.emplace_back(l.Folio(), i);
        }
        m_lignes.Terminer();
        m_colonnes.Terminer();
        std::sort(m_parFolio.begin(), m_parFolio.end());
        m_arbreLignes = Arbre(m_lignes);
        m_arbreColonnes = Arbre(m_colonnes);
    }

    // The places of the first two labels on F, -1 where there is none.
    std::array<int, 2> DeuxPremiers(const TFilBus& F) const
    {
        std::array<int, 2> r{-1, -1};
        if (m_labels.IsVide())
            return r;
        const int fe = F.Folio();
        if (F.IsHorizontal() || F.IsVertical()) {
            const bool h = F.IsHorizontal();
            if ((h ? m_lignesAvecLabels : m_colonnesAvecLabels).Valeur(fe, {h ? F.A1.Y : F.A1.X, 0}) < 0)
                return r;
            const TPointsLignes& points = h ? m_lignes : m_colonnes;
            const int a = h ? F.A1.X : F.A1.Y;
            const int b = h ? F.A2.X : F.A2.Y;
            const auto [l, f] = points.Plage(fe, h ? F.A1.Y : F.A1.X, std::min(a, b), std::max(a, b));
            (h ? m_arbreLignes : m_arbreColonnes)
                .Sur(static_cast<std::size_t>(l), static_cast<std::size_t>(f), [&](const std::array<int, 2>& n) {
                    Fusionner(r, n);
                });
            return r;
        }
        // In label order: the first two found.
        std::size_t n = 0;
        for (auto it = std::lower_bound(m_parFolio.begin(), m_parFolio.end(), std::pair{fe, -1});
             n < r.size() && it != m_parFolio.end() && it->first == fe; ++it)
            if (PointDansCadre(m_labels.Label(it->second)->Pos(), F.A1, F.A2))
                r[n++] = it->second;
        return r;
    }

private:
    const TListLab& m_labels;
    TPointsLignes m_lignes;
    TPointsLignes m_colonnes;
    // The rows and the columns of the sheets that hold a label, as the
    // points (sheet, row or column, 0): most wires lie along neither, and
    // need no search along their line.
    TTablePoints m_lignesAvecLabels;
    TTablePoints m_colonnesAvecLabels;
    TArbreSegments<std::array<int, 2>> m_arbreLignes;
    TArbreSegments<std::array<int, 2>> m_arbreColonnes;
    std::vector<std::pair<int, int>> m_parFolio;

    // The two smallest places of both, -1 last.
    static void Fusionner(std::array<int, 2>& a, const std::array<int, 2>& b)
    {
        for (const int v : b) {
            if (v < 0 || v == a[0] || v == a[1])
                continue;
            if (a[0] < 0 || v < a[0]) {
                a[1] = a[0];
                a[0] = v;
            } else if (a[1] < 0 || v < a[1]) {
                a[1] = v;
            }
        }
    }
    static TArbreSegments<std::array<int, 2>> Arbre(const TPointsLignes& APoints)
    {
        TArbreSegments<std::array<int, 2>> arbre(static_cast<std::size_t>(APoints.Count()));
        for (int p = 0; p < APoints.Count(); ++p)
            arbre.Feuille(static_cast<std::size_t>(p)) = {APoints.Indice(p), -1};
        arbre.Construire(Fusionner);
        return arbre;
    }
};

QString NomBorneRech(int AIndex)
{
    return QStringLiteral("#Symbole") + QString::number(AIndex);
}

} // namespace

bool PointAlimentation(const TSymbole& S, TPoint& P)
{
    if (!S.IsAlim())
        return false;
    for (int i = 0; i < S.LBr.Count(); ++i) {
        const TBroche* b = S.LBr.Broche(i);
        if (b->IsAlim()) {
            P = b->Pos;
            return true;
        }
    }
    return false;
}

TRech::TRech(bool ACreateFil, TPoint AP, int AFolio)
{
    if (ACreateFil) {
        m_filPropre = std::make_unique<TFilBus>(AP, AP, TTipeBusFil::fil, AFolio);
        Fil = m_filPropre.get();
        FilCree = true;
    }
}

bool TRech::RelieA(const TRech& Rx, const TListJon& LJ) const
{
    if (Fil && Rx.Fil) {
        // BienRelieA orders the wires it tests; copies keep the document's as they are.
        TFilBus a(Fil->A1, Fil->A2, Fil->Tipe, Fil->Folio());
        TFilBus b(Rx.Fil->A1, Rx.Fil->A2, Rx.Fil->Tipe, Rx.Fil->Folio());
        if (a.BienRelieA(b, LJ))
            return true;
    }
    if (Label1.isEmpty() || Label2.isEmpty() || Rx.Label1.isEmpty() || Rx.Label2.isEmpty())
        return false;
    return Label1 == Rx.Label1 || Label1 == Rx.Label2 || Label2 == Rx.Label1 || Label2 == Rx.Label2;
}

struct TListRech::Donnees {
    // The items made so far, by rank; an item taken out leaves its entry
    // empty. Init only notes what each rank's item holds (its wire, object
    // and names, in Ebauche); the items are made at the first call that hands
    // one out or lists them. A check that takes all the nets at once never
    // makes them: a large document's were millions, made and freed unread.
    //
    // The items live in Stock, in blocks that never move, and are
    // freed with the list: about 4 KB a block, eight times fewer than a
    // deque's, and small enough for the allocator to take from what was
    // freed (blocks of a hundred kilobytes came from the top of the heap,
    // which was handed back to the system and faulted in again at every
    // search of a mid-sized document). A large search's blocks are cut side
    // by side from regions on huge pages of its own, which go back with it:
    // its millions of items come in 2 MB at a time (page by page, bringing
    // them in cost more than making them).
    static constexpr std::size_t BlocStock = 42;
    // Declared before Stock, so that it goes after it.
    std::unique_ptr<TBlocsGrandesPages> Regions;
    std::vector<std::pmr::vector<TRech>> Stock;
    std::pmr::memory_resource* MemoireStock() const
    {
        return Regions ? Regions.get() : std::pmr::new_delete_resource();
    }
    void NouveauBloc()
    {
        Stock.emplace_back(MemoireStock());
        Stock.back().reserve(BlocStock);
    }
    TableGrande<TRech*> Items;
    // What the items not made yet hold, rank Base + i at i: the document
    // wire (nil for a point item, which has a wire of its own at its
    // geometry's first point); the object it stands for when it is not that
    // wire (terminals, power symbols, bus entries) and the names given, by
    // rank.
    struct Ebauche {
        std::size_t Base = 0;
        TableGrande<TFilBus*> Fils;
        std::vector<std::pair<int, TObjet*>> Objets;
        std::vector<std::pair<int, std::array<QString, 2>>> Noms;
    };
    Ebauche Ebauches;
    // The ranks below it not made yet are out of the list (all the nets were
    // taken out before their items were made).
    int EnlevesAvant = 0;
    int Nombre() const { return static_cast<int>(Geometries.size()); }
    bool Faits() const { return Items.size() == Geometries.size(); }
    int Premier = 0;
    // The sheet and ends of each item's wire, by rank, read once when the item
    // is made: the searches then never go back to the document's wires.
    struct Geometrie {
        int Folio = 0;
        TPoint A1;
        TPoint A2;
    };
    TableGrande<Geometrie> Geometries;
    // How many items lie on each sheet from 0 up (the tables are sized from
    // it), and whether the items come sheet after sheet: told as they are
    // made, not by going over them again.
    std::vector<std::size_t> ItemsParFolio;
    bool GeometriesParFolio = true;
    void AjouterGeometrie(const Geometrie& g)
    {
        // The sheet before, read ahead: the table may move as it grows.
        const int avant = Geometries.empty() ? std::numeric_limits<int>::min() : Geometries.back().Folio;
        Geometries.push_back(g);
        NoterGeometrie(avant, g);
    }
    // Counts g, which follows an item on sheet AFolioAvant (the lowest int
    // for the first).
    void NoterGeometrie(int AFolioAvant, const Geometrie& g)
    {
        if (g.Folio < AFolioAvant)
            GeometriesParFolio = false;
        if (g.Folio >= 0 && g.Folio < 4096) {
            if (static_cast<std::size_t>(g.Folio) >= ItemsParFolio.size())
                ItemsParFolio.resize(static_cast<std::size_t>(g.Folio) + 1, 0);
            ++ItemsParFolio[static_cast<std::size_t>(g.Folio)];
        }
    }

    // The groups, each a list of ranks in increasing order, and for each item
    // the groups its visit expands.
    bool Indexe = false;
    TGroupes Groupes;
    TGroupes GroupesDe;
    // (document wire, rank) of the items of document wires, sorted; made at
    // the first search by wire, which the analyses never ask.
    mutable std::vector<std::pair<const TFilBus*, int>> ParFil;
    mutable bool ParFilFait = false;

    // Per search: a mark equal to Appel says "in the result" or "expanded".
    mutable int Appel = 0;
    mutable std::vector<int> MarqueItem;
    mutable std::vector<int> MarqueGroupe;
    // The candidates of one search, kept from search to search (which the
    // marks already forbid to run side by side): a document of a million nets
    // would allocate them a million times.
    mutable std::vector<int> Candidats;
    // The same for the pins of one net (BrochesDuReseau).
    mutable std::vector<int> Trouvees;

    // The points where items end, each the number of its group, and the two
    // of each item (-1 for the second of a point item).
    TTablePoints PointsBouts;
    std::vector<std::array<int, 2>> BoutsItem;

    // The visible pins of the symbols of LSymbole that are no power symbols
    // and lie where an item ends, in increasing order of (symbol index, pin
    // index), and the ones at each end point (a key of PointsBouts) by their
    // place in that list.
    struct BrocheIndexee {
        int Symbole = 0;
        int Broche = 0;
        TBrocheReseau Pointeurs;
        // Its place in Fiches' pins, -1 without them.
        int Fiche = -1;
        // The end point's key in PointsBouts (its group).
        int Cle = -1;
    };
    // The records of LSymbole's symbols given to Init, if any.
    const TFichesSymboles* Fiches = nullptr;
    mutable std::vector<BrocheIndexee> ListeBroches;
    mutable TGroupes Broches;
    mutable int BrochesPour = -1;

    bool Present(int r) const
    {
        return static_cast<std::size_t>(r) < Items.size() ? Items[static_cast<std::size_t>(r)] != nullptr
                                                          : r >= EnlevesAvant;
    }

    // The ranks of the items Init gave names, in order; while no item has
    // been handed out (Premier, Restants, RechDuFil), no other can have one,
    // and the names are read from these alone instead of from every item.
    std::vector<int> NommesInit;
    mutable bool Distribues = false;
};

TListRech::TListRech() : d(std::make_unique<Donnees>()) {}
TListRech::~TListRech() = default;

void TListRech::Ajouter(TFilBus* AFil, TObjet* AObjet, int AFolio, TPoint A1, TPoint A2, const QString& ANom)
{
    Donnees& x = *d;
    const int rang = VersEntier(static_cast<std::int64_t>(x.Geometries.size()));
    x.Ebauches.Fils.push_back(AFil);
    x.Ebauches.Objets.emplace_back(rang, AObjet);
    x.Ebauches.Noms.push_back({rang, {ANom, ANom}});
    x.NommesInit.push_back(rang);
    x.AjouterGeometrie({AFolio, A1, A2});
    ++m_restants;
}

void TListRech::Fabriquer() const
{
    Donnees& x = *d;
    if (x.Faits())
        return;
    const std::size_t base = x.Items.size();
    const std::size_t n = x.Geometries.size() - base;
    if (x.Stock.empty() && n * sizeof(TRech) >= 8 * TBlocsGrandesPages::SeuilRegionPropre)
        x.Regions = std::make_unique<TBlocsGrandesPages>();
    x.Items.resize(base + n, nullptr);
    // In parts on several threads, each part filling blocks of its own,
    // made beforehand.
    const std::size_t blocs = (n + Donnees::BlocStock - 1) / Donnees::BlocStock;
    const std::size_t premierBloc = x.Stock.size();
    for (std::size_t b = 0; b < blocs; ++b)
        x.NouveauBloc();
    constexpr std::size_t BlocsParPartie = 96;
    PartiesEnOrdre(
        (blocs + BlocsParPartie - 1) / BlocsParPartie,
        [&](std::size_t k) {
            for (std::size_t b = k * BlocsParPartie; b < std::min(blocs, (k + 1) * BlocsParPartie); ++b) {
                std::pmr::vector<TRech>& bloc = x.Stock[premierBloc + b];
                const std::size_t fin = std::min(n, (b + 1) * Donnees::BlocStock);
                for (std::size_t i = b * Donnees::BlocStock; i < fin; ++i) {
                    const std::size_t rang = base + i;
                    if (static_cast<std::int64_t>(rang) < x.EnlevesAvant)
                        continue;
                    const Donnees::Geometrie& g = x.Geometries[rang];
                    TFilBus* f = x.Ebauches.Fils[i];
                    TRech& r = bloc.emplace_back(f == nullptr, g.A1, g.Folio);
                    r.m_rang = static_cast<int>(rang);
                    if (f)
                        r.Fil = f;
                    r.ObjetQV = f;
                    x.Items[rang] = &r;
                }
            }
        },
        [](std::size_t) {});
    for (const auto& [rang, objet] : x.Ebauches.Objets)
        if (TRech* r = x.Items[static_cast<std::size_t>(rang)])
            r->ObjetQV = objet;
    for (const auto& [rang, noms] : x.Ebauches.Noms)
        if (TRech* r = x.Items[static_cast<std::size_t>(rang)]) {
            r->Label1 = noms[0];
            r->Label2 = noms[1];
        }
    x.Ebauches = Donnees::Ebauche();
    x.Ebauches.Base = x.Items.size();
}

void TListRech::Init(const TListSym& LS0, const TListFBu& LF0, const TListJon& LJ0, const TListLab& LL0,
                     const TListEntB& LE0, int ACible, const TFichesSymboles* AFiches)
{
    LSymbole = &LS0;
    LJonction = &LJ0;
    d->Fiches = AFiches && AFiches->Decrit(LS0) ? AFiches : nullptr;
    // Items already handed out: the new ones are made at the end.
    const bool fabriquer = !d->Items.empty();
    // One item a wire and a bus entry at least; terminals and power symbols add theirs.
    const std::size_t attendus = static_cast<std::size_t>(LF0.Count()) + static_cast<std::size_t>(LE0.Count());
    d->Ebauches.Fils.reserve(d->Ebauches.Fils.size() + attendus);
    d->Geometries.reserve(d->Geometries.size() + attendus);

    // 1. Wires and buses, with the first two labels lying on them.
    const IndexLabelsRech labels(LL0);
    // What wire i's item holds at the i-th rank from here, noted in parts
    // on several threads: a large document's wires are millions, and each
    // waited on its labels from memory. The parts' names join in order.
    {
        Donnees& x = *d;
        const std::size_t base = x.Geometries.size();
        const std::size_t ebauche = base - x.Ebauches.Base;
        const auto n = static_cast<std::size_t>(LF0.Count());
        VersEntier(static_cast<std::int64_t>(base + n));
        x.Ebauches.Fils.resize(ebauche + n, nullptr);
        x.Geometries.resize(base + n);
        TranchesEnOrdre<std::vector<std::pair<int, std::array<QString, 2>>>>(
            n, 4096,
            [&](std::vector<std::pair<int, std::array<QString, 2>>>& noms, std::size_t debut, std::size_t fin) {
                for (std::size_t i = debut; i < fin; ++i) {
                    TFilBus* f = LF0.FilBus(static_cast<int>(i));
                    x.Ebauches.Fils[ebauche + i] = f;
                    x.Geometries[base + i] = {f->Folio(), f->A1, f->A2};
                    const std::array<int, 2> surFil = labels.DeuxPremiers(*f);
                    if (surFil[0] >= 0) {
                        const QString& premier = LL0.Label(surFil[0])->Text;
                        noms.push_back({static_cast<int>(base + i),
                                        {premier, surFil[1] >= 0 ? LL0.Label(surFil[1])->Text : premier}});
                    }
                }
            },
            [&](std::vector<std::pair<int, std::array<QString, 2>>>& noms) {
                for (auto& nom : noms) {
                    x.NommesInit.push_back(nom.first);
                    x.Ebauches.Noms.push_back(std::move(nom));
                }
            });
        for (std::size_t i = base; i < base + n; ++i)
            x.NoterGeometrie(i > 0 ? x.Geometries[i - 1].Folio : std::numeric_limits<int>::min(), x.Geometries[i]);
        m_restants += static_cast<int>(n);
    }

    // 2. Terminals, and current probes outside simulation: every wire at every
    // pin carries the symbol's one name, so the symbol connects straight through.
    // The wire index is made at the first terminal: most documents have none.
    // One look at each symbol serves steps 2 and 3: the power symbols wait
    // for their turn in a list of their own.
    std::optional<IndexSegmentsRech> segments;
    std::vector<std::pair<TSymbole*, TPoint>> alimentations;
    const TFichesSymboles* fiches = d->Fiches;
    for (int i = 0; i < LS0.Count(); ++i) {
        TSymbole* s = LS0.Symbole(i);
        TPoint p;
        if (fiches) {
            const TFicheSymbole& f = fiches->Symboles[static_cast<std::size_t>(i)];
            if (f.AvecPointAlim)
                alimentations.emplace_back(s, f.PointAlim);
            if (f.Special != sBorne && !(f.Special == sSondeI && ACible < 2))
                continue;
        } else {
            if (PointAlimentation(*s, p))
                alimentations.emplace_back(s, p);
            if (!s->IsBorne() && !(s->Divers.Special == sSondeI && ACible < 2))
                continue;
        }
        if (!segments)
            segments.emplace(SegmentsDesFils(LF0));
        const QString nom = NomBorneRech(i);
        for (int b = 0; b < s->LBr.Count(); ++b) {
            for (int k : segments->Contenant(s->Folio(), s->LBr.Broche(b)->Pos)) {
                TFilBus* f = LF0.FilBus(k);
                Ajouter(f, s, f->Folio(), f->A1, f->A2, nom);
            }
        }
    }

    // 3. Power symbols, at their supply pin.
    for (const auto& [s, p] : alimentations)
        Ajouter(nullptr, s, s->Folio(), p, p, s->Nom());

    // 4. Bus entries, at their first point.
    for (int i = 0; i < LE0.Count(); ++i) {
        TEntreBus* e = LE0.EntreBus(i);
        Ajouter(nullptr, e, e->Folio(), e->A1, e->A1, e->Text);
    }
    if (fabriquer)
        Fabriquer();
}

// Built at the first search rather than in Init, so that a caller may rename
// items first (the circuit file calls its ground "0").
void TListRech::Indexer(const TListJon& LJ0) const
{
    Donnees& x = *d;
    const int n = x.Nombre();
    // (rank, group) the visit of an item expands; (group, rank) its members.
    std::vector<std::pair<int, int>> expansions;
    std::vector<std::pair<int, int>> membres;
    expansions.reserve(static_cast<std::size_t>(n) * 2);
    membres.reserve(static_cast<std::size_t>(n) * 2);
    const int groupes = Grouper(
        LJ0, true,
        [&](int r, int g) {
            membres.emplace_back(g, r);
            expansions.emplace_back(r, g);
        },
        [&](const std::vector<int>& horizontaux, const std::vector<int>& verticaux, int gH, int gV) {
            for (int r : horizontaux) {
                expansions.emplace_back(r, gV);
                membres.emplace_back(gH, r);
            }
            for (int r : verticaux) {
                expansions.emplace_back(r, gH);
                membres.emplace_back(gV, r);
            }
        },
        [](int) {});

    // Each (item, group) came once: two ends are two points, a second name
    // differs from the first, and each junction point makes groups of its own.
    x.Groupes.Construire(membres, groupes);
    x.GroupesDe.Construire(expansions, n);
    x.MarqueItem.assign(static_cast<std::size_t>(n), 0);
    x.MarqueGroupe.assign(static_cast<std::size_t>(groupes), 0);
    x.Indexe = true;
}

template <class Joindre, class Jonction, class ApresBouts>
int TListRech::Grouper(const TListJon& LJ0, bool AvecBouts, Joindre&& joindre, Jonction&& jonction,
                       ApresBouts&& apresBouts) const
{
    Donnees& x = *d;
    const int n = x.Nombre();
    int groupes = 0;

    // Ends are mostly shared by two items: about one point per item.
    x.PointsBouts = TTablePoints(static_cast<std::size_t>(n));
    TTablePoints& bouts = x.PointsBouts;
    // Each sheet's table sized for about one point an item (ends are mostly
    // shared by two), made when the sheet's first end comes; a sheet with
    // more grows as before.
    for (std::size_t f = 0; f < x.ItemsParFolio.size(); ++f)
        if (x.ItemsParFolio[f] > 0)
            bouts.Reserver(static_cast<int>(f), x.ItemsParFolio[f]);
    if (AvecBouts)
        x.BoutsItem.assign(static_cast<std::size_t>(n), {-1, -1});
    else
        x.BoutsItem.clear();
    std::unordered_map<QString, int> noms;
    // Every item has a wire (Init gives each one), whose ends Geometries
    // holds: the items themselves are not read here.
    const bool feuilleApresFeuille = x.GeometriesParFolio;
    for (int r = 0; r < n; ++r) {
        if (feuilleApresFeuille && r > 0
            && x.Geometries[static_cast<std::size_t>(r)].Folio != x.Geometries[static_cast<std::size_t>(r) - 1].Folio)
            apresBouts(x.Geometries[static_cast<std::size_t>(r) - 1].Folio);
        if (!x.Present(r))
            continue;
        const Donnees::Geometrie& f = x.Geometries[static_cast<std::size_t>(r)];
        const int g1 = bouts.Inserer(f.Folio, f.A1, groupes).first;
        if (AvecBouts)
            x.BoutsItem[static_cast<std::size_t>(r)][0] = g1;
        joindre(r, g1);
        groupes = std::max(groupes, bouts.Count());
        // A point wire has one end.
        if (f.A2 != f.A1) {
            const int g2 = bouts.Inserer(f.Folio, f.A2, groupes).first;
            if (AvecBouts)
                x.BoutsItem[static_cast<std::size_t>(r)][1] = g2;
            joindre(r, g2);
            groupes = std::max(groupes, bouts.Count());
        }
    }
    apresBouts(std::numeric_limits<int>::max());
    ParNoms([&](int r, const QString& nom) {
        auto [it, neuf] = noms.try_emplace(nom, groupes);
        if (neuf)
            ++groupes;
        joindre(r, it->second);
    });

    ParJonctions(LJ0, [&](const std::vector<int>& horizontaux, const std::vector<int>& verticaux) {
        const int gH = groupes++;
        const int gV = groupes++;
        jonction(horizontaux, verticaux, gH, gV);
    });
    return groupes;
}

template <class Nommer>
void TListRech::ParNoms(Nommer&& nommer) const
{
    const Donnees& x = *d;
    const auto nommerDe = [&](int r, const QString& ALabel1, const QString& ALabel2) {
        if (ALabel1.isEmpty() || ALabel2.isEmpty())
            return;
        nommer(r, ALabel1);
        if (ALabel2 != ALabel1)
            nommer(r, ALabel2);
    };
    const auto nommerItem = [&](int r) {
        if (const TRech* item = x.Items[r])
            nommerDe(r, item->Label1, item->Label2);
    };
    if (!x.Faits()) {
        // Nothing handed out: the names are those Init gave.
        for (const auto& [r, nom] : x.Ebauches.Noms)
            if (x.Present(r))
                nommerDe(r, nom[0], nom[1]);
    } else if (x.Distribues) {
        for (int r = 0; r < x.Nombre(); ++r)
            nommerItem(r);
    } else {
        for (const int r : x.NommesInit)
            nommerItem(r);
    }
}

template <class Jonction>
void TListRech::ParJonctions(const TListJon& LJ0, Jonction&& jonction) const
{
    const Donnees& x = *d;
    const int n = x.Nombre();
    // Through a junction, a horizontal item joins a vertical one (a point item
    // is both); two items of one direction do not join there.
    if (LJ0.IsNotVide()) {
        // From the items' ends held apart: the items and their wires are not read.
        // The items of each direction are counted along their lines first:
        // most junction points on a line crowded with items nested on each
        // other have items of one direction only, and make no group.
        std::vector<SegmentRech> segments;
        std::vector<int> rangs;
        TComptesLignes parLigne;
        TComptesLignes parColonne;
        for (int r = 0; r < n; ++r) {
            const Donnees::Geometrie& f = x.Geometries[static_cast<std::size_t>(r)];
            if (x.Present(r) && (f.A1.X == f.A2.X || f.A1.Y == f.A2.Y)) {
                segments.push_back({f.Folio, f.A1, f.A2});
                rangs.push_back(r);
                if (f.A1.Y == f.A2.Y)
                    parLigne.Ajouter(f.Folio, f.A1.Y, f.A1.X, f.A2.X);
                if (f.A1.X == f.A2.X)
                    parColonne.Ajouter(f.Folio, f.A1.X, f.A1.Y, f.A2.Y);
            }
        }
        parLigne.Terminer();
        parColonne.Terminer();
        const IndexSegmentsRech index(std::move(segments));
        TTablePoints vues(static_cast<std::size_t>(LJ0.Count()));
        std::vector<int> horizontaux;
        std::vector<int> verticaux;
        for (int j = 0; j < LJ0.Count(); ++j) {
            const TJonction& jn = *LJ0.Jonction(j);
            if (!vues.Inserer(jn.Folio(), jn.Pos(), 0).second)
                continue;
            const TPoint p = jn.Pos();
            if (parLigne.Chevauchant(jn.Folio(), p.Y, p.X, p.X) == 0
                || parColonne.Chevauchant(jn.Folio(), p.X, p.Y, p.Y) == 0)
                continue;
            horizontaux.clear();
            verticaux.clear();
            for (int k : index.Contenant(jn.Folio(), jn.Pos())) {
                if (index.Segment(k).IsHorizontal())
                    horizontaux.push_back(rangs[static_cast<std::size_t>(k)]);
                if (index.Segment(k).IsVertical())
                    verticaux.push_back(rangs[static_cast<std::size_t>(k)]);
            }
            if (horizontaux.empty() || verticaux.empty())
                continue;
            jonction(horizontaux, verticaux);
        }
    }
}

TRech* TListRech::Premier() const
{
    d->Distribues = true;
    Fabriquer();
    while (d->Premier < static_cast<int>(d->Items.size()) && !d->Present(d->Premier))
        ++d->Premier;
    return d->Premier < static_cast<int>(d->Items.size()) ? d->Items[d->Premier] : nullptr;
}

std::vector<TRech*> TListRech::Restants() const
{
    d->Distribues = true;
    Fabriquer();
    std::vector<TRech*> r;
    r.reserve(static_cast<std::size_t>(m_restants));
    for (TRech* item : d->Items)
        if (item)
            r.push_back(item);
    return r;
}

void TListRech::ChercherReseau(TRech& RechX, TReseauRech& LResultR) const
{
    // RechX can be one of this list's only once they are made.
    Fabriquer();
    if (!d->Indexe)
        Indexer(*LJonction);
    Donnees& x = *d;
    LResultR.m_liste = this;
    LResultR.m_items.clear();
    const int graine = RechX.Rang();
    VerifierIndex(graine, static_cast<std::int64_t>(x.Items.size()));
    if (x.Items[graine] != &RechX)
        return;
    const int appel = ++x.Appel;
    x.MarqueItem[graine] = appel;
    LResultR.m_items.push_back(&RechX);
    std::vector<int>& candidats = x.Candidats;
    for (std::size_t v = 0; v < LResultR.m_items.size(); ++v) {
        const int r = LResultR.m_items[v]->Rang();
        candidats.clear();
        for (const int g : x.GroupesDe.Groupe(r)) {
            if (x.MarqueGroupe[g] == appel)
                continue;
            x.MarqueGroupe[g] = appel;
            for (int m : x.Groupes.Groupe(g))
                if (x.MarqueItem[m] != appel && x.Present(m))
                    candidats.push_back(m);
        }
        std::sort(candidats.begin(), candidats.end());
        for (int m : candidats) {
            if (x.MarqueItem[m] == appel)
                continue;
            x.MarqueItem[m] = appel;
            LResultR.m_items.push_back(x.Items[m]);
        }
    }
}

void TListRech::Enlever(const TReseauRech& AReseau)
{
    for (TRech* r : AReseau.m_items) {
        const int rang = r->Rang();
        VerifierIndex(rang, static_cast<std::int64_t>(d->Items.size()));
        if (d->Items[rang] == r) {
            d->Items[rang] = nullptr;
            --m_restants;
        }
    }
}

void TListRech::BrocheUnReseau(TRech& RechX, TListBro& LResultBroche)
{
    LResultBroche.Clear();
    TReseauRech reseau;
    ChercherReseau(RechX, reseau);
    reseau.BrocheDuReseau(LResultBroche);
    Enlever(reseau);
}

namespace {

// Union-find over the items and the groups of a search.
class EnsemblesRech {
public:
    explicit EnsemblesRech(std::size_t ANombre) : m_parent(ANombre)
    {
        for (std::size_t i = 0; i < ANombre; ++i)
            m_parent[i] = static_cast<int>(i);
    }
    int Racine(int a)
    {
        while (m_parent[static_cast<std::size_t>(a)] != a) {
            int& p = m_parent[static_cast<std::size_t>(a)];
            p = m_parent[static_cast<std::size_t>(p)];
            a = p;
        }
        return a;
    }
    void Unir(int a, int b)
    {
        a = Racine(a);
        b = Racine(b);
        if (a != b)
            m_parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    }

private:
    std::vector<int> m_parent;
};

// Entries gathered net by net, each net's in the order of the entries: the
// entries are counted by net into ADebut (net k's places are ADebut[k] to
// ADebut[k + 1] - 1), then each entry of a net (AReseauDe gives -1 for
// none) is handed its place. The caller sizes its tables between the two.
template <typename FReseau>
void CompterParReseau(std::vector<int>& ADebut, int AReseaux, std::size_t ANombre, const FReseau& AReseauDe)
{
    ADebut.assign(static_cast<std::size_t>(AReseaux) + 1, 0);
    for (std::size_t i = 0; i < ANombre; ++i)
        if (const int k = AReseauDe(i); k >= 0)
            ++ADebut[static_cast<std::size_t>(k) + 1];
    for (int k = 0; k < AReseaux; ++k)
        ADebut[static_cast<std::size_t>(k) + 1] += ADebut[static_cast<std::size_t>(k)];
}

template <typename FReseau, typename FPoser>
void PoserParReseau(const std::vector<int>& ADebut, std::size_t ANombre, const FReseau& AReseauDe, const FPoser& APoser)
{
    std::vector<int> suivant(ADebut.begin(), ADebut.end() - 1);
    for (std::size_t i = 0; i < ANombre; ++i)
        if (const int k = AReseauDe(i); k >= 0)
            APoser(i, static_cast<std::size_t>(suivant[static_cast<std::size_t>(k)]++));
}

} // namespace

template <class EnsemblesT>
bool TListRech::RepartirParFolio(EnsemblesT& ensembles, TBrochesDesReseaux& AResultat, TItemsDesReseaux* AItems) const
{
    Donnees& x = *d;
    const int n = x.Nombre();
    const TFichesSymboles* fiches = LSymbole && x.Fiches && x.Fiches->Decrit(*LSymbole) ? x.Fiches : nullptr;
    if (!fiches || !LJonction)
        return false;
    // The ranks of each sheet, in increasing order: rangs[debut[f]] to
    // rangs[debut[f + 1] - 1], the ranks themselves when the items come
    // sheet after sheet. Every item must lie on a sheet of its own table.
    const std::size_t folios = x.ItemsParFolio.size();
    std::vector<int> debut(folios + 1, 0);
    for (std::size_t f = 0; f < folios; ++f)
        debut[f + 1] = debut[f] + static_cast<int>(x.ItemsParFolio[f]);
    if (debut.back() != n)
        return false;
    std::vector<int> rangs;
    if (!x.GeometriesParFolio) {
        rangs.resize(static_cast<std::size_t>(n));
        std::vector<int> place(debut.begin(), debut.end() - 1);
        for (int r = 0; r < n; ++r)
            rangs[static_cast<std::size_t>(place[static_cast<std::size_t>(x.Geometries[static_cast<std::size_t>(r)].Folio)]++)] = r;
    }
    const auto rang = [&](int i) { return rangs.empty() ? i : rangs[static_cast<std::size_t>(i)]; };
    // The same for the pins that may join a net (visible, not of a power
    // symbol), by their place among the records.
    std::vector<int> debutBroches(folios + 1, 0);
    const auto retenue = [&](const TFicheBroche& b) {
        return b.Visible && !fiches->Symboles[static_cast<std::size_t>(b.Symbole)].Alim && b.Folio >= 0
               && static_cast<std::size_t>(b.Folio) < folios;
    };
    for (const TFicheBroche& b : fiches->Broches)
        if (retenue(b))
            ++debutBroches[static_cast<std::size_t>(b.Folio) + 1];
    for (std::size_t f = 0; f < folios; ++f)
        debutBroches[f + 1] += debutBroches[f];
    std::vector<int> places(static_cast<std::size_t>(debutBroches.back()));
    {
        std::vector<int> suivante(debutBroches.begin(), debutBroches.end() - 1);
        for (std::size_t p = 0; p < fiches->Broches.size(); ++p)
            if (retenue(fiches->Broches[p]))
                places[static_cast<std::size_t>(suivante[static_cast<std::size_t>(fiches->Broches[p].Folio)]++)] =
                    static_cast<int>(p);
    }
    // Each pin's net as the first rank ending at its point, -1 for none.
    std::vector<int> rangDeBroche(fiches->Broches.size(), -1);
    // Each sheet's ends in a table of its own, which holds the first rank
    // ending at each point: the items of one sheet join only each other
    // there, so that the sheets are taken in parts on several threads, each
    // part touching only its own sheets' ranks in the union-find. Parts of
    // some thirty thousand items, so that a small document's stay on this one.
    constexpr int ItemsParPartie = 32768;
    std::vector<std::size_t> coupes{0};
    for (std::size_t f = 0; f < folios; ++f)
        if (debut[f + 1] - debut[coupes.back()] >= ItemsParPartie)
            coupes.push_back(f + 1);
    if (coupes.back() != folios)
        coupes.push_back(folios);
    PartiesEnOrdre(
        coupes.size() - 1,
        [&](std::size_t k) {
            TTablePoints table;
            for (std::size_t f = coupes[k]; f < coupes[k + 1]; ++f) {
                if (x.ItemsParFolio[f] == 0)
                    continue;
                const int folio = static_cast<int>(f);
                table.Reserver(folio, x.ItemsParFolio[f]);
                for (int i = debut[f]; i < debut[f + 1]; ++i) {
                    const int r = rang(i);
                    if (!x.Present(r))
                        continue;
                    const Donnees::Geometrie& g = x.Geometries[static_cast<std::size_t>(r)];
                    const auto [p1, neuf1] = table.Inserer(folio, g.A1, r);
                    if (!neuf1)
                        ensembles.Unir(r, p1);
                    // A point wire has one end.
                    if (g.A2 != g.A1) {
                        const auto [p2, neuf2] = table.Inserer(folio, g.A2, r);
                        if (!neuf2)
                            ensembles.Unir(r, p2);
                    }
                }
                for (int j = debutBroches[f]; j < debutBroches[f + 1]; ++j) {
                    const auto p = static_cast<std::size_t>(places[static_cast<std::size_t>(j)]);
                    rangDeBroche[p] = table.Valeur(folio, fiches->Broches[p].Pos);
                }
                table.Oublier(folio);
            }
        },
        [](std::size_t) {});
    // Names and junctions join items of any sheets: on this thread, after.
    std::unordered_map<QString, int> noms;
    ParNoms([&](int r, const QString& nom) {
        const auto [it, neuf] = noms.try_emplace(nom, r);
        if (!neuf)
            ensembles.Unir(r, it->second);
    });
    ParJonctions(*LJonction, [&](const std::vector<int>& horizontaux, const std::vector<int>& verticaux) {
        // Both sides of a junction are one net.
        for (int r : horizontaux)
            ensembles.Unir(r, verticaux.front());
        for (int r : verticaux)
            ensembles.Unir(r, horizontaux.front());
    });
    // The nets in the order of their first item; the pins in the order of
    // the records within each net, as BrochesDuReseau gives them.
    std::vector<int> numero(static_cast<std::size_t>(n), -1);
    int reseaux = 0;
    for (int r = 0; r < n; ++r) {
        if (!x.Present(r))
            continue;
        int& k = numero[static_cast<std::size_t>(ensembles.Racine(r))];
        if (k < 0)
            k = reseaux++;
    }
    const auto reseauDe = [&](int r) { return numero[static_cast<std::size_t>(ensembles.Racine(r))]; };
    if (AItems) {
        // Placed in the order of the ranks.
        const auto reseauItem = [&](std::size_t r) { return x.Present(static_cast<int>(r)) ? reseauDe(static_cast<int>(r)) : -1; };
        CompterParReseau(AItems->Debut, reseaux, static_cast<std::size_t>(n), reseauItem);
        AItems->Items.assign(static_cast<std::size_t>(AItems->Debut.back()), nullptr);
        PoserParReseau(AItems->Debut, static_cast<std::size_t>(n), reseauItem,
                       [&](std::size_t r, std::size_t place) { AItems->Items[place] = x.Items[r]; });
    }
    // Each pin's net in place of its first rank.
    for (int& k : rangDeBroche)
        if (k >= 0)
            k = reseauDe(k);
    const auto reseauBroche = [&](std::size_t p) { return rangDeBroche[p]; };
    CompterParReseau(AResultat.Debut, reseaux, rangDeBroche.size(), reseauBroche);
    AResultat.Broches.resize(static_cast<std::size_t>(AResultat.Debut.back()));
    AResultat.Places.resize(AResultat.Broches.size());
    PoserParReseau(AResultat.Debut, rangDeBroche.size(), reseauBroche, [&](std::size_t p, std::size_t place) {
        const TFicheBroche& b = fiches->Broches[p];
        AResultat.Broches[place] = {fiches->Symboles[static_cast<std::size_t>(b.Symbole)].Symbole, b.Broche};
        AResultat.Places[place] = static_cast<int>(p);
    });
    return true;
}

std::span<const TBrocheReseau> TBrochesDesReseaux::Reseau(int ANumero) const
{
    VerifierIndex(ANumero, Count());
    const auto debut = static_cast<std::size_t>(Debut[static_cast<std::size_t>(ANumero)]);
    const auto fin = static_cast<std::size_t>(Debut[static_cast<std::size_t>(ANumero) + 1]);
    return std::span<const TBrocheReseau>(Broches).subspan(debut, fin - debut);
}

void TListRech::EnleverTousLesReseaux(TBrochesDesReseaux& AResultat)
{
    Repartir(AResultat, nullptr);
    for (TRech*& item : d->Items)
        item = nullptr;
    d->EnlevesAvant = d->Nombre();
    m_restants = 0;
}

void TListRech::TousLesReseaux(TBrochesDesReseaux& AResultat, TItemsDesReseaux& AItems) const
{
    Fabriquer();
    Repartir(AResultat, &AItems);
    // The items are out: a caller may rename them before a search.
    d->Distribues = true;
}

void TListRech::Repartir(TBrochesDesReseaux& AResultat, TItemsDesReseaux* AItems) const
{
    AResultat.Debut.assign(1, 0);
    AResultat.Broches.clear();
    AResultat.Places.clear();
    Donnees& x = *d;
    const int n = x.Nombre();
    // The nets in the order of their first item, then the pins: a pin lies
    // where items end, it is of their net. Pins in list order within each
    // net, as BrochesDuReseau gives them.
    const auto repartir = [&](auto&& racineItem, auto&& racineBout, std::size_t racines) {
        std::vector<int> numero(racines, -1);
        int reseaux = 0;
        for (int r = 0; r < n; ++r) {
            if (!x.Present(r))
                continue;
            int& k = numero[static_cast<std::size_t>(racineItem(r))];
            if (k < 0)
                k = reseaux++;
        }
        if (AItems) {
            // Placed in the order of the ranks.
            const auto reseauItem = [&](std::size_t r) {
                return x.Present(static_cast<int>(r)) ? numero[static_cast<std::size_t>(racineItem(static_cast<int>(r)))]
                                                      : -1;
            };
            CompterParReseau(AItems->Debut, reseaux, static_cast<std::size_t>(n), reseauItem);
            AItems->Items.assign(static_cast<std::size_t>(AItems->Debut.back()), nullptr);
            PoserParReseau(AItems->Debut, static_cast<std::size_t>(n), reseauItem,
                           [&](std::size_t r, std::size_t place) { AItems->Items[place] = x.Items[r]; });
        }
        std::vector<int> parBroche(x.ListeBroches.size(), -1);
        for (std::size_t i = 0; i < x.ListeBroches.size(); ++i) {
            const int racine = racineBout(x.ListeBroches[i].Cle);
            parBroche[i] = racine < 0 ? -1 : numero[static_cast<std::size_t>(racine)];
        }
        const auto reseauBroche = [&](std::size_t i) { return parBroche[i]; };
        CompterParReseau(AResultat.Debut, reseaux, parBroche.size(), reseauBroche);
        AResultat.Broches.resize(static_cast<std::size_t>(AResultat.Debut.back()));
        AResultat.Places.resize(AResultat.Broches.size());
        PoserParReseau(AResultat.Debut, parBroche.size(), reseauBroche, [&](std::size_t i, std::size_t place) {
            AResultat.Broches[place] = x.ListeBroches[i].Pointeurs;
            AResultat.Places[place] = x.ListeBroches[i].Fiche;
        });
    };
    if (!x.Indexe && LJonction) {
        EnsemblesRech parFolio(static_cast<std::size_t>(n));
        if (RepartirParFolio(parFolio, AResultat, AItems)) {
            return;
        }
    }
    if (!x.Indexe && LJonction) {
        // Nothing searched yet: the nets straight from the end points, names
        // and junctions, by union-find over the items alone, each group held
        // by its first item. The groups' lists, which only a net-by-net
        // search reads, are never made; nor are the end points' pins.
        EnsemblesRech ensembles(static_cast<std::size_t>(n));
        std::vector<int> premier;
        premier.reserve(static_cast<std::size_t>(n) + 16);
        // The pins from the records, looked up a sheet at a time while its
        // end points are still in the caches when both come sheet after
        // sheet; from the list afterwards otherwise. Same pins, same order.
        const TFichesSymboles* fiches = LSymbole && x.Fiches && x.Fiches->Decrit(*LSymbole) ? x.Fiches : nullptr;
        const bool brochesParFolio =
            fiches
            && std::is_sorted(fiches->Broches.begin(), fiches->Broches.end(),
                              [](const TFicheBroche& a, const TFicheBroche& b) { return a.Folio < b.Folio; });
        x.ListeBroches.clear();
        x.Broches = TGroupes();
        x.BrochesPour = -1;
        if (brochesParFolio)
            x.ListeBroches.reserve(fiches->Broches.size());
        std::size_t prochaine = 0;
        Grouper(
            *LJonction, false,
            [&](int r, int g) {
                if (static_cast<std::size_t>(g) >= premier.size())
                    premier.resize(static_cast<std::size_t>(g) + 1, -1);
                int& p = premier[static_cast<std::size_t>(g)];
                if (p < 0)
                    p = r;
                else
                    ensembles.Unir(r, p);
            },
            [&](const std::vector<int>& horizontaux, const std::vector<int>& verticaux, int, int) {
                // Both sides of a junction are one net.
                for (int r : horizontaux)
                    ensembles.Unir(r, verticaux.front());
                for (int r : verticaux)
                    ensembles.Unir(r, horizontaux.front());
            },
            [&](int AFolio) {
                if (!brochesParFolio)
                    return;
                for (; prochaine < fiches->Broches.size() && fiches->Broches[prochaine].Folio <= AFolio; ++prochaine)
                    AjouterBrocheFiche(prochaine, nullptr);
                // Nothing asks for that sheet's end points any more: its
                // table's memory goes to the next sheet's.
                x.PointsBouts.Oublier(AFolio);
            });
        if (!brochesParFolio) {
            if (LSymbole)
                ListerBroches(false);
            else
                x.ListeBroches.clear();
        }
        repartir([&](int r) { return ensembles.Racine(r); },
                 [&](int cle) {
                     const int p = cle >= 0 && static_cast<std::size_t>(cle) < premier.size()
                                       ? premier[static_cast<std::size_t>(cle)]
                                       : -1;
                     return p < 0 ? -1 : ensembles.Racine(p);
                 },
                 static_cast<std::size_t>(n));
        x.ListeBroches.clear();
    } else {
        if (LSymbole && x.BrochesPour != LSymbole->Count())
            ActualiserBroches();
        // An item and the groups its visit expands, and a group and its members,
        // are one net: a visit goes from an item to the groups it expands and on
        // to their members. A junction's horizontal items expand the group of
        // its vertical ones and the other way round, so both sides are one net;
        // whole nets leave the list, so no junction has one side left alone.
        EnsemblesRech ensembles(static_cast<std::size_t>(n + x.Groupes.NombreCles()));
        for (int r = 0; r < n; ++r)
            if (x.Present(r))
                for (const int g : x.GroupesDe.Groupe(r))
                    ensembles.Unir(r, n + g);
        for (int g = 0; g < x.Groupes.NombreCles(); ++g)
            for (const int m : x.Groupes.Groupe(g))
                if (x.Present(m))
                    ensembles.Unir(m, n + g);
        repartir([&](int r) { return ensembles.Racine(r); }, [&](int cle) { return ensembles.Racine(n + cle); },
                 static_cast<std::size_t>(n + x.Groupes.NombreCles()));
    }
}

TRech* TListRech::RechDuFil(const TFilBus* Fx) const
{
    d->Distribues = true;
    Fabriquer();
    if (!d->Indexe)
        Indexer(*LJonction);
    if (!d->ParFilFait) {
        for (TRech* item : d->Items)
            if (item && item->Fil && !item->FilCree)
                d->ParFil.emplace_back(item->Fil, item->Rang());
        std::stable_sort(d->ParFil.begin(), d->ParFil.end(),
                         [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
        d->ParFilFait = true;
    }
    // The items of one wire lie together, by rank.
    auto it = std::lower_bound(d->ParFil.begin(), d->ParFil.end(), Fx,
                               [](const auto& e, const TFilBus* f) { return std::less<>()(e.first, f); });
    for (; it != d->ParFil.end() && it->first == Fx; ++it)
        if (d->Present(it->second))
            return d->Items[it->second];
    return nullptr;
}

bool TListRech::ReseauDuFil(const TFilBus* Fx, TReseauRech& LResultR) const
{
    TRech* r = RechDuFil(Fx);
    if (r)
        ChercherReseau(*r, LResultR);
    return r != nullptr;
}

void TListRech::ChercherReseauFil(const TFilBus* Fx, TListFBu& LResultF) const
{
    TReseauRech reseau;
    if (!ReseauDuFil(Fx, reseau))
        return;
    std::unordered_map<const TObjet*, bool> deja;
    for (TObjet* o : LResultF)
        deja.emplace(o, true);
    for (const TRech* item : reseau.Items())
        if (!item->FilCree && deja.try_emplace(item->Fil, true).second)
            LResultF.Add(item->Fil);
}

void TListRech::ChercherReseauFil(const TFilBus* Fx, TListSym& LResultS, TListFBu& LResultF,
                                  TListEntB& LResultE) const
{
    TReseauRech reseau;
    if (!ReseauDuFil(Fx, reseau))
        return;
    std::unordered_map<const TObjet*, bool> deja;
    for (const TListObjet* l : {static_cast<const TListObjet*>(&LResultS), static_cast<const TListObjet*>(&LResultF),
                                static_cast<const TListObjet*>(&LResultE)})
        for (TObjet* o : *l)
            deja.emplace(o, true);
    for (const TRech* item : reseau.Items()) {
        TObjet* o = item->ObjetQV;
        if (!o || !deja.try_emplace(o, true).second)
            continue;
        if (dynamic_cast<TSymbole*>(o))
            LResultS.Add(o);
        else if (dynamic_cast<TFilBus*>(o))
            LResultF.Add(o);
        else if (dynamic_cast<TEntreBus*>(o))
            LResultE.Add(o);
    }
}

void TListRech::ActualiserBroches() const
{
    if (!d->Indexe && LJonction)
        Indexer(*LJonction);
    ListerBroches(true);
}

void TListRech::AjouterBrocheFiche(std::size_t APlace, std::vector<std::pair<int, int>>* AParBout) const
{
    Donnees& x = *d;
    const TFicheBroche& b = x.Fiches->Broches[APlace];
    const TFicheSymbole& s = x.Fiches->Symboles[static_cast<std::size_t>(b.Symbole)];
    if (s.Alim || !b.Visible)
        return;
    const int g = x.PointsBouts.Valeur(b.Folio, b.Pos);
    if (g < 0)
        return;
    if (AParBout)
        AParBout->emplace_back(g, static_cast<int>(x.ListeBroches.size()));
    x.ListeBroches.push_back({b.Symbole, static_cast<int>(APlace) - s.PremiereBroche, {s.Symbole, b.Broche},
                              static_cast<int>(APlace), g});
}

void TListRech::ListerBroches(bool AvecGroupes) const
{
    Donnees& x = *d;
    x.ListeBroches.clear();
    x.Broches = TGroupes();
    x.BrochesPour = -1;
    if (!LSymbole)
        return;
    std::vector<std::pair<int, int>> parBout;
    if (x.Fiches && x.Fiches->Decrit(*LSymbole)) {
        x.ListeBroches.reserve(x.Fiches->Broches.size());
        if (AvecGroupes)
            parBout.reserve(x.Fiches->Broches.size());
        for (std::size_t p = 0; p < x.Fiches->Broches.size(); ++p)
            AjouterBrocheFiche(p, AvecGroupes ? &parBout : nullptr);
    } else {
        for (int i = 0; i < LSymbole->Count(); ++i) {
            const TSymbole& s = *LSymbole->Symbole(i);
            if (s.IsAlim())
                continue;
            for (int b = 0; b < s.LBr.Count(); ++b) {
                const TBroche& br = *s.LBr.Broche(b);
                // A pin where no item ends is in no net.
                const int g = x.PointsBouts.Valeur(s.Folio(), br.Pos);
                if (g < 0 || !s.BrocheVisible(br))
                    continue;
                if (AvecGroupes)
                    parBout.emplace_back(g, static_cast<int>(x.ListeBroches.size()));
                x.ListeBroches.push_back({i, b, {LSymbole->Symbole(i), s.LBr.Broche(b)}, -1, g});
            }
        }
    }
    // Without the groups the pins answer no net query: the next one lists them again.
    if (!AvecGroupes)
        return;
    x.Broches.Construire(parBout, x.PointsBouts.Count());
    x.BrochesPour = LSymbole->Count();
}

TRech* TReseauRech::operator[](int AIndex) const
{
    VerifierIndex(AIndex, Count());
    return m_items[static_cast<std::size_t>(AIndex)];
}

bool TReseauRech::IsDansReseau(const TRech* R) const
{
    return std::find(m_items.begin(), m_items.end(), R) != m_items.end();
}

std::vector<TBrocheReseau> TReseauRech::BrochesDuReseau() const
{
    std::vector<TBrocheReseau> resultat;
    BrochesDuReseau(resultat, nullptr);
    return resultat;
}

void TReseauRech::BrochesDuReseau(std::vector<TBrocheReseau>& resultat, std::vector<int>* APlaces) const
{
    resultat.clear();
    if (APlaces)
        APlaces->clear();
    if (!m_liste || !m_liste->LSymbole)
        return;
    const TListSym& symboles = *m_liste->LSymbole;
    if (m_liste->d->BrochesPour != symboles.Count())
        m_liste->ActualiserBroches();
    const TListRech::Donnees& x = *m_liste->d;
    // Places in ListeBroches, which is in the order of the result; kept
    // from net to net, as the candidates of a search.
    std::vector<int>& trouvees = x.Trouvees;
    trouvees.clear();
    for (const TRech* item : m_items)
        for (const int g : x.BoutsItem[static_cast<std::size_t>(item->Rang())])
            if (g >= 0)
                for (int i : x.Broches.Groupe(g))
                    trouvees.push_back(i);
    TrierSansDoublon(trouvees);
    resultat.reserve(trouvees.size());
    for (const int i : trouvees) {
        const TListRech::Donnees::BrocheIndexee& b = x.ListeBroches[static_cast<std::size_t>(i)];
        resultat.push_back(b.Pointeurs);
        if (APlaces)
            APlaces->push_back(b.Fiche);
    }
}

void TReseauRech::BrocheDuReseau(TListBro& LResultBroche) const
{
    std::unordered_map<const TObjet*, bool> deja;
    for (TObjet* o : LResultBroche)
        deja.emplace(o, true);
    for (const TBrocheReseau& br : BrochesDuReseau())
        if (deja.try_emplace(br.Broche, true).second)
            LResultBroche.Add(br.Broche);
}

TRech* TReseauRech::BrocheRelieAuReseau(const TSymbole& S, const TBroche& B) const
{
    if (!S.BrocheVisible(B))
        return nullptr;
    for (TRech* item : m_items) {
        const TFilBus& f = *item->Fil;
        if (f.Folio() == S.Folio() && (f.A1 == B.Pos || f.A2 == B.Pos))
            return item;
    }
    return nullptr;
}

QString TReseauRech::LabelDuReseau() const
{
    for (const TRech* item : m_items)
        if (!item->Label1.isEmpty())
            return item->Label1;
    for (const TRech* item : m_items)
        if (!item->Label2.isEmpty())
            return item->Label2;
    return {};
}

int TReseauRech::NbFilSupLongueur(int ALongueur) const
{
    int n = 0;
    for (const TRech* item : m_items)
        if (!item->FilCree && item->Fil->Longueur() > ALongueur)
            ++n;
    return n;
}
