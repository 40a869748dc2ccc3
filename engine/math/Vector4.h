// Four-component float vector: homogeneous points, mesh tangents, shader parameters.
#pragma once

#include "engine/math/Vector3.h"

namespace engine
{

// Plain value type whose arithmetic covers all four components equally; nothing here divides by w
// or treats it as a special homogeneous coordinate.
struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Defaults to 0, so a default-constructed vector equals Zero().
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // Leaves w at 0 unless given, the homogeneous convention for a direction; pass 1 for a point
    // that translation should affect. Explicit, so a Vector3 does not widen unnoticed.
    explicit constexpr Vector4(const Vector3& v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3).
    constexpr Vector3 Xyz() const { return {x, y, z}; }

    float& operator[](int i);  // 0..3 = x..w; throws std::out_of_range otherwise
    float operator[](int i) const;

    float Magnitude() const;
    // Includes w, so a point stored with w = 1 measures longer than its Xyz().
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vector4 Normalized() const;  // zero when the length is <= 1e-5
    void Normalize();

    // Adds the w product too; for a purely spatial dot, take Xyz() of both first.
    static constexpr float Dot(const Vector4& a, const Vector4& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b);
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    // Moves through all four dimensions, so a difference in w uses up part of the step.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static Vector4 Project(const Vector4& v, const Vector4& onNormal);  // zero for a degenerate normal
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static Vector4 Min(const Vector4& a, const Vector4& b);
    static Vector4 Max(const Vector4& a, const Vector4& b);

    // Flips w along with the rest, which changes more than the direction where w carries its own
    // meaning.
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    Vector4& operator+=(const Vector4& o);
    Vector4& operator-=(const Vector4& o);
    Vector4& operator*=(float s);
    Vector4& operator/=(float s);
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator*(const Vector4& v, float s)
{
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, const Vector4& v)
{
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
// Divides w as well, and a zero divisor yields infinities or NaN.
constexpr Vector4 operator/(const Vector4& v, float s)
{
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}
// Approximate, as the platform's: equal when the difference is shorter than 1e-5.
bool operator==(const Vector4& a, const Vector4& b);

}  // namespace engine
