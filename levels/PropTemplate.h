// PropTemplate: one kind of scattered prop with its pick weight and height offset.
#pragma once

#include <memory>

namespace engine
{
template <class T>
class TypeBuilder;
class ObjectTemplate;
}  // namespace engine

namespace levels::RoadBuilder
{

struct PropTemplate
{
    std::shared_ptr<engine::ObjectTemplate> prefab;  // what is copied
    int weight = 10;                                 // pick weight, 1-100; larger = picked more often
    float yOffset = 0.0f;                            // added to the ground height (m)

    static void Reflect(engine::TypeBuilder<PropTemplate>& t);
};

}  // namespace levels::RoadBuilder
