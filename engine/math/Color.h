// Linear RGBA colour with float channels, nominally 0..1 (not clamped until converted to bytes).
#pragma once

#include <string>
#include <string_view>

namespace engine
{

struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }  // warm yellow
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    float& operator[](int i);  // 0..3 = r, g, b, a; throws std::out_of_range otherwise
    float operator[](int i) const;

    static Color Lerp(const Color& a, const Color& b, float t);  // t clamped to [0, 1]
    static Color LerpUnclamped(const Color& a, const Color& b, float t);

    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits of either case; alpha defaults to opaque).
    // On failure returns false and leaves `out` unchanged.
    static bool FromHtml(std::string_view text, Color& out);
    // "#RRGGBB" or "#RRGGBBAA", upper case; channels clamped to 0..1 and rounded to bytes.
    std::string ToHtml(bool withAlpha = false) const;

    Color& operator+=(const Color& o);
    Color& operator-=(const Color& o);
    Color& operator*=(float s);
    Color& operator/=(float s);
};

constexpr Color operator+(const Color& a, const Color& b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
constexpr Color operator-(const Color& a, const Color& b)
{
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
constexpr Color operator*(const Color& a, const Color& b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
constexpr Color operator*(const Color& c, float s)
{
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, const Color& c)
{
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator/(const Color& c, float s)
{
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
// Approximate, as the platform's: equal when the channel difference vector is shorter than 1e-5.
bool operator==(const Color& a, const Color& b);

}  // namespace engine
