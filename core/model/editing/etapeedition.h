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

#include "core/model/editing/annuler.h"

#include <QString>
#include <functional>

class TSchema;

// What marking a document changed does (the window sets its flag, clears the
// rule-check result and refreshes the palettes).
using TMarquerModifie = std::function<void()>;

class TEtapeEdition {
public:
    // Takes the snapshot of ADocument and pushes it into AAnnuler under the
    // label AOperation. A snapshot that cannot be made raises, and nothing is
    // pushed.
    TEtapeEdition(TSchema& ADocument, TAnnuler& AAnnuler, const QString& AOperation,
                  TMarquerModifie AMarquerModifie);
    // Without Valider, goes back to the snapshot (see the class comment).
    ~TEtapeEdition();
    TEtapeEdition(const TEtapeEdition&) = delete;
    TEtapeEdition& operator=(const TEtapeEdition&) = delete;

    // The change is done: marks the document changed; the snapshot stays in
    // the store as the undo entry. Later calls do nothing.
    void Valider();
    bool Validee() const { return FValidee; }

private:
    // The document as in the snapshot again, and the store as before the push.
    void Revenir() noexcept;

    TSchema& FDocument;
    TAnnuler& FAnnuler;
    TMarquerModifie FMarquerModifie;
    // The snapshot, owned by the store (slot 0 while the step lives).
    TSchema* FInstantane = nullptr;
    // The oldest entry that the push took out of a full store, put back when
    // the step is not validated.
    T1Annuler FSorti;
    bool FValidee = false;
};
