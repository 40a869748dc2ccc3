/*
 * Checks how a trail lays and drops points as its object moves, and how a line maps its points to
 * world space. The trail tests share one fixture that moves the object a fixed step and then runs
 * a frame, so distance and age both follow from frame counts. The line test uses no fixture and
 * shuts the runtime down at both ends itself.
 */
#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/TrailRenderer.h"

using namespace engine;

namespace
{

constexpr float kFrame = 1.0f / 120.0f;

class TrailRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Runtime::Shutdown();
        trail = GameObject::Create("Wheel")->AddComponent<TrailRenderer>();
    }
    void TearDown() override { Runtime::Shutdown(); }

    // Moves the object `step` metres along +X per frame.
    void Drive(int frames, float step)
    {
        for (int i = 0; i < frames; ++i)
        {
            // The move comes before the frame, so that frame already sees the new position.
            trail->GetTransform().Translate({step, 0, 0});
            Runtime::RunFrames(1, kFrame);
        }
    }
    // Points at the component created anew in SetUp; it must not be used after the runtime is shut
    // down.
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, PointsAreLaidAtLeastTheMinimumVertexDistanceApart)
{
    struct Case
    {
        float minVertexDistance;
        float step;
        int expectedPoints;
    };
    // Three steps of 0.05 make 0.15, below 0.19, and the fourth reaches 0.20: 40 / 4 + 1 = 11
    // points. At 0.5 a step, every frame qualifies: 40 + 1 = 41.
    const Case cases[] = {
        {0.19f, 0.05f, 11},  // 2 m in 40 frames: a point every fourth frame, plus the first
        {0.1f, 0.5f, 41},    // faster than the spacing: a point every frame
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.minVertexDistance);
        trail->GetTransform().SetPosition({0, 0, 0});
        trail->Clear();
        trail->minVertexDistance = c.minVertexDistance;
        // Lays the first point at the origin before the drive; this is the extra one in the
        // expected counts.
        Runtime::RunFrames(1, kFrame);
        Drive(40, c.step);
        ASSERT_EQ(trail->PositionCount(), c.expectedPoints);
        for (int i = 1; i < trail->PositionCount(); ++i)
        {
            const float gap = Vector3::Distance(trail->GetPosition(i - 1), trail->GetPosition(i));
            EXPECT_GE(gap, c.minVertexDistance - 1e-5f);
            // A point is laid on the first frame that reaches the spacing, so the overshoot stays
            // below one step.
            EXPECT_LT(gap, c.minVertexDistance + c.step);
        }
    }
}

TEST_F(TrailRendererTest, PointsExpireAfterTheTimeUnlessItIsZero)
{
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    Drive(30, 0.2f);
    // Stops new points only; those already laid keep ageing.
    trail->emitting = false;
    const int laid = trail->PositionCount();
    EXPECT_EQ(laid, 30);
    // The lifetime of 0.5 s is 60 frames. At frame 75 the points from about the first 15 frames
    // have expired, leaving 15, give or take one at the boundary.
    Runtime::RunFrames(45, kFrame);  // the points of the first half of the drive are half a second old
    EXPECT_NEAR(trail->PositionCount(), 15, 1);
    EXPECT_GT(trail->PositionCount(), 0);
    EXPECT_LT(trail->PositionCount(), laid);
    Runtime::RunFrames(30, kFrame);
    EXPECT_EQ(trail->PositionCount(), 0);

    trail->time = 0;  // endless
    trail->emitting = true;
    Drive(10, 0.2f);
    // Ten seconds at rest: without movement no point is added, and with time at zero none expires.
    Runtime::RunFrames(1200, kFrame);
    EXPECT_EQ(trail->PositionCount(), 10);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST(LineRendererTest, PositionsFollowTheCountAndTheSpace)
{
    Runtime::Shutdown();
    auto* line = GameObject::Create("Rope")->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(2, {0, 0, 4});
    LogCapture log;
    line->SetPosition(3, {9, 9, 9});  // outside: ignored, and said so
    EXPECT_TRUE(log.Contains("position 3 is outside the 3 points"));
    EXPECT_EQ(line->PositionCount(), 3);
    // Point 1 was never set, so it still has the zero it got when the count was raised.
    EXPECT_EQ(line->GetPosition(1), Vector3::Zero());
    line->GetTransform().SetPosition({1, 0, 0});
    // In world space the object's move changes nothing; in local space its offset is added, giving
    // (1, 0, 4).
    EXPECT_EQ(line->WorldPositions()[2], Vector3(0, 0, 4));
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPositions()[2], Vector3(1, 0, 4));
    line->SetPositionCount(0);
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_TRUE(line->WorldPositions().empty());
    Runtime::Shutdown();
}

}  // namespace
