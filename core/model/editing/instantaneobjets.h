#pragma once
// The undo snapshot of an edit that names its objects: those it changes or
// deletes, told before the change, and those it adds, told once added. It
// copies the named objects alone, beside the sheets themselves and the
// settings (small, copied in full), so that an edit of one label of a large
// document costs one label, however many sheets the document has.
//
// It works as the one-sheet snapshot does (see TInstantaneFeuille), with
// the named objects in place of a sheet's: the document before the edit is
// rebuilt from the copies at the places the named objects stood and the
// live objects the edit left alone, moved in order into every other place.
// Those are known by their number and a fingerprint of their addresses,
// taken before the edit and checked when it ends (at Valider, or when the
// next step or the undo first looks at the document): an edit that deleted,
// added or reordered an object it did not name has broken its word, and the
// store then drops its entries rather than give back a wrong document.
//
// The objects the edit left in the document (the named ones still there and
// the added ones) are known by their addresses, and, at each check, by
// their places too: an undo above gives them back as copies, at those
// places.
//
// The sheets are the edit's to leave alone too, when every object it names
// lies in the document's lists (one of a title block would be changed
// inside its sheet): they are then not copied, a thousand of them in a
// large document, but known by their addresses, and the live ones go into
// the rebuilt document with the views they had (a view changes without a
// step). Otherwise every sheet is copied, as the settings are.

#include "core/model/document/folio.h"
#include "core/model/editing/instantanepartiel.h"
#include "core/model/objects/listobjet.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class TInstantaneObjets : public TInstantanePartiel {
public:
    // The snapshot of ADocument for an edit of the objects AChanges (those
    // of them not in the document's lists of objects are left out). A copy
    // that cannot be made raises, leaving nothing behind.
    TInstantaneObjets(const TSchema& ADocument, std::span<TObjet* const> AChanges);
    ~TInstantaneObjets() override;
    TInstantaneObjets(const TInstantaneObjets&) = delete;
    TInstantaneObjets& operator=(const TInstantaneObjets&) = delete;

    // AObjet was added by the edit. Told while this snapshot is the store's
    // latest entry, also after the edit's first check when the edit goes on
    // (the next check then finds it among the edit's own).
    void Ajoute(const TObjet* AObjet);
    bool Termine() const { return m_termine; }

    bool ResteIntact(const TSchema& ADocument) override;
    bool ResteIdentique(const TSchema& ADocument) const override;
    bool Reprendre(const TSchema& ADocument) override;
    std::unique_ptr<TSchema> Reconstruire(TSchema& ADocument) override;

private:
    // The document as copied: every sheet, the settings, and on the lists
    // of objects only the copies of the named ones. Owned here until
    // Reconstruire.
    std::unique_ptr<TSchema> m_partiel;
    // Per list of the table of lists (ListesSchema order).
    struct TPlaces {
        // Where the named objects stood before the edit, ascending; the copy
        // of each is the next of m_partiel's list.
        std::vector<std::int32_t> Avant;
        // Where the edit's own objects stood at the last check, ascending.
        std::vector<std::int32_t> Apres;
        // The objects the edit left alone: their number, and a fingerprint
        // of their addresses in list order (TEmpreinteChaine).
        std::int32_t Autres = 0;
        std::uint64_t Empreinte = 0;
        // The list's mark of its entries (TListObjet::MarqueEntrees) when
        // the places and the fingerprint above were last taken from it: a
        // list that still bears it holds the same entries and needs no new
        // walk. 0 when the list bears none.
        std::uint64_t Marque = 0;
    };
    std::array<TPlaces, 14> m_places;
    // The addresses of the edit's own objects, ascending: the named and
    // added ones until a check after an undo above, then their copies.
    std::vector<const TObjet*> m_siens;
    // One bit per hashed address of m_siens: every object of the document is
    // looked up at each check, and almost all are told apart by their bit.
    std::array<std::uint64_t, 64> m_filtre{};
    // Objects are 16-byte aligned: the bits above give the hash.
    static unsigned BitDe(const TObjet* o)
    {
        return static_cast<unsigned>(((reinterpret_cast<std::uintptr_t>(o) >> 4) * 0x9e3779b97f4a7c15U) >> 52);
    }
    void Filtrer();
    // The objects of a list the edit left alone: their number and the
    // fingerprint of their addresses in order (TEmpreinteChaine).
    struct TSuite {
        std::int32_t Nombre = 0;
        std::uint64_t Empreinte = 0;
    };
    // The edit's own objects of AListe at their places (into AApres), and
    // the others' number and fingerprint.
    TSuite Parcourir(const TListObjet& AListe, std::vector<std::int32_t>& AApres) const;
    // Follows APlaces, the places of the edit's own objects in a list, through
    // the list's changes since: false when a change added or took out
    // another object (the list is then walked to judge).
    bool Rejouer(std::span<const TListObjet::TChangementEntree> AChangements, std::vector<std::int32_t>& APlaces) const;
    // The document's sheets are still those the snapshot was taken beside
    // (always true when it copied them).
    bool FeuillesIntactes(const TSchema& ADocument) const;
    bool EstDesSiens(const TObjet* o) const
    {
        const unsigned b = BitDe(o);
        if (!((m_filtre[b / 64] >> (b % 64)) & 1U))
            return false;
        return std::binary_search(m_siens.begin(), m_siens.end(), o);
    }
    bool m_termine = false;
    // The live sheets, in order, when they are left out of m_partiel (see
    // the class comment), and their views when the snapshot was taken.
    bool m_feuillesPartagees = false;
    std::vector<const TObjet*> m_feuilles;
    std::vector<TVueFolio> m_vues;
#ifndef NDEBUG
    // The lines the objects left alone wrote, and those of the sheets left
    // out.
    QStringList m_lignesAutres;
    QStringList m_lignesFeuilles;
#endif
};
