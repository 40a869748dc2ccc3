// The in-house adapters: level and screen properties, deep links by source, A/B groups.
#include "sdk/orvanta/OrvantaGame.h"

#include <gtest/gtest.h>

#include "sdk/analytics/game/AnalyticsGameService.h"
#include "sdk/core/utils/JsonValue.h"
#include "sdk/orvanta/OrvantaDeepLinkAnalytics.h"
#include "sdk/orvanta/OrvantaRemotes.h"
#include "sdk/orvanta/OrvantaService.h"
#include "tests/sdk/orvanta/support/VendorFixture.h"

namespace vendortest
{
namespace
{

using tarvel::JsonObject;
using tarvel::JsonValue;

// Builds the adapters directly on a service, without starting the SDK, and reads what they send
// from the plugin's recorded calls. The record is cleared at the end of SetUp, so a test sees only
// its own calls.
class OrvantaAdaptersTest : public VendorFixture
{
protected:
    void SetUp() override
    {
        VendorFixture::SetUp();
        service = std::make_shared<tarvel::OrvantaService>();
        game =
            std::make_shared<tarvel::OrvantaGame>(std::make_shared<tarvel::AnalyticsGameService>(), service);
        plugin->calls.Clear();
    }
    // Cuts each recorded call down to the event name and its data: "logEvent(null, screen_show,
    // {})" becomes "screen_show, {}". The length subtracts the prefix and one more character for
    // the closing bracket, so each call must start with exactly this prefix.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> events;
        for (const std::string& call : PluginCalls("logEvent"))
            events.push_back(call.substr(std::string("logEvent(null, ").size(),
                                         call.size() - 1 - std::string("logEvent(null, ").size()));
        return events;
    }

    std::shared_ptr<tarvel::OrvantaService> service;
    std::shared_ptr<tarvel::OrvantaGame> game;
};

// A blank id falls back to the number as text, so level 3 gets "3". The caller's own level_id is
// dropped with a log line while car is kept. A completion flagged false is sent as a fail, and two
// equal continue reports are both sent.
TEST_F(OrvantaAdaptersTest, LevelReportsCarryNumberAndIdAheadOfTheData)
{
    const JsonObject data{{"level_id", JsonValue("theirs")}, {"car", JsonValue("red")}};
    game->NotifyLevelStart(3, " ", &data);
    game->NotifyLevelCompleted(4, "hill", false, nullptr);
    game->NotifyLevelCompleted(4, "hill", true, nullptr);  // the last notified level is ignored
    game->NotifyLevelContinue(4, "hill", nullptr);
    game->NotifyLevelContinue(4, "hill", nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            R"(game_start_level, {"level_number":3,"level_id":"3","car":"red"})",
                            R"(game_fail_level, {"level_number":4,"level_id":"hill"})",
                            R"(game_complete_level, {"level_number":4,"level_id":"hill"})",
                            R"(game_continue_level, {"level_number":4,"level_id":"hill"})",
                            R"(game_continue_level, {"level_number":4,"level_id":"hill"})",
                        }));
    EXPECT_TRUE(log.Contains("OrvantaGame already contain key level_id"));
}

// Without a level argument the 99 from the data is used and a warning is logged. With 7 passed, 7
// replaces it and there is no warning. The screen argument beats the data's "other" in both
// reports.
TEST_F(OrvantaAdaptersTest, ScreenReportsMergeDataButTheLevelWins)
{
    const JsonObject data{
        {"screen", JsonValue("other")}, {"level_number", JsonValue(99)}, {"x", JsonValue(1)}};
    game->SendScreenShow("win", std::nullopt, &data);
    game->SendScreenAction("shop", "buy", 7, &data);
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            R"(screen_show, {"screen":"win","level_number":99,"x":1})",
                            R"(screen_action, {"screen":"shop","action":"buy","level_number":7,"x":1})",
                        }));
    EXPECT_TRUE(log.Contains("SendScreenShow: Please pass level argument for win screen!"));
    EXPECT_FALSE(log.Contains("SendScreenAction: Please pass level argument"));
}

// The source name is compared without regard to case, so "APPSFLYER" passes and "Firebase" does
// not. The third link has an accepted source but unreadable content, so it is logged and nothing
// is sent.
TEST_F(OrvantaAdaptersTest, DeepLinksOnlyFromTheAttributionServiceAndOnlyAsObjects)
{
    tarvel::OrvantaDeepLinkAnalytics deepLinks(service);
    deepLinks.SendDeepLinkReceived("APPSFLYER", R"({"deep_link_value":"garage"})");
    deepLinks.SendDeepLinkReceived("Firebase", R"({"deep_link_value":"garage"})");
    deepLinks.SendDeepLinkReceived("AppsFlyer", "not json");
    EXPECT_EQ(Events(),
              std::vector<std::string>{R"(appsflyer_deeplink_received, {"deep_link_value":"garage"})"});
    // Either message will do: what matters is that the bad link leaves a trace in the log.
    EXPECT_TRUE(log.Contains("OrvantaDeepLinkAnalytics: the deep link is not a JSON object") ||
                log.Contains("OrvantaDeepLinkAnalytics: unreadable deep link"));
}

// The groups go out through the client's own call for them and not as an event, with the pairs
// turned into one JSON object.
TEST_F(OrvantaAdaptersTest, AbGroupsReachTheClient)
{
    tarvel::OrvantaRemotes remotes(service);
    remotes.SetAbProperties("FBS", {{"road_test", "b"}});
    EXPECT_EQ(PluginCalls("setAbProperties"),
              std::vector<std::string>{R"(setAbProperties(null, FBS, {"road_test":"b"}))"});
}

}  // namespace
}  // namespace vendortest
