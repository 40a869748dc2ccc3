/*
 * Passes the two trackers and the touch input type to the engine's TypeRegistry, one call per
 * type.
 */
#include "game/TrackerTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/MaxDistanceTracker.h"
#include "game/ProgressTracker.h"
#include "game/TouchInput.h"

namespace game
{

void RegisterTrackerTypes()
{
    engine::TypeRegistry::Register<ProgressTracker>();
    engine::TypeRegistry::Register<MaxDistanceTracker>();
    engine::TypeRegistry::Register<TouchInput>();
}

}  // namespace game
