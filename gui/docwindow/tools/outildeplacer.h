#pragma once
// The move tool (mode mDeplacer): a press grabs the first object found under
// the mouse (its kind and part kept in IndiceDep and the part hit), takes one
// undo snapshot, and the moves that follow change the object in the document
// while its feedback is drawn with the inverting pen; the release commits.
// Wires, buses and bus entries attached to what moves follow it. A symbol is
// picked by a first left press and put down by a second one; in between it
// follows the mouse and a right press turns it. Escape during a grab takes
// the document back to the grab's snapshot (TChild::ToucheESC). A curve
// clicked without moving keeps its handles shown for the next press.

#include "core/foundation/records.h"
#include "gui/docwindow/machineoutils.h"

#include <memory>
#include <vector>

class TChild;
class TLiaisonFS;
class TRenduEcran;

class TOutilDeplacer final : public TOutil {
public:
    explicit TOutilDeplacer(TChild& AChild);
    ~TOutilDeplacer() override;

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;
    void Relacher(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    bool Terminer() override;
    void RedessinerRetour() override;
    void DocumentRemplace() override;
    // A picked symbol with its wire links and bus entries.
    std::vector<const TObjet*> ObjetsSouleves() const override;

    // The part of the grabbed object hit at the press.
    TPositionSD Position() const { return m_position; }

private:
    // The searches of a press in their order; false when nothing was grabbed.
    void Chercher(TShiftState AShift, TPoint Ps);
    // The snapshot named AOp, the press point kept, the grab in progress.
    void Commencer(const QString& AOp, TPoint Ps);
    // The grab offset between the mouse and the anchor AAncre.
    void GarderDecalage(TPoint Ps, TPoint AAncre);
    // The anchor of a box that follows the mouse with the grab offset.
    TPoint PointDecale(TPoint Ps) const;
    void Tracer(TRenduEcran& R, TModeTrace AMode);
    // The grabbed objects erased from the sheet, and shown as feedback.
    void Saisir();
    // The grab of an object that follows the mouse from its anchor APosition:
    // the snapshot, the offset and the grab together.
    void SaisirA(const QString& AOperation, TPoint Ps, TPoint APosition);
    void BasculerRetour();
    void EffacerRetour();
    void Bouger(TShiftState AShift, TPoint Ps);
    void BougerSymbole(TPoint D);
    void BougerImage(TPoint Nw, TPoint Ps);
    void BougerRectangle(TPositionSD APosition, TPoint Nw, TPoint& A1, TPoint& A2);
    void BougerDessinDsT(TShiftState AShift, TPoint Nw, TPoint D);
    void BougerDessinDaT(TShiftState AShift, TPoint Nw, TPoint D, TPoint Ps);
    void BougerCourbe(TPoint Nw, TPoint D);
    void PresserSymbole(TMouseButton AButton, TShiftState AShift, TPoint Ps);
    void TournerSymbole(TPoint Ps);
    void PoserSymbole();
    // The grab is over: feedback erased, the sheet drawn again.
    void Finir(bool AGarderCourbe);
    void LibererLiaisons();
    void Survoler(TPoint Ps);

    TChild& m_child;
    TPositionSD m_position = pNul;
    bool m_visible = false;
    // The press point in pixels, to tell a click from a drag.
    TPoint m_presse;
    bool m_bouge = false;
    // Handles of the curve shown with its feedback.
    bool m_poignees = false;
    // The wire links of the picked symbol, which ListT1 shows; the tool owns
    // them, so that an undo that clears the window's lists loses none.
    std::vector<std::unique_ptr<TLiaisonFS>> m_liaisons;
};
