#pragma once
// The symbol placement tool (mode mSymboleNew): the tool's symbol in hand,
// Sym0, follows the mouse in the inverting pen; each left press places a copy
// named with the next free designator number (and, for a package, its next
// free gate), cuts the wires that run under it between facing pins and keeps
// the tool for the next copy; a right press turns the scratch symbol by 90
// degrees (the document does not change, so no undo step is taken). The
// symbol comes from the placement dialog, a quick-symbol button, or a drag
// of a symbol onto the sheet, which places one copy where it is dropped.

#include "core/model/objects/listobjet.h"
#include "core/model/symbols/symbole.h"
#include "gui/docwindow/tools/outilphase.h"

#include <QString>
#include <memory>

class QMimeData;
class TEtapeEdition;
class THoteOutil;
class TOutilModifier;

// The drag format of a symbol: the symbol as written in a symbol file, UTF-8.
inline const QString MimeSymbole = QStringLiteral("application/x-qorvela-symbole");
QMimeData* CreerMimeSymbole(const TSymbole& S);
// The symbol of a drag into S (emptied first); false when the data holds none.
bool LireMimeSymbole(const QMimeData& AMime, TSymbole& S);

class TOutilSymbole final : public TOutilPhase {
public:
    // AModifier: the dialog that may open on each placed copy.
    TOutilSymbole(THoteOutil& AHote, TOutilModifier& AModifier) : m_hote(AHote), m_modifier(AModifier) {}

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;
    bool Terminer() override;
    // Back after a pan, the same symbol is in hand.
    bool Reprendre() override;
    void RedessinerRetour() override;
    void DocumentRemplace() override;

    // A copy of NewS at size ATaille (1 small, 2 normal, 3 large) becomes the
    // symbol to place, and the tool starts.
    void PlacerNewSymbole(const TSymbole& NewS, int ATaille);
    // Quick-symbol buttons 301 to 311 and the size button 312.
    void Btn_Taille(int ATag);

    // A drag over the drawing area at screen point P: the first event loads
    // the scratch symbol from the data (scaled by ATaille), every event moves
    // the feedback. False when the data holds no symbol, or comes from the
    // symbol palette of another document.
    bool GlisserSur(const QMimeData& AMime, TPoint P, int ATaille);
    // The drop at screen point P: one copy placed, unless juxtaposed.
    void Deposer(TPoint P);
    // A drag ended elsewhere: the feedback goes.
    void DragDropNonAcheve();
    // The symbol in hand mirrored about its origin (keys M and m); the
    // document does not change.
    void Miroir(bool AHori);

    bool RetourVisible() const { return m_visible; }
    // The symbol in hand.
    const TSymbole& Sym0() const { return m_sym0; }
    // The next drag over the sheet loads its symbol anew.
    void NouveauGlisser() { m_firstDragDrop = true; }
    bool FirstDragDrop() const { return m_firstDragDrop; }

private:
    void BasculerRetour();
    void EffacerRetour();
    void DeplacerRetour(TPoint Nw);
    // Sym0's name and gate for the copy about to be placed.
    void NommerSymbole();
    // A copy of Sym0 added to the document (ACopie) under the step of its
    // placement, returned to be validated: of the whole document
    // (AToutLeDocument), else of the wires under the copy, found before
    // anything changes, with the copy and the pieces cut off told as added.
    std::unique_ptr<TEtapeEdition> PoserCopie(bool AToutLeDocument, TSymbole*& ACopie);
    // Cuts the wires under the new symbol, m_lFil, and redraws them.
    void CouperFils(const TSymbole& Sx);
    void PreparerSym0(int ATaille);

    THoteOutil& m_hote;
    TOutilModifier& m_modifier;
    bool m_visible = false;
    TSymbole m_sym0;
    // The symbol is dropped by a drag rather than placed by presses.
    bool m_placement = false;
    // The next drag event is the first of a drag.
    bool m_firstDragDrop = true;
    // The last two snapped mouse positions.
    TPoint m_nw;
    TPoint m_old;
    // The wires under a new symbol (references).
    TListObjet m_lFil;
};

// The size code applied to a symbol: 1 halves it, 3 doubles it.
void AppliquerTailleSymbole(TSymbole& S, int ATaille);
