// FxTypes: registers the effects components, materials and animator assets with the type registry.
#pragma once

namespace engine
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterFxTypes();

}  // namespace engine
