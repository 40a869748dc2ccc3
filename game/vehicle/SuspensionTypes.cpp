/*
 * Registers seven types, each of which RegisterVehicleTypes registers too. carController and
 * NitroBoostEffect are not among them, so a start-up that needs those has to call the other
 * function; the order of the two calls is free.
 */
#include "game/vehicle/SuspensionTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/vehicle/DunvelSuspension.h"
#include "game/vehicle/GearShifts.h"
#include "game/vehicle/GetReference.h"
#include "game/vehicle/GravityCustom.h"
#include "game/vehicle/InputManager_Dunvel.h"
#include "game/vehicle/SkidMarks.h"
#include "game/vehicle/WheelRadiusLevel.h"

namespace game
{

void RegisterSuspensionTypes()
{
    engine::TypeRegistry::Register<WheelRadiusLevel>();
    engine::TypeRegistry::Register<DunvelSuspension>();
    engine::TypeRegistry::Register<GravityCustom>();
    engine::TypeRegistry::Register<InputManager_Dunvel>();
    engine::TypeRegistry::Register<SkidMarks>();
    engine::TypeRegistry::Register<GearShifts>();
    engine::TypeRegistry::Register<GetReference>();
}

}  // namespace game
