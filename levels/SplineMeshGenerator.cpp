/*
 * Turns an ordered chain of child control points into one road mesh. A build samples the chain
 * into positions with width and direction, lays a row of vertices across the road at each sample,
 * lets stamps and zones change height and colour per vertex, and hands the result to the mesh
 * filter and collider. Editor commands build the whole chain, while the play-mode update builds a
 * window of it around a target. Both depend on the stored point list being refreshed after
 * children change, and on stamp caches being filled before vertices are computed.
 */
#include "levels/SplineMeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Stopwatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace levels::RoadBuilder
{

void SplineMeshGenerator::Reflect(engine::TypeBuilder<SplineMeshGenerator>& t)
{
    using G = SplineMeshGenerator;
    t.Base<engine::Component>().Requires<engine::MeshFilter>();
    t.Field("profileCurve", &G::profileCurve)
        .Tooltip("cross-section: x across the road -1..1, y height factor");
    t.Field("profileHeight", &G::profileHeight).Tooltip("metres per unit of the profile curve");
    t.Field("defaultWidth", &G::defaultWidth);
    t.Field("profileResolution", &G::profileResolution).Range(3, 100).Tooltip("quads across the road");
    t.Field("segmentsPerMeter", &G::segmentsPerMeter).Range(0.1, 5.0).Tooltip("samples per metre of path");
    t.Field("smoothPath", &G::smoothPath).Tooltip("Catmull-Rom smoothing and the smoothingSteps minimum");
    t.Field("smoothingSteps", &G::smoothingSteps).Range(1, 50).Tooltip("minimum samples per segment");
    t.Field("uvScaleLength", &G::uvScaleLength).Tooltip("V coordinate per metre travelled");
    t.Field("applyHeightModifiers", &G::applyHeightModifiers).Tooltip("use the height stamps below");
    t.Field("heightBlendMode", &G::heightBlendMode);
    t.Field("useVertexColors", &G::useVertexColors).Tooltip("write material weights from the zones below");
    t.Field("generateCollider", &G::generateCollider).Tooltip("give the mesh to a mesh collider");
    t.Field("closedLoop", &G::closedLoop).Tooltip("the path is a ring");
    t.Field("autoUpdate", &G::autoUpdate).Tooltip("Add Point rebuilds at once");
    t.Field("useStreaming", &G::useStreaming);
    t.Field("streamingTarget", &G::streamingTarget).Tooltip("what the window follows; none = main camera");
    t.Field("streamingDistanceForward", &G::streamingDistanceForward).Tooltip("chain kept ahead (m)");
    t.Field("streamingDistanceBack", &G::streamingDistanceBack).Tooltip("chain kept behind (m)");
    t.Field("points", &G::points).Hidden();
    t.Command("Generate Mesh", &G::GenerateMesh);
    t.Command("Add Point", &G::AddPoint);
}

namespace
{

constexpr float kAddPointStep = 20.0f;       // metres between a new point and the last one
constexpr float kMinDirectionSqr = 0.001f;   // shorter tangents and rights fall back to world axes
constexpr float kMinZoneInfluence = 0.001f;  // weaker zone weights leave the colour alone
constexpr std::size_t kMaxUInt16Vertices = 65535;

struct PointData
{
    engine::Vector3 position;
    float width;
    float profileScale;
};

// The length test runs on the normalised vector, so only one that Normalized leaves near zero
// takes the fallback.
engine::Vector3 DirectionOr(const engine::Vector3& v, const engine::Vector3& fallback)
{
    const engine::Vector3 unit = v.Normalized();
    return unit.SqrMagnitude() < kMinDirectionSqr ? fallback : unit;
}

}  // namespace

engine::AnimationCurve SplineMeshGenerator::DefaultProfile()
{
    return engine::AnimationCurve{{-1.0f, 0.0f}, {-0.3f, -1.0f}, {0.3f, -1.0f}, {1.0f, 0.0f}};
}

void SplineMeshGenerator::OnEnable()
{
    meshFilter_ = GetComponent<engine::MeshFilter>();
    meshCollider_ = GetComponent<engine::MeshCollider>();
}

void SplineMeshGenerator::OnUpdate()
{
    if (!engine::Runtime::IsPlaying() || !useStreaming || points.size() <= 1)
    {
        return;
    }
    engine::Transform* target = FindStreamingTarget();
    if (target == nullptr)
    {
        return;
    }
    const engine::Vector3 targetPosition = target->Position();
    const int nearest = FindNearestPointIndex(targetPosition);
    // Rebuilds only when the nearest control point changes, not on each movement of the target.
    // The stored index starts at -1, which no search returns, so the first frame with a target
    // builds. Edits that leave the nearest index alone do not trigger a rebuild.
    if (nearest == lastNearestPointIndex)
    {
        return;
    }
    lastNearestPointIndex = nearest;
    GenerateStreamingMesh(targetPosition);
}

engine::Transform* SplineMeshGenerator::FindStreamingTarget() const
{
    if (engine::Transform* target = streamingTarget.Get())
    {
        return target;
    }
    // Seam: the main camera lives in engine/camera, which the level tools do not link. Until the camera
    // rig offers a lookup that engine/core can see, a window without an explicit target stays idle.
    return nullptr;
}

void SplineMeshGenerator::GenerateMesh()
{
    RefreshPoints();
    GenerateMeshInternal(points, true);
}

// The list is refreshed twice: first so the position and name come from the current chain, then so
// the new child is in the list before the optional rebuild. An empty chain starts at the
// generator's own position.
void SplineMeshGenerator::AddPoint()
{
    RefreshPoints();
    engine::Vector3 position = GetTransform().Position();
    if (!points.empty())
    {
        const engine::Transform& last = points.back()->GetTransform();
        position = last.Position() + last.Forward() * kAddPointStep;
    }
    engine::GameObject* object =
        engine::GameObject::Create("Point_" + std::to_string(points.size()), &GetTransform());
    object->GetTransform().SetPosition(position);
    object->AddComponent<MeshSplinePoint>()->width = defaultWidth;
    RefreshPoints();
    if (autoUpdate)
    {
        GenerateMeshInternal(points, true);
    }
}

// Child order is road order. A child without a MeshSplinePoint is given one, so this call can
// change the scene, and a helper object placed directly below the generator becomes part of the
// road.
void SplineMeshGenerator::RefreshPoints()
{
    points.clear();
    for (engine::Transform* child : GetTransform().Children())
    {
        engine::GameObject& object = child->GetGameObject();
        // A point deleted in play mode stays a child until the frame ends; it must not rejoin the chain.
        if (object.IsPendingDestroy())
        {
            continue;
        }
        // Tested before the point lookup; otherwise a stamp or zone would be given a
        // MeshSplinePoint and pull the road through itself.
        if (object.GetComponent<SplineMeshModifier>() != nullptr ||
            object.GetComponent<SplineMaterialModifier>() != nullptr)
        {
            continue;
        }
        MeshSplinePoint* point = object.GetComponent<MeshSplinePoint>();
        if (point == nullptr)
        {
            point = object.AddComponent<MeshSplinePoint>();
            point->width = defaultWidth;
        }
        points.emplace_back(point);
    }
}

// Samples the list as it stands, so RefreshPoints has to run first when children were added,
// removed or reordered.
std::vector<SplineMeshSample> SplineMeshGenerator::BuildSamples()
{
    return BuildSamplesFromPoints(points, true);
}

engine::Vector3 SplineMeshGenerator::CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                                const engine::Vector3& p2, const engine::Vector3& p3, float t)
{
    return engine::Mathf::CatmullRom(p0, p1, p2, p3, t);
}

