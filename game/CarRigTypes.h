// CarRigTypes: registers the car rig (registry, seat, camera binder, HUD bridge, upgrade stats) with the
// type registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterCarRigTypes();

}  // namespace game
