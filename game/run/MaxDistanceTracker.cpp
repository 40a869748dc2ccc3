/*
 * Runs the record logic on two GameManager events. Entering the finish compares ProgressTracker's
 * distance with the stored record, saves a better one, plants the stop flag and refreshes line,
 * badge and label; entering the slingshot clears the flag and badge for the next attempt. The
 * record is not cached in the component: each redraw reads it from the settings store, so a change
 * made through SetMaxDistance shows at the next refresh. Line and flag share CastDown to find the
 * ground.
 */
#include "game/run/MaxDistanceTracker.h"

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/Material.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/run/GameManager.h"
#include "game/run/ProgressTracker.h"
#include "game/vehicle/CarReference.h"

namespace game
{

using engine::Vector3;

// The strings are the names the registry knows the members by. They are separate from the C++
// names, so renaming a member leaves lookups intact while changing a string breaks whatever uses
// the old one.
void MaxDistanceTracker::Reflect(engine::TypeBuilder<MaxDistanceTracker>& t)
{
    t.Name("game::MaxDistanceTracker").Base<engine::Component>();
    t.Field("stopFlag", &MaxDistanceTracker::stopFlag);
    t.Field("recordLineRenderer", &MaxDistanceTracker::recordLineRenderer);
    t.Field("lineMaterial", &MaxDistanceTracker::lineMaterial);
    t.Field("lineColor", &MaxDistanceTracker::lineColor);
    t.Field("lineWidth", &MaxDistanceTracker::lineWidth);
    t.Field("scanWidth", &MaxDistanceTracker::scanWidth).Tooltip("world X span of the line (m)");
    t.Field("linePoints", &MaxDistanceTracker::linePoints);
    t.Field("raycastHeight", &MaxDistanceTracker::raycastHeight).Tooltip("cast start height (m)");
    t.Field("lineOffset", &MaxDistanceTracker::lineOffset).Tooltip("lift above the ground (m)");
    t.Field("groundLayer", &MaxDistanceTracker::groundLayer).LayerMask();
    t.Field("newRecordObject", &MaxDistanceTracker::newRecordObject);
    t.Field("recordText", &MaxDistanceTracker::recordText);
    t.Field("recordFormat", &MaxDistanceTracker::recordFormat);
    t.Field("posOffset", &MaxDistanceTracker::posOffset);
    t.Method("ResetRecord", &MaxDistanceTracker::ResetRecord);
    t.Method("OnFinish", &MaxDistanceTracker::OnFinish);
    t.Method("OnNewRound", &MaxDistanceTracker::OnNewRound);
    t.Command("Reset Record", &MaxDistanceTracker::ResetRecord);
    t.Command("Force Update Line", &MaxDistanceTracker::ForceUpdateLine);
}

// Zero doubles as "no record yet": UpdateRecordLine hides the line and UpdateUI blanks the label
// for it.
float MaxDistanceTracker::MaxDistance()
{
    return engine::SettingsStore::Current().GetFloat(MAX_DISTANCE_KEY, 0.0f);
}

// Writes whatever it is given, even a lower value. The comparison belongs to OnFinish, and
// ResetRecord relies on this to store 0.
void MaxDistanceTracker::SetMaxDistance(float value)
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetFloat(MAX_DISTANCE_KEY, value);
    store.Save();
}

void MaxDistanceTracker::OnCreate()
{
    Instance = this;
}

void MaxDistanceTracker::OnStart()
{
    if (GameManager* manager = GameManager::Instance.Get())
    {
        // Remembered so that OnDestroy unsubscribes from this same manager, even if Instance
        // points to another one by then.
        manager_ = manager;
        finishListener_ = manager->onFinishEnter.AddListener([this] { OnFinish(); });
        slingshotListener_ = manager->onSlingshotEnter.AddListener([this] { OnNewRound(); });
    }
    if (stopFlag)
        stopFlag->SetActive(false);
    if (newRecordObject)
        newRecordObject->SetActive(false);
    // Must come before UpdateRecordLine, which returns without drawing when there is no renderer.
    SetupLineRenderer();
    UpdateRecordLine();
    UpdateUI();
}

void MaxDistanceTracker::OnDestroy()
{
    if (GameManager* manager = manager_.Get())
    {
        manager->onFinishEnter.RemoveListener(finishListener_);
        manager->onSlingshotEnter.RemoveListener(slingshotListener_);
    }
    manager_.Reset();
}

void MaxDistanceTracker::SetupLineRenderer()
{
    if (!recordLineRenderer)
    {
        engine::GameObject* line = engine::GameObject::Create("RecordLine", &GetTransform());
        recordLineRenderer = line->AddComponent<engine::LineRenderer>();
    }
    engine::LineRenderer& renderer = *recordLineRenderer;
    renderer.startWidth = lineWidth;
    renderer.endWidth = lineWidth;
    // The points are ground hits in world coordinates, so the transform of the parent must not
    // shift them.
    renderer.useWorldSpace = true;
    // Nothing is drawn until UpdateRecordLine has found a record above zero.
    renderer.SetPositionCount(0);
    renderer.material = lineMaterial ? lineMaterial : engine::Material::Create("Sprites/Default");
    renderer.startColor = lineColor;
    renderer.endColor = lineColor;
}

