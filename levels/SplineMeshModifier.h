// SplineMeshModifier: a round height stamp that raises or lowers the road mesh around its object.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "levels/FalloffType.h"
#include "levels/ModifierType.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace levels::RoadBuilder
{

class SplineMeshModifier : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<SplineMeshModifier>& t);

    ModifierType type = ModifierType::Hill;         // shape of the stamp
    float radius = 15.0f;                           // horizontal reach (m); 0 or less stamps nothing
    float height = 10.0f;                           // height at the centre (m); negative pushes down
    float smoothness = 2.0f;                        // extra smoothstep passes, whole part used, 1-5
    FalloffType falloffType = FalloffType::Smooth;  // fade from the centre to the radius
    engine::AnimationCurve customCurve =
        engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);  // Custom shape, u 0..1

    // Taken once per build so the per-vertex test is a squared-distance compare.
    engine::Vector3 cachedPosition;  // world position at the last cache (m)
    float cachedRadiusSq = 0.0f;     // radius squared at the last cache (m^2)
    bool cacheValid = false;

    void UpdateCache();
    // Height offset (m) at a world point; only its horizontal distance to the stamp counts.
    float GetHeightAt(const engine::Vector3& worldPos) const;

protected:
    bool RunsInEditMode() const override { return true; }
};

}  // namespace levels::RoadBuilder
