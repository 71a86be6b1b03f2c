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

#include "core/model/connexions.h"

#include <QString>

#include <memory>

class TIndexConnexions {
public:
    TIndexConnexions(const TListSym& LS, const TListFBu& LF, const TListJon& LJ, const TListLab& LL,
                     const TListEntB& LE);
    ~TIndexConnexions();
    TIndexConnexions(const TIndexConnexions&) = delete;
    TIndexConnexions& operator=(const TIndexConnexions&) = delete;

    // TListFBu.
    TFilBus* BrocheToFil(const TBroche& B, int Fe) const;
    bool PointSurFilHV(TPoint Pg, int Fe, TPositionSD& Pos) const;
    bool PointSurBusHV(TPoint Pg, int Fe) const;
    int NombreDeFil_Bout(TPoint Pg, int Fe) const;
    int NombreDeFil_Entre(TPoint Pg, int Fe) const;
    // With the junctions of the index.
    bool CroisementFilAuPoint(TPoint Pg, int Fe) const;
    bool FilEnI(const TFilBus& F, TPoint& Pi) const;
    bool FilEnTSansJonction(const TFilBus& F, TPoint& Pi) const;
    // The same for the segment at AIndice of the wire list.
    bool FilEnTSansJonction(int AIndice, TPoint& Pi) const;
    bool JonctionSurFil(const TJonction& J) const;
    bool LabelSurFil(const TLabele& L) const;
    // TListEntB.
    TEntreBus* BrocheToEntreBus(const TBroche& B, int Fe) const;
    int NombreEntreBusDeNom(const QString& ANom) const;
    // TListSym.
    int NombreDeBrocheAuPoint(TPoint Pg, int Fe) const;
    // TListJon.
    bool PointSurJonction(TPoint Pg, int Fe) const;
    // TListLab; and the count of TFilBus.AvecLabel.
    int NombreLabelDeNom(const QString& ANom) const;
    int NombreLabelSurFil(const TFilBus& F) const;

private:
    struct Donnees;
    std::unique_ptr<Donnees> d;
    void VerifierAJour() const;
};
