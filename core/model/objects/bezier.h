#pragma once
// Cubic Bézier pieces: evaluation, tangent, sampling, hit test and bounding
// box. A chain of pieces is 3k + 1 points, piece j using points 3j to 3j + 3.
// Points are evaluated in single precision and rounded half to even, the way
// the curves of the documents were always sampled.

#include "core/foundation/records.h"

#include <array>
#include <cstdint>
#include <span>

class Canvas;
struct TRect;

using TTabBezier = std::array<TPoint, 4>;

// The point at t of the piece P0, P1, P2, P3 (Bernstein form).
TPoint PointBezier(TPoint P0, TPoint P1, TPoint P2, TPoint P3, double t);
// (Round(t·P + (1 - t)·Q)) on each coordinate: Q moved toward P by t.
TPoint PointInterpole(TPoint P, TPoint Q, double t);
// The direction of (dx, dy) in radians, counter-clockwise with Y upwards.
double AngleVecteur(int dx, int dy);
// A square root by twelve Newton steps, in 64 bits: exact below 1980 units,
// above (never below) the true distance further out.
std::int64_t DistanceEntiere(int x1, int y1, int x2, int y2);
// The direction of the piece starting at P[AIndex] at t; 0 for t outside 0..1.
double TangenteSegmentBezier(std::span<const TPoint> P, int AIndex, double t);
// True at the first sample of the chain inside the square of half side
// Tolerance around (X, Y), right and bottom edges excluded; Segment is the index
// of the first point of its piece and t its parameter.
bool PointSurPolyBezier(std::span<const TPoint> P, int X, int Y, int Tolerance, int& Segment, double& t);

// Walks the chain sample by sample: R becomes its bounding rectangle and
// Longueur its length. Mode 0 draws nothing (the canvas may then be null);
// 1 draws lines, 2 sets pixels in Couleur1, 3 draws lines shading from Couleur1
// to Couleur2 (Longueur gives the expected length), 4 marks each sample with a
// small circle, slowly.
void TracerBezier(std::span<const TPoint> P, Canvas* ACanvas, int Mode, TColor Couleur1, TColor Couleur2,
                  int& Longueur, TRect& R);
