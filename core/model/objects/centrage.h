#pragma once
// Centring of an object's box in another box, shared by segments, arcs, zones
// and curves: the vector that puts the box (Xmin, Ymin, Xmax, Ymax) in the
// middle of (RXmin, RYmin, RXmax, RYmax), halves truncated toward zero.

#include "core/foundation/records.h"

TPoint VecteurCentrage(const TTaille& ATaille, int RXmin, int RYmin, int RXmax, int RYmax);
