/*
 * Gathers the registration functions of the game's subfolders behind one call and registers no
 * type directly. A type added to a listed subfolder belongs in that folder's own function, while a
 * new subfolder needs both an include and a call here.
 */
#include "game/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/boot/BootTypes.h"
#include "game/chest/ChestTypes.h"
#include "game/currency/CurrencyTypes.h"
#include "game/haptics/HapticsTypes.h"
#include "game/inapp/InappTypes.h"
#include "game/menu/MenuTypes.h"
#include "game/missions/MissionsTypes.h"
#include "game/missionui/MissionuiTypes.h"
#include "game/nitro/NitroTypes.h"
#include "game/obstacles/ObstaclesTypes.h"
#include "game/ragdoll/RagdollTypes.h"
#include "game/remotes/RemotesTypes.h"
#include "game/rewards/RewardsTypes.h"
#include "game/run/RunTypes.h"
#include "game/skins/SkinsTypes.h"
#include "game/surfaces/SurfacesTypes.h"
#include "game/taxi/TaxiTypes.h"
#include "game/ui/UiTypes.h"
#include "game/upgrades/UpgradesTypes.h"
#include "game/utils/UtilsTypes.h"
#include "game/vehicle/VehicleTypes.h"

namespace game
{

void RegisterGameTypes()
{
    RegisterCurrencyTypes();
    RegisterUpgradesTypes();
    RegisterAdsTypes();
    RegisterHapticsTypes();
    RegisterRewardsTypes();
    // Called unqualified from namespace game, this is the function that comes with
    // game/ui/UiTypes.h; engine::RegisterUiTypes shares the name but registers the engine's UI
    // types and is a separate call.
    RegisterUiTypes();
    RegisterRemotesTypes();
    RegisterRunTypes();
    RegisterVehicleTypes();
    RegisterSurfacesTypes();
    RegisterRagdollTypes();
    RegisterObstaclesTypes();
    RegisterTaxiTypes();
    RegisterBootTypes();
    RegisterNitroTypes();
    RegisterUtilsTypes();
    RegisterMissionsTypes();
    RegisterMissionuiTypes();
    RegisterMenuTypes();
    RegisterChestTypes();
    RegisterInappTypes();
    RegisterSkinsTypes();
}

}  // namespace game
