// MudTireTracker: lays a tyre track behind each wheel while it passes over the mud layer.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine
{
class GameObject;
class Material;
class TrailRenderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class MudTireTracker : public engine::Component
{
public:
    std::vector<engine::Ref<engine::Transform>> wheels;  // one track each
    int32_t mudLayer = 0;                                // the probe sees only these layers
    float raycastHeight = 10.0f;                         // probe start above the wheel; cast twice as far (m)
    float surfaceOffset = 0.02f;                         // track height over the mud (m)
    std::shared_ptr<engine::Material> trackMaterial;     // none = a plain sprite material
    float trackWidth = 0.3f;                             // (m)
    float trackLifetime = 0.0f;      // seconds a track point lasts; 0 = endless, bounded by maxPoints
    int maxPoints = 500;             // an endless track longer than this is cleared
    float minVertexDistance = 0.1f;  // (m)
    engine::Color trackColor{0.2f, 0.15f, 0.1f, 0.8f};

    std::vector<engine::Ref<engine::GameObject>> trackers;   // one per wheel
    std::vector<engine::Ref<engine::TrailRenderer>> trails;  // their trails

    void ClearAllTracks();
    void SetEnabled(bool enabled);

    static void Reflect(engine::TypeBuilder<MudTireTracker>& t);

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
};

}  // namespace game
