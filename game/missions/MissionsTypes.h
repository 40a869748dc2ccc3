// MissionsTypes: registers the mission catalogue's data types with the type registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterMissionsTypes();

}  // namespace game
