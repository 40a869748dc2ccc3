#include "apps/common/AllTypes.h"

#include "engine/audio/RegisterAudioTypes.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/RegisterFxTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "levels/RegisterLevelsTypes.h"
#include "sdk/core/SdkCoreTypes.h"

namespace apps
{

void RegisterAllTypes()
{
    engine::RegisterEngineDataTypes();
    tarvel::RegisterSdkCoreTypes();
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
