// The nitro push: force and duration by turbine level, the number of pushes on physics steps, and the end
// event only for a boost that ran out.
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/vehicle/NitroBoostEffect.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;

class NitroBoostEffectTest : public CarFixture
{
protected:
    game::NitroBoostEffect* Make(bool withBody = true)
    {
        GameObject* car = GameObject::Create("Car");
        if (withBody)
        {
            body = car->AddComponent<RigidBody>();
            body->SetUseGravity(false);
            body->SetAngularDrag(0.0f);
        }
        auto* effect = car->AddComponent<game::NitroBoostEffect>();
        effect->OnBoostFinished.Add([this] { ++finished; });
        Runtime::Frame(0.0f);
        return effect;
    }

    RigidBody* body = nullptr;
    int finished = 0;
};

TEST_F(NitroBoostEffectTest, ForceAndDurationGrowWithTheTurbineLevel)
{
    struct Case
    {
        int level;  // 0: no upgrade manager
        float force;
        float duration;
    } cases[] = {{0, 500.0f, 3.0f}, {1, 500.0f, 3.0f}, {5, 700.0f, 3.8f}, {11, 1000.0f, 5.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        Runtime::Shutdown();
        if (c.level > 0)
            Upgrades(1)->SetTurbineLevel(c.level);
        game::NitroBoostEffect* effect = Make();
        EXPECT_FLOAT_EQ(effect->CurrentBoostForce(), c.force);
        EXPECT_FLOAT_EQ(effect->CurrentBoostDuration(), c.duration);
    }
}

TEST_F(NitroBoostEffectTest, PushesUntilTheSummedStepsReachTheDurationThenRaisesItsEvent)
{
    Upgrades(1)->SetTurbineLevel(5);
    game::NitroBoostEffect* effect = Make();
    effect->forceMode = ForceMode::VelocityChange;  // each push adds its force as m/s
    effect->baseBoostForce = 1.0f;
    effect->forcePerLevel = 0.0f;
    // The smallest n with n x 0.02 >= 3.8 in single-precision sums: 190 or 191 by rounding.
    int expected = 0;
    for (float elapsed = 0.0f; elapsed < 3.8f; elapsed += 0.02f)
        ++expected;
    ASSERT_TRUE(expected == 190 || expected == 191);

    ASSERT_TRUE(effect->StartBoost());
    EXPECT_TRUE(effect->IsBoosting());
    EXPECT_FALSE(effect->StartBoost());  // no overlap
    Step(expected + 10);
    EXPECT_NEAR(body->Velocity().z, static_cast<float>(expected), 1e-3f);
    EXPECT_FALSE(effect->IsBoosting());
    EXPECT_EQ(finished, 1);
}

TEST_F(NitroBoostEffectTest, AStoppedBoostRaisesNothingAndABoostNeedsABody)
{
    game::NitroBoostEffect* effect = Make();
    ASSERT_TRUE(effect->StartBoost());
    Step(10);
    effect->StopBoost();
    EXPECT_FALSE(effect->IsBoosting());
    Step(300);
    EXPECT_EQ(finished, 0);

    Runtime::Shutdown();
    EXPECT_FALSE(Make(false)->StartBoost());
}

}  // namespace
}  // namespace cartest
