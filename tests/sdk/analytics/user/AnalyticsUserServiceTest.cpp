// The user category: the device profile from the native plugin's thread, background time, and
// conversion data.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/base/ManualClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "sdk/analytics/user/AbstractAnalyticsConversion.h"
#include "sdk/analytics/user/AbstractUserAnalytics.h"
#include "sdk/analytics/user/AnalyticsUserService.h"
#include "sdk/analytics/user/AndroidUserData.h"
#include "sdk/analytics/user/UserAnalyticsInfo.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/MainThreadDispatcher.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/ConcurrentEvent.h"
#include "sdk/core/utils/JsonUtility.h"
#include "tests/sdk/analytics/support/AnalyticsFixture.h"
#include "vendors/device/SystemInfoStandIn.h"
#include "vendors/device/UserDataPluginStandIn.h"

namespace analyticstest
{
namespace
{

// Notes which thread delivers the profile, then lets the base class send it as usual.
class UserAdapter : public tarvel::AbstractUserAnalytics
{
public:
    using AbstractUserAnalytics::AbstractUserAnalytics;
    // A default id matches no running thread, so the thread check fails if nothing was ever sent.
    std::thread::id sentOn;
    void SendUserInfo(const tarvel::UserAnalyticsInfo& info, const tarvel::JsonObject& properties) override
    {
        sentOn = std::this_thread::get_id();
        AbstractUserAnalytics::SendUserInfo(info, properties);
    }
};

class UserServiceTest : public AnalyticsFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: it shuts the runtime down and resets Tarvel, so the game object and
        // bindings below must come after it.
        AnalyticsFixture::SetUp();
        engine::Clock::Install(&clock);
        root = engine::GameObject::Create("Tarvel");
        // The plugin answers on its own thread; with this component present, Runtime::Frame can
        // carry the answer on to the main thread.
        root->AddComponent<tarvel::MainThreadDispatcher>();
        auto& locator = tarvel::Tarvel::ServiceLocator();
        // The locator gets the very objects the test holds, so changes to them and the calls they
        // record are shared.
        locator.Bind<vendors::IUserDataPluginNative>().FromInstance(plugin);
        locator.Bind<vendors::ISystemInfoNative>().FromInstance(system);
    }
    void TearDown() override
    {
        // Wait for the plugin's thread before the service is let go, so that no answer is still
        // being delivered during the teardown.
        plugin->Join();
        service.reset();
        // The installed clock is a pointer to a member of this fixture, so it has to be withdrawn
        // before the fixture is destroyed.
        engine::Clock::Install(nullptr);
        AnalyticsFixture::TearDown();
    }
    void Start()
    {
        // Kept apart from SetUp so that a test can first change the plugin, the system values or
        // the settings store.
        service = std::make_shared<tarvel::AnalyticsUserService>();
        service->ResolveDependencies(tarvel::Tarvel::ServiceLocator());
        service->AddAnalyticsUser(user);
        service->AddAnalyticsUser(user);  // held once
    }
    // Frames until the profile was sent or a second has passed.
    void RunUntilSent()
    {
        // Stops at the first event or after 1000 rounds and does not fail by itself, so callers
        // check the count afterwards. The list must be empty on entry, or no frame runs at all.
        for (int i = 0; i < 1000 && vendor->sent.empty(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine::Runtime::Frame(1.0f / 120.0f);
        }
    }
    const tarvel::JsonObject Profile() const
    {
        // A line reads as name, space, JSON, so the text after the first space is the whole
        // object. With nothing sent, at(0) throws instead of reading past the end.
        const std::string& line = vendor->sent.at(0);
        return tarvel::JsonUtility::Deserialize(line.substr(line.find(' ') + 1)).AsObject();
    }

    engine::ManualClock clock{638'000'000'000'000'000};
    engine::GameObject* root = nullptr;
    std::shared_ptr<vendors::UserDataPluginStandIn> plugin =
        std::make_shared<vendors::UserDataPluginStandIn>();
    std::shared_ptr<vendors::SystemInfoStandIn> system = std::make_shared<vendors::SystemInfoStandIn>();
    std::shared_ptr<RecordingService> vendor = std::make_shared<RecordingService>();
    // Declared after vendor because members are initialised in this order and the adapter needs
    // the finished service.
    std::shared_ptr<UserAdapter> user = std::make_shared<UserAdapter>(vendor);
    std::shared_ptr<tarvel::AnalyticsUserService> service;
};

TEST_F(UserServiceTest, ProfileFromTheNativeThreadIsSentOnceOnTheMainThreadInKeyOrder)
{
    // Stored before the profile is built; it comes out below as is_gdpr_zone 1.
    engine::SettingsStore::Current().SetInt("IABTCF_gdprApplies", 1);
    vendors::SystemInfoValues values = system->Read();
    values.batteryLevel = 0.555f;
    values.screenDpi = 401.6f;
    values.brightness = 0.3f;
    system->Set(values);
    Start();
    service->SendUserInfo();
    RunUntilSent();
    ASSERT_EQ(vendor->sent.size(), 1u);
    EXPECT_EQ(user->sentOn, std::this_thread::get_id());
    EXPECT_TRUE(vendor->forced.at(0));
    EXPECT_EQ(plugin->calls.Count("getAllData"), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(vendor->sent[0].rfind("application_start {", 0), 0u);

    const tarvel::JsonObject profile = Profile();
    std::vector<std::string> keys;
    for (const auto& [key, value] : profile)
        keys.push_back(key);
    // Compared as a sequence, so a missing, extra or moved key fails the test, not just a wrong
    // name.
    const std::vector<std::string> expected{"model",
                                            "battery_level",
                                            "battery_status",
                                            "is_rooted",
                                            "is_emulator",
                                            "gpu_name",
                                            "gpu_vendor",
                                            "graphics_api",
                                            "gpu_is_multithreaded",
                                            "gpu_size",
                                            "cpu_info",
                                            "cpu_name",
                                            "cpu_type",
                                            "cpu_vendor",
                                            "cpu_cores",
                                            "cpu_frequency_max",
                                            "cpu_frequency_min",
                                            "ram_free",
                                            "ram_total",
                                            "screen_orientation",
                                            "dpi",
                                            "screen_width",
                                            "screen_height",
                                            "brightness",
                                            "storage_main_free",
                                            "storage_main_total",
                                            "storage_sd_free",
                                            "storage_sd_total",
                                            "locale",
                                            "time",
                                            "conn_carrier",
                                            "conn_type",
                                            "headphones_plugged",
                                            "is_gdpr_zone",
                                            "engine_version",
                                            "sdk_version"};
    EXPECT_EQ(keys, expected);
    // Measured values go out as rounded text: 0.555 becomes 0.56, 401.6 becomes 402, and 0.3 is
    // padded to 0.30.
    EXPECT_EQ(profile.Find("battery_level")->AsString(), "0.56");
    EXPECT_EQ(profile.Find("dpi")->AsString(), "402");
    EXPECT_EQ(profile.Find("brightness")->AsString(), "0.30");
    EXPECT_EQ(profile.Find("gpu_is_multithreaded")->AsString(), "false");
    EXPECT_EQ(profile.Find("cpu_frequency_max")->AsString(), "3600");
    EXPECT_EQ(profile.Find("ram_free")->AsString(), "4096");
    // Unlike the facts above, these two keep their JSON types: a boolean and an integer.
    EXPECT_EQ(profile.Find("is_emulator")->AsBool(), true);
    EXPECT_EQ(profile.Find("is_gdpr_zone")->AsInt(), 1);
    EXPECT_EQ(profile.Find("sdk_version")->AsString(), "2.13.0");
    // Only the length, 19 characters, is compared, so the test does not depend on the time itself.
    EXPECT_EQ(profile.Find("time")->AsString().size(), std::string("2022-09-01 12:00:00").size());

    // A second profile uses the kept facts: nothing more is asked of the plugin.
    vendor->sent.clear();
    // The list was cleared first; otherwise RunUntilSent would return at once and the old line
    // would be counted.
    service->SendUserInfo();
    RunUntilSent();
    EXPECT_EQ(vendor->sent.size(), 1u);
    EXPECT_EQ(plugin->calls.Count("getAllData"), 1u);
}

// The native thread's answer may still be on its way when the profile that asked goes away: it must then
// call no one and touch nothing freed (the sanitizer builds watch the race).
TEST(UserAnalyticsInfoTest, AnAnswerArrivingAsTheProfileGoesAwayCallsNoOne)
{
    // The outcome depends on thread timing, so the race is run fifty times to meet different
    // interleavings.
    for (int round = 0; round < 50; ++round)
    {
        auto plugin = std::make_shared<vendors::UserDataPluginStandIn>();
        auto native = std::make_shared<tarvel::AndroidUserData>(plugin);
        auto called = std::make_shared<std::atomic<int>>(0);
        {
            tarvel::UserAnalyticsInfo info(native, nullptr);
            // The callback holds its own share of the counter, so even a late call would write to
            // live memory.
            info.GetUserInfo([called] { ++*called; });
        }
        // After the join no further call can come, which makes the count final.
        plugin->Join();
        // Both 0 and 1 are right: the answer may arrive just before the profile goes away or after
        // it. The native object keeps the data either way.
        EXPECT_LE(called->load(), 1);
        EXPECT_TRUE(native->IsDataAvailable());
    }
}

TEST_F(UserServiceTest, UnknownFactsAreLeftOutAndASilentPluginSendsNothing)
{
    plugin->headphonesKnown = false;
    // Holds the answer back until the test calls Answer, which separates the silent phase from the
    // answered one.
    plugin->autoAnswer = false;
    Start();
    service->SendUserInfo();
    // Frames alone must not produce a profile, however many run before the answer.
    for (int i = 0; i < 20; ++i)
        engine::Runtime::Frame(1.0f / 120.0f);
    EXPECT_TRUE(vendor->sent.empty());  // the native side has not answered

    ASSERT_TRUE(plugin->Answer());
    RunUntilSent();
    ASSERT_EQ(vendor->sent.size(), 1u);
    const tarvel::JsonObject profile = Profile();
    EXPECT_FALSE(profile.Contains("headphones_plugged"));
    EXPECT_FALSE(profile.Contains("volume_music_value"));  // no sound settings service
    // The fresh store holds no consent value, and that is reported as -1, not left out like the
    // headphones.
    EXPECT_EQ(profile.Find("is_gdpr_zone")->AsInt(), -1);
}

TEST_F(UserServiceTest, ForegroundReportsTheBackgroundTimeRoundedFromTheExactValue)
{
    Start();
    service->SendAppForeground();  // no background before: nothing
    EXPECT_TRUE(vendor->sent.empty());

    service->SendAppBackground();
    // A tick is 100 ns, so 123,450,000 ticks divided by 10,000,000 per second make 12.345 s.
    // Moving the clock by hand gives an exact interval without waiting.
    clock.SetUtcNowTicks(clock.UtcNowTicks() + 123'450'000);  // 12.345 s
    service->SendAppForeground();
    ASSERT_EQ(vendor->sent.size(), 1u);
    // The value is rounded to two decimals as it is sent: 12.345 becomes 12.35.
    EXPECT_EQ(vendor->sent[0], R"(app_fg {"time_in_bg":12.35})");
    // Not forced, in contrast to the profile and the conversion data.
    EXPECT_FALSE(vendor->forced[0]);
}

// Adds no behaviour; it inherits the constructors so that the base class can be used as it is.
class ConversionAdapter : public tarvel::AbstractAnalyticsConversion
{
public:
    using AbstractAnalyticsConversion::AbstractAnalyticsConversion;
};

// Hands out its event by reference, so a test can raise conversion data directly, as an
// attribution SDK would.
class Source : public tarvel::IConversionSource
{
public:
    tarvel::ConcurrentEvent<tarvel::IConversionSource*, const tarvel::JsonObject&>& OnConversionDataReceived()
        override
    {
        return event;
    }
    std::string ServiceName() const override { return "AppsFlyer"; }
    tarvel::ConcurrentEvent<tarvel::IConversionSource*, const tarvel::JsonObject&> event;
};

TEST_F(UserServiceTest, ConversionDataGoesOutWithTheSourceFirstUntilDisposed)
{
    Start();
    auto source = std::make_shared<Source>();
    service->AddAnalyticsConversion(std::make_shared<ConversionAdapter>(vendor));
    service->RegisterConversionSource(source);
    service->RegisterConversionSource(source);  // subscribed once
    // The data brings its own _service and a number of 2^53 + 1, which a double cannot hold
    // exactly.
    const tarvel::JsonObject data{
        {"af_status", "Organic"}, {"_service", "spoofed"}, {"big", 9007199254740993LL}};
    source->event.Invoke(source.get(), data);
    ASSERT_EQ(vendor->sent.size(), 1u);
    // The _service key comes first although the data lists it second, and the data's value stands
    // there, not AppsFlyer. The large number keeps its last digit, so it never passed through a
    // double.
    EXPECT_EQ(vendor->sent[0],
              R"(conversion_info {"_service":"spoofed","af_status":"Organic","big":9007199254740993})");
    EXPECT_TRUE(vendor->forced[0]);

    // The source and its event live on after this, so the unchanged count shows that the service
    // has unsubscribed.
    service->Dispose();
    source->event.Invoke(source.get(), data);
    EXPECT_EQ(vendor->sent.size(), 1u);
}

}  // namespace
}  // namespace analyticstest
