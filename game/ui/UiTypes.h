// UiTypes: registers the shared UI kit with the type registry.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterUiTypes();

}  // namespace game
