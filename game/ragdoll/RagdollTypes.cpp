/*
 * Registers the two ragdoll components with the type registry, which makes their reflected fields
 * and methods available to the engine.
 */
#include "game/ragdoll/RagdollTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ragdoll/RagdollCameraBinder.h"
#include "game/ragdoll/RagdollOnCrash.h"

namespace game
{

void RegisterRagdollTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<RagdollOnCrash>();
    TypeRegistry::Register<RagdollCameraBinder>();
}

}  // namespace game
