#pragma once
// An object placed on a sheet by one anchor point: the base of texts and text
// zones. Its geometric operations act on the anchor; kinds with more geometry
// (a text's angle, a font height) extend them.

#include "core/model/objects/avecfolio.h"

class TCustomPF : public TAvecFolio {
public:
    TPoint Pos;

    // Copies the sheet and the anchor.
    void Assign(const TAncetre& Source) override;
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Pr, int Angle) override;

    // Moves the object through Deplacer by ValeurDec in the direction given;
    // any other direction moves it by nothing.
    void Decaler(int ValeurDec, TSens SensDec);

protected:
    explicit TCustomPF(int AFolio = 0) : TAvecFolio(AFolio) {}
    TCustomPF(const TCustomPF&) = default;
    TCustomPF& operator=(const TCustomPF&) = default;
};

// The vector of a move by ValeurDec in one of the four directions; (0, 0) for any other.
TPoint VecteurDecalage(int ValeurDec, TSens SensDec);
