// RegisterSceneTypes: registers the scene files' own types (templates, the placeholder of unknown
// components) after the engine's own; call before loading any file.
#pragma once

namespace engine
{

void RegisterSceneTypes();  // calling it again is harmless

}  // namespace engine
