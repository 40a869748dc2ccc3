/*
 * Describes the catalogue entry and its product kinds to the reflection system, pairing each text
 * name with a member or enum value. The names are plain strings, so renaming a member does not
 * change them.
 */
#include "game/inapp/InAppData.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void Reflect(engine::EnumBuilder<ProductType>& e)
{
    e.Name("game::ProductType")
        .Value("Consumable", ProductType::Consumable)
        .Value("NonConsumable", ProductType::NonConsumable)
        .Value("Subscription", ProductType::Subscription);
}

void InAppData::Reflect(engine::TypeBuilder<InAppData>& t)
{
    // The base is declared too, because an entry is itself an asset that the controller loads from
    // a resource folder.
    t.Name("game::InAppData").Base<engine::DataAsset>();
    t.Field("Name", &InAppData::Name);
    t.Field("ProductId", &InAppData::ProductId);
    t.Field("ProductType", &InAppData::ProductType).Tooltip("consumable, non-consumable or subscription");
    t.Field("Amount", &InAppData::Amount);
    t.Field("PriceUSD", &InAppData::PriceUSD);
    t.Field("PriceUSDIos", &InAppData::PriceUSDIos);
    t.Field("Controller", &InAppData::Controller);
}

}  // namespace game
