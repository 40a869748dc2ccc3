/*
 * Checks the making of a hilly track: a seed gives a height profile, the profile is smoothed, and
 * each height becomes a spline point from which the road mesh is built. GenerateHeightProfile and
 * SmoothHeights are tested on their own, then GenerateTrack with the points and mesh it leaves on
 * the road object. Points are children of the road, so child counts show whether a run replaced,
 * kept or doubled them. Most tests run in edit mode; the last covers play mode, where deletion
 * waits for the frame to run.
 */
#include "levels/TrackGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "levels/SplineMeshGenerator.h"

namespace levels::RoadBuilder
{
namespace
{

using engine::LogLevel;
using engine::Vector3;

class TrackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::SetPlaying(false);
        engine::GameObject* object = engine::GameObject::Create("Track");
        // Away from the origin, so mixing up local and world positions would show in the point
        // checks.
        object->GetTransform().SetPosition(Vector3(0, 10, -40));
        road = object->AddComponent<SplineMeshGenerator>();
        track = object->AddComponent<TrackGenerator>();
        track->seed = 42;
    }
    void TearDown() override { engine::Runtime::Shutdown(); }

    // The profile a fresh generator with default settings draws from a seed.
    static std::vector<float> ProfileOf(int seed)
    {
        // This object has no SplineMeshGenerator: drawing a profile needs only the settings, not a
        // road.
        auto* other = engine::GameObject::Create("Other")->AddComponent<TrackGenerator>();
        other->seed = seed;
        return other->GenerateHeightProfile();
    }

    // A climbing segment is longer than the spacing and may need more than the 20 smoothing samples.
    std::size_t ExpectedVertexCount() const
    {
        // The first sample stands alone and each segment adds its own, so a shared point is
        // counted once. A level 20 m segment adds 20; one that climbs 1 m is about 20.02 m long
        // and adds 21. Fifty level segments would give 1001 samples of 31 vertices, or 31031.
        std::size_t samples = 1;
        for (std::size_t i = 0; i + 1 < road->points.size(); ++i)
        {
            const float distance = Vector3::Distance(road->points[i]->GetTransform().Position(),
                                                     road->points[i + 1]->GetTransform().Position());
            samples += static_cast<std::size_t>(std::max(20.0f, std::ceil(distance)));
        }
        return samples * 31;
    }

    // Returns 0 when there is no filter or no mesh yet, so a road that was never built fails the
    // comparison without a crash.
    std::size_t VertexCount() const
    {
        const auto* filter = road->GetComponent<engine::MeshFilter>();
        return filter && filter->SharedMesh() ? filter->SharedMesh()->vertices.size() : 0;
    }

    SplineMeshGenerator* road = nullptr;
    TrackGenerator* track = nullptr;
    engine::LogCapture log;
};

TEST_F(TrackTest, SeedFixesTheProfile)
{
    const std::vector<float> heights = track->GenerateHeightProfile();
    ASSERT_EQ(heights.size(), 51u);
    // The first index always draws: seed 42 starts a hill (draw 0.668 >= 0.3) whose first step is
    // p = 20 / L; smoothing keeps both ends of the raw profile.
    EXPECT_FLOAT_EQ(heights[0], -0.34714967f);
    // These values pin the sequence of random draws: adding, dropping or reordering a draw changes
    // the tracks that existing seeds give.
    EXPECT_FLOAT_EQ(heights[25], 1.66842437f);
    EXPECT_FLOAT_EQ(heights[50], 4.94724083f);

    // A second generator gives the same heights, so they depend on the seed and not on earlier
    // draws.
    EXPECT_EQ(ProfileOf(42), heights);
    EXPECT_NE(ProfileOf(43), heights);
}

