// The game adapters' send rules (every N, maximum, override sets, last notified level) and the game
// service's fan-out and stored last level.
#include <gtest/gtest.h>

#include "sdk/analytics/core/AnalyticsEventsOverrideSettings.h"
#include "sdk/analytics/game/AnalyticsGameService.h"
#include "tests/sdk/analytics/support/AnalyticsFixture.h"

namespace analyticstest
{
namespace
{

using tarvel::AnalyticsOverridableModule;

// Sends level reports through an AnalyticsGameService into RuleAdapter objects and reads from the
// vendor's `sent` list which ones their rules let through. The service holds one last notified
// level, kept in the settings store as well, and the adapters compare each completed level with
// it. Whether a level is sent also depends on the adapter's own fields and on a static override
// asset. AddAdapter ties an adapter to the current `game` and `vendor`, so a test that replaces
// either one has to add an adapter again.
class AbstractAnalyticsGameTest : public AnalyticsFixture
{
protected:
    void SetUp() override
    {
        AnalyticsFixture::SetUp();
        game = std::make_shared<tarvel::AnalyticsGameService>();
        vendor = std::make_shared<RecordingService>();
    }
    // With the default None the adapter belongs to no overridable module, so just the ordinary
    // rules apply.
    std::shared_ptr<RuleAdapter> AddAdapter(
        AnalyticsOverridableModule module = AnalyticsOverridableModule::None)
    {
        auto adapter = std::make_shared<RuleAdapter>(game, vendor, module);
        game->AddAnalyticsGame(adapter);
        return adapter;
    }
    void Complete(std::initializer_list<int> levels, bool completed = true)
    {
        for (int level : levels)
            game->NotifyLevelCompleted(level, "loc", completed, nullptr);
    }
    // Flags and data are passed separately, so a case can flag a module that has no entry, or give
    // an entry for a module that is not flagged. The asset is static and stays in force until it
    // is replaced.
    static void OverrideAsset(AnalyticsOverridableModule flagged,
                              std::vector<tarvel::AnalyticsEventsOverrideData> data)
    {
        auto asset = std::make_shared<tarvel::AnalyticsEventsOverrideSettings>();
        asset->ModulesToOverride = flagged;
        asset->OverrideData = std::move(data);
        tarvel::AnalyticsEventsOverrideSettings::SetInstance(asset);
    }

