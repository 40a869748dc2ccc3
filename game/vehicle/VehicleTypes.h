// VehicleTypes: registers the car module: controller, suspension, gravity, input bridge, rig and stats with
// the type registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterVehicleTypes();

}  // namespace game
