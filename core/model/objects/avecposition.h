#pragma once
// A drawable object placed by one point, with no sheet of its own: the base of
// arcs, images, pins and mini-drawings. Its geometry acts on the point.

#include "core/model/objects/ancetre.h"

class TAvecPosition : public TVisible {
public:
    TPoint Pos;

    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;

protected:
    TAvecPosition() = default;
    TAvecPosition(const TAvecPosition&) = default;
    TAvecPosition& operator=(const TAvecPosition&) = default;
};
