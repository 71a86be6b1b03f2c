/*
 * Connectivity searches over the document's wires and buses (TListFBu) and bus entries
 * (TListEntB): wires under or on a symbol, wires ending at a point or at both ends of a wire,
 * counts of wires at a point, junctions to add where wires make a T, and the net reached from one
 * wire. Most searches walk only ObjetsDeFeuille of the sheet and still test each object's Folio.
 * Several searches call Permuter on the wires they return, leaving the end at the searched point
 * as A2, and callers count on that order. GrilleFils and the point and span indexes keep the T and
 * net searches from trying every pair while keeping the result order of a plain walk.
 */
#include "core/model/connectivity/connexions.h"

#include "core/foundation/geometry.h"
#include "core/foundation/journal.h"
#include "core/foundation/numbers.h"
#include "core/foundation/texts.h"
#include "core/model/connectivity/indexpoints.h"
#include "core/platform/checked.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

// A wire, not a bus, on sheet Fe.
bool EstFilDuFolio(const TFilBus* F, int Fe)
{
    return F->IsFil() && F->Folio() == Fe;
}

// The pairs of facing pins of a symbol, freed when the holder goes.
class PairesBroches {
public:
    // The pairs are found once, at construction; the destructor frees the T2Broche items, which is
    // why the holder cannot be copied.
    explicit PairesBroches(const TSymbole& S) { S.Chercher2BrFaceAFace(m_liste); }
    ~PairesBroches() { m_liste.FreeObjetPointe(); }
    PairesBroches(const PairesBroches&) = delete;
    PairesBroches& operator=(const PairesBroches&) = delete;

    int Count() const { return m_liste.Count(); }
    const T2Broche& Paire(int i) const { return *m_liste.Item<T2Broche>(i); }

private:
    TListObjet m_liste;
};

// The objects of sheet Fe (0 to FolioMaxSet), shared, in list order, as
// GarderSelonFolio keeps them for that sheet alone: the document's lists
// give that sheet's objects only to look at.
void GarderObjetsDuFolio(const TListObjet& L, int Fe, TListObjet& LResult)
{
    // LResult is emptied first and receives the objects themselves, not copies; an entry without a
    // sheet raises EInvalidCast.
    LResult.Clear();
    for (TObjet* objet : L.ObjetsDeFeuille(Fe)) {
        TAvecFolio* o = objet ? objet->CommeAvecFolio() : nullptr;
        if (!o) [[unlikely]]
            throw EInvalidCast(QStringLiteral("Transtypage incorrect"));
        // The sheet is tested again on each object that ObjetsDeFeuille gives.
        if (o->Folio() == Fe)
            LResult.Add(o);
    }
}

// The junctions of one sheet, shared.
void JonctionsDuFolio(const TListJon& LJ, int Fe, TListJon& LResult)
{
    // A sheet index outside every set leaves the working list empty.
    if (Fe < 0 || Fe > FolioMaxSet) {
        LResult.Clear();
        return;
    }
    GarderObjetsDuFolio(LJ, Fe, LResult);
}

bool JonctionAuPoint(const TListJon& LJ, TPoint Pg, int Fe)
{
    // Only the answer matters; the junction's index is dropped.
    int indice = -1;
    return LJ.PointSurJonction(Pg, indice, Fe);
}

} // namespace

// --- TLiaisonFS ---------------------------------------------------------------

TLiaisonFS::TLiaisonFS(bool AAutoConnect, TFilBus* AF1) : AutoConnect(AAutoConnect), F1(AF1)
{
    // F1H and F1V describe F1 as it is at this moment and do not follow later changes;
    // CalculerChamp computes them again. A null F1 gives both false.
    CalculerChamp();
}

void TLiaisonFS::CalculerChamp()
{
    F1H = F1 && F1->IsHorizontal();
    F1V = F1 && F1->IsVertical();
}

// --- TListFBu -------------------------------------------------------------------

void TListFBu::VerifierValidite()
{
    // Walks backwards so that Delete(i) never shifts an entry not yet seen. It removes wires of
    // zero length, such as the neighbour that ChercherFilSurSymbole shrinks.
    for (int i = Count() - 1; i >= 0; --i)
        if (FilBus(i)->A1 == FilBus(i)->A2)
            Delete(i);
}

