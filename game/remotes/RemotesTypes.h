// RemotesTypes: registers the remote tuning switches with the type registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterRemotesTypes();

}  // namespace game
