/*
 * Registers LoadingScreen, the boot scene's component, with the engine's type registry.
 */
#include "game/boot/BootTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/boot/LoadingScreen.h"

namespace game
{

void RegisterBootTypes()
{
    engine::TypeRegistry::Register<LoadingScreen>();
}

}  // namespace game
