// Scripted sessions of the ad flows in the real game binary: the x3 payout after a watched rewarded
// video, the interstitial on the return to the menu under the policy's gates, and a session with no ads.
// Each reads the reports the game made from events.jsonl. Without HS_GAME_BINARY the tests skip.
#include <gtest/gtest.h>

#include <numeric>

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "tests/game/support/GameSession.h"

namespace gametest
{
namespace
{

int Balance(const std::string& output, const std::string& name)
{
    std::smatch match;
    if (!std::regex_search(output, match, std::regex("balances: .*" + name + " (\\d+)")))
        return -1;
    return std::stoi(match[1].str());
}

// Where each name first appears in names after the previous one; false when one is missing.
bool InOrder(const std::vector<std::string>& names, const std::vector<std::string>& expected)
{
    auto at = names.begin();
    for (const std::string& name : expected)
    {
        at = std::find(at, names.end(), name);
        if (at == names.end())
            return false;
        ++at;
    }
    return true;
}

class AdsEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("HS_GAME_BINARY"))
            GTEST_SKIP() << "HS_GAME_BINARY is not set; the ads end-to-end CTest entry sets it";
    }
};

TEST_F(AdsEndToEnd, AWatchedRewardedVideoPaysTheTripledAmountOnce)
{
    const GameSession session = PlayGame("content/scripts/ads-x3.txt");
    ASSERT_EQ(session.exitCode, 0) << session.output;
    // 100 to start with, the run's payout and rubies tripled, and what the road paid on the way.
    const std::vector<int> totals = session.FinishTotals();
    ASSERT_EQ(totals.size(), 1u) << session.output;
    EXPECT_EQ(Balance(session.output, "coins"), 100 + 3 * totals[0] + session.RoadRewards())
        << session.output;
    EXPECT_EQ(Balance(session.output, "rubies") % 3, 0) << session.output;
    EXPECT_GT(Balance(session.output, "rubies"), 0) << session.output;
    EXPECT_TRUE(InOrder(session.EventNames(),
                        {"mediation_init", "mediation_init_success", "level_start", "level_completed",
                         "ad_try_show", "ad_show", "ad_fully_watched", "ad_closed"}));
    EXPECT_EQ(session.EventLines({"\"ad_closed\"", "\"finish_x3\"", "\"result\":1"}).size(), 1u);
    EXPECT_EQ(session.EventLines({"\"ad_show\""}).size(), 1u);
}

TEST_F(AdsEndToEnd, TheInterstitialShowsOnTheReturnToTheMenuOnceItsGatesOpen)
{
    const GameSession session = PlayGame("content/scripts/ads-interstitial.txt");
    ASSERT_EQ(session.exitCode, 0) << session.output;
    EXPECT_TRUE(InOrder(session.EventNames(),
                        {"level_start", "level_completed", "ad_try_show", "ad_show", "ad_closed"}));
    // Refused after the first four runs (too few runs, too early), shown after the fifth.
    EXPECT_EQ(session.EventLines({"\"ad_show\""}).size(), 1u);
    EXPECT_EQ(session.EventLines({"\"ad_show\"", "\"interstitial\"", "\"MenuFromPlay\""}).size(), 1u);
    EXPECT_TRUE(session.EventLines({"\"ad_fully_watched\""}).empty());
    const std::vector<int> totals = session.FinishTotals();
    ASSERT_EQ(totals.size(), 5u) << session.output;
    EXPECT_EQ(Balance(session.output, "coins"),
              100 + std::accumulate(totals.begin(), totals.end(), 0) + session.RoadRewards())
        << session.output;
}

TEST_F(AdsEndToEnd, WithoutAdsNothingIsShownOrPaidAndNothingWaits)
{
    const GameSession session = PlayGame("content/scripts/ads-none.txt", "--ads none");
    ASSERT_EQ(session.exitCode, 0) << session.output;
    const std::vector<int> totals = session.FinishTotals();
    ASSERT_EQ(totals.size(), 1u) << session.output;
    EXPECT_EQ(Balance(session.output, "coins"), 100 + totals[0] + session.RoadRewards()) << session.output;
    const std::vector<std::string> names = session.EventNames();
    EXPECT_TRUE(InOrder(names, {"mediation_init", "ad_load_failed", "level_start", "level_completed"}));
    EXPECT_EQ(std::count(names.begin(), names.end(), "ad_show"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "ad_try_show"), 0);
}

}  // namespace
}  // namespace gametest
