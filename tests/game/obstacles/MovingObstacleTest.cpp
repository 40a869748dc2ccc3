// Walkers: the reward's rounding, paying once per enable, the fling's random draws and the ground snap.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/currency/CoinManager.h"
#include "game/obstacles/MovingObstacle.h"
#include "game/upgrades/UpgradeManager.h"
#include "tests/game/support/GameManagerFixture.h"

namespace runtest
{
namespace
{

using game::MovingObstacle;

// Checks walking obstacles by calling their trigger handler directly instead of driving a car into
// them, which is why this subclass makes the handler public. MakeWalker and MakeCarPart supply the
// two sides of a hit, and Frames lets time pass for the fling, the walk and the pauses. Enabling a
// walker snaps it to the ground, picks its direction and clears an earlier hit, so its fields must
// be set while the object is still inactive. Tests that depend on random draws seed the shared
// generator just before the call that uses it.
class TouchableWalker : public MovingObstacle
{
public:
    using MovingObstacle::OnTriggerEnter;
};

class MovingObstacleTest : public GameManagerFixture
{
protected:
    // This is a layer index, not a mask: car parts get 9 itself, while the walker's mask gets 1 <<
    // 9.
    static constexpr int kCarLayer = 9;

    // Scene values are set before the walker's enable runs, as a scene load does.
    TouchableWalker* MakeWalker(float speed, int reward, engine::Vector3 at = {})
    {
        engine::GameObject* object = Make("Walker");
        object->SetActive(false);
        object->GetTransform().SetPosition(at);
        auto* walker = object->AddComponent<TouchableWalker>();
        walker->moveSpeed = speed;
        walker->coinReward = reward;
        walker->carLayer = 1 << kCarLayer;
        walker->spawnOnStart = true;
        object->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        object->SetActive(true);
        return walker;
    }
    engine::Collider* MakeCarPart(int layer = kCarLayer)
    {
        engine::GameObject* part = Make("CarPart");
        part->SetLayer(layer);
        return part->AddComponent<engine::BoxCollider>();
    }
};

TEST(MovingObstacleReward, HalvesGoToTheEvenNeighbour)
{
    // 10 x 1.25 is 12.5 and pays 12, while 9 x 1.5 is 13.5 and pays 14, since a half goes to the
    // even number. A small reward can round down to nothing, as 1 x 0.4 does.
    struct Case
    {
        int reward;
        float multiplier;
        int paid;
    } cases[] = {{10, 1.25f, 12}, {9, 1.5f, 14}, {10, 1.0f, 10}, {3, 1.5f, 4}, {5, 1.3f, 6}, {1, 0.4f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MovingObstacle::RewardFor(c.reward, c.multiplier), c.paid)
            << c.reward << " x " << c.multiplier;
}

TEST_F(MovingObstacleTest, PaysOncePerEnableThroughTheIncomeMultiplier)
{
    RunScene run = BuildRun();
    Frames(1);
    const int before = run.coins->Coins();
    // The expected pay comes from the multiplier in force, so the test holds whatever income level
    // the run starts with.
    const int reward = MovingObstacle::RewardFor(10, run.upgrades->CurrentIncomeMultiplier());
    TouchableWalker* walker = MakeWalker(0.0f, 10);

    walker->OnTriggerEnter(*MakeCarPart());
    walker->OnTriggerEnter(*MakeCarPart());  // a second car collider in the same step
    EXPECT_TRUE(walker->IsFlying());
    EXPECT_EQ(run.coins->Coins(), before + reward);

    // Switching the object off and on clears the flying state that blocked the second payment, so
    // the same walker can pay again.
    walker->GetGameObject().SetActive(false);
    walker->GetGameObject().SetActive(true);
    EXPECT_FALSE(walker->IsFlying());
    walker->OnTriggerEnter(*MakeCarPart());
    EXPECT_EQ(run.coins->Coins(), before + 2 * reward);
}

TEST_F(MovingObstacleTest, OnlyTheCarLayerHitsAndAnEmptyMaskNeverDoes)
{
    TouchableWalker* walker = MakeWalker(2.0f, 0);
    // Layer 0 has no bit in the mask 1 << 9, so this part is ignored.
    walker->OnTriggerEnter(*MakeCarPart(0));
    EXPECT_FALSE(walker->IsFlying());
    // An empty mask means no layer at all, not every layer.
    walker->carLayer = 0;
    walker->OnTriggerEnter(*MakeCarPart());
    EXPECT_FALSE(walker->IsFlying());
}

TEST_F(MovingObstacleTest, FlingDrawsSideXThenZThenSpinXYZAndSwitchesOffAfterItsTime)
{
    TouchableWalker* walker = MakeWalker(0.0f, 0);
    // The first seeding reads the two side speeds in advance, and the second rewinds the generator
    // so FlyAway gets the same numbers. A swapped order or an extra draw ahead of them would fail
    // the checks. The walker is made earlier because enabling it may draw too.
    engine::Random::InitState(7);
    const float sideX = engine::Random::Range(-3.0f, 3.0f);
    const float sideZ = engine::Random::Range(-3.0f, 3.0f);
    engine::Random::InitState(7);

    walker->FlyAway();
    auto* body = walker->GetComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsKinematic());
    Frames(3);
    const engine::Vector3 v = body->Velocity();
    EXPECT_NEAR(v.x, sideX, 1e-4f);
    EXPECT_NEAR(v.z, sideZ, 1e-4f);
    EXPECT_GT(v.y, 14.0f);

    // Three seconds are 360 frames. With the 3 already run this reaches 353, still in flight; 12
    // more make 365, past the end.
    Frames(static_cast<int>(3.0f * 120.0f) - 10);
    EXPECT_TRUE(walker->GetGameObject().ActiveSelf());
    Frames(12);
    EXPECT_FALSE(walker->GetGameObject().ActiveSelf());
    EXPECT_TRUE(body->IsKinematic());  // the switch-off put it back at rest
    EXPECT_EQ(walker->GetTransform().Position(), engine::Vector3());
}

TEST_F(MovingObstacleTest, SnapsToTheGroundAtEnableAndAStandingWalkerStaysPut)
{
    engine::GameObject* ground = Make("Ground");
    ground->GetTransform().SetPosition(engine::Vector3(0.0f, 2.0f, 0.0f));
    // The box is 1 high and centred at y 2, so its top is at 2.5, where the walker dropped in at y
    // 9 has to land.
    ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(50.0f, 1.0f, 50.0f));
    // The ground goes through a frame first, because the walker looks for it during its enable
    // inside MakeWalker.
    Frames(1);

