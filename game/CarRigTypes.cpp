/*
 * Passes five car rig types to the engine's TypeRegistry, one template call per type, and keeps no
 * state of its own between calls.
 */
#include "game/CarRigTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/CameraCarBinder.h"
#include "game/CarReference.h"
#include "game/CarSeat.h"
#include "game/CarUIBridge.h"
#include "game/CarUpgradeStats.h"

namespace game
{

void RegisterCarRigTypes()
{
    engine::TypeRegistry::Register<CarReference>();
    engine::TypeRegistry::Register<CarSeat>();
    engine::TypeRegistry::Register<CameraCarBinder>();
    engine::TypeRegistry::Register<CarUIBridge>();
    engine::TypeRegistry::Register<CarUpgradeStats>();
}

}  // namespace game
