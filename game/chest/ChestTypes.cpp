/*
 * Puts ChestSystem into the engine's type registry when RegisterChestTypes is called.
 */
#include "game/chest/ChestTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/chest/ChestSystem.h"

namespace game
{

void RegisterChestTypes()
{
    engine::TypeRegistry::Register<ChestSystem>();
}

}  // namespace game
