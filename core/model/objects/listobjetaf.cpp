/*
 * Implements the sheet operations of TListObjetAF. Each one walks the entries, views each entry as
 * a TAvecFolio through AvecFolio or CommeAvecFolio, and tests its sheet index against one sheet or
 * with IsFolioValideDansSet. Walks that delete or free entries go from the last index down, so a
 * deletion never shifts an entry that has not been tested yet. The methods that rewrite sheets in
 * place end with EntreesModifiees, so that a list which keeps its objects by sheet rebuilds that
 * record when it is next asked for it.
 */
#include "core/model/objects/listobjetaf.h"

#include <cstddef>

// A nil entry and an entry whose CommeAvecFolio gives null both raise EInvalidCast. The index
// itself is checked by Items.
TAvecFolio* TListObjetAF::AvecFolio(int AIndex) const
{
    TObjet* objet = Items(AIndex);
    TAvecFolio* o = objet ? objet->CommeAvecFolio() : nullptr;
    if (!o)
        throw EInvalidCast(QStringLiteral("Transtypage incorrect"));
    return o;
}

void TListObjetAF::GarderSelonFolio(TListObjet& LResult, const TSetFolio& ASetFolio) const
{
    LResult.Clear();
    // Every analysis starts here, over every object of the document: each
    // object gives its sheet part through one virtual call, with no walk
    // through the hierarchy as a dynamic cast makes.
    // The objects lie all over memory: those some places ahead are asked for
    // before their turn (their kind and sheet sit at their start).
    constexpr std::ptrdiff_t avance = 32;
    for (auto p = begin(), fin = end(); p != fin; ++p) {
        // The prefetch reads p[avance] only while more than avance entries remain, so it never
        // reads past the end. The last 32 entries get no prefetch ahead.
        if (fin - p > avance)
            __builtin_prefetch(p[avance]);
        TObjet* objet = *p;
        TAvecFolio* o = objet ? objet->CommeAvecFolio() : nullptr;
        if (!o) [[unlikely]]
            throw EInvalidCast(QStringLiteral("Transtypage incorrect"));
        if (IsFolioValideDansSet(o->Folio(), ASetFolio))
            LResult.Add(o);
    }
}

void TListObjetAF::GarderSelonFolio(const TSetFolio& ASetFolio)
{
    // The walk goes backward because Delete shifts the later entries, and those have already been
    // tested.
    for (int i = Count() - 1; i >= 0; --i) {
        if (!IsFolioValideDansSet(AvecFolio(i)->Folio(), ASetFolio))
            Delete(i);
    }
}

void TListObjetAF::ChangerDeFolio(int AOldFolio, int ANewFolio)
{
    for (int i = 0; i < Count(); ++i) {
        TAvecFolio* o = AvecFolio(i);
        if (o->Folio() == AOldFolio)
            o->SetFolio(ANewFolio);
    }
    // Only the objects changed, not the entries, so the entry fingerprint stays while each sheet's
    // record is made again.
    EntreesModifiees();
}

void TListObjetAF::ChangerTousDeFolio(int ANewFolio)
{
    for (int i = 0; i < Count(); ++i)
        AvecFolio(i)->SetFolio(ANewFolio);
    EntreesModifiees();
}

int TListObjetAF::NombreObjet(int AFolio) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        if (AvecFolio(i)->Folio() == AFolio)
            ++n;
    }
    return n;
}

int TListObjetAF::EffacerFolio(int AFolioSource)
{
    int n = 0;
    // Counts the freed entries. A list with entries on sheets 2, 2 and 3, cleared of sheet 2,
    // returns 2.
    for (int i = Count() - 1; i >= 0; --i) {
        if (AvecFolio(i)->Folio() == AFolioSource) {
            FreeDelete(i);
            ++n;
        }
    }
    return n;
}

int TListObjetAF::EffacerFolio(const TSetFolio& ASetFolioSource)
{
    int n = 0;
    for (int i = Count() - 1; i >= 0; --i) {
        if (IsFolioValideDansSet(AvecFolio(i)->Folio(), ASetFolioSource)) {
            FreeDelete(i);
            ++n;
        }
    }
    return n;
}

void TListObjetAF::IsolerFolio(TListObjet& LResult, int Folio)
{
    // Because the walk runs backward, LResult gets the sheet's entries in reverse order: entries
    // at indexes 2 and 5 arrive as 5, then 2.
    for (int i = Count() - 1; i >= 0; --i) {
        TAvecFolio* o = AvecFolio(i);
        if (o->Folio() == Folio) {
            LResult.Add(o);
            Delete(i);
        }
    }
}

void TListObjetAF::VerifierSiFolioValide(int AIndexMaxFolio)
{
    for (int i = Count() - 1; i >= 0; --i) {
        const int f = AvecFolio(i)->Folio();
        // Both bounds are inclusive. With AIndexMaxFolio 3, sheets 0 to 3 stay, while sheets -1
        // and 4 are freed.
        if (f < 0 || f > AIndexMaxFolio)
            FreeDelete(i);
    }
}

int TListObjetAF::FolioMinimum() const
{
    // Starting at EntierMax means that the sheet of any entry replaces it.
    int m = EntierMax;
    for (int i = 0; i < Count(); ++i)
        m = std::min(m, AvecFolio(i)->Folio());
    return m;
}
