/*
 * Holds the objects a rectangle selects on one sheet and carries them out of a document, into one,
 * and around it. The objects sit in thirteen lists, and the wires and bus entries sit in records
 * (TDeleteF, TDeleteE) whose AutoConnect tells whether both ends were inside. FProprietaire says
 * whether the block owns the objects: after Creer they still belong to the document, while
 * Supprimer, Dupliquer, DupliquerDans and reading from a file leave them owned by the block. Clear
 * and the destructor free the objects only when the block owns them, but they always free the
 * records. Every move or turn goes through all lists, and a record without AutoConnect moves one
 * end only, so its wire or entry stretches.
 */
#include "core/model/block.h"

#include "core/foundation/geometry.h"
#include "core/model/schema.h"
#include "core/platform/checked.h"

#include <algorithm>

// Hook left null here; Ajouter and Supprimer call it with the document only when it is set.
TRafraichirPalette RafraichirPaletteBloc = nullptr;

namespace {

// Merges the box of every object of the list, as the class of its objects gives it.
template <typename T, typename Taille>
void FusionnerTailles(const TListObjet& L, TTaille& Total, Taille taille)
{
    // Total is only widened by UnionTaille; CalculerTaille starts it from TailleInitiale.
    for (TObjet* o : L) {
        TTaille t;
        taille(*static_cast<const T*>(o), t);
        Total = UnionTaille(Total, t);
    }
}

template <typename T>
void FusionnerTailles(const TListObjet& L, TTaille& Total)
{
    // The plain form, for classes whose CalculerTaille takes the box alone.
    FusionnerTailles<T>(L, Total, [](const T& o, TTaille& t) { o.CalculerTaille(t); });
}

// Appends to Cible the entries of Source on the sheet whose box test holds.
template <typename T>
void PrendreDansRectangle(const TListObjet& Source, TListObjet& Cible, int AFolio, TPoint C1, TPoint C2)
{
    for (TObjet* o : Source) {
        // Each entry of Source is taken to be a T.
        auto* objet = static_cast<T*>(o);
        if (objet->Folio() == AFolio && objet->DansRectangle(C1, C2))
            Cible.Add(objet);
    }
}

// Every entry replaced at its place by a copy; the former entry is freed when
// the list owned it.
void RemplacerParCopies(TListObjet& L, bool ALibererAnciens)
{
    for (int i = 0; i < L.Count(); ++i) {
        TObjet* ancien = L[i];
        // The copy takes the old entry's index, so the list order stays.
        L.SetItem(i, static_cast<const TAncetre*>(ancien)->Dupliquer());
        // Without ownership the old entry still belongs to the document and must stay alive.
        if (ALibererAnciens)
            delete ancien;
    }
}

} // namespace

TBlock::~TBlock()
{
    // Goes through Clear, so a block that only shares the document's objects leaves them alive.
    Clear();
}

std::array<TListObjet*, 13> TBlock::ListesObjets()
{
    // The same thirteen lists in the same order as the const overload, because DupliquerDans pairs
    // each source list with its target by index. ListDF and ListDE are kept apart because their
    // entries are records, not the objects themselves.
    return {&ListS, &ListJ, &ListLa, &ListT, &ListDst, &ListDat, &ListDcb,
            &ListLo, &ListZt, &ListZn, &LCartLog, &LCartTex, &LCartDst};
}

std::array<const TListObjet*, 13> TBlock::ListesObjets() const
{
    return {&ListS, &ListJ, &ListLa, &ListT, &ListDst, &ListDat, &ListDcb,
            &ListLo, &ListZt, &ListZn, &LCartLog, &LCartTex, &LCartDst};
}

void TBlock::LibererEnregistrements()
{
    // Frees the records alone; when the block owns its objects, LibererObjets has already deleted
    // the wires and entries they point to.
    ListDF.FreeObjetPointe();
    ListDE.FreeObjetPointe();
}

void TBlock::LibererObjets()
{
    for (TListObjet* L : ListesObjets())
        L->FreeObjetPointe();
    // The wires and bus entries are reached only through their records, so they are deleted before
    // the records go.
    for (TObjet* o : ListDF)
        delete static_cast<TDeleteF*>(o)->F;
    for (TObjet* o : ListDE)
        delete static_cast<TDeleteE*>(o)->E;
    LibererEnregistrements();
}