void TListFBu::Scinder(TFilBus& AF, TPoint AP)
{
    // A point on an end leaves the wire whole.
    if (AP == AF.A1 || AP == AF.A2)
        return;
    // Ordonner first sets the order of the ends. AF then keeps its A1 side up to AP, and a new
    // wire of the same type and sheet runs from AF's new A2 to the old A2, added at the end of the
    // list.
    AF.Ordonner();
    const TPoint ancienA2 = AF.A2;
    AF.CouperEnA2(AP);
    Add(new TFilBus(AF.A2, ancienA2, AF.Tipe, AF.Folio()));
}

void TListFBu::CouperFilSousSymbole(const TSymbole& Sx)
{
    const PairesBroches paires(Sx);
    TListObjet nouveaux;
    // The pieces cut off join the list once the walk is over.
    for (TObjet* o : ObjetsDeFeuille(Sx.Folio())) {
        auto* f = static_cast<TFilBus*>(o);
        if (!EstFilDuFolio(f, Sx.Folio()))
            continue;
        // A wire may lie under several pairs; each later pair is tested against the wire as the
        // earlier cuts left it.
        for (int p = 0; p < paires.Count(); ++p) {
            if (!f->CoupleBrSurFil(paires.Paire(p)))
                continue;
            if (TFilBus* reste = f->CouperFilAvec2Br(paires.Paire(p)))
                nouveaux.Add(reste);
        }
    }
    Ajouter(nouveaux);
}

bool TListFBu::ChercherFilSousSymbole(const TSymbole& Sx, TListObjet& LResult) const
{
    // LResult is not emptied, so the answer is true when it holds anything, earlier entries
    // included; AddSiNouveau keeps a wire from being listed twice.
    const PairesBroches paires(Sx);
    for (TObjet* o : ObjetsDeFeuille(Sx.Folio())) {
        auto* f = static_cast<TFilBus*>(o);
        if (!EstFilDuFolio(f, Sx.Folio()))
            continue;
        for (int p = 0; p < paires.Count(); ++p)
            if (f->CoupleBrSurFil(paires.Paire(p))) {
                LResult.AddSiNouveau(f);
                break;
            }
    }
    return LResult.IsNotVide();
}

bool TListFBu::CroisementFilAuPoint(TPoint Pg, const TListJon& LJ, int Fe) const
{
    // A crossing: two or more wires pass through Pg between their ends, and no junction lies
    // there.
    return NombreDeFil_Entre(Pg, Fe) >= 2 && !JonctionAuPoint(LJ, Pg, Fe);
}

bool TListFBu::JonctionSurFil(const TJonction& J) const
{
    // Walks the whole list, every sheet included.
    for (TObjet* o : *this) {
        const auto* f = static_cast<const TFilBus*>(o);
        if (f->IsFil() && J.IsSurFil(*f))
            return true;
    }
    return false;
}

bool TListFBu::LabelSurFil(const TLabele& L) const
{
    for (TObjet* o : ObjetsDeFeuille(L.Folio())) {
        const auto* f = static_cast<const TFilBus*>(o);
        TPositionSD position = pNul;
        // The label's position on a wire of its sheet is enough, whether at an end or in the
        // middle.
        if (EstFilDuFolio(f, L.Folio()) && f->PointSurHV(L.Pos(), position))
            return true;
    }
    return false;
}

void TListFBu::ChercherJonctionSurLesFil(const TListJon& LJ, TListObjet& LResult) const
{
    // LResult is appended to, not emptied.
    for (int i = 0; i < LJ.Count(); ++i)
        if (JonctionSurFil(*LJ.Jonction(i)))
            LResult.Add(LJ.Jonction(i));
}

void TListFBu::ChercherLabelSurLesFil(const TListLab& LL, TListObjet& LResult) const
{
    // Appends to LResult in the same way as ChercherJonctionSurLesFil.
    for (int i = 0; i < LL.Count(); ++i)
        if (LabelSurFil(*LL.Label(i)))
            LResult.Add(LL.Label(i));
}

void TListFBu::ChercherFilSurSymbole(const TSymbole& S, TListObjet& LResult) const
{
    for (TObjet* o : ObjetsDeFeuille(S.Folio())) {
        auto* f = static_cast<TFilBus*>(o);
        if (!EstFilDuFolio(f, S.Folio()))
            continue;
        // The records are new and go to LResult, whose holder frees them. With both ends on the
        // symbol the wire moves whole; with one end on it, the wire is turned so that A2 is that
        // end, the end TBlock::Deplacer stretches.
        const bool surA1 = S.PointSur(f->A1);
        const bool surA2 = S.PointSur(f->A2);
        if (surA1 && surA2) {
            LResult.Add(new TDeleteF(true, f));
        } else if (surA1 || surA2) {
            if (surA1)
                f->Permuter();
            LResult.Add(new TDeleteF(false, f));
        }
    }
}