std::vector<SplineMeshSample> SplineMeshGenerator::BuildSamplesFromPoints(const PointList& list,
                                                                          bool closesRing) const
{
    std::vector<PointData> pointData;
    pointData.reserve(list.size());
    for (const engine::Ref<MeshSplinePoint>& ref : list)
    {
        if (const MeshSplinePoint* point = ref.Get())
        {
            pointData.push_back({point->GetTransform().Position(), point->width, point->profileScale});
        }
    }
    std::vector<SplineMeshSample> samples;
    const int n = static_cast<int>(pointData.size());
    if (n < 2)
    {
        return samples;
    }

    // A ring needs three points, since two would only run out and back, and a curve needs four,
    // one for each Catmull-Rom input. The count is of live points, because dead references were
    // dropped above.
    const bool ring = closesRing && closedLoop && n > 2;
    const bool curved = smoothPath && n > 3;
    const int segmentCount = ring ? n : n - 1;
    std::vector<engine::Vector3> positions;
    for (int k = 0; k < segmentCount; ++k)
    {
        // The outer neighbours steer the curve. An open chain repeats its end point, so segment 0
        // uses point 0 as both p0 and p1, while a ring wraps: with four points, segment 3 runs
        // from 3 to 0, with 2 before and 1 after.
        const int next = ring ? (k + 1) % n : k + 1;
        const int before = ring ? (k - 1 + n) % n : std::max(k - 1, 0);
        const int after = ring ? (k + 2) % n : std::min(k + 2, n - 1);
        const PointData& from = pointData[static_cast<std::size_t>(k)];
        const PointData& to = pointData[static_cast<std::size_t>(next)];
        const engine::Vector3& p0 = pointData[static_cast<std::size_t>(before)].position;
        const engine::Vector3& p3 = pointData[static_cast<std::size_t>(after)].position;

        const float distance = engine::Vector3::Distance(from.position, to.position);
        // The count follows the straight distance between the points, not the curve's length. At 1
        // sample per metre, 45.5 m gives 46 steps; 5 m gives 5, raised to 20 by the default
        // smoothing. The minimum of 1 keeps coincident points from dividing by zero below.
        int count = std::max(1, engine::Mathf::SaturatingFloatToInt(std::ceil(distance * segmentsPerMeter)));
        if (smoothPath)
        {
            count = std::max(count, smoothingSteps);
        }
        const bool lastSegment = k == segmentCount - 1;
        // A segment's end is the next one's start, so only the last segment emits t = 1; otherwise
        // shared points would add zero-length quads. Three open points at 20 steps per segment
        // give 20 + 21 = 41 samples. A ring's last sample lands on its first point again, giving
        // the seam a second row with its own V.
        const int lastIndex = lastSegment ? count : count - 1;

        // Sample i's tangent points at the position of t = (i + 1) / c, which is sample i + 1's own.
        positions.resize(static_cast<std::size_t>(count) + 1);
        for (int i = 0; i <= count; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            positions[static_cast<std::size_t>(i)] =
                curved ? CatmullRom(p0, from.position, to.position, p3, t)
                       : engine::Vector3::Lerp(from.position, to.position, t);
        }
        for (int i = 0; i <= lastIndex; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            SplineMeshSample sample;
            sample.position = positions[static_cast<std::size_t>(i)];
            sample.width = engine::Mathf::Lerp(from.width, to.width, t);
            sample.profileScale = engine::Mathf::Lerp(from.profileScale, to.profileScale, t);
            const engine::Vector3 direction =
                i < count ? positions[static_cast<std::size_t>(i) + 1] - sample.position
                          : to.position - from.position;
            sample.tangent = DirectionOr(direction, engine::Vector3::Forward());
            // Crossing with world up keeps the right vector horizontal, so the road does not bank,
            // and a control point's own rotation does not enter. A vertical tangent gives a zero
            // cross product and takes the fallback.
            sample.right = DirectionOr(engine::Vector3::Cross(engine::Vector3::Up(), sample.tangent),
                                       engine::Vector3::Right());
            samples.push_back(sample);
        }
    }
    return samples;
}

