// Scalar helpers with the platform's exact rules for clamping, rounding, angles and conversions.
#pragma once

#include <cstdint>

namespace engine
{

struct Vector3;

class Mathf
{
public:
    Mathf() = delete;

    static constexpr float kPi = 3.14159265358979f;
    static constexpr float kDeg2Rad = kPi / 180.0f;
    static constexpr float kRad2Deg = 180.0f / kPi;
    static constexpr float kEpsilon = 1.401298464e-45f;  // smallest positive float (denormal)
    static constexpr float kNormalizeEpsilon = 1e-5f;    // vectors this short or shorter normalise to zero

    // Clamp is `v < lo ? lo : (v > hi ? hi : v)`, so it stays defined (gives lo) when lo > hi.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v);  // 0 when a == b
    static float SmoothStep(float from, float to, float t);
    static float MoveTowards(float current, float target, float maxDelta);

    static float Repeat(float t, float length);    // t wrapped into [0, length]
    static float PingPong(float t, float length);  // t bounced between 0 and length
    static float DeltaAngle(float current,
                            float target);  // shortest signed difference, degrees in (-180, 180]
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float LerpAngle(float a, float b, float t);

    static bool Approximately(float a, float b);  // equal within a relative 1e-6
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Rounding is half to even (banker's), as nearbyint in the default rounding mode: 2.5 -> 2, -0.5 -> -0.
    static float Round(float f);
    static int RoundToInt(float f);  // saturating, NaN gives 0
    static int FloorToInt(float f);  // saturating, NaN gives 0
    static int CeilToInt(float f);   // saturating, NaN gives 0

    // Truncating conversions that saturate at the int32 limits instead of being undefined; NaN gives 0.
    static std::int32_t SaturatingFloatToInt(float f);
    static std::int32_t SaturatingDoubleToInt(double d);

    // Uniform Catmull-Rom through p1 (t = 0) and p2 (t = 1).
    static float CatmullRom(float p0, float p1, float p2, float p3, float t);
    static Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                              float t);
};

}  // namespace engine
