/*
 * Checks that each wheel gets its own trail and that a surface detector switches the trails on and
 * off. The trails are made when the first frame runs, so wheel points and detector are assigned
 * before it. On later frames the component copies the detector's flag and colour to the trails;
 * the tests set those two fields by hand, with no zones or physics.
 */
#include "levels/WheelTrail.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/fx/Material.h"
#include "engine/fx/TrailRenderer.h"
#include "levels/SurfaceDetectorSimple.h"

namespace levels::RoadBuilder
{
namespace
{

class WheelTrailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::SetPlaying(true);
        car = engine::GameObject::Create("Car");
        for (const char* name : {"FL", "FR"})
            wheels.push_back(engine::GameObject::Create(name, &car->GetTransform()));
    }
    void TearDown() override { engine::Runtime::Shutdown(); }

    WheelTrail* AddTrails()
    {
        auto* trail = car->AddComponent<WheelTrail>();
        // The empty reference in the middle shows that a gap keeps its slot: the second wheel has
        // index 2, not 1.
        trail->wheelPoints = {&wheels[0]->GetTransform(), engine::Ref<engine::Transform>(),
                              &wheels[1]->GetTransform()};
        return trail;
    }

    engine::GameObject* car = nullptr;
    std::vector<engine::GameObject*> wheels;
};

TEST_F(WheelTrailTest, ATrailUnderEachWheelThatEmitsWhileTheDetectorSaysSo)
{
    WheelTrail* trails = AddTrails();
    auto* detector = car->AddComponent<SurfaceDetectorSimple>();
    trails->surfaceDetector = detector;
    engine::Runtime::RunFrames(1);

    ASSERT_EQ(trails->trails.size(), 3u);
    EXPECT_FALSE(trails->trails[1]);
    engine::TrailRenderer* trail = trails->trails[2].Get();
    ASSERT_NE(trail, nullptr);
    // Numbered by the slot in wheelPoints, not by how many trails were made.
    EXPECT_EQ(trail->GetGameObject().Name(), "Trail_2");
    EXPECT_EQ(trail->GetTransform().Parent(), &wheels[1]->GetTransform());
    EXPECT_FLOAT_EQ(trail->startWidth, 0.3f);
    // Four fifths of the start width: 0.3 * 0.8 = 0.24.
    EXPECT_FLOAT_EQ(trail->endWidth, 0.24f);
    EXPECT_FLOAT_EQ(trail->time, 5.0f);
    EXPECT_FLOAT_EQ(trail->minVertexDistance, 0.1f);
    EXPECT_EQ(trail->material->shaderName, "Sprites/Default");
    EXPECT_FALSE(trail->emitting);

    detector->shouldLeaveTrails = true;
    detector->currentTrailColor = engine::Color(0.5f, 0.3f, 0.1f, 1);
    engine::Runtime::RunFrames(1);
    EXPECT_TRUE(trail->emitting);
    EXPECT_EQ(trail->startColor, engine::Color(0.5f, 0.3f, 0.1f, 1));
    // Same colour with alpha 0, so the trail fades out towards its end.
    EXPECT_EQ(trail->endColor, engine::Color(0.5f, 0.3f, 0.1f, 0));

    // Colours are set only while emitting.
    detector->shouldLeaveTrails = false;
    detector->currentTrailColor = engine::Color::White();
    engine::Runtime::RunFrames(1);
    EXPECT_FALSE(trail->emitting);
    // The trail already on the ground keeps its colour; white would have repainted it after the
    // car left the surface.
    EXPECT_EQ(trail->startColor, engine::Color(0.5f, 0.3f, 0.1f, 1));
}

TEST_F(WheelTrailTest, WithoutADetectorTrailsNeverEmit)
{
    WheelTrail* trails = AddTrails();
    // Runs more than one frame, so that both creating and updating the trails are covered with no
    // detector set.
    engine::Runtime::RunFrames(3);
    for (const auto& trail : trails->trails)
    {
        // The slot of the empty wheel point holds no trail.
        if (trail)
        {
            EXPECT_FALSE(trail->emitting);
        }
    }
}

}  // namespace
}  // namespace levels::RoadBuilder