void TListFBu::ChercherFilSurSymbole(const TSymbole& S, const TListJon& LJ, TListObjet& LResult) const
{
    const int fe = S.Folio();
    for (TObjet* o : ObjetsDeFeuille(fe)) {
        auto* f = static_cast<TFilBus*>(o);
        if (!EstFilDuFolio(f, fe))
            continue;
        const bool surA1 = S.PointSur(f->A1);
        const bool surA2 = S.PointSur(f->A2);
        // Wires that do not touch the symbol get no link.
        if (!surA1 && !surA2)
            continue;
        if (surA1 && surA2) {
            LResult.Add(new TLiaisonFS(true, f));
            continue;
        }
        if (surA1)
            f->Permuter();
        // Held by the unique_ptr until it is added, so a throw from the searches below frees it.
        auto liaison = std::make_unique<TLiaisonFS>(false, f);
        // The free end is A1 now: what hangs there follows the move.
        const TPoint libre = f->A1;
        // The count includes f, so at most one other wire ends at the free point;
        // ChercherFilSur1Point leaves that neighbour's A2 there.
        if (NombreDeFil_Bout(libre, fe) <= 2)
            liaison->F2 = ChercherFilSur1Point(libre, f, fe);
        int indice = -1;
        // J1 is set only when exactly one wire passes through the free point between its ends and
        // a junction sits there.
        if (NombreDeFil_Entre(libre, fe) == 1 && LJ.PointSurJonction(libre, indice, fe))
            liaison->J1 = LJ.Jonction(indice);
        if (TFilBus* f2 = liaison->F2) {
            // When f and its neighbour run the same way and there is also a junction, both links
            // are dropped; without a junction, the two become one straight wire. For example, f
            // (0,0)-(50,0) with its free A1 at (0,0) and a neighbour (-30,0)-(0,0) give f
            // (-30,0)-(50,0) and a neighbour (-30,0)-(-30,0).
            const bool memeSens =
                (liaison->F1H && f2->IsHorizontal()) || (liaison->F1V && f2->IsVertical());
            if (memeSens) {
                if (liaison->J1) {
                    liaison->F2 = nullptr;
                    liaison->J1 = nullptr;
                } else {
                    // One straight wire then: the neighbour shrinks to nothing at
                    // its far end and is removed later by VerifierValidite.
                    f->A1 = f2->A1;
                    f2->A2 = f2->A1;
                }
            }
        }
        LResult.Add(liaison.release());
    }
}

void TListFBu::ChercherFilSurUneBroche(const TSymbole& Sx, const TBroche& Bx, TListObjet& LResult) const
{
    for (TObjet* o : ObjetsDeFeuille(Sx.Folio())) {
        auto* f = static_cast<TFilBus*>(o);
        // Buses count as well as wires, and the pin may lie on an end or between the ends.
        TPositionSD position = pNul;
        if (f->Folio() == Sx.Folio() && f->PointSurHV(Bx.Pos, position))
            LResult.Add(f);
    }
}

void TListFBu::ChercherSur1Point(TTipeBusFil ATipe, int Fact, const TFilBus* F, TPoint Ptx,
                                 TListObjet& LResult) const
{
    for (TObjet* o : ObjetsDeFeuille(Fact)) {
        auto* f = static_cast<TFilBus*>(o);
        // F itself, the other kind and other sheets are skipped.
        if (f == F || f->Tipe != ATipe || f->Folio() != Fact)
            continue;
        // A wire whose A1 is at Ptx is turned, so every wire listed has its A2 at Ptx; a wire with
        // both ends there is listed once.
        if (f->A1 == Ptx) {
            f->Permuter();
            LResult.Add(f);
        } else if (f->A2 == Ptx) {
            LResult.Add(f);
        }
    }
}

void TListFBu::ChercherFilSur1Point(int Fact, const TFilBus* F, TPoint Ptx, TListObjet& LResult) const
{
    ChercherSur1Point(TTipeBusFil::fil, Fact, F, Ptx, LResult);
}

