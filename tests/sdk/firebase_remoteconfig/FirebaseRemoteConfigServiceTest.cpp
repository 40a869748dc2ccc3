// The backend service over the stand-in client: the status rule across starts, each fetch outcome with its
// error text, cancellation, the getters, real-time updates from another thread and the A/B reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/LogCapture.h"
#include "engine/base/ManualClock.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "sdk/core/container/ServiceLocator.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/firebase_remoteconfig/FirebaseAbTestInstaller.h"
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigService.h"
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigSettings.h"
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigUpdateListener.h"
#include "sdk/remoteconfig/AbTestData.h"
#include "sdk/remoteconfig/RemoteConfigDefaults.h"
#include "sdk/remoteconfig/TarvelRemoteConfig.h"
#include "tests/support/TestPaths.h"
#include "vendors/remoteconfig/RemoteConfigStandIn.h"

namespace
{

using tarvel::RemoteConfigStatus;
using Outcome = vendors::RemoteConfigStandIn::FetchOutcome;

// Runs the whole backend over a temporary folder, where remote_config.json plays the server's
// answer and a missing file plays being offline. The folder, the clock and the settings last for
// the whole test, while StartApp replaces the client, the service and the front end, so calling it
// again acts as restarting the app on the same device. statuses and errors hold only what was
// reported since the latest start, or since a test cleared them.
class FirebaseServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
        // A fixed start time makes the age of a cached fetch depend only on what a test adds with
        // Advance, not on how long the test takes.
        clock.SetUtcNowTicks(engine::DateTime(2026, 5, 1, 12, 0, 0).Ticks());
        engine::Clock::Install(&clock);
        // Tests change the settings through this shared pointer, and must do so before StartApp
        // for the start to see the change.
        settings = std::make_shared<tarvel::FirebaseRemoteConfigSettings>();
        tarvel::FirebaseRemoteConfigSettings::SetInstance(settings);
        folder = testsupport::MakeTempDir("remoteconfig");
    }
    void TearDown() override
    {
        front.reset();
        service.reset();
        tarvel::FirebaseRemoteConfigSettings::SetInstance(nullptr);
        // The clock is a member of the fixture, so the global pointer to it has to be taken back
        // before the fixture is destroyed.
        engine::Clock::Install(nullptr);
        tarvel::Tarvel::Reset();
        engine::Runtime::Shutdown();
        std::filesystem::remove_all(folder);
    }

    // Each call replaces the whole file. The temporary stream closes at the end of the statement,
    // so the text is on disk before the next line of a test runs.
    void WriteServer(const std::string& json) { std::ofstream(folder / "remote_config.json") << json; }

    // One app start: a client over the data folder, the service and the front end over the defaults.
    void StartApp()
    {
        // The previous start's objects are let go before the locator they were built from is
        // replaced.
        front.reset();
        service.reset();
        locator = std::make_unique<tarvel::ServiceLocator>();
        // The new client reads the same folder, so what an earlier start saved there carries over,
        // while its record of calls begins empty.
        client = std::make_shared<vendors::RemoteConfigStandIn>(folder);
        listener = std::make_shared<tarvel::FirebaseRemoteConfigUpdateListener>(client);
        locator->Bind<tarvel::IRemoteConfigUpdateListener>().FromInstance(listener);
        // The listener is bound before the service is built from the locator, and the service
        // before the front end, so each constructor finds the earlier parts in place.
        service = std::make_shared<tarvel::FirebaseRemoteConfigService>(*locator, nullptr, client);
        locator->Bind<tarvel::IRemoteConfigService>().FromInstance(service);
        auto defaults = std::make_shared<tarvel::RemoteConfigDefaults>();
        // No test serves 5 for GasCount, so reading 5 shows that the value came from the defaults.
        defaults->_pairs = {{"GasCount", "5"}};
        front = std::make_shared<tarvel::TarvelRemoteConfig>(*locator, nullptr, defaults);
        locator->Bind<tarvel::IRemoteConfig>().FromInstance(front);
        statuses.clear();
        errors.clear();
        // Both handlers are added before Initialize, so nothing reported during the start itself
        // is missed.
        front->StatusChanged().Add([this](RemoteConfigStatus s) { statuses.push_back(s); });
        front->Error().Add([this](const tarvel::RemoteConfigError& e) { errors.push_back(e); });
        front->Initialize();
    }

    // Fetch results and queued updates are handled as frames run, so expectations about them come
    // after this call.
    void Frames(int count = 4) { engine::Runtime::RunFrames(count); }

    engine::ManualClock clock;
    engine::LogCapture capture;
    std::filesystem::path folder;
    std::shared_ptr<tarvel::FirebaseRemoteConfigSettings> settings;
    std::unique_ptr<tarvel::ServiceLocator> locator;
    std::shared_ptr<vendors::RemoteConfigStandIn> client;
    std::shared_ptr<tarvel::FirebaseRemoteConfigUpdateListener> listener;
    std::shared_ptr<tarvel::FirebaseRemoteConfigService> service;
    std::shared_ptr<tarvel::TarvelRemoteConfig> front;
    std::vector<RemoteConfigStatus> statuses;
    std::vector<tarvel::RemoteConfigError> errors;
};

