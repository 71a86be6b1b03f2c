#pragma once
// TEtapeEdition: one edit of a document as a transaction. Made before the
// change, it pushes the undo snapshot; the caller then changes the document
// and calls Valider, which marks the document changed, once. Destroyed
// without Valider, the step takes the document back to the snapshot, in the
// same TSchema object (the window and the tools hold references to it), and
// takes its snapshot out of the store again: a failed or abandoned edit leaves
// the document, the undo store and the changed mark as they were.
//
// Tools, commands and dialogs change a document only through a step, and the
// step's mark is the one path by which a document becomes changed. Steps do
// not nest: while one lives, nothing else pushes into its store.
//
// A step may say that it keeps to one sheet: it changes, adds or deletes
// objects of that sheet only (the sheets themselves and the settings are
// copied whole anyway). Its snapshot then copies that sheet alone (see
// TInstantaneFeuille), and the step checks its word when it is validated or
// abandoned: a step that changed the other sheets' objects leaves an undo
// store emptied rather than one that would give a wrong document.
//
// A step may instead name its objects: those it changes or deletes, before
// the change, and those it adds (Ajoute), once added. Its snapshot then
// copies those alone (see TInstantaneObjets), whatever sheets they are on,
// and its word is checked as a sheet step's is.

#include "core/model/editing/annuler.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class TInstantaneObjets;
class TInstantanePartiel;
class TSchema;

// What marking a document changed does (the window sets its flag, clears the
// rule-check result and refreshes the palettes).
using TMarquerModifie = std::function<void()>;

// The objects an edit changes or deletes.
using TObjetsEtape = std::vector<TObjet*>;

class TEtapeEdition {
public:
    // The scope of a step that may change any sheet.
    static constexpr int ToutLeDocument = -1;

    // Takes the snapshot of ADocument and pushes it into AAnnuler under the
    // label AOperation: of the whole document, or, with AFeuille a sheet
    // index, for an edit of that sheet only. A snapshot that cannot be made
    // raises, and nothing is pushed.
    TEtapeEdition(TSchema& ADocument, TAnnuler& AAnnuler, const QString& AOperation,
                  TMarquerModifie AMarquerModifie, int AFeuille = ToutLeDocument);
    // The same for an edit of the objects AObjets, which it changes or
    // deletes, and of those it adds.
    TEtapeEdition(TSchema& ADocument, TAnnuler& AAnnuler, const QString& AOperation,
                  TMarquerModifie AMarquerModifie, const TObjetsEtape& AObjets);
    // Without Valider, goes back to the snapshot (see the class comment).
    ~TEtapeEdition();
    TEtapeEdition(const TEtapeEdition&) = delete;
    TEtapeEdition& operator=(const TEtapeEdition&) = delete;

    // The change is done: marks the document changed; the snapshot stays in
    // the store as the undo entry. Later calls do nothing.
    void Valider();
    // AObjet, added to the document by a step that names its objects, is
    // the step's own: undone, it goes. Told before Valider, or after it by
    // an edit that goes on under the same entry (a wire drawn leg by leg)
    // for as long as that entry is the store's latest; nothing for the
    // other steps.
    void Ajoute(const TObjet* AObjet);
    bool Validee() const { return FValidee; }

private:
    // The document as in the snapshot again, and the store as before the push.
    void Revenir() noexcept;
    // AObjet, when a symbol of the document, is not counted among the
    // reference numbers until the step ends, since the edit may rename it.
    void MettreSymboleDeCote(const TObjet* AObjet) noexcept;

    TSchema& FDocument;
    TAnnuler& FAnnuler;
    TMarquerModifie FMarquerModifie;
    // Pushes the snapshot.
    void Pousser(std::unique_ptr<TObjet> AInstantane, const QString& AOperation);

    // The snapshot, owned by the store (slot 0 while the step lives); FFeuille
    // is the same object when it is partial (one sheet, or named objects),
    // else nil, and FObjets when it is of named objects.
    TObjet* FInstantane = nullptr;
    TInstantanePartiel* FFeuille = nullptr;
    TInstantaneObjets* FObjets = nullptr;
    // The store's count of pushes once the snapshot was pushed.
    std::uint64_t FPoussee = 0;
    // The document's editing time when the snapshot was taken.
    int FCompteurAvant = 0;
    // The oldest entry that the push took out of a full store, put back when
    // the step is not validated.
    T1Annuler FSorti;
    bool FValidee = false;
};
