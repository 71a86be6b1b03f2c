#include "core/model/etapeedition.h"

#include "core/model/liberationdifferee.h"
#include "core/model/schema.h"

TEtapeEdition::TEtapeEdition(TSchema& ADocument, TAnnuler& AAnnuler, const QString& AOperation,
                             TMarquerModifie AMarquerModifie)
    : FDocument(ADocument), FAnnuler(AAnnuler), FMarquerModifie(std::move(AMarquerModifie))
{
    auto instantane = std::make_unique<TSchema>();
    FDocument.DupliquerDans(*instantane);
    FInstantane = instantane.get();
    FSorti = FAnnuler.SauverActuel(std::move(instantane), AOperation);
}

// A change that threw and a change abandoned without Valider end alike, so the
// step need not tell them apart (by std::uncaught_exceptions): the user sees
// no half-done edit, and no undo entry for an edit that did not happen. Restoring an abandoned edit costs a copy of the document, but a
// step left without Valider with the document changed would otherwise be a
// change that is neither marked (so closing would not ask to save it) nor
// undoable.
TEtapeEdition::~TEtapeEdition()
{
    if (!FValidee)
        Revenir();
}

void TEtapeEdition::Valider()
{
    if (FValidee)
        return;
    FMarquerModifie();
    FValidee = true;
    // The entry pushed out of a full store stays out for good; freeing a
    // large document's snapshot would hold the window as long as taking one.
    LibererPlusTard(std::move(FSorti.Ob));
    FSorti = T1Annuler();
}

void TEtapeEdition::Revenir() noexcept
{
    // A store changed under the step holds another snapshot on top (and may
    // have freed this one): it is left as it is.
    if (FAnnuler.Old(0).Ob.get() != FInstantane)
        return;
    try {
        TAnnuler::GarderIdentite(FDocument, *FInstantane);
        FDocument.Vider();
        FInstantane->DupliquerDans(FDocument);
    } catch (...) {
        // Only memory can run out here. The document then holds part of the
        // snapshot, and the snapshot stays on top of the store, so that undoing
        // gives the whole document back.
        return;
    }
    FAnnuler.AnnulerDernier(std::move(FSorti));
}