void TBlock::Clear()
{
    // An owning block frees everything and becomes a sharing one; a sharing block frees only its
    // own records and empties its lists, and the objects stay in the document.
    if (FProprietaire) {
        FreeObjetPointe();
        return;
    }
    LibererEnregistrements();
    for (TListObjet* L : ListesObjets())
        L->Clear();
}

void TBlock::FreeObjetPointe()
{
    LibererObjets();
    // FProprietaire goes back to false, the state Creer works in.
    FProprietaire = false;
}

bool TBlock::IsVide() const
{
    // Records count too: a block that holds only a stretched wire is not empty.
    const auto listes = ListesObjets();
    return ListDF.IsVide() && ListDE.IsVide()
           && std::all_of(listes.begin(), listes.end(), [](const TListObjet* L) { return L->IsVide(); });
}

bool TBlock::Creer(TSchema& Sch, TPoint A, TPoint B, bool GarderExt, double APas)
{
    // The corners are ordered, so A and B can be any two opposite corners: A (10, 40) and B (30,
    // 5) give C1 (10, 5) and C2 (30, 40).
    const TPoint C1{std::min(A.X, B.X), std::min(A.Y, B.Y)};
    const TPoint C2{std::max(A.X, B.X), std::max(A.Y, B.Y)};
    // Clear frees whatever an earlier selection held before new objects are picked.
    Clear();
    // The reference point is the rectangle's centre snapped to the grid step APas; Initial keeps
    // where it started.
    PMilieu = PointAuPas(MilieuPoints(C1, C2), APas);
    Initial = PMilieu;
    // Only the document's active sheet is searched; objects of other sheets are never taken.
    const int fe = Sch.Dive.FActif;

    PrendreDansRectangle<TSymbole>(Sch.ListS, ListS, fe, C1, C2);

    // An end counts as inside on the edge, or on a pin of a symbol taken.
    const auto dedans = [&](TPoint p) { return PointDansCadre(p, C1, C2) || ListS.PointSurBroche(p); };
    for (TObjet* o : Sch.ListF) {
        auto* f = static_cast<TFilBus*>(o);
        if (f->Folio() != fe)
            continue;
        const bool dedans1 = dedans(f->A1);
        const bool dedans2 = dedans(f->A2);
        // A wire with both ends inside moves whole. A wire with one end inside is kept only with
        // GarderExt, as a stretching wire; otherwise it is left out.
        if (dedans1 && dedans2) {
            ListDF.Add(new TDeleteF(true, f));
        } else if ((dedans1 || dedans2) && GarderExt) {
            // A stretchable wire moves its A2: the end inside must be that one.
            if (dedans1)
                f->Permuter();
            // Permuter changes the document's own wire, so its ends stay swapped whatever the
            // block does later.
            ListDF.Add(new TDeleteF(false, f));
        }
    }

    PrendreDansRectangle<TJonction>(Sch.ListJ, ListJ, fe, C1, C2);
    PrendreDansRectangle<TLabele>(Sch.ListLa, ListLa, fe, C1, C2);

    for (TObjet* o : Sch.ListE) {
        auto* e = static_cast<TEntreBus*>(o);
        if (e->Folio() != fe)
            continue;
        const bool dedans1 = dedans(e->A1);
        const bool dedans2 = dedans(e->A2);
        // Bus entries follow the same inside rule but are not turned around; Deplacer moves the A1
        // of a stretching entry.
        if (dedans1 && dedans2)
            ListDE.Add(new TDeleteE(true, e));
        else if ((dedans1 || dedans2) && GarderExt)
            ListDE.Add(new TDeleteE(false, e));
    }

    PrendreDansRectangle<TTexte>(Sch.ListT, ListT, fe, C1, C2);
    PrendreDansRectangle<TDessinDsT>(Sch.ListDst, ListDst, fe, C1, C2);
    PrendreDansRectangle<TDessinDaT>(Sch.ListDat, ListDat, fe, C1, C2);
    PrendreDansRectangle<TDessinCourbe>(Sch.ListDcb, ListDcb, fe, C1, C2);
    // Logos are tested here rather than through PrendreDansRectangle because their Folio is a
    // field, not the Folio() that PrendreDansRectangle calls.
    for (TObjet* o : Sch.ListLo) {
        auto* l = static_cast<TLogoQV*>(o);
        if (l->Folio == fe && l->DansRectangle(C1, C2))
            ListLo.Add(l);
    }
    PrendreDansRectangle<TZoneTexte>(Sch.ListZt, ListZt, fe, C1, C2);
    PrendreDansRectangle<TZoneNote>(Sch.ListZn, ListZn, fe, C1, C2);

    // Title-block objects come from the sheet's own lists and get no sheet test; when GetFolio
    // finds no sheet, none are taken.
    if (TFolio* folio = Sch.GetFolio(fe)) {
        for (TObjet* o : folio->LCartoucheLog)
            if (static_cast<TLogoQV*>(o)->DansRectangle(C1, C2))
                LCartLog.Add(o);
        for (TObjet* o : folio->LCartoucheTex)
            if (static_cast<TTexte*>(o)->DansRectangle(C1, C2))
                LCartTex.Add(o);
        for (TObjet* o : folio->LCartoucheDst)
            if (static_cast<TDessinDsT*>(o)->DansRectangle(C1, C2))
                LCartDst.Add(o);
    }

    // FProprietaire stays as Clear left it, false, so the taken objects are shared with the
    // document until Dupliquer or Supprimer.
    Valide = !IsVide();
    return Valide;
}