TFilBus* TListFBu::ChercherFilSur1Point(TPoint Ptx, const TFilBus* SaufFil, int Fo) const
{
    for (TObjet* o : ObjetsDeFeuille(Fo)) {
        auto* f = static_cast<TFilBus*>(o);
        // Returns the first wire other than SaufFil with an end at Ptx, turned so that its A2 is
        // there; nullptr when none.
        if (f == SaufFil || !EstFilDuFolio(f, Fo))
            continue;
        if (f->A1 == Ptx)
            f->Permuter();
        if (f->A2 == Ptx)
            return f;
    }
    return nullptr;
}

void TListFBu::ChercherSur2Bout(TTipeBusFil ATipe, const TFilBus& F, TListObjet& LResult) const
{
    // LResult is emptied, then gets the wires at A1 followed by those at A2.
    LResult.Clear();
    // Copies: the search may turn F itself when F is listed twice.
    const TPoint a1 = F.A1;
    const TPoint a2 = F.A2;
    ChercherSur1Point(ATipe, F.Folio(), &F, a1, LResult);
    ChercherSur1Point(ATipe, F.Folio(), &F, a2, LResult);
}

void TListFBu::ChercherFilSur2Bout(const TFilBus& F, TListObjet& LResult) const
{
    ChercherSur2Bout(TTipeBusFil::fil, F, LResult);
}

void TListFBu::ChercherBusSur1Point(int Fact, const TFilBus* F, TPoint Ptx, TListObjet& LResult) const
{
    ChercherSur1Point(TTipeBusFil::bus, Fact, F, Ptx, LResult);
}

void TListFBu::ChercherBusSur2Bout(const TFilBus& F, TListObjet& LResult) const
{
    ChercherSur2Bout(TTipeBusFil::bus, F, LResult);
}

bool TListFBu::PointSurFilHV(TPoint Pg, int Fe, TPositionSD& Pos) const
{
    // Finds the first horizontal or vertical wire through Pg; Pos tells where on it Pg lies, and
    // is left alone when none is found.
    for (TObjet* o : ObjetsDeFeuille(Fe)) {
        const auto* f = static_cast<const TFilBus*>(o);
        TPositionSD position = pNul;
        if (EstFilDuFolio(f, Fe) && f->HoriVerti() && f->PointSurHV(Pg, position)) {
            Pos = position;
            return true;
        }
    }
    return false;
}

bool TListFBu::PointSurBusHV(TPoint Pg, int Fe) const
{
    for (TObjet* o : ObjetsDeFeuille(Fe)) {
        const auto* f = static_cast<const TFilBus*>(o);
        TPositionSD position = pNul;
        // The bus form: any horizontal or vertical bus through Pg.
        if (f->IsBus() && f->Folio() == Fe && f->HoriVerti() && f->PointSurHV(Pg, position))
            return true;
    }
    return false;
}

int TListFBu::NombreDeFil_Bout(TPoint Pg, int Fe) const
{
    int n = 0;
    for (TObjet* o : ObjetsDeFeuille(Fe)) {
        const auto* f = static_cast<const TFilBus*>(o);
        // A wire with both ends at Pg counts once.
        if (EstFilDuFolio(f, Fe) && (f->A1 == Pg || f->A2 == Pg))
            n = AddChecked(n, 1);
    }
    return n;
}

int TListFBu::NombreDeFil_Entre(TPoint Pg, int Fe) const
{
    int n = 0;
    for (TObjet* o : ObjetsDeFeuille(Fe)) {
        const auto* f = static_cast<const TFilBus*>(o);
        TPositionSD position = pNul;
        // Counts only horizontal or vertical wires that Pg lies strictly between the ends of
        // (pEntre).
        if (EstFilDuFolio(f, Fe) && f->HoriVerti() && f->PointSurHV(Pg, position) && position == pEntre)
            n = AddChecked(n, 1);
    }
    return n;
}

bool TListFBu::FilSurMemeFeuille() const
{
    // An empty list counts as one sheet.
    if (IsVide())
        return true;
    const int fe = FilBus(0)->Folio();
    for (TObjet* o : *this)
        if (static_cast<const TFilBus*>(o)->Folio() != fe)
            return false;
    return true;
}

bool TListFBu::FilEnI(const TFilBus& F, TPoint& Pi) const
{
    for (TObjet* o : ObjetsDeFeuille(F.Folio())) {
        const auto* f = static_cast<const TFilBus*>(o);
        if (f == &F || !EstFilDuFolio(f, F.Folio()))
            continue;
        // CoupantEnIAvec sets Pi, and the first such wire in sheet order ends the search.
        if (F.CoupantEnIAvec(*f, Pi))
            return true;
    }
    return false;
}

