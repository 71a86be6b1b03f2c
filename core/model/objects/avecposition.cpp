/*
 * Gives a positioned object its default geometry: each operation acts on Pos alone through the
 * shared point helpers, and DansRectangle tests that single point against the box.
 */
#include "core/model/objects/avecposition.h"

#include "core/foundation/geometry.h"

void TAvecPosition::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    AgrandirPointDir(Pos, Plus, AdirHV, Coef);
}

bool TAvecPosition::DansRectangle(TPoint AA1, TPoint AA2) const
{
    return PointDansCadre(Pos, AA1, AA2);
}

void TAvecPosition::Deplacer(TPoint Dep)
{
    DecalerPoint(Pos, Dep);
}

void TAvecPosition::Miroir2D(TPoint Paxe, bool Hori)
{
    MiroirPoint(Pos, Paxe, Hori);
}

void TAvecPosition::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(Pos, Paxe, Angle);
}
