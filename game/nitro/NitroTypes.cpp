/*
 * Makes the nitro button component known to the engine's type registry.
 */
#include "game/nitro/NitroTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/nitro/NitroBoost.h"

namespace game
{

void RegisterNitroTypes()
{
    engine::TypeRegistry::Register<NitroBoost>();
}

}  // namespace game