bool TListFBu::FilEnTSansJonction(const TFilBus& F, const TListJon& LJ, TPoint& Pi) const
{
    // Walks the whole list; Pi changes only when a T without a junction is found.
    for (TObjet* o : *this) {
        const auto* f = static_cast<const TFilBus*>(o);
        if (f == &F || !f->IsFil())
            continue;
        TPoint p;
        if (F.CoupantEnTAvec(*f, p) && !JonctionAuPoint(LJ, p, F.Folio())) {
            Pi = p;
            return true;
        }
    }
    return false;
}

namespace {

// The wires of a list by the squares of a grid their frames cover, so that
// the few wires that may touch one are found without trying every pair: a
// sheet holds thousands of wires, and a T is looked for after every wire
// drawn.
class GrilleFils {
public:
    // Only wires are filed. A wire whose frame covers more than MaxCases squares goes to m_grands
    // instead. For each list index, m_vu holds the last query that kept it.
    explicit GrilleFils(const TListFBu& AFils) : m_fils(AFils), m_vu(static_cast<std::size_t>(AFils.Count()), -1)
    {
        for (int i = 0; i < AFils.Count(); ++i) {
            const auto* f = static_cast<const TFilBus*>(AFils[i]);
            if (!f->IsFil())
                continue;
            const Cadre c = CadreDe(*f);
            if (c.Cases() > MaxCases) {
                m_grands.push_back(i);
                continue;
            }
            for (std::int64_t x = c.X1; x <= c.X2; ++x)
                for (std::int64_t y = c.Y1; y <= c.Y2; ++y)
                    m_cases[Cle(x, y)].push_back(i);
        }
    }

    // The indices, ascending, of the wires whose frame may meet F's.
    const std::vector<int>& Voisins(const TFilBus& F)
    {
        // Raising the query number does the work of clearing m_vu, so each index is kept at most
        // once per query.
        ++m_requete;
        m_resultat.clear();
        const auto garder = [&](int i) {
            if (m_vu[static_cast<std::size_t>(i)] != m_requete) {
                m_vu[static_cast<std::size_t>(i)] = m_requete;
                m_resultat.push_back(i);
            }
        };
        const Cadre c = CadreDe(F);
        // A frame too large to walk square by square gets every index, buses included, already in
        // order.
        if (c.Cases() > MaxCases) {
            for (int i = 0; i < m_fils.Count(); ++i)
                garder(i);
            return m_resultat;
        }
        for (std::int64_t x = c.X1; x <= c.X2; ++x)
            for (std::int64_t y = c.Y1; y <= c.Y2; ++y)
                if (const auto it = m_cases.find(Cle(x, y)); it != m_cases.end())
                    for (const int i : it->second)
                        garder(i);
        // Large wires are never filed, so they are always added.
        for (const int i : m_grands)
            garder(i);
        // Sorting gives back list order, which lets the first T found match that of a plain walk.
        // The vector is reused by the next call.
        std::sort(m_resultat.begin(), m_resultat.end());
        return m_resultat;
    }

private:
    // Model units a side; a wire over more squares than MaxCases is tried
    // against every wire rather than filed in each.
    static constexpr std::int64_t Cote = 4096;
    // With Cote 4096, MaxCases 1024 is for example a frame of 32 by 32 squares.
    static constexpr std::int64_t MaxCases = 1024;

    struct Cadre {
        std::int64_t X1, Y1, X2, Y2;
        // Both end squares count: a frame from square 0 to 1 across and 0 to 3 down covers 2 * 4 =
        // 8 squares.
        std::int64_t Cases() const { return (X2 - X1 + 1) * (Y2 - Y1 + 1); }
    };
    static std::int64_t Case(int v)
    {
        const std::int64_t w = v;
        // Rounds toward minus infinity, so negative coordinates fall in the square below: 4095
        // gives 0, -1 gives -1, -4096 gives -1 and -4097 gives -2.
        return w >= 0 ? w / Cote : -((-w + Cote - 1) / Cote);
    }
    static Cadre CadreDe(const TFilBus& F)
    {
        return {Case(std::min(F.A1.X, F.A2.X)), Case(std::min(F.A1.Y, F.A2.Y)), Case(std::max(F.A1.X, F.A2.X)),
                Case(std::max(F.A1.Y, F.A2.Y))};
    }
    static std::uint64_t Cle(std::int64_t x, std::int64_t y)
    {
        // x fills the high 32 bits and the low 32 bits of y the rest; the cast of y keeps a
        // negative y from reaching x's bits, and square numbers fit in 32 bits since they come
        // from an int divided by 4096.
        return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
    }

