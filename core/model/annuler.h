#pragma once
// The undo store of a document window and the numbered backup copies written
// beside a document when it is saved.
//
// Undo works on whole documents: before each change an edit step
// (TEtapeEdition) pushes a full copy of the document with the operation's
// name; undoing gives that copy back in place of the document. The store owns
// the copies it holds, up to depth + 1 of them; a copy pushed out beyond the
// depth is freed once the push is kept. There is no redo.

#include "core/model/ancetre.h"

#include <QString>
#include <array>
#include <memory>

class TSchema;

// One slot: the snapshot (owned by the store, or none) and its label.
struct T1Annuler {
    std::unique_ptr<TObjet> Ob;
    QString Op;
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

    // Pushes AOb, which the store then owns. The slot pushed out beyond the
    // depth is handed back: dropping it frees its snapshot, while an operation
    // that may still be cancelled keeps it to put it back with AnnulerDernier.
    T1Annuler SauverActuel(std::unique_ptr<TObjet> AOb, const QString& AOp);
    // Pops slot 0 and hands its snapshot to the caller (nil for an empty store).
    std::unique_ptr<TObjet> Annuler();
    // Frees the snapshot of slot 0 and pops it (an operation cancelled after
    // its snapshot was taken); ASorti, the slot that push had pushed out, goes
    // back to the bottom, so the store is again as before the push.
    void AnnulerDernier(T1Annuler ASorti = T1Annuler());
    bool Valide() const { return FOld[0].Ob != nullptr; }

    // Takes the latest snapshot out of the store as the document that replaces
    // ADocument, and pops it; nil when the store is empty or slot 0 holds no
    // document. The snapshot keeps the current file name and editing time (see
    // GarderIdentite). The caller frees ADocument and keeps the result.
    std::unique_ptr<TSchema> Restaurer(const TSchema& ADocument);
    // What a document keeps when a snapshot takes its place: its file name and
    // editing time, so that undoing after "Save as" never sends the next save
    // to the old file.
    static void GarderIdentite(const TSchema& ADocument, TSchema& ACopie);

    // Told by the options dialog when the user changes the undo depth.
    static void MessageNiveauAnnulation();

private:
    int FNbNiveau = NiveauMin;
    std::array<T1Annuler, NbSlot> FOld;
};

// The suffix of a document's backup copies: a template ("*.qm5") keeps its own
// extension, so that a template and a document of the same name never share
// their copies; every other file gets "qv5".
QString SuffixeBak(const QString& AFileName);

// The folder of the backup copies: ADossier when AAutreDossier and that folder
// exists, else the document's own folder; ends with the separator.
QString DossierBak(const QString& AFileName, const QString& ADossier, bool AAutreDossier);

// "<folder><name without extension>-<k>-<suffix>.bak", the folder as DossierBak.
QString NomFichierBak(const QString& AFileName, const QString& ASuffixe, const QString& ADossier,
                      bool AAutreDossier, int ANumero);

// Shifts the numbered copies of the document up by one, from the oldest
// (ANombre - 1 to ANombre) down to copy 0 (to copy 1); the save then writes
// copy 0 again. A copy replaces its target only once it is whole, so a failure
// never loses a copy: the failure is told, and the younger copies stay where
// they are. With AAutreDossier and a missing folder ADossier, a warning says so
// and the copies are made beside the document. False when a copy failed: the
// caller then leaves copy 0 alone, as it still holds the previous save.
bool CreerFichiersBak(const QString& AFileName, const QString& ASuffixe, const QString& ADossier, int ANombre,
                      bool AAutreDossier);
