/*
 * Fixes the integer stream a seed must give, then checks that doubles and ranged integers are
 * scaled from that same stream. A draw advances the generator, so an expected list holds only for
 * a freshly built one and only in the listed order. The last test takes its seed from the clock
 * set through Clock::Install, state that is shared beyond the test and has to be put back.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <stdexcept>

#include "engine/base/Clock.h"
#include "engine/base/ManualClock.h"
#include "engine/base/SubtractiveRandom.h"

namespace engine
{
namespace
{

// Worked out independently from Knuth's published seeding and draw steps.
struct SequenceCase
{
    int seed;
    std::array<int, 6> draws;
};
// INT_MIN, whose magnitude does not fit in an int, has to give the same draws as INT_MAX.
const SequenceCase kSequences[] = {
    {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829, 1200195957}},
    {12345, {143337951, 150666398, 1663795458, 1097663221, 1712597933, 1776631026}},
    {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072, 929393559}},
    {-1, {534011718, 237820880, 1002897798, 1657007234, 1412011072, 929393559}},  // |seed|
    {42, {1434747710, 302596119, 269548474, 1122627734, 361709742, 563913476}},
    // Large seeds make the seeding's 32-bit subtractions wrap; these differ from seed 0 only through that.
    {INT_MAX, {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955}},
    {INT_MIN, {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955}},
};

TEST(SubtractiveRandomTest, RawDrawsMatchTheAlgorithm)
{
    for (const auto& c : kSequences)
    {
        SubtractiveRandom random(c.seed);
        for (std::size_t i = 0; i < c.draws.size(); ++i)
        {
            EXPECT_EQ(random.Next(), c.draws[i]) << "seed " << c.seed << " draw " << i;
        }
    }
}

TEST(SubtractiveRandomTest, DrawsStayInRangeOverTheWholeTableCycle)
{
    SubtractiveRandom random(2024);
    for (int i = 0; i < 100'000; ++i)  // many passes through the 55-entry table
    {
        const int value = random.Next();
        ASSERT_GE(value, 0);
        // The bound is strict: a draw equal to INT_MAX would make NextDouble return 1.0.
        ASSERT_LT(value, INT_MAX);
    }
}

TEST(SubtractiveRandomTest, NextDoubleIsADrawOverIntMax)
{
    SubtractiveRandom random(12345);
    const double expected[] = {0.066747, 0.070160, 0.774765};
    for (const double e : expected)
    {
        // The expected values are rounded to six decimals, hence a tolerance of half a unit in the
        // sixth.
        EXPECT_NEAR(random.NextDouble(), e, 5e-7);
    }
    SubtractiveRandom again(12345);
    // Compared exactly, so the draw must be multiplied by the reciprocal; dividing by 2147483647
    // could round the last bit differently.
    EXPECT_EQ(again.NextDouble(), 143337951 * (1.0 / 2147483647));
}

TEST(SubtractiveRandomTest, IntegerRangesFollowTheScaledSample)
{
    SubtractiveRandom tens(42);
    // The first draw for seed 42 is 1434747710, about 0.668 of INT_MAX; times 10 and truncated it
    // gives 6.
    for (const int e : {6, 1, 1, 5, 1, 2, 7, 5})
    {
        EXPECT_EQ(tens.Next(10), e);
    }
    SubtractiveRandom shifted(42);
    // Truncation comes before the minimum is added: the second sample, 1.409, becomes 1 and then
    // -4, whereas truncating -3.591 would give -3.
    for (const int e : {1, -4, -4, 0, -4, -3, 2, 0})
    {
        EXPECT_EQ(shifted.Next(-5, 5), e);
    }
    // A span wider than INT_MAX takes two draws per value (magnitude, then sign from the parity).
    SubtractiveRandom wide(7);
    for (const int e : {822959690, -1419354886, -786909591, -91104739, 1811545598, -964263067})
    {
        EXPECT_EQ(wide.Next(INT_MIN, INT_MAX), e);
    }

    SubtractiveRandom edges(1);
    // The upper bound is exclusive, yet an empty range returns its lower bound instead of
    // throwing.
    EXPECT_EQ(edges.Next(0), 0);
    EXPECT_EQ(edges.Next(1), 0);
    EXPECT_EQ(edges.Next(9, 9), 9);
    EXPECT_THROW(edges.Next(-1), std::out_of_range);
    EXPECT_THROW(edges.Next(3, 2), std::out_of_range);
}

TEST(SubtractiveRandomTest, SeedZeroFromSettingsMeansAClockSeed)
{
    ManualClock clock;
    clock.SetMonotonicSeconds(123.456);
    Clock::Install(&clock);
    // Zero asks for a seed in milliseconds of monotonic time, so 123.456 s must act as seed
    // 123456.
    SubtractiveRandom timeSeeded = SubtractiveRandom::FromSeedOrTime(0);
    SubtractiveRandom explicitSeed = SubtractiveRandom::FromSeedOrTime(9);
    // The clock is a local, so its pointer is taken out before the test ends; both generators are
    // already seeded by now.
    Clock::Install(nullptr);

    SubtractiveRandom fromMilliseconds(123456);
    SubtractiveRandom nine(9);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(timeSeeded.Next(), fromMilliseconds.Next());
        EXPECT_EQ(explicitSeed.Next(), nine.Next());
    }
}

}  // namespace
}  // namespace engine
