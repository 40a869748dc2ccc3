// GameTypes: registers every type of the game library with the type registry (one call for apps and tests).
#pragma once

namespace game
{

// Call once at start-up, after the engine's and SDK's own types; calling it again is harmless.
void RegisterGameTypes();

}  // namespace game
