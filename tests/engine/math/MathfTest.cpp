/*
 * Checks the scalar math helpers, mostly with tables of inputs and expected results. The cases
 * concentrate on edges: reversed or empty ranges, angles across the 0/360 seam, halves in
 * rounding, and values that do not fit an int. Exact comparison is used where the result must be a
 * precise value, a tolerance where float arithmetic may differ slightly.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/Vector3.h"
#include "tests/engine/math/MathAssertions.h"

namespace engine
{
namespace
{

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Holds whole numbers only, so the same row can be cast and reused for the int overload without
// loss.
struct ClampCase
{
    float v, lo, hi, expected;
};

// The lower bound is tested first, and the upper only if that did not apply. With lo 10 and hi 0,
// 5 is below lo and gives 10, while 20 is not and gives 0.
TEST(MathfTest, ClampInEngineOrderEvenWhenLoAboveHi)
{
    const ClampCase cases[] = {
        {5, 0, 10, 5},
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        {0, 0, 10, 0},
        {10, 0, 10, 10},
        // lo > hi: below lo gives lo, otherwise hi.
        {5, 10, 0, 10},
        {-5, 10, 0, 10},
        {20, 10, 0, 0},
        {10, 10, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "Clamp(" << c.v << ", " << c.lo << ", " << c.hi << ")");
        EXPECT_EQ(Mathf::Clamp(c.v, c.lo, c.hi), c.expected);
        EXPECT_EQ(Mathf::Clamp(static_cast<int>(c.v), static_cast<int>(c.lo), static_cast<int>(c.hi)),
                  static_cast<int>(c.expected));
    }
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(MathfTest, InterpolationHelpers)
{
    // An empty range yields 0 instead of dividing by zero.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 100), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 6, 3), 0.25f);
    // A reversed range works too: (3 - 6) / (2 - 6) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(6, 2, 3), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(2, 6, 10), 1.0f);

    // The factor is eased as t² * (3 - 2t): 0.0625 * 2.5 = 0.15625, times the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(2, 10, -1), 2.0f);
    EXPECT_EQ(Mathf::SmoothStep(2, 10, 3), 10.0f);

    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    // Only 1 remains to the target, so a step of 3 lands on it rather than passing it.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
}

// The delta is the signed turn that leads from a to b.
struct AngleCase
{
    float a, b, delta;
};

TEST(MathfTest, AnglesWrapTheShortWay)
{
    // Results lie above -180 and go up to 180: a half turn stays positive, while 181 becomes -179.
    const AngleCase cases[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 181, -179}, {720, 30, 30}, {-30, 30, 60},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "DeltaAngle(" << c.a << ", " << c.b << ")");
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f);
    }
    // The result continues from the start angle, 350 + 10 = 360, and is not wrapped back to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // The step exceeds the 20 degrees left, so the target is returned as given, 10 and not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(-1, 360), 359.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(725, 360), 5.0f, 1e-4f);
    // With length 2 the value rises to 2 and falls back, so 3 gives 1; 5 is one full round trip of
    // 4 plus 1.
    EXPECT_NEAR(Mathf::PingPong(3, 2), 1.0f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(5, 2), 1.0f, 1e-6f);
}

struct RoundCase
{
    float in;
    float rounded;
    int asInt;
};

TEST(MathfTest, RoundsHalfToEven)
{
    // Exact halves go to the even neighbour, so 1.5 and 2.5 both give 2. The floats just beside
    // 2.5 must still round to their own nearest integer.
    const RoundCase cases[] = {
        {0.5f, 0, 0},    {1.5f, 2, 2},    {2.5f, 2, 2},       {3.5f, 4, 4},       {-0.5f, -0.0f, 0},
        {-1.5f, -2, -2}, {-2.5f, -2, -2}, {2.4999998f, 2, 2}, {2.5000002f, 3, 3}, {-3.7f, -4, -4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "Round(" << c.in << ")");
        const float r = Mathf::Round(c.in);
        EXPECT_EQ(r, c.rounded);
        // Needed because -0.0 equals 0.0 in the check above; -0.5 must round to negative zero.
        EXPECT_EQ(std::signbit(r), std::signbit(c.rounded));
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.asInt);
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Results outside the int range stop at its limit, and NaN becomes 0.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), kIntMax);
    EXPECT_EQ(Mathf::FloorToInt(kNaN), 0);
}

TEST(MathfTest, SaturatingConversions)
{
    // 2147483520 is the largest float below 2^31 and converts exactly; the next float, 2^31
    // itself, already saturates. Fractions are cut towards zero, so -1.9 gives -1.
    const std::pair<float, std::int32_t> floats[] = {
        {kNaN, 0},
        {kInf, kIntMax},
        {-kInf, kIntMin},
        {3e9f, kIntMax},
        {-3e9f, kIntMin},
        {2147483648.0f, kIntMax},
        {2147483520.0f, 2147483520},
        {-2147483648.0f, kIntMin},
        {1.9f, 1},
        {-1.9f, -1},
        {-0.0f, 0},
    };
    for (const auto& [in, expected] : floats)
    {
        SCOPED_TRACE(testing::Message() << "float " << in);
        EXPECT_EQ(Mathf::SaturatingFloatToInt(in), expected);
    }
    // Doubles can hold fractions next to the limits: 2147483647.9 is cut to the maximum, and
    // -2147483648.9 to the minimum.
    const std::pair<double, std::int32_t> doubles[] = {
        {std::nan(""), 0},       {1e300, kIntMax},         {-1e300, kIntMin},        {2147483647.9, kIntMax},
        {2147483648.0, kIntMax}, {-2147483648.9, kIntMin}, {-2147483649.0, kIntMin}, {-7.99, -7},
    };
    for (const auto& [in, expected] : doubles)
    {
        SCOPED_TRACE(testing::Message() << "double " << in);
        EXPECT_EQ(Mathf::SaturatingDoubleToInt(in), expected);
    }
}

TEST(MathfTest, SignAndApproximately)
{
    // Zero of either sign counts as positive, so the result is not 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // The tolerance grows with magnitude: a gap of 0.5 passes at a million, while 0.00001 fails at
    // 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
}

TEST(MathfTest, CatmullRomPassesThroughInnerPoints)
{
    // The curve runs between the second and third points: factor 0 gives 1 and factor 1 gives 7,
    // whatever the outer points are.
    EXPECT_EQ(Mathf::CatmullRom(5, 1, 7, -3, 0), 1.0f);
    EXPECT_EQ(Mathf::CatmullRom(5, 1, 7, -3, 1), 7.0f);
    EXPECT_FLOAT_EQ(Mathf::CatmullRom(0, 1, 2, 3, 0.5f), 1.5f);  // evenly spaced points stay linear
    // 0.5 * (2 + 2 * 0.5 + (-1) * 0.25 + 1 * 0.125) for p = 0, 1, 2, 4
    EXPECT_FLOAT_EQ(Mathf::CatmullRom(0, 1, 2, 4, 0.5f), 1.4375f);
    // The vector form works per component: x repeats the scalar case above, and the evenly spaced
    // y values meet halfway at 15.
    EXPECT_TRUE(Near(
        Mathf::CatmullRom(Vector3(0, 0, 0), Vector3(1, 10, 0), Vector3(2, 20, 0), Vector3(4, 30, 0), 0.5f),
        {1.4375f, 15.0f, 0.0f}));
}

}  // namespace
}  // namespace engine
