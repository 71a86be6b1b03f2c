#include "core/analysis/rech.h"

#include "core/foundation/geometry.h"
#include "core/platform/checked.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

// A point of one sheet, the key of every index of the search.
struct CleFolioPoint {
    int Folio = 0;
    int X = 0;
    int Y = 0;
    friend bool operator==(const CleFolioPoint&, const CleFolioPoint&) = default;
};

// A full 64-bit mix (splitmix64), so that the regular grid of coordinates
// does not pile up in a few buckets.
std::uint64_t MelangeRech(std::uint64_t h)
{
    h += 0x9E3779B97F4A7C15ULL;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
    return h ^ (h >> 31);
}

struct HacheFolioPoint {
    std::size_t operator()(const CleFolioPoint& c) const noexcept
    {
        const std::uint64_t xy = (std::uint64_t(static_cast<std::uint32_t>(c.X)) << 32)
                                 | static_cast<std::uint32_t>(c.Y);
        return static_cast<std::size_t>(MelangeRech(xy ^ MelangeRech(static_cast<std::uint32_t>(c.Folio))));
    }
};

// A line of a sheet: a row (horizontal) or a column (vertical).
struct CleLigne {
    int Folio = 0;
    int Coord = 0;
    friend bool operator==(const CleLigne&, const CleLigne&) = default;
};

struct HacheLigne {
    std::size_t operator()(const CleLigne& c) const noexcept
    {
        return static_cast<std::size_t>(MelangeRech((std::uint64_t(static_cast<std::uint32_t>(c.Folio)) << 32)
                                                    | static_cast<std::uint32_t>(c.Coord)));
    }
};

// Segments indexed for "which ones hold this point" (their box, edges
// included, as TFilBus.PointSurHV tests it): horizontal ones (zero-length
// ones among them) by row, vertical ones by column, the others by sheet.
class IndexSegmentsRech {
public:
    explicit IndexSegmentsRech(std::vector<const TFilBus*> ASegments) : m_segments(std::move(ASegments))
    {
        for (int i = 0; i < static_cast<int>(m_segments.size()); ++i) {
            const TFilBus& f = *m_segments[i];
            if (f.IsHorizontal())
                m_lignes[{f.Folio(), f.A1.Y}].push_back(i);
            else if (f.IsVertical())
                m_colonnes[{f.Folio(), f.A1.X}].push_back(i);
            else
                m_obliques[f.Folio()].push_back(i);
        }
    }

    // The indexes of the segments holding P on sheet AFolio, in increasing order.
    std::vector<int> Contenant(int AFolio, TPoint P) const
    {
        std::vector<int> r;
        const auto tenir = [&](const std::vector<int>& candidats) {
            for (int i : candidats)
                if (PointDansCadre(P, m_segments[i]->A1, m_segments[i]->A2))
                    r.push_back(i);
        };
        if (auto it = m_lignes.find({AFolio, P.Y}); it != m_lignes.end())
            tenir(it->second);
        if (auto it = m_colonnes.find({AFolio, P.X}); it != m_colonnes.end())
            tenir(it->second);
        if (auto it = m_obliques.find(AFolio); it != m_obliques.end())
            tenir(it->second);
        std::sort(r.begin(), r.end());
        return r;
    }

private:
    std::vector<const TFilBus*> m_segments;
    std::unordered_map<CleLigne, std::vector<int>, HacheLigne> m_lignes;
    std::unordered_map<CleLigne, std::vector<int>, HacheLigne> m_colonnes;
    std::unordered_map<int, std::vector<int>> m_obliques;
};

// Labels indexed for "which ones lie on this wire", in label-list order.
class IndexLabelsRech {
public:
    explicit IndexLabelsRech(const TListLab& LL) : m_labels(LL)
    {
        for (int i = 0; i < LL.Count(); ++i) {
            const TLabele& l = *LL.Label(i);
            m_lignes[{l.Folio(), l.Pos().Y}].push_back({l.Pos().X, i});
            m_colonnes[{l.Folio(), l.Pos().X}].push_back({l.Pos().Y, i});
            m_parFolio[l.Folio()].push_back(i);
        }
        for (auto* table : {&m_lignes, &m_colonnes})
            for (auto& [cle, v] : *table)
                std::sort(v.begin(), v.end());
    }

