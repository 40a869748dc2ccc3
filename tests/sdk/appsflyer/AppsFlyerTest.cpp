// The attribution service: its two-step start through the analytics module, the level milestones, the
// hub's conversion and deep-link handling with the combined record, and the conversion source.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "sdk/analytics/health/IDeepLinkAnalyticsService.h"
#include "sdk/appsflyer/AppsFlyerConversionSource.h"
#include "sdk/appsflyer/AppsFlyerListener.h"
#include "sdk/appsflyer/MainAppsFlyerModule.h"
#include "sdk/core/utils/JsonUtility.h"
#include "tests/sdk/appsflyer/AppsFlyerFixture.h"

namespace
{

using tarvel::AppsFlyerEvents;
using tarvel::JsonObject;
using tarvel::Tarvel;
using vendors::DeepLinkStatus;

// Drives the attribution service through an SDK double: `sdk` records the calls it gets and can
// fire the vendor callbacks back. A test starts the service with StartSdk, fires deep links,
// conversion answers or invite links, and then checks what comes out at the hub's static
// callbacks, the conversion source, the log or the recorder below. Anything the start itself
// depends on, such as the consent probe, has to be set before StartSdk. Conversion data takes two
// routes, one to the sources, which report distinct payloads, and one to the combined record,
// which also needs an earlier deep link.
class DeepLinkRecorder : public tarvel::IDeepLinkAnalytics
{
public:
    std::vector<std::string> received;
    void SendDeepLinkReceived(std::string_view service, std::string_view deepLink) override
    {
        received.push_back(std::string(service) + " " + std::string(deepLink));
    }
};

class AppsFlyerTest : public appsflyertest::AppsFlyerFixture
{
};

TEST_F(AppsFlyerTest, ConfiguresAtInstallStartsWithTheManagerAndSendsLevelMilestones)
{
    StartSdk();
    const auto calls = sdk->calls.Calls();
    const std::vector<std::string> expectedStart{"setIsDebug true", "initSDK *** id42 with callbacks",
                                                 "setConsentData false unset unset unset", "startSDK"};
    // Only the first four calls are compared, in order, so later calls may be added without
    // breaking this check.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4), expectedStart);
    EXPECT_FALSE(log.Contains("dev-key"));
    EXPECT_EQ(initCalled, 1);
    EXPECT_EQ(startCalled, 1);
    // The listener's object now sits under the analytics manager.
    engine::GameObject* root = Tarvel::Instance().RootObject();
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->GetTransform().Find("AnalyticsManager/AppsFlyerListener"));

    // Drops the start-up calls, so the list below holds level events alone. Level 10 is a
    // milestone and gives two events, one with the number in its name and the general one; level
    // 11 gives just the general one.
    sdk->calls.Clear();
    tarvel::CommonEvents::NotifyLevelCompleted(10, "hill", true);
    tarvel::CommonEvents::NotifyLevelCompleted(11, "hill", true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"af_level_achieved10 {}", "af_level_achieved {af_level: 10}",
                                                "af_level_achieved {af_level: 11}"}));
}

TEST_F(AppsFlyerTest, WithAConsentManagerTheSdkReadsTheConsentItself)
{
    // Has to come before StartSdk, since the consent choice is made during the start. With true,
    // the TCF call takes the place of the explicit setConsentData call expected in the test above.
    tarvel::AppsFlyerAnalyticsService::SetConsentManagerProbe([] { return true; });
    StartSdk();
    EXPECT_EQ(sdk->calls.Count("enableTCFDataCollection true"), 1u);
    EXPECT_EQ(sdk->calls.Count("setConsentData false unset unset unset"), 0u);
}

TEST_F(AppsFlyerTest, DeepLinksReachDeepLinkAnalyticsOnlyWithAMap)
{
    StartSdk();
    auto recorder = std::make_shared<DeepLinkRecorder>();
    Tarvel::ServiceLocator().Resolve<tarvel::IDeepLinkAnalyticsService>()->AddDeepLinkAnalytics(recorder);
    // NOT_FOUND and ERROR end in the log, even though the error carries a readable {}. Only the
    // FOUND link goes on, so the recorder ends up with a single entry.
    sdk->FireDeepLink({DeepLinkStatus::NOT_FOUND, ""});
    sdk->FireDeepLink({DeepLinkStatus::ERROR, "{}"});
    sdk->FireDeepLink({DeepLinkStatus::FOUND, R"({"deep_link_value":"garage"})"});
    EXPECT_EQ(recorder->received, std::vector<std::string>{R"(AppsFlyer {"deep_link_value":"garage"})"});
    EXPECT_TRUE(log.Contains("AppsFlyerEvents: Deep link not found"));
    EXPECT_TRUE(log.Contains("AppsFlyerEvents: Deep link error"));
    EXPECT_TRUE(log.Contains("AppsFlyerEvents: Deep link received"));
}

