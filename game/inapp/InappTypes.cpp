/*
 * Registers the shop's enum, catalogue asset and components with the type registry, with
 * ProductType ahead of InAppData, which has a field of that type.
 */
#include "game/inapp/InappTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/inapp/BuyInApp.h"
#include "game/inapp/GetPriceText.h"
#include "game/inapp/InAppController.h"
#include "game/inapp/InAppData.h"

namespace game
{

void RegisterInappTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<ProductType>();
    TypeRegistry::Register<InAppData>();
    TypeRegistry::Register<InAppController>();
    TypeRegistry::Register<BuyInApp>();
    TypeRegistry::Register<GetPriceText>();
}

}  // namespace game
