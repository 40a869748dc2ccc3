// The Firebase service and its adapters, against the recording SDK stand-in.
#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "sdk/analytics/ads/AnalyticsMediationAdsService.h"
#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/analytics/game/AnalyticsGameService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/MainThreadDispatcher.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/firebase/FirebaseAnalyticsGame.h"
#include "sdk/firebase/FirebaseAnalyticsMediationAds.h"
#include "sdk/firebase/FirebaseAnalyticsService.h"
#include "sdk/firebase/FirebaseRevenueFilterSettings.h"
#include "tests/sdk/firebase/TcfCoreStringBuilder.h"
#include "vendors/firebase/FirebaseSdkStandIn.h"

namespace
{

using tarvel::InitializationStatus;
using tarvel::JsonObject;
using vendors::FirebaseDependencyStatus;

// Exercises the Firebase analytics service, and the game and mediation adapters that send through
// it, against an SDK object that records calls and events. The fixture binds SDK and logging
// settings in the global locator before the service resolves them, and two listeners record
// readiness and start-up status. Dependency results reach the listeners through the main-thread
// queue, so tests must step frames before reading reports. Events can be read from the SDK object
// straight after sending. The static state touched here is reset around each test.
class FirebaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        tarvel::AnalyticsFilter::Reset();
        // Clears the static filter asset, so a test starts without one unless it sets its own.
        tarvel::FirebaseRevenueFilterSettings::SetInstance(nullptr);
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
        auto settings = std::make_shared<tarvel::Settings>();
        tarvel::Settings::SetInstance(settings);
        auto& locator = tarvel::Tarvel::ServiceLocator();
        locator.Bind<vendors::IFirebaseSdk>().FromInstance(sdk);
        // This aliasing pointer shares ownership of the whole Settings object while pointing at
        // its logging section, so the section cannot outlive its parent or be deleted on its own.
        locator.Bind<tarvel::LoggingSettings>().FromInstance(
            std::shared_ptr<tarvel::LoggingSettings>(settings, &settings->LoggingSettings()));
        root = engine::GameObject::Create("Tarvel");
        root->AddComponent<tarvel::MainThreadDispatcher>();
        service = std::make_shared<tarvel::FirebaseAnalyticsService>();
        service->ResolveDependencies(locator);
        service->OnServiceInitialized().Add([this](tarvel::IInitializable*, InitializationStatus status)
                                            { reports.push_back(status); });
        // Notes whether any status had been reported when readiness was announced. The event is
        // static, not tied to one service, so the id is kept for removal in TearDown.
        readyListener = tarvel::FirebaseAnalyticsService::OnFirebaseDependenciesReady().Add(
            [this] { readyBeforeReport = reports.empty(); });
    }
    void TearDown() override
    {
        // The lambda captures this fixture. Left registered on the static event, it would run on a
        // destroyed object when a later test announces readiness.
        tarvel::FirebaseAnalyticsService::OnFirebaseDependenciesReady().Remove(readyListener);
        service.reset();
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        tarvel::FirebaseRevenueFilterSettings::Reset();
        engine::SettingsStore::Install(std::move(previousStore));
    }
    void Frames(int count)
    {
        // Runs the main-thread queue and moves engine time on by 1/120 s per frame.
        for (int i = 0; i < count; ++i)
            engine::Runtime::Frame(1.0f / 120.0f);
    }
    void SetConsent(int gdprApplies, std::vector<int> purposes)
    {
        // Stores consent under the keys the service reads. The purposes listed are the consented
        // ones, so {2} means that purpose 1 is refused.
        engine::SettingsStore::Current().SetInt("IABTCF_gdprApplies", gdprApplies);
        firebasetest::TcfCoreStringBuilder builder;
        builder.consentedPurposes = std::move(purposes);
        engine::SettingsStore::Current().SetString("IABTCF_TCString", builder.Build());
    }

    engine::LogCapture log;
    std::unique_ptr<engine::SettingsStore> previousStore;
    engine::GameObject* root = nullptr;
    std::shared_ptr<vendors::FirebaseSdkStandIn> sdk = std::make_shared<vendors::FirebaseSdkStandIn>();
    std::shared_ptr<tarvel::FirebaseAnalyticsService> service;
    std::vector<InitializationStatus> reports;
    bool readyBeforeReport = false;
    engine::ListenerId readyListener = 0;
};

