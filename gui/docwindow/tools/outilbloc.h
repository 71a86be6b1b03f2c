#pragma once
// The block tools of the document window, one instance per mode: copy a block
// (a copy follows the mouse and is dropped again and again), move, delete and
// save a block, place an opened block file, and the clipboard's copy part, cut
// part and paste part. A selection is a rubber rectangle drawn with the
// inverting pen between a left press and its release; a selected block follows
// the mouse as inverted feedback, a right press turns it by 90 degrees, and
// each left press drops it. The block tools share BlocOutil; the clipboard
// commands BlocPressePapier, which outlives the windows.

#include "gui/docwindow/modes.h"
#include "gui/docwindow/tools/outilphase.h"

#include <QString>

#include <functional>

class QWidget;
class TBlock;
class THoteOutil;

// The two blocks of the program, shared by every document window.
TBlock& BlocOutil();
TBlock& BlocPressePapier();
// "Coller la partie" has a part to paste: set by copy part, cut part and copy all.
extern bool CollerBlocActif;

// How the block tools ask for a file: the open and the save dialogs by
// default; tests put their own here. An empty answer cancels.
using TChoisirFichierBloc = std::function<QString(QWidget* AParent, const QString& ADossier)>;
extern TChoisirFichierBloc ChoisirFichierBlocOuvrir;
extern TChoisirFichierBloc ChoisirFichierBlocSauver;

// What the block tools ask of the window besides the tool host: the document
// commands that copy a block in, picture it on the clipboard and offer the
// paste, and taking back the step of a move.
class THoteBloc {
public:
    virtual ~THoteBloc() = default;
    // Copies of the block's objects join the document.
    virtual void AjouterBloc(TBlock& B) = 0;
    // The picture of the block inside the screen rectangle AP1-AP2 on the clipboard.
    virtual void CopierImageBloc(TBlock& B, TPoint AP1, TPoint AP2) = 0;
    // "Coller la partie" becomes available.
    virtual void ActiverCollerBloc() = 0;
    // When the last undo step's name ends with ASuffixe: AAvant, then the
    // document back to that step, and true. Otherwise false, nothing done.
    virtual bool AnnulerEtapeSi(const QString& ASuffixe, const std::function<void()>& AAvant) = 0;
};

class TOutilBloc final : public TOutilPhase {
public:
    TOutilBloc(THoteOutil& AHote, THoteBloc& ABloc, TMode AMode);

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;
    void Relacher(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    // Opening a block asks its file first; pasting starts with the block in hand.
    bool Activer() override;
    // Back after a pan, an opened block is in hand again without asking for
    // its file; the other block tools start afresh.
    bool Reprendre() override;
    // Ending a move puts the objects back; the others erase their feedback.
    bool Terminer() override;
    void RedessinerRetour() override;
    // While a move carries the block, the sheet is painted without its objects.
    void Soulever(TRenduEcran& R) const override;
    void DocumentRemplace() override;

    TBlock& Bloc() const;
    // The feedback of the block follows the mouse.
    bool RetourVisible() const { return m_retour; }
    // A block is selected.
    bool SelOK() const { return m_selOK; }

private:
    bool Presse() const;
    // The move tool carries the document's own objects.
    bool Souleve() const;
    // The mouse-button hint of the phase the tool is in: the rectangle to
    // draw, or the block in hand to drop and turn.
    void MontrerAide() const;
    void DessinerCadre();
    void EffacerCadre();
    void DessinerRetour();
    void EffacerRetour();
    // The block's objects in a draw mode (the feedback in the inverting mode).
    void DessinerBloc(int AModeTrace);
    // The block from the rubber rectangle; false, with "Ce bloc est vide", when empty.
    bool CreerBloc(bool AGarderExt, bool AAvertirVide = true);
    // Drops a copy of the block into the document under the undo step AOperation,
    // unless one of its symbols would touch a symbol of the document.
    void DeposerBloc(const QString& AOperation);
    // The block, on first use, brought to the active sheet with its reference
    // point on the pointer.
    void SuivreSouris(TPoint P);
    void Tourner();
    void FinOperation();
    // The move tool's drop, and its end in the middle.
    void TerminerDeplacement();
    void AnnulerDeplacementBloc();
    void SupprimerBloc();
    void EcrireBloc();
    void CopierPartie();
    void CouperPartie();

    THoteOutil& m_hote;
    THoteBloc& m_bloc;
    TMode m_mode;
    // The rubber rectangle's corners, in pixels.
    TPoint m_p1;
    TPoint m_p2;
    // The rubber rectangle is being drawn.
    bool m_dep0 = false;
    bool m_selOK = false;
    // The last two snapped mouse positions.
    TPoint m_nw;
    TPoint m_old;
    bool m_cadre = false;
    bool m_retour = false;
    // The block of the move tool was turned: moving it back does not restore it.
    bool m_tourne = false;
};
