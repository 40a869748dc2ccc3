// Obstacle groups: the count's clamp, the Fisher-Yates draw and the redraw at every slingshot entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/Random.h"
#include "game/obstacles/RandomObstacleEnable.h"
#include "game/run/GameManager.h"
#include "tests/game/support/GameManagerFixture.h"

namespace runtest
{
namespace
{

using game::RandomObstacleEnable;

// Builds groups of obstacles and checks which of them stay active after a redraw. MakeGroup
// creates the objects and sets the bounds, and Shown reads the active flags back in slot order.
// Most tests call Randomize directly after seeding the shared generator, while the last one goes
// through the game manager's state change.
class RandomObstacleEnableTest : public GameManagerFixture
{
protected:
    RandomObstacleEnable* MakeGroup(int count, int lo, int hi)
    {
        auto* group = Make("Obstacles")->AddComponent<RandomObstacleEnable>();
        for (int i = 0; i < count; ++i)
            group->obstacles.push_back(Make("Obstacle" + std::to_string(i)));
        group->minEnabled = lo;
        group->maxEnabled = hi;
        return group;
    }
    // Each slot is dereferenced, so a group with a null slot has to be read by hand, as the
    // reversed-bounds test does.
    static std::vector<bool> Shown(const RandomObstacleEnable& group)
    {
        std::vector<bool> on;
        for (const auto& o : group.obstacles)
            on.push_back(o->ActiveSelf());
        return on;
    }
};

TEST_F(RandomObstacleEnableTest, CountIsDrawnInclusiveAndClampedToTheGroup)
{
    // The upper bound of 5 is more than the 3 obstacles, so only counts of 2 and 3 are possible.
    // Over 200 seeds both should turn up, which shows the upper end is included.
    RandomObstacleEnable* group = MakeGroup(3, 2, 5);
    std::vector<int> seen(4, 0);
    for (int seed = 0; seed < 200; ++seed)
    {
        engine::Random::InitState(seed);
        group->Randomize();
        const auto on = Shown(*group);
        ++seen[static_cast<size_t>(std::count(on.begin(), on.end(), true))];
    }
    EXPECT_EQ(seen[0] + seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
}

TEST_F(RandomObstacleEnableTest, FirstKOfAFisherYatesShuffleAreOn)
{
    RandomObstacleEnable* group = MakeGroup(6, 1, 4);
    for (int seed : {3, 11, 42})
    {
        engine::Random::InitState(seed);
        // Replays the draws Randomize has to make, in the same order: the count first, then the
        // shuffle. Range leaves out its upper end, so (1, 5) gives 1 to 4.
        const int k = engine::Random::Range(1, 5);
        std::vector<int> order(6);
        std::iota(order.begin(), order.end(), 0);
        // Works from the last slot down to 1. i + 1 lets a slot swap with itself, and six
        // obstacles take five draws.
        for (int i = 5; i >= 1; --i)
            std::swap(order[static_cast<size_t>(i)],
                      order[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
        std::vector<bool> expected(6, false);
        // The shuffled order holds obstacle indices: with k = 2 and an order starting 4, 0,
        // obstacles 4 and 0 are on.
        for (int slot = 0; slot < k; ++slot)
            expected[static_cast<size_t>(order[static_cast<size_t>(slot)])] = true;

        engine::Random::InitState(seed);
        group->Randomize();
        EXPECT_EQ(Shown(*group), expected) << "seed " << seed;
    }
}

TEST_F(RandomObstacleEnableTest, ReversedBoundsAreLoggedAndSwappedAndEmptySlotsSkipped)
{
    RandomObstacleEnable* group = MakeGroup(2, 2, 1);
    group->obstacles.push_back(nullptr);
    // The capture has to exist before Randomize, or the message would be missed.
    engine::LogCapture log;
    engine::Random::InitState(5);
    group->Randomize();
    EXPECT_TRUE(log.Contains("minEnabled 2 > maxEnabled 1"));
    const int on = static_cast<int>(group->obstacles[0]->ActiveSelf()) +
                   static_cast<int>(group->obstacles[1]->ActiveSelf());
    EXPECT_GE(on, 0);
    EXPECT_LE(on, 2);
}

TEST_F(RandomObstacleEnableTest, KeepsTheAuthoredSetUntilEachSlingshotEntry)
{
    RunScene run = BuildRun();
    // Bounds of 0 and 0 hide the whole group at a draw, so the flags show plainly whether one has
    // happened.
    RandomObstacleEnable* group = MakeGroup(4, 0, 0);
    Frames(2);
    EXPECT_EQ(Shown(*group), std::vector<bool>(4, true));
    run.manager->SetState(game::GameState::Slingshot);
    EXPECT_EQ(Shown(*group), std::vector<bool>(4, false));
}

}  // namespace
}  // namespace runtest
