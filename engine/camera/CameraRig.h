// CameraRig: sits on the main camera and drives it from the live virtual camera, blending on a change.
#pragma once

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{

class Camera;
class VirtualCamera;
template <class T>
class TypeBuilder;

// Runs in the frame's camera-rig phase, after the late updates: a camera switched on or off anywhere in
// a frame is seen in that same frame, so "blend 0 now, restore after a frame" gives a cut. A new live
// camera is blended to over the default blend time (scaled seconds; 0 cuts) from the pose on screen;
// the first live camera, and any after none was live, is cut to. With every virtual camera off the view
// keeps its last pose.
class CameraRig : public Component
{
public:
    float DefaultBlendTime() const { return defaultBlendTime_; }
    void SetDefaultBlendTime(float seconds);  // negative counts as 0

    VirtualCamera* LiveCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }

    // The rig of the main camera, nullptr when there is no main camera or it carries no rig.
    static CameraRig* OfMainCamera();

    // One evaluation with a frame of dt scaled seconds (the frame hook calls it).
    void Evaluate(float dt);

    static void Reflect(TypeBuilder<CameraRig>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static VirtualCamera* ChooseLive();
    void Apply(const CameraPose& pose);
    CameraPose CurrentView() const;

    float defaultBlendTime_ = 2.0f;
    Ref<VirtualCamera> live_;
    bool wasLive_ = false;  // a camera was live at the last evaluation
    bool blending_ = false;
    CameraPose blendFrom_;
    float blendDuration_ = 0.0f;
    float blendElapsed_ = 0.0f;
    int hook_ = 0;
};

}  // namespace engine
