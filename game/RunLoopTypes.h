// RunLoopTypes: registers the run controller, the launcher, the hand tutorial and the locations with the
// type registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterRunLoopTypes();

}  // namespace game
