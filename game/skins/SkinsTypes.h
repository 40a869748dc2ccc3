// SkinsTypes: registers the rider skins with the type registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterSkinsTypes();

}  // namespace game
