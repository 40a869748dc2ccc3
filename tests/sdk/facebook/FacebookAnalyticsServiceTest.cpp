// The Facebook service's start with limited data use, its failure paths, and its refusal of events.
#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/MainThreadDispatcher.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/facebook/FacebookAnalyticsService.h"
#include "vendors/facebook/FacebookSdkStandIn.h"

namespace
{

using tarvel::InitializationStatus;

// Drives the Facebook analytics service against a recording SDK object and checks the order of its
// SDK calls, the statuses it reports and its refusal of events. The fixture binds that object in
// the global locator, the service resolves it from there, and the listener added in SetUp collects
// statuses in reports. Tests that depend on the time-out step the engine by hand through Frames.
// Runtime, locator and settings store are shared by the whole process, so both SetUp and TearDown
// reset them.
class FacebookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        // Has to follow Install, or the level would be written to the store that TearDown puts
        // back.
        engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
        // The binding must exist before ResolveDependencies below asks the locator for it.
        tarvel::Tarvel::ServiceLocator().Bind<vendors::IFacebookSdk>().FromInstance(sdk);
        engine::GameObject::Create("Tarvel")->AddComponent<tarvel::MainThreadDispatcher>();
        service.ResolveDependencies(tarvel::Tarvel::ServiceLocator());
        service.OnServiceInitialized().Add([this](tarvel::IInitializable*, InitializationStatus status)
                                           { reports.push_back(status); });
    }
    void TearDown() override
    {
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        engine::SettingsStore::Install(std::move(previousStore));
    }
    void Frames(int count)
    {
        // Each frame advances 1/120 s, so 1300 frames make about 10.8 s of engine time.
        for (int i = 0; i < count; ++i)
            engine::Runtime::Frame(1.0f / 120.0f);
    }

    engine::LogCapture log;
    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<vendors::FacebookSdkStandIn> sdk = std::make_shared<vendors::FacebookSdkStandIn>();
    tarvel::FacebookAnalyticsService service;
    std::vector<InitializationStatus> reports;
};

TEST_F(FacebookTest, StartsWithLimitedDataUseAndTrackingOff)
{
    service.Initialize(false);
    const std::vector<std::string> expected{"Init", "SetDataProcessingOptions([LDU], 0, 0)",
                                            "SetAdvertiserTrackingEnabled(false)",
                                            "SetAdvertiserIDCollectionEnabled(false)", "ActivateApp"};
    // No frame has run yet, so both the SDK calls and the success report must happen inside
    // Initialize when the SDK answers at once.
    EXPECT_EQ(sdk->calls.Calls(), expected);
    EXPECT_EQ(reports, std::vector<InitializationStatus>{InitializationStatus::Success});
    EXPECT_TRUE(log.Contains("Initialize Facebook"));
    EXPECT_TRUE(log.Contains("Enable Facebook Core LDU"));
    Frames(1300);  // past the time-out: nothing more
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(FacebookTest, AnUninitialisedOrSilentSdkFails)
{
    sdk->autoAnswer = false;
    service.Initialize(false);
    // With automatic answers off, Init stays pending until this call delivers the negative answer.
    ASSERT_TRUE(sdk->AnswerInit(false));
    EXPECT_EQ(reports, std::vector<InitializationStatus>{InitializationStatus::Failed});
    EXPECT_TRUE(log.Contains("Facebook SDK is not initialized"));
    EXPECT_EQ(sdk->calls.Count("ActivateApp"), 0u);

    reports.clear();
    // The fixture's service has already reported, so the time-out needs a second instance. The SDK
    // still does not answer by itself, which leaves the time-out as the only source of a report.
    tarvel::FacebookAnalyticsService silent;
    silent.ResolveDependencies(tarvel::Tarvel::ServiceLocator());
    silent.OnServiceInitialized().Add([this](tarvel::IInitializable*, InitializationStatus status)
                                      { reports.push_back(status); });
    silent.Initialize(false);
    Frames(1300);
    EXPECT_EQ(reports, std::vector<InitializationStatus>{InitializationStatus::Failed});
}

TEST_F(FacebookTest, EveryEventIsRefusedEvenABlankOne)
{
    service.SendEvent("", nullptr, false);
    service.SendEvent("level", nullptr, true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("Facebook Analytics event sending not supported"));
    // The blank name must draw the same refusal as a valid one, so the service may not check names
    // first.
    EXPECT_FALSE(log.Contains("has empty event name"));
}

}  // namespace
