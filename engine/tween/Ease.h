// Ease: evaluates an easing curve at a fraction of a tween's time, inside or outside tweens.
#pragma once

#include <optional>
#include <string_view>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/EaseType.h"

namespace engine
{

class Ease
{
public:
    static constexpr float kDefaultOvershoot = 1.70158f;  // the back eases' overshoot

    // t in 0..1 (not clamped); 0 gives 0 and 1 gives 1 for every ease. Back eases take `overshoot`;
    // elastic eases use a period of 0.3 (0.45 for in-out), the usual choice.
    static float Evaluate(EaseType ease, float t, float overshoot = kDefaultOvershoot);
    // A designer curve as an ease: t scaled to the curve's last key time.
    static float Evaluate(const AnimationCurve& curve, float t);

    static std::string_view Name(EaseType ease);                     // "OutQuad"
    static std::optional<EaseType> FromName(std::string_view name);  // case-insensitive
};

}  // namespace engine
