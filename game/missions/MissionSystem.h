// MissionSystem: the mission engine: which daily and weekly missions are active in the current period,
// their progress and whether their rewards were collected, kept in the settings store. Fed from all
// over the game through ReportProgress; read and paid by the mission screens. Main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/missions/MissionInstance.h"
#include "game/missions/MissionsState.h"

namespace game
{

class MissionType;
class MissionsConfig;

class MissionSystem
{
public:
    static constexpr std::string_view STATE_KEY = "MISSIONS_STATE";
    static constexpr std::string_view LAST_LOGIN_PERIOD_KEY = "MISSIONS_LAST_LOGIN_PERIOD";

    // Starts or restarts from the catalogue: reloads the record, draws the types whose period is over
    // (saving what it drew) and reports the daily login once per daily period.
    static void Initialize(std::shared_ptr<const MissionsConfig> config);
    // Adds to every unfinished active mission whose id is the key, capped at its target, and saves.
    // Amounts below 1 and blank keys change nothing; before Initialize the report is dropped.
    static void ReportProgress(std::string_view missionKey, int amount);
    static void MarkCollected(std::string_view missionId);  // completed ones only; pays nothing
    static std::vector<MissionInstance> GetActiveMissions(const MissionType* type);
    static std::vector<MissionInstance> GetAllActiveMissions();
    static int GetCompletedUncollectedCount();  // missions a screen would offer to collect
    static void RefreshIfNeeded();              // rolls over ended periods and saves
    static bool IsInitialized();

    // Raised for each mission whose progress changed, before the record is saved.
    static engine::Event<const MissionInstance&>& OnMissionProgressChanged();

    static const MissionsState& State();  // the in-memory record
    static void Reset();                  // back to not initialised, listeners dropped (tests)
};

}  // namespace game
