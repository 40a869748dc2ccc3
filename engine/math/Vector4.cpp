/*
 * Implements the four-component vector's length, interpolation, projection and comparison
 * operations, treating w like the other three components throughout. Normalized and Distance build
 * on Magnitude, and Lerp clamps t before handing over to LerpUnclamped. Normalising or projecting
 * onto a near-zero vector gives zero, while an index outside 0..3 throws.
 */
#include "engine/math/Vector4.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"

namespace engine
{

float& Vector4::operator[](int i)
{
    switch (i)
    {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Vector4 index " + std::to_string(i) + " is not 0..3");
    }
}

float Vector4::operator[](int i) const
{
    // Shares the range check of the non-const overload; the cast is harmless because the element
    // is only read.
    return const_cast<Vector4&>(*this)[i];
}

float Vector4::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

Vector4 Vector4::Normalized() const
{
    const float mag = Magnitude();
    // The length includes w, so (0, 0, 0, 2) normalises to (0, 0, 0, 1).
    if (mag > Mathf::kNormalizeEpsilon)
    {
        return *this / mag;
    }
    return Zero();
}

void Vector4::Normalize()
{
    *this = Normalized();
}

float Vector4::Distance(const Vector4& a, const Vector4& b)
{
    return (a - b).Magnitude();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta)
{
    const Vector4 to = target - current;
    const float sqrDist = to.SqrMagnitude();
    // A zero distance must return before the division below, whatever the sign of the step.
    // Squaring hides that sign, hence the separate test for a non-negative step.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
    {
        return target;
    }
    const float dist = std::sqrt(sqrDist);
    return current + to / dist * maxDistanceDelta;
}

Vector4 Vector4::Project(const Vector4& v, const Vector4& onNormal)
{
    const float sqrMag = onNormal.SqrMagnitude();
    // Compares the squared length, the same value that is the divisor below.
    if (sqrMag < Mathf::kEpsilon)
    {
        return Zero();
    }
    // The squared length cancels the scale of onNormal, so it need not be normalised.
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b)
{
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z), std::fmin(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b)
{
    // Picks each component separately, so the result may equal neither input; a NaN loses to a
    // number.
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z), std::fmax(a.w, b.w)};
}

Vector4& Vector4::operator+=(const Vector4& o)
{
    // The sum is complete before the assignment, so adding a vector to itself works.
    return *this = *this + o;
}

Vector4& Vector4::operator-=(const Vector4& o)
{
    return *this = *this - o;
}

Vector4& Vector4::operator*=(float s)
{
    return *this = *this * s;
}

Vector4& Vector4::operator/=(float s)
{
    return *this = *this / s;
}

bool operator==(const Vector4& a, const Vector4& b)
{
    // Equality within a tolerance is not transitive: a may equal b and b equal c while a and c
    // differ.
    return (a - b).SqrMagnitude() < Mathf::kNormalizeEpsilon * Mathf::kNormalizeEpsilon;
}

}  // namespace engine
