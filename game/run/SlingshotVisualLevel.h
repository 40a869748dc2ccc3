// SlingshotVisualLevel: one rope look of the slingshot, applied from a rope level on.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/upgrades/UpgradeEffect.h"

namespace engine
{
class GameObject;
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

struct SlingshotVisualLevel
{
    int level = 1;                                                 // rope level from which this look applies
    std::shared_ptr<engine::Material> ropeMaterial;                // none: keep the current rope material
    std::vector<engine::Ref<engine::GameObject>> objectsToEnable;  // shown with this look only
    UpgradeEffect upgradeEffect;                                   // empty: no showcase

    static void Reflect(engine::TypeBuilder<SlingshotVisualLevel>& t);
};

}  // namespace game
