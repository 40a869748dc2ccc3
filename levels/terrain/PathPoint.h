// PathPoint: a control point of the terrain path painter: how wide it paints and flattens there.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace levels::RoadBuilder::terrain
{

class PathPoint : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<PathPoint>& t);

    float paintWidth = 4.0f;       // painted road width here (m)
    float flattenWidth = 100.0f;   // flattened width here (m)
    float flattenStrength = 1.0f;  // how far the ground moves to the point's height, 0..1
    engine::Color gizmoColor = engine::Color::Yellow();  // editor drawing only

protected:
    bool RunsInEditMode() const override { return true; }
};

}  // namespace levels::RoadBuilder::terrain
