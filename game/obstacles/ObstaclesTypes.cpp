/*
 * Registers the walker, random-enable and punch components with the engine's type registry, in one
 * function that needs all three class definitions.
 */
#include "game/obstacles/ObstaclesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/obstacles/MovingObstacle.h"
#include "game/obstacles/RandomObstacleEnable.h"
#include "game/obstacles/StartPunch.h"

namespace game
{

void RegisterObstaclesTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<MovingObstacle>();
    TypeRegistry::Register<RandomObstacleEnable>();
    TypeRegistry::Register<StartPunch>();
}

}  // namespace game
