/*
 * Fixes the rotation conventions and the behaviour at awkward inputs. Tables of hand-worked axes
 * settle handedness and Euler order, and later tests build on that by using Euler rotations as
 * expected values. Results are mostly compared as rotations or by where they send a vector,
 * because a quaternion and its negative turn space identically. If the Euler order test fails,
 * look there first, since many other expectations depend on it.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tests/engine/math/MathAssertions.h"

namespace engine
{
namespace
{

struct RotatedAxisCase
{
    Vector3 euler;
    Vector3 axis;
    Vector3 expected;
};

// Left-handed, Y up, Z forward; Z applied first, then X, then Y.
TEST(QuaternionTest, EulerHandednessAndOrder)
{
    // With {90, 90, 0}, the pitch leaves Right alone and the yaw then takes it to Back. Yawing
    // first would give Back and then Up, which is how the row detects a swapped order.
    const RotatedAxisCase cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {{0, 90, 0}, Vector3::Right(), Vector3::Back()},
        {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},
        {{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 0, 90}, Vector3::Up(), Vector3::Left()},
        // Order: each of these comes out differently if two of the rotations are swapped.
        {{90, 90, 0}, Vector3::Right(), Vector3::Back()},     // X before Y
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},       // Z before Y
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},  // Z before X
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "Euler" << c.euler << " * " << c.axis);
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.axis, c.expected));
        EXPECT_TRUE(Quaternion::Euler(c.euler) * c.axis == c.expected);
    }
}

TEST(QuaternionTest, EulerEqualsYawTimesPitchTimesRoll)
{
    // The last row goes beyond a full turn, so wrapped angles must compose like their small
    // equivalents.
    const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 5}, {80, -30, 200}, {0, 0, 0}, {359, 721, -360}};
    for (const Vector3& e : angles)
    {
        SCOPED_TRACE(testing::Message() << "Euler" << e);
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::Forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed));
    }
}

struct EulerReadBackCase
{
    Vector3 in;
    Vector3 expected;
};

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360)
{
    // At pitch 90 only yaw minus roll can be recovered, so 30 and 20 read back as yaw 10 and roll
    // 0. At -90 it is their sum, so 0 and 45 give yaw 45. A yaw of 360 must return as 0, while one
    // just below zero returns just under 360.
    const EulerReadBackCase cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 370, 0}, {350, 10, 0}},
        {{0, 0, -90}, {0, 0, 270}},
        {{0, -0.0001f, 0}, {0, 359.9999f, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{45, 180, 0}, {45, 180, 0}},
        {{300, 90, 60}, {300, 90, 60}},
        // Straight up or down the roll folds into the yaw.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 0, 45}, {270, 45, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "Euler" << c.in);
        const Vector3 back = Quaternion::Euler(c.in).EulerAngles();
        EXPECT_TRUE(Near(back, c.expected, 2e-3f));
        // Angles of -90 and 270 have half angles of -45 and 135 degrees, whose quaternions are
        // negatives of each other, so the round trip is judged as a rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), Quaternion::Euler(c.in)));
    }
}

TEST(QuaternionTest, EulerRoundTripOverManyAngles)
{
    // A fixed seed gives the same sequence on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps modulo 2^32 by definition.
    std::uint32_t state = 12345;
    const auto next = [&state]()
    {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly. Dividing by 2^24 gives a value from 0 to just under
        // 1, which is spread over -540 to 540 degrees, one and a half turns either way.
        return static_cast<float>(state >> 8) / 16777216.0f * 1080.0f - 540.0f;
    };
    for (int i = 0; i < 2000; ++i)
    {
        const Vector3 e(next(), next(), next());
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        SCOPED_TRACE(testing::Message() << "Euler" << e << " read back " << back);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
        // Stops at the first bad sample instead of reporting up to 2000 failures.
        ASSERT_TRUE(SameRotation(Quaternion::Euler(back), q, 0.02f));
    }
}

struct LookCase
{
    Vector3 forward;
    Vector3 up;
};

TEST(QuaternionTest, LookRotationBuildsLeftHandedBasis)
{
    // The fourth direction is almost parallel to up, and the last up vector is not perpendicular
    // to its forward.
    const LookCase cases[] = {
        {Vector3::Forward(), Vector3::Up()}, {Vector3::Right(), Vector3::Up()}, {{1, 2, 3}, Vector3::Up()},
        {{0, -1, 0.01f}, Vector3::Up()},     {{3, 0, -4}, {0.2f, 1, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "LookRotation" << c.forward << " up " << c.up);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        const Vector3 f = c.forward.Normalized();
        // Right is up cross forward, and the true up is then rebuilt from forward and right,
        // because the requested up may lean. Forward wins when the two disagree.
        const Vector3 r = Vector3::Cross(c.up, f).Normalized();
        EXPECT_TRUE(Near(q.Forward(), f));
        EXPECT_TRUE(Near(q.Right(), r));
        EXPECT_TRUE(Near(q.Up(), Vector3::Cross(f, r)));
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
}

TEST(QuaternionTest, LookRotationDegenerateInputs)
{
    // The zero tolerance asks for the identity itself, not something close to it.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity(), 0.0f));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, 0, 1e-6f}), Quaternion::Identity(), 0.0f));
    // Up parallel to forward still points forward where asked.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up(), Vector3::Up()).Forward(), Vector3::Up()));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Down()).Forward(), Vector3::Down()));
}

TEST(QuaternionTest, FromToRotationMapsDirections)
{
    // Opposite directions have a zero cross product and so no unique turning axis. The checks
    // therefore look at the mapped direction and the angle, not at a particular quaternion.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::Forward(), Vector3::Right()}, {{1, 2, 3}, {-3, 0.5f, 2}}, {Vector3::Up(), Vector3::Down()},
        {Vector3::Right(), Vector3::Left()},    {{1, 1, 0}, {-1, -1, 0}},   {{2, 0, 0}, {5, 0, 0}},
    };
    for (const auto& [from, to] : cases)
    {
        SCOPED_TRACE(testing::Message() << from << " -> " << to);
        const Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_TRUE(Near(q * from.Normalized(), to.Normalized()));
        // Extra twist about the target direction would pass the mapping check, but it would make
        // the total angle larger than the one between the vectors.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(from, to), 1e-3f);
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity()));
}

TEST(QuaternionTest, InterpolationAndRotateTowards)
{
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // The same rotation as b with the opposite sign. Its dot product with a is about -0.707, so
    // Slerp has to flip one end or travel 270 degrees instead of 90.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};

    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));  // short way
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // By symmetry, linear and spherical interpolation agree at the midpoint; at other fractions
    // they generally differ.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));

    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0)));
    // The 120 degree limit exceeds the 90 degrees remaining, so the target itself must come back.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 120.0f), b, 0.0f));
}

TEST(QuaternionTest, AngleInverseAndEquality)
{
    const Quaternion q = Quaternion::Euler(20, -70, 135);
    // The cosine of half this angle rounds to 1 in a float, so an arccosine of the dot product
    // alone would return 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 0.01f, 0)), 0.01f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}));
    // Equality absorbs 0.05 degrees of roll but not a whole degree.
    EXPECT_TRUE(q == Quaternion::Euler(20, -70, 135.05f));
    EXPECT_FALSE(q == Quaternion::Euler(20, -70, 136));
    EXPECT_TRUE(SameRotation(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::Identity(), 0.0f));
}

}  // namespace
}  // namespace engine
