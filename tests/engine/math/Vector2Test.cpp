/*
 * Pins the 2D length cut-off, angle signs and limited movement.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

TEST(Vector2Test, NormalizeAngleAndSignedAngle)
{
    // A length of 1e-5 still counts as zero, while 1.1e-5 is normalised.
    EXPECT_EQ(Vector2(1e-5f, 0).Normalized().x, 0.0f);
    EXPECT_FLOAT_EQ(Vector2(0, 1.1e-5f).Normalized().y, 1.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::Zero(), Vector2::Up()), 0.0f);
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);  // counter-clockwise
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
    // Length 50 is cut to 5, so both components shrink tenfold.
    EXPECT_TRUE(Vector2::ClampMagnitude({30, 40}, 5) == Vector2(3, 4));
    EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {0, 10}, 4) == Vector2(0, 4));
}

}  // namespace
}  // namespace engine
