#pragma once
// The corner of the two legs that join the start of a wire or bus to the
// pointer while it is drawn: an orthogonal pair, or a straight leg and a
// 45-degree leg. Which leg comes first follows the pointer's history through
// two process-wide flags, so that the shape does not flip while the pointer
// wanders near the diagonal. Model units; user-interface thread only.

#include "core/platform/types.h"

// Set when the pointer lies on the horizontal through the start; cleared when
// it is strictly farther from the start vertically than horizontally.
extern bool PremierHorizontal;
// Set when the pointer is strictly farther horizontally than vertically;
// cleared when it lies on the vertical through the start.
extern bool PremierHorizontalVertical;

// The corner of an orthogonal pair of legs from P0 to P1; updates the flags.
TPoint ContraindrePointHV(TPoint p0, TPoint p1);
// The corner of a straight leg and a 45-degree leg from P0 to P1; updates the flags.
TPoint ContraindrePoint45(TPoint p0, TPoint p1);
// A point 200 units from P0 along the dominant axis towards P1 (horizontal on a tie).
TPoint PasSelonAxe(TPoint p0, TPoint p1);