// Four starts share one folder and report Defaults, Remotes, Cached and Cached. Comparing the
// whole vector also pins that each start reports its status just once.
TEST_F(FirebaseServiceTest, StatusFollowsTheFetchRecordAcrossStarts)
{
    // First start offline: no fetch on record.
    StartApp();
    Frames();
    EXPECT_EQ(statuses, (std::vector<RemoteConfigStatus>{RemoteConfigStatus::Defaults}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ErrorType(), tarvel::ErrorType::FetchFailed);
    EXPECT_EQ(errors[0].Log(), "Fetch was not completed, last failure reason: Error");
    EXPECT_EQ(front->GetInt("GasCount"), 5);

    // Online: fresh values.
    WriteServer(R"({"GasCount": 3})");
    StartApp();
    Frames();
    EXPECT_EQ(statuses, (std::vector<RemoteConfigStatus>{RemoteConfigStatus::Remotes}));
    EXPECT_EQ(front->GetInt("GasCount"), 3);

    // Within the cache expiration the fetch is served from the cache, so its record is old.
    WriteServer(R"({"GasCount": 4})");
    // Ten seconds is far below the expiration of 43200 seconds passed to the fetch, so the
    // server's new value 4 is not picked up and 3 stays.
    clock.Advance(10.0);
    StartApp();
    Frames();
    EXPECT_EQ(statuses, (std::vector<RemoteConfigStatus>{RemoteConfigStatus::Cached}));
    EXPECT_EQ(front->GetInt("GasCount"), 3);
    // The client is new for this start, so index 1 is the second call of this start alone.
    EXPECT_EQ(client->Calls().Calls()[1], "FetchAsync(43200)");

    // A later start offline serves the activated values as cached.
    std::filesystem::remove(folder / "remote_config.json");
    // Thirteen hours are 46800 seconds, more than the 43200 of the expiration, so the cache can no
    // longer answer and the fetch meets the missing file. The value 3 survives because it was
    // activated earlier.
    clock.Advance(60.0 * 60.0 * 13.0);
    StartApp();
    Frames();
    EXPECT_EQ(statuses, (std::vector<RemoteConfigStatus>{RemoteConfigStatus::Cached}));
    EXPECT_EQ(front->GetInt("GasCount"), 3);
}

TEST_F(FirebaseServiceTest, EachFetchOutcomeReportsItsErrorType)
{
    struct Case
    {
        Outcome outcome;
        tarvel::ErrorType type;
        std::string log;
    };
    // The log texts are compared whole, so the prefix and the double space in the pending case
    // count as well.
    const Case cases[] = {
        {Outcome::Throttled, tarvel::ErrorType::FetchFailed,
         "Fetch was not completed, last failure reason: Throttled"},
        {Outcome::Pending, tarvel::ErrorType::FetchPending,
         "[RemoteConfig] [Firebase]  Fetch still in pending, last failure reason: Error"},
        {Outcome::Throw, tarvel::ErrorType::FetchFailed,
         "Fetch was not completed, error occured fetch could not start;"},
    };
    for (const Case& c : cases)
    {
        // Removing the saved cache keeps one case from starting with the fetch record of another.
        // On the first pass there is no such file, and remove then just returns false.
        std::filesystem::remove(folder / "remote_config_cache.json");
        locator.reset();
        StartApp();
        Frames();
        // The outcome is set after StartApp because each start makes a new client, which would not
        // know an outcome set earlier.
        client->SetFetchOutcome(c.outcome);
        // With no server file the start has already reported a failed fetch of its own. Clearing
        // it leaves only the error of the forced outcome to count.
        errors.clear();
        front->CheckForUpdates();
        Frames();
        ASSERT_EQ(errors.size(), 1u) << c.log;
        EXPECT_EQ(errors[0].ErrorType(), c.type) << c.log;
        EXPECT_EQ(errors[0].Log(), c.log);
    }
}

// Starts online so that the status is Remotes, then makes the next fetch hang. Cancelling must
// keep that status, and completing the hung fetch afterwards must add neither an error nor a
// second status.
TEST_F(FirebaseServiceTest, CancellingAHungFetchReportsCancelledAndTheLateAnswerIsIgnored)
{
    WriteServer(R"({"GasCount": 2})");
    StartApp();
    Frames();
    client->SetFetchOutcome(Outcome::Hang);
    errors.clear();
    statuses.clear();
    front->CheckForUpdates();
    Frames();
    EXPECT_TRUE(errors.empty());
    // The error is expected straight after this call, with no frames in between, so the
    // cancellation has to be reported before StopFetch returns.
    front->StopFetch();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ErrorType(), tarvel::ErrorType::Cancelled);
    EXPECT_EQ(errors[0].Log(), "Fetch was manually cancelled;");
    EXPECT_TRUE(capture.Contains("[RemoteConfig] actual status on cancel Remotes"));
    client->CompleteHungFetch();
    Frames();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(statuses.size(), 1u);
}

