/*
 * Builds a mission catalogue in code and hands it to the global mission system, then reads
 * progress back from the active missions. Start must run before the code under test reports
 * anything, and calling it again begins a new tally.
 */
#include "tests/game/support/MissionTally.h"

#include <climits>
#include <memory>

#include "game/missions/Mission.h"
#include "game/missions/MissionSystem.h"
#include "game/missions/MissionType.h"
#include "game/missions/MissionsConfig.h"

namespace metatest
{

void MissionTally::Start()
{
    auto config = std::make_shared<game::MissionsConfig>();
    game::TypeEntry entry;
    entry.Type = std::make_shared<game::MissionType>();
    entry.Type->id = "Tally";
    for (const char* key : {"RampJump", "CompleteLevel", "OpenChest", "CollectCoin", "UseTheTripleIt",
                            "UseNitro", "UseSlingshot", "ReachASpeed90", "Rider", "UpgradeCar",
                            "UpgradeSlingshot", "UpgradeIncome", "UpgradeNitro"})
    {
        auto mission = std::make_shared<game::Mission>();
        mission->id = key;
        // The largest int keeps a mission from completing, so its progress goes on counting.
        mission->targetCount = INT_MAX;
        entry.GuaranteedMissions.push_back(mission);
    }
    config->entries.push_back(entry);
    game::MissionSystem::Reset();
    game::MissionSystem::Initialize(config);
}

// An unknown key also gives 0, so a misspelt key looks just like one never reported.
int MissionTally::Of(std::string_view key)
{
    for (const game::MissionInstance& mission : game::MissionSystem::GetAllActiveMissions())
        if (mission.Definition->Id() == key)
            return mission.Progress;
    return 0;
}

}  // namespace metatest
