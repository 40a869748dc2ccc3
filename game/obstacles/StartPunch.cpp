/*
 * Polls the P key each update and, on the press, pushes the rigid body on the same object along
 * its forward axis.
 */
#include "game/obstacles/StartPunch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeRegistry.h"

namespace game
{

void StartPunch::Reflect(engine::TypeBuilder<StartPunch>& t)
{
    t.Name("game::StartPunch").Base<engine::Component>();
    t.Field("impulse", &StartPunch::impulse);
}

void StartPunch::OnUpdate()
{
    if (!engine::Input::GetKeyDown(engine::Key::P))
        return;
    // An impulse changes speed by impulse / mass: 50000 N s adds 50 m/s to a 1000 kg body.
    if (engine::RigidBody* body = GetComponent<engine::RigidBody>())
        body->AddForce(GetTransform().Forward() * impulse, engine::ForceMode::Impulse);
}

}  // namespace game
