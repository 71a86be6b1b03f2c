/*
 * Implements TBlock, the objects taken from a rectangle of the active folio, which can then be
 * moved, turned, copied and put back into a schema. ListesBloc is one table tying each list of the
 * block to its list in the document or in the active folio's title block, and every method walks
 * that table rather than naming the lists. Wires and bus entries are kept apart in ListDF and
 * ListDE as records pointing at them, whose AutoConnect flag tells whether the whole object
 * follows the block or only one end. FProprietaire tells whether the block owns its objects (after
 * Dupliquer, DupliquerDans or Supprimer) or only points at the document's (after Creer), and Clear
 * frees them only in the first case.
 */
#include "core/model/libraries/block.h"
#include "core/model/libraries/blocklistes.h"

#include "core/foundation/geometry.h"
#include "core/model/document/schema.h"
#include "core/model/document/tablelistes.h"
#include "core/platform/checked.h"

#include <algorithm>
#include <type_traits>

// When set, this hook is called at the end of Ajouter and Supprimer; while it is null, nothing is
// refreshed.
TRafraichirPalette RafraichirPaletteBloc = nullptr;

namespace {

// The box of an object of kind T; a symbol's counts its pins.
template <typename T>
void TailleObjet(const TObjet& AObjet, TTaille& ATaille)
{
    if constexpr (std::is_same_v<T, TSymbole>)
        static_cast<const TSymbole&>(AObjet).CalculerTaille(ATaille, true);
    else
        static_cast<const T&>(AObjet).CalculerTaille(ATaille);
}

// The entry of the block's list Membre, whose objects are of kind T, filled
// from the document's list MembreDoc or the title-block list MembreCartouche
// (nullptr when the list has none).
template <auto Membre, typename T, auto MembreDoc, auto MembreCartouche>
TListeBloc Entree(TSectionObjets ASection = {})
{
    TListeBloc e{};
    // Enregistrements marks the two lists of records; the generic loops skip them and handle the
    // records apart.
    e.Enregistrements = std::is_same_v<T, TDeleteF> || std::is_same_v<T, TDeleteE>;
    e.Section = ASection;
    e.Liste = [](TBlock& b) -> TListObjetV& { return b.*Membre; };
    e.ListeC = [](const TBlock& b) -> const TListObjetV& { return b.*Membre; };
    if constexpr (MembreDoc != nullptr) {
        e.Document = [](TSchema& s) -> TListObjet& { return s.*MembreDoc; };
        // An entry with a document list takes an object only when it is on the folio and inside
        // the rectangle; a title-block entry below ignores the folio, since its list already
        // belongs to one folio.
        e.Prendre = [](const TObjet& o, int f, TPoint c1, TPoint c2) {
            return FolioObjet<T>(o) == f && static_cast<const T&>(o).DansRectangle(c1, c2);
        };
    }
    if constexpr (MembreCartouche != nullptr) {
        e.Cartouche = [](TFolio& f) -> TListObjet& { return f.*MembreCartouche; };
        e.Prendre = [](const TObjet& o, int, TPoint c1, TPoint c2) {
            return static_cast<const T&>(o).DansRectangle(c1, c2);
        };
    }
    // Record entries get neither ChangerTousDeFolio nor Taille, so every caller must test
    // Enregistrements before calling either one.
    if constexpr (!std::is_same_v<T, TDeleteF> && !std::is_same_v<T, TDeleteE>) {
        e.ChangerTousDeFolio = [](TBlock& b, int f) { (b.*Membre).ChangerTousDeFolio(f); };
        e.Taille = &TailleObjet<T>;
    }
    return e;
}

// The entries of Source move to the end of Cible; Source is left empty.
void Transferer(TListObjet& Source, TListObjet& Cible)
{
    Cible.Ajouter(Source);
    Source.Clear();
}

} // namespace

