/*
 * Registers fourteen types in one pass: the car controller, the seven types that
 * RegisterSuspensionTypes also covers, and the seat, camera, UI, upgrade and boost components. A
 * new vehicle type is not picked up by itself; it needs its own include and Register line here.
 */
#include "game/vehicle/VehicleTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/vehicle/CameraCarBinder.h"
#include "game/vehicle/CarReference.h"
#include "game/vehicle/CarSeat.h"
#include "game/vehicle/CarUIBridge.h"
#include "game/vehicle/CarUpgradeStats.h"
#include "game/vehicle/DunvelSuspension.h"
#include "game/vehicle/GearShifts.h"
#include "game/vehicle/GetReference.h"
#include "game/vehicle/GravityCustom.h"
#include "game/vehicle/InputManager_Dunvel.h"
#include "game/vehicle/NitroBoostEffect.h"
#include "game/vehicle/SkidMarks.h"
#include "game/vehicle/WheelRadiusLevel.h"
#include "game/vehicle/carController.h"

namespace game
{

void RegisterVehicleTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<carController>();
    // This is the entry type of the suspension's radius table, registered ahead of
    // DunvelSuspension, which holds such a table.
    TypeRegistry::Register<WheelRadiusLevel>();
    TypeRegistry::Register<DunvelSuspension>();
    TypeRegistry::Register<GravityCustom>();
    TypeRegistry::Register<InputManager_Dunvel>();
    TypeRegistry::Register<SkidMarks>();
    TypeRegistry::Register<GearShifts>();
    TypeRegistry::Register<GetReference>();
    TypeRegistry::Register<CarReference>();
    TypeRegistry::Register<CarSeat>();
    TypeRegistry::Register<CameraCarBinder>();
    TypeRegistry::Register<CarUIBridge>();
    TypeRegistry::Register<CarUpgradeStats>();
    TypeRegistry::Register<NitroBoostEffect>();
}

}  // namespace game
