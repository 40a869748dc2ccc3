// Scripted session of the attribution, in-house analytics and ANR stand-ins in the real game binary: the
// install's deep link and attribution id at start-up, the run's levels in the in-house service, and a
// frozen main loop reported once; a purchase in the shop validated through the attribution SDK. Without
// HS_GAME_BINARY the tests skip.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/game/support/GameSession.h"

namespace gametest
{
namespace
{

TEST(AttributionEndToEnd, StartUpRunAndAStalledMainLoopReachTheVendorStandIns)
{
    if (!std::getenv("HS_GAME_BINARY"))
        GTEST_SKIP() << "HS_GAME_BINARY is not set; the vendors end-to-end CTest entry sets it";
    const GameSession session = PlayGame(
        "content/scripts/vendors.txt", {},
        {{"appsflyer_conversion.json", R"({"af_status":"Non-organic","is_first_launch":true,"idfa":"AD-1"})"},
         {"appsflyer_deeplink.json", R"({"deep_link_value":"garage"})"},
         // The shipped defaults keep "anr_detected" from the in-house service; this player's remote answer
         // lets every event through.
         {"remote_config.json", R"({"OrvEventsFilter": "{\"BlockedEvents\": []}"})"}});
    ASSERT_EQ(session.exitCode, 0) << session.output;

    EXPECT_EQ(session.EventLines({"\"vendor\":\"AppsFlyer\"", "\"call\":\"startSDK\""}).size(), 1u);
    EXPECT_EQ(session.EventLines({"\"vendor\":\"Orvanta\"", "\"call\":\"init\""}).size(), 1u);
    EXPECT_EQ(session
                  .EventLines({"\"vendor\":\"Orvanta\"", "appsflyer_deeplink_received",
                               "\"deep_link_value\":\"garage\""})
                  .size(),
              1u);
    EXPECT_EQ(session.EventLines({"\"name\":\"sdk_appsflyer_id\""}).size(), 1u);
    EXPECT_EQ(
        session.EventLines({"\"vendor\":\"Orvanta\"", "\"name\":\"game_start_level\"", "\"level_number\":1"})
            .size(),
        1u);
    // The stall is reported, with the main thread's state. A sanitizer build's slow frames may add reports
    // of their own, so at least one, and as many analytics reports as the watchdog made.
    const size_t stalls = session.EventLines({"\"call\":\"possibleAnr\""}).size();
    EXPECT_GE(stalls, 1u);
    EXPECT_EQ(session.EventLines({"\"name\":\"anr_detected\"", "main:BLOCKED"}).size(), stalls);
    EXPECT_TRUE(session.EventLines({"AD-1"}).empty());  // no advertising id leaves the device log
}

TEST(AttributionEndToEnd, AShopPurchaseIsValidatedThroughTheAttributionSdkOnce)
{
    if (!std::getenv("HS_GAME_BINARY"))
        GTEST_SKIP() << "HS_GAME_BINARY is not set; the vendors end-to-end CTest entry sets it";
    const GameSession session = PlayGame("content/scripts/shop.txt");
    ASSERT_EQ(session.exitCode, 0) << session.output;
    // The store stand-in's price and currency, as the store gave them.
    EXPECT_EQ(session
                  .EventLines({"\"vendor\":\"AppsFlyer\"", "\"call\":\"validateAndSendInAppPurchase\"",
                               "\"price\":\"6.99\"", "\"currency\":\"EUR\""})
                  .size(),
              1u);
}

}  // namespace
}  // namespace gametest
