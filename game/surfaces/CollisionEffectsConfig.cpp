/*
 * Publishes the impact effect's settings to the reflection system, pairing each field of the
 * struct with a name and giving the sound's volume and pitch their value ranges.
 */
#include "game/surfaces/CollisionEffectsConfig.h"

#include "engine/audio/AudioClip.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/TypeBuilder.h"

namespace game
{

void CollisionEffectsConfig::Reflect(engine::TypeBuilder<CollisionEffectsConfig>& t)
{
    t.Name("game::CollisionEffectsConfig");
    t.Field("particles", &CollisionEffectsConfig::particles);
    t.Field("sound", &CollisionEffectsConfig::sound);
    t.Field("volume", &CollisionEffectsConfig::volume).Range(0.0f, 1.0f);
    t.Field("pitch", &CollisionEffectsConfig::pitch).Range(0.1f, 3.0f);
}

}  // namespace game
