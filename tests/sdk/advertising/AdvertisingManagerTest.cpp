// The advertising layer started as the app starts it, over the mediation SDK stand-in: availability,
// lock reasons, the order of close, reward and callback, and the close wait of rewarded videos.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "sdk/advertising/AdvertisingManager.h"
#include "sdk/advertising/AdvertisingMediator.h"
#include "sdk/advertising/AdvertisingModuleInstaller.h"
#include "sdk/advertising/AppLovinInstaller.h"
#include "sdk/advertising/MediationAdsManager.h"
#include "sdk/advertising/TarvelAdvertising.h"
#include "sdk/analytics/ads/AnalyticsMediationAdsService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "tests/sdk/advertising/support/FakeAdCovers.h"
#include "vendors/mediation/IAdHelper.h"
#include "vendors/mediation/MediationSdkStandIn.h"

namespace
{

using tarvel::AdActionResultType;
using tarvel::AdType;
using tarvel::TarvelAdvertising;

constexpr auto kRewarded = vendors::MediationAdFormat::Rewarded;
constexpr auto kInterstitial = vendors::MediationAdFormat::Interstitial;
constexpr auto kBanner = vendors::MediationAdFormat::Banner;

// Ad analytics that writes down each report it gets ("closed video 2").
class RecordingAdAnalytics : public tarvel::IAnalyticsMediationAds, public tarvel::IAnalyticsAdMediations
{
public:
    // Not owned: it points at the fixture's journal and must be set before the first report,
    // because Note uses it without a check.
    std::vector<std::string>* journal = nullptr;
    // Writes the report, the ad type and the numeric result. In these tests 1 stands for success,
    // 2 for a skipped video and 4 for not available.
    void Note(const char* what, const tarvel::IMediationAdActionParams& p)
    {
        journal->push_back(std::string(what) + " " + p.AdTypeName() + " " +
                           std::to_string(static_cast<int>(p.ActionResultType())));
    }
    // Reports with an empty body stay out of the journal, so tests can compare it line by line
    // without listing every request, load and show.
    void SendAdRequested(const tarvel::IMediationAdActionParams&) override {}
    void SendAdLoaded(const tarvel::IMediationAdActionParams&) override {}
    void SendAdLoadFailed(const tarvel::IMediationAdActionParams& p) override { Note("load failed", p); }
    void SendAdTryShow(const tarvel::IMediationAdActionParams&) override {}
    void SendAdShow(const tarvel::IMediationAdActionParams&) override {}
    void SendAdShowFailed(const tarvel::IMediationAdActionParams& p) override { Note("show failed", p); }
    void SendAdNeeded(const tarvel::IMediationAdActionParams& p) override { Note("needed", p); }
    void SendAdFullyWatched(const tarvel::IMediationAdActionParams& p) override { Note("fully watched", p); }
    void SendAdClosed(const tarvel::IMediationAdActionParams& p) override { Note("closed", p); }
    void SendAdClicked(const tarvel::IMediationAdActionParams&) override {}
    void SendAdImpressionReceived(const tarvel::IMediationAdActionParams&) override {}
    void SendAdTryDestroy(const tarvel::IMediationAdActionParams&) override {}
    void SendAdDestroy(const tarvel::IMediationAdActionParams&) override {}
    void SendAdDestroyFailed(const tarvel::IMediationAdActionParams&) override {}
    void SendMediationInit(std::string_view m, std::string_view) override
    {
        journal->push_back("init " + std::string(m));
    }
    void SendMediationInitSuccess(std::string_view m, std::string_view) override
    {
        journal->push_back("init success " + std::string(m));
    }
    void SendMediationInitFail(std::string_view m, std::string_view) override
    {
        journal->push_back("init fail " + std::string(m));
    }
};

// Game events, ad analytics and show callbacks all write to one journal, which is how the tests
// check their order relative to each other. Start is left to each test so that it can bind further
// services first.
class AdvertisingManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The runtime, the service locator and the advertising events are process-wide, so
        // whatever an earlier test left in them has to go before new bindings are made.
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        TarvelAdvertising::Reset();
        tarvel::MediationAdsManager::SetReachabilityProbe(nullptr);
        // Install hands back the store it replaces; it is kept so that TearDown can put it back.
        // The log level below must be written after this line, or it would land in that previous
        // store.
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
        tarvel::Settings::SetInstance(std::make_shared<tarvel::Settings>());

