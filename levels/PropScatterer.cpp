/*
 * Scatters props over a rectangle by trial: it draws a random spot, casts a ray down to the
 * ground, and drops the spot if it fails the road, height, slope or spacing test. A spot that
 * passes gets a template, a turn and a scale, and the copy is recorded in spawnedObjects for later
 * clearing. A run starts by clearing the old copies and restarting the generator from the seed.
 * All draws come from that one generator, so a changed test or setting can shift everything placed
 * after it.
 */
#include "levels/PropScatterer.h"

#include <cstdint>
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

void PropScatterer::Reflect(engine::TypeBuilder<PropScatterer>& t)
{
    using P = PropScatterer;
    t.Base<engine::Component>();
    t.Field("sizeX", &P::sizeX);
    t.Field("sizeZ", &P::sizeZ);
    t.Field("raycastHeight", &P::raycastHeight).Tooltip("rays start this far above the scatterer (m)");
    t.Field("count", &P::count).Tooltip("objects wanted; 10 attempts each at most");
    t.Field("minDistance", &P::minDistance);
    t.Field("templates", &P::templates);
    t.Field("useWeights", &P::useWeights);
    t.Field("randomRotationY", &P::randomRotationY);
    t.Field("randomScale", &P::randomScale);
    t.Field("minScale", &P::minScale);
    t.Field("maxScale", &P::maxScale);
    t.Field("groundLayer", &P::groundLayer);
    t.Field("maxSlopeAngle", &P::maxSlopeAngle);
    t.Field("minSpawnHeight", &P::minSpawnHeight);
    t.Field("maxSpawnHeight", &P::maxSpawnHeight);
    t.Field("avoidRoadCenter", &P::avoidRoadCenter);
    t.Field("roadWidth", &P::roadWidth);
    t.Field("seed", &P::seed);
    t.Field("container", &P::container)
        .Tooltip("parent of the copies; Clear Props deletes every child of it");
    t.Field("spawnedObjects", &P::spawnedObjects).Hidden();
    t.Command("Scatter Props", &P::ScatterProps);
    t.Command("Clear Props", &P::ClearProps);
}

engine::Transform& PropScatterer::Parent()
{
    return ScatterParent(container, GetTransform());
}

float PropScatterer::RandomRange(float min, float max)
{
    // Reads random_ directly, so ScatterProps must have filled it first.
    return levels::RandomRange(*random_, min, max);
}

void PropScatterer::ClearProps()
{
    ClearScattered(spawnedObjects, Parent());
}

// The result points into templates, so it holds only until that list changes; null means the list
// is empty.
const PropTemplate* PropScatterer::GetRandomTemplate()
{
    if (templates.empty())
        return nullptr;
    // A single template is returned without a draw, so adding a second one shifts the rest of a
    // seed's sequence.
    if (templates.size() == 1)
        return &templates.front();
    return &templates[static_cast<std::size_t>(random_->Next(0, static_cast<int>(templates.size())))];
}

const PropTemplate* PropScatterer::GetRandomTemplateWeighted()
{
    if (templates.empty())
        return nullptr;
    if (templates.size() == 1)
        return &templates.front();
    int64_t total = 0;
    for (const PropTemplate& entry : templates)
        total += entry.weight;
    // Next takes an int range, so a sum that is not positive or does not fit falls back to the
    // uniform pick.
    if (total <= 0 || total > INT32_MAX)
        return GetRandomTemplate();
    // Weights 10, 30 and 60 give a total of 100; a draw of 35 passes the first sum, 10, and stops
    // at the second, 40, so the second template is picked.
    const int a = random_->Next(0, static_cast<int>(total));
    int64_t running = 0;
    for (const PropTemplate& entry : templates)
    {
        running += entry.weight;
        if (running > a)
            return &entry;
    }
    return &templates.back();
}

void PropScatterer::ScatterProps()
{
    ClearProps();
    if (templates.empty())
    {
        engine::Log::Error("Добавь префабы!");
        return;
    }
    random_.emplace(engine::SubtractiveRandom::FromSeedOrTime(seed));
    engine::Transform& parent = Parent();
    const engine::Vector3 origin = GetTransform().Position();
    std::vector<engine::Vector3> placed;
    // In 64 bits: ten attempts per wanted object overflow an int for large counts.
    const int64_t maxAttempts = count > 0 ? static_cast<int64_t>(count) * 10 : 0;
    int64_t attempts = 0;
    // A rejected spot still uses up an attempt, so crowded or unsuitable ground can end the run
    // with fewer than count objects.
    for (; attempts < maxAttempts && static_cast<int64_t>(placed.size()) < count; ++attempts)
    {
        // The area is centred in X but starts at the scatterer in Z: by default x runs from -50 to
        // +50 m and z from 0 to 500 m around it.
        const float x = origin.x - sizeX / 2.0f + sizeX * static_cast<float>(random_->NextDouble());
        const float z = origin.z + sizeZ * static_cast<float>(random_->NextDouble());
        // Tested before the ray, so a spot on the road costs no physics query; a roadWidth of 30
        // rejects x within 15 m of the centre.
        if (avoidRoadCenter && std::abs(x - origin.x) < roadWidth / 2.0f)
            continue;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(engine::Vector3(x, origin.y + raycastHeight, z),
                                      engine::Vector3::Down(), hit, 2.0f * raycastHeight, groundLayer))
            continue;
        // These limits are world heights, unlike the ray's start, which follows the scatterer.
        if (hit.point.y < minSpawnHeight || hit.point.y > maxSpawnHeight)
            continue;
        if (engine::Vector3::Angle(hit.normal, engine::Vector3::Up()) > maxSlopeAngle)
            continue;
        bool crowded = false;
        // The distance is three-dimensional, so a height difference counts towards the spacing
        // too.
        for (const engine::Vector3& other : placed)
            if (engine::Vector3::Distance(other, hit.point) < minDistance)
            {
                crowded = true;
                break;
            }
        if (crowded)
            continue;
        const PropTemplate* entry = useWeights ? GetRandomTemplateWeighted() : GetRandomTemplate();
        // An entry with no prefab set costs the attempt and places nothing.
        if (entry == nullptr || !entry->prefab)
            continue;
        engine::Quaternion rotation = engine::Quaternion::Identity();
        if (randomRotationY)
            rotation = engine::Quaternion::AngleAxis(static_cast<float>(random_->NextDouble()) * 360.0f,
                                                     engine::Vector3::Up());
        const engine::Vector3 position = hit.point + engine::Vector3(0.0f, entry->yOffset, 0.0f);
        engine::GameObject* copy = entry->prefab->Instantiate(position, rotation, &parent);
        if (copy == nullptr)
            continue;
        if (randomScale)
            copy->GetTransform().SetLocalScale(
                entry->prefab->Root().GetTransform().LocalScale() *
                (minScale + (maxScale - minScale) * static_cast<float>(random_->NextDouble())));
        // Numbered by the copies placed so far in this run, so the first one ends in _0.
        copy->SetName(entry->prefab->Name() + "_" + std::to_string(placed.size()));
        spawnedObjects.emplace_back(copy);
        placed.push_back(position);
    }
    engine::Log::Info("Создано {0} объектов (попыток: {1})", placed.size(), attempts);
}

}  // namespace levels::RoadBuilder
