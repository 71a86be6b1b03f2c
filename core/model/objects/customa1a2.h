#pragma once
// A straight segment between two ends, the base of the strokes of symbol
// bodies and footprints, and the list of segments with its adjacency searches
// and its optimisations (merging collinear strokes, ordering them into a path).

#include "core/model/objects/listobjet.h"

class TCustomA1A2 : public TVisible {
public:
    TPoint A1;
    TPoint A2;

    TCustomA1A2() = default;
    TCustomA1A2(TPoint AA1, TPoint AA2) : A1(AA1), A2(AA2) {}

    // Copies A1 and A2.
    void Assign(const TAncetre& Source) override;
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    // True when A1 or A2 lies in the box.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Pr, int Angle) override;

    // Swaps A1 and A2.
    virtual void Permuter();
    // A1 and A2 between square brackets, joined by ", ".
    virtual QString TexteInfo() const;
    // A1 and A2, each coordinate followed by the field separator.
    virtual QString EcrireFichier() const;

    // Afterwards A1.X <= A2.X, and a vertical segment has its larger Y at A1.
    void Ordonner();
    // Ordonner, then A2 := AP.
    void Couper(TPoint AP);
    void Decaler(int ValeurDec, TSens SensDec);
    double Longueur() const;
    // The ends are P1 and P2, in either order.
    bool SurLesPoints(TPoint P1, TPoint P2) const;
    bool IdentiqueA(const TCustomA1A2& Cx) const;
    // One end equals one end of ACx.
    bool IsAdjacent(const TCustomA1A2& ACx) const;
    // True when A1 = ACx.A2, or when A2 = ACx.A2 after turning the segment round.
    bool IsSuivantDe_A2(const TCustomA1A2& ACx);
    // A running hit test: true when Pg lies within Dmini of the segment, and Dmini
    // is lowered to the distance found; Pos tells an end or the body.
    bool DuPoint(TPoint Pg, double& Dmini, TPositionSD& Pos) const;
    bool IsVertical() const { return A1.X == A2.X; }
    bool IsHorizontal() const { return A1.Y == A2.Y; }
    bool Is45() const;
    bool IsPoint() const { return A1 == A2; }
    // dy / dx; DistanceInfinie for a vertical segment.
    double CoefDir() const;
    // Direction of A1 to A2 in radians.
    double Alpha() const;
    // ArcCos(dx / length) in degrees, 0 to 180; 0 for a zero length.
    double Angle() const;
    TPoint Milieu() const;
    void CalculerTaille(TTaille& Taille) const;
    void Centrer(int RXmin, int RYmin, int RXmax, int RYmax);

protected:
    TCustomA1A2(const TCustomA1A2&) = default;
    TCustomA1A2& operator=(const TCustomA1A2&) = default;
};

// Clears LResult, puts ADepart in it, then adds, pass after pass, every entry
// of the list joined to one already found by T::IsAdjacent, until a pass adds
// nothing: the chain of objects joined end to end with ADepart.
template <typename T>
void ChercherChaine(const TListObjet& Liste, T* ADepart, TListObjet& LResult)
{
    LResult.Clear();
    LResult.Add(ADepart);
    bool ajoute = true;
    while (ajoute) {
        ajoute = false;
        const int n = LResult.Count();
        for (int i = 0; i < n; ++i) {
            const T* c = LResult.Item<T>(i);
            for (TObjet* o : Liste) {
                T* candidat = static_cast<T*>(o);
                if (candidat != c && !LResult.IsDansListe(candidat) && candidat->IsAdjacent(*c)) {
                    LResult.Add(candidat);
                    ajoute = true;
                }
            }
        }
    }
}

// A list of segments. The operations that free entries treat the list as their owner.
class TListCustomA1A2 : public TListObjetV {
public:
    // The entry as a segment; EInvalidCast for any other entry (the curve list
    // of a symbol shares this list's behaviour but holds curves).
    TCustomA1A2* Segment(int AIndex) const;

    void ChercherAdjacent_Tous(TCustomA1A2* ACustomA1A2, TListObjet& LResult) const;
    // The first other entry with the same two ends as Cx; nil when none.
    TCustomA1A2* ChercherIdentiqueA(const TCustomA1A2* Cx) const;
    // The first other entry sharing an end with C and of exactly the same slope.
    bool ChercherAligne(const TCustomA1A2* C, int& Ind) const;
    // The first other entry with an end at C.A2.
    bool ChercherContiguA2A1(const TCustomA1A2* C, int& Index) const;
    // The entry nearest to Pg within Dmin, with the part hit; nil when none.
    TCustomA1A2* Chercher(TPoint Pg, double Dmin, TPositionSD& Pos) const;
    // Frees every entry of zero length.
    void OptimiserNul();
    // Frees every entry identical to an earlier one.
    void OptimiserSuperpose();
    // Merges collinear segments that share an end.
    void OptimiserAngle();
    // Orders the segments into a path, each starting where the previous one ends
    // when possible.
    void OptimiserUsinage();
};
