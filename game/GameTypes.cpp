#include "game/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/currency/CurrencyTypes.h"
#include "game/haptics/HapticsTypes.h"
#include "game/menu/MenuTypes.h"
#include "game/missions/MissionsTypes.h"
#include "game/missionui/MissionuiTypes.h"
#include "game/ragdoll/RagdollTypes.h"
#include "game/remotes/RemotesTypes.h"
#include "game/rewards/RewardsTypes.h"
#include "game/run/RunTypes.h"
#include "game/surfaces/SurfacesTypes.h"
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
    RegisterUiTypes();
    RegisterRemotesTypes();
    RegisterRunTypes();
    RegisterVehicleTypes();
    RegisterSurfacesTypes();
    RegisterRagdollTypes();
    RegisterUtilsTypes();
    RegisterMissionsTypes();
    RegisterMissionuiTypes();
    RegisterMenuTypes();
}

}  // namespace game