        auto& locator = tarvel::Tarvel::ServiceLocator();
        sdk = std::make_shared<vendors::MediationSdkStandIn>();
        // The locator and the fixture share this one object, so the tests can fire SDK events and
        // count the calls that the advertising layer makes on it.
        locator.Bind<vendors::IMediationSdk>().FromInstance(sdk);
        auto analytics = std::make_shared<tarvel::AnalyticsMediationAdsService>();
        adAnalytics = std::make_shared<RecordingAdAnalytics>();
        adAnalytics->journal = &journal;
        analytics->AddAnalyticsAds(adAnalytics,
                                   AdType::RewardedVideo | AdType::Interstitial | AdType::Banner);
        // The same recorder is registered a second time through its other interface; the first
        // registration brings the reports on single ads, this one the start-up reports of the
        // mediation.
        analytics->AddAnalyticsAdMediations(adAnalytics);
        locator.Bind<tarvel::IAnalyticsMediationAdsService>().FromInstance(analytics);

        // These handlers capture the fixture but hang on static events, so the Reset in TearDown
        // has to drop them before the fixture is gone.
        TarvelAdvertising::OnAdClosed().Add([this](AdType t)
                                            { journal.push_back("game closed " + Name(t)); });
        TarvelAdvertising::OnRewardedVideoAdRewarded().Add([this] { journal.push_back("game rewarded"); });
    }
    void TearDown() override
    {
        TarvelAdvertising::Reset();
        tarvel::Tarvel::Reset();
        tarvel::Settings::SetInstance(nullptr);
        tarvel::MediationAdsManager::SetReachabilityProbe(nullptr);
        engine::Runtime::Shutdown();
        // The previous store returns last, so anything written while the SDK and the runtime shut
        // down still goes to the in-memory one.
        engine::SettingsStore::Install(std::move(previousStore));
    }

    // The numeric values as they appear in the journal are 1 for rewarded video, 2 for
    // interstitial and 4 for banner; being separate bits, they can be combined with |.
    static std::string Name(AdType t) { return std::to_string(static_cast<int>(t)); }

    // Starts the SDK with the advertising module; the mediation answers with `started`.
    void Start(bool started = true)
    {
        // Both installers have to be configured before Initialize, which starts the SDK with what
        // they registered.
        tarvel::AdvertisingModuleInstaller::Configure();
        tarvel::AppLovinInstaller::Configure();
        tarvel::Tarvel::Initialize();
        Frames(3);
        // The answer is given by hand between two runs of frames: the first lets the start-up
        // reach the mediation, the second lets it finish after the reply.
        sdk->FireInitialized(started);
        Frames(5);
        // This holds for a failed mediation too, since the SDK's start does not depend on its
        // success. A failing ASSERT leaves just this helper, not the calling test, which would go
        // on with a null manager.
        ASSERT_TRUE(tarvel::Tarvel::IsInitialized());
        // The concrete class is needed for LockReasons and IsBannerShowing, which the tests read
        // directly.
        manager = std::dynamic_pointer_cast<tarvel::AdvertisingManager>(
            tarvel::Tarvel::ServiceLocator().Resolve<tarvel::IAdvertisingManager>());
        ASSERT_TRUE(manager);
    }
    // Loads one ad of each type.
    void LoadAll()
    {
        sdk->FireLoaded(kRewarded);
        sdk->FireLoaded(kInterstitial);
        sdk->FireLoaded(kBanner);
        // Drops the start-up reports and anything noted while loading, so a test's journal begins
        // with its own first action.
        journal.clear();
    }
    // Five such frames last about 0.04 s, far less than the half-second close wait, so running
    // them does not let that wait expire.
    static void Frames(int count) { engine::Runtime::RunFrames(count, 1.0f / 120.0f); }
    // Real time passes; one frame of the given length.
    static void Wait(float seconds)
    {
        // The cap is raised to the requested length first; a lower one would shorten the single
        // long frame and a wait of 0.6 s might not pass the half second.
        engine::Time::SetMaxDeltaTime(seconds);
        engine::Runtime::Frame(seconds);
    }
    // The journal without the ad-needed reports that every availability query makes.
    std::vector<std::string> WithoutNeeds() const
    {
        std::vector<std::string> out;
        for (const std::string& line : journal)
            if (line.rfind("needed", 0) != 0)
                out.push_back(line);
        return out;
    }
    // The returned function captures the fixture and notes the result as a number, for example
    // "callback 2" for a skipped video.
    std::function<void(AdActionResultType)> Callback()
    {
        return [this](AdActionResultType r)
        {
            journal.push_back("callback " + std::to_string(static_cast<int>(r)));
        };
    }

    engine::LogCapture log;
    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<vendors::MediationSdkStandIn> sdk;
    std::shared_ptr<RecordingAdAnalytics> adAnalytics;
    std::shared_ptr<tarvel::AdvertisingManager> manager;
    std::vector<std::string> journal;
};

