/*
 * Checks the height that a stamp returns and the influence that a material zone returns, using
 * hand-computed values at chosen horizontal distances. A stamp query turns distance into u, which
 * is 1 at the centre and 0 at the radius, then passes it through smoothing, falloff and shape
 * before scaling by height. The tests set public fields directly and read the result back. One of
 * them calls UpdateCache first, to pin down which values the cache freezes.
 */
#include "levels/SplineMeshModifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Keyframe.h"
#include "levels/SplineMaterialModifier.h"

namespace levels::RoadBuilder
{
namespace
{

using engine::Vector3;

// Every test starts outside play mode and ends with a runtime shutdown. The tests destroy none of
// the objects they create, so cleanup between them rests on that shutdown.
class StampTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::Runtime::SetPlaying(false); }
    void TearDown() override { engine::Runtime::Shutdown(); }

    // A stamp centred at (10, 3, 20): heights are read at a horizontal distance from there.
    SplineMeshModifier* MakeStamp()
    {
        engine::GameObject* object = engine::GameObject::Create("Stamp");
        object->GetTransform().SetPosition(Vector3(10.0f, 3.0f, 20.0f));
        auto* stamp = object->AddComponent<SplineMeshModifier>();
        // Smoothness, falloff and shape keep the component's defaults here, so a test that depends
        // on one must set it itself.
        stamp->radius = 10.0f;
        stamp->height = 2.0f;
        return stamp;
    }
};

TEST_F(StampTest, SmoothingFalloffAndShapeFollowTheirTables)
{
    // Distance 7.5 of radius 10 gives u = 0.25 before smoothing.
    struct Case
    {
        float smoothness;
        // Falloff and shape are plain ints so that rows can hold values such as 7 and 9, which
        // name no enumerator and exercise the fallback branches.
        int falloff;
        int shape;
        float expected;  // before the stamp's height of 2
    };
    // With u = 0.25, Smooth gives 3u² - 2u³ = 0.15625, Sharp gives u² = 0.0625 and Exponential
    // gives 1 - 0.75³ = 0.578125. A smoothness of 0.5 truncates to zero passes, so those rows show
    // the falloff and shape alone.
    const std::vector<Case> cases = {
        {0.5f, static_cast<int>(FalloffType::Linear), static_cast<int>(ModifierType::Hill), 0.25f},
        {0.5f, static_cast<int>(FalloffType::Smooth), static_cast<int>(ModifierType::Hill), 0.15625f},
        {0.5f, static_cast<int>(FalloffType::Sharp), static_cast<int>(ModifierType::Hill), 0.0625f},
        {0.5f, static_cast<int>(FalloffType::Exponential), static_cast<int>(ModifierType::Hill), 0.578125f},
        {0.5f, 7, static_cast<int>(ModifierType::Hill), 0.578125f},  // unknown falloff: exponential
        {0.5f, static_cast<int>(FalloffType::Linear), static_cast<int>(ModifierType::Pit), -0.25f},
        {0.5f, static_cast<int>(FalloffType::Linear), static_cast<int>(ModifierType::Bump), 0.5f},
        // The wave uses 3.14159, not full pi: sin(0.7853975).
        {0.5f, static_cast<int>(FalloffType::Linear), static_cast<int>(ModifierType::Wave), 0.70710631f},
        {0.5f, static_cast<int>(FalloffType::Linear), static_cast<int>(ModifierType::Custom), 0.15625f},
        {0.5f, static_cast<int>(FalloffType::Linear), 9, 0.15625f},  // unknown shape: the custom curve
        // Whole smoothstep passes before the falloff: 1, 2.9 -> 2, 7 -> 5.
        {1.0f, static_cast<int>(FalloffType::Linear), static_cast<int>(ModifierType::Hill), 0.15625f},
        {2.9f, static_cast<int>(FalloffType::Linear), static_cast<int>(ModifierType::Hill), 0.065612793f},
        {7.0f, static_cast<int>(FalloffType::Linear), static_cast<int>(ModifierType::Hill), 6.1765371e-7f},
    };
    SplineMeshModifier* stamp = MakeStamp();
    // One stamp serves all rows, so each row must set all three fields or it would inherit the
    // previous row's. The tolerance scales with the expected value: a fixed 2e-5 would let the
    // five-pass row, about 1.2e-6 after height, pass even if the result were zero.
    for (const Case& c : cases)
    {
        stamp->smoothness = c.smoothness;
        stamp->falloffType = static_cast<FalloffType>(c.falloff);
        stamp->type = static_cast<ModifierType>(c.shape);
        const std::string label = "smoothness " + std::to_string(c.smoothness) + ", falloff " +
                                  std::to_string(c.falloff) + ", shape " + std::to_string(c.shape);
        // Height plays no part in the distance: the query point sits far above the stamp.
        EXPECT_NEAR(stamp->GetHeightAt(Vector3(10.0f, 500.0f, 27.5f)), 2.0f * c.expected,
                    2e-5f * std::abs(2.0f * c.expected))
            << label;
    }
}

