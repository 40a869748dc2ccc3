// The GameAnalytics service's start from its scene object, purchase amounts and refused events.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/AssetStore.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/gameanalytics/GameAnalyticsInAppPurchases.h"
#include "sdk/gameanalytics/GameAnalyticsService.h"
#include "tests/support/TestPaths.h"
#include "vendors/gameanalytics/GameAnalyticsSdkStandIn.h"

namespace
{

using tarvel::InitializationStatus;

class GameAnalyticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        // The in-memory store goes in before the log level is written, so the real settings stay
        // untouched. Install hands back the store it replaced, which is kept so that TearDown can
        // restore it.
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
        tarvel::Tarvel::ServiceLocator().Bind<vendors::IGameAnalyticsSdk>().FromInstance(sdk);
        service = std::make_shared<tarvel::GameAnalyticsService>();
        service->ResolveDependencies(tarvel::Tarvel::ServiceLocator());
        service->OnServiceInitialized().Add([this](tarvel::IInitializable*, InitializationStatus status)
                                            { reports.push_back(status); });
    }
    void TearDown() override
    {
        // One test points the content root at an empty folder, so it is put back after every test.
        engine::AssetStore::SetContentRoot(testsupport::SourceDir() / "content");
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        engine::SettingsStore::Install(std::move(previousStore));
    }

    engine::LogCapture log;
    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<vendors::GameAnalyticsSdkStandIn> sdk =
        std::make_shared<vendors::GameAnalyticsSdkStandIn>();
    std::shared_ptr<tarvel::GameAnalyticsService> service;
    std::vector<InitializationStatus> reports;
};

// No frames run between Initialize and the checks, so the success report and the three SDK calls
// must happen inside Initialize, in this order.
TEST_F(GameAnalyticsTest, StartsFromItsSceneObject)
{
    service->Initialize(false);
    EXPECT_EQ(reports, std::vector<InitializationStatus>{InitializationStatus::Success});
    const std::vector<std::string> expected{"SetInfoLogBuild(true)", "Initialize",
                                            "SubscribeMediationImpressions"};
    EXPECT_EQ(sdk->calls.Calls(), expected);
    EXPECT_TRUE(engine::GameObject::Find("GameAnalytics"));
}

// With an empty resources folder the scene object cannot be loaded. The service must still report
// Failed, exactly once, and must not call the SDK at all.
TEST_F(GameAnalyticsTest, AMissingSceneObjectFailsInsteadOfStalling)
{
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / "hs_gameanalytics_no_content";
    std::filesystem::create_directories(empty / "resources");
    engine::AssetStore::SetContentRoot(empty);
    service->Initialize(false);
    EXPECT_EQ(reports, std::vector<InitializationStatus>{InitializationStatus::Failed});
    EXPECT_TRUE(log.Contains("\"GameAnalytics\" is missing"));
    EXPECT_TRUE(sdk->calls.Calls().empty());
}

TEST_F(GameAnalyticsTest, PriceDigitsMakeTheAmount)
{
    // The amount is made of the digits alone: "1 234,56" gives 123456, and "120" after a symbol
    // gives 120 with no scaling. Text without digits gives 0, and so does 99999999999, which does
    // not fit an int and is logged as too large. The literals with escapes are split because a hex
    // escape would otherwise take the digits after it as part of itself.
    const struct
    {
        const char* price;
        int amount;
    } cases[] = {{"0.99", 99},
                 {"12,50", 1250},
                 {"1 234,56", 123456},
                 {"\xE2\x82\xAC"
                  "1,99",
                  199},
                 {"\xC2\xA5"
                  "120",
                  120},
                 {"free", 0},
                 {"", 0},
                 {"99999999999", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(tarvel::GameAnalyticsInAppPurchases::AmountOf(c.price), c.amount) << c.price;
    EXPECT_TRUE(log.Contains("too large"));
}

// The recorded call shows the lengths of the receipt and the signature, 7 for "receipt" and 3 for
// "sig". The empty product id leaves an empty place between the type and the shop instead of
// holding the event back.
TEST_F(GameAnalyticsTest, APurchaseIsABusinessEventEvenWithoutAProductId)
{
    tarvel::GameAnalyticsInAppPurchases purchases(service);
    purchases.LogPurchaseSuccess("shop", "t1", "", "Coins", "consumable", "EUR", "1,99", "1.99", "receipt",
                                 false, "key", "sig", "{}");
    EXPECT_EQ(sdk->calls.Calls(),
              std::vector<std::string>{
                  "NewBusinessEventGooglePlay(EUR, 199, consumable, , shop, receipt 7, signature 3)"});
    EXPECT_TRUE(log.Contains("Item purchased (productId: )"));
}

// Two events must give exactly two errors, so the blank name is refused like the other one and not
// dropped quietly beforehand.
TEST_F(GameAnalyticsTest, PlainEventsAreRefusedEvenABlankOne)
{
    service->SendEvent("", nullptr, false);
    service->SendEvent("level", nullptr, false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("GameAnalytics event sending not supported"));
    EXPECT_TRUE(sdk->calls.Calls().empty());
}

}  // namespace
