// SurfaceZone: a box-shaped trigger area that gives the car inside it a surface type, speed and grip
// factors and a trail colour (read by SurfaceDetectorSimple).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace levels::RoadBuilder
{

class SurfaceZone : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<SurfaceZone>& t);

    int surfaceType = 0;           // 0 asphalt, 1 mud, 2 sand, ... as the level designers assign them
    float speedMultiplier = 1.0f;  // top-speed factor, 0.1-2 (0.5 = half)
    float gripMultiplier = 1.0f;   // grip factor, 0.1-2
    bool leaveTrails = false;      // wheels leave trails inside
    engine::Color trailColor{0.5f, 0.3f, 0.1f, 1.0f};  // colour of those trails
    engine::Color gizmoColor{1.0f, 0.5f, 0.0f, 0.3f};  // editor drawing only

protected:
    bool RunsInEditMode() const override { return true; }
    // Added or reset in the editor: the box becomes a trigger.
    void OnReset() override;
};

}  // namespace levels::RoadBuilder