TEST_F(AppsFlyerTest, ConversionDataIsReportedOncePerDistinctPayloadAcrossLaunches)
{
    StartSdk();
    std::vector<std::string> reported;
    // Used for both sources in this test. Both append to the same list, so its size counts the
    // reports across the two launches.
    auto subscribe = [&reported](tarvel::AppsFlyerConversionSource& source)
    {
        source.OnConversionDataReceived().Add([&reported](tarvel::IConversionSource*, const JsonObject& data)
                                              { reported.push_back(tarvel::JsonUtility::Serialize(data)); });
    };
    std::optional<bool> firstLaunch, nonOrganic;
    // The deep link fired next is not enough to run this callback; the conversion success
    // completes the record.
    AppsFlyerEvents::RegisterCombinedDeepLinkDataCallback(
        [&](const AppsFlyerEvents::CombinedReport& record)
        {
            firstLaunch = record->IsFirstLaunch();
            nonOrganic = record->IsNonOrganicInstall();
        });
    sdk->FireDeepLink({DeepLinkStatus::FOUND, R"({"campaign":"","deep_link_value":"garage"})"});
    // The main module made the source when user analytics was installed.
    auto service = Tarvel::ServiceLocator().Resolve<tarvel::AppsFlyerAnalyticsService>();
    auto* main = dynamic_cast<tarvel::MainAppsFlyerModule*>(service->Modules().front().get());
    // Covers both a failed cast and a missing source, because the next line dereferences them.
    ASSERT_TRUE(main && main->ConversionSource());
    subscribe(*main->ConversionSource());
    // The flag arrives as the string "true" and the status as text, yet the record has to answer
    // with booleans. 9999999999 does not fit in 32 bits, and the ratio has more digits than a
    // float can hold.
    sdk->FireConversionSuccess(
        R"({"is_first_launch":"true","af_status":"Non-organic","idfa":"AD-ID","campaign":"spring",)"
        R"("Zeta":1,"_x":2,"big":9999999999,"ratio":0.1234567891})");
    EXPECT_EQ(firstLaunch, true);
    EXPECT_EQ(nonOrganic, true);
    // Sorted ignoring case, advertising id gone, wide numbers whole.
    ASSERT_EQ(reported.size(), 1u);
    // The underscore comes last: when letters are compared in upper case, its code 95 lies above Z
    // at 90. The campaign is the conversion's own, untouched by the deep link.
    EXPECT_EQ(reported[0],
              R"({"af_status":"Non-organic","big":9999999999,"campaign":"spring","is_first_launch":"true",)"
              R"("ratio":0.1234567891,"Zeta":1,"_x":2})");

    // The next launch: the same payload apart from the first-launch flag is not reported again.
    tarvel::AppsFlyerConversionSource nextLaunch;
    // A new object plays the next launch, so the memory of what was reported has to live outside
    // the source object.
    subscribe(nextLaunch);
    // Handed straight to this source and not fired through the SDK, so the first source does not
    // get it too.
    nextLaunch.OnConversionData(JsonObject{{"is_first_launch", tarvel::JsonValue("false")},
                                           {"af_status", tarvel::JsonValue("Non-organic")},
                                           {"idfa", tarvel::JsonValue("AD-ID")},
                                           {"campaign", tarvel::JsonValue("spring")},
                                           {"Zeta", tarvel::JsonValue(1)},
                                           {"_x", tarvel::JsonValue(2)},
                                           {"big", tarvel::JsonValue(std::int64_t{9999999999})},
                                           {"ratio", tarvel::JsonValue(0.1234567891)}});
    EXPECT_EQ(reported.size(), 1u);
    // A different af_status makes a distinct payload, which takes the count from 1 to 2.
    nextLaunch.OnConversionData(JsonObject{{"af_status", tarvel::JsonValue("Organic")}});
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(AppsFlyerTest, TheCombinedRecordJoinsTheFirstDeepLinkWithTheConversionAnswer)
{
    StartSdk();
    tarvel::AppsFlyerConversionSource source;  // someone listens, so payloads are read
    std::vector<std::string> combined;
    const auto record = [&combined](const AppsFlyerEvents::CombinedReport& data)
    {
        combined.push_back(tarvel::JsonUtility::Serialize(*data->CombinedDeepLink()));
    };
    AppsFlyerEvents::RegisterCombinedDeepLinkDataCallback(record);
    // The deep link has precedence in the merge: garage wins over shop. Its empty campaign counts
    // as absent and is filled with spring, and media, which only the conversion has, is added.
    sdk->FireDeepLink({DeepLinkStatus::FOUND, R"({"campaign":"","deep_link_value":"garage"})"});
    sdk->FireConversionSuccess(R"({"campaign":"spring","deep_link_value":"shop","media":"x"})");
    EXPECT_EQ(combined,
              std::vector<std::string>{R"({"campaign":"spring","deep_link_value":"garage","media":"x"})"});
    AppsFlyerEvents::RegisterCombinedDeepLinkDataCallback(record);  // ready: called at once
    EXPECT_EQ(combined.size(), 2u);
}

TEST_F(AppsFlyerTest, AConversionAnswerWithoutADeepLinkNeverCombines)
{
    StartSdk();
    int combined = 0;
    AppsFlyerEvents::RegisterCombinedDeepLinkDataCallback([&combined](const auto&) { ++combined; });
    // A failure is an answer as well. No deep link came before it, so there is nothing to combine
    // and the waiting callback is not run.
    sdk->FireConversionFail("timeout");
    AppsFlyerEvents::RegisterCombinedDeepLinkDataCallback([&combined](const auto&)
                                                          { ++combined; });  // dropped
    // A link that arrives after the answer is too late to be joined, and a second failure does not
    // reopen the wait.
    sdk->FireDeepLink({DeepLinkStatus::FOUND, R"({"deep_link_value":"garage"})"});
    sdk->FireConversionFail("again");
    EXPECT_EQ(combined, 0);
    EXPECT_TRUE(log.Contains("AppsFlyerEvents: Conversion data error: timeout"));
}

TEST_F(AppsFlyerTest, UnreadableConversionDataIsLoggedWithoutAdvertisingIds)
{
    StartSdk();
    tarvel::AppsFlyerConversionSource source;
    // The value after "broken" is missing, so parsing fails and the raw text is logged. The ids
    // must be cut from text that is not valid JSON, and the blank before the colon of idfa must
    // not hide that entry.
    sdk->FireConversionSuccess(R"({"advertising_id":"AD-ID","idfa" : "IDFA-1", "broken": })");
    EXPECT_TRUE(log.Contains("AppsFlyerEvents: Error while parsing ConversionData! ConversionData: "));
    EXPECT_FALSE(log.Contains("AD-ID"));
    EXPECT_FALSE(log.Contains("IDFA-1"));
}

TEST_F(AppsFlyerTest, TheHubKeepsItsFirstListener)
{
    StartSdk();
    tarvel::AppsFlyerListener* second =
        engine::GameObject::Create("other")->AddComponent<tarvel::AppsFlyerListener>();
    AppsFlyerEvents::SetAppsFlyerListener(second);
    EXPECT_TRUE(log.Contains("AppsFlyerEvents: AppsFlyerListener is already set. Setting ignored"));
    std::vector<std::string> links;
    AppsFlyerEvents::InviteLinkGenerated().Add([&links](const std::string& link) { links.push_back(link); });
    // An event from the refused listener must not come out of the hub, so this link is absent from
    // the list below.
    second->onInviteLinkGenerated("https://second");
    sdk->FireInviteLink("https://first", true);
    // A link made of blanks counts as empty: it is logged and not passed to subscribers.
    sdk->FireInviteLink(" ", true);
    EXPECT_EQ(links, std::vector<std::string>{"https://first"});
    EXPECT_TRUE(log.Contains("AppsFlyerEvents: Empty Invite link generated: "));
}

}  // namespace
