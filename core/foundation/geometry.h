#pragma once
// Points, boxes and segments in the model unit (hundredths of a millimetre) or
// in pixels: the moves, rotations, mirrors and scalings of objects, the hit
// tests that say which part of an object lies under the mouse, grid snapping
// and the zoom steps. Integer arithmetic raises EIntOverflow instead of
// wrapping; reals are rounded to integers half to even, once, at the end.

#include "core/foundation/records.h"
#include "core/platform/types.h"

#include <QString>

// Points.
bool PointsEgaux(TPoint a, TPoint b);
bool PointsDifferents(TPoint a, TPoint b);
// The vector from A to B.
TPoint DifferencePoints(TPoint a, TPoint b);
// Moves P by the vector V.
void DecalerPoint(TPoint& p, TPoint v);
// Halves truncated toward zero.
TPoint MilieuPoints(TPoint a, TPoint b);
// The real distance; DistanceInfinie when it cannot be computed.
double DistancePoints(TPoint a, TPoint b);
// The distance from the integer sum of squares; raises EIntOverflow when that sum does not fit.
double LongueurSegment(TPoint a, TPoint b);
void EchangerPoints(TPoint& a, TPoint& b);
void EchangerTextes(QString& a, QString& b);
void EchangerEntiers(int& a, int& b);
// Mirrors P about the vertical line through the axis point (horizontal true) or the horizontal one.
void MiroirPoint(TPoint& p, TPoint axe, bool horizontal);
// Turns P about the centre by the angle in degrees, clockwise on screen (Y grows downwards).
void TournerPoint(TPoint& p, TPoint centre, int angle);

// Scales a length by the coefficient: enlarge multiplies, reduce divides. A
// coefficient of 2 stays in integers (halves truncated toward zero).
int AgrandirValeur(int valeur, bool agrandir, double coefficient);
void AgrandirPoint(TPoint& p, bool agrandir, double coefficient);
// dirH scales X only, dirV Y only, dirHV both.
void AgrandirPointDir(TPoint& p, bool agrandir, TDirHV dir, double coefficient);

double CosDegre(double angle);
double SinDegre(double angle);
// The angle of the vector A to B in radians, -pi to pi, positive clockwise on screen; 0 for equal points.
double AngleRadian(TPoint a, TPoint b);
// The direction of A to B in degrees, 0 <= angle < 360: 0 right, 90 down, 180 left, 270 up.
double AngleSegment(TPoint a, TPoint b);
double ComposanteX(double longueur, double angle);
double ComposanteY(double longueur, double angle);

// Boxes.
TTaille TailleDepuisPoints(TPoint a, TPoint b);
TTaille TailleCarre(TPoint coin, int cote);
void NormaliserTaille(TTaille& taille);
// Field by field, so both boxes must be normalised.
TTaille UnionTaille(const TTaille& t1, const TTaille& t2);
// Normalises, then widens by the margin on every side.
void AgrandirTaille(TTaille& taille, int marge);
// Touching edges count as overlapping.
bool TaillesSeCoupent(const TTaille& t1, const TTaille& t2);
// Edges included.
bool PointDansCadre(TPoint p, TPoint a, TPoint b);

// Segments and rectangles.
bool PointSurSegmentH(TPoint p, TPoint a, TPoint b);
bool PointSurSegmentV(TPoint p, TPoint a, TPoint b);
// A running test over several segments: succeeds when P lies no further than
// `distanceMin` from segment A-B, and then lowers `distanceMin` to the distance
// found. The position tells which part was hit: an end, or the body.
bool DistancePointSegment(TPoint a, TPoint b, TPoint p, TPositionSD& position, double& distanceMin);
// Exact test on the rectangle of corners C1 (top left) and C2 (bottom right): corners before sides.
bool PositionSurRectangle(TPoint p, TPoint c1, TPoint c2, TPositionSD& position);
bool PositionCoinProche(TPoint p, TPoint c1, TPoint c2, TPositionSD& position, double tolerance);
bool PositionBordProche(TPoint p, TPoint c1, TPoint c2, TPositionSD& position, double tolerance);
// On the circle inscribed in the box C1-C2, within 5 % of its radius.
bool PointSurCercle(TPoint p, TPoint c1, TPoint c2);

// Grid. Steps are reals: inch grids have steps such as 63.5.
// Snaps toward zero: -150 with step 100 gives -100.
TPoint PointAuPas(TPoint p, double pas);
int ValeurAuPas(int valeur, double pas);
bool EstMultiple(int valeur, double pas);
bool PointSurGrille(TPoint p, double pas);
// Small steps accept a value within 2 units of a multiple.
bool EstMultipleApprox(int valeur, double pas);

// Zoom steps over FacteursZoom.
bool ZoomSuivant(double zoom, double& suivant);
bool ZoomPrecedent(double zoom, double& precedent);
