/*
 * Describes the offset to the type registry; VirtualCamera::ComputePose applies it while the
 * component is enabled.
 */
#include "engine/camera/VirtualCameraOffset.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void VirtualCameraOffset::Reflect(TypeBuilder<VirtualCameraOffset>& t)
{
    t.Name("engine::VirtualCameraOffset").Base<Component>();
    t.Field("offset", &VirtualCameraOffset::offset).Tooltip("camera-space shift (m)");
}

}  // namespace engine