    std::shared_ptr<tarvel::AnalyticsGameService> game;
    std::shared_ptr<RecordingService> vendor;
};

TEST_F(AbstractAnalyticsGameTest, CompletedLevelsAboveTheLastNotifiedOneAreSentOnce)
{
    AddAdapter();
    EXPECT_EQ(game->LastNotifiedLevelCompleteValue(), 0);  // fresh install
    // The first 5 is above 0 and is sent; the second 5 is not above the stored 5. Level 3 is no
    // multiple of five but still becomes the stored level, and 10 is above that and is sent.
    Complete({5, 5, 3, 10});
    EXPECT_EQ(vendor->sent, (std::vector<std::string>{"complete5", "complete10"}));
    EXPECT_EQ(game->LastNotifiedLevelCompleteValue(), 10);

    Complete({15}, false);  // a failed report neither sends (no fail events) nor moves the stored level
    EXPECT_EQ(game->LastNotifiedLevelCompleteValue(), 10);
    Complete({3});  // a smaller completed level lowers it
    EXPECT_EQ(game->LastNotifiedLevelCompleteValue(), 3);
    // The value is also written to the settings store, which is what lets it outlive the service
    // object.
    EXPECT_EQ(engine::SettingsStore::Current().GetInt("CurrentNotifiedLevelCompleteKey"), 3);
}

TEST_F(AbstractAnalyticsGameTest, TheLegacyFlagIgnoresTheLastNotifiedLevel)
{
    game->SetLegacyEventSystemEnabled(true);
    AddAdapter();
    // Only the repeated 5 comes out differently from the test above. Level 3 is still held back,
    // because the every-N rule stays in force.
    Complete({5, 5, 3, 10});
    EXPECT_EQ(vendor->sent, (std::vector<std::string>{"complete5", "complete5", "complete10"}));
}

TEST_F(AbstractAnalyticsGameTest, EveryNMaximumAndOverrideSets)
{
    struct Case
    {
        const char* name;
        AnalyticsOverridableModule flagged;
        std::vector<tarvel::AnalyticsEventsOverrideData> data;
        std::vector<std::string> sent;  // of levels 5, 7, 20, 25 completed in turn
    };
    tarvel::AnalyticsEventsOverrideData sevenOnly{AnalyticsOverridableModule::AppsFlyer, {7}};
    tarvel::AnalyticsEventsOverrideData otherModule{AnalyticsOverridableModule::Firebase, {7}};
    // By the ordinary rules 5 and 20 go out, 7 is no multiple of five, and 25 is one but lies
    // above the maximum. An override set replaces these rules: with {7}, level 7 is sent and 5, 20
    // and 25 are not. It needs both the flag and an entry for the adapter's module; with one of
    // them missing the ordinary rules apply.
    const Case cases[] = {
        {"no asset", AnalyticsOverridableModule::None, {}, {"complete5", "complete20"}},
        {"override set", AnalyticsOverridableModule::AppsFlyer, {sevenOnly}, {"complete7"}},
        {"module not flagged",
         AnalyticsOverridableModule::Firebase,
         {sevenOnly},
         {"complete5", "complete20"}},
        {"flagged without an entry",
         AnalyticsOverridableModule::AppsFlyer,
         {otherModule},
         {"complete5", "complete20"}},
    };
    for (const Case& c : cases)
    {
        // Each case ends with 25 as the stored level. Without a fresh store and service, level 5
        // of the next case would not be above it and would be missing.
        engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        // The asset is static, and the case without one relies on nothing being left over.
        tarvel::AnalyticsEventsOverrideSettings::SetInstance(nullptr);
        game = std::make_shared<tarvel::AnalyticsGameService>();
        vendor = std::make_shared<RecordingService>();
        if (c.flagged != AnalyticsOverridableModule::None)
            OverrideAsset(c.flagged, c.data);
        AddAdapter(AnalyticsOverridableModule::AppsFlyer);
        Complete({5, 7, 20, 25});
        EXPECT_EQ(vendor->sent, c.sent) << c.name;
    }
}

TEST_F(AbstractAnalyticsGameTest, FailedLevelsAndStartsFollowTheAdapterRules)
{
    auto adapter = AddAdapter();
    adapter->everyN = 1;
    adapter->sendFailed = true;
    // After the first completed 2 the stored level is 2, so without this flag the second one would
    // be held back as not above it.
    adapter->ignoreLastNotified = true;
    game->NotifyLevelStart(2, "loc", nullptr);
    // Sent as "fail2" because sendFailed is set; with the adapter's default the failed level would
    // give no event.
    Complete({2}, false);
    Complete({2});
    Complete({2});
    EXPECT_EQ(vendor->sent, (std::vector<std::string>{"start", "fail2", "complete2", "complete2"}));
}

TEST_F(AbstractAnalyticsGameTest, FanOutVisitsAdaptersInOrderAndAllSeeTheValueFromBeforeTheReport)
{
    auto second = std::make_shared<RecordingService>("Second");
    auto first = AddAdapter();
    auto other = std::make_shared<RuleAdapter>(game, second);
    game->AddAnalyticsGame(other);
    game->AddAnalyticsGame(first);  // a duplicate is ignored
    // If it were kept, every report would make the service call itself without end.
    game->AddAnalyticsGame(game);   // and so is the service itself
    int anyEvents = 0;
    game->OnAnyEventSent().Add([&] { ++anyEvents; });

    // Both adapters compare 5 with the old value 0. If the service stored 5 between the two calls,
    // the second adapter would find 5 not above 5 and send nothing.
    Complete({5});
    EXPECT_EQ(vendor->sent, std::vector<std::string>{"complete5"});
    EXPECT_EQ(second->sent, std::vector<std::string>{"complete5"});  // not suppressed by the first adapter
    game->NotifyLevelStart(5, "loc", nullptr);
    game->NotifyLevelContinue(5, "loc", nullptr);
    game->SendScreenShow("Upgrades", 5, nullptr);
    game->SendScreenAction("Upgrades", "Car", 5, nullptr);
    // One each for the completed level, the start and the continue. The count goes by report, not
    // by adapter: two adapters do not make it six.
    EXPECT_EQ(anyEvents, 3);  // the two screen reports do not count
}

TEST_F(AbstractAnalyticsGameTest, TheLastNotifiedLevelSurvivesARestart)
{
    AddAdapter();
    Complete({10});
    // A new process: a new service reads the stored level once, lazily.
    game = std::make_shared<tarvel::AnalyticsGameService>();
    // The vendor's recorder is carried over from before the restart, so "complete10" from the
    // first run has to go.
    vendor->sent.clear();
    AddAdapter();
    // 10 is not above the stored 10 and is dropped, while 15 is sent. A service that began again
    // at 0 would send both.
    Complete({10, 15});
    EXPECT_EQ(vendor->sent, std::vector<std::string>{"complete15"});
}

}  // namespace
}  // namespace analyticstest
