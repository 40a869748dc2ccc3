// The audience network adapter: limited data use, then its start, as the mediation service asks.
#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/facebookadsadapter/FacebookAdsAdapter.h"
#include "sdk/facebookadsadapter/FacebookAdsAdapterInstaller.h"
#include "vendors/facebook/AudienceNetworkStandIn.h"

namespace
{

// Takes the audience network adapter through the route a client uses: an installer registers it,
// the locator resolves it by interface, and the two calls on it are checked against a recording
// SDK object. The limited data use options must reach the SDK before its start. Locator and
// settings store are global, so the test resets the locator and restores the previous store at its
// end.
TEST(FacebookAdsAdapterTest, BoundAdapterSetsLimitedDataUseAndStartsTheNetwork)
{
    tarvel::Tarvel::Reset();
    auto previous = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
    engine::LogCapture log;
    auto sdk = std::make_shared<vendors::AudienceNetworkStandIn>();
    auto& locator = tarvel::Tarvel::ServiceLocator();
    locator.Bind<vendors::IAudienceNetworkSdk>().FromInstance(sdk);
    locator.AddInstaller(std::make_shared<tarvel::FacebookAdsAdapterInstaller>());
    // Resolving the adapter interface depends on this call, because adding an installer and
    // running it are separate steps.
    locator.ProcessInstallers();

    auto adapter = locator.Resolve<tarvel::IFacebookAdsAdapter>();
    ASSERT_TRUE(adapter);
    adapter->SetDataProcessingOptions();
    adapter->Initialize();
    const std::vector<std::string> expected{"SetDataProcessingOptions([LDU], 0, 0)", "Initialize"};
    EXPECT_EQ(sdk->calls.Calls(), expected);
    EXPECT_TRUE(log.Contains("Enable Facebook Audience Network LDU"));
    EXPECT_TRUE(log.Contains("Initializing Facebook Ads Adapter: stand-in 1.0"));
    // The test holds only the interface pointer, so it casts to the concrete adapter to read the
    // flag.
    EXPECT_TRUE(std::dynamic_pointer_cast<tarvel::FacebookAdsAdapter>(adapter)->IsInitialized());
    tarvel::Tarvel::Reset();
    engine::SettingsStore::Install(std::move(previous));
}

}  // namespace
