#include "game/GameTypes.h"

#include "game/CarRigTypes.h"
#include "game/MetaGameTypes.h"
#include "game/RunLoopTypes.h"
#include "game/TrackerTypes.h"
#include "game/vehicle/SuspensionTypes.h"
#include "game/vehicle/VehicleTypes.h"

namespace game
{

void RegisterGameTypes()
{
    RegisterMetaGameTypes();
    RegisterRunLoopTypes();
    RegisterCarRigTypes();
    RegisterVehicleTypes();
    RegisterSuspensionTypes();
    RegisterTrackerTypes();
}

}  // namespace game
