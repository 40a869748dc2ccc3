// WheelTrail: a trail behind each wheel, drawn while the surface detector says the car leaves trails.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
template <class T>
class TypeBuilder;
class Material;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace levels::RoadBuilder
{

class SurfaceDetectorSimple;

class WheelTrail : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<WheelTrail>& t);

    std::vector<engine::Ref<engine::Transform>> wheelPoints;  // one trail under each
    float trailWidth = 0.3f;                                  // width at the wheel (m); the tail is 80 %
    float trailLifetime = 5.0f;                               // how long a trail point lasts (s)
    engine::Ref<SurfaceDetectorSimple> surfaceDetector;       // says when and in which colour; none = never
    std::shared_ptr<engine::Material> trailMaterial;          // none = a "Sprites/Default" material

    std::vector<engine::Ref<engine::TrailRenderer>>
        trails;  // per wheel point; empty where the point is missing

    void CreateTrails();
    void ClearTrails();

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace levels::RoadBuilder
