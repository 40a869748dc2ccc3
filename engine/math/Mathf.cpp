/*
 * Implements stateless scalar helpers for blending, stepping, wrapping, angles, rounding and
 * splines. The angle functions rely on Repeat to fold a difference into one turn and then pick the
 * shorter direction. The float-to-int roundings first round as float and then go through
 * SaturatingFloatToInt, so out-of-range values never reach an undefined cast.
 */
#include "engine/math/Mathf.h"

#include <cmath>
#include <limits>

#include "engine/math/Vector3.h"

namespace engine
{

float Mathf::InverseLerp(float a, float b, float v)
{
    // Equal ends would divide by zero below.
    if (a == b)
    {
        return 0.0f;
    }
    return Clamp01((v - a) / (b - a));
}

float Mathf::SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 has zero slope at both ends; t = 0.25 gives 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return from * (1.0f - t) + to * t;
}

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    // Snapping to the target prevents overshoot. A negative maxDelta never snaps and moves away
    // from the target.
    if (std::fabs(target - current) <= maxDelta)
    {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length)
{
    // Using floor wraps negatives upward: Repeat(-30, 360) gives 330. The clamp absorbs rounding
    // that lands just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length)
{
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 5 stays 5 after the wrap to 6 and folds back to 1.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target)
{
    // From 350 to 10 the raw difference -340 wraps to 20; the reverse wraps to 340 and becomes -20
    // below.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
    {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
    {
        return target;
    }
    // The result is not wrapped: 350 towards 10 by 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::LerpAngle(float a, float b, float t)
{
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f)
    {
        delta -= 360.0f;
    }
    return a + delta * Clamp01(t);
}

bool Mathf::Approximately(float a, float b)
{
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    // The kEpsilon term keeps the tolerance above zero, so two zeros pass the strict comparison.
    return std::fabs(b - a) < std::fmax(1e-6f * scale, kEpsilon * 8.0f);
}

float Mathf::Round(float f)
{
    return std::nearbyint(f);
}

int Mathf::RoundToInt(float f)
{
    return SaturatingFloatToInt(std::nearbyint(f));
}

int Mathf::FloorToInt(float f)
{
    return SaturatingFloatToInt(std::floor(f));
}

int Mathf::CeilToInt(float f)
{
    return SaturatingFloatToInt(std::ceil(f));
}

std::int32_t Mathf::SaturatingFloatToInt(float f)
{
    if (std::isnan(f))
    {
        return 0;
    }
    // 2^31 is exact in float; every float below it truncates into range.
    if (f >= 2147483648.0f)
    {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (f <= -2147483648.0f)
    {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(f);
}

std::int32_t Mathf::SaturatingDoubleToInt(double d)
{
    if (std::isnan(d))
    {
        return 0;
    }
    if (d >= 2147483648.0)
    {
        return std::numeric_limits<std::int32_t>::max();
    }
    // Values in (-2^31 - 1, -2^31] still truncate to -2^31.
    if (d <= -2147483649.0)
    {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(d);
}

float Mathf::CatmullRom(float p0, float p1, float p2, float p3, float t)
{
    // At t = 1 the terms in p0, p1 and p3 cancel, leaving p2. The slope at p1 is (p2 - p0) / 2, so
    // neighbouring segments join smoothly.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t * t * t);
}

Vector3 Mathf::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t)
{
    return {CatmullRom(p0.x, p1.x, p2.x, p3.x, t), CatmullRom(p0.y, p1.y, p2.y, p3.y, t),
            CatmullRom(p0.z, p1.z, p2.z, p3.z, t)};
}

}  // namespace engine
