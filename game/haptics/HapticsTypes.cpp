/*
 * Registers the haptics component with the type registry; HapticPreset is not registered.
 */
#include "game/haptics/HapticsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/haptics/VibrationManager.h"

namespace game
{

void RegisterHapticsTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<VibrationManager>();
}

}  // namespace game