    std::vector<int> SurLeFil(const TFilBus& F) const
    {
        std::vector<int> r;
        const auto parcourir = [&](const auto& table, CleLigne cle, int a, int b) {
            const auto it = table.find(cle);
            if (it == table.end())
                return;
            const auto& v = it->second;
            for (auto p = std::lower_bound(v.begin(), v.end(), std::pair{std::min(a, b), -1});
                 p != v.end() && p->first <= std::max(a, b); ++p)
                r.push_back(p->second);
        };
        if (F.IsHorizontal()) {
            parcourir(m_lignes, {F.Folio(), F.A1.Y}, F.A1.X, F.A2.X);
        } else if (F.IsVertical()) {
            parcourir(m_colonnes, {F.Folio(), F.A1.X}, F.A1.Y, F.A2.Y);
        } else if (auto it = m_parFolio.find(F.Folio()); it != m_parFolio.end()) {
            for (int i : it->second)
                if (PointDansCadre(m_labels.Label(i)->Pos(), F.A1, F.A2))
                    r.push_back(i);
        }
        std::sort(r.begin(), r.end());
        return r;
    }

private:
    const TListLab& m_labels;
    std::unordered_map<CleLigne, std::vector<std::pair<int, int>>, HacheLigne> m_lignes;
    std::unordered_map<CleLigne, std::vector<std::pair<int, int>>, HacheLigne> m_colonnes;
    std::unordered_map<int, std::vector<int>> m_parFolio;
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
    // Every item made by Init, by rank; an item taken out is freed and its
    // entry left empty.
    std::vector<std::unique_ptr<TRech>> Items;
    int Premier = 0;

    // The groups, each a list of ranks in increasing order, and for each item
    // the groups its visit expands (CSR: the groups of item r are
    // GroupesDe[DebutGroupesDe[r] .. DebutGroupesDe[r + 1]]).
    bool Indexe = false;
    std::vector<std::vector<int>> Groupes;
    std::vector<int> DebutGroupesDe;
    std::vector<int> GroupesDe;
    // The ranks of the items of each document wire.
    std::unordered_map<const TFilBus*, std::vector<int>> ParFil;

    // Per search: a mark equal to Appel says "in the result" or "expanded".
    mutable int Appel = 0;
    mutable std::vector<int> MarqueItem;
    mutable std::vector<int> MarqueGroupe;

    // The visible pins of the symbols of LSymbole that are no power symbols,
    // by connection point: (symbol index, pin index) in increasing order.
    mutable std::unordered_map<CleFolioPoint, std::vector<std::pair<int, int>>, HacheFolioPoint> Broches;
    mutable int BrochesPour = -1;

    bool Present(int r) const { return Items[r] != nullptr; }
};

TListRech::TListRech() : d(std::make_unique<Donnees>()) {}
TListRech::~TListRech() = default;

TRech* TListRech::Ajouter(std::unique_ptr<TRech> R)
{
    R->m_rang = VersEntier(static_cast<std::int64_t>(d->Items.size()));
    d->Items.push_back(std::move(R));
    ++m_restants;
    return d->Items.back().get();
}

void TListRech::Init(const TListSym& LS0, const TListFBu& LF0, const TListJon& LJ0, const TListLab& LL0,
                     const TListEntB& LE0, int ACible)
{
    LSymbole = &LS0;
    LJonction = &LJ0;
    std::vector<const TFilBus*> fils;
    fils.reserve(static_cast<std::size_t>(LF0.Count()));
    for (int i = 0; i < LF0.Count(); ++i)
        fils.push_back(LF0.FilBus(i));

    // 1. Wires and buses, with the first two labels lying on them.
    const IndexLabelsRech labels(LL0);
    for (int i = 0; i < LF0.Count(); ++i) {
        TFilBus* f = LF0.FilBus(i);
        auto r = std::make_unique<TRech>(false);
        r->Fil = f;
        r->ObjetQV = f;
        const std::vector<int> surFil = labels.SurLeFil(*f);
        if (!surFil.empty()) {
            r->Label1 = LL0.Label(surFil[0])->Text;
            r->Label2 = surFil.size() > 1 ? LL0.Label(surFil[1])->Text : r->Label1;
        }
        Ajouter(std::move(r));
    }

    // 2. Terminals, and current probes outside simulation: every wire at every
    // pin carries the symbol's one name, so the symbol connects straight through.
    const IndexSegmentsRech segments(fils);
    for (int i = 0; i < LS0.Count(); ++i) {
        TSymbole* s = LS0.Symbole(i);
        if (!s->IsBorne() && !(s->Divers.Special == sSondeI && ACible < 2))
            continue;
        const QString nom = NomBorneRech(i);
        for (int b = 0; b < s->LBr.Count(); ++b) {
            for (int k : segments.Contenant(s->Folio(), s->LBr.Broche(b)->Pos)) {
                auto r = std::make_unique<TRech>(false);
                r->Fil = LF0.FilBus(k);
                r->Label1 = nom;
                r->Label2 = nom;
                r->ObjetQV = s;
                Ajouter(std::move(r));
            }
        }
    }

    // 3. Power symbols, at their supply pin.
    for (int i = 0; i < LS0.Count(); ++i) {
        TSymbole* s = LS0.Symbole(i);
        TPoint p;
        if (!PointAlimentation(*s, p))
            continue;
        auto r = std::make_unique<TRech>(true, p, s->Folio());
        r->Label1 = s->Nom();
        r->Label2 = r->Label1;
        r->ObjetQV = s;
        Ajouter(std::move(r));
    }

    // 4. Bus entries, at their first point.
    for (int i = 0; i < LE0.Count(); ++i) {
        TEntreBus* e = LE0.EntreBus(i);
        auto r = std::make_unique<TRech>(true, e->A1, e->Folio());
        r->Label1 = e->Text;
        r->Label2 = e->Text;
        r->ObjetQV = e;
        Ajouter(std::move(r));
    }
}

