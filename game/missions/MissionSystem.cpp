#include "game/missions/MissionSystem.h"

#include <climits>
#include <map>

namespace game
{

namespace
{
std::map<std::string, int, std::less<>>& Tally()
{
    static std::map<std::string, int, std::less<>> tally;
    return tally;
}

bool IsBlank(std::string_view key)
{
    return key.find_first_not_of(" \t\r\n") == std::string_view::npos;
}
}  // namespace

void MissionSystem::ReportProgress(std::string_view key, int amount)
{
    if (amount < 1 || IsBlank(key))
        return;
    auto& tally = Tally();
    auto it = tally.find(key);
    if (it == tally.end())
        it = tally.emplace(std::string(key), 0).first;
    it->second = it->second > INT_MAX - amount ? INT_MAX : it->second + amount;
}

int MissionSystem::ReportedProgress(std::string_view key)
{
    auto& tally = Tally();
    auto it = tally.find(key);
    return it == tally.end() ? 0 : it->second;
}

void MissionSystem::ClearReportedProgress()
{
    Tally().clear();
}

}  // namespace game
