// LocationData: one location of the chain: its level scene, the car driven there, where it counts as
// completed, its ruby reward and its sky.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/reflect/DataAsset.h"

namespace engine
{
class Material;
class ObjectTemplate;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class LocationData : public engine::DataAsset
{
public:
    std::string locationName;                             // display name
    std::string levelSceneName;                           // loaded additively; empty = none
    std::shared_ptr<engine::ObjectTemplate> carTemplate;  // the car spawned here
    float triggerZ = 1000.0f;                        // world z that completes the location while driving (m)
    int rubyReward = 15;                             // rubies paid once at completion
    std::shared_ptr<engine::Sprite> carUpgradeIcon;  // icon of the car upgrade button here
    std::shared_ptr<engine::Material> skybox;        // none = keep the scene's sky
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};

    static void Reflect(engine::TypeBuilder<LocationData>& t);
};

}  // namespace game
