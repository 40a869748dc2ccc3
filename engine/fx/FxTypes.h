// FxTypes: registers the effects components and materials with the type registry.
#pragma once

namespace engine
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterFxTypes();

}  // namespace engine
