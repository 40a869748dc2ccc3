#include "game/missions/Mission.h"

#include "engine/data/TypeBuilder.h"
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
    t.Field("type", &Mission::type).Tooltip("informational: the catalogue entry decides");
    t.Field("targetCount", &Mission::targetCount).Tooltip("actions needed (at least 1)");
    t.Field("rewardType", &Mission::rewardType);
    t.Field("rewardIcon", &Mission::rewardIcon);
    t.Field("rewardAmount", &Mission::rewardAmount).Tooltip("diamonds paid by a currency reward");
    t.Field("invokeOnCompleteOnly", &Mission::invokeOnCompleteOnly).Tooltip("toast only at completion");
    t.Field("progressDeltaThreshold", &Mission::progressDeltaThreshold)
        .Tooltip("progress gathered before the toast plays (at least 1)");
}

std::string Mission::Id() const
{
    return IsBlank(id) ? Name() : id;
}

std::string Mission::DisplayName() const
{
    return displayName.empty() ? Name() : displayName;
}

}  // namespace game
