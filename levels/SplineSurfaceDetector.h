// SplineSurfaceDetector: reads back, every frame, which road material lies under a point from the vertex
// colours of the mesh the ray hits (R, G, B, A = materials 1-4; what remains is material 0).
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine
{
template <class T>
class TypeBuilder;
class Transform;
struct RaycastHit;
}  // namespace engine

namespace levels::RoadBuilder
{

class SplineSurfaceDetector : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<SplineSurfaceDetector>& t);

    engine::Ref<engine::Transform> checkPoint;  // where the ray starts; none = this object
    float rayDistance = 2.0f;                   // reach of the ray (m)
    int groundLayer = -1;                       // layer mask the ray may hit

    int CurrentMaterialIndex() const { return currentMaterialIndex; }
    const std::array<float, 5>& MaterialWeights() const { return materialWeights; }

    // The material index under the check point; 0 on a miss, which keeps the stored results.
    int CheckSurface();
    // The same from 0.5 m above a world point, reaching rayDistance + 0.5 m.
    int CheckSurfaceAt(const engine::Vector3& position);
    int GetMaterialAtHit(const engine::RaycastHit& hit);

    int currentMaterialIndex = 0;
    std::array<float, 5> materialWeights{};  // materials 0..4

protected:
    void OnUpdate() override;
};

}  // namespace levels::RoadBuilder
