/*
 * Keeps one shared list of enabled virtual cameras and works out the pose each of them asks for.
 * Enabling stamps a camera with the next activation number and appends it, which keeps the list in
 * activation order. ActiveCameras filters that list for the rig, and ComputePose turns targets,
 * own transform, lens and offsets into one pose.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCameraOffset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

namespace
{
std::vector<Ref<VirtualCamera>>& EnabledCameras()
{
    static std::vector<Ref<VirtualCamera>> cameras;
    return cameras;
}
uint64_t nextActivation = 0;

// The target's heading about world up: a car's chase camera stays behind it but does not roll or pitch.
Quaternion Heading(const Transform& target)
{
    Vector3 forward = target.Forward();
    forward.y = 0.0f;
    // A target facing straight up or down has no horizontal direction left to normalise, so it
    // counts as unturned.
    if (forward.SqrMagnitude() < 1e-8f)
        return Quaternion::Identity();
    return Quaternion::LookRotation(forward.Normalized(), Vector3::Up());
}
}  // namespace

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t)
{
    t.Name("engine::VirtualCamera").Base<Component>();
    t.Property("priority", &VirtualCamera::Priority, &VirtualCamera::SetPriority);
    t.Field("follow", &VirtualCamera::follow);
    t.Field("lookAt", &VirtualCamera::lookAt);
    t.Field("followOffset", &VirtualCamera::followOffset).Tooltip("offset from the follow target (m)");
    t.Field("fieldOfView", &VirtualCamera::fieldOfView).Range(1, 179).Tooltip("vertical (degrees)");
}

void VirtualCamera::OnEnable()
{
    // The first camera gets 1. Enabling one again takes a fresh number, so it then beats equals
    // that were enabled earlier.
    activationOrder_ = ++nextActivation;
    EnabledCameras().push_back(Ref<VirtualCamera>(this));
}

void VirtualCamera::OnDisable()
{
    std::erase_if(EnabledCameras(), [this](const Ref<VirtualCamera>& c) { return !c || c.Get() == this; });
}

std::vector<VirtualCamera*> VirtualCamera::ActiveCameras()
{
    auto& enabled = EnabledCameras();
    std::erase_if(enabled, [](const Ref<VirtualCamera>& c) { return !c; });
    std::vector<VirtualCamera*> out;
    for (const Ref<VirtualCamera>& ref : enabled)
        if (ref->IsActiveAndEnabled())
            out.push_back(ref.Get());
    return out;
}

CameraPose VirtualCamera::ComputePose()
{
    Transform& own = GetTransform();
    Vector3 position = own.Position();
    Quaternion rotation = own.Rotation();
    // For a target facing +X, the offset (0, 0, -10) puts the camera 10 m to its -X side at the
    // same height.
    if (Transform* target = follow.Get())
        position = target->Position() + Heading(*target) * followOffset;
    if (Transform* target = lookAt.Get())
    {
        // The aim starts from the followed position, so follow has to be resolved first. A camera
        // standing on its target has no direction to look in and keeps its rotation.
        const Vector3 toTarget = target->Position() - position;
        if (toTarget.SqrMagnitude() > 1e-10f)
            rotation = Quaternion::LookRotation(toTarget, Vector3::Up());
    }
    if (follow || lookAt)
        own.SetPositionAndRotation(position, rotation);

    // Extensions act after follow and aim and never feed back into the transform, so they do not pile up.
    for (VirtualCameraOffset* offset : GetGameObject().GetComponents<VirtualCameraOffset>())
        if (offset->Enabled())
            position = position + rotation * offset->offset;
    return {position, rotation, fieldOfView};
}

}  // namespace engine
