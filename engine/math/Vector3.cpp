/*
 * Implements the three-component vector's length, interpolation, angle, projection and comparison
 * operations. Squared lengths are used for range tests, with the root taken only once a real
 * length is needed. Degenerate input is answered with a fixed result instead of a division by
 * almost zero: a zero vector, an angle of 0, or the unprojected input.
 */
#include "engine/math/Vector3.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"

namespace engine
{

namespace
{
// Below this product of lengths the angle between two vectors is meaningless.
constexpr float kAngleEpsilon = 1e-15f;
}  // namespace

float& Vector3::operator[](int i)
{
    switch (i)
    {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Vector3 index " + std::to_string(i) + " is not 0, 1 or 2");
    }
}

float Vector3::operator[](int i) const
{
    // The const_cast only borrows the checked lookup; the element is copied out and nothing is
    // written.
    return const_cast<Vector3&>(*this)[i];
}

float Vector3::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const
{
    const float mag = Magnitude();
    // Written as a greater-than test so that a NaN length falls through to zero as well.
    if (mag > Mathf::kNormalizeEpsilon)
    {
        return *this / mag;
    }
    return Zero();
}

void Vector3::Normalize()
{
    *this = Normalized();
}

float Vector3::Distance(const Vector3& a, const Vector3& b)
{
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
{
    const Vector3 to = target - current;
    const float sqrDist = to.SqrMagnitude();
    // Coincident points return here, which keeps the division by dist valid even for a negative
    // step; a negative step otherwise skips the arrival test and moves away from target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
    {
        return target;
    }
    const float dist = std::sqrt(sqrDist);
    return current + to / dist * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength)
{
    const float sqrMag = v.SqrMagnitude();
    if (sqrMag > maxLength * maxLength)
    {
        // Scales to unit length, then to the limit: (3, 4, 0) limited to 2 becomes (1.2, 1.6, 0).
        return v / std::sqrt(sqrMag) * maxLength;
    }
    return v;
}

float Vector3::Angle(const Vector3& from, const Vector3& to)
{
    // One root of the product replaces two separate roots.
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kAngleEpsilon)
    {
        return 0.0f;
    }
    // Keeps rounding from taking the cosine outside the domain of acos.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::kRad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    // Only the sign of the dot matters, so axis need not be unit length. Forward to Right about Up
    // has cross product (0, 1, 0), giving +90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal)
{
    const float sqrMag = onNormal.SqrMagnitude();
    if (sqrMag < Mathf::kEpsilon)
    {
        return Zero();
    }
    // Dividing by the squared length lets onNormal have another length than 1: (3, 4, 0) onto (2,
    // 0, 0) is 6 / 4 = 1.5 times the normal, or (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal)
{
    const float sqrMag = planeNormal.SqrMagnitude();
    if (sqrMag < Mathf::kEpsilon)
    {
        // Without a usable normal nothing is removed, which matches Project returning zero: the
        // two results still add up to v.
        return v;
    }
    return v - planeNormal * (Dot(v, planeNormal) / sqrMag);
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& normal)
{
    // The normal is not normalised here; another length would scale the correction by its square.
    return inDirection - 2.0f * Dot(normal, inDirection) * normal;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b)
{
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b)
{
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

Vector3& Vector3::operator+=(const Vector3& o)
{
    return *this = *this + o;
}

Vector3& Vector3::operator-=(const Vector3& o)
{
    return *this = *this - o;
}

Vector3& Vector3::operator*=(float s)
{
    return *this = *this * s;
}

Vector3& Vector3::operator/=(float s)
{
    return *this = *this / s;
}

bool operator==(const Vector3& a, const Vector3& b)
{
    // Compares squared lengths to avoid a root; a NaN component makes the vectors unequal, even to
    // themselves.
    return (a - b).SqrMagnitude() < Mathf::kNormalizeEpsilon * Mathf::kNormalizeEpsilon;
}

}  // namespace engine
