/*
 * Registers the menu's four component types with the type registry, which ties each class to the
 * names and fields its own Reflect function declares.
 */
#include "game/menu/MenuTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/menu/CheatMenu.h"
#include "game/menu/LocationShower.h"
#include "game/menu/PlayCountEnabler.h"
#include "game/menu/RateUs.h"

namespace game
{

void RegisterMenuTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<PlayCountEnabler>();
    TypeRegistry::Register<LocationShower>();
    TypeRegistry::Register<RateUs>();
    TypeRegistry::Register<CheatMenu>();
}

}  // namespace game
