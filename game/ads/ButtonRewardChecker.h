// ButtonRewardChecker: shows its object only while a rewarded video is available for its placement.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class ButtonRewardChecker : public engine::Component
{
public:
    std::string placement;                         // rewarded placement to watch
    engine::Ref<engine::GameObject> rewardObject;  // shown while a video is available

    const std::string& Placement() const { return placement; }

    static void Reflect(engine::TypeBuilder<ButtonRewardChecker>& t);

protected:
    void OnUpdate() override;
};

}  // namespace game
