// The in-house adapters that the installer adds once the service has started: ads of every supported
// type, mediation start-up, consent-form outcomes, conversion data and purchases reach the client.
#include "sdk/orvanta/OrvantaInstaller.h"

#include <gtest/gtest.h>

#include "sdk/analytics/core/AnalyticsModuleInstaller.h"
#include "sdk/analytics/user/ICmpInfo.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/orvanta/OrvantaConfiguration.h"
#include "tests/sdk/analytics/support/TestAdParams.h"
#include "tests/sdk/orvanta/support/VendorFixture.h"

namespace vendortest
{
namespace
{

using tarvel::AdType;
using tarvel::Tarvel;

// Fixed consent answers whose values can be recognised in the event. The time 2.5 is expected
// there as the text "2.50".
class Cmp : public tarvel::ICmpInfo
{
public:
    int Num() const override { return 2; }
    std::string TcfString() const override { return "CPX"; }
    std::string AdditionalConsents() const override { return "1~"; }
    float Time() const override { return 2.5f; }
};

// A conversion source the test can fire by hand. The accessor returns the public member itself, so
// invoking received reaches whatever the adapters subscribed. The service name is expected in the
// event as "_service".
class Source : public tarvel::IConversionSource
{
public:
    tarvel::ConcurrentEvent<tarvel::IConversionSource*, const tarvel::JsonObject&>& OnConversionDataReceived()
        override
    {
        return received;
    }
    std::string ServiceName() const override { return "AppsFlyer"; }
    tarvel::ConcurrentEvent<tarvel::IConversionSource*, const tarvel::JsonObject&> received;
};

// Goes through the real module start instead of building adapters by hand, so the tests also cover
// which adapters the installer adds and how the analytics manager reaches them.
class OrvantaInstallerTest : public VendorFixture
{
protected:
    void SetUp() override
    {
        VendorFixture::SetUp();
        // Interstitials off: their adapter must then stay out.
        ApplySettings(R"({"AnalyticsSettings": {"_isOrvantaEnabled": true},
                          "AdvertisingSettings": {"_supportedAdModules": 5}})");
        std::shared_ptr<tarvel::Settings> settings = tarvel::Settings::Instance();
        // This shared pointer points at the advertising part but shares ownership of the whole
        // settings object, so that object stays alive for as long as the binding does.
        Tarvel::ServiceLocator().Bind<tarvel::AdvertisingSettings>().FromInstance(
            std::shared_ptr<tarvel::AdvertisingSettings>(settings, &settings->AdvertisingSettings()));
        // Both entry points must be registered before RunBeforeSceneLoad runs them, and the
        // settings must be applied before that. The adapters are added only once the service has
        // started, which is why SetUp then waits for initialization.
        tarvel::AnalyticsModuleInstaller::RegisterEntryPoint();
        tarvel::OrvantaConfiguration::RegisterEntryPoint();
        tarvel::ModuleEntryPoints::RunBeforeSceneLoad();
        Tarvel::Initialize();
        ASSERT_TRUE(RunUntilInitialized());
        manager = Tarvel::ServiceLocator().Resolve<tarvel::IAnalyticsManager>();
        ASSERT_TRUE(manager);
        // The start makes plugin calls of its own, and clearing them leaves only those made by the
        // test.
        plugin->calls.Clear();
    }
    // Strips the call's prefix and its closing bracket, so "logEvent(null, iap_open_store, {})"
    // reads as "iap_open_store, {}".
    std::vector<std::string> Events() const
    {
        const std::string prefix = "logEvent(null, ";
        std::vector<std::string> events;
        for (const std::string& call : PluginCalls("logEvent"))
            events.push_back(call.substr(prefix.size(), call.size() - 1 - prefix.size()));
        return events;
    }

    std::shared_ptr<tarvel::IAnalyticsManager> manager;
};

// Only the successful mediation start becomes an event, not the attempt before it. Three failed
// loads give two events because the interstitial adapter was not added. Each remaining adapter
// reports number 1 and retry 0, as this is its first failure.
TEST_F(OrvantaInstallerTest, AdAdaptersForSupportedTypesAndTheMediationStartUp)
{
    auto ads = manager->AnalyticsMediationAdsService();
    ASSERT_TRUE(ads);
    ads->SendMediationInit("AppLovin", "12.1");
    ads->SendMediationInitSuccess("AppLovin", "12.1");
    for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo})
    {
        analyticstest::TestAdParams params;
        params.type = type;
        ads->SendAdLoadFailed(params);
    }
    EXPECT_EQ(Events(),
              (std::vector<std::string>{
                  R"(med_sdk_init_success, {"med":"AppLovin","ver":"12.1"})",
                  R"(ad_banner_response_error, {"med":"Med","num":1,"retry":0,"errcode":0,"errtext":""})",
                  R"(ad_reward_response_error, {"med":"Med","num":1,"retry":0,"errcode":0,"errtext":""})",
              }));
}

// Three events are sent but only two flushes are expected, since opening the store is not flushed
// at once. The consent update attempt leaves no event.
TEST_F(OrvantaInstallerTest, ConsentOutcomesConversionDataAndPurchasesAreSent)
{
    auto users = manager->AnalyticsUserService();
    ASSERT_TRUE(users);
    users->SendCmpClosed(Cmp());
    users->SendTryShowUpdateCmp(3);  // not an in-house event
    auto source = std::make_shared<Source>();
    users->RegisterConversionSource(source);
    // The source has to be registered before it fires, because that is when the adapter subscribes
    // to it.
    source->received.Invoke(source.get(), tarvel::JsonObject{{"af_status", tarvel::JsonValue("Organic")}});
    manager->AnalyticsInAppPurchasesService()->LogStoreShow();
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            R"(cmp_choice, {"num":2,"tcf_string":"CPX","addtl_consents":"1~","time":"2.50"})",
                            R"(conversion_info, {"_service":"AppsFlyer","af_status":"Organic"})",
                            "iap_open_store, {}",
                        }));
    // The consent outcome and the conversion data are flushed at once.
    EXPECT_EQ(PluginCalls("forceSendEvents").size(), 2u);
}

}  // namespace
}  // namespace vendortest
