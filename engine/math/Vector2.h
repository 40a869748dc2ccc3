// Two-component float vector: UI positions, texture coordinates, screen points (pixels, origin bottom-left).
#pragma once

namespace engine
{

// A declaration suffices for the reference parameter below; Vector3.h includes this header, so
// including it here would be circular.
struct Vector3;

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Explicit, so a 3D vector never loses its z through a silent conversion.
    explicit Vector2(const Vector3& v);  // drops z

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }

    float& operator[](int i);  // 0 = x, 1 = y; throws std::out_of_range otherwise
    // Returns by value, so a const vector cannot be changed through its index.
    float operator[](int i) const;

    float Magnitude() const;
    // Avoids the square root, so compare it with squared limits; a component beyond about 1.8e19
    // overflows to infinity.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const;  // zero when the length is <= 1e-5
    void Normalize();

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    // Clamps t to [0, 1], so the result stays between a and b, whereas LerpUnclamped extrapolates:
    // t = 2 from 0 to 3 gives 6.
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    // Lands exactly on target once it is within reach, so repeated calls do not overshoot.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    static float Angle(const Vector2& from, const Vector2& to);        // degrees in [0, 180]; 0 if degenerate
    static float SignedAngle(const Vector2& from, const Vector2& to);  // positive counter-clockwise
    // Mirrors about the line perpendicular to normal, which must be of unit length.
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& normal);
    // Multiplies component by component, giving a vector where Dot gives a scalar.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);

    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(const Vector2& o);
    Vector2& operator-=(const Vector2& o);
    Vector2& operator*=(float s);
    Vector2& operator/=(float s);
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator*(const Vector2& v, float s)
{
    return {v.x * s, v.y * s};
}
// Mirrored overload, needed by expressions such as the one in Reflect that put the scalar first.
constexpr Vector2 operator*(float s, const Vector2& v)
{
    return {v.x * s, v.y * s};
}
// Has no zero check: a zero divisor gives infinities or NaN, so Normalized and MoveTowards test
// the length before dividing.
constexpr Vector2 operator/(const Vector2& v, float s)
{
    return {v.x / s, v.y / s};
}
// Approximate, as the platform's: equal when the difference is shorter than 1e-5.
bool operator==(const Vector2& a, const Vector2& b);

}  // namespace engine
