/*
 * Binds each LocationData field to the string key that reflection knows it by, on top of the
 * DataAsset base. A field added to the class stays unknown to reflection until it gets an entry
 * here.
 */
#include "game/run/LocationData.h"

#include "engine/fx/Material.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Sprite.h"

namespace game
{

void LocationData::Reflect(engine::TypeBuilder<LocationData>& t)
{
    t.Name("game::LocationData").Base<engine::DataAsset>();
    t.Field("locationName", &LocationData::locationName);
    t.Field("levelSceneName", &LocationData::levelSceneName);
    t.Field("carTemplate", &LocationData::carTemplate);
    t.Field("triggerZ", &LocationData::triggerZ);
    t.Field("rubyReward", &LocationData::rubyReward);
    t.Field("carUpgradeIcon", &LocationData::carUpgradeIcon);
    t.Field("skybox", &LocationData::skybox);
    t.Field("fogColor", &LocationData::fogColor);
}

}  // namespace game
