#pragma once
// Junction dots of wires and the point object they share with net labels. The
// document (or a block) owns its junctions in a TListJon and frees them.

#include "core/model/objects/avecposition.h"
#include "core/model/objects/listobjetaf.h"

class ChampsLigne;
class LigneChamps;

class TFilBus;

// An object on a sheet placed by one point, kept in an owned position object so
// that every geometric operation goes through the position's own rules.
class TCustomPFNoeud : public TAvecFolio {
public:
    explicit TCustomPFNoeud(int AFolio = 0) : TAvecFolio(AFolio) {}

    TPoint& Pos() { return FPosition.Pos; }
    const TPoint& Pos() const { return FPosition.Pos; }
    void SetPos(TPoint APos) { FPosition.Pos = APos; }

    // Copies the sheet and the position.
    void Assign(const TAncetre& Source) override;
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;

protected:
    TCustomPFNoeud(const TCustomPFNoeud&) = default;
    TCustomPFNoeud& operator=(const TCustomPFNoeud&) = default;

private:
    class TPositionNoeud : public TAvecPosition {
    public:
        TPositionNoeud() = default;
        TPositionNoeud(const TPositionNoeud&) = default;
        TPositionNoeud& operator=(const TPositionNoeud&) = default;
    };
    TPositionNoeud FPosition;
};

class TJonction : public TCustomPFNoeud {
public:
    explicit TJonction(int AFolio = 0) : TCustomPFNoeud(AFolio) {}
    // At a point, on sheet 0.
    explicit TJonction(TPoint APos);
    // Raises EConvertError on a bad or missing field.
    explicit TJonction(const QString& LigneFichier);
    explicit TJonction(const ChampsLigne& AChamps);

    void Lire(const QString& LigneFichier);
    void Lire(const ChampsLigne& AChamps);
    QString EcrireFichier() const;
    // The fields of its line, in the order EcrireFichier writes them.
    void EcrireChamps(LigneChamps& L) const;

    void Assign(const TAncetre& Source) override;
    TJonction* Dupliquer() const override;

    // The 10 × 10 square whose top-left corner is the position.
    void CalculerTaille(TTaille& Taille) const;
    QString TexteInfo() const;
    // On the same sheet as the wire and on it, ends included.
    bool IsSurFil(const TFilBus& AFil) const;
};

class TListJon : public TListObjetAF {
public:
    TJonction* Jonction(int AIndex) const { return Item<TJonction>(AIndex); }

    // The first junction of sheet Fe exactly at Pg; indJ receives its index.
    bool PointSurJonction(TPoint Pg, int& indJ, int Fe) const;
    // Of the junctions lying on the wire, the nearest to AP (the first of equals); nil when none.
    TJonction* LaPlusProcheSurFil(TPoint AP, const TFilBus& AFil) const;
    void ChercherJonctionSurFil(const TFilBus& AFil, TListObjet& LResult) const;
    // Appends J unless a junction of its sheet already sits at its position;
    // false when J was not taken and stays with the caller.
    bool AddNew(TJonction* J);
};
