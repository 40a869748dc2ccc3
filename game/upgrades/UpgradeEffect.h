// UpgradeEffect: a showcase of a newly unlocked look: a dedicated camera takes over, effects play and the
// new look switches on in the middle.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine
{
class GameObject;
class ParticleSystem;
class Routine;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

struct UpgradeEffect
{
    static constexpr int SHOWCASE_PRIORITY = 100;

    engine::Ref<engine::GameObject> showcaseCamera;  // object carrying the showcase virtual camera
    float fxDelay = 0.5f;                            // start of the showcase to the switch-over (s, scaled)
    std::vector<engine::Ref<engine::ParticleSystem>> effects;  // played at the switch-over
    float showcaseDuration = 2.0f;  // showcase length after the switch-over (s, scaled)

    bool HasEffect() const { return showcaseCamera || !effects.empty(); }

    // The caller runs the routine and may wait for it; onActivate is the moment the new look shows.
    static engine::Routine Play(UpgradeEffect effect, std::function<void()> onActivate,
                                std::vector<engine::Ref<engine::GameObject>> hideOnShowcase,
                                std::function<void()> onShowcaseStart);

    static void Reflect(engine::TypeBuilder<UpgradeEffect>& t);
};

}  // namespace game
