/*
 * Decides on each physics step whether the wheel is skidding and switches the trail and the smoke
 * together. OnCreate finds both on this object and moves the object down to the foot of the wheel,
 * so the trail is drawn at road height.
 */
#include "game/vehicle/SkidMarks.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/math/Vector3.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/vehicle/carController.h"

namespace game
{

namespace
{
constexpr float kLiftAboveGround = 0.03f;  // keeps the mark off the road surface (m)
}  // namespace

void SkidMarks::Reflect(engine::TypeBuilder<SkidMarks>& t)
{
    t.Name("game::SkidMarks").Base<engine::Component>();
    t.Field("carController", &SkidMarks::carController);
}

void SkidMarks::OnCreate()
{
    skidMark = GetComponent<engine::TrailRenderer>();
    smoke = GetComponent<engine::ParticleSystem>();
    if (skidMark)
        skidMark->emitting = false;

    // Read at creation: the suspension's start destroys the wheel's collider.
    float radius = 0.0f;
    // The wheel is two levels up. A radius of 0.5 puts this object at y = 0.03 - 0.5 = -0.47;
    // without a wheel collider it sits 0.03 above its parent.
    const engine::Transform* parent = GetTransform().Parent();
    const engine::Transform* wheel = parent ? parent->Parent() : nullptr;
    if (wheel)
        if (const auto* sphere = wheel->GetGameObject().GetComponent<engine::SphereCollider>())
            radius = sphere->Radius();
    GetTransform().SetLocalPosition(engine::Vector3(0.0f, kLiftAboveGround - radius, 0.0f));

    // Copied once; later changes to skidWidth do not reach the trail.
    if (skidMark && carController)
        skidMark->startWidth = carController->skidWidth;
}

void SkidMarks::OnEnable()
{
    if (skidMark)
        skidMark->SetEnabled(true);
}

void SkidMarks::OnDisable()
{
    if (skidMark)
        skidMark->SetEnabled(false);
}

void SkidMarks::OnPhysicsStep()
{
    const game::carController* car = carController.Get();
    // A missing car counts as not skidding, so the effects switch off.
    const bool skidding = car && car->grounded && std::fabs(car->carVelocity.x) > car->SkidEnable;
    if (skidMark)
        skidMark->emitting = skidding;
    if (!smoke)
        return;
    if (skidding)
        smoke->Play();
    else
        smoke->Stop();
}

}  // namespace game
