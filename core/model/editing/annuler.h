#pragma once
// The undo store of a document window.
//
// Undo works on whole documents: before each change an edit step
// (TEtapeEdition) pushes a snapshot of the document with the operation's
// name; undoing gives the document back as it was then. A snapshot is a full
// copy of the document (TSchema), or, for an edit that keeps to one sheet,
// that sheet's copy beside the live objects of the others
// (TInstantaneFeuille), or, for an edit that names its objects, the copies
// of those alone (TInstantaneObjets): the partial ones only an undo in
// order can rebuild from. The
// store owns the snapshots it holds, up to depth + 1 of them; one pushed out
// beyond the depth is freed once the push is kept. There is no redo.

#include "core/model/objects/ancetre.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class TSchema;

// One slot: the snapshot (owned by the store, or none) and its label.
struct T1Annuler {
    std::unique_ptr<TObjet> Ob;
    QString Op;
    // The editing time its edit took off the document's counter (a reset
    // of the counter): undoing the edit gives it back, on top of the time
    // spent since, which an undo never takes away.
    int EcartCompteur = 0;
};

class TAnnuler {
public:
    static constexpr int NbSlot = 16;
    static constexpr int NiveauMin = 5;
    static constexpr int NiveauMax = 15;

    // A depth outside 5..15 becomes 5.
    explicit TAnnuler(int ANbNiveau);
    // Frees every snapshot still held.
    ~TAnnuler();
    TAnnuler(const TAnnuler&) = delete;
    TAnnuler& operator=(const TAnnuler&) = delete;

    int NbNiveau() const { return FNbNiveau; }
    // Slot 0 is the latest snapshot; an index outside 0..15 raises ERangeError.
    const T1Annuler& Old(int AIndex) const;
    // The label of slot 0: "Annuler: " and the operation, empty without snapshot.
    QString TexteAnnuler() const { return FOld[0].Op; }

    // Pushes AOb, which the store then owns. A one-sheet snapshot in slot 0
    // must have passed ControlerDernier against the document AOb was taken
    // from, as an edit step does: undoing AOb relies on it. The slot pushed out beyond the
    // depth is handed back: dropping it frees its snapshot, while an operation
    // that may still be cancelled keeps it to put it back with AnnulerDernier.
    T1Annuler SauverActuel(std::unique_ptr<TObjet> AOb, const QString& AOp);
    // Pops slot 0 and hands its snapshot to the caller (nil for an empty store).
    std::unique_ptr<TObjet> Annuler();
    // Pops the snapshot of slot 0 (an operation cancelled after its snapshot
    // was taken) and hands it back: dropping it frees it. ASorti, the slot
    // that push had pushed out, goes back to the bottom, so the store is
    // again as before the push.
    std::unique_ptr<TObjet> AnnulerDernier(T1Annuler ASorti = T1Annuler());
    bool Valide() const { return FOld[0].Ob != nullptr; }
    // How many snapshots were ever pushed: an entry seen in slot 0 with the
    // same count is still the one pushed then, even where a freed snapshot's
    // address came back for a later one.
    std::uint64_t Poussees() const { return FPoussees; }

    // Takes the latest snapshot out of the store as the document that replaces
    // ADocument, and pops it; nil when the store is empty or slot 0 holds no
    // snapshot. The result keeps the current file name and editing time (see
    // GarderIdentite). The caller frees ADocument and keeps the result. A
    // one-sheet snapshot takes ADocument's objects of the other sheets into
    // the result, leaving ADocument only fit to be freed; when it can no
    // longer rebuild ADocument (see ControlerDernier), nil, the store emptied.
    std::unique_ptr<TSchema> Restaurer(TSchema& ADocument);
    // Whether slot 0, when it holds a partial snapshot, can still rebuild
    // ADocument: the objects its edit was to leave alone must be those, in
    // the order, that the snapshot was taken beside (for a snapshot of named
    // objects still waiting for its edit's end, ADocument is that end).
    // When they are not, an edit changed what it said it would not: every
    // entry is dropped, so that no undo can give a wrong document, and
    // false. In builds with assertions, objects left alone that stayed but
    // now write other lines stop the program.
    bool ControlerDernier(const TSchema& ADocument);
    // After the entry above slot 0 gave ADocument back (an undo, an abandoned
    // step), a partial snapshot in slot 0 follows ADocument's objects,
    // copies of those it was checked against when that entry was pushed.
    // When it cannot, every entry is dropped, as for ControlerDernier.
    void ReprendreDernier(const TSchema& ADocument);
    // The document changed without a step of its own (a command that is not
    // undone by itself). A whole snapshot takes such a change back with the
    // rest, as undo always has; the one-sheet snapshots on top would leave
    // it on the other sheets, and are dropped down to the first whole one.
    void ChangementSansEtape() noexcept;
    // Every entry dropped (freed off the interactive path).
    void Vider() noexcept;
    // The edit of slot 0 took AEcart seconds off the editing time (see
    // T1Annuler::EcartCompteur); nothing for an empty store.
    void NoterEcartCompteur(int AEcart) noexcept
    {
        if (FOld[0].Ob)
            FOld[0].EcartCompteur = AEcart;
    }
    // What a document keeps when a snapshot takes its place: its file name and
    // editing time, so that undoing after "Save as" never sends the next save
    // to the old file, plus AEcartCompteur, the time the undone edit had
    // taken off the counter.
    static void GarderIdentite(const TSchema& ADocument, TSchema& ACopie, int AEcartCompteur = 0);

    // Told by the options dialog when the user changes the undo depth.
    static void MessageNiveauAnnulation();

private:
    int FNbNiveau = NiveauMin;
    std::array<T1Annuler, NbSlot> FOld;
    std::uint64_t FPoussees = 0;
};
