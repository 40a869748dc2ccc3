// AppsFlyerFixture: a fresh SDK over an in-memory store with info logging and the attribution SDK and
// purchase connector stand-ins; StartSdk runs the analytics start-up with the attribution vendor on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/ValueCodec.h"
#include "sdk/analytics/core/AnalyticsEventsOverrideSettings.h"
#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/analytics/core/AnalyticsModuleInstaller.h"
#include "sdk/analytics/core/AnalyticsTypes.h"
#include "sdk/analytics/game/CommonEvents.h"
#include "sdk/appsflyer/AppsFlyerEvents.h"
#include "sdk/appsflyer/AppsFlyerInstaller.h"
#include "sdk/appsflyer/AppsFlyerPurchaseConnectorConfiguration.h"
#include "sdk/appsflyer/AppsFlyerPurchaseConnectorEvents.h"
#include "sdk/appsflyer/AppsFlyerTypes.h"
#include "sdk/core/CoreTypes.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/appsflyer/AppsFlyerNative.h"
#include "vendors/appsflyer/AppsFlyerPurchaseConnectorStandIn.h"
#include "vendors/appsflyer/AppsFlyerSdkStandIn.h"

namespace appsflyertest
{

class AppsFlyerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These are statics that outlive a test, so they are reset here as well as in TearDown,
        // and a test does not depend on how the one before it ended.
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        tarvel::ModuleEntryPoints::Reset();
        tarvel::CommonEvents::Reset();
        tarvel::AnalyticsFilter::Reset();
        tarvel::AnalyticsEventsOverrideSettings::SetInstance(nullptr);
        tarvel::AppsFlyerEvents::Reset();
        tarvel::AppsFlyerPurchaseConnectorEvents::Reset();
        tarvel::AppsFlyerAnalyticsService::SetConsentManagerProbe(nullptr);
        // The store goes in before the log level, which is written to whichever store is current.
        // The replaced store is kept so that TearDown can return it.
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
        // A fresh instance with default values; StartSdk later fills this same object in place.
        tarvel::Settings::SetInstance(std::make_shared<tarvel::Settings>());
        // Registration has to precede any reading of settings, because StartSdk and the tests look
        // the types up in the registry and dereference the result.
        tarvel::RegisterCoreTypes();
        tarvel::RegisterAnalyticsTypes();
        tarvel::RegisterAppsFlyerTypes();
        sdk = std::make_shared<vendors::AppsFlyerSdkStandIn>();
        vendors::AppsFlyerNative::Install(sdk);
        connector = std::make_shared<vendors::AppsFlyerPurchaseConnectorStandIn>();
        vendors::AppsFlyerNative::InstallPurchaseConnector(connector);
    }
    void TearDown() override
    {
        tarvel::AppsFlyerEvents::Reset();
        tarvel::AppsFlyerPurchaseConnectorEvents::Reset();
        tarvel::Tarvel::Reset();
        tarvel::ModuleEntryPoints::Reset();
        tarvel::CommonEvents::Reset();
        tarvel::AnalyticsFilter::Reset();
        tarvel::AnalyticsEventsOverrideSettings::Reset();
        tarvel::Settings::SetInstance(nullptr);
        engine::Runtime::Shutdown();
        vendors::AppsFlyerNative::Install(nullptr);
        vendors::AppsFlyerNative::InstallPurchaseConnector(nullptr);
        engine::SettingsStore::Install(std::move(previousStore));
    }

    // The advertising and cross-promotion settings are bound as their modules would bind them, so the
    // attribution vendor's ad adapters are installed.
    void StartSdk(bool purchaseConnector = false)
    {
        const engine::TypeInfo* type = engine::TypeRegistry::Find<tarvel::Settings>();
        engine::ReadContext context("test settings", nullptr);
        nlohmann::ordered_json fields = nlohmann::ordered_json::parse(R"({
            "AnalyticsSettings": {"_isAppsFlyerEnabled": true},
            "AppsFlyerSettings": {"_appsFlyerAndroidDevKey": "dev-key", "_iosAppId": "id42"}})");
        // The connector is off unless the test asks for it; this is the only setting that differs
        // between the two kinds of start.
        fields["AppsFlyerSettings"]["_purchaseConnectorEnabledAndroid"] = purchaseConnector;
        const std::shared_ptr<tarvel::Settings> settings = tarvel::Settings::Instance();
        engine::ValueCodec::ReadFields(*type, fields, settings.get(), context);
        // The aliasing constructor yields a pointer to the nested settings that shares ownership
        // of the whole Settings object, so the parent stays alive as long as the container holds
        // the part.
        tarvel::Tarvel::ServiceLocator().Bind<tarvel::AdvertisingSettings>().FromInstance(
            std::shared_ptr<tarvel::AdvertisingSettings>(settings, &settings->AdvertisingSettings()));
        tarvel::Tarvel::ServiceLocator().Bind<tarvel::CrossPromoSettings>().FromInstance(
            std::shared_ptr<tarvel::CrossPromoSettings>(settings, &settings->CrossPromoSettings()));
        // Registering only queues the entry points, which SetUp had emptied; RunBeforeSceneLoad
        // runs them. Both steps come before Initialize, so the modules are known when the start-up
        // begins.
        tarvel::AnalyticsModuleInstaller::RegisterEntryPoint();
        tarvel::AppsFlyerInstaller::RegisterEntryPoint();
        tarvel::AppsFlyerPurchaseConnectorConfiguration::RegisterEntryPoint();
        tarvel::ModuleEntryPoints::RunBeforeSceneLoad();
        // Added before Initialize so that an init or start raised during the start-up is counted
        // too.
        tarvel::AppsFlyerEvents::SdkInitCalled().Add([this] { ++initCalled; });
        tarvel::AppsFlyerEvents::SdkStartCalled().Add([this] { ++startCalled; });
        tarvel::Tarvel::Initialize();
        // Start-up may need several frames. At most 60 frames of 1/120 s are run, half a second of
        // game time, and the loop ends as soon as the SDK is ready.
        for (int i = 0; i < 60 && !tarvel::Tarvel::IsInitialized(); ++i)
            engine::Runtime::Frame(1.0f / 120.0f);
        // A fatal assertion leaves only this helper; the calling test carries on after it with the
        // failure recorded.
        ASSERT_TRUE(tarvel::Tarvel::IsInitialized());
    }
    // The SDK's calls whose text starts with prefix, the prefix taken off.
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        // Searching backwards from position 0 can match only at the start of the text. With the
        // prefix "sendEvent ", a call "sendEvent x" yields "x"; the order of the calls is kept.
        for (const std::string& call : sdk->calls.Calls())
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call.substr(prefix.size()));
        return found;
    }
    std::vector<std::string> Sent() const { return Calls("sendEvent "); }

    engine::LogCapture log;
    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<vendors::AppsFlyerSdkStandIn> sdk;
    std::shared_ptr<vendors::AppsFlyerPurchaseConnectorStandIn> connector;
    // Raised by the handlers that StartSdk adds, so both counters stay at zero in a test that
    // never calls it.
    int initCalled = 0;
    int startCalled = 0;
};

}  // namespace appsflyertest
