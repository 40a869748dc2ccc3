// Rotation as a unit quaternion in the left-handed, Y-up, Z-forward frame; Euler angles in degrees.
//
// Euler(x, y, z) applies Z (roll), then X (pitch), then Y (yaw, outermost): Euler = Y * X * Z.
// Handedness: a positive Y turns +Z towards +X, a positive X pitches +Z down towards -Y, and a
// positive Z rolls +X towards +Y. Composition `a * b` applies b first, then a.
#pragma once

#include "engine/math/Vector3.h"

namespace engine
{

struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& degrees);
    Vector3 EulerAngles() const;  // each angle in [0, 360); at +-90 pitch the roll reads 0

    static Quaternion AngleAxis(float degrees, const Vector3& axis);  // identity for a degenerate axis
    // Forward maps to `forward`, right = normalise(cross(up, forward)); zero forward gives identity;
    // an `up` parallel to forward gives the shortest turn from +Z to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);  // shortest arc
    static Quaternion Inverse(const Quaternion& q);  // identity for the zero quaternion

    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to [0, 1]
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // normalised, t clamped
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    static float Angle(const Quaternion& a, const Quaternion& b);  // degrees in [0, 180]
    static constexpr float Dot(const Quaternion& a, const Quaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Normalize(const Quaternion& q);  // identity for the zero quaternion
    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    Vector3 Forward() const;  // *this * (0, 0, 1)
    Vector3 Right() const;    // *this * (1, 0, 0)
    Vector3 Up() const;       // *this * (0, 1, 0)
};

Quaternion operator*(const Quaternion& a, const Quaternion& b);  // b first, then a
Vector3 operator*(const Quaternion& q, const Vector3& v);
// Approximate, as the platform's: equal when the dot product exceeds 1 - 1e-6 (q and -q differ).
bool operator==(const Quaternion& a, const Quaternion& b);

}  // namespace engine
