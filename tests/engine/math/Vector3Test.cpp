/*
 * Pins the vector rules that other maths code can lean on: the length below which a vector counts
 * as zero, the sign of angles, the handedness of cross products and the tolerance of equality.
 * Zero vectors are fed in alongside ordinary ones, since they must give defined results instead of
 * NaN.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathAssertions.h"

namespace engine
{
namespace
{

struct NormalizeCase
{
    Vector3 in;
    Vector3 expected;
};

TEST(Vector3Test, NormalizeGivesZeroAtOrBelowLengthOneEMinus5)
{
    // Checks that squaring and rooting in float does not push this length above the limit, or the
    // second row would test the wrong side of it.
    ASSERT_LE(Vector3(1e-5f, 0, 0).Magnitude(), 1e-5f);
    const NormalizeCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{1e-5f, 0, 0}, {0, 0, 0}},
        {{0, -9e-6f, 0}, {0, 0, 0}},
        {{5e-6f, 5e-6f, 5e-6f}, {0, 0, 0}},  // length 8.7e-6
        {{0, 0, 1.1e-5f}, {0, 0, 1}},
        {{7e-6f, 7e-6f, 7e-6f}, {0.57735f, 0.57735f, 0.57735f}},  // length 1.2e-5
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
        {{0, -20, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "Normalise " << c.in);
        EXPECT_TRUE(Near(c.in.Normalized(), c.expected));
        // The in-place version must agree with the copying one, cut-off included.
        Vector3 v = c.in;
        v.Normalize();
        EXPECT_TRUE(Near(v, c.expected));
    }
}

struct AngleCase
{
    Vector3 from;
    Vector3 to;
    float angle;
    float signedAboutUp;
};

TEST(Vector3Test, AngleAndSignedAngle)
{
    // Forward to Back has a zero cross product, which gives no sign, so the result must default to
    // +180. Pairs with a zero vector give 0.
    const AngleCase cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90, 90},  // turning right is positive about Up
        {Vector3::Forward(), Vector3::Left(), 90, -90}, {Vector3::Forward(), Vector3::Back(), 180, 180},
        {Vector3::Forward(), {1, 0, 1}, 45, 45},        {{2, 0, 0}, {5, 0, 0}, 0, 0},
        {Vector3::Zero(), Vector3::Right(), 0, 0},      {Vector3::Up(), Vector3::Zero(), 0, 0},
        {Vector3::Zero(), Vector3::Zero(), 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::Up()), c.signedAboutUp, 1e-3f);
    }
}

TEST(Vector3Test, CrossIsLeftHanded)
{
    // In these axes Right, Up and Forward follow each other cyclically; swapping the operands
    // would negate the result.
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right()));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up()));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward()));
}

TEST(Vector3Test, ProjectionClampAndMove)
{
    const Vector3 v(3, 4, 5);
    // The target need not be unit length: the dot product 8 over the squared length 4 gives 2, and
    // 2 * (0, 2, 0) is (0, 4, 0).
    EXPECT_TRUE(Near(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::Zero()), Vector3::Zero()));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::Zero()), v));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}));

    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 1, 0}, 2), {0, 1, 0}));

    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), {10, 0, 0}, 3), {3, 0, 0}));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), {1, 0, 0}, 3), {1, 0, 0}));  // no overshoot
    EXPECT_TRUE(Near(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0}));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), {15, 0, 0}));
}

TEST(Vector3Test, EqualityIsApproximateAndIndexingChecksRange)
{
    // The two offsets, 5e-6 and 2e-5, bracket the tolerance.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1 + 5e-6f, 2, 3));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1 + 2e-5f, 2, 3));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 4));

    Vector3 v(1, 2, 3);
    v[2] = 7;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v.z, 7.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
}

}  // namespace
}  // namespace engine
