// RegisterAnimationTypes: registers the animator component and its controller asset with the type registry.
#pragma once

namespace engine
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterAnimationTypes();

}  // namespace engine
