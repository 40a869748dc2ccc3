/*
 * Checks overlap, growth and containment of axis-aligned boxes, which are built from a centre and
 * a full size. Touching counts as overlap, and points on a face count as inside.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathAssertions.h"

namespace engine
{
namespace
{

struct OverlapCase
{
    Bounds other;
    bool intersects;
};

TEST(BoundsTest, IntersectsCountsTouching)
{
    const Bounds box({0, 0, 0}, {2, 2, 2});  // -1..1 on each axis
    const OverlapCase cases[] = {
        {Bounds({0.5f, 0, 0}, {1, 1, 1}), true},
        {Bounds({2, 0, 0}, {2, 2, 2}), true},  // shares the x = 1 face
        {Bounds({2, 2, 2}, {2, 2, 2}), true},  // shares one corner
        {Bounds({2.01f, 0, 0}, {2, 2, 2}), false},
        {Bounds({0, -3, 0}, {2, 2, 2}), false},
        {Bounds({0, 0, 0}, {10, 10, 10}), true},  // contains the box
        {Bounds({0, 0, 1}, {0, 0, 0}), true},     // a point on the face
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "other " << c.other.center << " extents " << c.other.extents);
        EXPECT_EQ(box.Intersects(c.other), c.intersects);
        // Asked both ways round, because the answer must not depend on which box is the caller.
        EXPECT_EQ(c.other.Intersects(box), c.intersects);
    }
}

TEST(BoundsTest, EncapsulateAndContains)
{
    // Starts as a single point. The added point stretches x to 3 and y down to -1; the added box
    // spans z from 4 to 6 and x from -1.
    Bounds b({1, 1, 1}, {0, 0, 0});
    b.Encapsulate(Vector3(3, -1, 1));
    b.Encapsulate(Bounds({0, 0, 5}, {2, 2, 2}));
    EXPECT_TRUE(Near(b.Min(), {-1, -1, 1}));
    EXPECT_TRUE(Near(b.Max(), {3, 1, 6}));
    EXPECT_TRUE(Near(b.Size(), {4, 2, 5}));
    EXPECT_TRUE(b.Contains({3, 1, 6}));  // faces are inside
    // This point lies in neither added shape: the result is one filled box around both.
    EXPECT_TRUE(b.Contains({0, 0, 2}));
    EXPECT_FALSE(b.Contains({3.01f, 0, 2}));
}

}  // namespace
}  // namespace engine