    // A reference: the list must outlive the grid and keep its entries while the grid is in use.
    const TListFBu& m_fils;
    std::unordered_map<std::uint64_t, std::vector<int>> m_cases;
    std::vector<int> m_grands;
    std::vector<int> m_vu;
    std::vector<int> m_resultat;
    int m_requete = 0;
};

} // namespace

void TListFBu::PlacerJonctionSiFilEnT(int Fe, const TListJon& ListJ, TListObjet& LResultJ) const
{
    // A sheet index outside every set adds nothing.
    if (Fe < 0 || Fe > FolioMaxSet)
        return;
    TListFBu fils;
    GarderObjetsDuFolio(*this, Fe, fils);
    TListJon jonctions;
    GarderObjetsDuFolio(ListJ, Fe, jonctions);
    // The grid is built from the sheet's list, so its indices are places in fils.
    GrilleFils grille(fils);
    std::vector<std::unique_ptr<TJonction>> crees;
    // Each wire makes at most one junction per call.
    for (TObjet* o : fils) {
        const auto* f = static_cast<const TFilBus*>(o);
        if (!f->IsFil())
            continue;
        // The first wire in the list's order that makes a T with f where no
        // junction is, as a walk over every wire would find it: the others
        // cannot touch f.
        TPoint pi;
        bool trouve = false;
        for (const int k : grille.Voisins(*f)) {
            const auto* g = static_cast<const TFilBus*>(fils[k]);
            if (g == f || !g->IsFil())
                continue;
            TPoint p;
            if (f->CoupantEnTAvec(*g, p) && !JonctionAuPoint(jonctions, p, f->Folio())) {
                pi = p;
                trouve = true;
                break;
            }
        }
        if (!trouve)
            continue;
        auto j = std::make_unique<TJonction>(Fe);
        j->SetPos(pi);
        // The new junction joins the working list at once, so a later wire meeting the same point
        // does not make a second one.
        jonctions.Add(j.get());
        // The junctions stay owned here until the walk is over and are then handed to LResultJ,
        // whose holder owns them; none goes into ListJ.
        crees.push_back(std::move(j));
    }
    for (auto& j : crees)
        LResultJ.Add(j.release());
}

bool TListFBu::JonctionUtile(TPoint Pg, int Fo) const
{
    // e wires end at Pg, and t wires pass through it between their ends.
    const int e = NombreDeFil_Bout(Pg, Fo);
    const int t = NombreDeFil_Entre(Pg, Fo);
    // When no wire passes through, a junction is useful only where three or more ends meet; two
    // wires meeting end to end need none.
    if (t == 0)
        return e >= 3;
    // When one wire passes through, any end on it makes a T.
    if (t == 1)
        return e >= 1;
    // When two or more pass through, it is a crossing, and a junction there joins them.
    return true;
}

TFilBus* TListFBu::BrocheToFil(const TBroche& B, int Fe) const
{
    for (TObjet* o : ObjetsDeFeuille(Fe)) {
        auto* f = static_cast<TFilBus*>(o);
        // Returns the first wire with an end at the pin; buses and pins in the middle of a wire do
        // not count.
        if (EstFilDuFolio(f, Fe) && (f->A1 == B.Pos || f->A2 == B.Pos))
            return f;
    }
    return nullptr;
}

