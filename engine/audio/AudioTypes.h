// AudioTypes: registers the audio components and clips with the type registry.
#pragma once

namespace engine
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterAudioTypes();

}  // namespace engine
