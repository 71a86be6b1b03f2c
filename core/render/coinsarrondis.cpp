#include "core/render/coinsarrondis.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float Longueur(const TCornersLine& L)
{
    return std::hypot(L.X2() - L.X1(), L.Y2() - L.Y1());
}

} // namespace

TCornersLine::TCornersLine(float x1, float y1, float x2, float y2)
    : Fx1(x1), Fy1(y1), Fx2(x2), Fy2(y2), FnewX1(x1), FnewY1(y1), FnewX2(x2), FnewY2(y2)
{
}

void TCornersLine::addToPath(QPainterPath& Path) const
{
    if (!Visible || std::hypot(FnewX2 - FnewX1, FnewY2 - FnewY1) <= 0.01f)
        return;
    if (Path.isEmpty())
        Path.moveTo(FnewX1, FnewY1);
    else
        Path.lineTo(FnewX1, FnewY1);
    Path.lineTo(FnewX2, FnewY2);
}

void TCornersArc::addToPath(QPainterPath& Path) const
{
    if (!Visible)
        return;
    // The angles are measured with the page's Y axis down, that is clockwise on
    // the page; the path counts them the other way.
    const QRectF boite(Fx, Fy, Fwidth, Fheight);
    if (Path.isEmpty())
        Path.arcMoveTo(boite, -FstartAngle);
    Path.arcTo(boite, -FstartAngle, -FsweepAngle);
}

TCorners::TCorners(std::span<const QPointF> Points, float Radius) : Fpoints(Points.begin(), Points.end()), Fradius(Radius)
{
    const std::size_t n = Fpoints.size();
    if (n < 2)
        return;
    const auto ligne = [&](std::size_t i) {
        Flist.push_back(std::make_unique<TCornersLine>(float(Fpoints[i].x()), float(Fpoints[i].y()),
                                                       float(Fpoints[i + 1].x()), float(Fpoints[i + 1].y())));
    };
    if (n == 2) {
        ligne(0);
        return;
    }
    const bool ferme = Fpoints.front() == Fpoints.back();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        ligne(i);
        if (i + 2 < n || ferme)
            Flist.push_back(std::make_unique<TCornersArc>());
    }
}

void TCorners::ArrondirCoin(TCornersLine& L1, TCornersArc& A, TCornersLine& L2) const
{
    const float a1 = std::atan2(L1.Y1() - L1.Y2(), L1.X1() - L1.X2());
    const float a2 = std::atan2(L2.Y2() - L2.Y1(), L2.X2() - L2.X1());
    const float d = a2 - a1;
    if (d == 0 || std::abs(std::abs(d) - Pi) < 1e-6f) {
        A.Visible = false;
        return;
    }
    float g = Fradius / std::tan(d / 2);
    float r = Fradius;
    const float demi = std::min(Longueur(L1), Longueur(L2)) / 2;
    if (std::abs(g) > demi) {
        g = g > 0 ? demi : -demi;
        r = std::tan(d / 2) * g;
    }
    const float cx = L1.X2();
    const float cy = L1.Y2();
    const float ag = std::abs(g);
    L1.SetNewFin(cx + ag * std::cos(a1), cy + ag * std::sin(a1));
    L2.SetNewDebut(cx + ag * std::cos(a2), cy + ag * std::sin(a2));
    const float k = (g > 0 ? 1 : -1) * r / std::sin(d / 2);
    const float mx = cx + k * std::cos(a1 + d / 2);
    const float my = cy + k * std::sin(a1 + d / 2);
    const float s = std::atan2(L1.NewY2() - my, L1.NewX2() - mx);
    float w = std::atan2(L2.NewY1() - my, L2.NewX1() - mx) - s;
    if (w > Pi)
        w -= 2 * Pi;
    else if (w < -Pi)
        w += 2 * Pi;
    r = std::abs(r);
    A.Fx = mx - r;
    A.Fy = my - r;
    A.Fwidth = 2 * r;
    A.Fheight = 2 * r;
    A.FstartAngle = s * 180 / Pi;
    A.FsweepAngle = w * 180 / Pi;
}

void TCorners::Execute(QPainterPath& Path)
{
    const std::size_t n = Flist.size();
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        auto* l1 = static_cast<TCornersLine*>(Flist[i].get());
        auto* arc = static_cast<TCornersArc*>(Flist[i + 1].get());
        auto* l2 = static_cast<TCornersLine*>(Flist[i + 2 < n ? i + 2 : 0].get());
        ArrondirCoin(*l1, *arc, *l2);
    }
    for (const auto& item : Flist)
        item->addToPath(Path);
}
