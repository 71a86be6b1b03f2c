#pragma once
// The undo snapshot of an edit that keeps to one sheet. A whole copy of a
// large document costs as much as the document; an edit of one sheet needs
// only that sheet's objects copied, beside the sheets themselves and the
// settings (which are small and copied in full).
//
// The undo store gives entries back newest first, so when this snapshot's
// turn comes the live document's other sheets are, object for object, those
// the edit left untouched: the snapshot keeps where the sheet's objects
// stood in each list, and the document before the edit is rebuilt from the
// copies of the edited sheet at those places and the live objects of the
// other sheets, moved in order into every other place, never copied. Before
// that, the other sheets are checked to be the same objects in the same
// order; an edit that broke its word cannot be rebuilt, and the store then
// drops its entries rather than give back a wrong document.
//
// The store holds several of these beside the document, so what one keeps
// grows with its sheet, not with the document: the other sheets' objects
// are known by their number and a fingerprint of their addresses in order,
// not one by one.

#include "core/model/editing/instantanepartiel.h"

#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TSchema;

class TInstantaneFeuille : public TInstantanePartiel {
public:
    // The snapshot of ADocument for an edit of sheet AFolio. A copy that
    // cannot be made raises, leaving nothing behind.
    TInstantaneFeuille(const TSchema& ADocument, int AFolio);
    ~TInstantaneFeuille() override;
    TInstantaneFeuille(const TInstantaneFeuille&) = delete;
    TInstantaneFeuille& operator=(const TInstantaneFeuille&) = delete;

    int Folio() const { return m_folio; }
    // ADocument's objects off the sheet are, list by list, the very objects
    // the snapshot was taken beside, in the same order: as many, with the
    // same fingerprint.
    bool AutresFeuillesIntactes(const TSchema& ADocument) const;
    // The same objects also write the same lines. Only kept in builds with
    // assertions, where it is a check of the edits' word; true elsewhere.
    bool AutresFeuillesIdentiques(const TSchema& ADocument) const;
    bool ResteIntact(const TSchema& ADocument) override { return AutresFeuillesIntactes(ADocument); }
    bool ResteIdentique(const TSchema& ADocument) const override { return AutresFeuillesIdentiques(ADocument); }

    // Slot above this one in the store gave ADocument back (an undo, or a
    // step abandoned): its objects are copies of, or the very objects, this
    // snapshot was last checked against, in the same order, and take their
    // places. False, nothing changed, when the counts show they are not.
    bool Reprendre(const TSchema& ADocument) override;

    // Rebuilds the document before the edit and hands it over: ADocument's
    // objects off the sheet move into it (ADocument keeps its own objects of
    // the sheet only, and is to be freed by its owner); false, nothing
    // moved, when the other sheets are no longer intact. The snapshot is
    // then spent. Raises std::bad_alloc before anything moves.
    std::unique_ptr<TSchema> Reconstruire(TSchema& ADocument) override;

private:
    int m_folio;
    // The document as copied: every sheet, the settings, and on the lists
    // of sheet objects only those of m_folio. Owned here until Reconstruire.
    std::unique_ptr<TSchema> m_partiel;
    // Per list of the table of lists (ListesSchema order), what the
    // document's list was beside the sheet.
    struct TPlaces {
        // Where the sheet's objects stood in the list, ascending; the copy of
        // each is the next of m_partiel's list.
        std::vector<std::int32_t> Feuille;
        // The objects of the other sheets: their number, and a fingerprint of
        // their addresses in list order. Addresses, taken while the objects
        // live, are only mixed as numbers: the snapshot neither owns nor
        // follows them, and a number stays a number after an object is freed.
        std::int32_t Autres = 0;
        std::uint64_t Empreinte = 0;
    };
    std::array<TPlaces, 14> m_places;
#ifndef NDEBUG
    // The lines the other sheets' objects wrote.
    QStringList m_lignesAutres;
#endif
};
