// TaxiFollowBehindPlayer: keeps its object a fixed distance behind the car, turned the car's way.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine
{
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class TaxiFollowBehindPlayer : public engine::Component
{
public:
    engine::Ref<engine::Transform> target;  // none = the registered car
    float distanceBehind = 5.0f;            // (m)
    engine::Vector2 horizontalOffset;       // world X and Z offset (m)

    void Follow();  // one placement; the late update calls it

    static void Reflect(engine::TypeBuilder<TaxiFollowBehindPlayer>& t);

protected:
    void OnLateUpdate() override { Follow(); }
};

}  // namespace game
