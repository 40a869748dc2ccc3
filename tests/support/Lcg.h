// Lcg: a small seeded sequence, the same on every platform, so test data does not depend on the
// standard library's distributions.
#pragma once

#include <cstdint>

namespace testsupport
{

class Lcg
{
public:
    explicit Lcg(uint64_t seed) : state_(seed) {}

    // Uniform in [lo, hi).
    float Next(float lo, float hi)
    {
        Advance();
        return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1 << 24);
    }
    // Uniform in [0, n).
    uint32_t Below(uint32_t n)
    {
        Advance();
        return static_cast<uint32_t>((state_ >> 33) % n);
    }

private:
    void Advance() { state_ = state_ * 6364136223846793005ull + 1442695040888963407ull; }

    uint64_t state_;
};

}  // namespace testsupport
