#include "tests/sdk/orvanta/support/VendorFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/ValueCodec.h"
#include "sdk/analytics/core/AnalyticsEventsOverrideSettings.h"
#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/analytics/core/AnalyticsTypes.h"
#include "sdk/analytics/game/CommonEvents.h"
#include "sdk/core/CoreTypes.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/orvanta_client/Orvanta.h"
#include "vendors/orvanta/OrvantaNative.h"

namespace vendortest
{

void VendorFixture::SetUp()
{
    engine::Runtime::Shutdown();
    tarvel::Tarvel::Reset();
    tarvel::ModuleEntryPoints::Reset();
    tarvel::CommonEvents::Reset();
    tarvel::AnalyticsFilter::Reset();
    tarvel::AnalyticsEventsOverrideSettings::SetInstance(nullptr);
    // The store comes before the log level, which is written through Current() and would otherwise
    // land in the store of the surrounding process.
    previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
    tarvel::Settings::SetInstance(std::make_shared<tarvel::Settings>());
    plugin = std::make_shared<vendors::OrvantaPluginStandIn>();
    vendors::OrvantaNative::Install(plugin);
    // Clients cached by an earlier test are dropped, so the next lookup creates one and its set-up
    // calls are recorded by this plugin.
    tarvel::OrvantaSDK::Orvanta::ResetInstancesForTests();
}

void VendorFixture::TearDown()
{
    tarvel::OrvantaSDK::Orvanta::ResetInstancesForTests();
    vendors::OrvantaNative::Install(nullptr);
    tarvel::Tarvel::Reset();
    tarvel::ModuleEntryPoints::Reset();
    tarvel::CommonEvents::Reset();
    tarvel::AnalyticsFilter::Reset();
    tarvel::AnalyticsEventsOverrideSettings::Reset();
    tarvel::Settings::SetInstance(nullptr);
    engine::Runtime::Shutdown();
    // The earlier store goes back last, after the resets above have run against the in-memory one.
    engine::SettingsStore::Install(std::move(previousStore));
}

void VendorFixture::ApplySettings(const std::string& fieldsJson)
{
    // The types are registered first, since the lookup below depends on them.
    tarvel::RegisterCoreTypes();
    tarvel::RegisterAnalyticsTypes();
    const engine::TypeInfo* type = engine::TypeRegistry::Find<tarvel::Settings>();
    // A fatal assertion leaves this helper only; the calling test goes on with its settings
    // unchanged.
    ASSERT_NE(type, nullptr);
    engine::ReadContext context("test settings", nullptr);
    engine::ValueCodec::ReadFields(*type, nlohmann::ordered_json::parse(fieldsJson),
                                   tarvel::Settings::Instance().get(), context);
}

bool VendorFixture::RunUntilInitialized()
{
    // At most 60 frames of 1/120 s, so half a second of engine time. The state is read again after
    // the loop, so a start-up that ends in the last frame still counts.
    for (int i = 0; i < 60 && !tarvel::Tarvel::IsInitialized(); ++i)
        engine::Runtime::Frame(1.0f / 120.0f);
    return tarvel::Tarvel::IsInitialized();
}

// The opening bracket is part of the prefix, so "logEvent" finds "logEvent(null, x, {})" but not a
// longer method name that begins the same way.
std::vector<std::string> VendorFixture::PluginCalls(const std::string& method) const
{
    std::vector<std::string> matching;
    for (const std::string& call : plugin->calls.Calls())
        if (call.rfind(method + "(", 0) == 0)
            matching.push_back(call);
    return matching;
}

}  // namespace vendortest
