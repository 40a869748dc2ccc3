// AnalyticsFixture: a fresh SDK facade over an in-memory store with info logging, and a vendor service
// that records what it is asked to send ("name {json}").
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "sdk/analytics/core/AbstractAnalyticsService.h"
#include "sdk/analytics/game/AbstractAnalyticsGame.h"

namespace analyticstest
{

// Stands at the end of the sending path: whatever the base class lets through arrives in
// SendEventToService and is kept in order. The lists grow until a test clears them.
class RecordingService : public tarvel::AbstractAnalyticsService
{
public:
    explicit RecordingService(std::string name = "Vendor", int priority = 0)
        : name_(std::move(name)), priority_(priority)
    {
    }

    std::vector<std::string> sent;
    std::vector<bool> forced;  // the force flag of each sent event
    // Null unless a test sets it; it is handed out afresh on each EventFilter call, so it can be
    // changed after construction.
    std::shared_ptr<const tarvel::IEventFilter> filter;

    std::shared_ptr<const tarvel::IEventFilter> EventFilter() const override { return filter; }
    std::string ServiceName() const override { return name_; }
    int Priority() const override { return priority_; }
    // Reports success at once unless told otherwise.
    void Initialize(bool isTrackingEnabled) override;
    // Read inside Initialize, so a test has to change it before that call.
    tarvel::InitializationStatus reportOnStart = tarvel::InitializationStatus::Success;
    void Report(tarvel::InitializationStatus status) { InvokeOnServiceInitialized(status); }

protected:
    void SendEventToService(std::string_view name, const tarvel::JsonObject* properties, bool force) override;

private:
    std::string name_;
    int priority_;
};

// A game adapter with settable rules, reporting through its vendor service.
class RuleAdapter : public tarvel::AbstractAnalyticsGame
{
public:
    // Both services are moved on to the base class; this class keeps no copy of them.
    RuleAdapter(std::shared_ptr<tarvel::IAnalyticsGameService> game,
                std::shared_ptr<tarvel::IAnalytics> vendor,
                tarvel::AnalyticsOverridableModule module = tarvel::AnalyticsOverridableModule::None)
        : AbstractAnalyticsGame(std::move(game), std::move(vendor), module)
    {
    }
    // The overrides below read these fields at each call, so a rule changed between two
    // notifications applies from the next one.
    int everyN = 5;
    int maxLevel = 20;
    bool sendFailed = false;
    bool ignoreLastNotified = false;

protected:
    bool IgnoreLastNotifiedLevelCompleteValue() const override
    {
        // The flag can only switch the rule on: when it is false, the base class still decides.
        return ignoreLastNotified || AbstractAnalyticsGame::IgnoreLastNotifiedLevelCompleteValue();
    }
    bool IsSendFailedLevelEventsEnabled() const override { return sendFailed; }
    std::string LevelStartEventName() const override { return "start"; }
    std::string LevelCompleteEventName() const override { return "complete"; }
    std::string LevelFailEventName() const override { return "fail"; }
    int NotifyEveryNEvent() const override { return everyN; }
    int MaxNotifyLevel() const override { return maxLevel; }
    std::string GetLevelCompleteEventName(int level, bool completed) const override
    {
        // The level is put at the end of the base name, so level 7 gives a name ending in 7 and
        // tests can tell levels apart.
        return AbstractAnalyticsGame::GetLevelCompleteEventName(level, completed) + std::to_string(level);
    }
};

// A derived fixture that overrides these calls SetUp here first and TearDown here last, as its own
// objects rely on the state in between.
class AnalyticsFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    engine::LogCapture log;
    // Owns the store that SetUp replaced until TearDown moves it back.
    std::unique_ptr<engine::SettingsStore> previousStore;
};

}  // namespace analyticstest
