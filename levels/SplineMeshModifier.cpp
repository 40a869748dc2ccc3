/*
 * Computes how far a round stamp lifts or lowers the road at a world point. Horizontal distance
 * becomes a closeness u, which is smoothed, bent by the falloff, turned into a shape and scaled by
 * height. The generator refreshes the cached centre before each build, and the height query then
 * reads it for each vertex.
 */
#include "levels/SplineMeshModifier.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"

namespace levels::RoadBuilder
{

void SplineMeshModifier::Reflect(engine::TypeBuilder<SplineMeshModifier>& t)
{
    t.Base<engine::Component>();
    t.Field("type", &SplineMeshModifier::type);
    t.Field("radius", &SplineMeshModifier::radius).Tooltip("horizontal reach (m)");
    t.Field("height", &SplineMeshModifier::height).Tooltip("height at the centre (m); negative pushes down");
    t.Field("smoothness", &SplineMeshModifier::smoothness).Range(1.0, 5.0).Tooltip("smoothstep passes");
    t.Field("falloffType", &SplineMeshModifier::falloffType);
    t.Field("customCurve", &SplineMeshModifier::customCurve).Tooltip("shape of a Custom stamp over u 0..1");
}

namespace
{
// The stamp's wave was authored against this rounded value; full pi would shift every saved level.
constexpr float kWavePi = 3.14159f;
constexpr int kMaxSmoothPasses = 5;

float SmoothStep01(float u)
{
    return u * u * (3.0f - 2.0f * u);
}
}  // namespace

// The flag stays set afterwards, so a stamp moved later is still measured from its old centre
// until the next call.
void SplineMeshModifier::UpdateCache()
{
    cachedPosition = GetTransform().Position();
    cachedRadiusSq = radius * radius;
    cacheValid = true;
}

float SplineMeshModifier::GetHeightAt(const engine::Vector3& worldPos) const
{
    if (radius <= 0.0f)
    {
        return 0.0f;
    }
    const engine::Vector3 centre = cacheValid ? cachedPosition : GetTransform().Position();
    const float radiusSq = cacheValid ? cachedRadiusSq : radius * radius;
    const float dx = worldPos.x - centre.x;
    const float dz = worldPos.z - centre.z;
    const float distanceSq = dx * dx + dz * dz;
    if (distanceSq > radiusSq)
    {
        return 0.0f;
    }

    // u is 1 at the centre and 0 at the rim. With radius 15, a point 3.75 m away has u = 0.75; the
    // two default passes give about 0.84, then 0.93, and the Smooth falloff adds a third, about
    // 0.99.
    float u = 1.0f - std::sqrt(distanceSq) / radius;
    const int passes =
        engine::Mathf::Clamp(engine::Mathf::SaturatingFloatToInt(smoothness), 0, kMaxSmoothPasses);
    for (int pass = 0; pass < passes; ++pass)
    {
        u = SmoothStep01(u);
    }

    switch (falloffType)
    {
        case FalloffType::Smooth:
            u = SmoothStep01(u);
            break;
        case FalloffType::Linear:
            break;
        case FalloffType::Sharp:
            u = u * u;
            break;
        default:
        {
            const float rest = 1.0f - u;
            u = 1.0f - rest * rest * rest;
            break;
        }
    }

    float shape = 0.0f;
    switch (type)
    {
        case ModifierType::Hill:
            shape = u;
            break;
        case ModifierType::Pit:
            shape = -u;
            break;
        case ModifierType::Bump:
            shape = std::sqrt(u);
            break;
        case ModifierType::Wave:
            // Near zero at both centre and rim, with the peak at u = 0.5, so the stamp forms a
            // ring.
            shape = std::sin(kWavePi * u);
            break;
        default:
            // Points beyond the radius get 0, so a curve that is not 0 at u = 0 leaves a step at
            // the rim.
            shape = customCurve.Evaluate(u);
            break;
    }
    return shape * height;
}

}  // namespace levels::RoadBuilder
