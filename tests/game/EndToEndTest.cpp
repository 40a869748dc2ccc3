// Runs the game binary headless on the scripted session of content/scripts/e2e.txt and checks what the
// player would: the payout shown, the balances saved, and that two identical sessions end identically.
// The binary comes from HS_GAME_BINARY (set by the end-to-end CTest entry); without it the tests skip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "engine/base/SettingsStore.h"
#include "tests/support/Shell.h"
#include "tests/support/TestPaths.h"

namespace runtest
{
namespace
{

struct Session
{
    int exitCode = -1;
    std::string output;
    std::filesystem::path dataDir;
};

Session Play(const std::string& script)
{
    Session session;
    const char* binary = std::getenv("HS_GAME_BINARY");
    session.dataDir = testsupport::MakeTempDir("e2e");
    const std::string command = "cd '" + testsupport::SourceDir().string() + "' && '" + binary +
                                "' --headless --log-level info --data-dir '" + session.dataDir.string() +
                                "' --script '" + script + "' 2>&1";
    const testsupport::ShellRun run = testsupport::RunShell(command);
    session.exitCode = run.exitCode;
    session.output = run.output;
    return session;
}

// The whole number after `label` in the session report, or -1.
int Number(const std::string& text, const std::string& pattern)
{
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(pattern)))
        return -1;
    return std::stoi(match[1].str());
}

// Every coin the level paid on the road, from the log: knocked-over walkers and finished taxi rides.
int LevelRewards(const std::string& text)
{
    static const std::regex paid(R"(\[Info\] [A-Za-z]+: .*(?:сбит|поездка завершена), награда (\d+))");
    int sum = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), paid); it != std::sregex_iterator(); ++it)
        sum += std::stoi((*it)[1].str());
    return sum;
}

int Count(const std::string& text, const std::string& pattern)
{
    const std::regex re(pattern);
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("HS_GAME_BINARY"))
            GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    }
};

TEST_F(EndToEnd, RunPayoutAndUpgradePurchaseReachTheSettingsStore)
{
    const Session session = Play("content/scripts/e2e.txt");
    ASSERT_EQ(session.exitCode, 0) << session.output;

    const int coins = Number(session.output, R"(finish: coins (\d+),)");
    const int air = Number(session.output, R"(air bonus (\d+),)");
    const int total = Number(session.output, R"(total (\d+),)");
    const int rubies = Number(session.output, R"(rubies (\d+)\n)");
    const int price = Number(session.output, R"(bought Car level 2 for (\d+))");
    ASSERT_GE(coins, 0) << session.output;
    ASSERT_GE(price, 0) << session.output;
    EXPECT_GT(coins, 0);  // the run went somewhere
    EXPECT_EQ(total, coins + air);

    auto store = engine::SettingsStore::Open(session.dataDir / "settings.db");
    EXPECT_EQ(store->GetInt("TotalAttempts"), 1);
    EXPECT_EQ(store->GetInt("CarLevel"), 2);
    EXPECT_EQ(store->GetInt("PlayerCoins"), 100 + coins + air + LevelRewards(session.output) - price);
    EXPECT_EQ(store->GetInt("PlayerRubies"), rubies);
    // The first run of a fresh player is the record, and the finish paid one ruby per started 100 m of it.
    const float best = store->GetFloat("MaxDistance");
    EXPECT_GT(best, 0.0f);
    EXPECT_EQ(static_cast<int>(std::ceil(best / 100.0f)), rubies) << "MaxDistance " << best;
}

TEST_F(EndToEnd, TaxiRideAndWalkersPayOnTheRoadAndTheNextRunRedrawsTheWalkers)
{
    const Session session = Play("content/scripts/life.txt");
    ASSERT_EQ(session.exitCode, 0) << session.output;
    const std::string& out = session.output;
    // The second run starts at the script's second tap on PLAY.
    const std::string play = ": tap Canvas/Menu/Play";
    const size_t firstRun = out.find(play);
    const size_t secondRun =
        firstRun == std::string::npos ? firstRun : out.find(play, firstRun + play.size());
    ASSERT_NE(secondRun, std::string::npos) << out;
    const std::string first = out.substr(0, secondRun);
    const std::string second = out.substr(secondRun);

    EXPECT_EQ(Count(first, "пассажир сел в машину"), 1) << first;
    EXPECT_EQ(Count(first, "поездка завершена, награда 250"), 1) << first;
    EXPECT_GE(Count(first, "сбит, награда"), 1) << first;
    // Each slingshot entry draws the group again; the second run meets its own draw and pays again.
    EXPECT_EQ(Count(first, "RandomObstacleEnable: включено"), 1);
    EXPECT_EQ(Count(second, "RandomObstacleEnable: включено"), 1);
    EXPECT_GE(Count(second, "сбит, награда"), 1) << second;

    auto store = engine::SettingsStore::Open(session.dataDir / "settings.db");
    int payouts = 0;
    const std::regex total(R"((?:^|\n)session: finish: coins \d+, air bonus \d+, total (\d+))");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), total); it != std::sregex_iterator(); ++it)
        payouts += std::stoi((*it)[1].str());
    EXPECT_EQ(store->GetInt("PlayerCoins"), 100 + payouts + LevelRewards(out));
}

TEST_F(EndToEnd, TwoIdenticalSessionsEndInTheSameState)
{
    const Session first = Play("content/scripts/e2e.txt");
    const Session second = Play("content/scripts/e2e.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::regex hash(R"(state hash ([0-9a-f]{16}))");
    std::smatch a, b;
    ASSERT_TRUE(std::regex_search(first.output, a, hash)) << first.output;
    ASSERT_TRUE(std::regex_search(second.output, b, hash)) << second.output;
    EXPECT_EQ(a[1].str(), b[1].str()) << first.output << "\n---\n" << second.output;
}

}  // namespace
}  // namespace runtest
