/*
 * Registers the types behind a run in one pass, starting with the engine's physics types, so a
 * caller that needs only this group gets bodies and colliders without a separate call.
 */
#include "game/RunLoopTypes.h"

#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "game/GameManager.h"
#include "game/GameState.h"
#include "game/HandTutorial.h"
#include "game/LocationData.h"
#include "game/LocationManager.h"
#include "game/Slingshot.h"
#include "game/SlingshotVisualLevel.h"
#include "game/UpgradeEffect.h"

namespace game
{

void RegisterRunLoopTypes()
{
    engine::RegisterPhysicsTypes();  // the car template and the scenes store bodies and colliders
    // An enum needs RegisterEnum; the types after it go through Register.
    engine::TypeRegistry::RegisterEnum<GameState>();
    engine::TypeRegistry::Register<UpgradeEffect>();
    engine::TypeRegistry::Register<SlingshotVisualLevel>();
    engine::TypeRegistry::Register<Slingshot>();
    engine::TypeRegistry::Register<GameManager>();
    engine::TypeRegistry::Register<HandTutorial>();
    engine::TypeRegistry::Register<LocationData>();
    engine::TypeRegistry::Register<LocationManager>();
}

}  // namespace game
