/*
 * Runs the registration function of each engine, SDK, game and level library in turn and keeps no
 * state of its own. The result lives in the shared type registry, which other code then searches
 * by type. It therefore has to run before the first scene is loaded and before SetUpGame, whose
 * steps look types up.
 */
#include "apps/common/AllTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/fx/FxTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneTypes.h"
#include "engine/spline/SplineTypes.h"
#include "engine/terrain/TerrainTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "levels/LevelsTypes.h"
#include "sdk/analytics/core/AnalyticsTypes.h"
#include "sdk/anrchecker/AnrCheckerTypes.h"
#include "sdk/appsflyer/AppsFlyerTypes.h"
#include "sdk/core/CoreTypes.h"
#include "sdk/debug/DebugTypes.h"
#include "sdk/firebase/FirebaseTypes.h"
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigTypes.h"
#include "sdk/privacypolicy/PrivacyPolicyTypes.h"
#include "sdk/remoteconfig/RemoteConfigTypes.h"
#include "sdk/webpresenter/WebPresenterTypes.h"

namespace apps
{

// A lookup that comes too early can fail without a message: EnableVendorAnalytics, for one, simply
// returns when the registry has no entry for its type. A new library needs both its include and
// its call here.
void RegisterAllTypes()
{
    engine::RegisterSceneTypes();
    tarvel::RegisterCoreTypes();
    tarvel::RegisterPrivacyPolicyTypes();
    tarvel::RegisterWebPresenterTypes();
    tarvel::RegisterDebugTypes();
    tarvel::RegisterAnalyticsTypes();
    tarvel::RegisterRemoteConfigTypes();
    tarvel::RegisterFirebaseRemoteConfigTypes();
    tarvel::RegisterFirebaseTypes();
    tarvel::RegisterAnrCheckerTypes();
    tarvel::RegisterAppsFlyerTypes();
    engine::RegisterUiTypes();
    engine::RegisterCameraTypes();
    engine::RegisterFxTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterTweenTypes();
    engine::RegisterTerrainTypes();
    engine::RegisterSplineTypes();
    game::RegisterGameTypes();
    levels::RegisterLevelsTypes();
}

}  // namespace apps
