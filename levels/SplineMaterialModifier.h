// SplineMaterialModifier: a round zone that paints one road material into the mesh's vertex colours.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace levels::RoadBuilder
{

class SplineMaterialModifier : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<SplineMaterialModifier>& t);

    int materialIndex = 1;      // 1-4 select the colour channel R, G, B, A; other values paint nothing
    float radius = 15.0f;       // horizontal reach (m); 0 or less paints nothing
    float edgeSoftness = 0.3f;  // share of the radius that fades out, 0-1 (0 = hard edge)

    // Weight 0..1 of the zone's material at a world point; only the horizontal distance counts.
    float GetInfluenceAt(const engine::Vector3& worldPos) const;

protected:
    bool RunsInEditMode() const override { return true; }
};

}  // namespace levels::RoadBuilder
