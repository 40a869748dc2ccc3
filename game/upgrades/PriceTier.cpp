#include "game/upgrades/PriceTier.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void PriceTier::Reflect(engine::TypeBuilder<PriceTier>& t)
{
    t.Name("game::PriceTier");
    t.Field("fromLevel", &PriceTier::fromLevel).Tooltip("first level of the band");
    t.Field("toLevel", &PriceTier::toLevel).Tooltip("last level of the band (included)");
    t.Field("multiplier", &PriceTier::multiplier).Tooltip("price factor per level in the band");
}

}  // namespace game
