// PropScatterer: drops seeded props into a rectangle onto the ground found by downward rays, keeping them
// apart and off steep, out-of-range or road ground.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/SubtractiveRandom.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "levels/PropTemplate.h"

namespace engine
{
template <class T>
class TypeBuilder;
class GameObject;
class Transform;
}  // namespace engine

namespace levels::RoadBuilder
{

class PropScatterer : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<PropScatterer>& t);

    float sizeX = 100.0f;          // area width, centred on the scatterer (m)
    float sizeZ = 500.0f;          // area length, from the scatterer forward (m)
    float raycastHeight = 100.0f;  // rays start this far above the scatterer and reach twice as far (m)
    int count = 100;               // objects wanted; 10 attempts each at most
    float minDistance = 5.0f;      // between placed objects (m)
    std::vector<PropTemplate> templates;  // what is copied
    bool useWeights = false;              // weighted pick, else uniform
    bool randomRotationY = true;          // random turn about Y
    bool randomScale = true;              // random uniform scale
    float minScale = 0.8f;                // scale range, low end
    float maxScale = 1.2f;                // scale range, high end
    int groundLayer = -1;                 // layer mask the rays may hit
    float maxSlopeAngle = 45.0f;          // steeper ground is skipped (degrees)
    float minSpawnHeight = -100.0f;       // lowest ground used (m)
    float maxSpawnHeight = 100.0f;        // highest ground used (m)
    bool avoidRoadCenter = true;          // keep the central band free
    float roadWidth = 30.0f;              // width of that band (m)
    int seed = 0;                         // 0 = a new seed each run
    engine::Ref<engine::Transform>
        container;  // parent of the copies; none = this object. Clearing deletes every child of it.

    std::vector<engine::Ref<engine::GameObject>> spawnedObjects;

    void ScatterProps();  // "Scatter Props"
    void ClearProps();    // "Clear Props"
    const PropTemplate* GetRandomTemplate();
    const PropTemplate* GetRandomTemplateWeighted();
    float RandomRange(float min, float max);

protected:
    bool RunsInEditMode() const override { return true; }

private:
    engine::Transform& Parent();
    std::optional<engine::SubtractiveRandom> random_;
};

}  // namespace levels::RoadBuilder