// Built at the first search rather than in Init, so that a caller may rename
// items first (the circuit file calls its ground "0").
void TListRech::Indexer(const TListJon& LJ0) const
{
    Donnees& x = *d;
    const int n = static_cast<int>(x.Items.size());
    std::vector<std::pair<int, int>> expansions; // (rank, group)
    const auto nouveauGroupe = [&x]() {
        x.Groupes.emplace_back();
        return static_cast<int>(x.Groupes.size()) - 1;
    };

    std::unordered_map<CleFolioPoint, int, HacheFolioPoint> bouts;
    std::unordered_map<QString, int> noms;
    std::vector<const TFilBus*> filsItems(static_cast<std::size_t>(n), nullptr);
    for (int r = 0; r < n; ++r) {
        const TRech* item = x.Items[r].get();
        if (!item || !item->Fil)
            continue;
        const TFilBus& f = *item->Fil;
        filsItems[r] = &f;
        if (!item->FilCree)
            x.ParFil[&f].push_back(r);
        for (TPoint p : {f.A1, f.A2}) {
            auto [it, neuf] = bouts.try_emplace({f.Folio(), p.X, p.Y}, -1);
            if (neuf)
                it->second = nouveauGroupe();
            x.Groupes[it->second].push_back(r);
            expansions.emplace_back(r, it->second);
            // A point wire has one end.
            if (f.A1 == f.A2)
                break;
        }
    }
    for (int r = 0; r < n; ++r) {
        const TRech* item = x.Items[r].get();
        if (!item || item->Label1.isEmpty() || item->Label2.isEmpty())
            continue;
        for (const QString* nom : {&item->Label1, &item->Label2}) {
            if (nom == &item->Label2 && item->Label2 == item->Label1)
                continue;
            auto [it, neuf] = noms.try_emplace(*nom, -1);
            if (neuf)
                it->second = nouveauGroupe();
            x.Groupes[it->second].push_back(r);
            expansions.emplace_back(r, it->second);
        }
    }

    // Through a junction, a horizontal item joins a vertical one (a point item
    // is both); two items of one direction do not join there.
    std::vector<const TFilBus*> segments;
    std::vector<int> rangs;
    for (int r = 0; r < n; ++r) {
        if (filsItems[r] && filsItems[r]->HoriVerti()) {
            segments.push_back(filsItems[r]);
            rangs.push_back(r);
        }
    }
    const IndexSegmentsRech index(segments);
    std::unordered_map<CleFolioPoint, bool, HacheFolioPoint> vues;
    for (int j = 0; j < LJ0.Count(); ++j) {
        const TJonction& jn = *LJ0.Jonction(j);
        if (!vues.try_emplace({jn.Folio(), jn.Pos().X, jn.Pos().Y}, true).second)
            continue;
        std::vector<int> horizontaux;
        std::vector<int> verticaux;
        for (int k : index.Contenant(jn.Folio(), jn.Pos())) {
            if (segments[k]->IsHorizontal())
                horizontaux.push_back(rangs[k]);
            if (segments[k]->IsVertical())
                verticaux.push_back(rangs[k]);
        }
        if (horizontaux.empty() || verticaux.empty())
            continue;
        const int gH = nouveauGroupe();
        const int gV = nouveauGroupe();
        for (int r : horizontaux)
            expansions.emplace_back(r, gV);
        for (int r : verticaux)
            expansions.emplace_back(r, gH);
        x.Groupes[gH] = std::move(horizontaux);
        x.Groupes[gV] = std::move(verticaux);
    }

    std::sort(expansions.begin(), expansions.end());
    expansions.erase(std::unique(expansions.begin(), expansions.end()), expansions.end());
    x.DebutGroupesDe.assign(static_cast<std::size_t>(n) + 1, 0);
    x.GroupesDe.clear();
    x.GroupesDe.reserve(expansions.size());
    for (const auto& [r, g] : expansions) {
        ++x.DebutGroupesDe[static_cast<std::size_t>(r) + 1];
        x.GroupesDe.push_back(g);
    }
    for (int r = 0; r < n; ++r)
        x.DebutGroupesDe[r + 1] += x.DebutGroupesDe[r];
    x.MarqueItem.assign(static_cast<std::size_t>(n), 0);
    x.MarqueGroupe.assign(x.Groupes.size(), 0);
    x.Indexe = true;
}