const std::array<TListeBloc, 15>& ListesBloc()
{
    using B = TBlock;
    using S = TSchema;
    using F = TFolio;
    constexpr std::nullptr_t aucun = nullptr;
    // The table is built once, on the first call. Every method walks its entries in this order,
    // and the last three, which have no document list, take their objects from the active folio's
    // title block.
    static const std::array<TListeBloc, 15> table{
        Entree<&B::ListS, TSymbole, &S::ListS, aucun>(),
        Entree<&B::ListDF, TDeleteF, aucun, aucun>(SectionObjets<TDeleteF>(SecFilBus)),
        Entree<&B::ListJ, TJonction, &S::ListJ, aucun>(SectionObjets<TJonction>(SecJonction)),
        Entree<&B::ListLa, TLabele, &S::ListLa, aucun>(SectionObjets<TLabele>(SecLabel)),
        Entree<&B::ListDE, TDeleteE, aucun, aucun>(SectionObjets<TDeleteE>(SecEntreBus)),
        Entree<&B::ListT, TTexte, &S::ListT, aucun>(SectionObjets<TTexte>(SecTexte)),
        Entree<&B::ListZt, TZoneTexte, &S::ListZt, aucun>(SectionObjets<TZoneTexte>(SecZoneTexte)),
        Entree<&B::ListZn, TZoneNote, &S::ListZn, aucun>(SectionObjets<TZoneNote>(SecZoneNote)),
        Entree<&B::ListDst, TDessinDsT, &S::ListDst, aucun>(SectionObjets<TDessinDsT>(SecDSansTexte)),
        Entree<&B::ListDat, TDessinDaT, &S::ListDat, aucun>(SectionObjets<TDessinDaT>(SecDAvecTexte)),
        Entree<&B::ListDcb, TDessinCourbe, &S::ListDcb, aucun>(SectionObjets<TDessinCourbe>(SecCourbe)),
        Entree<&B::ListLo, TLogoQV, &S::ListLo, aucun>(SectionObjets<TLogoQV>(SecLogo)),
        Entree<&B::LCartLog, TLogoQV, aucun, &F::LCartoucheLog>(),
        Entree<&B::LCartTex, TTexte, aucun, &F::LCartoucheTex>(),
        Entree<&B::LCartDst, TDessinDsT, aucun, &F::LCartoucheDst>(),
    };
    return table;
}

TBlock::~TBlock()
{
    // Through Clear, the destructor frees objects only when the block owns them; objects it merely
    // points at in the document are left alone.
    Clear();
}

void TBlock::LibererEnregistrements()
{
    ListDF.FreeObjetPointe();
    ListDE.FreeObjetPointe();
}

void TBlock::LibererObjets()
{
    // The non-record lists free their objects first, then the wires and bus entries the records
    // point at are deleted, and the records themselves go last.
    for (const TListeBloc& e : ListesBloc())
        if (!e.Enregistrements)
            e.Liste(*this).FreeObjetPointe();
    for (TObjet* o : ListDF)
        delete static_cast<TDeleteF*>(o)->F;
    for (TObjet* o : ListDE)
        delete static_cast<TDeleteE*>(o)->E;
    LibererEnregistrements();
}

void TBlock::Clear()
{
    if (FProprietaire) {
        FreeObjetPointe();
        return;
    }
    // When the block does not own its objects, only the records are freed, since Creer made them
    // with new. The other lists are emptied without touching the document's objects.
    LibererEnregistrements();
    for (const TListeBloc& e : ListesBloc())
        e.Liste(*this).Clear();
}

void TBlock::FreeObjetPointe()
{
    LibererObjets();
    FProprietaire = false;
}

bool TBlock::IsVide() const
{
    const auto& table = ListesBloc();
    // The record lists count too, so a block that holds only wires is not empty.
    return std::all_of(table.begin(), table.end(), [this](const TListeBloc& e) { return e.ListeC(*this).IsVide(); });
}

bool TBlock::Creer(TSchema& Sch, TPoint A, TPoint B, bool GarderExt, double APas)
{
    // A and B may be any two opposite corners: A(10,50) and B(30,20) give C1(10,20) and C2(30,50).
    const TPoint C1{std::min(A.X, B.X), std::min(A.Y, B.Y)};
    const TPoint C2{std::max(A.X, B.X), std::max(A.Y, B.Y)};
    Clear();
    // The middle is snapped to the APas grid; Initial keeps that first position.
    PMilieu = PointAuPas(MilieuPoints(C1, C2), APas);
    Initial = PMilieu;
    const int fe = Sch.Dive.FActif;

    TFolio* folio = Sch.GetFolio(fe);
    for (const TListeBloc& e : ListesBloc()) {
        // The document list is used when the entry has one; a title-block list is used only when
        // the active folio exists.
        const TListObjet* source = e.Document ? &e.Document(Sch) : e.Cartouche && folio ? &e.Cartouche(*folio) : nullptr;
        if (!source)
            continue;
        TListObjet& cible = e.Liste(*this);
        for (TObjet* o : *source)
            if (e.Prendre(*o, fe, C1, C2))
                cible.Add(o);
    }

    // An end counts as inside on the edge, or on a pin of a symbol taken.
    const auto dedans = [&](TPoint p) { return PointDansCadre(p, C1, C2) || ListS.PointSurBroche(p); };
    // Wires are tested only after the loop above has filled ListS, because dedans looks at the
    // pins of the symbols taken.
    for (TObjet* o : Sch.ListF) {
        auto* f = static_cast<TFilBus*>(o);
        if (f->Folio() != fe)
            continue;
        const bool dedans1 = dedans(f->A1);
        const bool dedans2 = dedans(f->A2);
        // A wire with both ends inside follows the block whole. With GarderExt, a wire with one
        // end inside moves only that end; without it, such a wire is left out.
        if (dedans1 && dedans2) {
            ListDF.Add(new TDeleteF(true, f));
        } else if ((dedans1 || dedans2) && GarderExt) {
            // A stretchable wire moves its A2: the end inside must be that one.
            if (dedans1)
                f->Permuter();
            ListDF.Add(new TDeleteF(false, f));
        }
    }

    for (TObjet* o : Sch.ListE) {
        auto* e = static_cast<TEntreBus*>(o);
        if (e->Folio() != fe)
            continue;
        const bool dedans1 = dedans(e->A1);
        const bool dedans2 = dedans(e->A2);
        if (dedans1 && dedans2)
            ListDE.Add(new TDeleteE(true, e));
        else if ((dedans1 || dedans2) && GarderExt)
            ListDE.Add(new TDeleteE(false, e));
    }

    // Valide is false when the rectangle held nothing.
    Valide = !IsVide();
    return Valide;
}

