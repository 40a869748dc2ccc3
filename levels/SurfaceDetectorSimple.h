// SurfaceDetectorSimple: remembers the SurfaceZone its object is in and offers that zone's values, or the
// defaults outside every zone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "levels/SurfaceZone.h"

namespace engine
{
template <class T>
class TypeBuilder;
class Collider;
}  // namespace engine

namespace levels::RoadBuilder
{

class SurfaceDetectorSimple : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<SurfaceDetectorSimple>& t);

    int currentSurfaceType = 0;
    float currentSpeedMultiplier = 1.0f;
    float currentGripMultiplier = 1.0f;
    bool shouldLeaveTrails = false;
    engine::Color currentTrailColor = engine::Color::White();  // kept after leaving a zone

    int defaultSurfaceType = 0;           // surface outside every zone
    float defaultSpeedMultiplier = 1.0f;  // speed factor outside every zone
    float defaultGripMultiplier = 1.0f;   // grip factor outside every zone

    engine::Ref<SurfaceZone> currentZone;  // the zone entered last, until it is left

    void UpdateFromZone();  // copies the current zone's values
    void ResetToDefault();  // the defaults, trails off; the zone and trail colour stay

protected:
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void LeaveZone();
    bool inZone_ = false;  // a zone was entered and not yet left
};

}  // namespace levels::RoadBuilder
