/*
 * Turns the engine's gravity off for the body at start and adds gravity times mass as a force on
 * each physics step. The mass cancels out: 1000 kg at -30 gets 30000 N downward, an acceleration
 * of 30 m/s^2.
 */
#include "game/vehicle/GravityCustom.h"

#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeBuilder.h"

namespace game
{

void GravityCustom::Reflect(engine::TypeBuilder<GravityCustom>& t)
{
    t.Name("game::GravityCustom").Base<engine::Component>();
    t.Field("gravity", &GravityCustom::gravity).Tooltip("acceleration along world y (m/s^2)");
}

void GravityCustom::OnCreate()
{
    rb = GetComponent<engine::RigidBody>();
}

void GravityCustom::OnStart()
{
    if (rb)
        rb->SetUseGravity(false);
}

void GravityCustom::OnPhysicsStep()
{
    if (rb)
        rb->AddForce(engine::Vector3::Up() * (gravity * rb->Mass()), engine::ForceMode::Force);
}

}  // namespace game
