// SplinePoint: a control point of the terrain carver; its object's position, plus the bed's width and depth.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace levels::RoadBuilder::terrain
{

class SplinePoint : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<SplinePoint>& t);

    float width = 100.0f;           // road bed width at this point (m)
    float depthMultiplier = 1.0f;   // profile depth factor, 0.1-3 (2 = twice as deep)
    bool useCustomProfile = false;  // the editor guide draws customProfile instead of the carver's curve
    engine::AnimationCurve customProfile{{0.0f, 0.0f}, {0.5f, -1.0f}, {1.0f, 0.0f}};  // guide-only shape

protected:
    bool RunsInEditMode() const override { return true; }
};

}  // namespace levels::RoadBuilder::terrain