TEST_F(AdvertisingManagerTest, StartUpConsentsForTheUserAndAsksForTheFirstAdUnitOfEachType)
{
    Start();
    const auto calls = sdk->calls.Calls();
    // Just the first seven calls are compared, as their order matters: consent and key are set
    // before Initialize. Later calls such as the ad loads are counted separately.
    const std::vector<std::string> startCalls(calls.begin(), calls.begin() + 7);
    EXPECT_EQ(startCalls,
              (std::vector<std::string>{"SetHasUserConsent true", "SetDoNotSell false", "SetSdkKey",
                                        "SetVerboseLogging true", "SetCreativeDebuggerEnabled false",
                                        "CreateAdHelper com.custom.adhelper.max.MaxAdHelper",
                                        "Initialize 3 ad units"}));
    auto helper = tarvel::Tarvel::ServiceLocator().Resolve<vendors::IAdHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->NativeClass(), "com.custom.adhelper.max.MaxAdHelper");
    // The first ads are requested by the start-up itself; no game code has asked for one yet.
    EXPECT_EQ(sdk->calls.Count("LoadAd rewarded"), 1u);
    EXPECT_EQ(sdk->calls.Count("LoadAd banner"), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"init AppLovin", "init success AppLovin"}));
    // Neither a consent manager nor an in-app web view: nothing to hold ads for.
    EXPECT_FALSE(tarvel::Tarvel::ServiceLocator().Resolve<tarvel::AdvertisingMediator>());
}

TEST_F(AdvertisingManagerTest, TheWebViewAndTheConsentFormHoldBannersAndInterstitials)
{
    auto consent = std::make_shared<advertisingtest::FakeConsentManager>();
    auto webView = std::make_shared<advertisingtest::FakeWebView>();
    // Both services are bound before Start, because the start-up looks for them when it decides on
    // consent and on holding ads.
    tarvel::Tarvel::ServiceLocator().Bind<tarvel::IConsentManager>().FromInstance(consent);
    tarvel::Tarvel::ServiceLocator().Bind<tarvel::IWebPresenter>().FromInstance(webView);
    Start();
    // A player who can choose gives consent through the consent platform, not through the start-up.
    EXPECT_EQ(sdk->calls.Count("SetHasUserConsent true"), 0u);
    // With no ads loaded each query would be false and the held column would prove nothing.
    LoadAll();
    struct Step
    {
        const char* what;
        engine::Event<>* event;
        bool held;  // banners and interstitials unavailable afterwards
    };
    // The page and the form hold ads independently: after both have opened, closing the page is
    // not enough, and the form's close frees them. The second form close has no matching show; the
    // last step proves that it left no surplus which would cancel the next hold.
    const Step steps[] = {
        {"page opened", &webView->showed, true},
        {"update form showed", &consent->formShowed, true},
        {"page closed", &webView->closed, true},  // the form still holds them
        {"update form closed", &consent->formClosed, false},
        {"initial form closed", &consent->formClosed, false},  // a close without a show frees nothing extra
        {"page opened again", &webView->showed, true},
    };
    for (const Step& step : steps)
    {
        step.event->Invoke();
        EXPECT_EQ(TarvelAdvertising::IsAdAvailable(AdType::Interstitial, "p"), !step.held) << step.what;
        EXPECT_EQ(TarvelAdvertising::IsAdAvailable(AdType::Banner, "p"), !step.held) << step.what;
        // Rewarded videos are started by the player's own choice in the game and stay available
        // through all steps.
        EXPECT_TRUE(TarvelAdvertising::IsAdAvailable(AdType::RewardedVideo, "p")) << step.what;
    }
}

TEST_F(AdvertisingManagerTest, AFailedMediationStartIsReportedAndNothingIsAvailable)
{
    Start(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"init AppLovin", "init fail AppLovin"}));
    // A failed start must not lead to ad requests.
    EXPECT_EQ(sdk->calls.Count("LoadAd rewarded"), 0u);
    EXPECT_FALSE(TarvelAdvertising::IsAdAvailable(AdType::RewardedVideo, "finish_x3"));
}