// Big is 4294967301, which is 2^32 + 5: GetInt keeps the low 32 bits and gives 5, while GetLong
// gives the full number. Ratio is stored as text and still reads as a float.
TEST_F(FirebaseServiceTest, GettersAnswerKnownKeysAndWarnForOthers)
{
    WriteServer(R"({"Big": 4294967301, "Ratio": "0.25", "Name": "B"})");
    StartApp();
    Frames();
    EXPECT_EQ(service->GetInt("Big"), 5);
    EXPECT_EQ(service->GetLong("Big"), 4294967301LL);
    EXPECT_FLOAT_EQ(service->GetFloat("Ratio"), 0.25f);
    capture.Clear();
    EXPECT_EQ(service->GetString("Unknown"), "");
    EXPECT_TRUE(
        capture.Contains("[RemoteConfig] [Firebase]  Has no data for Unknown, return type default value"));
    // The enum description knows only the name A while the key holds B, so the lookup must throw
    // rather than return some default.
    engine::EnumInfo info(typeid(int));
    info.Add("A", 0);
    EXPECT_THROW(service->GetEnum("Name", info), std::invalid_argument);
}

TEST_F(FirebaseServiceTest, WithoutTheSettingsAssetTheCacheExpiresAtOnceAndUpdatesAreNotFollowed)
{
    // The settings are taken away before the start. The expiration then falls to 0 instead of
    // 43200, and no update listener is attached to the client.
    tarvel::FirebaseRemoteConfigSettings::SetInstance(nullptr, true);
    WriteServer(R"({"GasCount": 2})");
    StartApp();
    Frames();
    EXPECT_EQ(client->Calls().Calls()[1], "FetchAsync(0)");
    EXPECT_FALSE(client->HasUpdateListener());
}