void SplineMeshGenerator::GenerateMeshForRange(int startIndex, int endIndex)
{
    const int count = static_cast<int>(points.size());
    if (count <= 1 || startIndex < 0 || startIndex >= endIndex || endIndex >= count)
    {
        engine::Log::Warning("Invalid range: {0} to {1}, points: {2}", startIndex, endIndex, count);
        return;
    }
    // The + 1 includes endIndex, as the iterator end is exclusive. Ring closing is off, so a
    // window on a closed loop does not bridge the last point and the first.
    const PointList window(points.begin() + startIndex, points.begin() + endIndex + 1);
    GenerateMeshInternal(window, false);
}

// Distance is measured in 3D, so height counts. Ties keep the lower index, and a list with no live
// point also returns 0.
int SplineMeshGenerator::FindNearestPointIndex(const engine::Vector3& position) const
{
    int nearest = 0;
    float nearestDistance = 0.0f;
    bool found = false;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const MeshSplinePoint* point = points[i].Get();
        if (point == nullptr)
        {
            continue;
        }
        const float distance = engine::Vector3::Distance(position, point->GetTransform().Position());
        if (!found || distance < nearestDistance)
        {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
            found = true;
        }
    }
    return nearest;
}

void SplineMeshGenerator::GenerateStreamingMesh(const engine::Vector3& targetPosition)
{
    if (points.size() <= 1)
    {
        return;
    }
    // The refresh may shift indices, so the nearest one is searched again. It also lets positionOf
    // dereference without a test, as each entry now belongs to a current child.
    RefreshPoints();
    const int nearest = FindNearestPointIndex(targetPosition);
    streamingStartIndex = nearest;
    streamingEndIndex = nearest;
    auto positionOf = [this](int index)
    {
        return points[static_cast<std::size_t>(index)]->GetTransform().Position();
    };

    // Walks outward from the nearest point, summing distances between neighbours; a point joins
    // while the sum stays within the limit. With points 20 m apart and default limits, nearest 10
    // gives 8 to 15: 40 m back, as 60 exceeds 50, and exactly 100 m ahead. If both neighbours are
    // too far, start equals end, the range is rejected and the current mesh stays.
    float travelled = 0.0f;
    for (int i = nearest; i > 0; --i)
    {
        travelled += engine::Vector3::Distance(positionOf(i), positionOf(i - 1));
        if (travelled > streamingDistanceBack)
        {
            break;
        }
        streamingStartIndex = i - 1;
    }
    travelled = 0.0f;
    const int last = static_cast<int>(points.size()) - 1;
    for (int i = nearest; i < last; ++i)
    {
        travelled += engine::Vector3::Distance(positionOf(i), positionOf(i + 1));
        if (travelled > streamingDistanceForward)
        {
            break;
        }
        streamingEndIndex = i + 1;
    }
    GenerateMeshForRange(streamingStartIndex, streamingEndIndex);
}

