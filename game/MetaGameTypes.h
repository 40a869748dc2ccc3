// MetaGameTypes: registers the wallets, pickups, upgrades, ad policy, haptics, remote switches, gas store
// records, coin flight and popup with the type registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterMetaGameTypes();

}  // namespace game
