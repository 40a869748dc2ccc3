// LocationShower: shows an object only from a given number of completed locations on; decided at the
// scheduler step after it is enabled.
#pragma once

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

class LocationShower : public engine::Component
{
public:
    int needLocation = 1;  // completed locations before obj shows
    engine::Ref<engine::GameObject> obj;

    static void Reflect(engine::TypeBuilder<LocationShower>& t);

protected:
    void OnEnable() override;
};

}  // namespace game
