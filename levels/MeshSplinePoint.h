// MeshSplinePoint: a control point of the road path; its object's position, plus the road's width and depth
// there.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace levels::RoadBuilder
{

class MeshSplinePoint : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<MeshSplinePoint>& t);

    float width = 50.0f;            // road width at this point (m)
    float profileScale = 1.0f;      // cross-section depth factor, 0.1-3 (1 = normal, 2 = twice as deep)
    bool useCustomProfile = false;  // the editor guide draws customProfile instead of the builder's curve
    engine::AnimationCurve customProfile{{-1.0f, 0.0f}, {0.0f, -1.0f}, {1.0f, 0.0f}};  // guide-only shape
    float uvOffset = 0.0f;  // guide-only V offset (m)

protected:
    bool RunsInEditMode() const override { return true; }
};

}  // namespace levels::RoadBuilder
