/*
 * Gives each wheel a trail object of its own and draws with it while a downward probe from that
 * wheel finds the mud layer. The trails are built once at creation, and every physics step then
 * moves them and switches their emission on or off. Wheels and trails are matched by index, so the
 * order of both lists must stay the same after creation.
 */
#include "game/surfaces/MudTireTracker.h"

#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/Material.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeBuilder.h"

namespace game
{

void MudTireTracker::Reflect(engine::TypeBuilder<MudTireTracker>& t)
{
    t.Name("game::MudTireTracker").Base<engine::Component>();
    t.Field("wheels", &MudTireTracker::wheels);
    t.Field("mudLayer", &MudTireTracker::mudLayer);
    t.Field("raycastHeight", &MudTireTracker::raycastHeight);
    t.Field("surfaceOffset", &MudTireTracker::surfaceOffset);
    t.Field("trackMaterial", &MudTireTracker::trackMaterial);
    t.Field("trackWidth", &MudTireTracker::trackWidth);
    t.Field("trackLifetime", &MudTireTracker::trackLifetime);
    t.Field("maxPoints", &MudTireTracker::maxPoints);
    t.Field("minVertexDistance", &MudTireTracker::minVertexDistance);
    t.Field("trackColor", &MudTireTracker::trackColor);
}

void MudTireTracker::OnCreate()
{
    // One material is chosen before the loop and shared by every trail.
    std::shared_ptr<engine::Material> material =
        trackMaterial ? trackMaterial : engine::Material::Create("Sprites/Default");
    for (size_t i = 0; i < wheels.size(); ++i)
    {
        engine::GameObject* tracker = engine::GameObject::Create(
            engine::TextFormat::Format("WheelTracker_{0}", static_cast<int>(i)), &GetTransform());
        tracker->GetTransform().SetLocalPosition(engine::Vector3::Zero());
        auto* trail = tracker->AddComponent<engine::TrailRenderer>();
        trail->time = trackLifetime > 0.0f ? trackLifetime : 0.0f;
        trail->startWidth = trackWidth;
        trail->endWidth = trackWidth;
        trail->minVertexDistance = minVertexDistance;
        trail->numCapVertices = 2;
        trail->numCornerVertices = 2;
        trail->autodestruct = false;
        // A new trail stays silent until the first probe hits mud; otherwise it would draw from
        // the tracker's starting position.
        trail->emitting = false;
        trail->material = material;
        trail->startColor = trackColor;
        trail->endColor = trackColor;
        trackers.emplace_back(tracker);
        trails.emplace_back(trail);
    }
}

void MudTireTracker::OnPhysicsStep()
{
    // Both sizes bound the loop, so a wheel added after creation has no trail and is passed over.
    for (size_t i = 0; i < wheels.size() && i < trails.size(); ++i)
    {
        engine::Transform* wheel = wheels[i].Get();
        engine::TrailRenderer* trail = trails[i].Get();
        if (!wheel || !trail)
            continue;
        engine::RaycastHit hit;
        // The mud zones are triggers, so the probe must see triggers.
        if (engine::Physics::Raycast(wheel->Position() + engine::Vector3::Up() * raycastHeight,
                                     engine::Vector3::Down(), hit, raycastHeight * 2.0f, mudLayer,
                                     engine::QueryTriggerInteraction::Collide))
        {
            trail->GetTransform().SetPosition(hit.point + engine::Vector3::Up() * surfaceOffset);
            trail->emitting = true;
        }
        else
            trail->emitting = false;
        // Only tracks without a lifetime are cut by count. With maxPoints at 500, the 501st point
        // clears the whole track, not just its oldest part.
        if (trackLifetime <= 0.0f && trail->PositionCount() > maxPoints)
            trail->Clear();
    }
}

// Removes what is drawn but does not disable the probe: a wheel still over mud starts a fresh
// track at the next physics step.
void MudTireTracker::ClearAllTracks()
{
    for (const auto& ref : trails)
        if (engine::TrailRenderer* trail = ref.Get())
        {
            trail->emitting = false;
            trail->Clear();
        }
}

void MudTireTracker::SetEnabled(bool enabled)
{
    // The trails are separate components on child objects, so they are stopped here explicitly.
    // Points already drawn are kept, and enabling leaves emission to the next probe.
    if (!enabled)
        for (const auto& ref : trails)
            if (engine::TrailRenderer* trail = ref.Get())
                trail->emitting = false;
    engine::Component::SetEnabled(enabled);
}

}  // namespace game
