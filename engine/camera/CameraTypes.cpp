/*
 * Registers the camera module's four component types in one place; another camera component would
 * need its own line here to be registered with them.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraOffset.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void RegisterCameraTypes()
{
    TypeRegistry::Register<Camera>();
    TypeRegistry::Register<CameraRig>();
    TypeRegistry::Register<VirtualCamera>();
    TypeRegistry::Register<VirtualCameraOffset>();
}

}  // namespace engine
