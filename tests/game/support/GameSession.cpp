#include "tests/game/support/GameSession.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/support/TestPaths.h"

namespace gametest
{

GameSession PlayGame(const std::string& script, const std::string& extraArguments,
                     const std::vector<std::pair<std::string, std::string>>& dataFiles)
{
    GameSession session;
    const char* binary = std::getenv("HS_GAME_BINARY");
    session.dataDir = testsupport::MakeTempDir("e2e-ads");
    if (!binary)
        return session;
    for (const auto& [name, text] : dataFiles)
        std::ofstream(session.dataDir / name) << text;
    const std::string command = "cd '" + testsupport::SourceDir().string() + "' && '" + binary +
                                "' --headless --data-dir '" + session.dataDir.string() + "' " +
                                extraArguments + " --script '" + script + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return session;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        session.output += buffer.data();
    const int status = pclose(pipe);
    session.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return session;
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
        bool all = true;
        for (const std::string& fragment : fragments)
            all = all && line.find(fragment) != std::string::npos;
        if (all)
            lines.push_back(line);
    }
    return lines;
}

}  // namespace gametest
