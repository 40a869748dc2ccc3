// Knuth's subtractive generator as the level tools' original runtime defines it, reproduced bit for bit
// so that a track or scatter seed rebuilds the same result.
#pragma once

#include <array>
#include <cstdint>

namespace engine
{

class SubtractiveRandom
{
public:
    explicit SubtractiveRandom(int seed);  // any seed, 0 included, is used as given
    // 0 stands for "a new seed from the clock", as the level tools' settings mean it.
    static SubtractiveRandom FromSeedOrTime(int seed);

    int Next();                               // [0, 2147483647)
    int Next(int maxValue);                   // [0, maxValue); throws std::out_of_range when negative
    int Next(int minValue, int maxValue);     // [minValue, maxValue); throws std::out_of_range when min > max
    double NextDouble() { return Sample(); }  // [0, 1): a 31-bit draw times 1 / 2147483647

private:
    double Sample() { return InternalSample() * (1.0 / kMBig); }
    double SampleForLargeRange();
    int InternalSample();

    static constexpr int kMBig = 2147483647;
    static constexpr int kMSeed = 161803398;

    std::array<int, 56> seedArray{};
    int inext = 0;
    int inextp = 21;
};

}  // namespace engine
