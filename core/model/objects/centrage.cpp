/*
 * Computes, with overflow-checked integer arithmetic, the shift that centres a box inside a room,
 * one axis at a time.
 */
#include "core/model/objects/centrage.h"

#include "core/platform/checked.h"

namespace {

int Decalage(int rmin, int rmax, int min, int max)
{
    // Room 0..100, box 10..30: place is (100-20)/2 = 40, and the shift is 0+40-10 = 30.
    const int place = SubChecked(SubChecked(rmax, rmin), SubChecked(max, min)) / 2;
    return SubChecked(AddChecked(rmin, place), min);
}

} // namespace

TPoint VecteurCentrage(const TTaille& ATaille, int RXmin, int RYmin, int RXmax, int RYmax)
{
    return {Decalage(RXmin, RXmax, ATaille.Xmin, ATaille.Xmax), Decalage(RYmin, RYmax, ATaille.Ymin, ATaille.Ymax)};
}
