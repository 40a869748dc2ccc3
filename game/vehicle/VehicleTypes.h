// VehicleTypes: registers the vehicle module's components and enums with the type registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterVehicleTypes();

}  // namespace game
