/*
 * Passes the rider skins' reflected types to the engine's type registry, the enum first and the
 * classes after it; a type added to this feature needs its own call here.
 */
#include "game/skins/SkinsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/skins/DragToRotate.h"
#include "game/skins/SkinCard.h"
#include "game/skins/SkinData.h"
#include "game/skins/SkinManager.h"
#include "game/skins/SkinShopUI.h"
#include "game/skins/SkinState.h"

namespace game
{

void RegisterSkinsTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<SkinState>();
    TypeRegistry::Register<SkinData>();
    TypeRegistry::Register<SkinManager>();
    TypeRegistry::Register<DragToRotate>();
    TypeRegistry::Register<SkinCard>();
    TypeRegistry::Register<SkinShopUI>();
}

}  // namespace game
