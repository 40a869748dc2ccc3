/*
 * Checks the prop scatterer's placing rules and its weighted choice of template. A scatter makes
 * up to ten attempts per wanted object, and an attempt fails on the road, without ground under it,
 * on ground outside the height or slope limits, or too near an earlier object. The tests either
 * look at the finished objects or replay the draws from a second SubtractiveRandom with the same
 * seed, which works only while both sources have been asked for the same things in the same order.
 */
#include "levels/PropScatterer.h"

#include <gtest/gtest.h>

#include "engine/base/SubtractiveRandom.h"
#include "tests/levels/ScattererTestSupport.h"

namespace levels::RoadBuilder
{
namespace
{

using engine::Vector3;
using PropScattererTest = ScattererFixture;

PropScatterer* MakeScatterer()
{
    auto* scatterer = engine::GameObject::Create("Props")->AddComponent<PropScatterer>();
    scatterer->seed = 7;
    scatterer->count = 20;
    return scatterer;
}

TEST_F(PropScattererTest, PlacesApartOnTheGroundOffTheRoadInDrawOrder)
{
    Ground();
    PropScatterer* scatterer = MakeScatterer();
    scatterer->templates = {{tree, 10, 0.25f}};
    scatterer->ScatterProps();
    // Fatal, since the replay at the end reads the first object.
    ASSERT_EQ(scatterer->spawnedObjects.size(), 20u);
    for (std::size_t i = 0; i < scatterer->spawnedObjects.size(); ++i)
    {
        const engine::GameObject& object = *scatterer->spawnedObjects[i];
        EXPECT_EQ(object.Name(), "Tree_" + std::to_string(i));
        const Vector3 p = object.GetTransform().Position();
        EXPECT_GE(std::abs(p.x), 15.0f);
        // Ground at 0 plus the template's offset of 0.25.
        EXPECT_NEAR(p.y, 0.25f, 1e-5f);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(Vector3::Distance(p, scatterer->spawnedObjects[j]->GetTransform().Position()), 5.0f);
    }

    // Replay: x, z, then (one template: no pick) the turn and the scale; attempts in the road band draw only
    // x, z.
    engine::SubtractiveRandom r(7);
    float x = 0.0f;
    float z = 0.0f;
    // Repeats as the scatterer does when an attempt lands on the road: a draw of 0.4 gives x = -10
    // and is thrown away together with its z, while 0.9 gives x = 40 and ends the loop. The first
    // attempt off the road must succeed, as the ground is flat and there is no earlier object to
    // keep away from.
    do
    {
        x = -50.0f + 100.0f * static_cast<float>(r.NextDouble());
        z = 500.0f * static_cast<float>(r.NextDouble());
    } while (std::abs(x) < 15.0f);
    const Vector3 first = scatterer->spawnedObjects[0]->GetTransform().Position();
    EXPECT_NEAR(first.x, x, 1e-4f);
    EXPECT_NEAR(first.z, z, 1e-4f);
}

TEST_F(PropScattererTest, AttemptsAreTenPerObjectAndNoneForANegativeCount)
{
    PropScatterer* scatterer = MakeScatterer();  // no ground: every ray misses
    scatterer->templates = {{rock, 10, 0.0f}};
    scatterer->ScatterProps();
    // 20 wanted objects times ten attempts is 200, all used up because no ray hits.
    EXPECT_TRUE(log.Contains("Создано 0 объектов (попыток: 200)"));
    scatterer->count = -5;
    scatterer->ScatterProps();
    // A count of -5 gives no attempts, not -50.
    EXPECT_TRUE(log.Contains("Создано 0 объектов (попыток: 0)"));
    scatterer->templates.clear();
    scatterer->ScatterProps();
    EXPECT_TRUE(log.Contains("Добавь префабы!"));
}

TEST_F(PropScattererTest, SteepHighAndLowGroundIsSkipped)
{
    Ground();
    PropScatterer* scatterer = MakeScatterer();
    scatterer->templates = {{rock, 10, 0.0f}};
    scatterer->minSpawnHeight = 1;  // the ground at 0 is too low
    scatterer->ScatterProps();
    EXPECT_TRUE(scatterer->spawnedObjects.empty());
    // Lowers the first limit again before the upper one is tested, so that just one rule at a time
    // can reject the ground.
    scatterer->minSpawnHeight = -100;
    scatterer->maxSpawnHeight = -1;
    scatterer->ScatterProps();
    EXPECT_TRUE(scatterer->spawnedObjects.empty());
    scatterer->maxSpawnHeight = 100;
    scatterer->maxSlopeAngle = -1;  // even flat ground is steeper than that
    scatterer->ScatterProps();
    EXPECT_TRUE(scatterer->spawnedObjects.empty());
}

TEST_F(PropScattererTest, WeightedPickTakesTheFirstEntryWhoseRunningSumExceedsTheDraw)
{
    PropScatterer* scatterer = MakeScatterer();
    scatterer->templates = {{rock, 10, 0.0f}, {tree, 30, 0.0f}};
    scatterer->seed = 11;
    // Prime the source through a scatter with no ground, then compare picks with a replayed source.
    scatterer->count = 0;
    // A count of 0 makes no attempts, so this run seeds the source with 11 and draws nothing from
    // it. Without it the picks below would not line up with the replayed source.
    scatterer->ScatterProps();
    engine::SubtractiveRandom r(11);
    int second = 0;
    for (int i = 0; i < 400; ++i)
    {
        // The weights add up to 40, so the draw is 0 to 39. Rock's running sum is 10: a draw of 9
        // takes the rock, and 10 already takes the tree, because the sum must exceed the draw.
        const int a = r.Next(0, 40);
        const PropTemplate* pick = scatterer->GetRandomTemplateWeighted();
        ASSERT_EQ(pick == &scatterer->templates[1], a >= 10) << a;
        second += pick == &scatterer->templates[1] ? 1 : 0;
    }
    // The tree should get 30 of 40 picks, about 300 in 400, so 250 leaves room for chance.
    EXPECT_GT(second, 250);

    // Weights that sum to nothing fall back to one uniform draw.
    scatterer->templates = {{rock, 0, 0.0f}, {tree, 0, 0.0f}};
    // Continues the same replay source. Both sides have made 400 draws by now, so a match shows
    // that the fallback draws uniformly from the same source.
    const int index = r.Next(0, 2);
    EXPECT_EQ(scatterer->GetRandomTemplateWeighted(), &scatterer->templates[static_cast<std::size_t>(index)]);
    scatterer->templates.resize(1);
    EXPECT_EQ(scatterer->GetRandomTemplateWeighted(), &scatterer->templates[0]);
}

}  // namespace
}  // namespace levels::RoadBuilder
