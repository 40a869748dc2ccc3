/*
 * Walks the track point by point, alternating flat stretches with eased climbs towards randomly
 * drawn heights, then smooths the list and places one child object per height under the road
 * builder. GenerateTrack runs the whole chain: it seeds random_, clears the old points, draws the
 * heights, creates the points and has the builder refresh before it meshes. GenerateTrack and
 * PreviewHeights replace random_, while a direct GenerateHeightProfile call carries on from where
 * the last one stopped.
 */
#include "levels/TrackGenerator.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "levels/MeshSplinePoint.h"
#include "levels/SplineMaterialModifier.h"
#include "levels/SplineMeshGenerator.h"
#include "levels/SplineMeshModifier.h"

namespace levels::RoadBuilder
{

void TrackGenerator::Reflect(engine::TypeBuilder<TrackGenerator>& t)
{
    using G = TrackGenerator;
    t.Base<engine::Component>();
    t.Field("trackLength", &G::trackLength);
    t.Field("pointSpacing", &G::pointSpacing).Tooltip("metres between control points");
    t.Field("roadWidth", &G::roadWidth).Tooltip("width of every created point (m)");
    t.Field("maxHillHeight", &G::maxHillHeight);
    t.Field("minHeight", &G::minHeight).Tooltip("bottom of the height range (m)");
    t.Field("hillLength", &G::hillLength).Tooltip("mean length of a hill or dip (m)");
    t.Field("flatChance", &G::flatChance).Range(0.0, 1.0).Tooltip("chance that a new stretch is flat");
    t.Field("flatLength", &G::flatLength);
    t.Field("smoothness", &G::smoothness).Range(1.0, 5.0).Tooltip("smoothstep passes over a hill");
    t.Field("progressiveDifficulty", &G::progressiveDifficulty).Tooltip("the height range grows to the end");
    t.Field("endDifficultyMultiplier", &G::endDifficultyMultiplier).Tooltip("range multiplier at the end");
    t.Field("seed", &G::seed).Tooltip("0 = a new time-based seed each run");
    t.Field("targetSpline", &G::targetSpline).Tooltip("the builder to fill; none = the one on this object");
    t.Command("Generate Track", &G::GenerateTrack);
    t.Command("Clear Points", &G::ClearPoints);
    t.Command("Preview Heights (Console)", &G::PreviewHeights);
}

namespace
{
constexpr int kPreviewSeed = 12345;  // "Preview Heights" with seed 0 always shows the same profile
constexpr int kPreviewEvery = 5;
constexpr float kTargetReach = 0.7f;  // a new hill's target stays this share of the range from h
constexpr float kEaseInShare = 0.1f;  // how much of the climb the previous height already gives way
constexpr int kSmoothPasses = 2;
}  // namespace

SplineMeshGenerator* TrackGenerator::ResolveBuilder() const
{
    if (SplineMeshGenerator* target = targetSpline.Get())
    {
        return target;
    }
    return GetComponent<SplineMeshGenerator>();
}

bool TrackGenerator::CheckSpacing() const
{
    // A NaN spacing fails this test too, and zero would make the point count infinite.
    if (pointSpacing > 0.0f)
    {
        return true;
    }
    const std::string spacing = engine::NumberText::ToShortestString(pointSpacing);
    engine::Log::Error("pointSpacing должен быть больше 0, сейчас {0}", spacing);
    return false;
}

void TrackGenerator::GenerateTrack()
{
    SplineMeshGenerator* builder = ResolveBuilder();
    if (builder == nullptr)
    {
        engine::Log::Error("SplineMeshGenerator не найден!");
        return;
    }
    // Checked before anything is deleted, so a bad setting never costs the designer the existing track.
    if (!CheckSpacing())
    {
        return;
    }
    // Seeding anew lets repeated runs with one non-zero seed and unchanged settings draw the same
    // track, whatever was previewed before.
    random_.emplace(engine::SubtractiveRandom::FromSeedOrTime(seed));

    ClearPoints();
    const std::vector<float> heights = GenerateHeightProfile();
    CreatePoints(heights);
    builder->RefreshPoints();
    builder->GenerateMesh();

    const std::string length = engine::NumberText::ToShortestString(trackLength);
    engine::Log::Info("Трасса сгенерирована: {0} точек, {1}м", heights.size(), length);
}

// Each turn of the loop adds one height. A new stretch is chosen only when the last one is
// finished; a flat costs one draw and a hill three, so changing flatChance also shifts the draws
// of later stretches.
std::vector<float> TrackGenerator::GenerateHeightProfile()
{
    std::vector<float> profile;
    if (!CheckSpacing())
    {
        return profile;
    }
    if (!random_)
    {
        random_.emplace(engine::SubtractiveRandom::FromSeedOrTime(seed));
    }
    engine::SubtractiveRandom& random = *random_;

    // Rounds up so the points cover the whole length: 1000 m at 20 m gives n = 50 and 51 points,
    // while 1010 m gives n = 51 with the last point at 1020 m.
    const int n = engine::Mathf::SaturatingFloatToInt(std::ceil(trackLength / pointSpacing));
    if (n < 0)
    {
        return profile;
    }
    profile.reserve(static_cast<std::size_t>(n) + 1);

    float h = 0.0f;
    float target = 0.0f;
    // Full progress with no flat left counts as a finished stretch, so the very first point draws
    // a new one.
    float progress = 1.0f;
    float flatLeft = 0.0f;
    float stretchLength = hillLength;
    bool inFlat = false;
    const int smoothPasses = engine::Mathf::SaturatingFloatToInt(smoothness);

    // flatLeft counts points, not metres: 50 m at 20 m gives 2.5, which runs 1.5, 0.5, -0.5 and
    // yields three points. Even a zero length yields one, because the step runs before the next
    // test.
    auto flatStep = [&]
    {
        flatLeft -= 1.0f;
        if (flatLeft <= 0.0f)
        {
            progress = 1.0f;
        }
        inFlat = true;
        profile.push_back(h);
    };
    // An 80 m stretch at 20 m spacing gains 0.25 per point, so its fourth point reaches the
    // target.
    auto hillStep = [&]
    {
        progress += pointSpacing / stretchLength;
        float t = engine::Mathf::Clamp01(progress);
        for (int pass = 0; pass < smoothPasses; ++pass)
        {
            // Each pass flattens both ends of the climb and leaves 0, 0.5 and 1 in place: 0.25
            // becomes about 0.156, then about 0.066.
            t = t * t * (3.0f - 2.0f * t);
        }
        // The step starts from the last stored point, not the foot of the hill, so it closes part
        // of the remaining gap and all of it at t = 1. From 0 towards 10 with t = 0.5, eased is
        // 0.5 and h is 5.25.
        const float previous = profile.empty() ? 0.0f : profile.back();
        const float eased = previous + (target - previous) * engine::Mathf::Clamp01(kEaseInShare * t);
        h = eased + (target - eased) * t;
        inFlat = false;
        profile.push_back(h);
    };

    // The counter is 64-bit because n may be the largest int, where an int counter would overflow
    // before the loop could end.
    for (std::int64_t i = 0; i <= n; ++i)
    {
        float difficulty = 1.0f;
        // A zero-length track has no "towards the end": its single point keeps the base range.
        if (progressiveDifficulty && n > 0)
        {
            const float share = engine::Mathf::Clamp01(static_cast<float>(i) / static_cast<float>(n));
            difficulty = 1.0f + share * (endDifficultyMultiplier - 1.0f);
        }

        if (flatLeft <= 0.0f && progress >= 1.0f)
        {
            const double flatDraw = random.NextDouble();
            if (flatDraw < static_cast<double>(flatChance))
            {
                flatLeft = flatLength / pointSpacing;
                target = h;
                flatStep();
            }
            else
            {
                // Difficulty stretches the range upwards from a fixed minHeight: halfway along a
                // default track it is 1.5, so the range is 30 m, from -5 to 25.
                const float range = difficulty * (maxHillHeight - minHeight);
                const auto targetDraw = static_cast<float>(random.NextDouble());
                target = minHeight + range * targetDraw;
                // Limits the jump from the current height: at h = 0 with a 20 m range, a drawn
                // 14.6 is cut to 14.
                target = engine::Mathf::Clamp(target, h - kTargetReach * range, h + kTargetReach * range);
                const auto lengthDraw = static_cast<float>(random.NextDouble());
                stretchLength = hillLength * (lengthDraw + 0.5f);
                progress = 0.0f;
                hillStep();
            }
        }
        else if (inFlat)
        {
            flatStep();
        }
        else
        {
            hillStep();
        }
    }
    return SmoothHeights(profile, kSmoothPasses);
}

// Weights each inner point 1-2-1 with its neighbours and leaves both ends alone, so 0, 4, 0
// becomes 0, 2, 0 and then 0, 1, 0. A pass writes to a copy so that it reads only values of the
// pass before.
std::vector<float> TrackGenerator::SmoothHeights(const std::vector<float>& heights, int passes)
{
    std::vector<float> current = heights;
    for (int pass = 0; pass < passes; ++pass)
    {
        std::vector<float> next = current;
        // Adding to i instead of subtracting from the size keeps an empty list from wrapping
        // around to a huge bound.
        for (std::size_t i = 1; i + 1 < current.size(); ++i)
        {
            next[i] = (current[i - 1] + 2.0f * current[i] + current[i + 1]) / 4.0f;
        }
        current = std::move(next);
    }
    return current;
}

// Only adds points, so ClearPoints must run first when the old ones are to be replaced.
void TrackGenerator::CreatePoints(const std::vector<float>& heights)
{
    SplineMeshGenerator* builder = ResolveBuilder();
    if (builder == nullptr)
    {
        return;
    }
    for (std::size_t i = 0; i < heights.size(); ++i)
    {
        engine::GameObject* object =
            engine::GameObject::Create("Point_" + std::to_string(i), &builder->GetTransform());
        object->GetTransform().SetLocalPosition(
            engine::Vector3(0.0f, heights[i], pointSpacing * static_cast<float>(i)));
        auto* point = object->AddComponent<MeshSplinePoint>();
        point->width = roadWidth;
        point->profileScale = 1.0f;
    }
}

void TrackGenerator::ClearPoints()
{
    SplineMeshGenerator* builder = ResolveBuilder();
    if (builder == nullptr)
    {
        return;
    }
    engine::Transform& parent = builder->GetTransform();
    // Counts down so that a child removed at once does not shift the indices still to visit.
    // Children carrying either modifier stay; other direct children go, whether or not they hold a
    // MeshSplinePoint.
    for (int i = parent.ChildCount() - 1; i >= 0; --i)
    {
        engine::GameObject& child = parent.GetChild(i)->GetGameObject();
        if (child.IsPendingDestroy() || child.GetComponent<SplineMeshModifier>() != nullptr ||
            child.GetComponent<SplineMaterialModifier>() != nullptr)
        {
            continue;
        }
        // Deferred in play mode; the builder's refresh skips objects pending destruction.
        engine::Object::Destroy(&child);
    }
}

void TrackGenerator::PreviewHeights()
{
    random_.emplace(seed != 0 ? seed : kPreviewSeed);
    if (!CheckSpacing())
    {
        return;
    }
    const std::vector<float> heights = GenerateHeightProfile();
    std::string text = "=== Track Height Profile ===\n";
    // At 20 m spacing this prints a line every 100 m; the last point appears only when its index
    // is a multiple of the step.
    for (std::size_t i = 0; i < heights.size(); i += kPreviewEvery)
    {
        const float z = pointSpacing * static_cast<float>(i);
        text += engine::TextFormat::Format("Z={0,6:F0}m : Y={1,6:F1}m\n", z, heights[i]);
    }
    engine::Log::Info(text);
}

}  // namespace levels::RoadBuilder
