/*
 * Gives analytics tests a clean start and records what would reach a vendor. SetUp clears the
 * shared SDK state before an in-memory settings store goes in, and TearDown clears it again before
 * the saved store returns. In between, RecordingService turns an event handed to it into one line
 * of text that a test can compare.
 */
#include "tests/sdk/analytics/support/AnalyticsFixture.h"

#include "engine/core/Runtime.h"
#include "sdk/analytics/core/AnalyticsEventsOverrideSettings.h"
#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/analytics/game/CommonEvents.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/JsonUtility.h"

namespace analyticstest
{

void RecordingService::Initialize(bool isTrackingEnabled)
{
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    // With None nothing is raised here, so a test can call Report later to choose the moment.
    if (reportOnStart != tarvel::InitializationStatus::None)
        InvokeOnServiceInitialized(reportOnStart);
}

void RecordingService::SendEventToService(std::string_view name, const tarvel::JsonObject* properties,
                                          bool force)
{
    // Pushed once per event, like sent, so one index describes the same event in both lists.
    forced.push_back(force);
    std::string line(name);
    // Null properties leave the bare name, with no trailing space.
    if (properties)
        line += " " + tarvel::JsonUtility::Serialize(*properties);
    sent.push_back(line);
}

void AnalyticsFixture::SetUp()
{
    engine::Runtime::Shutdown();
    tarvel::Tarvel::Reset();
    tarvel::ModuleEntryPoints::Reset();
    tarvel::CommonEvents::Reset();
    tarvel::AnalyticsFilter::Reset();
    tarvel::AnalyticsEventsOverrideSettings::SetInstance(nullptr);
    previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
    tarvel::Settings::SetInstance(std::make_shared<tarvel::Settings>());
}

void AnalyticsFixture::TearDown()
{
    tarvel::Tarvel::Reset();
    tarvel::ModuleEntryPoints::Reset();
    tarvel::CommonEvents::Reset();
    tarvel::AnalyticsFilter::Reset();
    tarvel::AnalyticsEventsOverrideSettings::Reset();
    engine::Runtime::Shutdown();
    engine::SettingsStore::Install(std::move(previousStore));
}

}  // namespace analyticstest
