/*
 * Checks TCustomPF through a bare subclass whose only state is the anchor Pos and the folio. The
 * geometric operations move Pos alone, Assign copies the folio and Pos, and Dupliquer on the base
 * throws EAbstractError.
 */
#include "core/model/objects/custompf.h"

#include <gtest/gtest.h>

namespace {

class TAncre : public TCustomPF {
public:
    explicit TAncre(int AFolio = 0) : TCustomPF(AFolio) {}
};

} // namespace

TEST(TCustomPF, GeometryActsOnTheAnchor)
{
    TAncre a(2);
    a.Pos = {100, 50};
    a.Tourner({0, 0}, 90);
    EXPECT_EQ(a.Pos, TPoint(-50, 100));
    a.Miroir2D({0, 0}, true);
    EXPECT_EQ(a.Pos, TPoint(50, 100));
    // Only X doubles here, taking (50,100) to (100,100); the next call, with false, divides both
    // axes by 2 and gives (50,50).
    a.Agrandir(2, true, dirH);
    EXPECT_EQ(a.Pos, TPoint(100, 100));
    a.Agrandir(2, false, dirHV);
    EXPECT_EQ(a.Pos, TPoint(50, 50));
    EXPECT_TRUE(a.DansRectangle({50, 0}, {0, 50}));
    EXPECT_FALSE(a.DansRectangle({0, 0}, {49, 100}));

    TAncre b;
    b.Assign(a);
    EXPECT_EQ(b.Folio(), 2);
    EXPECT_EQ(b.Pos, TPoint(50, 50));
    EXPECT_THROW(b.Dupliquer(), EAbstractError);
}

TEST(TCustomPF, ShiftInEachDirection)
{
    const struct { TSens sens; TPoint pos; } cas[] = {
        {TSens::haut, {10, -90}}, {TSens::bas, {10, 110}}, {TSens::droite, {110, 10}},
        {TSens::gauche, {-90, 10}}, {TSens::centre, {10, 10}}, {TSens::sensNonValide, {10, 10}},
    };
    for (const auto& c : cas) {
        TAncre a;
        a.Pos = {10, 10};
        a.Decaler(100, c.sens);
        EXPECT_EQ(a.Pos, c.pos) << int(c.sens);
    }
}