void TBlock::Dupliquer()
{
    // Each object is replaced in place by its copy. An owned original is freed; a shared one stays
    // in the document, so the block no longer shares anything with it.
    for (TListObjet* L : ListesObjets())
        RemplacerParCopies(*L, FProprietaire);
    // Records keep their AutoConnect and only swap their wire or entry for a copy.
    for (TObjet* o : ListDF) {
        auto* d = static_cast<TDeleteF*>(o);
        TFilBus* ancien = d->F;
        d->F = ancien->Dupliquer();
        if (FProprietaire)
            delete ancien;
    }
    for (TObjet* o : ListDE) {
        auto* d = static_cast<TDeleteE*>(o);
        TEntreBus* ancien = d->E;
        d->E = ancien->Dupliquer();
        if (FProprietaire)
            delete ancien;
    }
    // The block owns everything from here on, even when it owned nothing before.
    FProprietaire = true;
}

void TBlock::DupliquerDans(TBlock& Cible) const
{
    // Copying into itself would clear the source first, so the call does nothing.
    if (&Cible == this)
        return;
    Cible.Clear();
    const auto sources = ListesObjets();
    const auto cibles = Cible.ListesObjets();
    for (size_t i = 0; i < sources.size(); ++i)
        sources[i]->Dupliquer(*cibles[i]);
    for (TObjet* o : ListDF) {
        auto* d = new TDeleteF;
        static_cast<const TDeleteF*>(o)->DupliquerDans(*d);
        Cible.ListDF.Add(d);
    }
    for (TObjet* o : ListDE) {
        auto* d = new TDeleteE;
        static_cast<const TDeleteE*>(o)->DupliquerDans(*d);
        Cible.ListDE.Add(d);
    }
    Cible.PMilieu = PMilieu;
    Cible.Initial = Initial;
    Cible.Valide = Valide;
    // The target owns the copies whatever the source does.
    Cible.FProprietaire = true;
}

void TBlock::Ajouter(TSchema& Sch, bool AvecSymbole) const
{
    // Copies go into the document, so the block keeps its objects and can be added again; with
    // AvecSymbole false the symbols are left out.
    if (AvecSymbole)
        ListS.Dupliquer(Sch.ListS);
    // A wire goes in whole, even from a stretching record.
    for (TObjet* o : ListDF)
        Sch.ListF.Add(static_cast<const TDeleteF*>(o)->F->Dupliquer());
    ListJ.Dupliquer(Sch.ListJ);
    ListLa.Dupliquer(Sch.ListLa);
    for (TObjet* o : ListDE)
        Sch.ListE.Add(static_cast<const TDeleteE*>(o)->E->Dupliquer());
    ListT.Dupliquer(Sch.ListT);
    ListDst.Dupliquer(Sch.ListDst);
    ListDat.Dupliquer(Sch.ListDat);
    ListDcb.Dupliquer(Sch.ListDcb);
    ListLo.Dupliquer(Sch.ListLo);
    ListZt.Dupliquer(Sch.ListZt);
    ListZn.Dupliquer(Sch.ListZn);
    // Title-block objects go to the active sheet, whichever sheet they came from; without an
    // active sheet they are left out.
    if (TFolio* folio = Sch.FolioActif()) {
        LCartLog.Dupliquer(folio->LCartoucheLog);
        LCartTex.Dupliquer(folio->LCartoucheTex);
        LCartDst.Dupliquer(folio->LCartoucheDst);
    }
    if (RafraichirPaletteBloc)
        RafraichirPaletteBloc(Sch);
}

