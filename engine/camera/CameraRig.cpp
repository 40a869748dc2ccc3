/*
 * Drives the main camera's object from whichever virtual camera wins. The hook set up on enable
 * calls Evaluate, which picks the winner, compares it with the one held in live_, and then either
 * cuts to its pose or mixes towards it from a stored starting view. Apply writes the pose to the
 * transform and the Camera beside it, and CurrentView reads the same two back, so a blend starts
 * from wherever the object stands.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void CameraRig::Reflect(TypeBuilder<CameraRig>& t)
{
    t.Name("engine::CameraRig").Base<Component>().Requires<Camera>();
    t.Property("defaultBlendTime", &CameraRig::DefaultBlendTime, &CameraRig::SetDefaultBlendTime)
        .Tooltip("seconds to blend to a new live camera; 0 cuts");
}

void CameraRig::SetDefaultBlendTime(float seconds)
{
    defaultBlendTime_ = std::max(0.0f, seconds);
}

CameraRig* CameraRig::OfMainCamera()
{
    Camera* main = Camera::Main();
    return main ? main->GetComponent<CameraRig>() : nullptr;
}

void CameraRig::OnEnable()
{
    // The hook captures a Ref instead of this, so a call that comes after the rig is destroyed
    // finds it empty and does nothing.
    Ref<CameraRig> self(this);
    hook_ = Runtime::AddHook(FramePhase::CameraRig,
                             [self]
                             {
                                 if (CameraRig* rig = self.Get())
                                     rig->Evaluate(Time::DeltaTime());
                             });
}

void CameraRig::OnDisable()
{
    Runtime::RemoveHook(hook_);
    hook_ = 0;
}

VirtualCamera* CameraRig::ChooseLive()
{
    VirtualCamera* best = nullptr;
    // With priorities 10, 20, 20 and activation orders 3, 1, 2 the third camera wins: on priority
    // over the first, on order over the second.
    for (VirtualCamera* camera : VirtualCamera::ActiveCameras())
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->ActivationOrder() > best->ActivationOrder()))
            best = camera;
    return best;
}

CameraPose CameraRig::CurrentView() const
{
    const Transform& t = GetTransform();
    const Camera* camera = GetComponent<Camera>();
    return {t.Position(), t.Rotation(), camera ? camera->fieldOfView : 60.0f};
}

void CameraRig::Apply(const CameraPose& pose)
{
    GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = GetComponent<Camera>())
        camera->fieldOfView = pose.fieldOfView;
}

void CameraRig::Evaluate(float dt)
{
    VirtualCamera* next = ChooseLive();
    VirtualCamera* previous = live_.Get();
    if (next != previous)
    {
        // A destroyed live camera reads as empty here, so remember separately that one was live.
        const bool hadLive = wasLive_;
        live_ = Ref<VirtualCamera>(next);
        wasLive_ = next != nullptr;
        if (!next)
        {
            blending_ = false;  // nothing live: the view stays where it is
            return;
        }
        blending_ = hadLive && defaultBlendTime_ > 0.0f;
        if (blending_)
        {
            blendFrom_ = CurrentView();  // mid-blend this is the blended pose, so a new blend starts smoothly
            blendDuration_ = defaultBlendTime_;
            // This frame's dt is not added, so the first blended frame still shows the starting
            // pose.
            blendElapsed_ = 0.0f;
        }
        Log::Info("CameraRig: live camera is now " + next->Name() + (blending_ ? " (blending)" : " (cut)"));
    }
    else if (!next)
    {
        // A live camera destroyed without a successor reads as null on both sides and skips the
        // branch above; clearing the flag here makes the next camera cut in.
        wasLive_ = false;
        return;
    }
    else if (blending_)
        blendElapsed_ += std::max(0.0f, dt);

    // Computed anew in each evaluation, so a blend heads for where a moving camera is now.
    const CameraPose target = next->ComputePose();
    if (!blending_)
    {
        Apply(target);
        return;
    }
    // blending_ is set only with a duration above 0, so the division holds; 0.5 s into a 2 s blend
    // gives t = 0.25.
    const float t = blendElapsed_ / blendDuration_;
    if (t >= 1.0f)
    {
        blending_ = false;
        Apply(target);
        return;
    }
    Apply(CameraPose::Lerp(blendFrom_, target, Mathf::SmoothStep(0.0f, 1.0f, t)));
}

}  // namespace engine