void TListFBu::ChercherReseau(TFilBus* Fx, TTipeBusFil Tipe, int Feuille, const TListJon& LJ, TListObjet& LResultJ,
                              TListObjet& LResultF) const
{
    // Without a start wire there is no result.
    if (!Fx)
        return;
    TListJon jonctions;
    JonctionsDuFolio(LJ, Feuille, jonctions);

    // The wires that may join: of the kind, on the sheet, by place in this list.
    std::vector<int> candidats;
    // Candidates are kept by their place in the list, so the order of candidate numbers follows
    // the list order.
    for (int i = 0; i < Count(); ++i)
        if (FilBus(i)->Tipe == Tipe && FilBus(i)->Folio() == Feuille)
            candidats.push_back(i);
    const int n = static_cast<int>(candidats.size());
    // Two wires join at a shared end, or through a junction that lies on
    // both (a T or a crossing): the ends and the junctions are indexed once.
    TTablePoints points(static_cast<std::size_t>(n));
    // Each distinct end gets a number in points, and parBout pairs it with the candidate; a
    // zero-length wire gives one pair. bouts groups the candidates by end, while horizontal and
    // vertical candidates are indexed by their line and span. Terminer closes each index before it
    // is queried.
    std::vector<std::pair<int, int>> parBout;
    TIndexLignes lignes;
    TIndexLignes colonnes;
    for (int k = 0; k < n; ++k) {
        const TFilBus& f = *FilBus(candidats[k]);
        parBout.emplace_back(points.Inserer(Feuille, f.A1, points.Count()).first, k);
        if (f.A2 != f.A1)
            parBout.emplace_back(points.Inserer(Feuille, f.A2, points.Count()).first, k);
        if (f.IsHorizontal())
            lignes.Ajouter(Feuille, f.A1.Y, f.A1.X, f.A2.X, k);
        if (f.IsVertical())
            colonnes.Ajouter(Feuille, f.A1.X, f.A1.Y, f.A2.Y, k);
    }
    TGroupes bouts;
    bouts.Construire(parBout, points.Count());
    lignes.Terminer();
    colonnes.Terminer();
    TIndexLignes jonctionsLigne;
    TIndexLignes jonctionsColonne;
    // Each junction is a span of length zero on its row and on its column.
    for (int j = 0; j < jonctions.Count(); ++j) {
        const TPoint p = jonctions.Jonction(j)->Pos();
        jonctionsLigne.Ajouter(Feuille, p.Y, p.X, p.X, j);
        jonctionsColonne.Ajouter(Feuille, p.X, p.Y, p.Y, j);
    }
    jonctionsLigne.Terminer();
    jonctionsColonne.Terminer();

    // The wires that join f, by their place among the candidates.
    std::vector<int> voisins;
    std::vector<int> tampon;
    // Gives the candidates that share an end with f and, for a horizontal or vertical f, those
    // passing through a junction on f. voisins may hold repeats and f itself, which prendre skips.
    const auto voisinsDe = [&](const TFilBus& f) {
        voisins.clear();
        for (TPoint p : {f.A1, f.A2}) {
            const int g = points.Valeur(Feuille, p);
            if (g >= 0)
                voisins.insert(voisins.end(), bouts.Groupe(g).begin(), bouts.Groupe(g).end());
        }
        // An oblique wire joins other wires only through its ends.
        if (f.IsOblique())
            return;
        tampon.clear();
        if (f.IsHorizontal())
            jonctionsLigne.Chevauchant(Feuille, f.A1.Y, f.A1.X, f.A2.X, tampon);
        if (f.IsVertical())
            jonctionsColonne.Chevauchant(Feuille, f.A1.X, f.A1.Y, f.A2.Y, tampon);
        TrierSansDoublon(tampon);
        for (int j : tampon) {
            const TPoint p = jonctions.Jonction(j)->Pos();
            lignes.Chevauchant(Feuille, p.Y, p.X, p.X, voisins);
            colonnes.Chevauchant(Feuille, p.X, p.Y, p.Y, voisins);
        }
    };

    // The passes of the search as the list gives them: each pass walks the
    // list and takes every wire joined to what is already found, which joins
    // later ones of the same pass. The waiting wires are taken in list order
    // from the place of the last one taken; when none lies after it, the next
    // pass begins.
    std::vector<char> pris(static_cast<std::size_t>(n), 0);
    std::set<int> enAttente;
    const auto prendre = [&](const TFilBus& f) {
        voisinsDe(f);
        for (int k : voisins) {
            const TFilBus& g = *FilBus(candidats[k]);
            // Candidates already taken or waiting are skipped, and the set holds each waiting
            // candidate once.
            if (pris[static_cast<std::size_t>(k)] || enAttente.contains(k))
                continue;
            // The test runs on copies: it turns the wires it compares.
            TFilBus a(g.A1, g.A2, g.Tipe, g.Folio());
            TFilBus b(f.A1, f.A2, f.Tipe, f.Folio());
            // BienRelieA decides; the indexes only narrow down the pairs tried.
            if (a.BienRelieA(b, jonctions))
                enAttente.insert(k);
        }
    };
    // Wires already in LResultF count as taken, and their neighbours are searched as well.
    LResultF.Add(Fx);
    for (int k = 0; k < n; ++k)
        if (LResultF.IsDansListe(FilBus(candidats[k])))
            pris[static_cast<std::size_t>(k)] = 1;
    for (int i = 0; i < LResultF.Count(); ++i)
        prendre(*LResultF.Item<TFilBus>(i));
    int position = 0;
    while (!enAttente.empty()) {
        // Takes the next waiting candidate after the last one taken, or the first waiting one when
        // none lies after it. After 5 is taken with 2 and 7 waiting, 7 comes next; if 2 and 3 are
        // then waiting, the search wraps to 2.
        auto it = enAttente.lower_bound(position);
        if (it == enAttente.end())
            it = enAttente.begin();
        const int k = *it;
        enAttente.erase(it);
        pris[static_cast<std::size_t>(k)] = 1;
        TFilBus* f = FilBus(candidats[k]);
        LResultF.Add(f);
        position = k + 1;
        prendre(*f);
    }

    // The sheet's junctions lying on what was found, in their order.
    TIndexLignes trouvesLigne;
    TIndexLignes trouvesColonne;
    std::vector<std::pair<int, int>> trouvesObliques;
    // Found wires are indexed by their place in LResultF; obliques are kept apart and tested one
    // by one.
    for (int i = 0; i < LResultF.Count(); ++i) {
        const TFilBus& f = *LResultF.Item<TFilBus>(i);
        if (f.IsHorizontal())
            trouvesLigne.Ajouter(f.Folio(), f.A1.Y, f.A1.X, f.A2.X, i);
        if (f.IsVertical())
            trouvesColonne.Ajouter(f.Folio(), f.A1.X, f.A1.Y, f.A2.Y, i);
        if (f.IsOblique())
            trouvesObliques.emplace_back(f.Folio(), i);
    }
    trouvesLigne.Terminer();
    trouvesColonne.Terminer();
    for (int i = 0; i < jonctions.Count(); ++i) {
        TJonction* j = jonctions.Jonction(i);
        tampon.clear();
        trouvesLigne.Chevauchant(j->Folio(), j->Pos().Y, j->Pos().X, j->Pos().X, tampon);
        trouvesColonne.Chevauchant(j->Folio(), j->Pos().X, j->Pos().Y, j->Pos().Y, tampon);
        // A junction counts when it lies on any found wire; AddSiNouveau keeps it from being
        // listed twice.
        bool surUnFil = !tampon.empty();
        for (const auto& [folio, k] : trouvesObliques)
            surUnFil = surUnFil || j->IsSurFil(*LResultF.Item<TFilBus>(k));
        if (surUnFil)
            LResultJ.AddSiNouveau(j);
    }
}

