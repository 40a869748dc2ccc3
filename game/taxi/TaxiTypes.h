// TaxiTypes: registers the taxi ride: start and end points, seat, follower and the reward pop with the type
// registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterTaxiTypes();

}  // namespace game
