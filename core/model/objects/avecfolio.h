#pragma once
// An object that lies on one sheet of a document: it carries the 0-based index
// of its sheet. The document keeps one list per object kind for all its sheets.

#include "core/model/objects/ancetre.h"

class TAvecFolio : public TVisible {
public:
    // The index of the sheet in the document's sheet list (sheet number 1 is 0).
    int Folio() const { return FFolio; }
    void SetFolio(int AFolio) { FFolio = AFolio; }

    // Copies the sheet; Source must be a TAvecFolio.
    void Assign(const TAncetre& Source) override;
    // Kept for the kinds that copy parts of themselves to another sheet; nothing here.
    void DupliquerDans(int FCible) {}
    TAvecFolio* CommeAvecFolio() final { return this; }

protected:
    // Every kind on a sheet is created from its sheet index, the other fields
    // zero, empty or nil unless the kind sets them up.
    explicit TAvecFolio(int AFolio = 0) : FFolio(AFolio) {}
    TAvecFolio(const TAvecFolio&) = default;
    TAvecFolio& operator=(const TAvecFolio&) = default;

    int FFolio = 0;
};

// The class reference through which the document and block readers create an
// object of a given kind on a given sheet.
using TClasseAvecFolio = TAvecFolio* (*)(int AFolio);

template <typename T>
TAvecFolio* CreerAvecFolio(int AFolio)
{
    return new T(AFolio);
}
