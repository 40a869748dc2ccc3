/*
 * Checks the shared random generator for repeatable sequences, bounds and even spread. Each test
 * seeds it through InitState first, since its state is static and carries over from earlier draws.
 * With fixed seeds the statistical checks give the same result on each run, so their tolerances
 * cannot fail by chance from one run to the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/base/Random.h"

namespace engine
{
namespace
{

// Reseeds before drawing, so each call starts the sequence afresh and two calls with equal
// arguments can be compared directly.
std::vector<float> Draws(int seed, int count)
{
    Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
    {
        values.push_back(Random::Value());
    }
    return values;
}

TEST(RandomTest, SeedFixesTheSequence)
{
    EXPECT_EQ(Draws(1234, 64), Draws(1234, 64));
    EXPECT_NE(Draws(1234, 64), Draws(1235, 64));
    EXPECT_EQ(Draws(0, 16), Draws(0, 16)) << "seed 0 is a seed like any other";
    EXPECT_EQ(Draws(-7, 16), Draws(-7, 16));
}

TEST(RandomTest, ValueCoversZeroToOneWithBothEnds)
{
    Random::InitState(99);
    float lowest = 1.0f;
    float highest = 0.0f;
    // A double is needed: the sum ends near 2^24, and from 2^23 upward neighbouring floats are 1
    // apart, so a float sum would lose the smaller draws.
    double sum = 0.0;
    // 2^25 draws over 2^23 steps make about four per step, so an end value is likely but not
    // certain to turn up; the fixed seed makes the outcome repeatable.
    constexpr int kCount = 1 << 25;  // enough draws to meet each end of a 23-bit grid
    for (int i = 0; i < kCount; ++i)
    {
        const float v = Random::Value();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += v;
    }
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(highest, 1.0f);
    EXPECT_NEAR(sum / kCount, 0.5, 1e-3);
}

TEST(RandomTest, FloatRangeStaysWithinBothBoundsInEitherOrder)
{
    Random::InitState(5);
    struct Case
    {
        float a, b;
    };
    for (const Case c :
         {Case{0.0f, 1.9f}, Case{-3.0f, 3.0f}, Case{10.0f, -10.0f}, Case{0.1f, 0.3f}, Case{2.5f, 2.5f}})
    {
        const float lo = std::min(c.a, c.b);
        const float hi = std::max(c.a, c.b);
        // Each extreme starts at the opposite bound, so the first draw already replaces it or
        // equals it.
        float lowest = hi;
        float highest = lo;
        for (int i = 0; i < 100'000; ++i)
        {
            const float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // The draws must come within 1 % of the span of each bound. The added 1e-6 keeps the
        // strict comparison true for the case 2.5 to 2.5, where the span is 0.
        EXPECT_LT(lowest, lo + (hi - lo) * 0.01f + 1e-6f);
        EXPECT_GT(highest, hi - (hi - lo) * 0.01f - 1e-6f);
    }
}

TEST(RandomTest, IntRangeExcludesTheUpperBoundAndIsUniform)
{
    Random::InitState(11);
    std::array<int, 10> counts{};
    constexpr int kCount = 200'000;
    for (int i = 0; i < kCount; ++i)
    {
        const int v = Random::Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        ++counts[static_cast<std::size_t>(v)];
    }
    for (const int count : counts)
    {
        // Each bucket expects 20000 hits and may be off by 2000.
        EXPECT_NEAR(count, kCount / 10, kCount / 100);  // 10 % +- 1 %
    }

    EXPECT_EQ(Random::Range(5, 5), 5);
    // With equal or reversed bounds there is no value to choose from, and the first argument is
    // expected back.
    EXPECT_EQ(Random::Range(7, 3), 7);
    EXPECT_EQ(Random::Range(-4, -3), -4);
    for (int i = 0; i < 1000; ++i)
    {
        // INT_MAX - INT_MIN is 2^32 - 1, so computing the span in int would overflow.
        const int v = Random::Range(INT_MIN, INT_MAX);  // a span that does not fit in an int
        ASSERT_LT(v, INT_MAX);
        const int w = Random::Range(-2, 2);
        ASSERT_TRUE(w >= -2 && w < 2) << w;
    }
}

TEST(RandomTest, SpherePointsAreUniform)
{
    Random::InitState(3);
    constexpr int kCount = 100'000;
    int innerBall = 0;
    int innerDisc = 0;
    int upperHalf = 0;
    Vector3 mean;
    for (int i = 0; i < kCount; ++i)
    {
        const Vector3 inside = Random::InsideUnitSphere();
        ASSERT_LE(inside.SqrMagnitude(), 1.0f);
        // Counts points within half the radius, as 0.25 is 0.5 squared. Too many here would mean
        // points crowding the centre, as happens when the radius is drawn evenly.
        innerBall += inside.SqrMagnitude() <= 0.25f ? 1 : 0;

        const Vector3 on = Random::OnUnitSphere();
        ASSERT_NEAR(on.SqrMagnitude(), 1.0f, 1e-5f);
        upperHalf += on.y > 0.0f ? 1 : 0;
        mean = Vector3(mean.x + on.x, mean.y + on.y, mean.z + on.z);

        const Vector2 disc = Random::InsideUnitCircle();
        ASSERT_LE(disc.x * disc.x + disc.y * disc.y, 1.0f);
        innerDisc += disc.x * disc.x + disc.y * disc.y <= 0.25f ? 1 : 0;
    }
    // Volume and area fractions within radius 0.5: 1/8 of the ball, 1/4 of the disc.
    EXPECT_NEAR(innerBall / static_cast<double>(kCount), 0.125, 0.005);
    EXPECT_NEAR(innerDisc / static_cast<double>(kCount), 0.25, 0.006);
    EXPECT_NEAR(upperHalf / static_cast<double>(kCount), 0.5, 0.006);
    // Points spread evenly over the sphere cancel out, so the mean goes to 0. Height is covered by
    // the upperHalf count instead.
    EXPECT_NEAR(mean.x / kCount, 0.0, 0.01);
    EXPECT_NEAR(mean.z / kCount, 0.0, 0.01);
}

}  // namespace
}  // namespace engine
