/*
 * Lists the skin asset's fields by name for the engine's reflection, on top of what DataAsset
 * brings.
 */
#include "game/skins/SkinData.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Sprite.h"

namespace game
{

void SkinData::Reflect(engine::TypeBuilder<SkinData>& t)
{
    t.Name("game::SkinData").Base<engine::DataAsset>();
    t.Field("skinId", &SkinData::skinId);
    t.Field("displayName", &SkinData::displayName);
    t.Field("icon", &SkinData::icon);
    t.Field("price", &SkinData::price);
}

}  // namespace game
