#pragma once
// The connection queries of the working lists of one check, answered from
// indexes instead of a scan of a whole list per question: the pins, wire
// ends, junctions, labels and bus-entry starts by exact point of a sheet,
// the horizontal wires by row and the vertical ones by column. Each query
// gives exactly the answer of the list query of the same name (the same
// first object in list order, the same count), so a check may use either.
//
// The index is a snapshot of the lists it was built over: it is built by the
// one who owns those lists, used while they stay as they are, and thrown
// away. A query that finds a list of another length than at the build
// raises an error rather than answer from a stale index.

#include "core/model/connectivity/connexions.h"
#include "core/platform/grandestables.h"

#include <QString>

#include <memory>
#include <vector>

// The symbols of a working list and their pins, read once and laid side by
// side: what the connection queries, the net search and the rule check ask of
// them. A large document's symbols lie scattered over hundreds of megabytes;
// each walk through them paid cache misses on every symbol and pin, and a
// check walked them a dozen times.
struct TFicheBroche {
    TBroche* Broche = nullptr;
    TPoint Pos;
    int Folio = 0;
    // Its symbol's place among the records.
    int Symbole = 0;
    // TSymbole.BrocheVisible.
    bool Visible = false;
    bool Alim = false;
    bool Sortie = false;
    bool SortieD = false;
    bool ESSansTechnologie = false;
    bool SansTypeE = false;
    // TBroche.NumValide.
    bool NumValide = false;
};

struct TFicheSymbole {
    TSymbole* Symbole = nullptr;
    int Folio = 0;
    TPoint Origine;
    TSpecialQV Special = sNone;
    // TSymbole.IsAlim; with PointAlim, the connection point of its first
    // supply pin when it has one (where the net search puts its item).
    bool Alim = false;
    bool AvecPointAlim = false;
    TPoint PointAlim;
    bool AfficherBrocheAlim = false;
    bool NomVide = false;
    // qHash of the name (field 1), read with the rest: the check groups the
    // names by it without going back to every symbol.
    std::size_t HashNom = 0;
    // Fields 3 and 4 (footprint, SMD footprint) empty.
    bool EmpreinteVide = false;
    bool EmpreinteCMSVide = false;
    int PorteActive = 0;
    int NombreBrocheAlim = 0;
    // Its pins: Broches[PremiereBroche .. PremiereBroche + NombreBroches).
    int PremiereBroche = 0;
    int NombreBroches = 0;
};

class TFichesSymboles {
public:
    TFichesSymboles() = default;
    explicit TFichesSymboles(const TListSym& LS);
    TableGrande<TFicheSymbole> Symboles;
    TableGrande<TFicheBroche> Broches;

    // Drops the symbols of that special kind, from the records and, in the
    // same order, from LS (which they must describe).
    void Enlever(TSpecialQV ASpecial, TListSym& LS);
    // The records describe LS as it stands: same count, same symbols at the
    // ends. The users fall back to the list otherwise.
    bool Decrit(const TListSym& LS) const;
};

class TIndexConnexions {
public:
    // AFiches, when given and describing LS, spares reading the pins again.
    TIndexConnexions(const TListSym& LS, const TListFBu& LF, const TListJon& LJ, const TListLab& LL,
                     const TListEntB& LE, const TFichesSymboles* AFiches = nullptr);
    ~TIndexConnexions();
    TIndexConnexions(const TIndexConnexions&) = delete;
    TIndexConnexions& operator=(const TIndexConnexions&) = delete;

    // TListFBu.
    TFilBus* BrocheToFil(const TBroche& B, int Fe) const;
    // The same at a pin's connection point.
    TFilBus* BrocheToFil(TPoint APos, int Fe) const;
    bool PointSurFilHV(TPoint Pg, int Fe, TPositionSD& Pos) const;
    bool PointSurBusHV(TPoint Pg, int Fe) const;
    int NombreDeFil_Bout(TPoint Pg, int Fe) const;
    // The same at the first (ABout 0) or second (1) end of the segment at
    // AIndice of the wire list.
    int NombreDeFil_BoutDuSegment(int AIndice, int ABout) const;
    int NombreDeFil_Entre(TPoint Pg, int Fe) const;
    // With the junctions of the index.
    bool CroisementFilAuPoint(TPoint Pg, int Fe) const;
    bool FilEnI(const TFilBus& F, TPoint& Pi) const;
    // The same for the segment at AIndice of the wire list, from the points
    // it meets rather than from every segment along its line.
    bool FilEnI(int AIndice, TPoint& Pi) const;
    bool FilEnTSansJonction(const TFilBus& F, TPoint& Pi) const;
    // The same for the segment at AIndice of the wire list.
    bool FilEnTSansJonction(int AIndice, TPoint& Pi) const;
    bool JonctionSurFil(const TJonction& J) const;
    bool LabelSurFil(const TLabele& L) const;
    // TListEntB.
    TEntreBus* BrocheToEntreBus(const TBroche& B, int Fe) const;
    TEntreBus* BrocheToEntreBus(TPoint APos, int Fe) const;
    int NombreEntreBusDeNom(const QString& ANom) const;
    // TListSym.
    int NombreDeBrocheAuPoint(TPoint Pg, int Fe) const;

    // What the list queries say at one pin of the records the index was built
    // from (APlace among their pins), worked out at the build for the visible
    // ones: a wire ends there (BrocheToFil), a bus entry starts there
    // (BrocheToEntreBus), the visible pins there (NombreDeBrocheAuPoint), and
    // PointSurFilHV finds the point inside a wire, not at its end. Raises an
    // error for an index built without records.
    struct TEtatBroche {
        bool Fil = false;
        bool EntreeBus = false;
        int NombreBroches = 0;
        bool DansFil = false;
    };
    TEtatBroche EtatBroche(int APlace) const;
    // TListJon.
    bool PointSurJonction(TPoint Pg, int Fe) const;
    // TListLab; and the count of TFilBus.AvecLabel.
    int NombreLabelDeNom(const QString& ANom) const;
    int NombreLabelSurFil(const TFilBus& F) const;

private:
    struct Donnees;
    std::unique_ptr<Donnees> d;
    void VerifierAJour() const;
    // The segments' ends and the visible pins of the records into the point
    // table, both coming sheet after sheet, each sheet's on its own on free
    // processors, numbered as one pass sheet after sheet numbers them:
    // false, having done nothing, when a sheet has no table of its own.
    bool RemplirParFolio(const TFichesSymboles& AFiches);
    bool FilAuPoint(int Fe, TPoint P) const;
    struct SegmentHV;
    SegmentHV LireSegmentHV(int AIndice) const;
};
