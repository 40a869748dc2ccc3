/*
 * Follows the chain from CarReference to RagdollOnCrash to the ragdoll and gives the virtual
 * camera a transform to follow. The lookup runs again on every enable, so it picks up the ragdoll
 * assigned at that moment. If a link is missing, the camera keeps the target it had.
 */
#include "game/ragdoll/RagdollCameraBinder.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/ragdoll/RagdollOnCrash.h"
#include "game/vehicle/CarReference.h"

namespace game
{

void RagdollCameraBinder::Reflect(engine::TypeBuilder<RagdollCameraBinder>& t)
{
    t.Name("game::RagdollCameraBinder").Base<engine::Component>();
    t.Field("childTargetName", &RagdollCameraBinder::childTargetName);
}

void RagdollCameraBinder::OnCreate()
{
    vcam = GetGameObject().GetComponent<engine::VirtualCamera>();
}

void RagdollCameraBinder::OnEnable()
{
    Bind();
}

void RagdollCameraBinder::Bind()
{
    engine::VirtualCamera* camera = vcam.Get();
    CarReference* cars = CarReference::Instance.Get();
    RagdollOnCrash* crash = cars ? cars->Ragdoll.Get() : nullptr;
    engine::GameObject* ragdoll = crash ? crash->ragdollCharacter.Get() : nullptr;
    if (!camera || !ragdoll)
        return;
    // The ragdoll's root stays the target when the named child or a rigid body is not found.
    engine::Transform* target = &ragdoll->GetTransform();
    if (childTargetName.empty())
    {
        // Physics moves the bodies, so following one tracks the fall even if the root object stays
        // put.
        if (engine::RigidBody* body = ragdoll->GetComponentInChildren<engine::RigidBody>(true))
            target = &body->GetTransform();
    }
    else if (engine::Transform* child = target->Find(childTargetName))
        target = child;
    camera->follow = target;
}

}  // namespace game
