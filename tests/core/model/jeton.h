#pragma once
// A small object on a sheet for the list tests: one anchor point, and a count
// of living instances so that a test sees what a list freed.

#include "core/model/objects/avecfolio.h"

#include <memory>
#include <stdexcept>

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

// A token whose copy fails on demand: after CopiesAvantEchec good copies the
// next Dupliquer throws (a negative count never throws). The failing copy is
// made through CopieAssignee and fails in Assign, so a test also sees that
// the half-made copy is freed.
class TJetonFragile : public TJeton {
public:
    static inline int CopiesAvantEchec = -1;

    using TJeton::TJeton;

    void Assign(const TAncetre& Source) override
    {
        if (CopiesAvantEchec == 0)
            throw std::runtime_error("copie impossible");
        if (CopiesAvantEchec > 0)
            --CopiesAvantEchec;
        TJeton::Assign(Source);
    }
    TJetonFragile* Dupliquer() const override { return CopieAssignee(std::make_unique<TJetonFragile>()); }
};
