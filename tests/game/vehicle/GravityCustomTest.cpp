/*
 * Lets a body with its own gravity fall for five steps and checks that its speed comes from that
 * gravity alone, whatever the mass. Each case builds its object in a fresh world, then reads the
 * velocity back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/vehicle/GravityCustom.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using engine::Vector3;

using GravityCustomTest = CarFixture;

TEST_F(GravityCustomTest, ReplacesWorldGravityWithItsOwnForEveryMass)
{
    struct Case
    {
        float mass;     // kg
        float gravity;  // m/s^2
    } cases[] = {{50.0f, -30.0f}, {400.0f, -30.0f}, {200.0f, -12.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mass << " kg, " << c.gravity << " m/s^2");
        // The fixture is restarted by hand, so no body from the previous case is left in the
        // world.
        TearDown();
        SetUp();  // world gravity -9.81
        engine::GameObject* object = engine::GameObject::Create("Car");
        object->AddComponent<engine::SphereCollider>();
        auto* body = object->AddComponent<engine::RigidBody>();
        body->SetMass(c.mass);
        auto* gravity = object->AddComponent<game::GravityCustom>();
        gravity->gravity = c.gravity;

        Step(5);

        EXPECT_FALSE(body->UseGravity());
        // For -30 this is -30 x 5 x 0.02 = -3 m/s; world gravity on top would give about -3.98.
        EXPECT_NEAR(body->Velocity().y, c.gravity * 5.0f * kStep, 1e-4f);
        EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-6f);
    }
}

}  // namespace
}  // namespace cartest
