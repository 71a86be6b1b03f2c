#pragma once
// The tool state machine of a document window: which tool is selected, the
// phases of its operation, and the rules for switching tools and ending an
// operation. Each tool is a TOutil (press, move, release, end, feedback)
// registered for its mode; the window is the host that turns mouse events into
// the calls below and shows what the hooks ask for.

#include "core/platform/types.h"
#include "gui/docwindow/modes.h"

#include <array>
#include <vector>

class TObjet;
class TRenduEcran;

class TOutil {
public:
    virtual ~TOutil() = default;
    virtual void Presser(TMouseButton, TShiftState, TPoint) {}
    virtual void Deplacer(TShiftState, TPoint) {}
    virtual void Relacher(TMouseButton, TShiftState, TPoint) {}
    // The tool has just been selected (a tool that first asks its object in a
    // dialog asks it here); false ends it at once.
    virtual bool Activer() { return true; }
    // The tool comes back after a middle-button pan that stood in for it
    // during one press: what it held ready (a text, a symbol, an opened
    // block) is taken up again instead of being asked for anew. False ends
    // it at once.
    virtual bool Reprendre() { return Activer(); }
    // Ends the operation in progress: its feedback erased, its scratch objects
    // released. False when it must be finished with the mouse.
    virtual bool Terminer() { return true; }
    // An operation of the tool is in progress: a switch of tool or of sheet
    // waits for its end.
    virtual bool OperationEnCours() const { return false; }
    // Back to the start of an operation: none in progress, the next press
    // starts one. The machine asks it of every tool when it ends the active
    // one and when it selects one.
    virtual void RemettrePhase() {}
    // Draws the feedback that is shown now once more: a repaint has just drawn
    // the sheet without it.
    virtual void RedessinerRetour() {}
    // What the tool holds off the sheet while it carries it (objects of the
    // document, or one text of a symbol) is left out of R, the sheet's
    // paint, so that what the tool shows of it is only its feedback.
    virtual void Soulever(TRenduEcran&) const {}
    // The document has been replaced as a whole (undo): forget every object of
    // the old one.
    virtual void DocumentRemplace() {}
    // An object of the document is about to be freed: every reference the
    // tool keeps to it goes.
    virtual void OublierObjet(const TObjet*) {}
};

class TMachineOutils {
public:
    TMode Mode = mNul;
    // The tool to return to after a middle-button pan.
    TMode OldMode = mNul;
    // MDIState.Tag is the last button pressed, a button of an action or of a
    // tool refused included.
    TMDIState MDIState;

    virtual ~TMachineOutils() = default;

    // The tag of the button of the tool in use, the one the bars show down;
    // -1 with none.
    int TagOutil() const { return m_tagOutil; }

    // The tool of a mode (not owned); none for a mode whose tool is not there.
    void EnregistrerOutil(TMode M, TOutil* AOutil);
    TOutil* Outil(TMode M) const { return m_outils[M]; }
    TOutil* OutilActif() const { return Outil(Mode); }
    // Every tool forgets O, about to be freed.
    void OublierDansOutils(const TObjet* O);
    // A tool has an operation in progress: the active one, or one that works
    // whatever the mode (a symbol dragged in). A tool that is not active has
    // none otherwise: every tool is put back at each end and each selection.
    bool OperationEnCours() const;
    // Every tool back to the start of an operation: an end or a switch of
    // tool, or the document they worked on went. A drag in progress goes too.
    void RemettrePhases();

    // Ends the operation in progress and leaves every mode; false, with nothing
    // changed, when the operation must be finished with the mouse.
    bool TerminerMode(bool ReleverMDI);
    // Selects a tool (Down) or ends the current one (released button). A switch
    // whose end of the current operation is refused is refused as a whole:
    // false, the current tool stays.
    bool BtnSB(int Tag, bool Down, TMode M);
    // Selects again, after a middle-button pan, the tool M that the pan
    // replaced (see TOutil::Reprendre).
    bool ReprendreOutil(int Tag, TMode M);

protected:
    // What the window shows for the machine.
    virtual void ReleverBoutonsOutils() {}
    virtual void PresserBoutonOutil(int) {}
    virtual void EffacerMessageEtat() {}
    virtual void AfficherAideOutil(const TOutilTable&) {}
    virtual void ChoisirCurseur(int) {}

private:
    std::array<TOutil*, NombreModes> m_outils{};
    int m_tagOutil = -1;

    bool Selectionner(int Tag, TMode M, bool AReprise);
};
