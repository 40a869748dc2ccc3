/*
 * Registers this folder's reflected types in one call, with the enum and the two effect structs
 * ahead of the components, since CarEffectsManager has fields of all three.
 */
#include "game/surfaces/SurfacesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/surfaces/CarEffectsManager.h"
#include "game/surfaces/CollisionEffectsConfig.h"
#include "game/surfaces/MudTireTracker.h"
#include "game/surfaces/StateEffectsConfig.h"
#include "game/surfaces/SurfaceState.h"

namespace game
{

void RegisterSurfacesTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<SurfaceState>();
    TypeRegistry::Register<StateEffectsConfig>();
    TypeRegistry::Register<CollisionEffectsConfig>();
    TypeRegistry::Register<MudTireTracker>();
    TypeRegistry::Register<CarEffectsManager>();
}

}  // namespace game
