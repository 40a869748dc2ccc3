/*
 * Describes the control point to the reflection system: its component base, the names of its four
 * fields, a 0.1 to 3 range for the depth factor and tooltips for three of them.
 */
#include "levels/terrain/SplinePoint.h"

#include "engine/reflect/TypeRegistry.h"

namespace levels::RoadBuilder::terrain
{

void SplinePoint::Reflect(engine::TypeBuilder<SplinePoint>& t)
{
    t.Base<engine::Component>();
    t.Field("width", &SplinePoint::width);
    t.Field("depthMultiplier", &SplinePoint::depthMultiplier).Range(0.1, 3.0).Tooltip("profile depth factor");
    t.Field("useCustomProfile", &SplinePoint::useCustomProfile).Tooltip("the guide draws customProfile");
    t.Field("customProfile", &SplinePoint::customProfile).Tooltip("profile drawn by the guide");
}

}  // namespace levels::RoadBuilder::terrain
