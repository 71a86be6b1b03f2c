#pragma once
// What the undo store asks of a snapshot that copies part of a document
// only (one sheet, or the objects an edit names): it is rebuilt into the
// document of before its edit from its copies and the live objects it left
// alone, so it only works in order, newest first, and must be checked to
// still fit the live document before it is used or covered.

#include "core/model/objects/ancetre.h"

#include <memory>

class TSchema;

class TInstantanePartiel : public TObjet {
public:
    // The live objects the edit was to leave alone are, list by list, the
    // very objects the snapshot was taken beside, in the same order. A
    // snapshot still waiting for its edit's end takes ADocument as that end.
    virtual bool ResteIntact(const TSchema& ADocument) = 0;
    // The same objects also write the same lines. Only kept in builds with
    // assertions, where it is a check of the edits' word; true elsewhere.
    virtual bool ResteIdentique(const TSchema& ADocument) const = 0;
    // The entry above gave ADocument back (an undo, or a step abandoned):
    // its objects are copies of, or the very objects, this snapshot was last
    // checked against, in the same order, and take their places. False,
    // nothing changed, when the counts show they are not.
    virtual bool Reprendre(const TSchema& ADocument) = 0;
    // Rebuilds the document before the edit and hands it over: ADocument's
    // objects that the edit left alone move into it (ADocument keeps the
    // edit's own, and is to be freed by its owner); nil, nothing moved, when
    // they are no longer intact. The snapshot is then spent. Raises
    // std::bad_alloc before anything moves.
    virtual std::unique_ptr<TSchema> Reconstruire(TSchema& ADocument) = 0;
};
