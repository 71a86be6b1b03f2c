#pragma once
// A list of objects on sheets (TAvecFolio entries) with the operations that act
// on the objects of chosen sheets. The document keeps its objects consistent
// with its sheets through them. A kind that overrides one overload of
// GarderSelonFolio or EffacerFolio brings the others back with a using line.

#include "core/model/document/setfolio.h"
#include "core/model/objects/avecfolio.h"
#include "core/model/objects/listobjet.h"

class TListObjetAF : public TListObjetV {
public:
    // Clears LResult, then appends every entry whose sheet is in the set (shared).
    virtual void GarderSelonFolio(TListObjet& LResult, const TSetFolio& ASetFolio) const;
    virtual void ChangerDeFolio(int AOldFolio, int ANewFolio);
    virtual void ChangerTousDeFolio(int ANewFolio);
    virtual int NombreObjet(int AFolio) const;
    // Frees the entries of the sheet (of the sheets), from the last; how many.
    virtual int EffacerFolio(int AFolioSource);
    virtual int EffacerFolio(const TSetFolio& ASetFolioSource);

    // Deletes, without freeing, every entry whose sheet is not in the set.
    void GarderSelonFolio(const TSetFolio& ASetFolio);
    // Moves the entries of the sheet to the end of LResult, last entry first.
    void IsolerFolio(TListObjet& LResult, int Folio);
    // Frees every entry whose sheet index is negative or above AIndexMaxFolio.
    void VerifierSiFolioValide(int AIndexMaxFolio);
    void VérifierSiFolioValide(int AIndexMaxFolio) { VerifierSiFolioValide(AIndexMaxFolio); }
    // The smallest sheet index of the entries; EntierMax for an empty list.
    int FolioMinimum() const;

protected:
    // The entry as an object on a sheet; EInvalidCast for any other entry.
    TAvecFolio* AvecFolio(int AIndex) const;
};
