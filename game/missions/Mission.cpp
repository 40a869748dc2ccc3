/*
 * Describes the mission asset's fields to the reflection system and supplies the fallbacks by
 * which a mission without an id or a title goes by its asset name.
 */
#include "game/missions/Mission.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Sprite.h"
#include "game/missions/MissionText.h"
#include "game/missions/MissionType.h"

namespace game
{

void Mission::Reflect(engine::TypeBuilder<Mission>& t)
{
    t.Name("game::Mission").Base<engine::DataAsset>();
    t.Field("id", &Mission::id).Tooltip("the progress key counted; blank: the asset's name");
    t.Field("displayName", &Mission::displayName).Tooltip("title; empty: the asset's name");
    t.Field("description", &Mission::description);
    t.Field("icon", &Mission::icon);
    t.Field("type", &Mission::type);
    t.Field("targetCount", &Mission::targetCount);
    t.Field("rewardType", &Mission::rewardType);
    t.Field("rewardIcon", &Mission::rewardIcon);
    t.Field("rewardAmount", &Mission::rewardAmount);
    t.Field("invokeOnCompleteOnly", &Mission::invokeOnCompleteOnly).Tooltip("toast only at completion");
    t.Field("progressDeltaThreshold", &Mission::progressDeltaThreshold);
}

// An id of nothing but whitespace counts as blank and gives way to the asset name; any other id is
// returned untrimmed.
std::string Mission::Id() const
{
    return IsBlank(id) ? Name() : id;
}

// Only an empty title falls back; one made of spaces is kept.
std::string Mission::DisplayName() const
{
    return displayName.empty() ? Name() : displayName;
}

}  // namespace game
