// ObstaclesTypes: registers the walkers, the random obstacle groups and the developer punch with the type
// registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterObstaclesTypes();

}  // namespace game
