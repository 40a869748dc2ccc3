// CollisionEffectsConfig: the impact effect played where the car hits something hard enough.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine
{
class AudioClip;
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

struct CollisionEffectsConfig
{
    std::vector<engine::Ref<engine::ParticleSystem>> particles;  // moved to the contact point and played
    std::shared_ptr<engine::AudioClip> sound;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // 0.1..3

    bool IsEmpty() const { return particles.empty() && !sound; }

    static void Reflect(engine::TypeBuilder<CollisionEffectsConfig>& t);
};

}  // namespace game
