// MissionuiTypes: registers the mission screens, the progress toast and the mission chest.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterMissionuiTypes();

}  // namespace game
