// The follower: 5 m behind the car along its forward, its own height, the car's heading and its own tilt.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/taxi/TaxiFollowBehindPlayer.h"
#include "tests/game/support/GameManagerFixture.h"

namespace runtest
{
namespace
{

class TaxiFollowBehindPlayerTest : public GameManagerFixture
{
};

// The car has both pitch and yaw while the follower has a roll of its own, so the checks can tell
// which angle comes from where.
TEST_F(TaxiFollowBehindPlayerTest, KeepsBehindTheTargetWithItsHeadingAndOwnTilt)
{
    engine::GameObject* car = Make("Car");
    car->GetTransform().SetPosition(engine::Vector3(10.0f, 3.0f, 20.0f));
    car->GetTransform().SetEulerAngles(engine::Vector3(20.0f, 90.0f, 0.0f));
    auto* follower = Make("Follower")->AddComponent<game::TaxiFollowBehindPlayer>();
    follower->target = &car->GetTransform();
    // The second component goes to world z, and the offset is not turned with the car's heading.
    follower->horizontalOffset = engine::Vector2(1.0f, -2.0f);
    engine::Transform& self = follower->GetTransform();
    // Height 7 differs from the car's 3, so a copied height would fail the y check.
    self.SetPosition(engine::Vector3(0.0f, 7.0f, 0.0f));
    self.SetEulerAngles(engine::Vector3(0.0f, 0.0f, 15.0f));

    follower->Follow();

    // Forward carries the 20 degree pitch, so the distance on the ground is 5 * cos 20, about 4.7,
    // not the full 5.
    const engine::Vector3 forward = car->GetTransform().Forward();
    const engine::Vector3 expected =
        car->GetTransform().Position() - forward * 5.0f + engine::Vector3(1.0f, 0.0f, -2.0f);
    EXPECT_NEAR(self.Position().x, expected.x, 1e-4f);
    EXPECT_NEAR(self.Position().z, expected.z, 1e-4f);
    EXPECT_FLOAT_EQ(self.Position().y, 7.0f);
    const engine::Vector3 euler = self.EulerAngles();
    EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 15.0f, 1e-3f);
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
}

TEST_F(TaxiFollowBehindPlayerTest, WithoutTargetOrCarItStaysPut)
{
    auto* follower = Make("Follower")->AddComponent<game::TaxiFollowBehindPlayer>();
    follower->GetTransform().SetPosition(engine::Vector3(1.0f, 2.0f, 3.0f));
    // The target is left unset, so the call has to return before it reads a transform.
    follower->Follow();
    EXPECT_EQ(follower->GetTransform().Position(), engine::Vector3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace runtest
