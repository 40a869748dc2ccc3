#include "apps/common/AllTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/FxTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "levels/LevelsTypes.h"
#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/anrchecker/AnrCheckerTypes.h"
#include "sdk/appsflyer/AppsFlyerTypes.h"
#include "sdk/core/CoreTypes.h"

namespace apps
{

void RegisterAllTypes()
{
    engine::RegisterEngineDataTypes();
    tarvel::RegisterCoreTypes();
    tarvel::RegisterAnalyticsTypes();
    tarvel::RegisterAnrCheckerTypes();
    tarvel::RegisterAppsFlyerTypes();
    engine::RegisterUiTypes();
    engine::RegisterCameraTypes();
    engine::RegisterFxTypes();
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterTweenTypes();
    game::RegisterGameTypes();
    levels::RegisterLevelsTypes();
}

}  // namespace apps