TEST_F(AdvertisingManagerTest, AvailabilityAsksEveryModuleAndReportsTheNeed)
{
    Start();
    // Removes the two start-up lines, so the comparison below sees the query's report alone.
    journal.clear();
    EXPECT_FALSE(TarvelAdvertising::IsAdAvailable(AdType::Interstitial, "MenuFromPlay"));
    EXPECT_EQ(journal, std::vector<std::string>{"needed interstitial 4"});  // NotAvailable: nothing loaded
    LoadAll();
    EXPECT_TRUE(TarvelAdvertising::IsAdAvailable(AdType::Interstitial, "MenuFromPlay"));
    // LoadAll has emptied the journal, so this is the one report of the second query, now with
    // result 1.
    EXPECT_EQ(journal, std::vector<std::string>{"needed interstitial 1"});

    // The rewarded video is loaded at this point, so the missing network is what makes it
    // unavailable.
    tarvel::MediationAdsManager::SetReachabilityProbe([] { return false; });
    EXPECT_FALSE(TarvelAdvertising::IsAdAvailable(AdType::RewardedVideo, "finish_x3"));
    // Clears the need reported by the query above. The show that follows adds no report of its
    // own, just the callback with 4, and never reaches the SDK.
    journal.clear();
    TarvelAdvertising::ShowRewardVideo("finish_x3", Callback());
    EXPECT_EQ(journal, std::vector<std::string>{"callback 4"});  // refused by availability first
    EXPECT_EQ(sdk->calls.Count("ShowAd rewarded finish_x3"), 0u);
}

TEST_F(AdvertisingManagerTest, LockReasonsAreCountedPerTypeAndCombinedTypesLockEachType)
{
    Start();
    LoadAll();
    struct Step
    {
        bool lock;
        AdType type;
        const char* reason;
        bool rewardedAvailable;
        bool interstitialAvailable;
    };
    // The count for DisplayCMP on interstitials runs 1, 2, 1, 0, and the ad returns at 0. The
    // combined lock then takes both types under one reason, and releasing an unrelated reason
    // leaves both locked.
    const Step steps[] = {
        {true, AdType::Interstitial, "DisplayCMP", true, false},
        {true, AdType::Interstitial, "DisplayCMP", true, false},
        {false, AdType::Interstitial, "DisplayCMP", true, false},  // one lock still held
        {false, AdType::Interstitial, "DisplayCMP", true, true},
        {true, AdType::RewardedVideo | AdType::Interstitial, "DisplayWebView", false, false},
        {false, AdType::Interstitial, "Other", false, false},  // a reason never taken changes nothing
        {false, AdType::RewardedVideo | AdType::Interstitial, "DisplayWebView", true, true},
        {true, AdType::None, "Nothing", true, true},  // only a warning
    };
    for (const Step& s : steps)
    {
        if (s.lock)
            TarvelAdvertising::LockAd(s.type, s.reason);
        else
            TarvelAdvertising::UnlockAd(s.type, s.reason);
        EXPECT_EQ(TarvelAdvertising::IsAdAvailable(AdType::RewardedVideo, "p"), s.rewardedAvailable)
            << s.reason;
        EXPECT_EQ(TarvelAdvertising::IsAdAvailable(AdType::Interstitial, "p"), s.interstitialAvailable)
            << s.reason;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);  // the missing ads adapter and the empty type
    // Rewarded video alone is available after the last step, so a combined query fails as soon as
    // one of its types cannot be served.
    EXPECT_FALSE(TarvelAdvertising::IsAdAvailable(AdType::RewardedVideo | AdType::InGameAds, "p"));
}

TEST_F(AdvertisingManagerTest, AWatchedVideoPaysThenClosesThenCallsBack)
{
    Start();
    LoadAll();
    TarvelAdvertising::ShowRewardVideo("finish_x3", Callback());
    EXPECT_TRUE(TarvelAdvertising::IsVideoAdsShowing());
    // A full-screen ad locks banners for as long as it shows, under a reason of its own.
    EXPECT_EQ(manager->LockReasons(AdType::Banner), std::vector<std::string>{"FullScreenAdsShowing"});
    journal.clear();
    // While it shows, no other full-screen ad.
    TarvelAdvertising::ShowInterstitialVideo("MenuFromPlay", Callback());
    // The interstitial is loaded, but the running video makes it unavailable; the caller still
    // gets an answer at once instead of waiting for the video.
    EXPECT_EQ(journal, std::vector<std::string>{"callback 4"});
    EXPECT_EQ(sdk->calls.Count("ShowAd interstitial MenuFromPlay"), 0u);

    journal.clear();
    sdk->FinishShow(true);
    // The reward comes before the close and the callback comes last, so a game that reacts to the
    // callback has already paid the player.
    EXPECT_EQ(journal, (std::vector<std::string>{"fully watched video 1", "game rewarded", "closed video 1",
                                                 "game closed 1", "callback 1"}));
    // The lock taken for the show is gone once the close has been handled; a lock left behind
    // would keep banners away.
    EXPECT_TRUE(manager->LockReasons(AdType::Banner).empty());
    EXPECT_FALSE(TarvelAdvertising::IsVideoAdsShowing());
}

