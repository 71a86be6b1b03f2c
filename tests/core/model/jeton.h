#pragma once
// A small object on a sheet for the list tests: one anchor point, and a count
// of living instances so that a test sees what a list freed.

#include "core/model/avecfolio.h"

class TJeton : public TAvecFolio {
public:
    static inline int Vivants = 0;

    explicit TJeton(int AFolio = 0, TPoint APos = {}) : TAvecFolio(AFolio), Pos(APos) { ++Vivants; }
    TJeton(const TJeton& o) : TAvecFolio(o), Pos(o.Pos) { ++Vivants; }
    ~TJeton() override { --Vivants; }

    TPoint Pos;

    void Assign(const TAncetre& Source) override
    {
        TAvecFolio::Assign(Source);
        Pos = SourceDe<TJeton>(Source).Pos;
    }
    TJeton* Dupliquer() const override
    {
        auto* j = new TJeton;
        j->Assign(*this);
        return j;
    }
    void Deplacer(TPoint Dep) override { Pos = {Pos.X + Dep.X, Pos.Y + Dep.Y}; }
};
