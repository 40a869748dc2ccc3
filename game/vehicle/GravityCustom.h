// GravityCustom: the car's own gravity; it replaces the world's for the body on its object, so the car can
// fall harder than loose objects do.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class RigidBody;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class GravityCustom : public engine::Component
{
public:
    engine::Ref<engine::RigidBody> rb;  // the body on this object, found at creation
    float gravity = -30.0f;             // acceleration along world y; the car controller reads it (m/s^2)

    static void Reflect(engine::TypeBuilder<GravityCustom>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
};

}  // namespace game
