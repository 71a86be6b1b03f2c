/*
 * Works out where the bend goes when a wire or bus is drawn from P0 to the pointer P1. Each
 * constraining function measures the offset into an Ecart, then picks a corner from that offset
 * and the two global flags. It updates the flags only after that, so each pointer move's choice
 * reflects the moves before it.
 */
#include "core/foundation/legconstraints.h"

#include "core/platform/checked.h"

bool PremierHorizontal = false;
bool PremierHorizontalVertical = false;

namespace {

// The pointer seen from the start point.
struct Ecart {
    int dx, dy;   // P1 - P0
    int ax, ay;   // their absolute values
    int sx, sy;   // -1 or +1; sx is -1 for dx = 0, sy is +1 for dy = 0
    bool plutotHorizontal() const { return ay < ax; }
};

int Absolue(int v)
{
    return v < 0 ? SubChecked(0, v) : v;
}

Ecart EcartDe(TPoint p0, TPoint p1)
{
    Ecart e;
    e.dx = SubChecked(p1.X, p0.X);
    e.dy = SubChecked(p1.Y, p0.Y);
    e.ax = Absolue(e.dx);
    e.ay = Absolue(e.dy);
    e.sx = e.dx <= 0 ? -1 : 1;
    e.sy = e.dy < 0 ? -1 : 1;
    return e;
}

TPoint Decale(TPoint p0, int x, int y)
{
    return {AddChecked(p0.X, x), AddChecked(p0.Y, y)};
}

void MettreAJourDrapeaux(const Ecart& e)
{
    if (PremierHorizontal) {
        if (e.ax < e.ay)
            PremierHorizontal = false;
    } else if (e.ay == 0) {
        PremierHorizontal = true;
    }
    if (PremierHorizontalVertical) {
        if (e.ax == 0)
            PremierHorizontalVertical = false;
    } else if (e.ay < e.ax) {
        PremierHorizontalVertical = true;
    }
}

} // namespace

TPoint ContraindrePointHV(TPoint p0, TPoint p1)
{
    const Ecart e = EcartDe(p0, p1);
    // A mostly horizontal pointer consults PremierHorizontal, and any other pointer, a tie
    // included, consults PremierHorizontalVertical. Since sx*ax equals dx, the corner is (P1.X,
    // P0.Y) or (P0.X, P1.Y).
    const bool horizontalDAbord = e.plutotHorizontal() ? PremierHorizontal : PremierHorizontalVertical;
    const TPoint coin = horizontalDAbord ? Decale(p0, MulChecked(e.sx, e.ax), 0) : Decale(p0, 0, MulChecked(e.sy, e.ay));
    // From (0,0) to (100,30) with both flags clear, the corner is (0,30), and only afterwards is
    // PremierHorizontalVertical set, which affects the next move.
    MettreAJourDrapeaux(e);
    return coin;
}

TPoint ContraindrePoint45(TPoint p0, TPoint p1)
{
    const Ecart e = EcartDe(p0, p1);
    TPoint coin;
    // From (0,0) to (100,30), the straight leg first gives the corner (70,0), and the diagonal
    // first gives (30,30); either way the other leg is at 45 degrees.
    if (e.plutotHorizontal()) {
        if (PremierHorizontal)
            coin = Decale(p0, MulChecked(e.sx, SubChecked(e.ax, e.ay)), 0);
        else
            coin = Decale(p0, MulChecked(e.sx, e.ay), MulChecked(e.sy, e.ay));
    } else {
        if (PremierHorizontalVertical)
            coin = Decale(p0, MulChecked(e.sx, e.ax), MulChecked(e.sy, e.ax));
        else
            coin = Decale(p0, 0, MulChecked(e.sy, SubChecked(e.ay, e.ax)));
    }
    MettreAJourDrapeaux(e);
    return coin;
}

TPoint PasSelonAxe(TPoint p0, TPoint p1)
{
    const Ecart e = EcartDe(p0, p1);
    if (e.ax < e.ay)
        return Decale(p0, 0, e.dy < 0 ? -200 : 200);
    return Decale(p0, e.dx < 0 ? -200 : 200, 0);
}