TEST_F(AdvertisingManagerTest, ACloseWaitsHalfASecondForALateRewardNotice)
{
    Start();
    struct Case
    {
        const char* name;
        float noticeAfter;  // s after the close; < 0: none
        std::vector<std::string> game;
    };
    // A notice after 0.3 s falls inside the half second and turns the close into a success, result
    // 1. Without one, 0.6 s pass, the wait runs out and the same close becomes a skip, result 2.
    const Case cases[] = {
        {"late notice", 0.3f, {"game rewarded", "game closed 1", "callback 1"}},
        {"no notice", -1.0f, {"game closed 1", "callback 2"}},
    };
    for (const Case& c : cases)
    {
        // Also empties the journal, so lines from the previous case do not count towards this one.
        LoadAll();
        TarvelAdvertising::ShowRewardVideo("chest_x3", Callback());
        // False closes the video without a reward notice, which is what starts the wait.
        sdk->FinishShow(false);
        Wait(c.noticeAfter > 0.0f ? c.noticeAfter : 0.6f);
        if (c.noticeAfter > 0.0f)
            sdk->FireReward();
        // Together with the first wait this passes the half second in both cases, so a second
        // close or callback from a wait that was not cancelled would show up.
        Wait(0.3f);
        std::vector<std::string> game;
        // Keeps what the game sees and leaves the analytics lines out, whose order is checked
        // elsewhere.
        for (const std::string& line : journal)
            if (line.rfind("game", 0) == 0 || line.rfind("callback", 0) == 0)
                game.push_back(line);
        EXPECT_EQ(game, c.game) << c.name;
    }
}

TEST_F(AdvertisingManagerTest, ANoticeAfterTheCloseWaitDoesNotMakeTheNextVideoASuccess)
{
    Start();
    LoadAll();
    TarvelAdvertising::ShowRewardVideo("chest_x3", Callback());
    sdk->FinishShow(false);
    Wait(0.6f);         // closed as a skip
    sdk->FireReward();  // the notice, too late for that close: the reward was still earned
    // The reward arrives after the skip callback, so the game must be ready to pay outside a
    // running show.
    EXPECT_EQ(journal.back(), "game rewarded");

    LoadAll();
    TarvelAdvertising::ShowRewardVideo("finish_x3", Callback());
    sdk->FinishShow(false);
    Wait(0.6f);
    // The second video has no notice of its own, so it has to end as a skip. If the late notice
    // were remembered, the close would read 1 and the callback would report success.
    EXPECT_EQ(WithoutNeeds(), (std::vector<std::string>{"closed video 2", "game closed 1", "callback 2"}));
}

TEST_F(AdvertisingManagerTest, ABannerAskedForDuringAFullScreenAdAppearsAfterIt)
{
    Start();
    LoadAll();
    TarvelAdvertising::ShowInterstitialVideo("MenuFromPlay", Callback());
    // The request is neither refused for good nor passed on: the banner lock of the running
    // interstitial holds it back until the close.
    TarvelAdvertising::DisplayBanner("menu_banner");
    EXPECT_EQ(sdk->calls.Count("ShowBanner"), 0u);
    journal.clear();
    sdk->FinishShow(false);
    // The close alone brings the banner up, with no second request from the game.
    EXPECT_EQ(sdk->calls.Count("ShowBanner"), 1u);
    // An interstitial has no reward to wait for, so closing it without one is still a success, and
    // close and callback follow at once with no frame run in between.
    EXPECT_EQ(WithoutNeeds(),
              (std::vector<std::string>{"closed interstitial 1", "game closed 2", "callback 1"}));

    // The manager counts the banner as showing once the SDK reports it on screen, not when
    // ShowBanner is called.
    sdk->FireDisplayed(kBanner);
    EXPECT_TRUE(manager->IsBannerShowing());
    journal.clear();
    TarvelAdvertising::HideBanner();
    sdk->FireHidden(kBanner);
    EXPECT_EQ(WithoutNeeds(), (std::vector<std::string>{"closed banner 1", "game closed 4"}));
    EXPECT_FALSE(manager->IsBannerShowing());
}

}  // namespace
