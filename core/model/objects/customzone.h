#pragma once
// A polygon that owns its points: the base of the filled zones of symbol
// bodies and footprints. It holds as many points as it is given.

#include "core/model/objects/listpoint.h"

#include <vector>

class TCustomZone : public TVisible {
public:
    // The points, owned by the zone.
    TListPoint LPt;

    TCustomZone() = default;

    // Copies nothing of the points: kinds with characteristics copy those.
    void Assign(const TAncetre& Source) override;
    // Appends to Cible's points a copy of every point, attached object included.
    void DupliquerDans(TCustomZone& Cible) const;
    TCustomZone* Dupliquer() const override;

    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    // Every point in the box.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    // At least one point in the box.
    bool DansRectangle1(TPoint AA1, TPoint AA2) const;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;

    // Minima and maxima over the points; the initial box for an empty zone.
    void CalculerTaille(TTaille& Taille) const;
    TPointObjet* GetPoint(int Index) const;
    // The next and previous points, wrapping round.
    TPointObjet* PointApres(int AIndexPoint) const;
    TPointObjet* PointAvant(int AIndexPoint) const;
    // The first point; (0, 0) for an empty zone.
    TPoint PointDebut() const;
    // Inserts Pg before the point that follows AIndice and returns its index;
    // after the last point the new point goes first.
    int InsererPoint(int AIndice, TPoint Pg);
    bool PointSurAngle(TPoint Pg, int& IndP) const;
    // The point nearest to PgV closer than Acro / 2.
    bool PointSurAngleProche(TPoint PgV, double Acro, int& IndP) const;
    // Pg inside the polygon closed on its first point, winding rule.
    bool PointDansZone(TPoint Pg) const;
    // The points followed by the first point again.
    void RemplirTableau(std::vector<TPoint>& Tableau) const;
    // Appends the four corners of the box.
    void FormeTaille(const TTaille& ATaille);
    void FreeObjetPointe();
    void Centrer(int RXmin, int RYmin, int RXmax, int RYmax);

protected:
    TCustomZone(const TCustomZone&) = delete;
    TCustomZone& operator=(const TCustomZone&) = delete;
};
