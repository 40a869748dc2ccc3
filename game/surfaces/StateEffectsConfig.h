// StateEffectsConfig: the effects one surface state carries for entering it, staying in it and leaving it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/surfaces/SurfaceState.h"

namespace engine
{
class AudioClip;
class ParticleSystem;
class TrailRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

struct StateEffectsConfig
{
    SurfaceState state = SurfaceState::Road;                          // the state these effects belong to
    std::vector<engine::Ref<engine::ParticleSystem>> enterParticles;  // played once on entering
    std::shared_ptr<engine::AudioClip> enterSound;                    // played once on entering
    float enterVolume = 1.0f;                                         // 0..1
    float enterPitch = 1.0f;                                          // 0.1..3
    float enterForce = 0.0f;          // impulse along the velocity on entering; negative brakes (N s)
    float minSpeedForEffects = 0.0f;  // car speed the continuous effects need; 0 = always (m/s)
    std::vector<engine::Ref<engine::ParticleSystem>> continuousParticles;  // play while in the state
    std::vector<engine::Ref<engine::TrailRenderer>> continuousTrails;      // emit while in the state
    std::shared_ptr<engine::AudioClip> continuousSound;                    // loops while in the state
    float continuousVolume = 1.0f;                                         // 0..1
    float continuousPitch = 1.0f;                                          // 0.1..3
    float continuousForce = 0.0f;  // steady force along the velocity; negative = resistance (N)
    float dragOverride = 0.0f;     // linear drag set on entering; 0 = unchanged (1/s)
    std::vector<engine::Ref<engine::ParticleSystem>> exitParticles;  // played once on leaving
    std::shared_ptr<engine::AudioClip> exitSound;                    // played once on leaving
    float exitVolume = 1.0f;                                         // 0..1
    float exitPitch = 1.0f;                                          // 0.1..3
    float exitForce = 0.0f;  // impulse along the velocity on leaving (N s)

    static void Reflect(engine::TypeBuilder<StateEffectsConfig>& t);
};

}  // namespace game