void TBlock::Dupliquer()
{
    // The copies are made aside: when one throws, the block is as it was.
    TBlock copies;
    // Clear frees or lets go of the old contents, then the lists of copies move in.
    DupliquerDans(copies);
    Clear();
    for (const TListeBloc& e : ListesBloc())
        Transferer(e.Liste(copies), e.Liste(*this));
    // copies is empty after the transfer, and clearing its flag makes its destructor take the path
    // that frees nothing.
    copies.FProprietaire = false;
    FProprietaire = true;
}

void TBlock::DupliquerDans(TBlock& Cible) const
{
    // Copying into itself would clear the source first, so it does nothing.
    if (&Cible == this)
        return;
    Cible.Clear();
    // What is copied belongs to Cible at once, so that a copy that throws
    // halfway leaves Cible empty, with nothing made left behind.
    Cible.FProprietaire = true;
    try {
        for (const TListeBloc& e : ListesBloc())
            if (!e.Enregistrements)
                e.ListeC(*this).Dupliquer(e.Liste(Cible));
        for (TObjet* o : ListDF) {
            // The unique_ptr deletes the record if DupliquerDans or Add throws; release is called
            // only once the list holds it.
            auto d = std::make_unique<TDeleteF>();
            static_cast<const TDeleteF*>(o)->DupliquerDans(*d);
            Cible.ListDF.Add(d.get());
            d.release();
        }
        for (TObjet* o : ListDE) {
            auto d = std::make_unique<TDeleteE>();
            static_cast<const TDeleteE*>(o)->DupliquerDans(*d);
            Cible.ListDE.Add(d.get());
            d.release();
        }
    } catch (...) {
        // The partial copies are freed, Cible is left empty and not owning, and the exception goes
        // on.
        Cible.FreeObjetPointe();
        throw;
    }
    // The position fields are copied only once every list was copied.
    Cible.PMilieu = PMilieu;
    Cible.Initial = Initial;
    Cible.Valide = Valide;
}

// The block is duplicated into the schema, not moved, so it can be added again and again.
void TBlock::Ajouter(TSchema& Sch, bool AvecSymbole) const
{
    TFolio* folio = Sch.FolioActif();
    for (const TListeBloc& e : ListesBloc()) {
        const bool symboles = e.Document && &e.Document(Sch) == &Sch.ListS;
        // With AvecSymbole false, the symbol entry matches neither branch (it has no title-block
        // list), so no symbol is added.
        if (e.Document && (AvecSymbole || !symboles))
            e.ListeC(*this).Dupliquer(e.Document(Sch));
        else if (e.Cartouche && folio)
            e.ListeC(*this).Dupliquer(e.Cartouche(*folio));
    }
    // Wires and bus entries are added whole, whatever their AutoConnect flag.
    for (TObjet* o : ListDF)
        Sch.ListF.Add(static_cast<const TDeleteF*>(o)->F->Dupliquer());
    for (TObjet* o : ListDE)
        Sch.ListE.Add(static_cast<const TDeleteE*>(o)->E->Dupliquer());
    if (RafraichirPaletteBloc)
        RafraichirPaletteBloc(Sch);
}

