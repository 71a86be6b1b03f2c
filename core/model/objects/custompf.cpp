/*
 * Geometric operations on an object placed by one anchor point, where moving, mirroring, turning
 * and scaling all act on Pos alone, and Decaler turns a direction and an amount into a vector for
 * Deplacer.
 */
#include "core/model/objects/custompf.h"

#include "core/foundation/geometry.h"
#include "core/platform/checked.h"

void TCustomPF::Assign(const TAncetre& Source)
{
    const auto& s = SourceDe<TCustomPF>(Source);
    TAvecFolio::Assign(s);
    Pos = s.Pos;
}

void TCustomPF::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    AgrandirPointDir(Pos, Plus, AdirHV, Coef);
}

bool TCustomPF::DansRectangle(TPoint AA1, TPoint AA2) const
{
    return PointDansCadre(Pos, AA1, AA2);
}

void TCustomPF::Deplacer(TPoint Dep)
{
    DecalerPoint(Pos, Dep);
}

void TCustomPF::Miroir2D(TPoint Paxe, bool Hori)
{
    MiroirPoint(Pos, Paxe, Hori);
}

void TCustomPF::Tourner(TPoint Pr, int Angle)
{
    TournerPoint(Pos, Pr, Angle);
}

void TCustomPF::Decaler(int ValeurDec, TSens SensDec)
{
    // Going through Deplacer lets a kind that overrides Deplacer move its extra points too.
    Deplacer(VecteurDecalage(ValeurDec, SensDec));
}

TPoint VecteurDecalage(int ValeurDec, TSens SensDec)
{
    switch (SensDec) {
    case TSens::haut:
        // Up is toward smaller Y: 50 up gives (0, -50), and 50 left gives (-50, 0).
        return {0, SubChecked(0, ValeurDec)};
    case TSens::bas:
        return {0, ValeurDec};
    case TSens::droite:
        return {ValeurDec, 0};
    case TSens::gauche:
        return {SubChecked(0, ValeurDec), 0};
    default:
        return {0, 0};
    }
}
