#include "core/model/editing/etapeedition.h"

#include "core/model/document/schema.h"
#include "core/model/editing/liberationdifferee.h"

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
// no half-done edit, and no undo entry for an edit that did not happen. A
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
    // The snapshot leaves the store anyway, so the document takes its
    // objects over instead of a copy of them (a copy of a large document
    // held the window as long as the snapshot had), and the snapshot goes
    // with the changed objects.
    TAnnuler::GarderIdentite(FDocument, *FInstantane);
    FDocument.PrendreContenu(*FInstantane);
    std::unique_ptr<TObjet> change = FAnnuler.AnnulerDernier(std::move(FSorti));
    try {
        LibererPlusTard(std::move(change));
    } catch (...) {
        // The worker could not be given it (no thread, no memory): it was
        // freed here instead.
    }
}