TEST_F(FirebaseTest, AvailableDependenciesAnnounceReadinessThenSuccess)
{
    service->Initialize(false);
    EXPECT_TRUE(reports.empty());  // reported from the main-thread queue
    Frames(2);
    EXPECT_EQ(reports, std::vector<InitializationStatus>{InitializationStatus::Success});
    // The flag starts as false, so true proves both that readiness was announced and that no
    // status had been reported by then.
    EXPECT_TRUE(readyBeforeReport);
    // Info threshold: the SDK logs at its debug level.
    const std::vector<std::string> expected{"CheckAndFixDependenciesAsync", "DefaultInstance",
                                            "SetLogLevel(1)"};
    EXPECT_EQ(sdk->calls.Calls(), expected);
    // Together with the two frames above this is about 10.9 s, so a time-out still armed after
    // success would show up as a second report.
    Frames(1300);  // past the time-out: nothing more
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(FirebaseTest, UnavailableOrSilentDependenciesFail)
{
    sdk->autoAnswer = false;
    service->Initialize(false);
    // The check stays pending until this answer. The failure is then queued for the main thread,
    // hence the frames that follow.
    ASSERT_TRUE(sdk->AnswerDependencies(FirebaseDependencyStatus::UnavailableMissing));
    Frames(2);
    EXPECT_EQ(reports, std::vector<InitializationStatus>{InitializationStatus::Failed});
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));

    // A check that never answers does not hold start-up.
    reports.clear();
    // A new instance is needed because the fixture's service has already finished. The SDK still
    // withholds its answer, so only the time-out can end this start.
    auto silent = std::make_shared<tarvel::FirebaseAnalyticsService>();
    silent->ResolveDependencies(tarvel::Tarvel::ServiceLocator());
    silent->OnServiceInitialized().Add([this](tarvel::IInitializable*, InitializationStatus status)
                                       { reports.push_back(status); });
    silent->Initialize(false);
    // 1100 frames are about 9.2 s, and nothing may be reported yet. The 200 below bring the total
    // to 1300, about 10.8 s, so the time-out must fall between the two.
    Frames(1100);
    EXPECT_TRUE(reports.empty());
    Frames(200);
    EXPECT_EQ(reports, std::vector<InitializationStatus>{InitializationStatus::Failed});
}

TEST_F(FirebaseTest, PropertiesBecomeTypedParameters)
{
    // One entry for each value kind. The shifted value needs more than 32 bits, so a narrowing
    // conversion would be noticed.
    const JsonObject properties{{"int", 7},          {"long", std::int64_t{1} << 40},
                                {"double", 0.25},    {"float", 0.5f},
                                {"bool", true},      {"text", "t"},
                                {"missing", nullptr}};
    // Initialize has not been called in this test, yet both events are expected to reach the SDK.
    service->SendEvent("e", &properties, false);
    service->SendEvent("bare", nullptr, false);
    ASSERT_EQ(sdk->events.size(), 2u);
    // Parameters are checked by index, so they must keep the order in which the properties were
    // listed.
    const auto& parameters = sdk->events[0].second;
    ASSERT_EQ(parameters.size(), 7u);
    EXPECT_EQ(std::get<std::int64_t>(parameters[0].value), 7);
    EXPECT_EQ(std::get<std::int64_t>(parameters[1].value), std::int64_t{1} << 40);
    EXPECT_EQ(std::get<double>(parameters[2].value), 0.25);
    // Unlike a double, a float is sent as text. 0.5 has an exact binary form, so its text has no
    // rounding digits.
    EXPECT_EQ(std::get<std::string>(parameters[3].value), "0.5");
    EXPECT_EQ(std::get<std::string>(parameters[4].value), "true");
    EXPECT_EQ(std::get<std::string>(parameters[5].value), "t");
    // A null property is kept as an empty string, not dropped, which is why seven parameters are
    // expected.
    EXPECT_EQ(std::get<std::string>(parameters[6].value), "");
    EXPECT_EQ(sdk->calls.Calls().back(), "LogEvent(bare)");
}

