#include "game/vehicle/VehicleTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/vehicle/CarEffectsManager.h"
#include "game/vehicle/RagdollOnCrash.h"
#include "game/vehicle/SurfaceState.h"
#include "game/vehicle/carController.h"

namespace game
{

void RegisterVehicleTypes()
{
    engine::TypeRegistry::RegisterEnum<SurfaceState>();
    engine::TypeRegistry::Register<CarEffectsManager>();
    engine::TypeRegistry::Register<carController>();
    engine::TypeRegistry::Register<RagdollOnCrash>();
}

}  // namespace game
