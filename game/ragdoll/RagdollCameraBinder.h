// RagdollCameraBinder: points the crash camera at the current car's ragdoll each time the camera is
// switched on, so a worn skin's ragdoll is followed too.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class VirtualCamera;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class RagdollCameraBinder : public engine::Component
{
public:
    std::string childTargetName;              // empty = the ragdoll's first rigid body
    engine::Ref<engine::VirtualCamera> vcam;  // the virtual camera on this object

    void Bind();

    static void Reflect(engine::TypeBuilder<RagdollCameraBinder>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace game
