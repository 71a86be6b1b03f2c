#pragma once
// The wire tool (mode mFilNew). The first press starts a wire and takes the
// one undo snapshot of the whole wire; moves show an L of two legs, a
// horizontal and a vertical one, in the inverting pen; a press on a pin, a
// wire or a junction commits both legs and ends the wire; a press on empty
// ground commits the first leg only and goes on from the corner. Committed
// legs are cut at the symbols they cross, junctions follow the junction rule
// at the pressed point, and every T of the sheet gets its junction. The legs
// are the tool's wires Fil1 and Fil2, in model units.

#include "gui/docwindow/tools/outilretour.h"

#include <memory>

class TEtapeEdition;
class TFilBus;
class TJonction;
class TObjet;

class TOutilFil final : public TOutilRetour {
public:
    using TOutilRetour::TOutilRetour;
    ~TOutilFil() override;

    void Presser(TMouseButton AButton, TShiftState AShift, TPoint P) override;
    void Deplacer(TShiftState AShift, TPoint P) override;
    void DocumentRemplace() override;

    const TFilBus& Fil2() const { return m_fil2; }

protected:
    // Both legs.
    void TracerRetour(TRenduEcran& R) override;

private:
    // Commits a leg and draws what it added; true when something was added.
    bool Valider(const TFilBus& L);
    void PasseT();
    // A junction at P unless one is there; the new one, or nil.
    TJonction* PlacerJonction(TPoint P);
    void ChoisirCurseurAuPoint(TPoint P);
    // AObjet, added by a later press, is the wire's step's own.
    void Ajoute(const TObjet* AObjet);

    TFilBus m_fil2;
    // The step of the wire in progress, validated at its first press: the
    // objects the later presses add are told to it.
    std::unique_ptr<TEtapeEdition> m_etape;
};