// The ray is twice raycastHeight long, so a start at 200 m reaches down to -200 m. On a miss it
// returns false and leaves point untouched; the caller picks the fallback.
bool MaxDistanceTracker::CastDown(float x, float z, Vector3& point) const
{
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(Vector3(x, raycastHeight, z), Vector3::Down(), hit, 2.0f * raycastHeight,
                                  groundLayer))
        return false;
    point = hit.point;
    return true;
}

void MaxDistanceTracker::UpdateRecordLine()
{
    engine::LineRenderer* renderer = recordLineRenderer.Get();
    if (!renderer)
        return;
    const float best = MaxDistance();
    if (best <= 0.0f)
    {
        renderer->SetPositionCount(0);
        return;
    }
    const ProgressTracker* progress = ProgressTracker::Instance.Get();
    // The record is a distance from startZ, so it is turned back into a world Z: a record of 250
    // with startZ 10 and posOffset 1 puts the line at Z 261.
    const float z = best + (progress ? progress->startZ : 0.0f) + posOffset;
    // Fewer than two points have no spacing: a single point on the track's centre line.
    const int count = linePoints < 2 ? 1 : linePoints;
    // N points have N - 1 gaps. A 60 m span with 5 points gives a spacing of 15, hence X = -30,
    // -15, 0, 15 and 30.
    const float spacing = count < 2 ? 0.0f : scanWidth / static_cast<float>(count - 1);
    const float left = count < 2 ? 0.0f : scanWidth / 2.0f;
    renderer->SetPositionCount(count);
    for (int i = 0; i < count; ++i)
    {
        const float x = spacing * static_cast<float>(i) - left;
        Vector3 point;
        // Each point gets its own cast, so the line follows bumps across the track. Where there is
        // no ground it falls back to height 0 plus the lift.
        if (CastDown(x, z, point))
            point += Vector3::Up() * lineOffset;
        else
            point = Vector3(x, lineOffset, z);
        renderer->SetPosition(i, point);
    }
    // A changed lineColor therefore shows at the next redraw, while width and material are applied
    // in SetupLineRenderer alone.
    renderer->startColor = lineColor;
    renderer->endColor = lineColor;
}

void MaxDistanceTracker::UpdateUI()
{
    if (!recordText)
        return;
    const float best = MaxDistance();
    recordText->SetText(best > 0.0f ? engine::TextFormat::Format(recordFormat, best) : std::string());
}

// Needs a car: without one neither the flag nor the record is touched. A missing ProgressTracker
// counts as distance 0, which cannot beat a stored record of 0 or more.
void MaxDistanceTracker::OnFinish()
{
    const CarReference* cars = CarReference::Instance.Get();
    const engine::Transform* car = cars ? cars->Car.Get() : nullptr;
    if (!car)
        return;
    const ProgressTracker* progress = ProgressTracker::Instance.Get();
    const float distance = progress ? progress->Distance() : 0.0f;

    if (stopFlag)
    {
        stopFlag->SetActive(true);
        const Vector3 carPosition = car->Position();
        Vector3 ground;
        // If no ground lies under the car, the flag stands at height 0 below it.
        if (!CastDown(carPosition.x, carPosition.z, ground))
            ground = Vector3(carPosition.x, 0.0f, carPosition.z);
        stopFlag->GetTransform().SetPosition(ground);
    }

    const float old = MaxDistance();
    // Strictly greater, so matching the record exactly does not show the badge. The old value has
    // to be read before SetMaxDistance overwrites it.
    const bool newRecord = distance > old;
    if (newRecord)
    {
        SetMaxDistance(distance);
        engine::Log::Info("MaxDistanceTracker: Новый рекорд! {0:F0}m", distance);
    }
    if (newRecordObject)
        newRecordObject->SetActive(newRecord);
    UpdateRecordLine();
    UpdateUI();
}

void MaxDistanceTracker::OnNewRound()
{
    if (stopFlag)
        stopFlag->SetActive(false);
    if (newRecordObject)
        newRecordObject->SetActive(false);
    // Redrawn because startZ may have moved since the last draw. The label can stay, as OnFinish
    // and ResetRecord refresh it themselves when they change the record.
    UpdateRecordLine();
}

void MaxDistanceTracker::ResetRecord()
{
    SetMaxDistance(0.0f);
    UpdateRecordLine();
    UpdateUI();
    engine::Log::Info("MaxDistanceTracker: Рекорд сброшен");
}

}  // namespace game
