/*
 * Holds the parent choice, random range and clearing that the scatterers share.
 */
#include "levels/ScatterCopies.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace levels
{

engine::Transform& ScatterParent(const engine::Ref<engine::Transform>& container, engine::Transform& own)
{
    engine::Transform* parent = container.Get();
    return parent != nullptr ? *parent : own;
}

float RandomRange(engine::SubtractiveRandom& random, float min, float max)
{
    return min + (max - min) * static_cast<float>(random.NextDouble());
}

void ClearScattered(std::vector<engine::Ref<engine::GameObject>>& spawned, engine::Transform& parent)
{
    // Going through the recorded list also reaches copies that were moved out of the parent; empty
    // references are skipped.
    for (const engine::Ref<engine::GameObject>& object : spawned)
        if (object)
            engine::Object::Destroy(object.Get());
    spawned.clear();
    // A copy of the child list, so destroying objects cannot disturb the loop over it.
    const std::vector<engine::Transform*> children = parent.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        engine::Object::Destroy(&(*child)->GetGameObject());
}

}  // namespace levels
