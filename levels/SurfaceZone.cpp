/*
 * Registers the zone's fields for reflection and, on reset, makes the object's box collider a
 * trigger.
 */
#include "levels/SurfaceZone.h"

#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace levels::RoadBuilder
{

void SurfaceZone::Reflect(engine::TypeBuilder<SurfaceZone>& t)
{
    using Z = SurfaceZone;
    t.Base<engine::Component>().Requires<engine::BoxCollider>();
    t.Field("surfaceType", &Z::surfaceType).Tooltip("0 asphalt, 1 mud, 2 sand, ...");
    // The range belongs to the field's description; code that assigns the member directly is not
    // clamped by it.
    t.Field("speedMultiplier", &Z::speedMultiplier).Range(0.1, 2.0).Tooltip("top-speed factor (0.5 = half)");
    t.Field("gripMultiplier", &Z::gripMultiplier).Range(0.1, 2.0).Tooltip("grip factor");
    t.Field("leaveTrails", &Z::leaveTrails);
    t.Field("trailColor", &Z::trailColor);
    t.Field("gizmoColor", &Z::gizmoColor);
}

void SurfaceZone::OnReset()
{
    // SurfaceDetectorSimple learns of zones through trigger events alone, so the box has to be a
    // trigger for the zone to take effect.
    if (auto* box = GetComponent<engine::BoxCollider>())
        box->SetIsTrigger(true);
}

}  // namespace levels::RoadBuilder
