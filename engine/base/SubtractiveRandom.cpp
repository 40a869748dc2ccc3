/*
 * Fills slots 1 to 55 of seedArray from the seed, then makes each draw by subtracting one slot
 * from another and storing the result over the first. The public draws all go through
 * InternalSample(), so a sequence repeats only when the same calls are made in the same order.
 * Next(min, max) takes two draws instead of one once the range passes INT_MAX.
 */
#include "engine/base/SubtractiveRandom.h"

#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "engine/base/Clock.h"

namespace engine
{

namespace
{

// The original's 32-bit arithmetic wraps silently; for seeds past 161803398 the state holds negative
// values whose differences overflow, and the sequence depends on that wrap.
int WrappingSub(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(int seed)
{
    // std::abs(INT_MIN) would overflow, so that seed shares the state of INT_MAX. A seed and its
    // negation give the same sequence.
    const int subtraction = seed == INT_MIN ? INT_MAX : std::abs(seed);
    int mj = kMSeed - subtraction;
    seedArray[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i)
    {
        // 21 and 55 share no factor, so i = 1 to 54 reaches each of the slots 1 to 54 once (21,
        // 42, 8, ...).
        const int ii = (21 * i) % 55;
        seedArray[static_cast<std::size_t>(ii)] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0)
        {
            mk += kMBig;
        }
        mj = seedArray[static_cast<std::size_t>(ii)];
    }
    for (int pass = 1; pass < 5; ++pass)
    {
        for (int i = 1; i < 56; ++i)
        {
            int& value = seedArray[static_cast<std::size_t>(i)];
            value = WrappingSub(value, seedArray[static_cast<std::size_t>(1 + (i + 30) % 55)]);
            if (value < 0)
            {
                value += kMBig;
            }
        }
    }
}

SubtractiveRandom SubtractiveRandom::FromSeedOrTime(int seed)
{
    if (seed != 0)
    {
        return SubtractiveRandom(seed);
    }
    // Milliseconds of the monotonic clock, like the original's tick count; a manual clock makes it
    // repeatable.
    const double milliseconds = Clock::Current().MonotonicSeconds() * 1000.0;
    return SubtractiveRandom(static_cast<int>(static_cast<std::int64_t>(milliseconds) & INT_MAX));
}

int SubtractiveRandom::InternalSample()
{
    if (++inext >= 56)
    {
        inext = 1;
    }
    if (++inextp >= 56)
    {
        inextp = 1;
    }
    int value =
        WrappingSub(seedArray[static_cast<std::size_t>(inext)], seedArray[static_cast<std::size_t>(inextp)]);
    // A sample equal to kMBig would make Sample() return 1.0, outside its half-open range.
    if (value == kMBig)
    {
        --value;
    }
    if (value < 0)
    {
        value += kMBig;
    }
    seedArray[static_cast<std::size_t>(inext)] = value;
    return value;
}

int SubtractiveRandom::Next()
{
    return InternalSample();
}

int SubtractiveRandom::Next(int maxValue)
{
    if (maxValue < 0)
    {
        throw std::out_of_range("SubtractiveRandom::Next: maxValue must not be negative");
    }
    return static_cast<int>(Sample() * maxValue);
}

int SubtractiveRandom::Next(int minValue, int maxValue)
{
    if (minValue > maxValue)
    {
        throw std::out_of_range("SubtractiveRandom::Next: minValue must not exceed maxValue");
    }
    const std::int64_t range = std::int64_t{maxValue} - minValue;
    if (range <= INT_MAX)
    {
        return static_cast<int>(Sample() * static_cast<double>(range)) + minValue;
    }
    // The product can pass INT_MAX, so it is truncated and offset in 64 bits before narrowing.
    return static_cast<int>(static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range)) +
                            minValue);
}

double SubtractiveRandom::SampleForLargeRange()
{
    // One draw only gives 31 bits; a second draw's parity supplies the sign to cover a 32-bit range.
    int result = InternalSample();
    if (InternalSample() % 2 == 0)
    {
        result = -result;
    }
    // A signed draw within ±2147483646 shifts to 0..4294967292, and dividing by 4294967293 keeps
    // the result below 1.
    double d = result;
    d += INT_MAX - 1;
    d /= 2.0 * static_cast<unsigned>(INT_MAX) - 1;
    return d;
}

}  // namespace engine
