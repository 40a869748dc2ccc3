/*
 * Describes a price band to the reflection system: its two level bounds and its factor per level.
 */
#include "game/upgrades/PriceTier.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void PriceTier::Reflect(engine::TypeBuilder<PriceTier>& t)
{
    t.Name("game::PriceTier");
    t.Field("fromLevel", &PriceTier::fromLevel);
    t.Field("toLevel", &PriceTier::toLevel);
    t.Field("multiplier", &PriceTier::multiplier);
}

}  // namespace game