TRech* TListRech::Premier() const
{
    while (d->Premier < static_cast<int>(d->Items.size()) && !d->Present(d->Premier))
        ++d->Premier;
    return d->Premier < static_cast<int>(d->Items.size()) ? d->Items[d->Premier].get() : nullptr;
}

std::vector<TRech*> TListRech::Restants() const
{
    std::vector<TRech*> r;
    r.reserve(static_cast<std::size_t>(m_restants));
    for (const auto& item : d->Items)
        if (item)
            r.push_back(item.get());
    return r;
}

void TListRech::ChercherReseau(TRech& RechX, TReseauRech& LResultR) const
{
    if (!d->Indexe)
        Indexer(*LJonction);
    Donnees& x = *d;
    LResultR.m_liste = this;
    LResultR.m_items.clear();
    const int graine = RechX.Rang();
    VerifierIndex(graine, static_cast<std::int64_t>(x.Items.size()));
    if (x.Items[graine].get() != &RechX)
        return;
    const int appel = ++x.Appel;
    x.MarqueItem[graine] = appel;
    LResultR.m_items.push_back(&RechX);
    std::vector<int> candidats;
    for (std::size_t v = 0; v < LResultR.m_items.size(); ++v) {
        const int r = LResultR.m_items[v]->Rang();
        candidats.clear();
        for (int k = x.DebutGroupesDe[r]; k < x.DebutGroupesDe[r + 1]; ++k) {
            const int g = x.GroupesDe[k];
            if (x.MarqueGroupe[g] == appel)
                continue;
            x.MarqueGroupe[g] = appel;
            for (int m : x.Groupes[g])
                if (x.MarqueItem[m] != appel && x.Present(m))
                    candidats.push_back(m);
        }
        std::sort(candidats.begin(), candidats.end());
        for (int m : candidats) {
            if (x.MarqueItem[m] == appel)
                continue;
            x.MarqueItem[m] = appel;
            LResultR.m_items.push_back(x.Items[m].get());
        }
    }
}

void TListRech::Enlever(const TReseauRech& AReseau)
{
    for (TRech* r : AReseau.m_items) {
        const int rang = r->Rang();
        VerifierIndex(rang, static_cast<std::int64_t>(d->Items.size()));
        if (d->Items[rang].get() == r) {
            d->Items[rang].reset();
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

TRech* TListRech::RechDuFil(const TFilBus* Fx) const
{
    if (!d->Indexe)
        Indexer(*LJonction);
    const auto it = d->ParFil.find(Fx);
    if (it == d->ParFil.end())
        return nullptr;
    for (int r : it->second)
        if (d->Present(r))
            return d->Items[r].get();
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
    d->Broches.clear();
    d->BrochesPour = -1;
    if (!LSymbole)
        return;
    for (int i = 0; i < LSymbole->Count(); ++i) {
        const TSymbole& s = *LSymbole->Symbole(i);
        if (s.IsAlim())
            continue;
        for (int b = 0; b < s.LBr.Count(); ++b) {
            const TBroche& br = *s.LBr.Broche(b);
            if (s.BrocheVisible(br))
                d->Broches[{s.Folio(), br.Pos.X, br.Pos.Y}].emplace_back(i, b);
        }
    }
    d->BrochesPour = LSymbole->Count();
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
    if (!m_liste || !m_liste->LSymbole)
        return resultat;
    const TListSym& symboles = *m_liste->LSymbole;
    if (m_liste->d->BrochesPour != symboles.Count())
        m_liste->ActualiserBroches();
    const auto& index = m_liste->d->Broches;
    std::vector<std::pair<int, int>> trouvees;
    for (const TRech* item : m_items) {
        const TFilBus& f = *item->Fil;
        for (TPoint p : {f.A1, f.A2}) {
            if (const auto it = index.find({f.Folio(), p.X, p.Y}); it != index.end())
                trouvees.insert(trouvees.end(), it->second.begin(), it->second.end());
            if (f.A1 == f.A2)
                break;
        }
    }
    std::sort(trouvees.begin(), trouvees.end());
    trouvees.erase(std::unique(trouvees.begin(), trouvees.end()), trouvees.end());
    resultat.reserve(trouvees.size());
    for (const auto& [s, b] : trouvees) {
        TSymbole* sym = symboles.Symbole(s);
        resultat.push_back({sym, sym->LBr.Broche(b)});
    }
    return resultat;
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
