/*
 * Checks the analytics client against a recording plugin: how instances are shared and named,
 * which native calls a client method turns into and in what order, and what gets logged. Tests
 * call the client, then compare the plugin's recorded text or the captured log. Client instances
 * are cached statically, so the fixture resets them both before and after a test. Creating an
 * instance already records one call, which the expected lists and indexes take into account.
 */
#include "sdk/orvanta_client/Orvanta.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/LogCapture.h"
#include "vendors/orvanta/OrvantaNative.h"
#include "vendors/orvanta/OrvantaPluginStandIn.h"

namespace
{

using tarvel::JsonObject;
using tarvel::JsonValue;
using tarvel::OrvantaSDK::Orvanta;

class OrvantaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plugin = std::make_shared<vendors::OrvantaPluginStandIn>();
        vendors::OrvantaNative::Install(plugin);
        // Resetting makes the test's first lookup create a new client, so its setLibraryName call
        // appears in this plugin's record.
        Orvanta::ResetInstancesForTests();
    }
    void TearDown() override
    {
        Orvanta::ResetInstancesForTests();
        vendors::OrvantaNative::Install(nullptr);
    }

    std::shared_ptr<vendors::OrvantaPluginStandIn> plugin;
    engine::LogCapture log;
};

TEST_F(OrvantaTest, DefaultInstanceIsSharedAndKeepsTheCreatorsName)
{
    Orvanta& byInstance = Orvanta::Instance();
    // Instance() ran first and created the client without a name. The lookups with "" and nullopt
    // find that same object and do not rename it.
    EXPECT_EQ(&Orvanta::GetInstance(""), &byInstance);
    EXPECT_EQ(&Orvanta::GetInstance(std::nullopt), &byInstance);
    EXPECT_FALSE(byInstance.InstanceName().has_value());
    // The default instance passes a null name; a named one passes its own.
    Orvanta& named = Orvanta::GetInstance("second");
    EXPECT_NE(&named, &byInstance);
    // Four lookups leave two records: setLibraryName is called when an instance is created, not
    // when it is found again.
    EXPECT_EQ(plugin->calls.Calls(),
              (std::vector<std::string>{"setLibraryName(null, tarvel-orvanta-client)",
                                        "setLibraryName(second, tarvel-orvanta-client)"}));

    // After the reset the creator is the lookup with "", so the shared instance now holds an empty
    // name rather than none.
    Orvanta::ResetInstancesForTests();
    EXPECT_EQ(Orvanta::GetInstance("").InstanceName(), std::optional<std::string>(""));
}

TEST_F(OrvantaTest, StartUpCallsKeepTheirOrderAndNeverLogTheKey)
{
    Orvanta& client = Orvanta::Instance();
    client.SetServer("EU1");
    client.EnableLog(false);
    client.SetPrivacyRestrictionCoppa(false);
    client.Init("secret-key");
    const auto calls = plugin->calls.Calls();
    // Index 0 is the setLibraryName call from creating the instance, so the calls made below start
    // at 1. The fatal check on the size keeps the indexing within bounds.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[1], "setServer(null, EU1)");
    EXPECT_EQ(calls[2], "setDebug(null, false)");
    // Passing false is not a no-op: it makes an explicit disableCoppaControl call.
    EXPECT_EQ(calls[3], "disableCoppaControl(null)");
    // The library version is asked even with logging off.
    EXPECT_EQ(calls[4], "getLibraryVersion(null)");
    // Only the beginning is compared, which leaves the text of the platform reference after it
    // open.
    EXPECT_EQ(calls[5].rfind("init(null, activity ", 0), 0u);
    EXPECT_EQ(calls[6].rfind("enableForegroundTracking(null, application ", 0), 0u);
    // Init passes an activity and an application reference to the plugin; both must have been
    // released by the time it returns.
    EXPECT_TRUE(plugin->OutstandingRefs().empty());
    EXPECT_FALSE(log.Contains("secret-key"));
    EXPECT_FALSE(log.Contains("Native library version"));
}

TEST_F(OrvantaTest, InitReleasesPlatformReferencesWhenThePluginFails)
{
    // The failure has to reach the caller as an exception, and the references taken for the call
    // must be released on that path too.
    plugin->FailMethod("init");
    EXPECT_THROW(Orvanta::Instance().Init("key"), std::runtime_error);
    EXPECT_TRUE(plugin->OutstandingRefs().empty());
}

TEST_F(OrvantaTest, EventsCarryTheirPropertiesAsJson)
{
    Orvanta& client = Orvanta::Instance();
    client.EnableLog(true);
    // Drops the calls from creating the client and switching logging on, so the list below starts
    // with the first event.
    plugin->calls.Clear();
    // Null properties are sent as an empty object. Without the third argument the recorded call
    // has no out-of-session value, while the call for "y" ends in true.
    client.SendEvent("x", nullptr);
    const JsonObject properties{{"a", JsonValue(7)}, {"b", JsonValue(true)}};
    client.SendEvent("y", &properties, true);
    client.SetAbProperties("FBS", {{"test", "group"}});
    client.SetPrivacyRestrictionCoppa(true);
    client.ForceSendEvents();
    EXPECT_EQ(
        plugin->calls.Calls(),
        (std::vector<std::string>{"logEvent(null, x, {})", "logEvent(null, y, {\"a\":7,\"b\":true}, true)",
                                  "setAbProperties(null, FBS, {\"test\":\"group\"})",
                                  "enableCoppaControl(null)", "forceSendEvents(null)"}));
    EXPECT_TRUE(
        log.Contains("ORVANTA sendEvent y with properties {\"a\":7,\"b\":true} and outOfSession True"));
    EXPECT_TRUE(log.Contains("ORVANTA: COPPA enabled"));
    EXPECT_TRUE(client.IsCoppaEnabled());
    // The switch-off line is still written: the line comes before the flag changes.
    client.EnableLog(false);
    // EnableLog(false) logs while the old flag is still on; changing the flag first would lose
    // this line.
    EXPECT_TRUE(log.Contains("ORVANTA: EnableLog False"));
}

}  // namespace
