/*
 * Keeps one current zone, copies its values on entry and puts the defaults back when it is left.
 * Leaving happens through the trigger exit or through the per-frame check, and both go through
 * LeaveZone so that the reference, the flag and the values change together. When zones overlap,
 * the one entered last wins.
 */
#include "levels/SurfaceDetectorSimple.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

namespace levels::RoadBuilder
{

void SurfaceDetectorSimple::Reflect(engine::TypeBuilder<SurfaceDetectorSimple>& t)
{
    using D = SurfaceDetectorSimple;
    t.Base<engine::Component>();
    t.Field("currentSurfaceType", &D::currentSurfaceType);
    t.Field("currentSpeedMultiplier", &D::currentSpeedMultiplier);
    t.Field("currentGripMultiplier", &D::currentGripMultiplier);
    t.Field("shouldLeaveTrails", &D::shouldLeaveTrails);
    t.Field("currentTrailColor", &D::currentTrailColor);
    t.Field("defaultSurfaceType", &D::defaultSurfaceType);
    t.Field("defaultSpeedMultiplier", &D::defaultSpeedMultiplier);
    t.Field("defaultGripMultiplier", &D::defaultGripMultiplier);
}

// The values are a snapshot: a zone edited while the object is inside shows its new values only
// after another call. Without a zone the current values stay as they are.
void SurfaceDetectorSimple::UpdateFromZone()
{
    const SurfaceZone* zone = currentZone.Get();
    if (zone == nullptr)
        return;
    currentSurfaceType = zone->surfaceType;
    currentSpeedMultiplier = zone->speedMultiplier;
    currentGripMultiplier = zone->gripMultiplier;
    shouldLeaveTrails = zone->leaveTrails;
    currentTrailColor = zone->trailColor;
}

void SurfaceDetectorSimple::ResetToDefault()
{
    currentSurfaceType = defaultSurfaceType;
    currentSpeedMultiplier = defaultSpeedMultiplier;
    currentGripMultiplier = defaultGripMultiplier;
    shouldLeaveTrails = false;
}

void SurfaceDetectorSimple::LeaveZone()
{
    currentZone = engine::Ref<SurfaceZone>();
    // The flag is kept apart from the reference because an empty reference alone cannot tell a
    // zone that vanished from never having been in one.
    inZone_ = false;
    ResetToDefault();
}

void SurfaceDetectorSimple::OnUpdate()
{
    // A zone destroyed or disabled around the car may never report the exit: it is left all the same.
    if (inZone_ && (!currentZone || !currentZone->Enabled()))
        LeaveZone();
}

void SurfaceDetectorSimple::OnTriggerEnter(engine::Collider& other)
{
    SurfaceZone* zone = other.GetComponent<SurfaceZone>();
    if (zone == nullptr)
        return;
    currentZone = zone;
    inZone_ = true;
    UpdateFromZone();
}

void SurfaceDetectorSimple::OnTriggerExit(engine::Collider& other)
{
    const SurfaceZone* zone = other.GetComponent<SurfaceZone>();
    // Entering B while still in A makes B current, so the later exit from A must not reset B's
    // values.
    if (zone != nullptr && zone == currentZone.Get())
        LeaveZone();
}

}  // namespace levels::RoadBuilder
