#pragma once
// A circle or circular arc of a symbol body or a footprint: centre, radius,
// start and end angles in degrees counter-clockwise (0 to the right, 90 up on
// the screen), an outline pen and a fill. Start and end equal modulo 360 make a
// full circle, normally stored as 0 and 360.

#include "core/model/objects/avecposition.h"
#include "core/model/objects/listobjet.h"

class ChampsLigne;
class LigneChamps;

class TListPoint;

struct TTraitArc {
    int Width = 20;
    TColor Color = clBlue;
    TStyloStyle Style = pSolid;
};

struct TInterieurArc {
    TColor Color = clBlue;
    TArcStyle Style = asExt;
};

class TArc : public TAvecPosition {
public:
    int Rayon = 0;
    int Debut = 0;
    int Fin = 0;
    TTraitArc Trait;
    TInterieurArc Interieur;
    // Working group of the symbol tools: written, but reset to 0 when read and not copied.
    int Gr = 0;

    TArc() = default;
    TArc(TPoint APos, int ARayon, int ADebut, int AFin, int AWidth, TArcStyle AStyle);
    // Reads a file line; raises EConvertError on a bad field.
    explicit TArc(const QString& LigneFichier);
    explicit TArc(const ChampsLigne& AChamps);

    void Lire(const QString& LigneFichier);
    void Lire(const ChampsLigne& AChamps);
    QString EcrireFichier() const;
    // The fields of its line, in the order EcrireFichier writes them.
    void EcrireChamps(LigneChamps& L) const;

    // Copies everything but the group.
    void Assign(const TAncetre& Source) override;
    // Copies the outline and the fill.
    void AssignCarac(const TArc& Source);
    TArc* Dupliquer() const override;

    void Deplacer(TPoint Dep) override;
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    void Tourner(TPoint Paxe, int Angle) override;
    // Mirrors the centre and the angles; the angles stay within 0..360.
    void Miroir2D(TPoint Paxe, bool Hori) override;
    // Turns the angles by an object rotation (clockwise degrees).
    void Anguler(int Angle);
    // 360 as a start becomes 0, 0 as an end 360, equal angles 0 and 360; the
    // radius is made positive.
    void Simplifier();
    void RayonPositif();

    bool IsCercle() const;
    bool IsArc() const { return !IsCercle(); }
    int AngleCanvas() const;
    int AngleBulge() const;
    double Bulge() const;
    TPoint PointDebut() const;
    TPoint PointFin() const;
    // The midpoint of the bounding box.
    TPoint Milieu() const;
    // The direction of Pg seen from the centre in degrees counter-clockwise,
    // rounded to a multiple of 5; 0 for the centre itself.
    int Alpha(TPoint Pg) const;
    bool PointSurCentre(TPoint Pg, double Dmin) const;
    // A hit test on the arc (or the disc); on success Dmin becomes the distance found.
    bool PointSurArc(TPoint Pg, TPositionSD& APosition, double& Dmin) const;
    // Appends points of the arc every DeltaAngle radians from the start, up to
    // one step beyond the end; the centre last when asked.
    void Lineariser(TListPoint& LResultPoint, double DeltaAngle, bool AjouterCentre) const;
    void CalculerTaille(TTaille& Taille) const;
    void Centrer(int RXmin, int RYmin, int RXmax, int RYmax);

    QString TexteInfo() const;
    QString TexteInfo_RayonWS() const;

private:
    // The direction of Pg in whole degrees counter-clockwise; 0 for the centre.
    int Direction(TPoint Pg) const;
};

class TListArc : public TListObjetV {
public:
    TArc* Arc(int AIndex) const { return Item<TArc>(AIndex); }

    void InitialiserGroupe();
    void DeplacerGroupe(int AGroupe, TPoint ADep);
};
