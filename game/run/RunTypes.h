// RunTypes: registers the run controller, the launcher, the trackers, the joystick and the locations with the
// type registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterRunTypes();

}  // namespace game