void TBlock::Supprimer(TSchema& Sch)
{
    // Each document list takes out the entries it shares with the block, in the same order in
    // which Ajouter puts them in.
    Sch.ListS.Enlever(ListS);
    for (TObjet* o : ListDF)
        Sch.ListF.DeleteObjet(static_cast<TDeleteF*>(o)->F);
    Sch.ListJ.Enlever(ListJ);
    Sch.ListLa.Enlever(ListLa);
    for (TObjet* o : ListDE)
        Sch.ListE.DeleteObjet(static_cast<TDeleteE*>(o)->E);
    Sch.ListT.Enlever(ListT);
    Sch.ListDst.Enlever(ListDst);
    Sch.ListDat.Enlever(ListDat);
    Sch.ListDcb.Enlever(ListDcb);
    Sch.ListLo.Enlever(ListLo);
    Sch.ListZt.Enlever(ListZt);
    Sch.ListZn.Enlever(ListZn);
    // Title-block objects are taken from the active sheet, the sheet Ajouter puts them on.
    if (TFolio* folio = Sch.FolioActif()) {
        folio->LCartoucheLog.Enlever(LCartLog);
        folio->LCartoucheTex.Enlever(LCartTex);
        folio->LCartoucheDst.Enlever(LCartDst);
    }
    // Out of the document, the objects have no other owner than the block.
    FProprietaire = true;
    if (RafraichirPaletteBloc)
        RafraichirPaletteBloc(Sch);
}

void TBlock::ChangerDeFolio(int ANewFolio)
{
    // Every list, and every record's wire or entry, goes to the new sheet; PMilieu has no sheet
    // and stays as it is.
    ListS.ChangerTousDeFolio(ANewFolio);
    for (TObjet* o : ListDF)
        static_cast<TDeleteF*>(o)->F->SetFolio(ANewFolio);
    ListJ.ChangerTousDeFolio(ANewFolio);
    ListLa.ChangerTousDeFolio(ANewFolio);
    for (TObjet* o : ListDE)
        static_cast<TDeleteE*>(o)->E->SetFolio(ANewFolio);
    ListT.ChangerTousDeFolio(ANewFolio);
    ListDst.ChangerTousDeFolio(ANewFolio);
    ListDat.ChangerTousDeFolio(ANewFolio);
    ListDcb.ChangerTousDeFolio(ANewFolio);
    ListLo.ChangerTousDeFolio(ANewFolio);
    ListZt.ChangerTousDeFolio(ANewFolio);
    ListZn.ChangerTousDeFolio(ANewFolio);
    LCartLog.ChangerTousDeFolio(ANewFolio);
    LCartTex.ChangerTousDeFolio(ANewFolio);
    LCartDst.ChangerTousDeFolio(ANewFolio);
}

void TBlock::Deplacer(TPoint Dep)
{
    // Each list is taken as a TListObjetV, the class that can move its entries.
    for (TListObjet* L : ListesObjets())
        static_cast<TListObjetV*>(L)->Deplacer(Dep);
    for (TObjet* o : ListDF) {
        auto* d = static_cast<TDeleteF*>(o);
        // A stretching wire moves its A2 alone, the end that Creer or ChercherFilSurSymbole turned
        // to lie inside; A1 stays where the outside connection is.
        if (d->AutoConnect)
            d->F->Deplacer(Dep);
        else
            DecalerPoint(d->F->A2, Dep);
    }
    // A stretching bus entry moves its A1 alone.
    for (TObjet* o : ListDE) {
        auto* d = static_cast<TDeleteE*>(o);
        if (d->AutoConnect)
            d->E->Deplacer(Dep);
        else
            d->E->DeplacerA1(Dep);
    }
    // PMilieu moves too, so Positionner and Centrer keep working from the block's own point.
    DecalerPoint(PMilieu, Dep);
}

