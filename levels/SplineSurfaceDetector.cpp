/*
 * Casts a ray straight down, blends the vertex colours of the triangle it hits and picks the
 * strongest of five materials. CheckSurface and CheckSurfaceAt differ in where the ray starts;
 * both end in GetMaterialAtHit, which writes the stored weights and index. Each failed test
 * returns 0 before that write, so a returned 0 can mean material 0 or no reading, while the stored
 * values still describe the last hit that could be read.
 */
#include "levels/SplineSurfaceDetector.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"

namespace levels::RoadBuilder
{

namespace
{
constexpr float kRayLift = 0.5f;  // CheckSurfaceAt starts this far above the point (m)
}  // namespace

void SplineSurfaceDetector::Reflect(engine::TypeBuilder<SplineSurfaceDetector>& t)
{
    using D = SplineSurfaceDetector;
    t.Base<engine::Component>();
    t.Field("checkPoint", &D::checkPoint).Tooltip("where the ray starts; none = this object");
    t.Field("rayDistance", &D::rayDistance);
    t.Field("groundLayer", &D::groundLayer);
}

void SplineSurfaceDetector::OnUpdate()
{
    CheckSurface();
}

int SplineSurfaceDetector::CheckSurface()
{
    // The fallback is stored in the field, so later calls and readers of checkPoint see this
    // object's transform too.
    if (!checkPoint)
        checkPoint = &GetTransform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(checkPoint->Position(), engine::Vector3::Down(), hit, rayDistance,
                                  groundLayer))
        return 0;
    return GetMaterialAtHit(hit);
}

int SplineSurfaceDetector::CheckSurfaceAt(const engine::Vector3& position)
{
    engine::RaycastHit hit;
    // The length grows by the same lift, so the ray still ends rayDistance below the point.
    if (!engine::Physics::Raycast(position + engine::Vector3::Up() * kRayLift, engine::Vector3::Down(), hit,
                                  rayDistance + kRayLift, groundLayer))
        return 0;
    return GetMaterialAtHit(hit);
}

int SplineSurfaceDetector::GetMaterialAtHit(const engine::RaycastHit& hit)
{
    const auto* collider = dynamic_cast<const engine::MeshCollider*>(hit.collider);
    if (collider == nullptr || !collider->SharedMesh())
        return 0;
    const engine::Mesh& mesh = *collider->SharedMesh();
    // Colours are one per vertex or absent; a mesh breaking that has no usable weights.
    if (mesh.colors.empty() || mesh.colors.size() != mesh.vertices.size())
        return 0;
    // Triangle t owns indices 3t to 3t + 2, so triangle 4 reads 12, 13 and 14. The product is
    // 64-bit so a large index cannot overflow, and a negative one fails the test below.
    const long long first = 3LL * hit.triangleIndex;
    if (first < 0 || first + 2 >= static_cast<long long>(mesh.triangles.size()))
        return 0;
    const auto at = static_cast<std::size_t>(first);
    const uint32_t i0 = mesh.triangles[at];
    const uint32_t i1 = mesh.triangles[at + 1];
    const uint32_t i2 = mesh.triangles[at + 2];
    if (std::max({i0, i1, i2}) >= mesh.colors.size())
        return 0;
    const engine::Vector3& b = hit.barycentricCoordinate;
    const engine::Color c = mesh.colors[i0] * b.x + mesh.colors[i1] * b.y + mesh.colors[i2] * b.z;
    // Material 0 has no channel and gets what the other four leave of 1: channels 0.2, 0.5, 0, 0
    // give weights 0.3, 0.2, 0.5, 0, 0, so material 2 wins. Channels adding up to more than 1
    // leave it at 0.
    materialWeights = {std::max(0.0f, 1.0f - (c.r + c.g + c.b + c.a)), c.r, c.g, c.b, c.a};
    // The comparison is strict, so a tie goes to the lower index.
    int best = 0;
    for (int k = 1; k < 5; ++k)
        if (materialWeights[static_cast<std::size_t>(k)] > materialWeights[static_cast<std::size_t>(best)])
            best = k;
    currentMaterialIndex = best;
    return best;
}

}  // namespace levels::RoadBuilder
