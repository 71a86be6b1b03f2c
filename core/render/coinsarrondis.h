#pragma once
// Rounded corners of a polyline or a closed polygon: each line is shortened at
// both ends and an arc of the given radius joins it to the next one. A corner
// whose radius does not fit (it would eat more than half of one of its two
// sides) is rounded with the largest radius that fits; collinear sides and
// half-turns are not rounded. Single precision, as the outlines it draws need
// no more. Used for the dashed outlines of rounded rectangles.

#include <QPainterPath>
#include <QPointF>

#include <memory>
#include <span>
#include <vector>

// One item of the outline: a line or an arc, visible unless the corner it
// rounds is flat.
class TCornersItem {
public:
    virtual ~TCornersItem() = default;
    bool Visible = true;
    virtual void addToPath(QPainterPath& Path) const = 0;
};

class TCornersLine : public TCornersItem {
public:
    TCornersLine(float x1, float y1, float x2, float y2);
    float X1() const { return Fx1; }
    float Y1() const { return Fy1; }
    float X2() const { return Fx2; }
    float Y2() const { return Fy2; }
    float NewX1() const { return FnewX1; }
    float NewY1() const { return FnewY1; }
    float NewX2() const { return FnewX2; }
    float NewY2() const { return FnewY2; }
    void SetNewDebut(float x, float y) { FnewX1 = x; FnewY1 = y; }
    void SetNewFin(float x, float y) { FnewX2 = x; FnewY2 = y; }
    void addToPath(QPainterPath& Path) const override;

private:
    float Fx1, Fy1, Fx2, Fy2;
    float FnewX1, FnewY1, FnewX2, FnewY2;
};

class TCornersArc : public TCornersItem {
public:
    // The box of the circle, and the angles in degrees measured with Y down (clockwise on the page).
    float Fx = 0, Fy = 0, Fwidth = 0, Fheight = 0;
    float FstartAngle = 0, FsweepAngle = 0;
    void addToPath(QPainterPath& Path) const override;
};

// Builds the items of the points (a closed polygon repeats its first point at
// the end) and rounds them with Execute.
class TCorners {
public:
    TCorners(std::span<const QPointF> Points, float Radius);
    void Execute(QPainterPath& Path);

    const std::vector<std::unique_ptr<TCornersItem>>& Items() const { return Flist; }

private:
    void ArrondirCoin(TCornersLine& L1, TCornersArc& A, TCornersLine& L2) const;

    std::vector<QPointF> Fpoints;
    float Fradius;
    std::vector<std::unique_ptr<TCornersItem>> Flist;
};