TEST_F(StampTest, EdgeAndDegenerateRadius)
{
    SplineMeshModifier* stamp = MakeStamp();
    stamp->falloffType = FalloffType::Linear;
    // The offset from the centre is (6, 8), so the distance is exactly 10 and u is 0, with no
    // rounding to blur which side of the edge is tested.
    const Vector3 atRadius(16.0f, 0.0f, 28.0f);  // 6-8-10 triangle
    // These shapes all map u = 0 to zero. A pit may produce negative zero, which still compares
    // equal.
    for (ModifierType shape : {ModifierType::Hill, ModifierType::Pit, ModifierType::Bump, ModifierType::Wave})
    {
        stamp->type = shape;
        EXPECT_EQ(stamp->GetHeightAt(atRadius), 0.0f) << static_cast<int>(shape);
    }
    // Only a custom curve can lift the rim.
    stamp->type = ModifierType::Custom;
    // The curve starts at 0.5 rather than 0, so at the rim the stamp gives 0.5 * 2 = 1. This also
    // shows that the radius itself counts as inside.
    stamp->customCurve = engine::AnimationCurve({engine::Keyframe(0.0f, 0.5f), engine::Keyframe(1.0f, 1.0f)});
    EXPECT_FLOAT_EQ(stamp->GetHeightAt(atRadius), 1.0f);
    // At about 10.06 m the point is outside, so the result is zero even though the curve has no
    // zero value.
    EXPECT_EQ(stamp->GetHeightAt(Vector3(16.1f, 0.0f, 28.0f)), 0.0f);

    // At the centre a wave comes back to sin(3.14159f) = 2.54e-6, not the 0 that full pi would give.
    stamp->type = ModifierType::Wave;
    stamp->smoothness = 0.0f;
    EXPECT_NEAR(stamp->GetHeightAt(Vector3(10.0f, 0.0f, 20.0f)), 2.0f * 2.5352e-6f, 2e-7f);

    // A stamp of no size lifts nothing, even exactly at its centre (no 0/0).
    stamp->radius = 0.0f;
    EXPECT_EQ(stamp->GetHeightAt(Vector3(10.0f, 0.0f, 20.0f)), 0.0f);
    // Squaring -3 gives 9, so comparing squared distances alone would accept the centre. The sign
    // of the radius has to matter as well.
    stamp->radius = -3.0f;
    EXPECT_EQ(stamp->GetHeightAt(Vector3(10.0f, 0.0f, 20.0f)), 0.0f);
}

TEST_F(StampTest, CacheHoldsThePositionAndRadiusOfTheBuild)
{
    SplineMeshModifier* stamp = MakeStamp();
    stamp->type = ModifierType::Hill;
    stamp->falloffType = FalloffType::Linear;
    stamp->smoothness = 0.0f;
    // The cache is built before the move below; building it afterwards would capture the new
    // position.
    stamp->UpdateCache();
    EXPECT_TRUE(stamp->cacheValid);
    EXPECT_FLOAT_EQ(stamp->cachedRadiusSq, 100.0f);
    stamp->GetTransform().SetPosition(Vector3(500.0f, 0.0f, 500.0f));
    // The query point is now about 686 m from the transform but still at the cached centre, so u =
    // 1 and the full height of 2 comes back.
    EXPECT_FLOAT_EQ(stamp->GetHeightAt(Vector3(10.0f, 0.0f, 20.0f)), 2.0f);
}

TEST_F(StampTest, ZoneInfluenceFadesOverItsSoftEdge)
{
    engine::GameObject* object = engine::GameObject::Create("Zone");
    object->GetTransform().SetPosition(Vector3(0.0f, 40.0f, 0.0f));
    auto* zone = object->AddComponent<SplineMaterialModifier>();
    zone->radius = 10.0f;
    struct Case
    {
        float softness;
        float distance;
        float expected;
    };
    // The fade covers the outer softness * radius metres. With 0.3 it runs from 7 to 10 m, so 8.5
    // m gives 1.5 / 3 = 0.5; with 1 it starts at the centre, so 2.5 m gives 0.75. Softness 0
    // leaves no fade band: the weight drops from 1 to 0 at the radius.
    const std::vector<Case> cases = {
        {0.3f, 0.0f, 1.0f},  {0.3f, 7.0f, 1.0f},  {0.3f, 8.5f, 0.5f},  {0.3f, 10.0f, 0.0f},
        {0.3f, 10.5f, 0.0f}, {0.0f, 9.99f, 1.0f}, {1.0f, 2.5f, 0.75f}, {0.0f, 10.01f, 0.0f},
    };
    for (const Case& c : cases)
    {
        zone->edgeSoftness = c.softness;
        // The zone sits at y = 40 and the queries at y = 0, so these values hold only if height is
        // left out of the distance.
        EXPECT_NEAR(zone->GetInfluenceAt(Vector3(0.0f, 0.0f, c.distance)), c.expected, 1e-5f)
            << "softness " << c.softness << ", distance " << c.distance;
    }
    // The last row left softness at 0, where points inside get full weight, so a zone of no size
    // must be rejected even at its own centre.
    zone->radius = 0.0f;
    EXPECT_EQ(zone->GetInfluenceAt(Vector3(0.0f, 0.0f, 0.0f)), 0.0f);
}

}  // namespace
}  // namespace levels::RoadBuilder
