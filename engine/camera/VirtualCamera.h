// VirtualCamera: a camera setup (follow, aim, lens, priority) that the rig on the main camera can make live.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine
{

template <class T>
class TypeBuilder;

// Switched by activating its object: the rig takes the highest priority among the active ones, and the
// one activated last among equals.
class VirtualCamera : public Component
{
public:
    Ref<Transform> follow;            // stands at this target plus followOffset; none: its own position
    Ref<Transform> lookAt;            // looks at this target; none: its own rotation
    Vector3 followOffset{0, 0, -10};  // in the follow target's frame, turned by its heading only (m)
    float fieldOfView = 60.0f;        // lens, vertical (degrees)

    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    // The pose this camera asks for now. With a target it also moves its own transform there, so code
    // reading the virtual camera's transform sees where it looks from.
    CameraPose ComputePose();

    // Enabled virtual cameras on active objects, in activation order.
    static std::vector<VirtualCamera*> ActiveCameras();
    // Grows with every activation; a later activation wins a priority tie.
    uint64_t ActivationOrder() const { return activationOrder_; }

    static void Reflect(TypeBuilder<VirtualCamera>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = 10;
    uint64_t activationOrder_ = 0;
};

}  // namespace engine
