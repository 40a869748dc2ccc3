/*
 * Describes the road control point's fields to the type registry, with the limits and hints
 * attached to them.
 */
#include "levels/MeshSplinePoint.h"

#include "engine/reflect/TypeRegistry.h"

namespace levels::RoadBuilder
{

void MeshSplinePoint::Reflect(engine::TypeBuilder<MeshSplinePoint>& t)
{
    t.Base<engine::Component>();
    t.Field("width", &MeshSplinePoint::width);
    // The limits repeat the range noted beside the member in the header, so change both together;
    // width is registered without limits.
    t.Field("profileScale", &MeshSplinePoint::profileScale)
        .Range(0.1, 3.0)
        .Tooltip("cross-section depth factor (1 = normal, 2 = twice as deep)");
    t.Field("useCustomProfile", &MeshSplinePoint::useCustomProfile)
        .Tooltip("the guide draws customProfile instead of the builder's curve");
    t.Field("customProfile", &MeshSplinePoint::customProfile).Tooltip("cross-section drawn by the guide");
    t.Field("uvOffset", &MeshSplinePoint::uvOffset).Tooltip("V offset drawn by the guide (m)");
}

}  // namespace levels::RoadBuilder
