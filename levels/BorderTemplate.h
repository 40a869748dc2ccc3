// BorderTemplate: one kind of border object (mountain, rock) with its placement offsets.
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

struct BorderTemplate
{
    std::shared_ptr<engine::ObjectTemplate> prefab;  // what is copied
    float yOffset = 0.0f;                            // added to the height after placing (m)
    float extraOffset = 0.0f;                        // further away from the road (m)

    static void Reflect(engine::TypeBuilder<BorderTemplate>& t);
};

}  // namespace levels::RoadBuilder
