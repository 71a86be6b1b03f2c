#pragma once
// The split-conductor tool's work on one wire of a document: cut it at a
// point, split it in two at a point or at a junction, or trim it at a junction
// on the side of the click and drop the junctions no longer needed. Each
// action is first checked (a refusal gives the warning to show and changes
// nothing), then run after the caller's undo snapshot.

#include "core/platform/types.h"

#include <QString>

class TFilBus;
class TJonction;
class TSchema;

enum TActionScinder : std::uint8_t { asCouperIci, asScinderIci, asScinderJonction, asAjusterSimplifier };

// The caption of the action's menu item: "Couper ici", "Scinder ici",
// "Scinder à la jonction", "Ajuster et simplifier".
QString LegendeActionScinder(int AAction);

struct TPlanScinder {
    // The warning of a refused action; empty when it may run.
    QString Refus;
    // The junction used by actions 2 and 3.
    TJonction* J = nullptr;
};

// Checks action AAction (0..3) on the document's wire AF clicked at AP.
TPlanScinder PreparerScinder(const TSchema& Sch, int AAction, const TFilBus& AF, TPoint AP);
// Runs an accepted plan: the wire cut, split (the new piece appended to the
// document's wires) or trimmed; the junctions trimming frees are freed.
void ExecuterScinder(TSchema& Sch, int AAction, TFilBus& AF, TPoint AP, const TPlanScinder& APlan);
