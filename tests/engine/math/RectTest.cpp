/*
 * Pins how rectangles treat their edges: touching counts as overlap, but a point on the far edges
 * is outside.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

TEST(RectTest, OverlapsCountsTouchingAndContainsIsHalfOpen)
{
    const Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Overlaps(Rect(10, 0, 3, 3)));   // shares the right edge
    EXPECT_TRUE(r.Overlaps(Rect(-3, -3, 3, 3)));  // shares a corner
    EXPECT_TRUE(r.Overlaps(Rect(2, 1, 1, 1)));
    EXPECT_FALSE(r.Overlaps(Rect(10.5f, 0, 3, 3)));
    EXPECT_FALSE(r.Overlaps(Rect(0, 6, 3, 3)));

    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_TRUE(r.Contains({9.99f, 4.99f}));
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_FALSE(r.Contains({2, 5}));

    // Corners (1, 2) and (4, 8) become an origin of (1, 2) and a size of 3 by 6.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
    EXPECT_TRUE(r.Center() == Vector2(5, 2.5f));
}

}  // namespace
}  // namespace engine
