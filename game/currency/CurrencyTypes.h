// CurrencyTypes: registers the wallets, the level pickups and the currency store with the type registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterCurrencyTypes();

}  // namespace game
