// UpgradesTypes: registers the upgrade tracks, their price tables, buttons and showcase with the type
// registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterUpgradesTypes();

}  // namespace game