void TBlock::Tourner(TPoint Paxe)
{
    constexpr int QuartDeTour = 90;
    for (TListObjet* L : ListesObjets())
        static_cast<TListObjetV*>(L)->Tourner(Paxe, QuartDeTour);
    // The same stretch rule as Deplacer: a stretching wire turns its A2 alone, and a stretching
    // entry turns its A1 alone, about Paxe.
    for (TObjet* o : ListDF) {
        auto* d = static_cast<TDeleteF*>(o);
        if (d->AutoConnect)
            d->F->Tourner(Paxe, QuartDeTour);
        else
            TournerPoint(d->F->A2, Paxe, QuartDeTour);
    }
    for (TObjet* o : ListDE) {
        auto* d = static_cast<TDeleteE*>(o);
        if (d->AutoConnect)
            d->E->Tourner(Paxe, QuartDeTour);
        else
            TournerPoint(d->E->A1, Paxe, QuartDeTour);
    }
    TournerPoint(PMilieu, Paxe, QuartDeTour);
}

void TBlock::Positionner(TPoint NewPos)
{
    // Moves by DifferencePoints(PMilieu, NewPos), PMilieu included, so every object keeps its
    // offset from the reference point.
    Deplacer(DifferencePoints(PMilieu, NewPos));
}

void TBlock::CalculerTaille(TTaille& Taille) const
{
    // Starts from TailleInitiale and widens with every object; a stretching wire counts at its
    // current length.
    Taille = TailleInitiale;
    // Symbols are measured with their true flag; the drawings of ListDst, ListDat and LCartDst are
    // measured through TCustomDessin.
    FusionnerTailles<TSymbole>(ListS, Taille, [](const TSymbole& s, TTaille& t) { s.CalculerTaille(t, true); });
    FusionnerTailles<TDeleteF>(ListDF, Taille, [](const TDeleteF& d, TTaille& t) { d.F->CalculerTaille(t); });
    FusionnerTailles<TJonction>(ListJ, Taille);
    FusionnerTailles<TLabele>(ListLa, Taille);
    FusionnerTailles<TDeleteE>(ListDE, Taille, [](const TDeleteE& d, TTaille& t) { d.E->CalculerTaille(t); });
    FusionnerTailles<TTexte>(ListT, Taille);
    FusionnerTailles<TCustomDessin>(ListDst, Taille);
    FusionnerTailles<TCustomDessin>(ListDat, Taille);
    FusionnerTailles<TDessinCourbe>(ListDcb, Taille);
    FusionnerTailles<TLogoQV>(ListLo, Taille);
    FusionnerTailles<TZoneTexte>(ListZt, Taille);
    FusionnerTailles<TZoneNote>(ListZn, Taille);
    FusionnerTailles<TLogoQV>(LCartLog, Taille);
    FusionnerTailles<TTexte>(LCartTex, Taille);
    FusionnerTailles<TCustomDessin>(LCartDst, Taille);
}

void TBlock::Centrer(int RXmin, int RYmin, int RXmax, int RYmax)
{
    // An empty block has no box and stays where it is.
    if (IsVide())
        return;
    TTaille t;
    CalculerTaille(t);
    // Places the box in the middle of the range: marge is half the spare room, and the point keeps
    // its offset from the box edge. For a box 10..30 with the point at 20 and a range 0..100,
    // marge is (100 - 20) / 2 = 40 and the position is 20 - 10 + 0 + 40 = 50, so the box becomes
    // 40..60. Odd spare room is truncated, and a box wider than the range gives a negative margin.
    const auto position = [](int milieu, int min, int max, int rmin, int rmax) {
        const int marge = SubChecked(SubChecked(rmax, rmin), SubChecked(max, min)) / 2;
        return AddChecked(AddChecked(SubChecked(milieu, min), rmin), marge);
    };
    Positionner({position(PMilieu.X, t.Xmin, t.Xmax, RXmin, RXmax), position(PMilieu.Y, t.Ymin, t.Ymax, RYmin, RYmax)});
}
