// TrackerTypes: registers the best-distance tracker and the on-screen joystick with the type registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterTrackerTypes();

}  // namespace game
