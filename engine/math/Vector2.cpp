/*
 * Implements the two-component vector's length, interpolation, angle and comparison operations.
 * Magnitude feeds Normalized and Distance, the clamped Lerp defers to LerpUnclamped, and compound
 * assignments go through the free binary operators. Near-zero lengths are caught before a
 * division, so normalising gives zero and an angle reads 0.
 */
#include "engine/math/Vector2.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine
{

namespace
{
// Below this product of lengths the angle between two vectors is meaningless.
constexpr float kAngleEpsilon = 1e-15f;
}  // namespace

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

float& Vector2::operator[](int i)
{
    switch (i)
    {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Vector2 index " + std::to_string(i) + " is not 0 or 1");
    }
}

float Vector2::operator[](int i) const
{
    // Reuses the non-const overload and its range check; that overload only hands back a
    // reference, and the value is copied out, so the const object is never written.
    return const_cast<Vector2&>(*this)[i];
}

float Vector2::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const
{
    const float mag = Magnitude();
    // Dividing by a tiny length would magnify rounding noise; a NaN length also fails this test
    // and yields zero.
    if (mag > Mathf::kNormalizeEpsilon)
    {
        return *this / mag;
    }
    return Zero();
}

void Vector2::Normalize()
{
    *this = Normalized();
}

float Vector2::Distance(const Vector2& a, const Vector2& b)
{
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta)
{
    const Vector2 to = target - current;
    const float sqrDist = to.SqrMagnitude();
    // The exact-zero test keeps a negative step from reaching the division below with a zero
    // distance. The sign test is needed because squaring would make a step of -5 look like 5.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
    {
        return target;
    }
    const float dist = std::sqrt(sqrDist);
    // From (0, 0) to (3, 4) with step 2, the unit direction (0.6, 0.8) gives (1.2, 1.6); a
    // negative step moves away from the target.
    return current + to / dist * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength)
{
    const float sqrMag = v.SqrMagnitude();
    if (sqrMag > maxLength * maxLength)
    {
        return v / std::sqrt(sqrMag) * maxLength;
    }
    return v;
}

float Vector2::Angle(const Vector2& from, const Vector2& to)
{
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kAngleEpsilon)
    {
        return 0.0f;
    }
    // Rounding can push the ratio of parallel vectors just past 1, where acos would return NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::kRad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to)
{
    // The sign comes from the 2D cross product: (1, 0) to (0, 1) gives 1, hence +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& normal)
{
    // Expects a unit normal: (1, -1) against (0, 1) has dot -1 and becomes (1, 1).
    return inDirection - 2.0f * Dot(normal, inDirection) * normal;
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b)
{
    // fmin returns the other operand when one is NaN.
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b)
{
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
}

Vector2& Vector2::operator+=(const Vector2& o)
{
    return *this = *this + o;
}

Vector2& Vector2::operator-=(const Vector2& o)
{
    return *this = *this - o;
}

Vector2& Vector2::operator*=(float s)
{
    return *this = *this * s;
}

Vector2& Vector2::operator/=(float s)
{
    return *this = *this / s;
}

bool operator==(const Vector2& a, const Vector2& b)
{
    return (a - b).SqrMagnitude() < Mathf::kNormalizeEpsilon * Mathf::kNormalizeEpsilon;
}

}  // namespace engine
