/*
 * Hangs one trail renderer under each wheel and switches them all on or off together from the
 * surface detector's state. CreateTrails builds the renderers when the component starts, and
 * OnUpdate then drives them each frame through the references kept in trails. Widths, lifetime and
 * material are handed over only at creation, so later changes to those settings need another
 * CreateTrails call.
 */
#include "levels/WheelTrail.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/Material.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/reflect/TypeRegistry.h"
#include "levels/SurfaceDetectorSimple.h"

namespace levels::RoadBuilder
{

namespace
{
constexpr float kEndWidthShare = 0.8f;      // tail width as a share of the head's
constexpr float kMinVertexDistance = 0.1f;  // (m)
}  // namespace

void WheelTrail::Reflect(engine::TypeBuilder<WheelTrail>& t)
{
    using W = WheelTrail;
    t.Base<engine::Component>();
    t.Field("wheelPoints", &W::wheelPoints);
    t.Field("trailWidth", &W::trailWidth).Tooltip("width at the wheel (m)");
    t.Field("trailLifetime", &W::trailLifetime);
    t.Field("surfaceDetector", &W::surfaceDetector).Tooltip("says when and in which colour");
    t.Field("trailMaterial", &W::trailMaterial).Tooltip("none = a Sprites/Default material");
}

void WheelTrail::OnStart()
{
    CreateTrails();
}

void WheelTrail::CreateTrails()
{
    trails.clear();
    if (wheelPoints.empty())
        return;
    // One material is shared by the whole set, so the fallback is created once and not per wheel.
    std::shared_ptr<engine::Material> material =
        trailMaterial ? trailMaterial : engine::Material::Create("Sprites/Default");
    for (std::size_t i = 0; i < wheelPoints.size(); ++i)
    {
        engine::Transform* wheel = wheelPoints[i].Get();
        if (wheel == nullptr)
        {
            // An empty entry keeps trails[i] matched to wheelPoints[i].
            trails.emplace_back();
            continue;
        }
        engine::GameObject* object = engine::GameObject::Create("Trail_" + std::to_string(i), wheel);
        object->GetTransform().SetLocalPosition(engine::Vector3());
        auto* trail = object->AddComponent<engine::TrailRenderer>();
        trail->time = trailLifetime;
        trail->startWidth = trailWidth;
        trail->endWidth = trailWidth * kEndWidthShare;
        trail->minVertexDistance = kMinVertexDistance;
        // OnUpdate switches the same renderer on again after a pause, so it has to outlive its
        // faded trail.
        trail->autodestruct = false;
        trail->emitting = false;
        trail->material = material;
        trails.emplace_back(trail);
    }
}

void WheelTrail::OnUpdate()
{
    const SurfaceDetectorSimple* detector = surfaceDetector.Get();
    // Without a detector this is false, which stops the trails and also guards the detector reads
    // in the loop below.
    const bool emitting = detector != nullptr && detector->shouldLeaveTrails;
    for (const engine::Ref<engine::TrailRenderer>& ref : trails)
    {
        engine::TrailRenderer* trail = ref.Get();
        if (trail == nullptr)
            continue;
        trail->emitting = emitting;
        // Colours change only while emitting, so a trail that has just stopped fades out in its
        // last colour.
        if (emitting)
        {
            trail->startColor = detector->currentTrailColor;
            engine::Color end = detector->currentTrailColor;
            // Only the alpha differs from the head, so the tail fades to transparent without
            // changing hue.
            end.a = 0.0f;
            trail->endColor = end;
        }
    }
}

void WheelTrail::ClearTrails()
{
    for (const engine::Ref<engine::TrailRenderer>& ref : trails)
        if (engine::TrailRenderer* trail = ref.Get())
            trail->Clear();
}

}  // namespace levels::RoadBuilder
