// Runs the game binary headless with a remote configuration in its data folder, as the desktop stand-in of
// the backend serves it: remote prices, car speed and gas count reach the run; a broken file leaves the
// defaults and the game plays; spent gas refills from the stored time when the game starts again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/base/SettingsStore.h"
#include "tests/game/support/GameSession.h"
#include "tests/support/TestPaths.h"

namespace runtest
{
namespace
{

// A data folder whose player has completed one location, so launches cost gas.
std::filesystem::path PlayerFolder(const std::string& remoteConfig)
{
    const std::filesystem::path folder = testsupport::MakeTempDir("remote-e2e");
    if (!remoteConfig.empty())
        std::ofstream(folder / "remote_config.json") << remoteConfig;
    auto store = engine::SettingsStore::Open(folder / "settings.db");
    store->SetInt("CurrentLocation", 1);
    store->SetInt("LastResetLocation", 1);
    store->Save();
    return folder;
}

int Number(const std::string& text, const std::string& pattern)
{
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? std::stoi(match[1].str()) : -1;
}

class RemoteEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("HS_GAME_BINARY"))
            GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    }
};

TEST_F(RemoteEndToEnd, RemoteValuesChangeThePriceThePayoutAndTheGasWhileABrokenFileKeepsTheDefaults)
{
    const std::filesystem::path broken = PlayerFolder("{\"PriceMult\": 50,");
    const gametest::GameSession defaults = gametest::PlayGameIn(broken, "content/scripts/e2e.txt");
    ASSERT_EQ(defaults.exitCode, 0) << defaults.output;
    const std::filesystem::path remote =
        PlayerFolder(R"({"PriceMult": "50", "TargetCarSpeed": "130", "GasCount": 3})");
    const gametest::GameSession changed = gametest::PlayGameIn(remote, "content/scripts/e2e.txt");
    ASSERT_EQ(changed.exitCode, 0) << changed.output;

    const int defaultPrice = Number(defaults.output, R"(bought Car level 2 for (\d+))");
    const int remotePrice = Number(changed.output, R"(bought Car level 2 for (\d+))");
    ASSERT_GT(defaultPrice, 0) << defaults.output;
    EXPECT_EQ(remotePrice, defaultPrice / 2) << changed.output;
    // The drive time scales by 65 / target speed: twice the speed, half the time.
    const std::regex driveTime(R"(launch: drive time (\d+\.\d\d) s)");
    std::smatch defaultDrive, remoteDrive;
    ASSERT_TRUE(std::regex_search(defaults.output, defaultDrive, driveTime)) << defaults.output;
    ASSERT_TRUE(std::regex_search(changed.output, remoteDrive, driveTime)) << changed.output;
    EXPECT_NEAR(std::stof(remoteDrive[1].str()), std::stof(defaultDrive[1].str()) * 65.0f / 130.0f, 0.02f)
        << changed.output;

    // One launch from the second location on: the switch's count, less one.
    EXPECT_EQ(engine::SettingsStore::Open(broken / "settings.db")->GetInt("Currency_gas", -1), 4);
    EXPECT_EQ(engine::SettingsStore::Open(remote / "settings.db")->GetInt("Currency_gas", -1), 2);
    std::filesystem::remove_all(broken);
    std::filesystem::remove_all(remote);
}

TEST_F(RemoteEndToEnd, SpentGasRefillsFromTheStoredTimeAtTheNextStart)
{
    const std::filesystem::path folder = PlayerFolder("");
    ASSERT_EQ(gametest::PlayGameIn(folder, "content/scripts/e2e.txt").exitCode, 0);
    std::int64_t next = 0;
    {
        auto store = engine::SettingsStore::Open(folder / "settings.db");
        ASSERT_EQ(store->GetInt("Currency_gas", -1), 4);
        next = std::stoll(store->GetString("CurrencyRegen_gas", "0"));
        ASSERT_GT(next, 0);
        // The game stays closed long enough that the next unit fell due eleven minutes ago.
        store->SetString("CurrencyRegen_gas", std::to_string(next - 16LL * 60 * 10'000'000));
        store->SetInt("Currency_gas", 2);
        store->Save();
    }
    const gametest::GameSession boot = gametest::PlayGameIn(folder, "content/scripts/boot.txt");
    ASSERT_EQ(boot.exitCode, 0) << boot.output;
    auto store = engine::SettingsStore::Open(folder / "settings.db");
    EXPECT_EQ(store->GetInt("Currency_gas", -1), 5);  // three units, capped at the default count of 5
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace runtest
