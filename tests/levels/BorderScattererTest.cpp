/*
 * Replays the border scatterer's random draws by hand and compares the results with the objects it
 * spawned. The scatterer is seeded with 42, so a second SubtractiveRandom with the same seed gives
 * the same sequence as long as it is asked in the same order. The other tests fix the cases where
 * chance drops out: a band whose limits are swapped, templates that are absent or null, and a
 * height taken from the ground by a ray. Templates, ground and log come from ScattererFixture.
 */
#include "levels/BorderScatterer.h"

#include <gtest/gtest.h>

#include "engine/base/SubtractiveRandom.h"
#include "engine/math/Quaternion.h"
#include "tests/levels/ScattererTestSupport.h"

namespace levels::RoadBuilder
{
namespace
{

using engine::Vector3;
using BorderScattererTest = ScattererFixture;

// Leaves the template list empty, so a test that wants objects must fill it before it calls
// GenerateBorders.
BorderScatterer* MakeScatterer()
{
    auto* scatterer = engine::GameObject::Create("Borders")->AddComponent<BorderScatterer>();
    scatterer->seed = 42;
    return scatterer;
}

TEST_F(BorderScattererTest, DrawsInTheDocumentedOrderAndNamesAcrossBothSides)
{
    BorderScatterer* scatterer = MakeScatterer();
    scatterer->templates = {{rock, 0.0f, 0.0f}, {tree, 1.0f, 2.0f}};
    scatterer->GenerateBorders();
    EXPECT_TRUE(log.Contains("Создано 34 объектов границ"));  // ceil(500 / 30) = 17 rows
    ASSERT_EQ(scatterer->spawnedObjects.size(), 34u);

    // Replay the first row: z, then left x and its spawn (index, y, turn, scale), then right likewise.
    engine::SubtractiveRandom r(42);
    // Maps a draw in [0, 1) to a shift of up to 10 m either way: 0.25 gives 2 * 0.25 - 1 = -0.5,
    // so z = -5. It is drawn once per row, outside the loop, because both sides share it.
    const float z = 0.0f + (2.0f * static_cast<float>(r.NextDouble()) - 1.0f) * 10.0f;
    for (int side = 0; side < 2; ++side)
    {
        const float out = static_cast<float>(r.NextDouble()) * 10.0f;
        // The order of these statements is the thing under test. Moving one shifts the sequence,
        // and the values after it no longer match.
        const int index = r.Next(0, 2);
        const float y =
            (2.0f * static_cast<float>(r.NextDouble()) - 1.0f) * 5.0f + (index == 1 ? 1.0f : 0.0f);
        const float turn = static_cast<float>(r.NextDouble()) * 360.0f;
        const float scale = 0.7f + 0.6f * static_cast<float>(r.NextDouble());
        const float extra = index == 1 ? 2.0f : 0.0f;
        // The tree's extra 2 m points away from the road on both sides. With out = 4 the left tree
        // stands at -(15 + 10 + 4) - 2 = -31 and the right one at 31.
        const float x = side == 0 ? -(15.0f + 10.0f + out) - extra : 15.0f + 10.0f + out + extra;

        const engine::GameObject& object = *scatterer->spawnedObjects[static_cast<std::size_t>(side)];
        EXPECT_EQ(object.Name(), side == 0 ? "Border_L_0" : "Border_R_1");
        const Vector3 position = object.GetTransform().Position();
        EXPECT_NEAR(position.x, x, 1e-4f) << side;
        EXPECT_NEAR(position.y, y, 1e-4f) << side;
        EXPECT_NEAR(position.z, z, 1e-4f) << side;
        EXPECT_NEAR(engine::Quaternion::Angle(object.GetTransform().Rotation(),
                                              engine::Quaternion::AngleAxis(turn, Vector3::Up())),
                    0.0f, 0.05f);
        // The random factor multiplies the template's own scale: a draw of 0.5 gives 0.7 + 0.3 =
        // 1, so a rock ends at 2 and a tree at 1.
        EXPECT_NEAR(object.GetTransform().LocalScale().y, (index == 0 ? 2.0f : 1.0f) * scale, 1e-5f) << side;
    }
    EXPECT_EQ(scatterer->spawnedObjects[2]->Name(), "Border_L_2");

    // The same seed gives the same scenery; clearing removes it and hand-made children too.
    const Vector3 first = scatterer->spawnedObjects[5]->GetTransform().Position();
    // Added before the second run, so the count of 34 children shows that generating clears the
    // old ones first; otherwise there would be more.
    engine::GameObject::Create("HandMade", &scatterer->GetTransform());
    scatterer->GenerateBorders();
    EXPECT_EQ(scatterer->spawnedObjects[5]->GetTransform().Position(), first);
    EXPECT_EQ(scatterer->GetTransform().Children().size(), 34u);
    scatterer->ClearBorders();
    EXPECT_TRUE(scatterer->GetTransform().Children().empty());
}

TEST_F(BorderScattererTest, AnInvertedBandClampsToItsInnerLimitBeforeTheExtraOffset)
{
    BorderScatterer* scatterer = MakeScatterer();
    scatterer->templates = {{rock, 0.0f, 3.0f}};
    scatterer->maxDistanceFromRoad = 5;  // less than offsetFromRoad: lo > hi on both sides
    scatterer->trackLength = 60;
    scatterer->GenerateBorders();
    // A track of 60 m gives 60 / 30 = 2 rows, with one object on each side.
    ASSERT_EQ(scatterer->spawnedObjects.size(), 4u);
    // No random part is left in x. The left side settles at -(15 + 10) = -25 and the right at 15 +
    // 5 = 20, and then the template's 3 m pushes each outward to -28 and 23.
    EXPECT_NEAR(scatterer->spawnedObjects[0]->GetTransform().Position().x, -25.0f - 3.0f, 1e-5f);
    EXPECT_NEAR(scatterer->spawnedObjects[1]->GetTransform().Position().x, 20.0f + 3.0f, 1e-5f);
}

TEST_F(BorderScattererTest, MissingTemplatesAndTheGroundHeight)
{
    BorderScatterer* scatterer = MakeScatterer();
    scatterer->GenerateBorders();
    EXPECT_TRUE(log.Contains("Добавь префабы!"));

    // One record without a template: the index is drawn, nothing is made.
    scatterer->templates = {{nullptr, 0.0f, 0.0f}};
    // A list holding a null template is not an empty list, so the run goes through and reports
    // zero objects.
    scatterer->GenerateBorders();
    EXPECT_TRUE(log.Contains("Создано 0 объектов границ"));

    // The ground's top is at y = 0, so with the ray in use the height is exactly the tree's 0.5
    // offset, without the random shift of up to 5 m seen in the first test.
    Ground();
    scatterer->templates = {{tree, 0.5f, 0.0f}};
    scatterer->useRaycast = true;
    scatterer->GenerateBorders();
    for (const auto& object : scatterer->spawnedObjects)
        ASSERT_NEAR(object->GetTransform().Position().y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace levels::RoadBuilder