TEST_F(TrackTest, PointCountFollowsLengthAndSpacing)
{
    struct Case
    {
        float length;
        float spacing;
        std::size_t heights;
    };
    // The count is the number of segments plus one, with a part segment counted as whole: 990 / 20
    // = 49.5 gives 50 segments and 51 heights. A length of -100 gives -5 + 1, which is cut to 0
    // rather than wrapping to a huge size.
    const std::vector<Case> cases = {
        {1000, 20, 51}, {990, 20, 51}, {10, 20, 2}, {0, 20, 1}, {-100, 20, 0}, {1000, 0, 0}, {1000, -5, 0},
    };
    for (const Case& c : cases)
    {
        track->trackLength = c.length;
        track->pointSpacing = c.spacing;
        const std::vector<float> heights = track->GenerateHeightProfile();
        EXPECT_EQ(heights.size(), c.heights) << c.length << " / " << c.spacing;
        for (float h : heights)
        {
            EXPECT_TRUE(std::isfinite(h)) << c.length << " / " << c.spacing;
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);  // one per spacing that is not above 0
}

TEST_F(TrackTest, AlwaysFlatStaysAtZero)
{
    // A hill starts when the draw is not below flatChance, so at 1 none does.
    track->flatChance = 1.0f;
    const std::vector<float> heights = track->GenerateHeightProfile();
    ASSERT_EQ(heights.size(), 51u);
    for (float h : heights)
    {
        EXPECT_EQ(h, 0.0f);
    }
}

TEST_F(TrackTest, SmoothingKeepsTheEnds)
{
    // One pass: (0 + 8 + 0) / 4 = 2 at the peak, its neighbours take a quarter each; two passes spread it.
    const std::vector<float> spike = {0, 0, 4, 0, 0};
    EXPECT_EQ(TrackGenerator::SmoothHeights(spike, 1), (std::vector<float>{0, 1, 2, 1, 0}));
    // The second pass works on the result of the first: the peak is (1 + 2 * 2 + 1) / 4 = 1.5 and
    // its neighbours are (0 + 2 * 1 + 2) / 4 = 1.
    EXPECT_EQ(TrackGenerator::SmoothHeights(spike, 2), (std::vector<float>{0, 1, 1.5f, 1, 0}));
    const std::vector<float> ends = {6, -2, 10};
    // The middle goes to (6 - 4 + 10) / 4 = 3, then to (6 + 6 + 10) / 4 = 5.5.
    EXPECT_EQ(TrackGenerator::SmoothHeights(ends, 2), (std::vector<float>{6, 5.5f, 10}));
    // Two heights are both ends, so there is nothing between them to smooth.
    EXPECT_EQ(TrackGenerator::SmoothHeights({3, 5}, 2), (std::vector<float>{3, 5}));
    EXPECT_TRUE(TrackGenerator::SmoothHeights({}, 2).empty());
}

TEST_F(TrackTest, GenerateTrackPlacesPointsAndBuildsTheRoad)
{
    track->GenerateTrack();
    const std::vector<float> heights = ProfileOf(42);
    ASSERT_EQ(road->points.size(), 51u);
    for (std::size_t i = 0; i < road->points.size(); ++i)
    {
        const MeshSplinePoint* point = road->points[i].Get();
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->Name(), "Point_" + std::to_string(i));
        // Local to the road object, so its own offset must not appear here. The last point is at
        // 20 * 50 = 1000.
        EXPECT_EQ(point->GetTransform().LocalPosition(),
                  Vector3(0, heights[i], 20.0f * static_cast<float>(i)));
        EXPECT_FLOAT_EQ(point->width, 30.0f);
        EXPECT_FLOAT_EQ(point->profileScale, 1.0f);
    }
    EXPECT_EQ(VertexCount(), ExpectedVertexCount());
    EXPECT_TRUE(log.Contains("Трасса сгенерирована: 51 точек, 1000м"));

    // A second run replaces the points instead of adding to them.
    track->GenerateTrack();
    // In edit mode the old points are gone at once; if they were kept there would be 102.
    EXPECT_EQ(road->GetTransform().ChildCount(), 51);
}

TEST_F(TrackTest, ClearPointsKeepsStampsAndZones)
{
    track->GenerateTrack();
    engine::GameObject* stamp = engine::GameObject::Create("Stamp", &road->GetTransform());
    stamp->AddComponent<SplineMeshModifier>();
    engine::GameObject* zone = engine::GameObject::Create("Zone", &road->GetTransform());
    zone->AddComponent<SplineMaterialModifier>();
    track->ClearPoints();
    // Just the spline points are removed. The count is asserted first because the next lines index
    // the children.
    ASSERT_EQ(road->GetTransform().ChildCount(), 2);
    EXPECT_EQ(road->GetTransform().GetChild(0)->Name(), "Stamp");
    EXPECT_EQ(road->GetTransform().GetChild(1)->Name(), "Zone");
}

TEST_F(TrackTest, BadSettingsStopBeforeAnythingIsLost)
{
    track->GenerateTrack();
    track->pointSpacing = 0.0f;
    log.Clear();
    track->GenerateTrack();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // The spacing is rejected before the old points are cleared, so the earlier track survives.
    EXPECT_EQ(road->GetTransform().ChildCount(), 51);

    // Without a builder there is nothing to fill.
    engine::GameObject* lone = engine::GameObject::Create("Lone");
    auto* orphan = lone->AddComponent<TrackGenerator>();
    log.Clear();
    orphan->GenerateTrack();
    orphan->ClearPoints();
    // The two calls together log exactly one error.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"SplineMeshGenerator не найден!"});

    // A builder elsewhere is used when named.
    orphan->targetSpline = road;
    orphan->seed = 7;
    orphan->trackLength = 100.0f;
    orphan->GenerateTrack();
    // 100 / 20 + 1 = 6 points, which replace the 51 already on that road.
    EXPECT_EQ(road->points.size(), 6u);
    EXPECT_EQ(lone->GetTransform().ChildCount(), 0);
}

TEST_F(TrackTest, PreviewShowsEveryFifthPointWithoutCreatingAny)
{
    track->seed = 0;
    track->PreviewHeights();
    track->seed = 12345;
    track->PreviewHeights();
    const std::vector<std::string> texts = log.Texts(LogLevel::Info);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], texts[1]);  // seed 0 previews seed 12345
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(texts[0].rfind("=== Track Height Profile ===\nZ=     0m : Y=", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find("\nZ=  1000m : Y="), std::string::npos);
    std::size_t lines = 0;
    for (char ch : texts[0])
    {
        lines += ch == '\n' ? 1 : 0;
    }
    // One line for the header and one for each of the points 0, 5, ... 50, which makes 11.
    EXPECT_EQ(lines, 1u + 11u);
    EXPECT_EQ(road->GetTransform().ChildCount(), 0);
}

TEST_F(TrackTest, PlayModeRegenerationDoesNotMixOldAndNewPoints)
{
    engine::Runtime::SetPlaying(true);
    track->GenerateTrack();
    track->GenerateTrack();  // the first run's points are only scheduled for deletion
    // The old points are still children of the road at this moment, so collecting every child
    // would give 102 points and a mesh through both tracks.
    EXPECT_EQ(road->points.size(), 51u);
    EXPECT_EQ(VertexCount(), ExpectedVertexCount());
    // Running a frame carries out the scheduled deletions.
    engine::Runtime::RunFrames(1);
    EXPECT_EQ(road->GetTransform().ChildCount(), 51);
}

}  // namespace
}  // namespace levels::RoadBuilder
