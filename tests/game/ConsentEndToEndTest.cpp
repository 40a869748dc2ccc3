// Runs the game binary headless through the privacy popup on one data folder, three launches in a row:
// no answer (the game scene stays out, nothing is stored or tracked), "Continue" (the key is stored and
// saved, the game scene comes in), and a later launch that goes straight through. The binary comes from
// HS_GAME_BINARY (set by the CTest entry); without it the tests skip.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <fstream>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/SettingsStore.h"
#include "tests/support/TestPaths.h"

namespace consente2e
{
namespace
{

// The script's exit status.
int Play(const std::filesystem::path& dataDir, const std::string& script)
{
    const std::string command = "cd '" + testsupport::SourceDir().string() + "' && '" +
                                std::getenv("HS_GAME_BINARY") + "' --headless --data-dir '" +
                                dataDir.string() + "' --script '" + script + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ConsentEndToEnd, TheGameWaitsForTheFirstAcceptanceOnlyAndRemembersIt)
{
    if (!std::getenv("HS_GAME_BINARY"))
        GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    const std::filesystem::path dataDir = testsupport::MakeTempDir("e2e-consent");

    ASSERT_EQ(Play(dataDir, "content/scripts/consent/decline.txt"), 0) << "the game scene came in unaccepted";
    {
        auto store = engine::SettingsStore::Open(dataDir / "settings.db");
        EXPECT_FALSE(store->HasKey("TarvelGDPR"));
        EXPECT_FALSE(store->HasKey("TotalAttempts"));
    }
    // Analytics stand-ins write one line per event there.
    // Vendors may be set up (the attribution SDK's first step), but no event is reported.
    std::ifstream events(dataDir / "events.jsonl");
    for (std::string line; std::getline(events, line);)
        EXPECT_EQ(line.find("\"name\":"), std::string::npos) << "tracked before acceptance: " << line;

    ASSERT_EQ(Play(dataDir, "content/scripts/consent/accept.txt"), 0);
    {
        auto store = engine::SettingsStore::Open(dataDir / "settings.db");
        EXPECT_EQ(store->GetInt("TarvelGDPR"), 1);
        EXPECT_FALSE(store->HasKey("TarvelTcfGDPR")) << "consent is not required on this platform stand-in";
    }

    EXPECT_EQ(Play(dataDir, "content/scripts/consent/returning.txt"), 0) << "the popup asked again";
}

}  // namespace
}  // namespace consente2e
