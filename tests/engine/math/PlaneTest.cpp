/*
 * Pins the sign conventions of plane distances and ray hits, using a level plane at height 1 and
 * one built from three points.
 */
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathAssertions.h"

namespace engine
{
namespace
{

TEST(PlaneTest, DistanceAndRaycast)
{
    const Plane ground(Vector3(0, 2, 0), Vector3(0, 1, 0));  // y = 1, normal normalised
    EXPECT_TRUE(Near(ground.normal, Vector3::Up()));
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 4, -2}), 3.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0, 0, 0}), -1.0f);
    EXPECT_TRUE(Near(ground.ClosestPointOnPlane({5, 4, -2}), {5, 1, -2}));

    float enter = -1;
    EXPECT_TRUE(ground.Raycast(Ray({0, 5, 0}, {0, -2, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 4.0f);
    // The direction becomes (0.6, -0.8, 0), so falling 4 units takes a distance of 5.
    EXPECT_TRUE(ground.Raycast(Ray({0, 5, 0}, {3, -4, 0}), enter));  // direction normalised by the ray
    EXPECT_FLOAT_EQ(enter, 5.0f);
    // A miss still writes the distance: negative for a plane behind the ray, 0 for a parallel one.
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));  // plane behind
    EXPECT_FLOAT_EQ(enter, -4.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));  // parallel
    EXPECT_EQ(enter, 0.0f);

    // Three points: normal = cross(b - a, c - a).
    const Plane fromPoints(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));
    // The cross product of (0, 0, 1) and (1, 0, 0) is (0, 1, 0), so swapping the last two points
    // would flip the normal.
    EXPECT_TRUE(Near(fromPoints.normal, Vector3::Up()));
    EXPECT_TRUE(fromPoints.GetSide({0, 1, 0}));
}

}  // namespace
}  // namespace engine
