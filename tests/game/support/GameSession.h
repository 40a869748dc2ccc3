// GameSession: runs the game binary (HS_GAME_BINARY) headless on a scripted session in a fresh data
// folder, and reads back what the session left there.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace gametest
{

struct GameSession
{
    int exitCode = -1;
    std::string output;  // the session report on stdout
    std::filesystem::path dataDir;

    // The data folder's log.txt, whole (every line, whatever the console showed).
    std::string Log() const;
    // The "name" of every line of events.jsonl, in order.
    std::vector<std::string> EventNames() const;
    // The lines of events.jsonl whose text contains every fragment.
    std::vector<std::string> EventLines(const std::vector<std::string>& fragments) const;
    // The "total" of every finish the session report printed, in order.
    std::vector<int> FinishTotals() const;
    // The coins the level paid on the road (knocked-over walkers, taxi rides), from the session's log file.
    int RoadRewards() const;
};

// Plays `script` (relative to the source folder) with the extra command-line arguments; dataFiles (name,
// text) are written into the fresh data folder first.
GameSession PlayGame(const std::string& script, const std::string& extraArguments = {},
                     const std::vector<std::pair<std::string, std::string>>& dataFiles = {});
// The same on a data folder the test prepared or an earlier session left.
GameSession PlayGameIn(const std::filesystem::path& dataDir, const std::string& script,
                       const std::string& extraArguments = {});

}  // namespace gametest
