// Runs the game binary headless on the run-loop sessions (content/scripts/e2e-*.txt): a nitro boost, a
// near-maximum car completing its location and crashing at the end of the track, and the next session on
// the following location. Saves are seeded through the settings store before the game starts.
// The binary comes from HS_GAME_BINARY (set by the end-to-end CTest entry); without it the tests skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/SettingsStore.h"
#include "tests/game/support/GameSession.h"
#include "tests/support/TestPaths.h"

namespace runtest
{
namespace
{

int Number(const std::string& text, const std::string& pattern)
{
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(pattern)))
        return -1;
    return std::stoi(match[1].str());
}

std::filesystem::path SeededDir(const std::string& name,
                                const std::vector<std::pair<const char*, int>>& values)
{
    const std::filesystem::path dir = testsupport::MakeTempDir(name);
    auto store = engine::SettingsStore::Open(dir / "settings.db");
    // A returning player: the privacy popup and the consent stage were accepted in an earlier session.
    store->SetInt("TarvelGDPR", 1);
    store->SetInt("TarvelTcfGDPR", 1);
    for (const auto& [key, value] : values)
        store->SetInt(key, value);
    store->Save();
    return dir;
}

class EndToEndRunLoop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("HS_GAME_BINARY"))
            GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    }
};

TEST_F(EndToEndRunLoop, TheNitroCarriesAFreshRunFurtherAndASecondPressFindsNoUseLeft)
{
    const gametest::GameSession plain =
        gametest::PlayGameIn(SeededDir("e2e-plain", {}), "content/scripts/e2e-plain.txt");
    const std::filesystem::path dir = SeededDir("e2e-nitro", {});
    const gametest::GameSession boosted = gametest::PlayGameIn(dir, "content/scripts/e2e-nitro.txt");
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    ASSERT_EQ(boosted.exitCode, 0) << boosted.output;
    const int plainCoins = Number(plain.output, R"(finish: coins (\d+),)");
    const int boostedCoins = Number(boosted.output, R"(finish: coins (\d+),)");
    ASSERT_GT(plainCoins, 0) << plain.output;
    EXPECT_GT(boostedCoins, plainCoins + 30) << boosted.output;  // the boost's speed, paid per metre

    auto store = engine::SettingsStore::Open(dir / "settings.db");
    EXPECT_EQ(store->GetInt("NitroButtonTutorialDone"), 1);
    EXPECT_EQ(store->GetInt("TotalAttempts"), 1);
}

TEST_F(EndToEndRunLoop, ANearMaximumCarCompletesItsLocationCrashesAndTheNextSessionLoadsTheNext)
{
    const std::filesystem::path dir = SeededDir("e2e-complete", {{"CarLevel", 48},
                                                                 {"RopeLevel", 48},
                                                                 {"IncomeLevel", 1},
                                                                 {"TurbineLevel", 5},
                                                                 {"CurrentLocation", 0},
                                                                 {"LastResetLocation", 0},
                                                                 {"TotalAttempts", 5},
                                                                 {"PlayerCoins", 5000},
                                                                 {"PlayerRubies", 4}});
    const gametest::GameSession run = gametest::PlayGameIn(dir, "content/scripts/e2e-complete.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("session: location 0 Hills, level Level_Hills, car Car\n"), std::string::npos)
        << run.output;
    // The crash at the wall past the location's end pays the distance at the crash; the completion menu
    // then leads to the next location, whose first start resets the coin economy.
    const int coins = Number(run.output, R"(finish: coins (\d+),)");
    const int rubies = Number(run.output, R"(finish: .* rubies (\d+)\n)");
    EXPECT_GT(coins, 1000) << run.output;
    const std::string nextLocation = "session: location 1 Desert, level Level_Desert, car CarDesert\n";
    EXPECT_NE(run.output.find(nextLocation), std::string::npos) << run.output;
    {
        auto store = engine::SettingsStore::Open(dir / "settings.db");
        EXPECT_EQ(store->GetInt("CurrentLocation"), 1);
        EXPECT_EQ(store->GetInt("LastResetLocation"), 1);
        EXPECT_EQ(store->GetInt("TotalAttempts"), 6);
        EXPECT_EQ(store->GetInt("PlayerRubies"), 4 + 15 + rubies);  // the location's reward and the run's
        EXPECT_EQ(store->GetInt("PlayerCoins"), 100);
        EXPECT_EQ(store->GetInt("CarLevel"), 1);
        EXPECT_EQ(store->GetFloat("MaxDistance"), 0.0f);
    }

    // A cold start later stays on the new location without a second reset.
    {
        auto store = engine::SettingsStore::Open(dir / "settings.db");
        store->SetInt("PlayerCoins", 700);
        store->Save();
    }
    const gametest::GameSession next = gametest::PlayGameIn(dir, "content/scripts/e2e-next.txt");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find(nextLocation), std::string::npos) << next.output;
    auto store = engine::SettingsStore::Open(dir / "settings.db");
    EXPECT_EQ(store->GetInt("PlayerCoins"), 700);
}

}  // namespace
}  // namespace runtest
