// AnimationSettings: how a popup opens or closes: fade or scale, how long, with which easing and, for
// scale, which axes start from zero.
#pragma once

#include "engine/reflect/EnumBuilder.h"
#include "engine/tween/EaseType.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

enum class AnimationType : int
{
    Fade = 0,
    Scale = 1,
};

inline void Reflect(engine::EnumBuilder<AnimationType>& e)
{
    e.Name("game::AnimationType").Value("Fade", AnimationType::Fade).Value("Scale", AnimationType::Scale);
}

enum class ScaleAxes : int
{
    None = 0,
    X = 1,
    Y = 2,
    Z = 4,
};

struct AnimationSettings
{
    AnimationType animationType = AnimationType::Fade;
    float duration = 0.25f;  // seconds; 0 or less jumps to the end state
    engine::EaseType ease = engine::EaseType::OutQuad;
    int scaleAxes = static_cast<int>(ScaleAxes::X) | static_cast<int>(ScaleAxes::Y);  // ScaleAxes flags

    static void Reflect(engine::TypeBuilder<AnimationSettings>& t);
};

}  // namespace game
