/*
 * Registers a material zone's settings and computes how strongly it paints a world point. The
 * weight is full in the middle, fades linearly over an outer band and is zero beyond the radius.
 */
#include "levels/SplineMaterialModifier.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace levels::RoadBuilder
{

void SplineMaterialModifier::Reflect(engine::TypeBuilder<SplineMaterialModifier>& t)
{
    t.Base<engine::Component>();
    t.Field("materialIndex", &SplineMaterialModifier::materialIndex)
        .Tooltip("material 1-4, painted into the colour channel R, G, B or A");
    t.Field("radius", &SplineMaterialModifier::radius).Tooltip("horizontal reach (m)");
    t.Field("edgeSoftness", &SplineMaterialModifier::edgeSoftness)
        .Range(0.0, 1.0)
        .Tooltip("0 = hard edge, 1 = very soft");
}

float SplineMaterialModifier::GetInfluenceAt(const engine::Vector3& worldPos) const
{
    if (radius <= 0.0f)
    {
        return 0.0f;
    }
    const engine::Vector3 centre = GetTransform().Position();
    const float dx = worldPos.x - centre.x;
    const float dz = worldPos.z - centre.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    if (distance > radius)
    {
        return 0.0f;
    }
    const float relative = distance / radius;
    // The fade covers the outer share of the radius. With radius 15 and softness 0.3, full weight
    // holds to 10.5 m; 12.75 m gives 1 - (0.85 - 0.7) / 0.3 = 0.5.
    if (edgeSoftness > 0.0f && relative > 1.0f - edgeSoftness)
    {
        return 1.0f - (relative - (1.0f - edgeSoftness)) / edgeSoftness;
    }
    return 1.0f;
}

}  // namespace levels::RoadBuilder
