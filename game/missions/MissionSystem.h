// MissionSystem: the single entry for mission progress. Until the mission engine runs here it only keeps
// an in-memory tally per key, so callers and tests can see what was reported.
#pragma once

#include <string>
#include <string_view>

namespace game
{

class MissionSystem
{
public:
    // Amounts below 1 and blank keys change nothing.
    static void ReportProgress(std::string_view key, int amount);

    static int ReportedProgress(std::string_view key);  // the tally of a key since the last clear
    static void ClearReportedProgress();
};

}  // namespace game
