// A scripted session with an interstitial in the real game binary, read back from events.jsonl: the
// analytics vendors' stand-ins start, each gets the reports its rules let through, and the device profile
// and start-up timing are reported. Without HS_GAME_BINARY the tests skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/game/support/GameSession.h"

namespace gametest
{
namespace
{

class VendorsEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("HS_GAME_BINARY"))
            GTEST_SKIP() << "HS_GAME_BINARY is not set; the vendors end-to-end CTest entry sets it";
    }

    // The journal lines of one vendor, parsed.
    static std::vector<nlohmann::json> VendorLines(const GameSession& session, const std::string& vendor)
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(session.dataDir / "events.jsonl");
        for (std::string line; std::getline(in, line);)
        {
            const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
            if (!parsed.is_discarded() && parsed.value("vendor", "") == vendor)
                lines.push_back(parsed);
        }
        return lines;
    }
    static std::vector<std::string> Calls(const std::vector<nlohmann::json>& lines)
    {
        std::vector<std::string> calls;
        for (const auto& line : lines)
            calls.push_back(line.value("call", "") +
                            (line.contains("name") ? " " + line.value("name", "") : ""));
        return calls;
    }
};

TEST_F(VendorsEndToEnd, EachVendorStartsAndGetsWhatItsRulesLetThrough)
{
    const GameSession session = PlayGame("content/scripts/ads-interstitial.txt");
    ASSERT_EQ(session.exitCode, 0) << session.output;

    // Every line of the log is valid JSON.
    std::ifstream in(session.dataDir / "events.jsonl");
    for (std::string line; std::getline(in, line);)
        EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;

    // AppMetrica: activated without a key in this build; every level's start and end with its number,
    // each flushed at once; of the ad reports only the try-show of the one interstitial, numbered 1.
    const auto appMetrica = VendorLines(session, "AppMetrica");
    ASSERT_FALSE(appMetrica.empty());
    EXPECT_EQ(appMetrica.front().value("call", ""), "Activate");
    EXPECT_FALSE(appMetrica.front().value("has_key", true));
    std::vector<int> started, failed;
    int tryShows = 0;
    for (std::size_t i = 0; i < appMetrica.size(); ++i)
    {
        const auto& line = appMetrica[i];
        const std::string name = line.value("name", "");
        if (name == "game_start_level" || name == "game_fail_level")
        {
            (name == "game_start_level" ? started : failed)
                .push_back(line["params"].value("level_number", 0));
            ASSERT_LT(i + 1, appMetrica.size());
            EXPECT_EQ(appMetrica[i + 1].value("call", ""), "SendEventsBuffer") << name;
        }
        if (name == "ad_inter_try_show")
        {
            ++tryShows;
            EXPECT_EQ(line["params"].value("num", 0), 1);
            EXPECT_EQ(line["params"].value("placement", ""), "MenuFromPlay");
            EXPECT_TRUE(line["params"].contains("volume_music_value"));
        }
    }
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(failed, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(tryShows, 1);

    // Firebase: started, but failed levels and levels off its milestones send it nothing.
    EXPECT_EQ(Calls(VendorLines(session, "Firebase")),
              std::vector<std::string>{"CheckAndFixDependenciesAsync"});
    // Facebook: limited data use and activation, no events.
    const std::vector<std::string> facebook{"Init", "SetDataProcessingOptions",
                                            "SetAdvertiserTrackingEnabled",
                                            "SetAdvertiserIDCollectionEnabled", "ActivateApp"};
    EXPECT_EQ(Calls(VendorLines(session, "Facebook")), facebook);
    EXPECT_EQ(Calls(VendorLines(session, "FacebookAudienceNetwork")),
              (std::vector<std::string>{"SetDataProcessingOptions", "Initialize"}));
    EXPECT_EQ(Calls(VendorLines(session, "GameAnalytics")), std::vector<std::string>{"Initialize"});

    // The device profile once, and the start-up timing.
    // (the event log's own line: the in-house service's copy is tagged with its vendor)
    std::vector<std::string> profiles;
    for (const std::string& line : session.EventLines({"\"name\":\"application_start\""}))
        if (line.rfind("{\"name\":", 0) == 0)
            profiles.push_back(line);
    ASSERT_EQ(profiles.size(), 1u);
    const nlohmann::json profile = nlohmann::json::parse(profiles[0])["params"];
    EXPECT_EQ(profile.value("sdk_version", ""), "2.13.0");
    EXPECT_FALSE(profile.value("model", "").empty());
    EXPECT_FALSE(profile.contains("volume_music_value"));
    std::vector<std::string> timing;
    for (const std::string& line : session.EventLines({"\"name\":\"tv_sdk_init\""}))
        if (line.rfind("{\"name\":", 0) == 0)
            timing.push_back(line);
    ASSERT_EQ(timing.size(), 1u);
    EXPECT_GT(nlohmann::json::parse(timing[0])["params"].value("sdk_init_time", 0.0), 0.0);
}

}  // namespace
}  // namespace gametest
