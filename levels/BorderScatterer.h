// BorderScatterer: lines both sides of a straight track along +Z with seeded rows of border objects
// (mountains, rocks) copied from templates.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/SubtractiveRandom.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "levels/BorderTemplate.h"

namespace engine
{
template <class T>
class TypeBuilder;
class GameObject;
class Transform;
}  // namespace engine

namespace levels::RoadBuilder
{

class BorderScatterer : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<BorderScatterer>& t);

    float trackLength = 500.0f;             // track length along Z (m)
    float roadWidth = 30.0f;                // band kept free around the track (m)
    float offsetFromRoad = 10.0f;           // gap from the road edge (m)
    float maxDistanceFromRoad = 50.0f;      // farthest distance from the road edge (m)
    float spacing = 30.0f;                  // between rows along the track (m)
    bool spawnLeft = true;                  // fill the left side
    bool spawnRight = true;                 // fill the right side
    std::vector<BorderTemplate> templates;  // what is copied, picked at random
    bool randomRotationY = true;            // random turn about Y
    bool faceRoad = false;                  // turn to face the road
    bool randomScale = true;                // random uniform scale
    float minScale = 0.7f;                  // scale range, low end
    float maxScale = 1.3f;                  // scale range, high end
    float baseHeight = 0.0f;                // spawn height (m)
    float heightVariation = 5.0f;           // random height offset, +- (m)
    bool useRaycast = false;                // take the height from the ground below
    int groundLayer = -1;                   // layer mask of that ground
    float zVariation = 10.0f;               // random Z offset, +- (m)
    float xVariation = 10.0f;               // random outward X offset, 0 .. this (m)
    int seed = 0;                           // 0 = a new seed each run
    engine::Ref<engine::Transform>
        container;  // parent of the copies; none = this object. Clearing deletes every child of it.

    std::vector<engine::Ref<engine::GameObject>> spawnedObjects;

    void GenerateBorders();  // "Generate Borders"
    void ClearBorders();     // "Clear Borders"
    int SpawnBorderObject(float x, float z, bool isLeft, engine::Transform& parent);
    float RandomRange(float min, float max);

protected:
    bool RunsInEditMode() const override { return true; }

private:
    engine::Transform& Parent();
    std::optional<engine::SubtractiveRandom> random_;
};

}  // namespace levels::RoadBuilder
