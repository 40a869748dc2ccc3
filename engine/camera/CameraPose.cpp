/*
 * Mixes two camera poses with one clamped t, so position, rotation and lens all arrive at the same
 * moment.
 */
#include "engine/camera/CameraPose.h"

#include "engine/math/Mathf.h"

namespace engine
{

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t)
{
    t = Mathf::Clamp01(t);
    return {Vector3::Lerp(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
            Mathf::Lerp(a.fieldOfView, b.fieldOfView, t)};
}

}  // namespace engine