void TBlock::Supprimer(TSchema& Sch)
{
    TFolio* folio = Sch.FolioActif();
    for (const TListeBloc& e : ListesBloc()) {
        if (e.Document)
            e.Document(Sch).Enlever(e.Liste(*this));
        else if (e.Cartouche && folio)
            e.Cartouche(*folio).Enlever(e.Liste(*this));
    }
    for (TObjet* o : ListDF)
        Sch.ListF.DeleteObjet(static_cast<TDeleteF*>(o)->F);
    for (TObjet* o : ListDE)
        Sch.ListE.DeleteObjet(static_cast<TDeleteE*>(o)->E);
    // Out of the document, the objects have no other owner than the block.
    FProprietaire = true;
    if (RafraichirPaletteBloc)
        RafraichirPaletteBloc(Sch);
}

void TBlock::ChangerDeFolio(int ANewFolio)
{
    for (const TListeBloc& e : ListesBloc())
        if (!e.Enregistrements)
            e.ChangerTousDeFolio(*this, ANewFolio);
    for (TObjet* o : ListDF)
        static_cast<TDeleteF*>(o)->F->SetFolio(ANewFolio);
    for (TObjet* o : ListDE)
        static_cast<TDeleteE*>(o)->E->SetFolio(ANewFolio);
}

void TBlock::Deplacer(TPoint Dep)
{
    for (const TListeBloc& e : ListesBloc())
        if (!e.Enregistrements)
            e.Liste(*this).Deplacer(Dep);
    for (TObjet* o : ListDF) {
        auto* d = static_cast<TDeleteF*>(o);
        // A wire with one end inside moves only A2, which is why Creer swapped its ends so that
        // the inside end is A2; a bus entry in the same case moves its A1.
        if (d->AutoConnect)
            d->F->Deplacer(Dep);
        else
            DecalerPoint(d->F->A2, Dep);
    }
    for (TObjet* o : ListDE) {
        auto* d = static_cast<TDeleteE*>(o);
        if (d->AutoConnect)
            d->E->Deplacer(Dep);
        else
            d->E->DeplacerA1(Dep);
    }
    // PMilieu follows the objects so that Positionner and Centrer stay right after a move.
    DecalerPoint(PMilieu, Dep);
}

void TBlock::Tourner(TPoint Paxe)
{
    // Each call turns a quarter turn about Paxe; a half turn takes two calls.
    constexpr int QuartDeTour = 90;
    for (const TListeBloc& e : ListesBloc())
        if (!e.Enregistrements)
            e.Liste(*this).Tourner(Paxe, QuartDeTour);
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
    // Positionner goes through Deplacer, so wires with only one end in the block stretch here in
    // the same way.
    Deplacer(DifferencePoints(PMilieu, NewPos));
}

void TBlock::CalculerTaille(TTaille& Taille) const
{
    // The box starts from TailleInitiale and is widened with each object's box through
    // UnionTaille.
    Taille = TailleInitiale;
    const auto fusionner = [&](auto taille) {
        TTaille t;
        taille(t);
        Taille = UnionTaille(Taille, t);
    };
    for (const TListeBloc& e : ListesBloc())
        if (!e.Enregistrements)
            for (TObjet* o : e.ListeC(*this))
                fusionner([&](TTaille& t) { e.Taille(*o, t); });
    // A wire with only one end in the block counts whole, its outside end included.
    for (TObjet* o : ListDF)
        fusionner([&](TTaille& t) { static_cast<const TDeleteF*>(o)->F->CalculerTaille(t); });
    for (TObjet* o : ListDE)
        fusionner([&](TTaille& t) { static_cast<const TDeleteE*>(o)->E->CalculerTaille(t); });
}

void TBlock::Centrer(int RXmin, int RYmin, int RXmax, int RYmax)
{
    // An empty block keeps its position.
    if (IsVide())
        return;
    TTaille t;
    CalculerTaille(t);
    const auto position = [](int milieu, int min, int max, int rmin, int rmax) {
        // The margin is half the room the rectangle leaves around the box. For example, rectangle
        // 0 to 100, box 20 to 60 and PMilieu 40 give a margin of (100 - 40) / 2 = 30 and a new
        // middle of 40 - 20 + 0 + 30 = 50, so the box moves to 30 to 70, centred.
        const int marge = SubChecked(SubChecked(rmax, rmin), SubChecked(max, min)) / 2;
        return AddChecked(AddChecked(SubChecked(milieu, min), rmin), marge);
    };
    Positionner({position(PMilieu.X, t.Xmin, t.Xmax, RXmin, RXmax), position(PMilieu.Y, t.Ymin, t.Ymax, RYmin, RYmax)});
}
