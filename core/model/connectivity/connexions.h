#pragma once
// The lists of wires and bus entries of a document, and the connection
// queries that the editing tools, the net search and the blocks ask of them:
// which wires end at a point, where a junction is needed, which wires run
// under a symbol. The symbol list's own queries (how to cut a wire drawn
// across a symbol's pins, which symbols carry a name) are members of TListSym
// in model/symbole.h, with their bodies in listsym.cpp. All geometry is exact: two
// points meet only when equal. Unless said otherwise a query looks at one
// sheet, and a "wire" is an object of kind fil (buses are left out).
//
// The lists hold references; the document (or a block) frees their objects.
// Records and new wires that a query creates belong to the caller.

#include "core/model/objects/entrebus.h"
#include "core/model/objects/filbus.h"
#include "core/model/objects/jonction.h"
#include "core/model/objects/labele.h"
#include "core/model/symbols/symbole.h"

// How a wire hangs on a symbol being moved: F1 the wire; with AutoConnect
// both its ends lie on the symbol's pins and it moves whole, otherwise its
// end on the symbol is A2 and its free end A1, where F2 is the neighbouring
// wire and J1 the junction, when there are. References only.
class TLiaisonFS : public TObjet {
public:
    bool AutoConnect = false;
    TFilBus* F1 = nullptr;
    TFilBus* F2 = nullptr;
    bool F1H = false;
    bool F1V = false;
    TJonction* J1 = nullptr;

    TLiaisonFS(bool AAutoConnect, TFilBus* AF1);
    void CalculerChamp();
};

class TListFBu : public TListObjetAF {
public:
    TFilBus* FilBus(int AIndex) const { return Item<TFilBus>(AIndex); }

    // Removes (without freeing) every wire or bus whose two ends coincide.
    void VerifierValidite();
    void Couper(TFilBus& AF, TPoint AP) { AF.Couper(AP); }
    // Splits AF at AP: AF keeps its part up to AP, a new wire of its kind and
    // sheet runs from AP to AF's old A2. Nothing when AP is an end.
    void Scinder(TFilBus& AF, TPoint AP);
    // Cuts every wire of Sx's sheet that runs through a pair of Sx's facing pins.
    void CouperFilSousSymbole(const TSymbole& Sx);
    bool ChercherFilSousSymbole(const TSymbole& Sx, TListObjet& LResult) const;
    // Two wires or more pass through Pg (not at an end) and no junction sits there.
    bool CroisementFilAuPoint(TPoint Pg, const TListJon& LJ, int Fe) const;
    void ChercherJonctionSurLesFil(const TListJon& LJ, TListObjet& LResult) const;
    void ChercherLabelSurLesFil(const TListLab& LL, TListObjet& LResult) const;
    // Appends a new TDeleteF per wire with an end on S's pins.
    void ChercherFilSurSymbole(const TSymbole& S, TListObjet& LResult) const;
    // Appends a new TLiaisonFS per wire with an end on S's pins; a wire with
    // one end there is completed at its free end, and merged with its
    // neighbour when both run the same way without a junction between them.
    void ChercherFilSurSymbole(const TSymbole& S, const TListJon& LJ, TListObjet& LResult) const;
    // Wires and buses of Sx's sheet on which the pin's connection point lies.
    void ChercherFilSurUneBroche(const TSymbole& Sx, const TBroche& Bx, TListObjet& LResult) const;
    // Wires of sheet Fact other than F with an end at Ptx, each turned so that
    // this end is its A2.
    void ChercherFilSur1Point(int Fact, const TFilBus* F, TPoint Ptx, TListObjet& LResult) const;
    TFilBus* ChercherFilSur1Point(TPoint Ptx, const TFilBus* SaufFil, int Fo) const;
    void ChercherFilSur2Bout(const TFilBus& F, TListObjet& LResult) const;
    void ChercherBusSur1Point(int Fact, const TFilBus* F, TPoint Ptx, TListObjet& LResult) const;
    void ChercherBusSur2Bout(const TFilBus& F, TListObjet& LResult) const;
    // On a horizontal or vertical wire, ends included; Pos tells pBout1 or pEntre
    // for the first such wire.
    bool PointSurFilHV(TPoint Pg, int Fe, TPositionSD& Pos) const;
    bool PointSurBusHV(TPoint Pg, int Fe) const;
    // Wires with an end at Pg.
    int NombreDeFil_Bout(TPoint Pg, int Fe) const;
    // Horizontal or vertical wires that Pg lies strictly inside.
    int NombreDeFil_Entre(TPoint Pg, int Fe) const;
    bool FilSurMemeFeuille() const;
    bool FilEnI(const TFilBus& F, TPoint& Pi) const;
    // The first T meeting of F without a junction of LJ at the meeting point.
    bool FilEnTSansJonction(const TFilBus& F, const TListJon& LJ, TPoint& Pi) const;
    // New junctions (for the caller to add and own) at the T meetings of sheet
    // Fe that have none; ListJ is not changed.
    void PlacerJonctionSiFilEnT(int Fe, const TListJon& ListJ, TListObjet& LResultJ) const;
    bool JonctionSurFil(const TJonction& J) const;
    // Needed when three wires end at Pg, or one passes through where one ends,
    // or two pass through.
    bool JonctionUtile(TPoint Pg, int Fo) const;
    bool JonctionUtile(const TJonction& AJ) const { return JonctionUtile(AJ.Pos(), AJ.Folio()); }
    bool LabelSurFil(const TLabele& L) const;
    TFilBus* BrocheToFil(const TBroche& B, int Fe) const;
    // Everything of kind Tipe on the sheet connected to Fx, step by step, and
    // the junctions of the sheet lying on what was collected.
    void ChercherReseau(TFilBus* Fx, TTipeBusFil Tipe, int Feuille, const TListJon& LJ, TListObjet& LResultJ,
                        TListObjet& LResultF) const;

private:
    void ChercherSur1Point(TTipeBusFil ATipe, int Fact, const TFilBus* F, TPoint Ptx, TListObjet& LResult) const;
    // Clears LResult, then the search at both ends of F.
    void ChercherSur2Bout(TTipeBusFil ATipe, const TFilBus& F, TListObjet& LResult) const;
};

// Bus entries; their connection point is A1.
class TListEntB : public TListObjetAF {
public:
    TEntreBus* EntreBus(int AIndex) const { return Item<TEntreBus>(AIndex); }

    void ChercherEntreBusSurSymbole(const TSymbole& S, TListObjet& LResult) const;
    TEntreBus* BrocheToEntreBus(const TBroche& B, int Fe) const;
    // All sheets; names compared with case.
    int NombreEntreBusDeNom(const QString& ANom) const;
    int NombreEntreBusDeMemeNom(const TEntreBus& E) const { return NombreEntreBusDeNom(E.Text); }
    TEntreBus* EntreBusExiste(const QString& AEntreBus) const;
    bool EntreBusExiste(const QString& AEntreBus, TListObjet& LResult) const;
};
