/*
 * Registers the run types in one pass, together with the physics types they are stored with;
 * classes such as ProgressTracker describe their own members in Reflect.
 */
#include "game/run/RunTypes.h"

#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/run/FullLevelComplete.h"
#include "game/run/GameManager.h"
#include "game/run/GameState.h"
#include "game/run/HandTutorial.h"
#include "game/run/LocationData.h"
#include "game/run/LocationManager.h"
#include "game/run/MaxDistanceTracker.h"
#include "game/run/ProgressTracker.h"
#include "game/run/Slingshot.h"
#include "game/run/SlingshotVisualLevel.h"
#include "game/run/TouchInput.h"

namespace game
{

void RegisterRunTypes()
{
    using engine::TypeRegistry;
    engine::RegisterPhysicsTypes();  // the car template and the scenes store bodies and colliders
    TypeRegistry::RegisterEnum<GameState>();
    // The element type of Slingshot's visualLevels list is registered in its own right, ahead of
    // the component that holds it.
    TypeRegistry::Register<SlingshotVisualLevel>();
    TypeRegistry::Register<Slingshot>();
    TypeRegistry::Register<GameManager>();
    TypeRegistry::Register<HandTutorial>();
    TypeRegistry::Register<LocationData>();
    TypeRegistry::Register<LocationManager>();
    TypeRegistry::Register<FullLevelComplete>();
    TypeRegistry::Register<ProgressTracker>();
    TypeRegistry::Register<MaxDistanceTracker>();
    TypeRegistry::Register<TouchInput>();
}

}  // namespace game