// --- TListEntB ----------------------------------------------------------------

void TListEntB::ChercherEntreBusSurSymbole(const TSymbole& S, TListObjet& LResult) const
{
    for (TObjet* o : ObjetsDeFeuille(S.Folio())) {
        auto* e = static_cast<TEntreBus*>(o);
        // Entries whose A1 lies on the symbol.
        if (e->Folio() == S.Folio() && S.PointSur(e->A1))
            LResult.Add(e);
    }
}

TEntreBus* TListEntB::BrocheToEntreBus(const TBroche& B, int Fe) const
{
    for (TObjet* o : ObjetsDeFeuille(Fe)) {
        auto* e = static_cast<TEntreBus*>(o);
        // The first entry of the sheet whose A1 is at the pin.
        if (e->Folio() == Fe && e->A1 == B.Pos)
            return e;
    }
    return nullptr;
}

int TListEntB::NombreEntreBusDeNom(const QString& ANom) const
{
    int n = 0;
    // Every sheet counts, and names are compared exactly, case included.
    for (TObjet* o : *this)
        if (static_cast<const TEntreBus*>(o)->Text == ANom)
            n = AddChecked(n, 1);
    return n;
}

TEntreBus* TListEntB::EntreBusExiste(const QString& AEntreBus) const
{
    // The first in list order over every sheet; nullptr when none.
    for (TObjet* o : *this)
        if (static_cast<TEntreBus*>(o)->Text == AEntreBus)
            return static_cast<TEntreBus*>(o);
    return nullptr;
}

bool TListEntB::EntreBusExiste(const QString& AEntreBus, TListObjet& LResult) const
{
    // LResult is emptied first and gets every entry of that name.
    LResult.Clear();
    for (TObjet* o : *this)
        if (static_cast<TEntreBus*>(o)->Text == AEntreBus)
            LResult.Add(o);
    return LResult.IsNotVide();
}