TEST_F(FirebaseTest, ConsentDecidesHowAFailedInstanceIdIsReported)
{
    struct Case
    {
        const char* name;
        int gdprApplies;
        std::vector<int> purposes;
        const char* tcString;  // overrides the built one when set
        bool allowed;
    };
    // Access is refused only where the law applies and a readable string lacks purpose 1. The same
    // purposes {2} give false with gdprApplies 1 but true with 0, and a string that cannot be
    // decoded counts as allowed.
    const Case cases[] = {
        {"purpose 1 refused", 1, {2}, nullptr, false},
        {"purpose 1 given", 1, {1}, nullptr, true},
        {"law does not apply", 0, {2}, nullptr, true},
        {"unreadable string", 1, {2}, "not*base64", true},
    };
    // Every id request that reaches the SDK now fails, so the rows differ only in how that is
    // reported.
    sdk->instanceIdSucceeds = false;
    for (const Case& c : cases)
    {
        SetConsent(c.gdprApplies, c.purposes);
        if (c.tcString)
            engine::SettingsStore::Current().SetString("IABTCF_TCString", c.tcString);
        // The log is shared by all rows, so it is emptied to keep the checks below to the current
        // one.
        log.Clear();
        // A new service is made after the row's consent is stored, so nothing an earlier instance
        // may have kept can affect the result.
        auto other = std::make_shared<tarvel::FirebaseAnalyticsService>();
        other->ResolveDependencies(tarvel::Tarvel::ServiceLocator());
        other->Initialize(false);
        EXPECT_EQ(other->IsStoreAndAccessDeviceInfoAllowed(), c.allowed) << c.name;
        int callbacks = 0;
        // An empty id adds 1 and a real one adds 100, so a total of 1 can only mean a single call
        // with an empty id.
        other->GetAnalyticsInstanceIdAsync([&](const std::string& id) { callbacks += id.empty() ? 1 : 100; });
        // Without consent the caller gets one empty id and the log a warning. With consent, the
        // SDK failure logs an error and the callback is not run.
        EXPECT_EQ(callbacks, c.allowed ? 0 : 1) << c.name;
        EXPECT_EQ(log.Count(c.allowed ? engine::LogLevel::Error : engine::LogLevel::Warning) > 0, true)
            << c.name;
        // The consent string must stay out of the log, whether it could be decoded or not.
        EXPECT_FALSE(log.Contains(engine::SettingsStore::Current().GetString("IABTCF_TCString"))) << c.name;
    }
}

struct TestParams final : public tarvel::IMediationAdActionParams
{
    tarvel::AdType type = tarvel::AdType::Interstitial;
    // The accessors return references, so the texts have to live in members. Tests change network
    // and type between sends.
    std::string network = "Net", mediation = "Med", format = "INTER", placement = "end", empty;
    tarvel::AdType AdType() const override { return type; }
    tarvel::AdActionResultType ActionResultType() const override
    {
        return tarvel::AdActionResultType::Success;
    }
    int ErrorCode() const override { return 0; }
    const std::string& ErrorMessage() const override { return empty; }
    const std::string& Placement() const override { return placement; }
    const std::string& CreativeId() const override { return empty; }
    std::string AdTypeName() const override { return "interstitial"; }
    const std::string& MediationName() const override { return mediation; }
    const std::string& AdUnitId() const override { return empty; }
    const std::string& AdFormatName() const override { return format; }
    const std::string& AdNetworkName() const override { return network; }
    const std::string& CountryCode() const override { return empty; }
    double Revenue() const override { return 0.002; }
    const JsonObject* GetImpressionParameters() const override { return nullptr; }
};

