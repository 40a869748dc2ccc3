#include "engine/base/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace engine
{

namespace
{

struct State
{
    std::uint32_t x, y, z, w;
};

State Seeded(std::uint32_t seed)
{
    // The usual multiplier of Mersenne-Twister initialisation spreads a small seed over all four words;
    // y = x * k + 1 keeps the state from ever being all zero.
    State s{};
    s.x = seed;
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

State& Global()
{
    static State state =
        Seeded(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return state;
}

constexpr std::uint32_t kValueMask = 0x7FFFFF;  // 23 bits: every value is exact in a float

}  // namespace

void Random::InitState(int seed)
{
    Global() = Seeded(static_cast<std::uint32_t>(seed));
}

std::uint32_t Random::NextBits()
{
    State& s = Global();
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

float Random::Value()
{
    // Dividing by the mask, not mask + 1, is what puts 1 itself in the range.
    return static_cast<float>(NextBits() & kValueMask) / static_cast<float>(kValueMask);
}

float Random::Range(float a, float b)
{
    const float t = Value();
    // This form gives exactly a at t = 0 and exactly b at t = 1; rounding can still overshoot by an ulp.
    const float value = a * (1.0f - t) + b * t;
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b)
{
    if (a >= b)
    {
        return a;
    }
    const auto span = static_cast<std::uint64_t>(std::int64_t{b} - a);
    // Multiply-shift maps 32 bits onto the span without the bias and cost of a modulo.
    const auto offset = static_cast<std::int64_t>((std::uint64_t{NextBits()} * span) >> 32);
    return static_cast<int>(a + offset);
}

Vector3 Random::InsideUnitSphere()
{
    while (true)
    {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f)
        {
            return {x, y, z};
        }
    }
}

Vector3 Random::OnUnitSphere()
{
    // Archimedes: a uniform height and a uniform angle give a uniform point on the sphere.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

Vector2 Random::InsideUnitCircle()
{
    while (true)
    {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f)
        {
            return {x, y};
        }
    }
}

}  // namespace engine
