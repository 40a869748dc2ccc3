/*
 * Publishes one surface state's effect settings to the reflection system, in the order enter,
 * continuous, exit. The state field comes first and says which surface the rest belongs to.
 * Volumes are declared with the range 0 to 1 and pitches with 0.1 to 3.
 */
#include "game/surfaces/StateEffectsConfig.h"

#include "engine/audio/AudioClip.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/reflect/TypeBuilder.h"

namespace game
{

void StateEffectsConfig::Reflect(engine::TypeBuilder<StateEffectsConfig>& t)
{
    t.Name("game::StateEffectsConfig");
    t.Field("state", &StateEffectsConfig::state);
    t.Field("enterParticles", &StateEffectsConfig::enterParticles);
    t.Field("enterSound", &StateEffectsConfig::enterSound);
    t.Field("enterVolume", &StateEffectsConfig::enterVolume).Range(0.0f, 1.0f);
    t.Field("enterPitch", &StateEffectsConfig::enterPitch).Range(0.1f, 3.0f);
    // No range is declared for the forces because their sign matters: a negative value acts
    // against the car's velocity.
    t.Field("enterForce", &StateEffectsConfig::enterForce);
    t.Field("minSpeedForEffects", &StateEffectsConfig::minSpeedForEffects);
    t.Field("continuousParticles", &StateEffectsConfig::continuousParticles);
    t.Field("continuousTrails", &StateEffectsConfig::continuousTrails);
    t.Field("continuousSound", &StateEffectsConfig::continuousSound);
    t.Field("continuousVolume", &StateEffectsConfig::continuousVolume).Range(0.0f, 1.0f);
    t.Field("continuousPitch", &StateEffectsConfig::continuousPitch).Range(0.1f, 3.0f);
    t.Field("continuousForce", &StateEffectsConfig::continuousForce);
    // Zero is a meaningful value here and leaves the car's drag as it is.
    t.Field("dragOverride", &StateEffectsConfig::dragOverride);
    t.Field("exitParticles", &StateEffectsConfig::exitParticles);
    t.Field("exitSound", &StateEffectsConfig::exitSound);
    t.Field("exitVolume", &StateEffectsConfig::exitVolume).Range(0.0f, 1.0f);
    t.Field("exitPitch", &StateEffectsConfig::exitPitch).Range(0.1f, 3.0f);
    t.Field("exitForce", &StateEffectsConfig::exitForce);
}

}  // namespace game
