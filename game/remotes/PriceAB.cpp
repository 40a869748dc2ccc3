/*
 * Exposes the price percentage to reflection; with the default of 100, prices stay at their full
 * amount.
 */
#include "game/remotes/PriceAB.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void PriceAB::Reflect(engine::TypeBuilder<PriceAB>& t)
{
    t.Name("game::PriceAB").Base<engine::Component>();
    t.Field("defaultVal", &PriceAB::defaultVal);
    t.StaticField("PriceMult", &PriceAB::PriceMult);
    t.Method("SetVal", &PriceAB::SetVal);
}

}  // namespace game
