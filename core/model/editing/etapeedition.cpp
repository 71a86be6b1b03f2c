#include "core/model/editing/etapeedition.h"

#include "core/model/document/schema.h"
#include "core/model/editing/instantanefeuille.h"
#include "core/model/editing/instantaneobjets.h"
#include "core/model/editing/liberationdifferee.h"

#include <algorithm>
#include <cstdint>

TEtapeEdition::TEtapeEdition(TSchema& ADocument, TAnnuler& AAnnuler, const QString& AOperation,
                             TMarquerModifie AMarquerModifie, int AFeuille)
    : FDocument(ADocument), FAnnuler(AAnnuler), FMarquerModifie(std::move(AMarquerModifie))
{
    // The entry on top is checked while the document is still what it left:
    // a one-sheet edit is answered for before another entry covers it.
    FAnnuler.ControlerDernier(FDocument);
    std::unique_ptr<TObjet> instantane;
    if (AFeuille == ToutLeDocument) {
        auto copie = std::make_unique<TSchema>();
        FDocument.DupliquerDans(*copie);
        instantane = std::move(copie);
    } else {
        auto feuille = std::make_unique<TInstantaneFeuille>(FDocument, AFeuille);
        FFeuille = feuille.get();
        instantane = std::move(feuille);
    }
    Pousser(std::move(instantane), AOperation);
    // Any symbol may be renamed: the numbers are read from the names until
    // the step ends.
    FDocument.ListS.Numeros().Suspendre();
}

TEtapeEdition::TEtapeEdition(TSchema& ADocument, TAnnuler& AAnnuler, const QString& AOperation,
                             TMarquerModifie AMarquerModifie, const TObjetsEtape& AObjets)
    : FDocument(ADocument), FAnnuler(AAnnuler), FMarquerModifie(std::move(AMarquerModifie))
{
    FAnnuler.ControlerDernier(FDocument);
    auto objets = std::make_unique<TInstantaneObjets>(FDocument, AObjets);
    FFeuille = objets.get();
    FObjets = objets.get();
    Pousser(std::move(objets), AOperation);
    for (const TObjet* o : AObjets)
        MettreSymboleDeCote(o);
}

void TEtapeEdition::MettreSymboleDeCote(const TObjet* AObjet) noexcept
{
    // Only the document's own symbols are counted: one named or added here
    // may be renamed before the step ends.
    const auto* s = dynamic_cast<const TSymbole*>(AObjet);
    if (!s)
        return;
    try {
        const auto feuille = FDocument.ListS.DeLaFeuille(s->Folio());
        if (std::find(feuille.begin(), feuille.end(), AObjet) == feuille.end())
            return;
    } catch (...) {
        // The sheet's objects could not be gathered: not counted until the
        // step ends.
        FDocument.ListS.Numeros().Suspendre();
        return;
    }
    FDocument.ListS.Numeros().MettreDeCote(AObjet);
}

void TEtapeEdition::Pousser(std::unique_ptr<TObjet> AInstantane, const QString& AOperation)
{
    FCompteurAvant = FDocument.Compteur.Compteur;
    FInstantane = AInstantane.get();
    FSorti = FAnnuler.SauverActuel(std::move(AInstantane), AOperation);
    FPoussee = FAnnuler.Poussees();
}

void TEtapeEdition::Ajoute(const TObjet* AObjet)
{
    // The snapshot is looked at only while it is still the store's latest
    // entry: once covered, undone or dropped it may be gone.
    if (FObjets && FAnnuler.Poussees() == FPoussee && FAnnuler.Old(0).Ob.get() == FInstantane)
        FObjets->Ajoute(AObjet);
    if (!FValidee)
        MettreSymboleDeCote(AObjet);
}

// A change that threw and a change abandoned without Valider end alike, so the
// step need not tell them apart (by std::uncaught_exceptions): the user sees
// no half-done edit, and no undo entry for an edit that did not happen. A
// step left without Valider with the document changed would otherwise be a
// change that is neither marked (so closing would not ask to save it) nor
// undoable.
TEtapeEdition::~TEtapeEdition()
{
    if (FValidee)
        return;
    Revenir();
    FDocument.ListS.Numeros().Reprendre();
}

void TEtapeEdition::Valider()
{
    if (FValidee)
        return;
    // Before the mark, which shows the undo command as the store then is.
    if (FFeuille && FAnnuler.Old(0).Ob.get() == FInstantane)
        FAnnuler.ControlerDernier(FDocument);
    // A step of the whole document may have moved objects to other sheets
    // in place, which their lists do not see.
    if (!FFeuille)
        FDocument.FeuillesModifiees();
    // An edit that set the editing time back (its reset) keeps what it took
    // with its entry, for an undo to give it back. Time that went on while
    // the step lived (the counter's ticks) is no change of the edit's.
    if (FAnnuler.Poussees() == FPoussee && FAnnuler.Old(0).Ob.get() == FInstantane) {
        const std::int64_t pris = std::int64_t(FCompteurAvant) - FDocument.Compteur.Compteur;
        FAnnuler.NoterEcartCompteur(int(std::clamp<std::int64_t>(pris, 0, EntierMax)));
    }
    // The names are final: the symbols set aside are counted by them.
    FDocument.ListS.Numeros().Reprendre();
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
    std::unique_ptr<TSchema> avant;
    TSchema* source = nullptr;
    if (!FFeuille) {
        source = static_cast<TSchema*>(FInstantane);
    } else {
        try {
            if (FAnnuler.ControlerDernier(FDocument))
                avant = FFeuille->Reconstruire(FDocument);
        } catch (...) {
            // No room for the rebuilt lists: nothing moved.
        }
        if (!avant) {
            // The edit cannot be taken back: it stays, marked as a change,
            // and no entry is left that would undo into a wrong document.
            FAnnuler.Vider();
            FSorti = T1Annuler();
            try {
                FMarquerModifie();
            } catch (...) {
            }
            return;
        }
        source = avant.get();
    }
    // avant (when rebuilt) and the snapshot in slot 0 own what they hold:
    // after the trade, the document owns the objects of before the edit,
    // and the source the changed ones, freed with it.
    TAnnuler::GarderIdentite(FDocument, *source);
    FDocument.PrendreContenu(*source);
    std::unique_ptr<TObjet> change = FAnnuler.AnnulerDernier(std::move(FSorti));
    // The document holds copies now, where the entry below knew the objects.
    FAnnuler.ReprendreDernier(FDocument);
    try {
        LibererPlusTard(std::move(avant));
        LibererPlusTard(std::move(change));
    } catch (...) {
        // The worker could not be given it (no thread, no memory): it was
        // freed here instead.
    }
}
