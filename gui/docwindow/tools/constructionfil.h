#pragma once
// What the wire and junction tools do to the document, without a window: the
// junction rule at a pressed point, the commit of one leg (cut where it
// crosses symbols), and the pass that adds a junction at every T of the
// active sheet. The tools draw what these return; the tests drive them alone.

#include "core/platform/types.h"

#include <QString>

#include <vector>

class TFilBus;
class TJonction;
class TSchema;
class TSymbole;
class TVueDocument;

// The state of the point pressed, looked at before anything is committed.
struct TEtatPointFil {
    // A visible pin (connection point only).
    bool Broche = false;
    // A wire, or a junction, lies there.
    bool FilOuJonction = false;
    // Wire ends exactly there.
    int NombreBouts = 0;

    // A wire that starts or ends on the inside of a wire, on a junction or
    // where two or more wire ends meet gets a junction; one that continues a
    // single wire end, or starts on a pin, gets none.
    bool JonctionRequise() const { return !Broche && FilOuJonction && NombreBouts != 1; }
    // The wire in progress ends on a pin, a wire or a junction.
    bool TermineLeFil() const { return Broche || FilOuJonction; }
};

// What committing a leg added: the wires (the leg, or its pieces outside the
// symbols it crosses) and the symbols crossed; references to document objects.
struct TBrancheValidee {
    std::vector<TFilBus*> Fils;
    std::vector<TSymbole*> SymbolesCoupes;
    bool Coupee() const { return !SymbolesCoupes.empty(); }
};

class TConstructionFil {
public:
    // On ASch's active sheet, with AVue's snap step for the searches.
    TConstructionFil(TSchema& ASch, const TVueDocument& AVue);

    TEtatPointFil EtatPoint(TPoint P) const;
    // A junction at P on the active sheet unless one is there already; the new
    // one (owned by the document) or nil.
    TJonction* PlacerJonctionSiAbsente(TPoint P);
    // Why the junction tool refuses a junction at P (a visible pin there, or
    // a junction within 1 mm); empty when it may go there, wire or not.
    QString RefusJonction(TPoint P) const;
    // Why the label tool refuses a label pressed at P (a label there, or a
    // plain crossing of wires without a junction, at P or where PointLabel
    // puts it); empty when it may go there.
    QString RefusLabel(TPoint P) const;
    // Where a label pressed at P goes: on the line of the wire under P when
    // it is horizontal or vertical, else P.
    TPoint PointLabel(TPoint P) const;
    // Nothing for a leg of zero length. Otherwise a copy of L in the
    // document's wire list, or its pieces when it crosses symbols.
    TBrancheValidee ValiderBranche(const TFilBus& L);
    // A junction at each T of the active sheet that has none (a horizontal
    // and a vertical wire, an end of one on the other, no shared end); the
    // new ones, owned by the document.
    std::vector<TJonction*> PasseT();

private:
    QString RefusLabelAuPoint(TPoint P) const;

    TSchema& m_sch;
    const TVueDocument& m_vue;
    int m_folio;
};
