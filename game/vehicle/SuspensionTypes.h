// SuspensionTypes: registers the car's suspension, gravity, input bridge, skid marks and speed read-out
// with the type registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterSuspensionTypes();

}  // namespace game
