// SplineMeshGenerator: sweeps a road cross-section along its child control points into one mesh, shaped by
// height stamps and tinted by material zones; in play mode it can rebuild only a window around a target.
//
// Vertex colours carry material weights: R, G, B, A are materials 1-4, and material 0 (plain road) weighs
// max(0, 1 - R - G - B - A). The run-time surface layer paints and reads the same channels.
// The mesh is placed in the generator's frame by translation only: rotating or scaling the generator's
// object moves the mesh away from its points, and saved levels rely on that.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "levels/HeightBlendMode.h"
#include "levels/MeshSplinePoint.h"
#include "levels/SplineMaterialModifier.h"
#include "levels/SplineMeshModifier.h"
#include "levels/SplineMeshSample.h"

namespace engine
{
template <class T>
class TypeBuilder;
class MeshFilter;
class MeshCollider;
class Transform;
}  // namespace engine

namespace levels::RoadBuilder
{

class SplineMeshGenerator : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<SplineMeshGenerator>& t);

    using PointList = std::vector<engine::Ref<MeshSplinePoint>>;

    // Designer settings, in inspector order.
    engine::AnimationCurve profileCurve = DefaultProfile();  // cross-section: x across -1..1, y height factor
    float profileHeight = 10.0f;                             // metres per unit of the profile curve (m)
    float defaultWidth = 50.0f;                              // width given to new control points (m)
    int profileResolution = 30;     // quads across the road, 3-100; a sample has this + 1 vertices
    float segmentsPerMeter = 1.0f;  // samples per metre of control-point distance, 0.1-5 (1/m)
    bool smoothPath = true;      // Catmull-Rom path (with more than 3 points) and the smoothingSteps minimum
    int smoothingSteps = 20;     // minimum samples per segment when smoothing, 1-50
    float uvScaleLength = 0.1f;  // V coordinate per metre travelled (1/m)
    bool applyHeightModifiers = true;  // use the SplineMeshModifier stamps below this object
    HeightBlendMode heightBlendMode = HeightBlendMode::SmoothBlend;  // how overlapping stamps combine
    bool useVertexColors = true;   // write material weights from the SplineMaterialModifier zones
    bool generateCollider = true;  // give the mesh to the object's mesh collider (added when missing)
    bool closedLoop = false;       // the path is a ring (more than two points)
    bool autoUpdate = false;       // "Add Point" rebuilds at once
    bool useStreaming = false;     // play mode: build only a window around the target
    engine::Ref<engine::Transform> streamingTarget;  // what the window follows; empty = the main camera
    float streamingDistanceForward = 100.0f;  // control-point chain kept ahead of the nearest point (m)
    float streamingDistanceBack = 50.0f;      // control-point chain kept behind it (m)

    // The ordered control points; stored with the scene, hidden from the inspector.
    PointList points;

    // Run-time state.
    int streamingStartIndex = 0;
    int streamingEndIndex = -1;
    int lastNearestPointIndex = -1;
    std::vector<engine::Ref<SplineMeshModifier>> heightModifiers;        // stamps found at the last build
    std::vector<engine::Ref<SplineMaterialModifier>> materialModifiers;  // zones found at the last build

    void GenerateMesh();   // editor "Generate Mesh": refresh the points, then build the whole chain
    void AddPoint();       // editor "Add Point": a new point 20 m along the last point's forward
    void RefreshPoints();  // rebuilds `points` from the direct children (stamps and zones skipped)

    std::vector<SplineMeshSample> BuildSamples();  // the whole chain, closing the ring when closedLoop
    // A given list; closesRing marks the generator's own full list, the only list that may close a ring.
    std::vector<SplineMeshSample> BuildSamplesFromPoints(const PointList& list,
                                                         bool closesRing = false) const;

    void GenerateMeshForRange(int startIndex, int endIndex);  // points startIndex..endIndex inclusive
    void GenerateStreamingMesh(const engine::Vector3& targetPosition);
    int FindNearestPointIndex(const engine::Vector3& position) const;
    std::pair<int, int> GetStreamingRange() const { return {streamingStartIndex, streamingEndIndex}; }

    static engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                      const engine::Vector3& p2, const engine::Vector3& p3, float t);

protected:
    bool RunsInEditMode() const override { return true; }
    void OnEnable() override;
    void OnUpdate() override;

private:
    // Zero-tangent keys (-1, 0), (-0.3, -1), (0.3, -1), (1, 0): walls at the edges, a flat floor between.
    static engine::AnimationCurve DefaultProfile();
    void GenerateMeshInternal(const PointList& list, bool closesRing);
    engine::MeshPtr BuildMesh(const std::vector<SplineMeshSample>& samples) const;
    void ApplyMesh(const engine::MeshPtr& mesh);
    engine::Transform* FindStreamingTarget() const;

    engine::Ref<engine::MeshFilter> meshFilter_;
    engine::Ref<engine::MeshCollider> meshCollider_;
};

}  // namespace levels::RoadBuilder
