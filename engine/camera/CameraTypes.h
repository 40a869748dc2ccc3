// CameraTypes: registers the camera, the virtual cameras and the rig with the type registry.
#pragma once

namespace engine
{

// Call once at start-up, after the engine's own types; calling it again is harmless.
void RegisterCameraTypes();

}  // namespace engine