void SplineMeshGenerator::GenerateMeshInternal(const PointList& list, bool closesRing)
{
    if (list.size() < 2)
    {
        engine::Log::Error("Нужно минимум 2 точки!");
        return;
    }
    const engine::Stopwatch stopwatch = engine::Stopwatch::StartNew();

    // Cleared even when a feature is off, so switching it off removes its old stamps or zones from
    // the next build.
    heightModifiers.clear();
    materialModifiers.clear();
    if (applyHeightModifiers)
    {
        for (SplineMeshModifier* stamp : GetGameObject().GetComponentsInChildren<SplineMeshModifier>())
        {
            // BuildMesh reads the cached position, so without this a moved stamp would still act
            // at its old place.
            stamp->UpdateCache();
            heightModifiers.emplace_back(stamp);
        }
    }
    if (useVertexColors)
    {
        for (SplineMaterialModifier* zone : GetGameObject().GetComponentsInChildren<SplineMaterialModifier>())
        {
            materialModifiers.emplace_back(zone);
        }
    }

    const std::vector<SplineMeshSample> samples = BuildSamplesFromPoints(list, closesRing);
    // Two list entries can hold fewer than two live points; the existing mesh then stays.
    if (samples.size() < 2)
    {
        return;
    }
    engine::MeshPtr mesh = BuildMesh(samples);
    if (mesh == nullptr)
    {
        return;
    }
    ApplyMesh(mesh);

    engine::Log::Info("Меш сгенерирован: {0} вершин, {1} треугольников, время: {2}мс ({3:F3}с)",
                      mesh->vertices.size(), mesh->triangles.size() / 3, stopwatch.ElapsedMilliseconds(),
                      stopwatch.ElapsedSeconds());
}

