#pragma once
// Points with an attached object, and the owning list of them that polygons and
// arc sampling rest on.

#include "core/model/objects/listobjet.h"

#include <optional>

// A point with an object attached to it; the point does not own the object.
class TPointObjet : public TAncetre {
public:
    int X = 0;
    int Y = 0;
    TObjet* O = nullptr;

    TPointObjet(int aX, int aY) : X(aX), Y(aY) {}
    explicit TPointObjet(TPoint P) : X(P.X), Y(P.Y) {}
    TPointObjet(TPoint P, TObjet* aO) : X(P.X), Y(P.Y), O(aO) {}

    TPoint Point() const { return {X, Y}; }
    void SetPoint(TPoint P)
    {
        X = P.X;
        Y = P.Y;
    }

    // Copies X, Y and the attached object.
    void Assign(const TAncetre& Source) override;
    TPointObjet* Dupliquer() const override;

    void Deplacer(TPoint Dep);
    void Tourner(TPoint Paxe, int Angle);
    void Miroir2D(TPoint Paxe, bool Hori);

    // X and Y, each followed by the field separator.
    QString EcrireFichier() const;
};

// A list of points. It owns its points: its owner frees them with
// FreeObjetPointe, and whatever is left is freed with the list.
class TListPoint : public TListObjetV {
public:
    TListPoint() = default;
    ~TListPoint() override;

    TPointObjet* Point(int AIndex) const { return Item<TPointObjet>(AIndex); }

    void AddPoint(int AX, int AY);
    void AddPoint(TPoint AP);
    void AddPoint(TPoint AP, TObjet* aO);
    // Appends unless a point with the same X and Y is already there.
    void AddIfNew(TPoint AP);
    void AddIfNew(TPoint AP, TObjet* aO);
    // Inserts before the entry AIndice when it exists; otherwise nothing.
    void InsererPoint(int AIndice, TPoint AP);
    // The point at the index; (0, 0) for an index that is not valid.
    TPoint GetPoint(int AIndice) const;
    bool PointExiste(TPoint AP) const;
    bool PointExiste(TPoint AP, int& Index) const;
    // Frees and removes the first point equal to AP.
    bool DeletePoint(TPoint AP);
    // Appends to the target a new point for every point, coordinates only.
    void DupliquerDans(TListPoint& ACible) const;
    // Points are never shared between two lists: nothing happens.
    void Assign(const TListObjet& Source);
    // Appends a copy of the first point.
    void FermerSurElleMeme();

    // Index of the first point with the smallest or largest coordinate; 0 when empty.
    int Index_Xmin() const;
    int Index_Xmax() const;
    int Index_Ymin() const;
    int Index_Ymax() const;
    // EntierMax for the minima and MoinsEntierMax for the maxima when empty.
    int Xmin() const;
    int Xmax() const;
    int Ymin() const;
    int Ymax() const;
    int TailleX() const;
    int TailleY() const;
    // The bounding box of all points; the zero box when empty.
    TTaille Taille() const;
    // The centroid, rounded half to even; nothing for an empty list.
    std::optional<TPoint> PointGravite() const;
    // Index of the point nearest to AP, points equal to AP aside; 0 when none.
    int PointLePlusProche(TPoint AP) const;
    // Stable ascending sort by X (true) or Y (false).
    void Trier(bool AHorizontal);
    using TListObjetV::TrierSelonOrdre;
    // Ascending by X (1) or Y (2); other codes do nothing.
    void TrierSelonOrdre(int ACode);
    // Appends the points of a circular arc from AAngleDebut to AAngleFin (degrees,
    // clockwise on the screen) every APas degrees, from the start when
    // ASensHoraire, else from the end. The far angle is not sampled.
    void CalculerArcDeCercle(TPoint ACentre, int AAngleDebut, int AAngleFin, int ARayon, int APas,
                             bool ASensHoraire);

private:
    int IndexExtreme(bool surX, bool minimum) const;
};
