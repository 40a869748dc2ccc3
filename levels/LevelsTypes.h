// LevelsTypes: registers the level tools' components and enums with the type registry.
#pragma once

namespace levels
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterLevelsTypes();

}  // namespace levels
