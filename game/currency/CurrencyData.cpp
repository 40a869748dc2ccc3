/*
 * Describes a currency record to the reflection system and answers InitialValue from the gas
 * switch instead of the record's own field.
 */
#include "game/currency/CurrencyData.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Sprite.h"
#include "game/remotes/GasAb.h"

namespace game
{

void CurrencyData::Reflect(engine::TypeBuilder<CurrencyData>& t)
{
    t.Name("game::CurrencyData").Base<engine::DataAsset>();
    t.Field("id", &CurrencyData::id).Tooltip("identifier; empty = the asset's name");
    t.Field("displayName", &CurrencyData::displayName);
    t.Field("icon", &CurrencyData::icon);
    t.Field("initialValue", &CurrencyData::initialValue).Tooltip("not used: GasAb.GasCount applies");
}

int CurrencyData::InitialValue() const
{
    // Read at each call, so a later change of the switch changes the answer.
    return GasAb::GasCount;
}

}  // namespace game
