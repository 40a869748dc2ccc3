/*
 * Fills the enabled sides of a straight road with copies of random templates, row by row along +Z
 * from the component's position. Generating clears the old copies, restarts the random sequence
 * from the seed, then works out a position per side and hands it to the spawn step, which picks
 * template, height, turn and scale. These steps share one generator, so adding, removing or moving
 * a draw changes the layout that a given seed produces. Created copies are recorded in
 * spawnedObjects, which clearing and naming both use.
 */
#include "levels/BorderScatterer.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "levels/ScatterCopies.h"

namespace levels::RoadBuilder
{

namespace
{
// A world height, not relative to the scatterer: rays cover y = 100 down to y = -100, so ground
// outside that band is missed.
constexpr float kRayTop = 100.0f;     // rays start at this height (m)
constexpr float kRayLength = 200.0f;  // and reach this far down (m)

// Value, then the low limit, then the high one: with lo > hi the high limit wins.
float ClampLoFirst(float v, float lo, float hi)
{
    // With lo 25 and hi 20, an input of 10 becomes 25 here and 20 below.
    if (v < lo)
        v = lo;
    if (v > hi)
        v = hi;
    return v;
}
}  // namespace

void BorderScatterer::Reflect(engine::TypeBuilder<BorderScatterer>& t)
{
    using B = BorderScatterer;
    t.Base<engine::Component>();
    t.Field("trackLength", &B::trackLength);
    t.Field("roadWidth", &B::roadWidth);
    t.Field("offsetFromRoad", &B::offsetFromRoad);
    t.Field("maxDistanceFromRoad", &B::maxDistanceFromRoad);
    t.Field("spacing", &B::spacing);
    t.Field("spawnLeft", &B::spawnLeft);
    t.Field("spawnRight", &B::spawnRight);
    t.Field("templates", &B::templates);
    t.Field("randomRotationY", &B::randomRotationY);
    t.Field("faceRoad", &B::faceRoad);
    t.Field("randomScale", &B::randomScale);
    t.Field("minScale", &B::minScale);
    t.Field("maxScale", &B::maxScale);
    t.Field("baseHeight", &B::baseHeight);
    t.Field("heightVariation", &B::heightVariation);
    t.Field("useRaycast", &B::useRaycast);
    t.Field("groundLayer", &B::groundLayer);
    t.Field("zVariation", &B::zVariation);
    t.Field("xVariation", &B::xVariation).Tooltip("random outward X offset (m)");
    t.Field("seed", &B::seed);
    t.Field("container", &B::container)
        .Tooltip("parent of the copies; Clear Borders deletes every child of it");
    t.Field("spawnedObjects", &B::spawnedObjects).Hidden();
    t.Command("Generate Borders", &B::GenerateBorders);
    t.Command("Clear Borders", &B::ClearBorders);
}

engine::Transform& BorderScatterer::Parent()
{
    return ScatterParent(container, GetTransform());
}

float BorderScatterer::RandomRange(float min, float max)
{
    return levels::RandomRange(*random_, min, max);
}

void BorderScatterer::ClearBorders()
{
    ClearScattered(spawnedObjects, Parent());
}

void BorderScatterer::GenerateBorders()
{
    // Comes before the template check, so an empty list still removes the old copies; it also
    // restarts the numbering used in their names.
    ClearBorders();
    if (templates.empty())
    {
        engine::Log::Error("Добавь префабы!");
        return;
    }
    random_.emplace(engine::SubtractiveRandom::FromSeedOrTime(seed));
    engine::Transform& parent = Parent();
    const engine::Vector3 origin = GetTransform().Position();
    // Rounded up so the last partial step gets a row: 500 m at 30 m gives 17 rows, the last at 480
    // m before its random shift.
    const int rows = static_cast<int>(std::ceil(trackLength / spacing));
    int made = 0;
    for (int i = 0; i < rows; ++i)
    {
        // The draw is mapped from 0..1 to -1..1: 0.75 with a zVariation of 10 moves the row by +5
        // m. Both sides share this z.
        const float z = origin.z + spacing * static_cast<float>(i) +
                        (2.0f * static_cast<float>(random_->NextDouble()) - 1.0f) * zVariation;
        if (spawnLeft)
        {
            float x = origin.x - roadWidth / 2.0f - offsetFromRoad -
                      static_cast<float>(random_->NextDouble()) * xVariation;
            x = ClampLoFirst(x, origin.x - maxDistanceFromRoad - roadWidth / 2.0f,
                             origin.x - roadWidth / 2.0f - offsetFromRoad);
            made += SpawnBorderObject(x, z, true, parent);
        }
        if (spawnRight)
        {
            float x = origin.x + roadWidth / 2.0f + offsetFromRoad +
                      static_cast<float>(random_->NextDouble()) * xVariation;
            x = ClampLoFirst(x, origin.x + offsetFromRoad + roadWidth / 2.0f,
                             origin.x + maxDistanceFromRoad + roadWidth / 2.0f);
            made += SpawnBorderObject(x, z, false, parent);
        }
    }
    engine::Log::Info("Создано {0} объектов границ", made);
}

int BorderScatterer::SpawnBorderObject(float x, float z, bool isLeft, engine::Transform& parent)
{
    // Covers a direct call made before any generation; later calls carry on with the same
    // sequence.
    if (!random_)
        random_.emplace(engine::SubtractiveRandom::FromSeedOrTime(seed));
    // The list must not be empty here; GenerateBorders checks that first.
    const int index = random_->Next(0, static_cast<int>(templates.size()));
    const BorderTemplate& entry = templates[static_cast<std::size_t>(index)];
    if (!entry.prefab)
        return 0;
    // Drawn even when the ground decides the height, so a seed gives the same layout either way.
    float y = baseHeight + (2.0f * static_cast<float>(random_->NextDouble()) - 1.0f) * heightVariation +
              entry.yOffset;
    // Applied after the caller's clamp, so a template can stand beyond maxDistanceFromRoad.
    x += isLeft ? -entry.extraOffset : entry.extraOffset;
    // A hit replaces the base height and its variation and keeps only yOffset; on a miss the
    // random height stays.
    if (useRaycast)
    {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(engine::Vector3(x, kRayTop, z), engine::Vector3::Down(), hit, kRayLength,
                                     groundLayer))
            y = hit.point.y + entry.yOffset;
    }
    const engine::Vector3 origin = GetTransform().Position();
    engine::Quaternion rotation = engine::Quaternion::Identity();
    // Within 0.1 m of the centre line there is no usable direction to face, so the rotation stays
    // identity.
    if (faceRoad && (origin.x - x) * (origin.x - x) > 0.01f)
        rotation = engine::Quaternion::LookRotation(engine::Vector3(origin.x - x, 0.0f, 0.0f));
    if (randomRotationY)
        rotation = rotation * engine::Quaternion::AngleAxis(
                                  static_cast<float>(random_->NextDouble()) * 360.0f, engine::Vector3::Up());
    engine::GameObject* copy = entry.prefab->Instantiate(engine::Vector3(x, y, z), rotation, &parent);
    if (copy == nullptr)
        return 0;
    // Multiplies the template's own scale, so its proportions survive: a draw of 0.5 between 0.7
    // and 1.3 gives a factor of 1.0.
    if (randomScale)
        copy->GetTransform().SetLocalScale(
            entry.prefab->Root().GetTransform().LocalScale() *
            (minScale + (maxScale - minScale) * static_cast<float>(random_->NextDouble())));
    // The number is the list size before this copy is added and runs across both sides:
    // Border_L_0, then Border_R_1.
    copy->SetName("Border_" + std::string(isLeft ? "L" : "R") + "_" + std::to_string(spawnedObjects.size()));
    spawnedObjects.emplace_back(copy);
    return 1;
}

}  // namespace levels::RoadBuilder
