// Mission: one mission definition: the progress key it counts, its texts, target and reward.
#pragma once

#include <memory>
#include <string>

#include "engine/reflect/DataAsset.h"
#include "game/missions/MissionRewardType.h"

namespace engine
{
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class MissionType;

class Mission : public engine::DataAsset
{
public:
    std::string id;           // the progress key counted; blank: the asset's name
    std::string displayName;  // title, and what keeps look-alikes apart; empty: the name
    std::string description;  // row text
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<MissionType> type;  // informational: the catalogue entry decides
    int targetCount = 1;                // actions needed (at least 1)
    MissionRewardType rewardType = MissionRewardType::Currency;
    std::shared_ptr<engine::Sprite> rewardIcon;
    int rewardAmount = 0;               // diamonds paid by a currency reward
    bool invokeOnCompleteOnly = false;  // the progress toast only at completion
    int progressDeltaThreshold = 1;     // progress gathered before the toast plays (at least 1)

    std::string Id() const;
    std::string DisplayName() const;
    int TargetCount() const { return targetCount < 1 ? 1 : targetCount; }
    int ProgressDeltaThreshold() const { return progressDeltaThreshold < 1 ? 1 : progressDeltaThreshold; }

    static void Reflect(engine::TypeBuilder<Mission>& t);
};

}  // namespace game
