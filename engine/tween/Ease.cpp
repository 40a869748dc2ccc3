/*
 * Turns progress from 0 to 1 into an eased value, by a built-in formula or by a curve, and
 * converts ease types to and from names. Evaluate settles the ends before choosing a formula,
 * while Linear lets values outside 0..1 through. Reflection, Name and FromName all use kNames by
 * position.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/reflect/EnumBuilder.h"

namespace engine
{

namespace
{

constexpr float kPi = 3.14159265358979f;

// Entry i names the EaseType whose value is i. Reordering one without the other would pair names
// with the wrong formulas.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

// Four arcs of one parabola, each shifted to its own low point. Since n is d squared, neighbouring
// arcs meet at exactly 1: at t = 2 / d the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The second half mirrors the first, and both meet at 0.5. With power 2, t = 0.25 gives 0.125 and
// t = 0.75 gives 0.875.
float InOutPower(float t, float power)
{
    return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

}  // namespace

void Reflect(EnumBuilder<EaseType>& e)
{
    e.Name("engine::EaseType");
    for (size_t i = 0; i < kNames.size(); ++i)
        e.Value(std::string(kNames[i]), static_cast<EaseType>(i));
}

float Ease::Evaluate(EaseType ease, float t, float overshoot)
{
    if (ease != EaseType::Linear)
    {
        // Some formulas miss the ends, such as InExpo with 2^-10 at t = 0, and the circular ones
        // would take the root of a negative number outside the range.
        if (t <= 0.0f)
            return 0.0f;
        if (t >= 1.0f)
            return 1.0f;
    }
    const float s = overshoot;
    switch (ease)
    {
        case EaseType::Linear:
            return t;
        case EaseType::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case EaseType::OutSine:
            return std::sin(t * kPi / 2.0f);
        case EaseType::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case EaseType::InQuad:
            return t * t;
        case EaseType::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case EaseType::InOutQuad:
            return InOutPower(t, 2);
        case EaseType::InCubic:
            return t * t * t;
        case EaseType::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case EaseType::InOutCubic:
            return InOutPower(t, 3);
        case EaseType::InQuart:
            return std::pow(t, 4.0f);
        case EaseType::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case EaseType::InOutQuart:
            return InOutPower(t, 4);
        case EaseType::InQuint:
            return std::pow(t, 5.0f);
        case EaseType::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case EaseType::InOutQuint:
            return InOutPower(t, 5);
        case EaseType::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case EaseType::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case EaseType::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case EaseType::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case EaseType::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case EaseType::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case EaseType::InBack:
            // Dips below 0 first when s is positive: s = 2 at t = 0.5 gives 0.375 - 0.5 = -0.125.
            // Callers must accept results outside 0..1 from the back and elastic eases.
            return (s + 1.0f) * t * t * t - s * t * t;
        case EaseType::OutBack:
        {
            const float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case EaseType::InOutBack:
        {
            const float c = s * 1.525f;
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) /
                             2.0f;
        }
        case EaseType::InElastic:
            // The sine repeats every 0.3 of t while the power of two makes the swings grow towards
            // the end; OutElastic lets them fade instead.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
        case EaseType::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
        case EaseType::InOutElastic:
        {
            const float c = 2.0f * kPi / 4.5f;
            return t < 0.5f
                       ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                       : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f +
                             1.0f;
        }
        case EaseType::InBounce:
            // Runs the bounce backwards and upside down, so the small hops come first.
            return 1.0f - OutBounce(1.0f - t);
        case EaseType::OutBounce:
            return OutBounce(t);
        case EaseType::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached by a value that matches no case; it then acts as linear within 0..1.
    return t;
}

float Ease::Evaluate(const AnimationCurve& curve, float t)
{
    // A curve without keys acts as linear.
    if (curve.Length() == 0)
        return t;
    const float last = curve[curve.Length() - 1].time;
    // Stretches t over the curve's length: with the last key at 2, t = 0.5 reads the curve at 1. A
    // last key at or before 0 leaves t unscaled.
    return curve.Evaluate(last > 0.0f ? t * last : t);
}

std::string_view Ease::Name(EaseType ease)
{
    const auto index = static_cast<size_t>(ease);
    // A negative value becomes a huge index in the cast, so it also falls back to Linear.
    return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

std::optional<EaseType> Ease::FromName(std::string_view name)
{
    for (size_t i = 0; i < kNames.size(); ++i)
    {
        const std::string_view candidate = kNames[i];
        // Equal lengths rule out prefixes and keep candidate[c] in range below.
        if (candidate.size() != name.size())
            continue;
        bool same = true;
        // Case is ignored, so "outquad" finds OutQuad. The casts matter because std::tolower is
        // undefined for negative char values.
        for (size_t c = 0; c < name.size() && same; ++c)
            same = std::tolower(static_cast<unsigned char>(name[c])) ==
                   std::tolower(static_cast<unsigned char>(candidate[c]));
        if (same)
            return static_cast<EaseType>(i);
    }
    return std::nullopt;
}

}  // namespace engine
