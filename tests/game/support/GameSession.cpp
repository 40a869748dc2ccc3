/*
 * Plays the built game as a separate process and reads back what it left behind. PlayGame fills a
 * new data directory and passes it to PlayGameIn, which runs the binary with a script and keeps
 * its exit code and output. FinishTotals parses that output, while the other readers open log.txt
 * or events.jsonl in the data directory anew on each call. A missing file gives an empty result
 * and no error.
 */
#include "tests/game/support/GameSession.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

#include "tests/support/Shell.h"
#include "tests/support/TestPaths.h"

namespace gametest
{

GameSession PlayGame(const std::string& script, const std::string& extraArguments,
                     const std::vector<std::pair<std::string, std::string>>& dataFiles)
{
    const std::filesystem::path dataDir = testsupport::MakeTempDir("e2e-ads");
    // The temporary stream closes at the end of the statement, so the files are complete before
    // the game starts.
    for (const auto& [name, text] : dataFiles)
        std::ofstream(dataDir / name) << text;
    return PlayGameIn(dataDir, script, extraArguments);
}

GameSession PlayGameIn(const std::filesystem::path& dataDir, const std::string& script,
                       const std::string& extraArguments)
{
    GameSession session;
    session.dataDir = dataDir;
    const char* binary = std::getenv("HS_GAME_BINARY");
    // Without HS_GAME_BINARY nothing is run; the session comes back with only its data directory
    // filled in.
    if (!binary)
        return session;
    // The paths and the script stand in single quotes and must not contain one themselves. The
    // extra arguments are left bare, so the shell splits them into separate words. The game's
    // stderr is dropped.
    const std::string command = "cd '" + testsupport::SourceDir().string() + "' && '" + binary +
                                "' --headless --data-dir '" + dataDir.string() + "' " + extraArguments +
                                " --script '" + script + "' 2>/dev/null";
    const testsupport::ShellRun run = testsupport::RunShell(command);
    session.exitCode = run.exitCode;
    session.output = run.output;
    return session;
}

std::string GameSession::Log() const
{
    std::ifstream in(dataDir / "log.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> GameSession::EventNames() const
{
    std::vector<std::string> names;
    std::ifstream in(dataDir / "events.jsonl");
    const std::string prefix = "{\"name\":\"";
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind(prefix, 0) != 0)
            continue;
        // The prefix is 9 characters long, so in {"name":"finish"} the closing quote is at 15 and
        // the name has 15 - 9 = 6 characters.
        const size_t end = line.find('"', prefix.size());
        names.push_back(line.substr(prefix.size(), end - prefix.size()));
    }
    return names;
}

std::vector<std::string> GameSession::EventLines(const std::vector<std::string>& fragments) const
{
    std::vector<std::string> lines;
    std::ifstream in(dataDir / "events.jsonl");
    for (std::string line; std::getline(in, line);)
    {
        // Fragments may appear in any order; an empty list keeps every line.
        bool all = true;
        for (const std::string& fragment : fragments)
            all = all && line.find(fragment) != std::string::npos;
        if (all)
            lines.push_back(line);
    }
    return lines;
}

std::vector<int> GameSession::FinishTotals() const
{
    std::vector<int> totals;
    // The leading group ties the match to the start of a line. Only the last number is captured:
    // coins 10, air bonus 5, total 15 yields 15.
    const std::regex total(R"((?:^|\n)session: finish: coins \d+, air bonus \d+, total (\d+))");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), total); it != std::sregex_iterator();
         ++it)
        totals.push_back(std::stoi((*it)[1].str()));
    return totals;
}

int GameSession::RoadRewards() const
{
    // The regex iterators point into this string, so the log needs a named copy that outlives the
    // loop.
    const std::string text = Log();
    // The dot does not cross line ends, so the wording and the reward must share a line. Rewards
    // of 20 and 35 add up to 55; rewording the log message would drop its rewards from the sum.
    static const std::regex paid(R"([A-Za-z]+: .*(?:сбит|поездка завершена), награда (\d+))");
    int sum = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), paid); it != std::sregex_iterator(); ++it)
        sum += std::stoi((*it)[1].str());
    return sum;
}

}  // namespace gametest