engine::MeshPtr SplineMeshGenerator::BuildMesh(const std::vector<SplineMeshSample>& samples) const
{
    // A resolution of 0 would divide by zero in the column ratio.
    if (profileResolution < 1)
    {
        engine::Log::Error("profileResolution должно быть не меньше 1, сейчас {0}", profileResolution);
        return nullptr;
    }

    // Stamps and zones live on the generator's own subtree; a build reads them without handle lookups.
    std::vector<const SplineMeshModifier*> stamps;
    for (const engine::Ref<SplineMeshModifier>& ref : heightModifiers)
    {
        if (const SplineMeshModifier* stamp = ref.Get(); stamp != nullptr && stamp->Enabled())
        {
            stamps.push_back(stamp);
        }
    }
    std::vector<const SplineMaterialModifier*> zones;
    for (const engine::Ref<SplineMaterialModifier>& ref : materialModifiers)
    {
        if (const SplineMaterialModifier* zone = ref.Get(); zone != nullptr && zone->Enabled())
        {
            zones.push_back(zone);
        }
    }
    const bool additive = heightBlendMode == HeightBlendMode::Additive;
    // Additive sums the stamps; otherwise the highest rise is added to the deepest drop, so
    // overlapping hills do not pile up. Heights 4, 6 and -3 give 7 when additive, else 6 - 3 = 3.
    auto stampHeightAt = [&](const engine::Vector3& q)
    {
        float sum = 0.0f;
        float highest = 0.0f;
        float deepest = 0.0f;
        for (const SplineMeshModifier* stamp : stamps)
        {
            const float h = stamp->GetHeightAt(q);
            sum += h;
            highest = std::max(highest, h);
            deepest = std::min(deepest, h);
        }
        return additive ? sum : highest + deepest;
    };

    // The cross-section is the same for every sample: evaluate the curve once per column.
    const int resolution = profileResolution;
    const std::size_t columns = static_cast<std::size_t>(resolution) + 1;
    std::vector<float> across(columns);
    std::vector<float> profile(columns);
    std::vector<float> uCoordinate(columns);
    // Maps g from 0..1 to the curve's -1..1. At 30 quads, column 15 has g = 0.5 and reads the
    // curve at 0, where the default profile is -1: with profileHeight 10 and scale 1, the floor
    // lies 10 m below the control points.
    for (int i = 0; i <= resolution; ++i)
    {
        const float ratio = static_cast<float>(i) / static_cast<float>(resolution);
        const float g = engine::Mathf::Clamp01(ratio);
        across[static_cast<std::size_t>(i)] = g;
        profile[static_cast<std::size_t>(i)] = profileCurve.Evaluate(2.0f * g - 1.0f);
        uCoordinate[static_cast<std::size_t>(i)] = ratio;
    }

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "SplineMesh";
    const std::size_t vertexCount = samples.size() * columns;
    mesh->vertices.resize(vertexCount);
    mesh->uv.resize(vertexCount);
    mesh->colors.resize(vertexCount);

    const engine::Vector3 origin = GetTransform().Position();
    // V follows distance, not sample count: at 0.1 per metre, 10 m advance it by 1. It restarts
    // with each build, so a window counts from its own first sample.
    float travelled = 0.0f;
    std::size_t v = 0;
    for (std::size_t a = 0; a < samples.size(); ++a)
    {
        const SplineMeshSample& sample = samples[a];
        if (a > 0)
        {
            travelled += engine::Vector3::Distance(sample.position, samples[a - 1].position);
        }
        const float vCoordinate = travelled * uvScaleLength;
        for (std::size_t i = 0; i < columns; ++i, ++v)
        {
            const float offset = sample.width * across[i] - sample.width / 2.0f;
            const float h = sample.profileScale * profile[i] * profileHeight;
            // q lies on the flat cross-section, before any height is added. Stamps and zones can
            // both be asked there because they measure horizontal distance only.
            const engine::Vector3 q = sample.position + sample.right * offset;
            const float stampHeight = stamps.empty() ? 0.0f : stampHeightAt(q);
            mesh->vertices[v] = q + engine::Vector3(0.0f, h + stampHeight, 0.0f) - origin;
            mesh->uv[v] = engine::Vector2(uCoordinate[i], vCoordinate);

            // Alpha starts at zero too, since it carries material 4 rather than opacity. Zones of
            // one material keep the strongest weight, so 0.4 and 0.7 give 0.7, while different
            // materials fill their channels independently and can sum above 1.
            engine::Color colour(0.0f, 0.0f, 0.0f, 0.0f);
            for (const SplineMaterialModifier* zone : zones)
            {
                const int channel = zone->materialIndex;
                if (channel < 1 || channel > 4)
                {
                    continue;
                }
                const float influence = zone->GetInfluenceAt(q);
                if (influence > kMinZoneInfluence)
                {
                    colour[channel - 1] = std::max(colour[channel - 1], influence);
                }
            }
            mesh->colors[v] = colour;
        }
    }

    const std::size_t quadRows = samples.size() - 1;
    mesh->triangles.resize(quadRows * static_cast<std::size_t>(resolution) * 6);
    std::size_t index = 0;
    const auto width = static_cast<uint32_t>(columns);
    for (uint32_t a = 0; a < quadRows; ++a)
    {
        for (uint32_t i = 0; i < static_cast<uint32_t>(resolution); ++i)
        {
            // Vertices were written row by row, so the one ahead is a full row of columns later.
            // With 31 columns, row 1 and quad 2 give here = 33 and ahead = 64, hence triangles 33,
            // 64, 34 and 34, 64, 65. This winding faces a level road upwards; swapping two indices
            // would flip it.
            const uint32_t here = a * width + i;
            const uint32_t ahead = here + width;
            mesh->triangles[index++] = here;
            mesh->triangles[index++] = ahead;
            mesh->triangles[index++] = here + 1;
            mesh->triangles[index++] = here + 1;
            mesh->triangles[index++] = ahead;
            mesh->triangles[index++] = ahead + 1;
        }
    }

    // With 31 columns, 2114 samples give 65534 vertices and keep the default format, while 2115
    // give 65565 and switch.
    if (vertexCount > kMaxUInt16Vertices)
    {
        mesh->indexFormat = engine::IndexFormat::UInt32;
        engine::Log::Warning("Меш: {0} вершин больше 65535, индексы 32-битные", vertexCount);
    }
    // Normals need the final vertices and triangles, and tangents build on normals and UVs, so
    // this order matters.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    mesh->RecalculateTangents();
    mesh->MarkChanged();
    return mesh;
}

void SplineMeshGenerator::ApplyMesh(const engine::MeshPtr& mesh)
{
    engine::MeshFilter* filter = meshFilter_.Get();
    if (filter == nullptr)
    {
        filter = GetGameObject().GetOrAddComponent<engine::MeshFilter>();
        meshFilter_ = filter;
    }
    // Meshes are shared: swapping the holder's mesh only drops this holder's reference, so a mesh that came
    // from elsewhere stays with its other users and a replaced road mesh goes once nothing holds it.
    filter->SetSharedMesh(mesh);

    // With this off, a collider already on the object keeps the mesh it had.
    if (generateCollider)
    {
        engine::MeshCollider* collider = meshCollider_.Get();
        if (collider == nullptr)
        {
            collider = GetGameObject().GetOrAddComponent<engine::MeshCollider>();
            meshCollider_ = collider;
        }
        collider->SetSharedMesh(mesh);
    }
}

}  // namespace levels::RoadBuilder