    TouchableWalker* walker = MakeWalker(0.0f, 0, engine::Vector3(1.0f, 9.0f, 1.0f));
    EXPECT_NEAR(walker->GetTransform().Position().y, 2.5f, 1e-4f);

    walker->GetTransform().SetPosition(engine::Vector3(1.0f, 4.0f, 1.0f));
    Frames(30);
    EXPECT_NEAR(walker->GetTransform().Position().y, 4.0f, 1e-5f);  // speed 0: no ground following
}

TEST_F(MovingObstacleTest, WalksToItsEndTurnsAroundAndPausesThere)
{
    engine::GameObject* end = Make("End");
    // The end is 5 higher than the walker, yet the walker still arrives and keeps y 0, so height
    // plays no part in the distance.
    end->GetTransform().SetPosition(engine::Vector3(0.0f, 5.0f, 1.0f));
    engine::GameObject* object = Make("Walker");
    object->SetActive(false);
    auto* walker = object->AddComponent<TouchableWalker>();
    walker->endPoint = &end->GetTransform();
    walker->spawnOnStart = true;
    walker->moveSpeed = 2.0f;
    walker->pauseAtPoint = 0.25f;
    walker->groundLayer = 0;  // nothing to follow: the height stays
    engine::Random::InitState(1);
    object->SetActive(true);
    // The first direction is drawn at enable. Both outcomes are accepted, and both leave the
    // walker heading for the end from z 0.
    if (!walker->MovingToB())
    {
        // Starting at its own end: it turns around at once and rests there first.
        Frames(1);
        EXPECT_TRUE(walker->IsPaused());
        EXPECT_TRUE(walker->MovingToB());
        // The 0.25 s pause is 30 frames, so 32 more are enough to end it.
        Frames(32);
        EXPECT_FALSE(walker->IsPaused());
    }
    // It covers the 0.9 m to the turning distance in about 54 frames, then rests for 30, so it is
    // still paused here.
    Frames(60);  // 1 m at 2 m/s; it turns within 0.1 m of the end
    EXPECT_NEAR(object->GetTransform().Position().z, 1.0f, 0.11f);
    EXPECT_FALSE(walker->MovingToB());
    EXPECT_TRUE(walker->IsPaused());
    EXPECT_NEAR(object->GetTransform().Position().y, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace runtest