TEST_F(FirebaseServiceTest, RealtimeUpdatesFromAnotherThreadAreHandledOnTheMainThread)
{
    // The flag is read during the start, which is when the listener is attached, so it has to be
    // set before StartApp.
    settings->_isRuntimeUpdateSupported = true;
    WriteServer(R"({"GasCount": 2})");
    StartApp();
    Frames();
    ASSERT_TRUE(client->HasUpdateListener());
    // The new value is written before the update is raised, so that the fetch and activation that
    // follow can find 1.
    WriteServer(R"({"GasCount": 1})");
    statuses.clear();
    client->RaiseConfigUpdate(0, {"GasCount"});
    EXPECT_TRUE(statuses.empty());  // nothing ran on the reporting thread
    Frames();
    // Remotes at once (the old table is re-read), then again after the activation completes.
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(front->GetInt("GasCount"), 1);
    EXPECT_TRUE(capture.Contains("[RemoteConfig] [Firebase] Updated keys: GasCount"));

    statuses.clear();
    // A nonzero code takes the error path: it is logged with its number, and no status is
    // reported.
    client->RaiseConfigUpdate(7, {});
    Frames();
    EXPECT_TRUE(statuses.empty());
    EXPECT_TRUE(capture.Contains("[RemoteConfig] [Firebase] Error occurred while listening: 7"));
}

// Adds the A/B reader to the ordinary start, so that the tests can check which pairs of keys end
// up in AbTestData.
class FirebaseAbReaderTest : public FirebaseServiceTest
{
protected:
    void StartWithReader(const std::string& server)
    {
        WriteServer(server);
        locator = std::make_unique<tarvel::ServiceLocator>();
        StartApp();
        // The test data is registered before the installers run, and both come after StartApp
        // because it replaces the locator. Frames run last, so the reader is in place by the time
        // they do.
        abTestData = tarvel::AbTestData::RegisterInstance(*locator, tarvel::Tarvel::Logger());
        locator->AddInstaller(std::make_shared<tarvel::FirebaseAbTestInstaller>(client));
        locator->ProcessInstallers();
        Frames();
    }
    std::shared_ptr<tarvel::AbTestData> abTestData;
};

// Id 7 has both keys and becomes a test. Id 8 has no group key and is passed over silently, while
// id 9 has an empty group and is passed over with a warning.
TEST_F(FirebaseAbReaderTest, NameAndGroupKeysPairByIdAndIncompletePairsAreSkipped)
{
    StartWithReader(R"({"AbTestName7": "price_test", "AbTestGroup7": "B", "AbTestName8": "solo",
                        "AbTestName9": "empty_group", "AbTestGroup9": ""})");
    ASSERT_EQ(abTestData->ActiveABTestsCount(), 1);
    EXPECT_EQ(*abTestData->ABTests()[0].Name(), "price_test");
    EXPECT_EQ(*abTestData->ABTests()[0].Group(), "B");
    EXPECT_TRUE(capture.Contains("Test group for id 9 is null or empty"));
    EXPECT_FALSE(capture.Contains("for id 8"));
}

TEST_F(FirebaseAbReaderTest, DefaultsOrAFailedKeyQueryLeaveNoTests)
{
    StartWithReader(R"({"AbTestName7": "price_test", "AbTestGroup7": "B"})");
    ASSERT_EQ(abTestData->ActiveABTestsCount(), 1);
    // Only the listing of keys by prefix is made to fail. The next check must then empty the list,
    // taking the count from 1 to 0, rather than keep the test found before.
    client->SetPrefixQuery(vendors::RemoteConfigStandIn::PrefixQuery::MissingObject);
    front->CheckForUpdates();
    Frames();
    EXPECT_EQ(abTestData->ActiveABTestsCount(), 0);
    EXPECT_TRUE(capture.Contains("[RemoteConfig] [Firebase] No AB test name/group detected : "));
}

}  // namespace