TEST_F(FirebaseTest, ImpressionRevenueSkipsNetworksThatReportTheirOwn)
{
    struct Case
    {
        const char* network;
        bool withAsset, androidFlag;
        size_t expectedEvents;
    };
    // Only the first two rows are filtered. The match ignores case and finds admob inside a longer
    // name, and it covers Google Ad Manager too. AdMob itself still yields two events when there
    // is no asset or its Android flag is off.
    const Case cases[] = {
        {"Google admob Native", true, true, 1},
        {"Google Ad Manager", true, true, 1},
        {"Unity", true, true, 2},
        {"AdMob", false, false, 2},
        {"AdMob", true, false, 2},
    };
    auto adsService = std::make_shared<tarvel::AnalyticsMediationAdsService>();
    for (const Case& c : cases)
    {
        std::shared_ptr<tarvel::FirebaseRevenueFilterSettings> asset;
        if (c.withAsset)
        {
            asset = std::make_shared<tarvel::FirebaseRevenueFilterSettings>();
            asset->RevenueFilterEnabledAndroid = c.androidFlag;
        }
        // For a row without an asset this passes null, which also removes the one set by the row
        // before.
        tarvel::FirebaseRevenueFilterSettings::SetInstance(asset);
        tarvel::FirebaseAnalyticsMediationAds ads(adsService, service);
        // Keeps the count and index 0 below to this row's events.
        sdk->events.clear();
        TestParams params;
        params.network = c.network;
        ads.SendAdImpressionReceived(params);
        // Stops the test on a mismatch, since the next lines index into the events.
        ASSERT_EQ(sdk->events.size(), c.expectedEvents) << c.network;
        // The custom event comes first and is sent for filtered networks as well, so the filter
        // can only drop the second one.
        EXPECT_EQ(sdk->events[0].first, "custom_ad_impression");
        std::vector<std::string> names;
        for (const auto& p : sdk->events[0].second)
            names.push_back(p.name);
        EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                                   "placement", "currency", "value"}));
    }
}

TEST_F(FirebaseTest, MilestonesOfLevelsAndFullViews)
{
    auto game = std::make_shared<tarvel::AnalyticsGameService>();
    tarvel::FirebaseAnalyticsGame levels(game, service);
    // Only 5 and 20 produce events. 7 is no milestone, and neither is 25, although it is a
    // multiple of five.
    for (int level : {5, 7, 25, 20})
        levels.NotifyLevelCompleted(level, "", true, nullptr);
    // Level 5 is a milestone on completion, but starting it must add no event.
    levels.NotifyLevelStart(5, "", nullptr);
    levels.NotifyLevelCompleted(10, "", false, nullptr);  // failed levels are not sent

    auto adsService = std::make_shared<tarvel::AnalyticsMediationAdsService>();
    auto ads = std::make_shared<tarvel::FirebaseAnalyticsMediationAds>(adsService, service);
    // Registers one adapter for both ad types, so the service forwards full views of either to it.
    adsService->AddAnalyticsAds(ads, tarvel::AdType::Interstitial | tarvel::AdType::Banner);
    TestParams params;
    // The adapter counts views across calls and sends at 5, 10 and 15. View 20 must add nothing,
    // so the series ends at 15.
    for (int view = 1; view <= 20; ++view)
        adsService->SendAdFullyWatched(params);
    // Banner views have no milestone event. The adapter is called directly here and must answer
    // with a log line alone.
    params.type = tarvel::AdType::Banner;
    ads->SendAdFullyWatched(params);

    std::vector<std::string> names;
    for (const auto& [name, parameters] : sdk->events)
        names.push_back(name);
    const std::vector<std::string> expected{"af_level_achieved5", "af_level_achieved20",
                                            "af_ad_interstitial5", "af_ad_interstitial10",
                                            "af_ad_interstitial15"};
    // The comparison is exact, so a stray event from the level start, the failed level, view 20 or
    // the banner would break it.
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(log.Contains("FirebaseAnalyticsMediationAds: Not supported AdType (Banner)"));
}

}  // namespace
