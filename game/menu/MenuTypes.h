// MenuTypes: registers the menu's gates, the rate-us prompt and the cheat panel.
#pragma once

namespace game
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterMenuTypes();

}  // namespace game
