// HapticPreset: the nine preset haptic patterns, with the haptics library's numbers.
#pragma once

namespace game
{

enum class HapticPreset : int
{
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

}  // namespace game
